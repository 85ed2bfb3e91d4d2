#include "geometry/resoconto.h"

#include "console/scrittore.h"

namespace geometry {

void (*al_resoconto)(const Resoconto&) = nullptr;
std::string letti_per_il_resoconto[3][2];
TestoScritto scritto_per_il_resoconto;

void TestoScritto::metti(float x) {
    char b[32];
    testo.append(b, console::testo_reale(b, x));
}

namespace {

// Without the blanks, tabs and line ends around it.
std::string_view senza_bordi(std::string_view t) {
    const auto da = t.find_first_not_of(" \t\n");
    if (da == std::string_view::npos) return {};
    return t.substr(da, t.find_last_not_of(" \t\n") - da + 1);
}

// The screen's result: its line, and the text after the heading's `segno`.
void con_i_testi(Resoconto& r, std::string_view scritto, char segno) {
    r.riga = senza_bordi(scritto);
    r.testo = senza_bordi(scritto.substr(scritto.find(segno) + 1));
}

Resoconto con_i_prodotti(char calcolo, const matrice& m, const char* const (&nomi)[3], int prima_riga, int quanti) {
    Resoconto r{};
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
        const int riga = prima_riga + i;
        r.punti[i] = {nomi[i], riga, {letti_per_il_resoconto[riga][0], letti_per_il_resoconto[riga][1]}};
    }
    return r;
}

}  // namespace

Resoconto resoconto_retta(const matrice& m, const retta_per_due_punti& retta, std::string_view scritto) {
    static constexpr const char* nomi[3] = {"P1", "P2", ""};
    Resoconto r = con_i_prodotti('R', m, nomi, 1, 2);
    // Row 0 holds the symbols x (columns 0 and 3) and y (1 and 4): a
    // diagonal through one of them is a term of that symbol's coefficient.
    for (int c = 0; c < 5; ++c) r.simboli[0][c] = "xy\0xy"[c];
    for (Resoconto::Prodotto& p : r.prodotti) p.termine = r.simboli[0][p.celle[0].colonna];
    static constexpr const char* coefficienti[3] = {"a", "b", "c"};
    const float valori[3] = {retta.a, retta.b, retta.c};
    for (int i = 0; i < 3; ++i) r.risultati[i] = {coefficienti[i], valori[i], &combinazioni_retta[i], nullptr};
    r.quanti_risultati = 3;
    con_i_testi(r, scritto, ':');
    return r;
}

Resoconto resoconto_area(const matrice& m, float area, std::string_view scritto) {
    static constexpr const char* nomi[3] = {"V1", "V2", "V3"};
    Resoconto r = con_i_prodotti('A', m, nomi, 0, 3);
    r.risultati[0] = {"det", m.determinante(), nullptr, "(D0 + D1 + D2) − (S0 + S1 + S2)"};
    r.risultati[1] = {"area", area, nullptr, "|det| / 2"};
    r.quanti_risultati = 2;
    con_i_testi(r, scritto, '=');
    return r;
}

}  // namespace geometry
