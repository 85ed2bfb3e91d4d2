// One calculation as the page draws it and sets out its working, built
// once, here, from what the screen computed and wrote: the worksheet, the
// six products with their cells, how they combine into the results, the
// screen's own texts of the result, and the coordinates as the reader took
// them. The page reads it by name and never works out a rule of the
// screens again, nor reads a number's text again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/lettore.h"
#include "geometry/calcoli.h"
#include "geometry/matrice.h"

namespace geometry {

// Its texts are views of what the screen read and wrote, valid while the
// hook below runs; the scanned parts of the coordinates are its own.
struct Resoconto {
    struct Punto {
        const char* nome = nullptr;     // "P1", "V3"
        int riga = 0;                   // its row of the worksheet
        std::string_view letti[2];      // the texts the reader took for x and y
        console::Preso presi[2];        // and their parts, as the scanner took them
    };
    struct Prodotto {
        const char* nome = nullptr;  // "D0" to "S2"
        bool principale = false;
        Cella celle[3] = {};         // row 0 first
        float valore = 0;
        char termine = 0;            // for the line, 'x' or 'y': whose coefficient it is part of; 0 otherwise
        // For the area, its group's sum so far (D0, D0 + D1, …), as the
        // determinant adds it, rounded to binary32 only to be written.
        float somma = 0;
    };
    struct Risultato {
        const char* nome = nullptr;  // "a", "b", "c"; "det", "area"
        float valore = 0;
        // How it comes from the products: for the line, the difference
        // that combinazioni_retta says; for the area, a rule in words of
        // the products and of the result before it ("|det| / 2").
        const Combinazione* combinazione = nullptr;
        const char* regola = nullptr;
    };

    char calcolo = 0;  // 'R' (the line) or 'A' (the area)
    matrice foglio = {};
    // The symbol a cell stands for, where the screen writes one rather
    // than its number: for the line, x and y in row 0 (and their repeats).
    char simboli[3][5] = {};
    Punto punti[3];
    int quanti_punti = 0;
    Prodotto prodotti[6];
    Risultato risultati[3];
    int quanti_risultati = 0;
    std::string_view testo;  // the result as the screen writes it: "-2x +2y = 2", "0", "6"
    std::string_view riga;   // the screen's line that gives it, without the tabs and line ends around it
};

// Where each calculation's record goes, once its result is written. Only
// the browser's entry point sets it: elsewhere it stays empty, and no
// screen makes a record or keeps the texts it read.
extern void (*al_resoconto)(const Resoconto&);

// What a screen reads of a point, while a record is made: x and y.
using LettiDelPunto = console::Letto[2];

// Runs a screen of `N` points, `schermata(letti)`, with their texts kept for
// the record where records are made for the page (letti points to them),
// and with none elsewhere (letti is null): no screen keeps them otherwise.
template <std::size_t N, class Schermata>
void con_i_letti(Schermata schermata) {
    if (al_resoconto) [[unlikely]] {
        LettiDelPunto letti[N];
        schermata(&letti);
    } else {
        schermata(static_cast<LettiDelPunto(*)[N]>(nullptr));
    }
}

// A screen's result line as text, for the record, from the same pieces the
// screen writes: its heading (the line ends before it left out) and the
// result, and the result on its own, without the blanks around it.
class TestoDelRisultato {
public:
    template <std::size_t N, class... Parti>
    explicit TestoDelRisultato(const char (&titolo)[N], const Parti&... parti) {
        const std::string_view t(titolo, N - 1);
        riga_ = t.substr(t.find_first_not_of("\n\t"));
        inizio_ = riga_.size();
        (metti(parti), ...);
    }
    // "L'equazione della retta e' : -2x +2y = 2"
    std::string_view riga() const;
    // "-2x +2y = 2"
    std::string_view testo() const;

private:
    void metti(std::string_view t) { riga_ += t; }
    void metti(float x);
    std::string riga_;
    std::size_t inizio_;
};

// A screen's result written on the screen: its heading, its pieces, and
// what ends its line, in one call of the writer.
inline constexpr auto sullo_schermo = [](const auto& titolo, const auto& dopo, const auto&... parti) {
    console::scrivi_come(console::Genere::risultato, titolo, parti..., dopo);
};

// `letti` are the points' texts and parts, in the order read; `scritto`
// what the screen wrote of its result.
Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& r, const LettiDelPunto (&letti)[2],
                          const TestoDelRisultato& scritto);
Resoconto resoconto_area(const matrice& m, float area, const LettiDelPunto (&letti)[3], const TestoDelRisultato& scritto);

}  // namespace geometry
