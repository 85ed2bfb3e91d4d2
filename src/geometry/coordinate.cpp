#include "geometry/coordinate.h"

#include <cstddef>

#include "console/console.h"
#include "geometry/resoconto.h"

namespace geometry {
namespace {

// `domanda` is "\tinserisci il valore di " followed by "x : " or "y : ";
// `leggi(v)` reads the answer.
template <std::size_t N, class Leggi>
float chiedi(const char (&domanda)[N], Leggi leggi) {
    float v = 0;
    for (;;) {
        console::scrivi(domanda);
        const bool letto = leggi(v);
        console::letta_una_risposta();
        if (letto) return v;
        console::scrivi("\tValore non valido: scrivi un numero, con il punto per i decimali (es. 2.5)\n");
    }
}

constexpr char domanda_x[] = "\tinserisci il valore di " "x : ";
constexpr char domanda_y[] = "\tinserisci il valore di " "y : ";

}  // namespace

void leggi_punto(matrice& m, int riga, LettiDelPunto* letti) {
    if (letti) [[unlikely]] {
        const console::LetturaDiReali reali;
        console::Letto (&l)[2] = *letti;
        m.imposta(riga, 0, chiedi(domanda_x, [&](float& v) { return console::leggi_reale(v, l[0]); }));
        m.imposta(riga, 1, chiedi(domanda_y, [&](float& v) { return console::leggi_reale(v, l[1]); }));
    } else {
        const auto leggi = [](float& v) { return console::leggi_reale(v); };
        m.imposta(riga, 0, chiedi(domanda_x, leggi));
        m.imposta(riga, 1, chiedi(domanda_y, leggi));
    }
    console::scrivi("\n");
}

}  // namespace geometry
