/* Writes what `echo e | sarrus` writes, with one write: the floor for the
   program's start-up. */
#include <unistd.h>

static const char testo[] =
    "\n\n\tProgramma che ricava l'equazione di una retta dati due punti\n\n"
    "\t\t  e l'area di un triangolo dati tre vertici\n\n"
    "\t\t  utilizzando il determinante della matrice\n\n"
    "\n\n\t\t\tMenu' principale\n\n\n"
    "\t- R - Equazione della retta\n\n"
    "\t- A - Area del triangolo\n\n"
    "\t- E - Esci\n\n\n"
    "\tDigita la scelta e premi invio ... "
    "\n\n\n\t\t\tProgramma terminato\n\n\n\n\n\n"
    "\t\tsarrus " SARRUS_VERSIONE " - " SARRUS_ANNO "\n\n\n\n\n\t\t";

int main(void) { return write(1, testo, sizeof testo - 1) == (ssize_t)(sizeof testo - 1) ? 0 : 1; }
