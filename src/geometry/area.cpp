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

// The result as the screen writes it, on the screen and in the page's record.
template <class Uscita>
void scrivi_area(Uscita& u, float superficie) {
    u("\n\n\tIl valore dell'area del triangolo e' = ");
    u.reale(superficie);
    u("\n\n");
}

}  // namespace

void area() {
    using namespace console;
    pulisci_schermo();
    scrivi("\n\n\t\tCalcolo dell'ara di un triangolo dati tre vertici\n\n"
           "\t\t     attraverso il calcolo del determinante.\n\n\n"
           "\tInserisci le ascisse X e le ordinate Y dei tre\n\n"
           "\tvertici seguendo il modello : V (X , Y)\n\n\n");

    matrice m{};
    // Each title whole rather than in three pieces around its number, all
    // of one length (the transcripts would show a NUL), so that writing one
    // is a copy of a known size.
    static constexpr char titolo[][31] = {"\tCoordinate del vertice V1 :\n\n", "\tCoordinate del vertice V2 :\n\n",
                                          "\tCoordinate del vertice V3 :\n\n"};
    for (int i = 1; i <= 3; ++i) {
        scrivi(titolo[i - 1]);
        // The texts read are kept only for the page's record.
        if (al_resoconto) [[unlikely]]
            leggi_punto(m, i - 1, letti_per_il_resoconto[i - 1]);
        else
            leggi_punto(m, i - 1);
    }
    for (int r = 0; r < 3; ++r) m.cella[r][2] = 1.0f;

    scrivi("\n\n");
    pausa();
    pulisci_schermo();
    float superficie;
    {
        Tratto tratto(*uscita_attiva);
        static constexpr std::string_view vertice[] = {
            "\n\t\t\t\tProcedimento :"
            "\n\n\t\t V1 (",
            ")"
            " \tV2 (",
            ")"
            " \tV3 (",
        };
        for (int r = 0; r < 3; ++r) {
            tratto(vertice[r]);
            tratto.reale(m.cella[r][0]);
            tratto(" , ");
            tratto.reale(m.cella[r][1]);
        }
        tratto(")\n\n"
               "\n\tCaricamento della matrice : \n\n\n");

        superficie = area_triangolo(m);

        // One half times the matrix, the fraction drawn down the left side.
        static constexpr char frazione[][9] = {"\t\t" "1 \t|  ", "\t\t" "- \t|  ", "\t\t" "2 \t|  "};
        for (int r = 0; r < 3; ++r) {
            tratto(frazione[r]);
            for (int c = 0; c < 3; ++c) {
                tratto.reale(m.cella[r][c]);
                tratto("  ");
            }
            tratto("|\n\n");
        }

        scrivi_area(tratto, superficie);
    }
    if (al_resoconto) [[unlikely]] {
        TestoScritto& scritto = scritto_per_il_resoconto;
        scritto.testo.clear();
        scrivi_area(scritto, superficie);
        al_resoconto(resoconto_area(m, superficie, scritto.testo));
    }
    pausa();
}

}  // namespace geometry
