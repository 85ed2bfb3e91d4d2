// The text forms of the program's numbers, on their own: a number read is
// scanned apart from being converted, as fast_float does it, and a number
// written has the writer's %g form.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/numeri/potenze.h"

namespace console {

// A decimal number as scanned: (−1)^negativo × 0.cifre × 10^esponente.
// Only the first digits matter for the nearest double: any decimal halfway
// between two doubles has at most 767 significant digits, so keeping 800
// and standing in for the rest with one non-zero "sticky" digit rounds
// exactly as the whole text would. `primi` is the value of the first 19
// significant digits, for the short way.
struct Decimale {
    static constexpr std::size_t max_cifre = 800;
    bool negativo;
    bool cifre_viste;  // some digit, zeros included
    // The short form, which nearly every number typed has: at most 19
    // digits, no exponent, the value (−1)^negativo × intero × 10^−decimali,
    // with intero up to 2^53 and at most 22 decimals. The fields below it
    // are then not used.
    bool breve;
    int decimali;
    std::uint64_t intero;
    bool sticky;  // non-zero digits beyond the 800 kept
    std::size_t significative;
    std::int64_t esponente;
    std::uint64_t primi;
    char cifre[max_cifre];  // '1' to '9' first, as typed
};

// Scans the longest text of the form
//     [sign] digits-with-at-most-one-point [e [sign] digits]
// (a number, or not one when there is no digit before the exponent), a
// piece of text at a time: the number may go on past the end of what the
// reader has in hand, and may be of any length.
class Scansione {
public:
    // The short form sets all it uses; the long way sets the rest when it
    // begins (see avanza_lungo).
    Scansione() { d_.cifre_viste = false; }

    enum class Stato {
        in_corso,  // the text ran out inside it: more may follow (or `finisci`)
        finita,    // it ended before the byte `avanza` returned
    };

    // Takes the bytes of the number from `p` on, up to `fine`: returns
    // where it stopped, at the first byte that is not part of it or at
    // `fine`.
    const char* avanza(const char* p, const char* fine) {
        if (dove_ == Dove::segno && fine - p >= 32) {
            if (const char* q = breve(p)) return q;
        }
        return avanza_lungo(p, fine);
    }
    // No more text follows: the number ends where it is.
    void finisci() { chiudi(); }

    Stato stato() const { return stato_; }
    // Whether what was taken is a number: some digit before any exponent.
    bool numero() const { return d_.cifre_viste; }
    const Decimale& decimale() const { return d_; }

private:
    enum class Dove : unsigned char { segno, mantissa, e_segno, esponente };
    // The short form, taken in one pass where the text has 32 bytes or
    // more: where it ended, or nullptr (nothing taken) for any other form.
    const char* breve(const char* p);
    const char* avanza_lungo(const char* p, const char* fine);
    // The number has ended: its exponent, if it has one, is counted in.
    void chiudi();
    Decimale d_;  // its digits are written only as they come
    Stato stato_ = Stato::in_corso;
    Dove dove_ = Dove::segno;
    bool punto_ = false;
    bool esponente_negativo_ = false;
    std::int64_t esp_ = 0;
};

inline const char* Scansione::breve(const char* p) {
    // The text holds more than this looks at, so no end of it is checked:
    // only the digit test ends each run of digits.
    const char* const inizio = p;
    const char* const limite = inizio + 31;
    const bool negativo = *p == '-';
    p += (*p == '-' || *p == '+') ? 1 : 0;
    std::uint64_t w = 0;
    const char* const interi = p;
    for (; p < limite && (*p >= '0' && *p <= '9'); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    std::size_t decimali = 0;
    std::size_t n = static_cast<std::size_t>(p - interi);
    if (*p == '.') {
        const char* const primo = ++p;
        for (; p < limite && (*p >= '0' && *p <= '9'); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
        decimali = static_cast<std::size_t>(p - primo);
        n += decimali;
    }
    // Anything else (no digits, an exponent, more digits than one integer
    // holds exactly, or a text this long) is for the whole way.
    if (n == 0 || n > 19 || p >= limite || *p == 'e' || *p == 'E' || w > (std::uint64_t{1} << 53) || decimali > 22) {
        return nullptr;
    }
    d_.negativo = negativo;
    d_.cifre_viste = true;
    d_.breve = true;
    d_.intero = w;
    d_.decimali = static_cast<int>(decimali);
    stato_ = Stato::finita;
    return p;
}

// A scanned number's significant digits as typed and the power of ten of
// the point before them, whichever form it was taken in: (−1)^negativo ×
// 0.cifre × 10^esponente, with leading zeros left out and trailing ones
// kept ("3.50" is 0.350 × 10^1, "0.05" is 0.5 × 10^−1, a zero has no
// digits). Writes the digits at `cifre` and returns how many; beyond
// max_cifre digits, `d.sticky` says whether the rest were zeros.
std::size_t cifre_ed_esponente(const Decimale& d, char (&cifre)[Decimale::max_cifre], std::int64_t& esponente);

// Any number the usual cases below leave: a zero, or its digits through
// the library's exact conversion.
bool converti_con_le_cifre(const Decimale& d, double& valore);

// The nearest double to a scanned number, exactly rounded; false when its
// magnitude is beyond the largest double, or too small for even the
// smallest subnormal one. A number with no significant digit is a zero of
// its sign. In line, the usual cases: the short form, and any number of at
// most 19 significant digits that is w·10^e with w up to 2^53 and |e| up
// to 22. There w and 10^|e| are both exact doubles, and one multiplication
// or division rounds correctly.
inline bool converti(const Decimale& d, double& valore) {
    std::uint64_t w = d.intero;
    std::int64_t e = -d.decimali;
    if (!d.breve) {
        e = d.esponente - static_cast<std::int64_t>(d.significative);
        w = d.primi;
        if (d.significative == 0 || d.sticky || d.significative > 19 || w > (std::uint64_t{1} << 53) || e < -22 || e > 22) {
            return converti_con_le_cifre(d, valore);
        }
    }
    const double x = static_cast<double>(w);
    const double v = e < 0 ? x / potenza10_esatta[-e] : e > 0 ? x * potenza10_esatta[e] : x;
    valore = d.negativo ? -v : v;
    return true;
}

// The %g form, six significant digits, of x widened to double, at p:
// returns its end. It may touch up to 32 bytes at p, and `fine` is at
// least that far.
char* forma_g(char* p, char* fine, float x);

}  // namespace console
