/*
 * Shows the menu, reads one choice and runs its screen, again and again until E. The choice passes
 * from `menu` to `ciclo` through `scelta`, so `menu` has to run before each switch.
 */
#include "menu/menu.h"

#include "console/console.h"
#include "geometry/schermate.h"

namespace menu {

namespace {

// The last choice read by `menu`, upper-cased.
char scelta = 0;

void menu() {
    using namespace console;
    pulisci_schermo();
    scrivi_e_chiedi("\n\n\tProgramma che ricava l'equazione di una retta dati due punti\n\n"
           "\t\t  e l'area di un triangolo dati tre vertici\n\n"
           "\t\t  utilizzando il determinante della matrice\n\n"
           "\n\n\t\t\tMenu' principale\n\n\n"
           "\t- R - Equazione della retta\n\n"
           "\t- A - Area del triangolo\n\n"
           "\t- E - Esci\n\n\n"
           "\tDigita la scelta e premi invio ... ");
    scelta = static_cast<char>(leggi_scelta());
    // As toupper in the "C" locale: only a to z change.
    if (scelta >= 'a' && scelta <= 'z') scelta = static_cast<char>(scelta - 'a' + 'A');
}

void fine() {
    using namespace console;
    pulisci_schermo();
    scrivi("\n\n\n\t\t\tProgramma terminato\n\n\n\n\n\n"
           "\t\tsarrus " SARRUS_VERSIONE " - " SARRUS_ANNO "\n\n\n\n\n\t\t");
    pausa();
}

void errore() {
    console::pulisci_schermo();
    console::scrivi("\n\n\n\t\tScelta non consentita\n\n\n\n\t");
    console::pausa();
}

}  // namespace

void ciclo() {
    for (;;) {
        menu();
        switch (scelta) {
            case 'R': geometry::retta(); break;
            case 'A': geometry::area(); break;
            // The return leaves the loop itself; a break would leave only the switch and bring the
            // menu back.
            case 'E': fine(); return;
            // Whatever is not R, A or E in either case ends here: 'x' becomes 'X', matches no
            // case, and the menu follows the message.
            default: errore(); break;
        }
    }
}

}  // namespace menu
