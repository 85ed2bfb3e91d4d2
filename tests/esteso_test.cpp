// The determinant's portable extended sums against the x87 format itself,
// where long double is that format (x86). Elsewhere only the fixed cases run.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/numeri/libreria.h"
#include "geometry/esteso.h"

using geometry::Esteso;

namespace {

float da_bit(std::uint32_t b) { return console::bit_cast<float>(b); }
std::uint32_t bit(float x) { return console::bit_cast<std::uint32_t>(x); }

// ((a + b) + c) − ((d + e) + f), rounded to float: the determinant's sums,
// step by step.
float somme(const float (&v)[6]) {
    using namespace geometry;
    const Esteso p = somma(somma(estendi(v[0]), estendi(v[1])), estendi(v[2]));
    const Esteso s = somma(somma(estendi(v[3]), estendi(v[4])), estendi(v[5]));
    return arrotonda(differenza(p, s));
}

// The same in one call, as the determinant takes it (with its shortcut).
float in_una_volta(const float (&v)[6]) {
    const float p[3] = {v[0], v[1], v[2]}, s[3] = {v[3], v[4], v[5]};
    return geometry::differenza_delle_somme(p, s);
}

std::string descrivi(const float (&v)[6]) {
    std::string t;
    char b[64];
    for (const float x : v) {
        std::snprintf(b, sizeof b, "%a ", static_cast<double>(x));
        t += b;
    }
    return t;
}

// Cases worked out by hand, on every processor.
TEST(Esteso, CasiNoti) {
    const float g = 0x1p50f, g2 = 0x1p100f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan_meno = da_bit(0xffc00000u), nan_piu = da_bit(0x7fc00000u);
    struct Caso {
        float v[6];
        std::uint32_t atteso;
    };
    const Caso casi[] = {
        {{1, 0, 0, 0, 0, 0}, bit(1.0f)},
        // 2^100 + 1 loses the 1 at 64 bits; (2^100 − 2^100) + 1 keeps it.
        {{g2, 1, -g2, g2, -g2, 1}, bit(-1.0f)},
        // 2^40 + 2^−20 needs 61 bits: kept, then lost only in the final rounding.
        {{0x1p40f, 0x1p-20f, 0, 0, 0x1p40f, 0x1p-10f}, bit(0x1p-20f - 0x1p-10f)},
        // 2^64 + 1 is a tie at the 64th bit: to even, 2^64.
        {{0x1p64f, 1, 0, 0x1p64f, 0, 0}, bit(0.0f)},
        // 2^64 + 3 is 1.5 units of the 64th bit: up to 2^64 + 4.
        {{0x1p64f, 3, 0, 0x1p64f, 0, 0}, bit(4.0f)},
        // 2^64 + 2 is exact; adding 1 ties again, this time up to 2^64 + 4.
        {{0x1p64f, 2, 1, 0x1p64f, 0, 0}, bit(4.0f)},
        // Subnormal products survive the sums.
        {{0x1p-149f, 0x1p-149f, 0, 0, 0, 0x1p-149f}, bit(0x1p-149f)},
        // Zeros: x − x is +0, and −0 − +0 is −0.
        {{g, 0, 0, g, 0, 0}, bit(0.0f)},
        {{-0.0f, -0.0f, -0.0f, 0, 0, 0}, bit(-0.0f)},
        // A sum past the largest float rounds to infinity only at the end.
        {{0x1.fffffep127f, 0x1.fffffep127f, 0, 0x1.fffffep127f, 0, 0}, bit(0x1.fffffep127f)},
        {{0x1.fffffep127f, 0x1.fffffep127f, 0, 0, 0, 0}, bit(inf)},
        // inf − inf gives the x86 NaN, sign set; a NaN operand keeps its sign.
        {{inf, 0, 0, inf, 0, 0}, 0xffc00000u},
        {{nan_piu, 1, 0, 0, 0, 0}, 0x7fc00000u},
        {{0, 0, 0, nan_meno, 0, 0}, 0xffc00000u},
        {{nan_meno, 0, 0, nan_piu, 0, 0}, 0x7fc00000u},
        {{da_bit(0xffc00002u), 0, 0, nan_piu, 0, 0}, 0xffc00002u},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(bit(somme(c.v)), c.atteso) << descrivi(c.v);
        EXPECT_EQ(bit(in_una_volta(c.v)), c.atteso) << descrivi(c.v);
    }
}

#if LDBL_MANT_DIG == 64

// The 80-bit layout of an x87 value: 64-bit significand, then sign and a
// 15-bit exponent biased by 16383.
struct X87 {
    std::uint64_t significando;
    std::uint16_t segno_esponente;
};

X87 x87(long double x) {
    X87 r{};
    std::memcpy(&r.significando, &x, 8);
    std::memcpy(&r.segno_esponente, reinterpret_cast<const char*>(&x) + 8, 2);
    return r;
}

// Does the portable value stand for the same x87 value, bit for bit?
// (NaNs: the binary32 they round to.)
bool uguale(const Esteso& e, long double x) {
    const X87 n = x87(x);
    const bool negativo = (n.segno_esponente & 0x8000u) != 0;
    const int campo = n.segno_esponente & 0x7fff;
    switch (e.tipo) {
        case Esteso::Tipo::zero: return campo == 0 && n.significando == 0 && negativo == e.negativo;
        case Esteso::Tipo::infinito:
            return campo == 0x7fff && n.significando == (std::uint64_t{1} << 63) && negativo == e.negativo;
        case Esteso::Tipo::nan: return x != x && bit(static_cast<float>(x)) == e.significando;
        case Esteso::Tipo::finito:
            return campo != 0 && campo != 0x7fff && negativo == e.negativo && n.significando == e.significando &&
                   campo - 16383 - 63 == e.esponente;
    }
    return false;
}

class Generatore {
public:
    explicit Generatore(std::uint32_t seme) : caso_(seme) {}

