// The main menu loop and its screens.
#pragma once

#include "console/flussi.h"
#include "console/terminale.h"

// The last choice read by `menu`, upper-cased; 0 before the first one.
extern char scelta;

// Clears the screen, draws the menu and reads the choice into `scelta`.
void menu();
// The farewell screen.
void fine();

// Runs the program over these streams, from the first menu to its end, and
// returns the exit status: 0 after E or when the input ends at the menu, 1
// when it ends in the middle of a calculation, 2 when the input could not be
// read or the output written.
int sessione(console::Sorgente& ingresso, console::Destinazione& uscita,
             console::Destinazione& errori, console::Terminale& terminale);
