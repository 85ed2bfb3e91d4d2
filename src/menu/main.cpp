/*
 * Runs one session over descriptors 0, 1 and 2 and exits with the status it returns.
 */
#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"
#include "menu/sessione.h"

int main() {
    console::SorgenteFd ingresso(0);
    console::DestinazioneFd uscita(1);
    console::DestinazioneFd errori(2);
    return menu::sessione(ingresso, uscita, errori, console::terminale_di_sistema());
}
