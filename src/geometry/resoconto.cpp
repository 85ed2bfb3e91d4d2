#include "geometry/resoconto.h"

#include "console/scrittore.h"
#include "geometry/esteso.h"

namespace geometry {

void (*al_resoconto)(const Resoconto&) = nullptr;

void TestoDelRisultato::metti(float x) {
    char b[32];
    riga_.append(b, console::testo_reale(b, x));
}

std::string_view TestoDelRisultato::riga() const { return riga_; }

std::string_view TestoDelRisultato::testo() const { return std::string_view(riga_).substr(inizio_); }

namespace {

Resoconto con_i_prodotti(char calcolo, const matrice& m, const char* const (&nomi)[3], int prima_riga, int quanti,
                         const console::Letto (*letti)[2], const TestoDelRisultato& scritto) {
    // Every member starts from its own initializer. (Value-initialized
    // with {}, this aggregate of strings crashes clang 14's front end.)
    Resoconto r;
    r.calcolo = calcolo;
    r.foglio = m;
    static constexpr const char* prodotti[6] = {"D0", "D1", "D2", "S0", "S1", "S2"};
    for (int k = 0; k < 6; ++k) {
        Resoconto::Prodotto& p = r.prodotti[k];
        p.nome = prodotti[k];
        p.principale = k < 3;
        for (int riga = 0; riga < 3; ++riga) {
            p.celle[riga] = p.principale ? cella_principale(k, riga) : cella_secondaria(k - 3, riga);
        }
        p.valore = p.principale ? m.prodotto_principale(k) : m.prodotto_secondario(k - 3);
    }
    r.quanti_punti = quanti;
    for (int i = 0; i < quanti; ++i) {
        Resoconto::Punto& p = r.punti[i];
        p.nome = nomi[i];
        p.riga = prima_riga + i;
        for (int k = 0; k < 2; ++k) {
            const console::Letto& l = letti[i][k];
            p.letti[k] = l.testo;
            p.presi[k] = l.preso;
        }
    }
    r.testo = scritto.testo();
    r.riga = scritto.riga();
    return r;
}

}  // namespace

Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& retta, const LettiDelPunto (&letti)[2],
                          const TestoDelRisultato& scritto) {
    static constexpr const char* nomi[3] = {"P1", "P2", ""};
    Resoconto r = con_i_prodotti('R', m, nomi, 1, 2, letti, scritto);
    // Row 0 holds the symbols x (columns 0 and 3) and y (1 and 4): a
    // diagonal through one of them is a term of that symbol's coefficient.
    for (int c = 0; c < 5; ++c) r.simboli[0][c] = "xy\0xy"[c];
    for (Resoconto::Prodotto& p : r.prodotti) p.termine = r.simboli[0][p.celle[0].colonna];
    static constexpr const char* coefficienti[3] = {"a", "b", "c"};
    const float valori[3] = {retta.a, retta.b, retta.c};
    for (int i = 0; i < 3; ++i) r.risultati[i] = {coefficienti[i], valori[i], &combinazioni_retta[i]};
    r.quanti_risultati = 3;
    r.stesso_punto = stesso_punto(retta);
    return r;
}

Resoconto resoconto_area(const matrice& m, float area, const LettiDelPunto (&letti)[3], const TestoDelRisultato& scritto) {
    static constexpr const char* nomi[3] = {"V1", "V2", "V3"};
    Resoconto r = con_i_prodotti('A', m, nomi, 0, 3, letti, scritto);
    // Each group's running sum as the determinant adds it: the products
    // so far, the rest -0 (which leaves any sum as it is, -0 too), less
    // +0. Made here only, for the page, never on the way to the area.
    for (int g = 0; g < 6; g += 3) {
        for (int k = 0; k < 3; ++k) {
            float fin_qui[3] = {-0.0f, -0.0f, -0.0f};
            for (int i = 0; i <= k; ++i) fin_qui[i] = r.prodotti[g + i].valore;
            r.prodotti[g + k].somma = differenza_delle_somme(fin_qui, {0.0f, 0.0f, 0.0f});
        }
    }
    r.risultati[0] = {"det", m.determinante(), nullptr};
    r.risultati[1] = {"area", area, nullptr};
    r.quanti_risultati = 2;
    return r;
}

}  // namespace geometry
