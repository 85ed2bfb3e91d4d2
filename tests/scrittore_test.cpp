#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/scrittore.h"
#include "console/terminale/flussi.h"

namespace {

struct Forma {
    float valore;
    const char* testo;
};

const Forma forme[] = {
    {3.0f, "3"},
    {2.5f, "2.5"},
    {-0.125f, "-0.125"},
    {1.0f / 3.0f, "0.333333"},
    {0.1f, "0.1"},
    {1.5e6f, "1.5e+06"},
    {0.0001f, "0.0001"},
    {0.00001f, "1e-05"},
    {-0.0f, "-0"},
    {0.0f, "0"},
    {123456.0f, "123456"},
    {1234567.0f, "1.23457e+06"},
    {1234565.0f, "1.23456e+06"},  // an exact tie at the sixth digit, to even
    {5e9f, "5e+09"},
    {-20.4f, "-20.4"},
    {0.0009765625f, "0.000976562"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {-std::numeric_limits<float>::infinity(), "-inf"},
};

TEST(Scrittore, FormeDeiReali) {
    for (const auto& f : forme) {
        console::DestinazioneTesto d;
        console::Scrittore s(d);
        s.scrivi_reale(f.valore);
        s.svuota();
        EXPECT_EQ(d.testo, f.testo) << f.testo;
        // The page's copy of a number is the screen's, byte for byte.
        EXPECT_EQ(console::testo_reale(f.valore), f.testo);
    }
}

// Reals are formatted by the program's own code in the usual magnitudes;
// the C++ library's exact %g is the reference everywhere.
TEST(Scrittore, FormeComeLaLibreria) {
    std::vector<float> valori;
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 4093) {
        valori.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(b)));
    }
    for (int i = -100000; i <= 100000; ++i) {
        valori.push_back(static_cast<float>(i) / 100.0f);  // two decimals, as typed
        valori.push_back(static_cast<float>(i));
    }
    for (float dieci = 1e-6f; dieci < 1e17f; dieci *= 10.0f) {
        for (float v = dieci, giu = dieci, i = 0; i < 4; ++i) {
            valori.push_back(v);
            valori.push_back(giu);
            v = std::nextafter(v, 1e38f);
            giu = std::nextafter(giu, 0.0f);
        }
        valori.push_back(dieci * 0.9999995f);  // near a carry into a new digit
        valori.push_back(dieci * 9.999995f);
    }
    for (const float v : {1234565.0f, 1234575.0f, 0.5f, 0.125f, 999999.5f, 9999995.0f, 100000.5f, 1e-4f, 1e15f}) {
        valori.push_back(v);
    }

    console::DestinazioneTesto d;
    console::Scrittore s(d);
    for (const float v : valori) {
        for (const float x : {v, -v}) {
            s.scrivi_reale(x);
            s.svuota();
            char atteso[64];
            const auto r = std::to_chars(atteso, atteso + sizeof atteso, static_cast<double>(x),
                                         std::chars_format::general, 6);
            ASSERT_EQ(d.testo, std::string(atteso, r.ptr)) << std::hexfloat << x;
            d.testo.clear();
        }
    }
}

// The same values again, in another order and among others (the writer
// keeps the forms it wrote last), and zeros of both signs.
TEST(Scrittore, GliStessiValoriDiNuovo) {
    std::vector<float> valori = {1.0f, -0.0f, 0.0f, 1.0f, 0.0f, -0.0f, 2.5f, -2.5f, 2.5f};
    for (int i = 0; i < 1000; ++i) valori.push_back(static_cast<float>(i * 7 % 1000 - 500) / 100.0f);
    for (int i = 999; i >= 0; --i) valori.push_back(static_cast<float>(i * 7 % 1000 - 500) / 100.0f);
    console::DestinazioneTesto d;
    console::Scrittore s(d);
    std::string atteso;
    for (const float x : valori) {
        s.scrivi_reale(x);
        char b[64];
        const auto r = std::to_chars(b, b + sizeof b, static_cast<double>(x), std::chars_format::general, 6);
        atteso.append(b, r.ptr);
        atteso += ' ';
        s.scrivi(" ");
    }
    s.svuota();
    EXPECT_EQ(d.testo.substr(0, 22), "1 -0 0 1 0 -0 2.5 -2.5");
    EXPECT_EQ(d.testo, atteso);
}

TEST(Scrittore, NienteVaPersoOltreIlBuffer) {
    console::DestinazioneTesto d;
    console::Scrittore s(d);
    std::string atteso;
    const std::string lungo(console::Scrittore::capacita + 10, 'z');
    for (int i = 0; i < 20000; ++i) {
        s.scrivi("ab\t");
        s.scrivi_reale(2.5f);
        atteso += "ab\t2.5";
        if (i % 5000 == 0) {
            s.scrivi(lungo);
            atteso += lungo;
        }
    }
    s.svuota();
    EXPECT_EQ(d.testo, atteso);
}

// A screen's run of pieces through its own cursor: the same bytes as piece
// by piece, across the buffer's end and a text longer than the buffer, and
// the writer's own pieces before and after it in their place.
TEST(Scrittore, UnTrattoComePezzoAPezzo) {
    console::DestinazioneTesto d;
    console::Scrittore s(d);
    std::string atteso;
    const std::string lungo(console::Scrittore::capacita + 10, 'z');
    s.scrivi("prima ");
    atteso += "prima ";
    {
        console::Tratto t(s);
        for (int i = 0; i < 20000; ++i) {
            t("ab\t");
            t.reale(2.5f);
            t.reale(static_cast<float>(i));
            atteso += "ab\t2.5" + std::to_string(i);
            if (i % 5000 == 0) {
                t(lungo);
                atteso += lungo;
            }
        }
    }
    s.scrivi_reale(2.5f);
    s.scrivi(" dopo");
    atteso += "2.5 dopo";
    s.svuota();
    EXPECT_EQ(d.testo, atteso);
}

// A write that fails inside a run ends the session, and leaves nothing of
// the run behind to be written later.
TEST(Scrittore, UnTrattoCheNonSiScrive) {
    console::DestinazioneTesto d;
    d.errore = ENOSPC;
    console::Scrittore s(d);
    try {
        console::Tratto t(s);
        for (int i = 0; i < 20000; ++i) t("abcdefgh");
        FAIL() << "no fine_sessione";
    } catch (const console::fine_sessione& f) {
        EXPECT_EQ(f.errore, ENOSPC);
    }
    d.errore = 0;
    s.scrivi("y");
    s.svuota();
    EXPECT_EQ(d.testo, "y");
}

TEST(Scrittore, UnaScritturaFallitaFiniscelaSessione) {
    console::DestinazioneTesto d;
    d.errore = ENOSPC;
    console::Scrittore s(d);
    s.scrivi("x");
    try {
        s.svuota();
        FAIL() << "no fine_sessione";
    } catch (const console::fine_sessione& f) {
        EXPECT_EQ(f.stato, 2);
        EXPECT_EQ(f.errore, ENOSPC);
    }
}

}  // namespace

// A Tratto's contract, checked in debug builds: no other write while it
// lives.
TEST(ScrittoreDeathTest, UnaScritturaFuoriDalTratto) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked only in debug builds";
#else
    EXPECT_DEATH(
        {
            console::DestinazioneTesto d;
            console::Scrittore s(d);
            console::Tratto t(s);
            t("a");
            s.scrivi("b");
        },
        "a write while a Tratto is open");
#endif
}
