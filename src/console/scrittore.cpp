/*
 * Collects output in one fixed buffer and passes it to the destination when room runs out or on
 * request. Reals are formatted straight into that buffer, and where each form lies is noted so
 * that a repeat can be copied; emptying the buffer makes those notes stale.
 */
#include "console/scrittore.h"

#include <cstdint>
#include <cstring>

#include "console/fine_sessione.h"
#include "console/numeri/forma_g.h"
#include "console/numeri/numeri.h"

namespace console {

std::string testo_reale(float x) {
    char b[32];
    return std::string(b, testo_reale(b, x));
}

std::size_t testo_reale(char (&b)[32], float x) { return static_cast<std::size_t>(forma_g(b, b + sizeof b, x) - b); }

Scrittore::Scrittore(Destinazione& destinazione)
    : destinazione_(destinazione), buf_(new char[capacita + margine]) {}

void Scrittore::svuota() {
    if (usati_ == 0) return;
    const std::size_t n = usati_;
    // Both counts change before the write, so if it throws, the buffer already counts as empty and
    // the same bytes are not sent twice.
    usati_ = 0;
    ++svuotamenti_;
    if (const int e = destinazione_.scrivi(buf_.get(), n); e != 0) throw fine_sessione{2, e};
}

void Scrittore::scrivi_lungo(std::string_view testo) {
    // What is buffered goes first, to keep the order; a text of exactly 65536 bytes is still
    // buffered, one byte more goes straight out.
    svuota();
    if (testo.size() <= capacita) {
        std::memcpy(buf_.get(), testo.data(), testo.size());
        usati_ = testo.size();
    } else if (const int e = destinazione_.scrivi(testo.data(), testo.size()); e != 0) {
        throw fine_sessione{2, e};
    }
}

void Scrittore::scrivi_reale(float x) {
    // "-1.23457e-38" at the longest, well inside this; the forms write a
    // word at a time, past their end.
    char* p = posto(32);
    usati_ = static_cast<std::size_t>(reale_in(p, x) - buf_.get());
}

char* Scrittore::reale_nuovo(char* p, float x, std::uint32_t bit) {
    // The usual magnitudes in line, the rest out of it.
    char* fine = forma_g_con_interi(p, x);
    if (!fine) fine = forma_g(p, p + 32, x);
    const auto n = static_cast<std::uint32_t>(fine - p);
    // A repeat is copied as a fixed 16 bytes, so a longer form is not noted. A new note replaces
    // whatever held its slot.
    if (n <= margine) ricordi_[posizione(bit)] = {bit, n, static_cast<std::size_t>(p - buf_.get()), svuotamenti_};
    return p + n;
}

}  // namespace console
