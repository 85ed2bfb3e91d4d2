#include "menu/sessione.h"

#include <cerrno>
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

// The errors that reading the input or writing the output meet, in
// Italian, as the rest of the program speaks (without accented letters,
// which an old console shows wrong); any other in the system's own words.
std::string motivo(int errore, bool lettura) {
    switch (errore) {
        case EBADF: return lettura ? "l'ingresso e' chiuso" : "l'uscita e' chiusa";
        case EISDIR: return lettura ? "l'ingresso e' una cartella" : "l'uscita e' una cartella";
        case ENOSPC: return "il disco e' pieno";
        case EFBIG: return "il file e' troppo grande";
        case EIO: return "errore di ingresso/uscita del dispositivo";
        case EPIPE: return "chi leggeva l'uscita l'ha chiusa";
        case EACCES:
        case EPERM: return "permesso negato";
        default: return std::strerror(errore);
    }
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
                                  motivo(esito.errore, esito.lettura) + "\n");
    }
    return esito.stato;
}

}  // namespace menu
