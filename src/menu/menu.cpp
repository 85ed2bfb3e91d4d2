#include "menu/menu.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "console/console.h"
#include "geometry/schermate.h"

char scelta = 0;

void menu() {
    using namespace console;
    pulisci_schermo();
    scrivi("\n\n\tProgramma che ricava l'equazione di una retta dati due punti\n\n"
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

namespace {

void errore() {
    console::pulisci_schermo();
    console::scrivi("\n\n\n\t\tScelta non consentita\n\n\n\n\t");
    console::pausa();
}

void ciclo() {
    for (;;) {
        menu();
        switch (scelta) {
            case 'R': geometria::retta(); break;
            case 'A': geometria::area(); break;
            case 'E': fine(); return;
            default: errore(); break;
        }
    }
}

void scrivi_errore(console::Destinazione& errori, const std::string& testo) {
    errori.scrivi(testo.data(), testo.size());
}

}  // namespace

int sessione(console::Sorgente& ingresso, console::Destinazione& uscita,
             console::Destinazione& errori, console::Terminale& terminale) {
    scelta = 0;
    console::Canali canali(ingresso, uscita, terminale);
    console::fine_sessione esito{0, 0};
    bool input_finito = false;
    // Anything else that ends the session (memory running out, say) is the
    // program's own failure: said as such, never a silent end.
    std::optional<std::string> interno;
    try {
        ciclo();
        canali.svuota();
    } catch (const console::fine_sessione& f) {
        esito = f;
        input_finito = f.stato != 2 || f.lettura;
    } catch (const std::exception& e) {
        interno = e.what();
    } catch (...) {
        interno = "eccezione sconosciuta";
    }
    if (interno) {
        try {
            canali.svuota();
        } catch (...) {
        }
        scrivi_errore(errori, "sarrus: errore interno: " + *interno + "\n");
        return 2;
    }
    if (input_finito) {
        // The input ended: close the prompt's line.
        try {
            console::scrivi("\n");
            canali.svuota();
        } catch (const console::fine_sessione& f) {
            esito = f;
        }
    }
    if (esito.stato == 1) {
        scrivi_errore(errori, "sarrus: input terminato prima della fine del calcolo\n");
    } else if (esito.stato == 2) {
        scrivi_errore(errori, std::string(esito.lettura ? "sarrus: errore di lettura: " : "sarrus: errore di scrittura: ") +
                                  std::strerror(esito.errore) + "\n");
    }
    return esito.stato;
}
