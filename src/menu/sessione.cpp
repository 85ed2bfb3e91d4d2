#include "menu/sessione.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "console/console.h"
#include "menu/menu.h"

namespace menu {

namespace {

void scrivi_errore(console::Destinazione& errori, const std::string& testo) {
    errori.scrivi(testo.data(), testo.size());
}

}  // namespace

int sessione(console::Sorgente& ingresso, console::Destinazione& uscita,
             console::Destinazione& errori, console::Terminale& terminale) {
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

}  // namespace menu
