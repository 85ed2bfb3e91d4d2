// Microbenchmarks of the work done per calculation: reading and writing
// reals, the worksheet's products and its determinant.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "console/lettore.h"
#include "console/numeri/numeri.h"
#include "console/scrittore.h"
#include "console/terminale/flussi.h"
#include "geometry/matrice.h"

namespace {

// Output for the writing benchmarks: nothing reaches a file, so the writer's own work is what gets
// timed, and DoNotOptimize keeps the bytes from being dropped as unused.
class Scarico final : public console::Destinazione {
public:
    int scrivi(const char* p, std::size_t n) override {
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(n);
        return 0;
    }
};

void LetturaReale(benchmark::State& stato) {
    std::string testo;
    // One pass reads 4096 * 4 = 16384 reals; the count given to SetItemsProcessed must follow the
    // numbers in this literal.
    for (int i = 0; i < 4096; ++i) testo += " -12.34 5.5 100.25 0.07";
    for (auto _ : stato) {
        // Source and reader are made anew in each pass, as the loop below reads until no value
        // comes back and leaves the text used up.
        console::SorgenteTesto s(testo);
        console::Lettore l(s);
        float v = 0;
        while (l.leggi_reale(v) == console::Lettura::valore) benchmark::DoNotOptimize(v);
    }
    stato.SetItemsProcessed(stato.iterations() * 4096 * 4);
}
BENCHMARK(LetturaReale);

// The number forms alone, with no reader around them: each number of a
// text in hand scanned and converted, the short form and the long way.
void ScansioneEConversione(benchmark::State& stato) {
    std::string testo;
    for (int i = 0; i < 1024; ++i) testo += " -12.34 5.5 100.25 0.07 3.14159265358979323846 1e5";
    testo += std::string(40, ' ');
    // The 40 blanks lie past `fine` but inside the string: the scan gets `fine + 40` as its limit,
    // so it can look beyond the last number without leaving the buffer.
    const char* const fine = testo.data() + testo.size() - 40;
    for (auto _ : stato) {
        // Starts past the first blank; the ++p below steps over the one blank between numbers, so
        // the text must keep single separators.
        for (const char* p = testo.data() + 1; p < fine;) {
            console::Scansione s;
            p = s.avanza(p, fine + 40);
            double v = 0;
            console::converti(s.decimale(), v);
            benchmark::DoNotOptimize(v);
            ++p;
        }
    }
    stato.SetItemsProcessed(stato.iterations() * 1024 * 6);
}
BENCHMARK(ScansioneEConversione);

void ScritturaReale(benchmark::State& stato) {
    const float valori[] = {-12.34f, 5.5f, 100.25f, 0.07f, 1.0f, 5e9f, 0.000487804f, 1234.5678f};
    Scarico d;
    console::Scrittore s(d);
    for (auto _ : stato) {
        for (const float v : valori) s.scrivi_reale(v);
    }
    // Whatever the writer still holds goes out after the timed loop has ended.
    s.svuota();
    stato.SetItemsProcessed(stato.iterations() * 8);
}
BENCHMARK(ScritturaReale);

// What a scripted session reads and writes, in no order a branch predictor
// could learn: coordinates with two decimals between -100 and 100, and
// products of two of them.
std::uint32_t casuale(std::uint32_t& stato) {
    stato = stato * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after few steps (the lowest just alternates), so
    // eight are dropped and 24 remain.
    return stato >> 8;
}

float coordinata(std::uint32_t& stato) {
    // The remainder, 0 to 20000, becomes an int before the subtraction so that it can go negative:
    // 7655 gives -2345, then -23.45.
    return static_cast<float>(static_cast<int>(casuale(stato) % 20001u) - 10000) / 100.0f;
}

void LetturaRealeCasuale(benchmark::State& stato) {
    std::string testo;
    std::uint32_t g = 2026;
    char b[32];
    for (int i = 0; i < 16384; ++i) {
        const int c = static_cast<int>(casuale(g) % 20001u) - 10000;
        // The sign is printed apart because the quotient loses it below one: -45 gives 0 and 45,
        // written as -0.45.
        std::snprintf(b, sizeof b, " %s%d.%02d", c < 0 ? "-" : "", (c < 0 ? -c : c) / 100, (c < 0 ? -c : c) % 100);
        testo += b;
    }
    for (auto _ : stato) {
        console::SorgenteTesto s(testo);
        console::Lettore l(s);
        float v = 0;
        while (l.leggi_reale(v) == console::Lettura::valore) benchmark::DoNotOptimize(v);
    }
    stato.SetItemsProcessed(stato.iterations() * 16384);
}
BENCHMARK(LetturaRealeCasuale);

void ScritturaRealeCasuale(benchmark::State& stato) {
    std::vector<float> valori;
    std::uint32_t g = 2026;
    for (int i = 0; i < 4096; ++i) {
        const float a = coordinata(g), b = coordinata(g);
        valori.push_back(a);
        valori.push_back(a * b);
        valori.push_back(a - b);
        valori.push_back(a * b - b * a * 0.5f);
    }
    Scarico d;
    console::Scrittore s(d);
    for (auto _ : stato) {
        for (const float v : valori) s.scrivi_reale(v);
    }
    s.svuota();
    stato.SetItemsProcessed(stato.iterations() * static_cast<std::int64_t>(valori.size()));
}
BENCHMARK(ScritturaRealeCasuale);

// Rows are x, y, 1 for three points. The determinant is about 22.1, the small difference of two
// sums near -1127.46 and -1149.56.
geometry::matrice foglio() {
    geometry::matrice m{};
    const float righe[3][3] = {{-20.4f, 83.4f, 1}, {-0.7f, -66.7f, 1}, {-28.6f, 147.0f, 1}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m.imposta(r, c, righe[r][c]);
    }
    return m;
}

void Prodotti(benchmark::State& stato) {
    geometry::matrice m = foglio();
    for (auto _ : stato) {
        // Makes the compiler take `m` as possibly changed, so the products are worked out again in
        // each pass.
        benchmark::DoNotOptimize(m);
        for (int k = 0; k < 3; ++k) {
            benchmark::DoNotOptimize(m.prodotto_principale(k));
            benchmark::DoNotOptimize(m.prodotto_secondario(k));
        }
    }
}
BENCHMARK(Prodotti);

void Determinante(benchmark::State& stato) {
    geometry::matrice m = foglio();
    for (auto _ : stato) {
        benchmark::DoNotOptimize(m);
        benchmark::DoNotOptimize(m.determinante());
    }
}
BENCHMARK(Determinante);

}  // namespace

BENCHMARK_MAIN();
