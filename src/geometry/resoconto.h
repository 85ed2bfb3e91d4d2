// One calculation as the page draws it and sets out its working, built
// once, here, from what the screen computed and wrote: the worksheet, the
// six products with their cells, how they combine into the results, the
// screen's own texts of the result, and the texts the reader took for the
// coordinates. The page reads it by name and never works out a rule of
// the screens again.
#pragma once

#include <string>
#include <string_view>

#include "geometry/calcoli.h"
#include "geometry/matrice.h"

namespace geometry {

// Nothing in it is owned: its texts are views of what the screen read and
// wrote, valid while the hook below runs.
struct Resoconto {
    struct Punto {
        const char* nome;               // "P1", "V3"
        int riga;                       // its row of the worksheet
        std::string_view letti[2];      // the texts the reader took for x and y
    };
    struct Prodotto {
        const char* nome;  // "D0" to "S2"
        bool principale;
        Cella celle[3];    // row 0 first
        float valore;
        char termine;      // for the line, 'x' or 'y': whose coefficient it is part of; 0 otherwise
    };
    struct Risultato {
        const char* nome;  // "a", "b", "c"; "det", "area"
        float valore;
        // How it comes from the products: for the line, the difference
        // that combinazioni_retta says; for the area, a rule in words of
        // the products and of the result before it ("|det| / 2").
        const Combinazione* combinazione;
        const char* regola;
    };

    char calcolo;  // 'R' (the line) or 'A' (the area)
    matrice foglio;
    // The symbol a cell stands for, where the screen writes one rather
    // than its number: for the line, x and y in row 0 (and their repeats).
    char simboli[3][5];
    Punto punti[3];
    int quanti_punti;
    Prodotto prodotti[6];
    Risultato risultati[3];
    int quanti_risultati;
    std::string_view testo;  // the result as the screen writes it: "-2x +2y = 2", "0", "6"
    std::string_view riga;   // the screen's line that gives it, without the tabs and line ends around it
};

// Where each calculation's record goes, once its result is written. Only
// the browser's entry point sets it: elsewhere it stays empty, and no
// screen makes a record or keeps the texts it read.
extern void (*al_resoconto)(const Resoconto&);

// Where a screen keeps the texts it read, by worksheet row, while records
// are made.
extern std::string letti_per_il_resoconto[3][2];

// What a screen writes of its result, kept as text for the record: the
// same parts as console::scrivi takes. One for the run, emptied for each
// record.
struct TestoScritto {
    std::string testo;
    template <class... Parti>
    void operator()(const Parti&... parti) {
        (metti(parti), ...);
    }

private:
    void metti(std::string_view t) { testo += t; }
    void metti(float x);
};
extern TestoScritto scritto_per_il_resoconto;

// What `scrivi_risultato(uscita)` writes of a screen's result, as text (a
// view of scritto_per_il_resoconto), for the record.
template <class Scrivi>
std::string_view come_testo(Scrivi&& scrivi_risultato) {
    TestoScritto& scritto = scritto_per_il_resoconto;
    scritto.testo.clear();
    scrivi_risultato(scritto);
    return scritto.testo;
}

// `scritto` is what the screen wrote from its result's heading to the
// pause; the record's texts are views of it.
Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& r, std::string_view scritto);
Resoconto resoconto_area(const matrice& m, float area, std::string_view scritto);

}  // namespace geometry
