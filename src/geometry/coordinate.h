// Reading a screen's points, their coordinates into the worksheet's rows.
#pragma once

#include "geometry/matrice.h"
#include "geometry/resoconto.h"

namespace geometry {

// The points of one screen, asked for in order, the last one in the
// worksheet's last row: each one's x, then its y. An answer that is no
// number is asked for again, after a message that says why. A decimal comma
// right after a number ("1,5" read as 1) is pointed out with the coordinate
// that number went to: by the read that refuses ",5", or, after the last
// point's y, where no read takes it.
class DomandeDeiPunti {
public:
    // `nomi` names the point of each row ("P1", "V3"); null for a row that
    // holds none.
    DomandeDeiPunti(matrice& m, const char* const (&nomi)[3]) : m_(m), nomi_(nomi) {}

    // Asks for the point of row `riga` and stores it there, columns 0 and 1
    // (and their repeats). With `letti` (while a record is made for the
    // page), the texts read and their parts are kept there too, and the
    // page's terminal is told that reals are read.
    void leggi(int riga, LettiDelPunto* letti);

private:
    template <bool y, std::size_t N, class Leggi>
    float chiedi(const char (&domanda)[N], Leggi leggi);
    template <class LeggiX, class LeggiY>
    void punto(int riga, LeggiX leggi_x, LeggiY leggi_y);
    void rifiuto(console::Lettura l, bool y) const;
    void virgola(int colonna, int riga, bool a_capo) const;

    matrice& m_;
    const char* const (&nomi_)[3];
    int riga_ = 0;  // the point being asked for
};

}  // namespace geometry
