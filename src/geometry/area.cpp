#include <string_view>

#include "console/console.h"
#include "geometry/calcoli.h"
#include "geometry/coordinate.h"
#include "geometry/matrice.h"
#include "geometry/resoconto.h"
#include "geometry/schermate.h"

namespace geometry {
namespace {

// The result as the screen writes it, on the screen and in the page's
// record alike, as `fai(heading, line end, pieces...)`.
template <class Fai>
void risultato(float superficie, Fai&& fai) {
    static constexpr Titolo titolo("\n\n\t", "Il valore dell'area del triangolo e' = ");
    fai(titolo, "\n\n", superficie);
}

// The screen; with `letti`, while a record is made for the page, the
// texts read are kept there and the record is handed over.
void area(LettiDelPunto (*letti)[3]) {
    using namespace console;
    pulisci_schermo();
    scrivi("\n\n\t\tCalcolo dell'ara di un triangolo dati tre vertici\n\n"
           "\t\t     attraverso il calcolo del determinante.\n\n\n"
           "\tInserisci le ascisse X e le ordinate Y dei tre\n\n"
           "\tvertici seguendo il modello : V (X , Y)\n\n\n");

    matrice m{};
    static constexpr const char* nomi[3] = {"V1", "V2", "V3"};
    DomandeDeiPunti punti(m, nomi);
    scrivi("\tCoordinate del vertice V1 :\n\n");
    punti.leggi(0, letti ? &(*letti)[0] : nullptr);
    scrivi("\tCoordinate del vertice V2 :\n\n");
    punti.leggi(1, letti ? &(*letti)[1] : nullptr);
    scrivi("\tCoordinate del vertice V3 :\n\n");
    punti.leggi(2, letti ? &(*letti)[2] : nullptr);
    for (int r = 0; r < 3; ++r) m.cella[r][2] = 1.0f;

    scrivi("\n\n");
    pausa();
    pulisci_schermo();
    const float superficie = area_triangolo(m);
    // One half times the matrix, the fraction drawn down the left side.
    const auto& c = m.cella;
    scrivi("\n\t\t\t\tProcedimento :"
           "\n\n\t\t V1 (", c[0][0], " , ", c[0][1], ")"
           " \tV2 (", c[1][0], " , ", c[1][1], ")"
           " \tV3 (", c[2][0], " , ", c[2][1], ")\n\n"
           "\n\tCaricamento della matrice : \n\n\n"
           "\t\t1 \t|  ", c[0][0], "  ", c[0][1], "  ", c[0][2], "  |\n\n"
           "\t\t- \t|  ", c[1][0], "  ", c[1][1], "  ", c[1][2], "  |\n\n"
           "\t\t2 \t|  ", c[2][0], "  ", c[2][1], "  ", c[2][2], "  |\n\n");
    risultato(superficie, sullo_schermo);
    if (letti) [[unlikely]] {
        risultato(superficie, [&](const auto& titolo, const auto&, const auto&... pezzi) {
            al_resoconto(resoconto_area(m, superficie, *letti, TestoDelRisultato(titolo, pezzi...)));
        });
    }
    pausa();
}

}  // namespace

void area() {
    con_i_letti<3>([](LettiDelPunto(*letti)[3]) { area(letti); });
}

}  // namespace geometry
