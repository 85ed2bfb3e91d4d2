// The two results, from a loaded worksheet: plain arithmetic, no input or
// output, so that the screens only load, show and write.
#pragma once

#include "geometry/matrice.h"

namespace geometry {

// The line a·x + b·y = c through the points of rows 1 and 2, where row 0
// holds the symbols x, y and 1 (stored as 1.0).
struct retta_per_due_punti {
    float a;
    float b;
    float c;
};
retta_per_due_punti coefficienti_retta(const matrice& m);

// The program's verdict that its two points are one: no line, as all
// three coefficients are zero. The screen and the page's record both ask it.
inline bool stesso_punto(const retta_per_due_punti& r) { return r.a == 0 && r.b == 0 && r.c == 0; }

// How each of a, b and c comes from the six products, numbered 0 to 2 for
// D0 to D2 and 3 to 5 for S0 to S2: the difference of two of them, and for
// c its opposite, the constant term moved to the right-hand side. The
// diagonals through the x cells give a, those through the y cells b.
struct Combinazione {
    char nome;
    int piu;
    int meno;
    bool opposta;
};
inline constexpr Combinazione combinazioni_retta[3] = {{'a', 0, 4, false}, {'b', 1, 3, false}, {'c', 2, 5, true}};

// Half the absolute value of the determinant of columns 0 to 2.
float area_triangolo(const matrice& m);

}  // namespace geometry
