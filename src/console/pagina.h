// The web page around the browser build.
#pragma once

namespace console {

// Tells the page that the program has ended, with its exit status: a main
// suspended while waiting for keys cannot return it.
void fine_del_programma(int stato);

// One calculation as the page draws it and sets out its working: the
// worksheet as it was filled, the six diagonal products and the results,
// each exactly as the screen has it. The page gets the writer's own text of
// every number beside its value, and never formats one itself.
struct Resoconto {
    char calcolo;            // 'R' (the line) or 'A' (the area)
    float foglio[3][5];      // the worksheet; for R row 0 holds the symbols, as 1.0
    float principali[3];     // D0, D1, D2
    float secondari[3];      // S0, S1, S2
    float risultati[3];      // R: a, b, c; A: the determinant and the area
    int quanti_risultati;    // 3 for R, 2 for A
};

// Where each calculation's record goes, once its result is written. Only
// the browser build's entry point sets it: elsewhere it stays empty, and no
// screen makes a record at all.
extern void (*al_resoconto)(const Resoconto&);

// The browser build's hook: the record, with the texts of its numbers, to
// the page's script.
void resoconto_alla_pagina(const Resoconto& r);

}  // namespace console
