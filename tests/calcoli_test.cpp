#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "console/numeri/libreria.h"
#include "geometry/calcoli.h"
#include "geometry/matrice.h"

using geometry::matrice;

namespace {

// Same value and same sign bit (so 0 and -0 differ).
::testing::AssertionResult uguale(float atteso, float ottenuto) {
    if (console::bit_cast<std::uint32_t>(atteso) == console::bit_cast<std::uint32_t>(ottenuto)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "atteso " << (std::signbit(atteso) ? "-" : "+") << std::fabs(atteso)
                                         << ", ottenuto " << (std::signbit(ottenuto) ? "-" : "+")
                                         << std::fabs(ottenuto);
}

struct Retta {
    float x1, y1, x2, y2;
    float a, b, c;
};

// Worked out by hand: a = y1 − y2, b = x2 − x1, c = x2·y1 − x1·y2, with the
// sign of a zero c from −(x1·y2 − y1·x2).
const Retta rette[] = {
    {1, 2, 3, 4, -2, 2, 2},
    {1, 1, 1, 5, -4, 0, -4},               // vertical: b is +0
    {2, 3, 7, 3, 0, 5, 15},                // horizontal: a is +0
    {0, 0, 2, 2, -2, 2, -0.0f},            // 0 − 0 = +0, negated
    {0, 0, -2, 2, -2, -2, -0.0f},
    {0, 0, 2, -2, 2, 2, 0},                // x1·y2 = −0, y1·x2 = +0: −0 − +0 = −0, negated
    {3, 3, 3, 3, 0, 0, -0.0f},             // the same point twice
    {0, 1, -0.0f, 3, -2, -0.0f, -0.0f},    // b = −0 − 0
    {1, -0.0f, 3, 0, -0.0f, 2, -0.0f},     // a = −0 − 0
    {-1.5f, 2.25f, 4, -0.5f, 2.75f, 5.5f, 8.25f},
};

TEST(Calcoli, CoefficientiDellaRetta) {
    for (const Retta& r : rette) {
        matrice m{};
        for (int c = 0; c < 5; ++c) m.cella[0][c] = 1.0f;
        m.imposta(1, 0, r.x1);
        m.imposta(1, 1, r.y1);
        m.cella[1][2] = 1.0f;
        m.imposta(2, 0, r.x2);
        m.imposta(2, 1, r.y2);
        m.cella[2][2] = 1.0f;
        const auto [a, b, c] = geometry::coefficienti_retta(m);
        SCOPED_TRACE("P1 (" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + "), P2 (" +
                     std::to_string(r.x2) + ", " + std::to_string(r.y2) + ")");
        EXPECT_TRUE(uguale(r.a, a)) << "a";
        EXPECT_TRUE(uguale(r.b, b)) << "b";
        EXPECT_TRUE(uguale(r.c, c)) << "c";
    }
}

struct Triangolo {
    float v[3][2];
    float area;
};

const Triangolo triangoli[] = {
    {{{0, 0}, {4, 0}, {0, 3}}, 6},
    {{{0, 0}, {0, 3}, {4, 0}}, 6},  // determinant −12
    {{{0, 0}, {1, 1}, {2, 2}}, 0},  // collinear
    {{{1.5f, 2.5f}, {-3, 4}, {10, -7.25f}}, 15.5625f},
    {{{1e5f, 0}, {0, 1e5f}, {1e5f, 1e5f}}, 5e9f},
    // det = (2^40 + 2^−20) − (2^40 + 2^−10): the 2^−20 survives only in
    // sums wider than double. |det| / 2 = 1023 / 2^21.
    {{{0x1p40f, 0x1p-10f}, {0, 1}, {0x1p-10f, 1}}, 1023.0f / 0x1p21f},
};

matrice carica(const float (&v)[3][2]) {
    matrice m{};
    for (int r = 0; r < 3; ++r) {
        m.imposta(r, 0, v[r][0]);
        m.imposta(r, 1, v[r][1]);
        m.cella[r][2] = 1.0f;
    }
    return m;
}

TEST(Calcoli, AreaDelTriangolo) {
    for (const Triangolo& t : triangoli) {
        SCOPED_TRACE("V1 (" + std::to_string(t.v[0][0]) + ", " + std::to_string(t.v[0][1]) + ")");
        EXPECT_TRUE(uguale(t.area, geometry::area_triangolo(carica(t.v))));
    }
}

TEST(Calcoli, AreaConSommeLarghe) {
    // Sums rounded to float after each addition would give 11.0499.
    const float a = geometry::area_triangolo(carica({{-20.4f, 83.4f}, {-0.7f, -66.7f}, {-28.6f, 147.0f}}));
    char testo[32];
    std::snprintf(testo, sizeof testo, "%g", static_cast<double>(a));
    EXPECT_STREQ(testo, "11.05");
}

}  // namespace
