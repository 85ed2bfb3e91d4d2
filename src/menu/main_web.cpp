// The browser build's entry point: the same session as everywhere, and its
// exit status handed to the page (a main suspended while waiting for keys
// cannot return it).
#include "console/flussi.h"
#include "console/pagina.h"
#include "console/terminale.h"
#include "menu/sessione.h"

int main() {
    console::al_resoconto = console::resoconto_alla_pagina;
    console::SorgenteFd ingresso(0);
    console::DestinazioneFd uscita(1);
    console::DestinazioneFd errori(2);
    const int stato = sessione(ingresso, uscita, errori, console::terminale_di_sistema());
    console::fine_del_programma(stato);
    return stato;
}
