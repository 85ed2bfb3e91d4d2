#include "geometry/esteso.h"

#include <bit>
#include <cstdint>

#include "console/numeri/libreria.h"
#include "geometry/reale.h"

namespace geometry {
namespace {

using Tipo = Esteso::Tipo;

constexpr std::uint64_t bit63 = std::uint64_t{1} << 63;

Esteso nan(std::uint32_t bit) { return {Tipo::nan, (bit >> 31) != 0, 0, bit | nan_x86::bit_quieto}; }

// Of two NaN operands x87 passes on the one with the larger significand,
// and of two with the same significand the positive one.
Esteso scegli_nan(const Esteso& a, const Esteso& b) {
    if (a.tipo != Tipo::nan) return b;
    if (b.tipo != Tipo::nan) return a;
    const std::uint64_t fa = a.significando & 0x7fffffu, fb = b.significando & 0x7fffffu;
    if (fa != fb) return fb > fa ? b : a;
    return a.negativo ? b : a;
}

// |a| ≥ |b|, both finite and not zero. The exact sum is formed in a window of
// 128 bits, a's significand in the upper word; b's bits that fall below the
// window are folded into its lowest bit ("sticky"). With 63 bits between
// that bit and the rounding position, the folded value rounds as the exact
// one would: the rounding only needs to know whether anything non-zero lies
// below the half-way bit, and (for a difference) the borrow it causes never
// reaches the rounding position unseen.
Esteso somma_moduli(const Esteso& a, const Esteso& b, bool sottrai) {
    const std::int64_t d = static_cast<std::int64_t>(a.esponente) - b.esponente;
    std::uint64_t b_alto = 0, b_basso = 0;
    bool resto = false;
    if (d == 0) {
        b_alto = b.significando;
    } else if (d < 64) {
        b_alto = b.significando >> d;
        b_basso = b.significando << (64 - d);
    } else if (d == 64) {
        b_basso = b.significando;
    } else if (d < 128) {
        b_basso = b.significando >> (d - 64);
        resto = (b.significando << (128 - d)) != 0;
    } else {
        resto = true;
    }
    if (resto) b_basso |= 1;

    std::int32_t esponente = a.esponente;
    std::uint64_t alto = 0, basso = 0;
    if (!sottrai) {
        basso = b_basso;
        alto = a.significando + b_alto;
        if (alto < a.significando) {  // carried out of the window
            basso = (basso >> 1) | (alto << 63) | (basso & 1);
            alto = (alto >> 1) | bit63;
            ++esponente;
        }
    } else {
        basso = 0 - b_basso;
        alto = a.significando - b_alto - (b_basso != 0 ? 1 : 0);
        if (alto == 0 && basso == 0) return {};  // exact cancellation: +0
        const int n = alto != 0 ? std::countl_zero(alto) : 64 + std::countl_zero(basso);
        if (n >= 64) {
            alto = basso << (n - 64);
            basso = 0;
        } else if (n > 0) {
            alto = (alto << n) | (basso >> (64 - n));
            basso <<= n;
        }
        esponente -= n;
    }

    const bool meta = (basso & bit63) != 0;
    const bool oltre = (basso << 1) != 0;
    if (meta && (oltre || (alto & 1) != 0)) {
        if (++alto == 0) {
            alto = bit63;
            ++esponente;
        }
    }
    return {Tipo::finito, a.negativo, esponente, alto};
}

bool modulo_minore(const Esteso& a, const Esteso& b) {
    return a.esponente != b.esponente ? a.esponente < b.esponente : a.significando < b.significando;
}

// a + b, with b's sign flipped first when nega_b (a NaN b is never flipped:
// x87 passes a NaN operand on as it is).
Esteso somma_segno(const Esteso& a, Esteso b, bool nega_b) {
    if (a.tipo == Tipo::nan || b.tipo == Tipo::nan) return scegli_nan(a, b);
    if (nega_b) b.negativo = !b.negativo;
    if (a.tipo == Tipo::infinito || b.tipo == Tipo::infinito) {
        if (a.tipo == Tipo::infinito && b.tipo == Tipo::infinito && a.negativo != b.negativo) {
            return nan(nan_x86::predefinito);  // as the binary32 it rounds to
        }
        return a.tipo == Tipo::infinito ? a : b;
    }
    if (a.tipo == Tipo::zero && b.tipo == Tipo::zero) {
        // −0 only when both are −0.
        return {Tipo::zero, a.negativo && b.negativo, 0, 0};
    }
    if (b.tipo == Tipo::zero) return a;
    if (a.tipo == Tipo::zero) return b;
    const bool sottrai = a.negativo != b.negativo;
    return modulo_minore(a, b) ? somma_moduli(b, a, sottrai) : somma_moduli(a, b, sottrai);
}

Esteso estendi_float(float x) {
    const std::uint32_t bit = console::bit_cast<std::uint32_t>(x);
    const bool negativo = (bit >> 31) != 0;
    const std::uint32_t campo = (bit >> 23) & 0xffu;
    const std::uint32_t frazione = bit & 0x7fffffu;
    if (campo == 0xffu) return frazione != 0 ? nan(bit) : Esteso{Tipo::infinito, negativo, 0, 0};
    if (campo == 0 && frazione == 0) return {Tipo::zero, negativo, 0, 0};
    // x = m·2^(e − 23), m = 1.frazione, or 0.frazione for a subnormal.
    const std::uint64_t m = campo != 0 ? (frazione | 0x800000u) : frazione;
    const std::int32_t e = campo != 0 ? static_cast<std::int32_t>(campo) - 150 : -149;
    const int n = std::countl_zero(m);
    return {Tipo::finito, negativo, e - n, m << n};
}

float a_float(const Esteso& x) {
    const std::uint32_t segno = x.negativo ? 0x80000000u : 0;
    switch (x.tipo) {
        case Tipo::zero: return console::bit_cast<float>(segno);
        case Tipo::infinito: return console::bit_cast<float>(segno | 0x7f800000u);
        case Tipo::nan: return console::bit_cast<float>(static_cast<std::uint32_t>(x.significando));
        case Tipo::finito: break;
    }
    // The value lies in [2^p, 2^(p+1)). A normal binary32 keeps 24 bits; a
    // subnormal keeps those down to 2^−149.
    const std::int64_t p = static_cast<std::int64_t>(x.esponente) + 63;
    if (p > 127) return console::bit_cast<float>(segno | 0x7f800000u);
    const std::int64_t tolti = p >= -126 ? 40 : 40 + (-126 - p);
    std::uint64_t q = 0;
    bool meta = false, oltre = false;
    if (tolti < 64) {
        q = x.significando >> tolti;
        const std::uint64_t resto = x.significando << (64 - tolti);
        meta = (resto & bit63) != 0;
        oltre = (resto << 1) != 0;
    } else if (tolti == 64) {
        meta = true;  // bit 63 is set
        oltre = (x.significando << 1) != 0;
    }
    if (meta && (oltre || (q & 1) != 0)) ++q;
    // A carry out of the 24 bits moves the value up a binade, which adding
    // into the exponent field does by itself (up to infinity, too).
    std::uint64_t bit = q;
    if (p >= -126) bit = (static_cast<std::uint64_t>(p + 127) << 23) + (q - 0x800000u);
    if (bit >= 0x7f800000u) bit = 0x7f800000u;
    return console::bit_cast<float>(segno | static_cast<std::uint32_t>(bit));
}

}  // namespace

Esteso estendi(float x) { return estendi_float(x); }
Esteso somma(const Esteso& a, const Esteso& b) { return somma_segno(a, b, false); }
Esteso differenza(const Esteso& a, const Esteso& b) { return somma_segno(a, b, true); }
float arrotonda(const Esteso& x) { return a_float(x); }

namespace {

// a + b in double, and whether that is the exact sum (Knuth's two-sum: the
// rounding error of a double addition is itself a double).
double somma_esatta(double a, double b, bool& esatta) {
    const double s = a + b;
    const double bb = s - a;
    const double errore = (a - (s - bb)) + (b - bb);
    esatta = esatta && errore == 0;  // false for a NaN error too
    return s;
}

}  // namespace

float differenza_delle_somme(const float (&p)[3], const float (&s)[3]) {
    // Nearly always every sum is exact in double: the exact value is then
    // what the 64-bit significand gives as well, and rounding it to float
    // is the one final rounding. Infinities and NaNs never pass this test.
    bool esatta = true;
    const double pp = somma_esatta(somma_esatta(p[0], p[1], esatta), p[2], esatta);
    const double ss = somma_esatta(somma_esatta(s[0], s[1], esatta), s[2], esatta);
    const double d = somma_esatta(pp, -ss, esatta);
    if (esatta) return static_cast<float>(d);

    // Otherwise the whole format, every step inlined here.
    const Esteso principale = somma_segno(somma_segno(estendi_float(p[0]), estendi_float(p[1]), false), estendi_float(p[2]), false);
    const Esteso secondario = somma_segno(somma_segno(estendi_float(s[0]), estendi_float(s[1]), false), estendi_float(s[2]), false);
    return a_float(somma_segno(principale, secondario, true));
}

}  // namespace geometry
