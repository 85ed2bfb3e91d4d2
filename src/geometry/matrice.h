// The Sarrus worksheet: a 3×3 matrix in columns 0 to 2, with columns 0 and 1
// repeated in 3 and 4, so that all six diagonals of the rule run straight.
#pragma once

namespace geometry {

struct Cella {
    int riga;
    int colonna;
};

// Where each diagonal crosses row `riga`: the descending one from (0, k)
// goes right, the ascending one from (0, 4−k) goes left. The products and
// the page's working table both take the cells from here.
constexpr Cella cella_principale(int k, int riga) { return {riga, k + riga}; }
constexpr Cella cella_secondaria(int k, int riga) { return {riga, 4 - k - riga}; }

struct matrice {
    float cella[3][5];

    // Stores v in (r, c) and, for c = 0 or 1, in its repeat (r, c + 3).
    void imposta(int r, int c, float v) {
        cella[r][c] = v;
        if (c < 2) cella[r][c + 3] = v;
    }

    float in(Cella c) const { return cella[c.riga][c.colonna]; }

    // Descending diagonal from (0, k): (0, k), (1, k+1), (2, k+2).
    float prodotto_principale(int k) const;
    // Ascending diagonal from (0, 4−k): (0, 4−k), (1, 3−k), (2, 2−k).
    float prodotto_secondario(int k) const;
    // Determinant of columns 0 to 2.
    float determinante() const;
};

}  // namespace geometry
