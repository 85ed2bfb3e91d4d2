// The browser build's entry point: the same session as everywhere, each
// calculation's record handed to the page, and the exit status too (a main
// suspended while waiting for keys cannot return it).
#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"
#include "geometry/resoconto.h"
#include "menu/pagina/alla_pagina.h"
#include "menu/pagina/resoconto_json.h"
#include "menu/sessione.h"

int main() {
    geometry::al_resoconto = [](const geometry::Resoconto& r) { pagina::resoconto_alla_pagina(resoconto_in_json(r)); };
    console::SorgenteFd ingresso(0);
    console::DestinazioneFd uscita(1);
    console::DestinazioneFd errori(2);
    const int stato = menu::sessione(ingresso, uscita, errori, console::terminale_di_sistema());
    pagina::fine_del_programma(stato);
    return stato;
}
