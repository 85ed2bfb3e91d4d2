#include <string>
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
// record alike: a "+" before b only when b is greater than zero (a
// negative b brings its own sign, a zero none), and " 0 " when all three
// coefficients are zero (the same point twice).
template <class Uscita>
void scrivi_equazione(Uscita& u, const retta_per_due_punti& retta) {
    const auto [a, b, c] = retta;
    u("\n\n\tL'equazione della retta e' : ");
    if (a == 0 && b == 0 && c == 0) {
        u(" 0 \n\n\t");
    } else {
        u.reale(a);
        u("x ");
        if (b > 0) u("+");
        u.reale(b);
        u("y = ");
        u.reale(c);
        u("\n\n\n\n\t");
    }
}

}  // namespace

void retta() {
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
    // Each title whole rather than in three pieces around its number, all
    // of one length (the transcripts would show a NUL), so that writing one
    // is a copy of a known size.
    static constexpr char titolo[][29] = {"\tCoordinate del punto P1 :\n\n", "\tCoordinate del punto P2 :\n\n"};
    for (int i = 1; i <= 2; ++i) {
        scrivi(titolo[i - 1]);
        // The texts read are kept only for the page's record.
        if (al_resoconto) [[unlikely]]
            leggi_punto(m, i, letti_per_il_resoconto[i]);
        else
            leggi_punto(m, i);
    }

    pausa();
    pulisci_schermo();
    retta_per_due_punti retta;
    {
        Tratto tratto(*uscita_attiva);
        tratto("\n\t\t\tProcedimento :"
               "\n\n\t\t P1 (");
        tratto.reale(m.cella[1][0]);
        tratto(" , ");
        tratto.reale(m.cella[1][1]);
        tratto(")"
               " \tP2 (");
        tratto.reale(m.cella[2][0]);
        tratto(" , ");
        tratto.reale(m.cella[2][1]);
        tratto(")\n\n"
               "\n\tCaricamento della matrice : \n\n");

        // Row 0 shows its symbols, x and y, then the 1 of column 2.
        tratto("\t\tx\ty\t");
        tratto.reale(m.cella[0][2]);
        tratto("\t\n\n");
        for (int r = 1; r < 3; ++r) {
            tratto("\t\t");
            for (int c = 0; c < 3; ++c) {
                tratto.reale(m.cella[r][c]);
                tratto("\t");
            }
            tratto("\n\n");
        }

        retta = coefficienti_retta(m);
        scrivi_equazione(tratto, retta);
    }
    if (al_resoconto) [[unlikely]] {
        TestoScritto& scritto = scritto_per_il_resoconto;
        scritto.testo.clear();
        scrivi_equazione(scritto, retta);
        al_resoconto(resoconto_retta(m, retta, scritto.testo));
    }
    pausa();
}
}  // namespace geometry
