#include "geometry/calcoli.h"

#include "geometry/reale.h"

namespace geometry {

retta_per_due_punti coefficienti_retta(const matrice& m) {
    const float p[6] = {m.prodotto_principale(0), m.prodotto_principale(1), m.prodotto_principale(2),
                        m.prodotto_secondario(0), m.prodotto_secondario(1), m.prodotto_secondario(2)};
    // Negation flips the sign bit: a zero difference gives a zero of the
    // other sign.
    float r[3];
    for (int i = 0; i < 3; ++i) {
        const Combinazione& k = combinazioni_retta[i];
        const float d = meno(p[k.piu], p[k.meno]);
        r[i] = k.opposta ? opposto(d) : d;
    }
    return {r[0], r[1], r[2]};
}

float area_triangolo(const matrice& m) {
    float det = m.determinante();
    if (det < 0) det = opposto(det);
    return diviso(det, 2.0f);
}

}  // namespace geometry
