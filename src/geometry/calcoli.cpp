#include "geometry/calcoli.h"

#include "geometry/reale.h"

namespace geometry {

retta_per_due_punti coefficienti_retta(const matrice& m) {
    const float d0 = m.prodotto_principale(0);
    const float d1 = m.prodotto_principale(1);
    const float d2 = m.prodotto_principale(2);
    const float s0 = m.prodotto_secondario(0);
    const float s1 = m.prodotto_secondario(1);
    const float s2 = m.prodotto_secondario(2);
    // The diagonals through the x cells give a, those through the y cells b.
    // The constant term moves to the right-hand side by negation, which flips
    // the sign bit: a zero difference gives a zero of the other sign.
    return {meno(d0, s1), meno(d1, s0), opposto(meno(d2, s2))};
}

float area_triangolo(const matrice& m) {
    float det = m.determinante();
    if (det < 0) det = opposto(det);
    return diviso(det, 2.0f);
}

}  // namespace geometry
