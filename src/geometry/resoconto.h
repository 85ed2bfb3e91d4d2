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
        // For the line, how it comes from the products: the difference
        // that combinazioni_retta says. (The area's det and area come from
        // all six, and from det.)
        const Combinazione* combinazione = nullptr;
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
    bool stesso_punto = false;  // for the line: the program found its two points one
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

// A result's heading, its line ends and its words, as one literal: the
// screen writes it whole, the record takes only the words.
template <std::size_t A, std::size_t P>
struct Titolo {
    char testo[A + P - 1] = {};
    constexpr Titolo(const char (&a_capo)[A], const char (&parole)[P]) {
        for (std::size_t i = 0; i + 1 < A; ++i) testo[i] = a_capo[i];
        for (std::size_t i = 0; i < P; ++i) testo[A - 1 + i] = parole[i];
    }
    std::string_view parole() const { return {testo + A - 1, P - 1}; }
};

// The blank a screen writes between a heading and its result (" 0 "): in
// the result's line, not in the result.
struct Spazio {};
template <class T>
constexpr const T& scritta(const T& parte) {
    return parte;
}
constexpr std::string_view scritta(Spazio) { return " "; }

// A screen's result line as text, for the record, from the same pieces the
// screen writes: the heading's words and the result, and the result on its
// own (after a Spazio, if any).
class TestoDelRisultato {
public:
    template <std::size_t A, std::size_t P, class... Parti>
    explicit TestoDelRisultato(const Titolo<A, P>& titolo, const Parti&... parti)
        : riga_(titolo.parole()), inizio_(riga_.size()) {
        (metti(parti), ...);
    }
    // "L'equazione della retta e' : -2x +2y = 2"
    std::string_view riga() const;
    // "-2x +2y = 2"
    std::string_view testo() const;

private:
    void metti(std::string_view t) { riga_ += t; }
    void metti(Spazio) {
        riga_ += ' ';
        inizio_ = riga_.size();
    }
    void metti(float x);
    std::string riga_;
    std::size_t inizio_;
};

// A screen's result written on the screen: its heading, its pieces, and
// what ends its line, in one call of the writer.
inline constexpr auto sullo_schermo = [](const auto& titolo, const auto& dopo, const auto&... parti) {
    console::scrivi_come(console::Genere::risultato, titolo.testo, scritta(parti)..., dopo);
};

// `letti` are the points' texts and parts, in the order read; `scritto`
// what the screen wrote of its result.
Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& r, const LettiDelPunto (&letti)[2],
                          const TestoDelRisultato& scritto);
Resoconto resoconto_area(const matrice& m, float area, const LettiDelPunto (&letti)[3], const TestoDelRisultato& scritto);

}  // namespace geometry
