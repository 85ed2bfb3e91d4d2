#include "geometry/coordinate.h"

#include <string_view>

#include "console/console.h"

namespace geometria {
namespace {

float chiedi(std::string_view nome) {
    float v = 0;
    for (;;) {
        console::scrivi("\tinserisci il valore di ");
        console::scrivi(nome);
        if (console::leggi_reale(v)) return v;
        console::scrivi("\tValore non valido: scrivi un numero, con il punto per i decimali (es. 2.5)\n");
    }
}

}  // namespace

void leggi_punto(matrice& m, int riga) {
    m.imposta(riga, 0, chiedi("x : "));
    m.imposta(riga, 1, chiedi("y : "));
    console::scrivi("\n");
}

}  // namespace geometria
