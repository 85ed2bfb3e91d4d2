// The console services every screen uses: texts, integers and reals written
// to standard output, a choice and reals read from standard input, clearing
// the screen and pausing for a key.
#pragma once

#include <string_view>

#include "console/flussi.h"
#include "console/terminale.h"

namespace console {

// Thrown by the services when the session cannot go on: the input ended
// (stato 0 at the menu, 1 in the middle of a calculation), or standard input
// could not be read or standard output written (stato 2, errore holds the
// errno value, lettura tells which).
struct fine_sessione {
    int stato;
    int errore;
    bool lettura = false;
};

void pulisci_schermo();
void pausa();

void scrivi(std::string_view testo);
void scrivi_intero(int n);
void scrivi_reale(float x);

// The first byte of the next character that is not white space (a UTF-8
// character is taken whole). At the end of the input, ends the session with
// stato 0.
int leggi_scelta();

// Reads a real into `valore`. False when the item there is no number: it has
// been discarded and `valore` is unchanged. At the end of the input, ends the
// session with stato 1.
bool leggi_reale(float& valore);

// Binds the services above to these streams while it lives. One at a time.
class Collegamento {
public:
    Collegamento(Sorgente& ingresso, Destinazione& uscita, Terminale& terminale);
    ~Collegamento();
    Collegamento(const Collegamento&) = delete;
    Collegamento& operator=(const Collegamento&) = delete;

    // Writes out whatever output is still buffered (may throw fine_sessione).
    void svuota();
};

}  // namespace console
