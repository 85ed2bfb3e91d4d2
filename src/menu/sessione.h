// A whole run of the program over its streams.
#pragma once

#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"

namespace menu {

// Runs the program over these streams, from the first menu to its end, and
// returns the exit status: 0 after E or when the input ends at the menu, 1
// when it ends in the middle of a calculation, 2 when the input could not be
// read or the output written.
int sessione(console::Sorgente& ingresso, console::Destinazione& uscita,
             console::Destinazione& errori, console::Terminale& terminale);

}  // namespace menu
