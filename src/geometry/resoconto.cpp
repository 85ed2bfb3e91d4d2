#include "geometry/resoconto.h"

#include <cstring>

namespace geometry {
namespace {

console::Resoconto con_i_prodotti(char calcolo, const matrice& m) {
    console::Resoconto r{};
    r.calcolo = calcolo;
    std::memcpy(r.foglio, m.cella, sizeof r.foglio);
    for (int k = 0; k < 3; ++k) {
        r.principali[k] = m.prodotto_principale(k);
        r.secondari[k] = m.prodotto_secondario(k);
    }
    return r;
}

}  // namespace

console::Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& retta) {
    console::Resoconto r = con_i_prodotti('R', m);
    r.risultati[0] = retta.a;
    r.risultati[1] = retta.b;
    r.risultati[2] = retta.c;
    r.quanti_risultati = 3;
    return r;
}

console::Resoconto resoconto_area(const matrice& m, float area) {
    console::Resoconto r = con_i_prodotti('A', m);
    r.risultati[0] = m.determinante();
    r.risultati[1] = area;
    r.quanti_risultati = 2;
    return r;
}

}  // namespace geometry
