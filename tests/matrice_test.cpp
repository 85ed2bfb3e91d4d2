/*
 * Checks, with exact values and no tolerance, the six diagonal products and the determinant of a
 * matrix, then the bits of single float operations. The matrix tests fill their matrix through one
 * loader, and where all six products matter they compare them through one shared helper. Inputs
 * are chosen so that another order of adding or multiplying gives a different float. No test
 * leaves state for another.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "console/numeri/libreria.h"
#include "geometry/matrice.h"
#include "geometry/reale.h"

using geometry::matrice;

namespace {

// Loads a 3×3 matrix into columns 0 to 2, with its repeats in 3 and 4.
matrice carica(const float (&righe)[3][3]) {
    matrice m{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) m.imposta(r, c, righe[r][c]);
    }
    return m;
}

struct Prodotti {
    float principale[3];
    float secondario[3];
};

// A mismatch is labelled D or S with its index, and the loop goes on to the others. The comparison
// is exact, but takes -0 and 0 as equal.
void controlla(const matrice& m, const Prodotti& p) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.prodotto_principale(k), p.principale[k]) << "D" << k;
        EXPECT_EQ(m.prodotto_secondario(k), p.secondario[k]) << "S" << k;
    }
}

TEST(Matrice, Identita) {
    const matrice m = carica({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    controlla(m, {{1, 0, 0}, {0, 0, 0}});
    EXPECT_EQ(m.determinante(), 1.0f);
}

// Every diagonal reaches the repeated columns: each product, worked out by
// hand, takes its cells where the rule puts them.
TEST(Matrice, IProdottiDelleSeiDiagonali) {
    const matrice m = carica({{1, 2, 3}, {4, 5, 6}, {7, 8, 10}});
    // 1·5·10, 2·6·7, 3·4·8 and 2·4·10, 1·6·8, 3·5·7
    controlla(m, {{50, 84, 96}, {80, 48, 105}});
}

TEST(Matrice, ScambiareDueRigheCambiaIlSegno) {
    struct Caso {
        float righe[3][3];
        float determinante;
    };
    // The first determinant is 230 − 233 = −3. Each of the next two swaps one pair of its rows,
    // giving 3; the last two have two equal rows, so 0.
    const Caso casi[] = {
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}, -3},
        {{{4, 5, 6}, {1, 2, 3}, {7, 8, 10}}, 3},
        {{{7, 8, 10}, {4, 5, 6}, {1, 2, 3}}, 3},
        {{{1, 2, 3}, {7, 8, 10}, {1, 2, 3}}, 0},
        {{{-2, 5, 1}, {-2, 5, 1}, {9, -4, 1}}, 0},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(carica(c.righe).determinante(), c.determinante)
            << c.righe[0][0] << " " << c.righe[1][0] << " " << c.righe[2][0];
    }
}

TEST(Matrice, LeSommeInOrdineFissoLascianoUnResto) {
    const float g = std::ldexp(1.0f, 50);
    const float p = std::ldexp(1.0f, -50);
    // Rows 0 and 1 are equal, so the exact determinant is 0; the −1 expected below comes from
    // rounding alone and pins the order of the sums.
    const matrice m = carica({{g, g, 1}, {g, g, 1}, {p, -g, 1}});
    const float g2 = std::ldexp(1.0f, 100);
    controlla(m, {{g2, 1, -g2}, {g2, -g2, 1}});
    // (2^100 + 1) − 2^100 loses the 1, (2^100 − 2^100) + 1 keeps it.
    EXPECT_EQ(m.determinante(), -1.0f);
}

TEST(Matrice, OgniProdottoArrotondaDopoOgniFattore) {
    // (2^12 + 1)^2 = 2^24 + 2^13 + 1 rounds to 2^24 + 2^13 before the 3.
    const matrice m = carica({{4097, 0, 0}, {0, 4097, 0}, {0, 0, 3}});
    // Rounded only once, at the end, 50356227 would give 50356228 instead.
    EXPECT_EQ(m.prodotto_principale(0), 50356224.0f);
    EXPECT_EQ(m.determinante(), 50356224.0f);
}

}  // namespace

namespace {

// NaNs as x86-64 makes them, whatever the processor.
TEST(Reale, NanComeSuX86) {
    using console::bit_cast;
    const float inf = std::numeric_limits<float>::infinity();
    // The two NaNs differ in sign and last bit, so a result shows which operand it came from.
    const float piu = bit_cast<float>(0x7fc00000u), meno_nan = bit_cast<float>(0xffc00001u);
    struct Caso {
        const char* nome;
        float risultato;
        std::uint32_t atteso;
    };
    // An invalid operation gives a NaN with its sign set; a NaN operand passes through unchanged,
    // the first one if both are; negation flips just the sign bit.
    const Caso casi[] = {
        {"inf * 0", geometry::per(inf, 0), 0xffc00000u},
        {"0 * -inf", geometry::per(0, -inf), 0xffc00000u},
        {"inf - inf", geometry::meno(inf, inf), 0xffc00000u},
        {"nan * 1", geometry::per(piu, 1), 0x7fc00000u},
        {"1 - -nan", geometry::meno(1, meno_nan), 0xffc00001u},
        {"nan * -nan", geometry::per(piu, meno_nan), 0x7fc00000u},
        {"-nan * nan", geometry::per(meno_nan, piu), 0xffc00001u},
        {"nan / 2", geometry::diviso(piu, 2), 0x7fc00000u},
        {"-(nan)", geometry::opposto(piu), 0xffc00000u},
        {"-(0)", geometry::opposto(0.0f), 0x80000000u},
        {"1.5 * 2", geometry::per(1.5f, 2), 0x40400000u},
    };
    // Bits are compared because a NaN equals nothing, itself included, and -0 equals 0.
    for (const auto& c : casi) EXPECT_EQ(bit_cast<std::uint32_t>(c.risultato), c.atteso) << c.nome;
}

}  // namespace