    // Six values of one kind, all six alike so that they interact.
    void sei(float (&v)[6]) {
        const int tipo = intero(0, 9);
        const int base = intero(-149, 127);
        for (float& x : v) x = valore(tipo, base);
    }

    // A difference whose second operand is a sum spanning all 64 bits and
    // reaching, with its lowest bits, below the first operand's 128: only a
    // correct "sticky" bit rounds these as x87 does.
    void sporgenti(float (&v)[6]) {
        const int base = intero(0, 100);
        const int alto = base - intero(62, 67);
        v[0] = di_esponente(base, poche_cifre(), false);
        v[1] = v[2] = v[5] = 0;
        v[3] = di_esponente(alto, poche_cifre(), intero(0, 1) == 1);
        v[4] = di_esponente(alto - intero(60, 64), poche_cifre(), intero(0, 1) == 1);
    }

private:
    int intero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(caso_); }

    float di_esponente(int e, std::uint32_t mantissa, bool negativo) {
        if (e > 127) e = 127;
        if (e < -149) e = -149;
        // 1.mantissa × 2^e, or the subnormal with that lowest bit.
        float x = e >= -126 ? std::ldexp(1.0f + static_cast<float>(mantissa) * 0x1p-23f, e)
                            : std::ldexp(static_cast<float>(mantissa | 1u), -149) ;
        return negativo ? -x : x;
    }

    // A mantissa with at most three bits set: sums of such numbers land
    // exactly on ties far more often than random ones.
    std::uint32_t poche_cifre() {
        std::uint32_t m = 0;
        for (int i = intero(0, 3); i > 0; --i) m |= 1u << intero(0, 22);
        return m;
    }

