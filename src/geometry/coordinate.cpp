#include "geometry/coordinate.h"

#include <cstddef>

#include "console/console.h"

namespace geometry {
namespace {

// `domanda` is "\tinserisci il valore di " followed by "x : " or "y : ".
template <std::size_t N>
float chiedi(const char (&domanda)[N]) {
    float v = 0;
    for (;;) {
        console::scrivi(domanda);
        if (console::leggi_reale(v)) return v;
        console::scrivi("\tValore non valido: scrivi un numero, con il punto per i decimali (es. 2.5)\n");
    }
}

}  // namespace

void leggi_punto(matrice& m, int riga) {
    m.imposta(riga, 0, chiedi("\tinserisci il valore di " "x : "));
    m.imposta(riga, 1, chiedi("\tinserisci il valore di " "y : "));
    console::scrivi("\n");
}

}  // namespace geometry
