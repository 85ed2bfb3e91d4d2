#include "geometry/matrice.h"

namespace geometria {
namespace {

// Each step is a float multiplication, rounded to float at once: a product
// is rounded after every factor, not only at the end of its diagonal.
float prodotto(float a, float b, float c) {
    float p = 1.0f;
    p = p * a;
    p = p * b;
    p = p * c;
    return p;
}

}  // namespace

float matrice::prodotto_principale(int k) const {
    return prodotto(cella[0][k], cella[1][k + 1], cella[2][k + 2]);
}

float matrice::prodotto_secondario(int k) const {
    return prodotto(cella[0][4 - k], cella[1][3 - k], cella[2][2 - k]);
}

float matrice::determinante() const {
    // The sums are taken in long double (a 64-bit significand on x86-64),
    // rounded only once to float at the end: in float, or even in double,
    // nearly collinear triangles with coordinates of very different size
    // lose terms and print a visibly different area.
    long double principale = prodotto_principale(0);
    principale += prodotto_principale(1);
    principale += prodotto_principale(2);
    long double secondario = prodotto_secondario(0);
    secondario += prodotto_secondario(1);
    secondario += prodotto_secondario(2);
    return static_cast<float>(principale - secondario);
}

}  // namespace geometria
