#include <string_view>

#include "console/console.h"
#include "geometry/calcoli.h"
#include "geometry/coordinate.h"
#include "geometry/matrice.h"
#include "geometry/resoconto.h"
#include "geometry/schermate.h"

namespace geometry {
namespace {

// The equation as the screen writes it, on the screen and in the page's
// record alike, as `fai(heading, line end, pieces...)`: a "+" before b only
// when b is greater than zero (a negative b brings its own sign, a zero
// none), and " 0 " when all three coefficients are zero (the same point
// twice).
template <class Fai>
void equazione(const retta_per_due_punti& retta, Fai&& fai) {
    static constexpr Titolo titolo("\n\n\t", "L'equazione della retta e' : ");
    const auto [a, b, c] = retta;
    if (stesso_punto(retta)) {
        fai(titolo, " \n\n\t", Spazio{}, "0");
    } else if (b > 0) {
        fai(titolo, "\n\n\n\n\t", a, "x +", b, "y = ", c);
    } else {
        fai(titolo, "\n\n\n\n\t", a, "x ", b, "y = ", c);
    }
}

// The screen; with `letti`, while a record is made for the page, the
// texts read are kept there and the record is handed over.
void retta(LettiDelPunto (*letti)[2]) {
    using namespace console;
    pulisci_schermo();
    scrivi("\n\n\t\tCalcolo dell'equazione di una retta dati due punti\n\n"
           "\t\t     attraverso il calcolo del determinante.\n\n\n"
           "\tInserisci le ascisse X e le ordinate Y dei due\n\n"
           "\tpunti seguendo il modello : P (X , Y)\n\n\n");

    // Row 0 holds the symbols x, y and 1, stored as 1.0: each diagonal through
    // the x (or y) cell yields a term of x's (or y's) coefficient.
    matrice m{};
    for (int c = 0; c < 5; ++c) m.cella[0][c] = 1.0f;
    m.cella[1][2] = 1.0f;
    m.cella[2][2] = 1.0f;
    static constexpr const char* nomi[3] = {nullptr, "P1", "P2"};
    DomandeDeiPunti punti(m, nomi);
    scrivi("\tCoordinate del punto P1 :\n\n");
    punti.leggi(1, letti ? &(*letti)[0] : nullptr);
    scrivi("\tCoordinate del punto P2 :\n\n");
    punti.leggi(2, letti ? &(*letti)[1] : nullptr);

    pausa();
    pulisci_schermo();
    // Row 0 shows its symbols, x and y, then the 1 of column 2.
    scrivi("\n\t\t\tProcedimento :"
           "\n\n\t\t P1 (", m.cella[1][0], " , ", m.cella[1][1], ")"
           " \tP2 (", m.cella[2][0], " , ", m.cella[2][1], ")\n\n"
           "\n\tCaricamento della matrice : \n\n"
           "\t\tx\ty\t", m.cella[0][2], "\t\n\n");
    for (int r = 1; r < 3; ++r) scrivi("\t\t", m.cella[r][0], "\t", m.cella[r][1], "\t", m.cella[r][2], "\t\n\n");

    const retta_per_due_punti retta = coefficienti_retta(m);
    equazione(retta, sullo_schermo);
    if (letti) [[unlikely]] {
        equazione(retta, [&](const auto& titolo, const auto&, const auto&... pezzi) {
            al_resoconto(resoconto_retta(m, retta, *letti, TestoDelRisultato(titolo, pezzi...)));
        });
    }
    pausa();
}

}  // namespace

void retta() {
    con_i_letti<2>([](LettiDelPunto(*letti)[2]) { retta(letti); });
}

}  // namespace geometry
