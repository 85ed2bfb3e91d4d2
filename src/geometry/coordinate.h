// Reading a point's coordinates into a worksheet row, shared by both screens.
#pragma once

#include "geometry/matrice.h"
#include "geometry/resoconto.h"

namespace geometry {

// Asks for x and y and stores them in row `riga`, columns 0 and 1 (and their
// repeats). An unreadable answer is asked for again. With `letti` (while a
// record is made for the page), the texts read and their parts are kept
// there too, and the page's terminal is told that reals are read.
void leggi_punto(matrice& m, int riga, LettiDelPunto* letti);

}  // namespace geometry
