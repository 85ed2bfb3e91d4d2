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

// Half the absolute value of the determinant of columns 0 to 2.
float area_triangolo(const matrice& m);

}  // namespace geometry
