#include <string_view>

#include "console/console.h"
#include "geometry/calcoli.h"
#include "geometry/coordinate.h"
#include "geometry/matrice.h"
#include "geometry/resoconto.h"
#include "geometry/schermate.h"

namespace geometry {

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
        const auto [a, b, c] = retta;

        tratto("\n\n\tL'equazione della retta e' : ");
        if (a == 0 && b == 0 && c == 0) {
            tratto(" 0 \n\n\t");
        } else {
            tratto.reale(a);
            tratto("x ");
            if (b > 0) tratto("+");
            tratto.reale(b);
            tratto("y = ");
            tratto.reale(c);
            tratto("\n\n\n\n\t");
        }
    }
    if (al_resoconto) [[unlikely]] al_resoconto(resoconto_retta(m, retta));
    pausa();
}

}  // namespace geometry
