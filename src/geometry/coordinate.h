// Reading a point's coordinates into a worksheet row, shared by both screens.
#pragma once

#include "geometry/matrice.h"

namespace geometry {

// Asks for x and y and stores them in row `riga`, columns 0 and 1 (and their
// repeats). An unreadable answer is asked for again. While records are made
// for the page, the texts read are kept for them too, and the page's
// terminal is told that reals are read.
void leggi_punto(matrice& m, int riga);

}  // namespace geometry
