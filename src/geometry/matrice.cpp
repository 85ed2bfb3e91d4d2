#include "geometry/matrice.h"

#include "geometry/esteso.h"
#include "geometry/reale.h"

namespace geometry {
namespace {

// Each step is a float multiplication, rounded to float at once: a product
// is rounded after every factor, not only at the end of its diagonal.
float prodotto(float a, float b, float c) {
    float p = 1.0f;
    p = per(p, a);
    p = per(p, b);
    p = per(p, c);
    return p;
}

}  // namespace

float matrice::prodotto_principale(int k) const {
    return prodotto(in(cella_principale(k, 0)), in(cella_principale(k, 1)), in(cella_principale(k, 2)));
}

float matrice::prodotto_secondario(int k) const {
    return prodotto(in(cella_secondaria(k, 0)), in(cella_secondaria(k, 1)), in(cella_secondaria(k, 2)));
}

float matrice::determinante() const {
    // The sums keep a 64-bit significand and are rounded only once to float
    // at the end: in float, or even in double, nearly collinear triangles
    // with coordinates of very different size lose terms and print a visibly
    // different area.
    const float principali[3] = {prodotto_principale(0), prodotto_principale(1), prodotto_principale(2)};
    const float secondari[3] = {prodotto_secondario(0), prodotto_secondario(1), prodotto_secondario(2)};
    return differenza_delle_somme(principali, secondari);
}

}  // namespace geometry
