#include "geometry/coordinate.h"

#include <cstddef>

#include "console/console.h"
#include "geometry/resoconto.h"

namespace geometry {
namespace {

constexpr char non_valido[] = "\tValore non valido: scrivi un numero, con il punto per i decimali (es. 2.5)\n";

// `domanda` is "\tinserisci il valore di " followed by "x : " or "y : ".
template <std::size_t N>
float chiedi(const char (&domanda)[N]) {
    float v = 0;
    for (;;) {
        console::scrivi(domanda);
        if (console::leggi_reale(v)) return v;
        console::scrivi(non_valido);
    }
}

template <std::size_t N>
float chiedi(const char (&domanda)[N], std::string& letto) {
    float v = 0;
    for (;;) {
        console::scrivi(domanda);
        if (console::leggi_reale(v, letto)) return v;
        console::scrivi(non_valido);
    }
}

constexpr char domanda_x[] = "\tinserisci il valore di " "x : ";
constexpr char domanda_y[] = "\tinserisci il valore di " "y : ";

}  // namespace

void leggi_punto(matrice& m, int riga) {
    if (al_resoconto) [[unlikely]] {
        std::string (&letti)[2] = letti_per_il_resoconto[riga];
        m.imposta(riga, 0, chiedi(domanda_x, letti[0]));
        m.imposta(riga, 1, chiedi(domanda_y, letti[1]));
    } else {
        m.imposta(riga, 0, chiedi(domanda_x));
        m.imposta(riga, 1, chiedi(domanda_y));
    }
    console::scrivi("\n");
}

}  // namespace geometry