    float valore(int tipo, int base) {
        const bool negativo = intero(0, 1) == 1;
        switch (tipo) {
            case 0: return da_bit(static_cast<std::uint32_t>(caso_()));  // anything, NaN and inf too
            case 1: {  // the special values
                static const std::uint32_t speciali[] = {0x00000000u, 0x80000000u, 0x7f800000u, 0xff800000u,
                                                         0x7fc00000u, 0xffc00000u, 0x7fc00123u, 0x00000001u,
                                                         0x80000001u, 0x007fffffu, 0x00800000u, 0x7f7fffffu,
                                                         0xff7fffffu, 0x3f800000u};
                return da_bit(speciali[intero(0, 13)]);
            }
            case 2: return da_bit(static_cast<std::uint32_t>(intero(0, 0x00ffffff)) | (negativo ? 0x80000000u : 0));  // subnormal and tiny
            case 3:  // magnitudes 2^±100 apart: heavy cancellation
                return di_esponente(base + 100 * intero(-1, 1), poche_cifre(), negativo);
            case 4:  // near the 64th bit of each other: ties and carries
                return di_esponente(base - intero(38, 44) * intero(0, 1) - intero(0, 1), poche_cifre(), negativo);
            case 5:
                return di_esponente(base - intero(60, 70) * intero(0, 1), poche_cifre(), negativo);
            case 6:  // random mantissas, exponents within 100 of each other
                return di_esponente(base - intero(0, 100), static_cast<std::uint32_t>(intero(0, 0x7fffff)), negativo);
            default:  // values that cancel exactly, or nearly
                return di_esponente(base, static_cast<std::uint32_t>(intero(0, 3)) << 20, negativo);
        }
    }

    std::mt19937 caso_;
};

TEST(Esteso, ComeIlFormatoX87) {
    constexpr int quanti = 3'000'000;
    Generatore g(2026);
    for (int i = 0; i < quanti; ++i) {
        float v[6];
        if (i % 4 == 3) {
            g.sporgenti(v);
        } else {
            g.sei(v);
            if (i % 5 == 1) v[3] = -v[0];  // cancellation between the two sums
        }
        using namespace geometry;
        const Esteso p1 = somma(estendi(v[0]), estendi(v[1]));
        const Esteso p2 = somma(p1, estendi(v[2]));
        const Esteso s1 = somma(estendi(v[3]), estendi(v[4]));
        const Esteso s2 = somma(s1, estendi(v[5]));
        const Esteso d = differenza(p2, s2);

        volatile long double n[6];
        for (int k = 0; k < 6; ++k) n[k] = v[k];
        const long double np1 = n[0] + n[1], np2 = np1 + n[2];
        const long double ns1 = n[3] + n[4], ns2 = ns1 + n[5];
        const long double nd = np2 - ns2;
        ASSERT_TRUE(uguale(p1, np1) && uguale(p2, np2) && uguale(s1, ns1) && uguale(s2, ns2) && uguale(d, nd))
            << descrivi(v);
        ASSERT_EQ(bit(arrotonda(d)), bit(static_cast<float>(nd))) << descrivi(v);
        ASSERT_EQ(bit(in_una_volta(v)), bit(static_cast<float>(nd))) << descrivi(v);
    }
}

// Rounding to float on its own, for extended values that need more than 24
// bits: every kind of remainder, in the normal and the subnormal range.
TEST(Esteso, ArrotondaComeIlFormatoX87) {
    std::mt19937_64 caso(7);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t m = caso() | (std::uint64_t{1} << 63);
        const int scelta = static_cast<int>(caso() % 4);
        // Ties at the float's last bit, and plain random bits below it.
        const std::uint64_t sig = scelta == 0 ? (m & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39)
                                : scelta == 1 ? (m & ~((std::uint64_t{1} << 40) - 1)) | (std::uint64_t{1} << 39) | 1
                                              : m;
        const int esponente = static_cast<int>(caso() % 320) - 63 - 180;  // value from 2^−180 to 2^140
        const Esteso e{Esteso::Tipo::finito, (caso() & 1) != 0, esponente, sig};
        const long double x = std::ldexp(static_cast<long double>(sig), esponente) * (e.negativo ? -1 : 1);
        ASSERT_TRUE(uguale(e, x));
        ASSERT_EQ(bit(geometry::arrotonda(e)), bit(static_cast<float>(x))) << std::hex << sig << " " << std::dec << esponente;
    }
}

#endif

}  // namespace
