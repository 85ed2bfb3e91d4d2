// A calculation's record for the page: the worksheet, its six products and
// the results, taken from the same functions that the screens use.
#pragma once

#include "console/pagina.h"
#include "geometry/calcoli.h"
#include "geometry/matrice.h"

namespace geometry {

console::Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& r);
console::Resoconto resoconto_area(const matrice& m, float area);

}  // namespace geometry
