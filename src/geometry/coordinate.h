// Reading a point's coordinates into a worksheet row, shared by both screens.
#pragma once

#include <string>

#include "geometry/matrice.h"

namespace geometry {

// Asks for x and y and stores them in row `riga`, columns 0 and 1 (and their
// repeats). An unreadable answer is asked for again.
void leggi_punto(matrice& m, int riga);
// The same, keeping the texts read for x and y in `letti`.
void leggi_punto(matrice& m, int riga, std::string (&letti)[2]);

}  // namespace geometry
