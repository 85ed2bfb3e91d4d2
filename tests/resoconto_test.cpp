// The record each calculation hands to the page: the worksheet as filled,
// the six products with their cells, the results with how they were
// combined, the screen's texts and the texts read, for whole sessions run
// in memory; and the record as the page's script reads it.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"
#include "geometry/resoconto.h"
#include "menu/pagina/resoconto_json.h"
#include "menu/sessione.h"

namespace {

// A record as it reached the hook, with copies of the texts it views,
// which last only while the hook runs, and its JSON.
struct Ricevuto : geometry::Resoconto {
    std::string il_testo, la_riga, letti[3][2], json;
};

std::vector<Ricevuto> ricevuti;

void ricevi(const geometry::Resoconto& r) {
    Ricevuto v{r, std::string(r.testo), std::string(r.riga), {}, resoconto_in_json(r)};
    for (int i = 0; i < r.quanti_punti; ++i) {
        for (int k = 0; k < 2; ++k) v.letti[i][k] = r.punti[i].letti[k];
    }
    ricevuti.push_back(v);
}

// The records of one session, with the hook set only while it runs.
std::vector<Ricevuto> resoconti(const std::string& tasti) {
    ricevuti.clear();
    geometry::al_resoconto = ricevi;
    console::SorgenteTesto ingresso(tasti);
    console::DestinazioneTesto uscita, errori;
    console::NessunTerminale terminale;
    menu::sessione(ingresso, uscita, errori, terminale);
    geometry::al_resoconto = nullptr;
    return ricevuti;
}

struct Atteso {
    const char* nome;
    const char* tasti;
    char calcolo;
    float foglio[3][5];
    float prodotti[6];  // D0, D1, D2, S0, S1, S2
    std::vector<float> risultati;
    const char* testo;
    const char* riga;
};

// Worked out by hand from the cells of each diagonal.
const Atteso attesi[] = {
    {"Retta", "r 1 2 3 4 e", 'R',
     {{1, 1, 1, 1, 1}, {1, 2, 1, 1, 2}, {3, 4, 1, 3, 4}},
     {2, 3, 4, 1, 4, 6}, {-2, 2, 2}, "-2x +2y = 2", "L'equazione della retta e' : -2x +2y = 2"},
    // The value an unreadable answer was asked again for, not the answer.
    {"RettaConUnValoreNonValido", "r 1 abc 2 3 4 e", 'R',
     {{1, 1, 1, 1, 1}, {1, 2, 1, 1, 2}, {3, 4, 1, 3, 4}},
     {2, 3, 4, 1, 4, 6}, {-2, 2, 2}, "-2x +2y = 2", "L'equazione della retta e' : -2x +2y = 2"},
    // The same point twice: the screen's " 0 ", without its blanks.
    {"LoStessoPunto", "r 3 3 3 3 e", 'R',
     {{1, 1, 1, 1, 1}, {3, 3, 1, 3, 3}, {3, 3, 1, 3, 3}},
     {3, 3, 9, 3, 3, 9}, {0, 0, -0.0f}, "0", "L'equazione della retta e' :  0"},
    {"Area", "a 1.5 2.5 -3 4 10 -7.25 e", 'A',
     {{1.5f, 2.5f, 1, 1.5f, 2.5f}, {-3, 4, 1, -3, 4}, {10, -7.25f, 1, 10, -7.25f}},
     {6, 25, 21.75f, -7.5f, -10.875f, 40}, {31.125f, 15.5625f}, "15.5625",
     "Il valore dell'area del triangolo e' = 15.5625"},
    // A negative determinant: the record keeps its sign, the area does not.
    {"AreaInSensoOrario", "a 0 0 0 3 4 0 e", 'A',
     {{0, 0, 1, 0, 0}, {0, 3, 1, 0, 3}, {4, 0, 1, 4, 0}},
     {0, 0, 0, 0, 0, 12}, {-12, 6}, "6", "Il valore dell'area del triangolo e' = 6"},
};

class UnResoconto : public testing::TestWithParam<Atteso> {};

TEST_P(UnResoconto, UnoPerCalcolo) {
    const Atteso& a = GetParam();
    const auto r = resoconti(a.tasti);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].calcolo, a.calcolo);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 5; ++j) EXPECT_EQ(r[0].foglio.cella[i][j], a.foglio[i][j]) << "cella " << i << "," << j;
    }
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r[0].prodotti[k].valore, a.prodotti[k]) << r[0].prodotti[k].nome;
    std::vector<float> valori;
    for (int i = 0; i < r[0].quanti_risultati; ++i) valori.push_back(r[0].risultati[i].valore);
    EXPECT_EQ(valori, a.risultati);
    EXPECT_EQ(r[0].il_testo, a.testo);
    EXPECT_EQ(r[0].la_riga, a.riga);
}

INSTANTIATE_TEST_SUITE_P(Calcoli, UnResoconto, testing::ValuesIn(attesi),
                         [](const auto& p) { return std::string(p.param.nome); });

// Every diagonal's cells, row 0 first, as Sarrus's rule runs them on the
// 3×5 worksheet: written out cell by cell, so that a mix-up of two
// diagonals (S1 given D1's cells) shows.
TEST(Resoconti, LeCelleDiOgniDiagonale) {
    const auto r = resoconti("a 1 2 3 4 5 6 e");
    ASSERT_EQ(r.size(), 1u);
    struct {
        const char* nome;
        bool principale;
        int celle[3][2];
    } const attese[6] = {
        {"D0", true, {{0, 0}, {1, 1}, {2, 2}}},  {"D1", true, {{0, 1}, {1, 2}, {2, 3}}},
        {"D2", true, {{0, 2}, {1, 3}, {2, 4}}},  {"S0", false, {{0, 4}, {1, 3}, {2, 2}}},
        {"S1", false, {{0, 3}, {1, 2}, {2, 1}}}, {"S2", false, {{0, 2}, {1, 1}, {2, 0}}},
    };
    for (int k = 0; k < 6; ++k) {
        const auto& p = r[0].prodotti[k];
        EXPECT_STREQ(p.nome, attese[k].nome);
        EXPECT_EQ(p.principale, attese[k].principale) << p.nome;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p.celle[i].riga, attese[k].celle[i][0]) << p.nome << " riga " << i;
            EXPECT_EQ(p.celle[i].colonna, attese[k].celle[i][1]) << p.nome << " riga " << i;
        }
    }
    // V1 (1, 2), V2 (3, 4), V3 (5, 6): D0 = 1·4·1, D1 = 2·1·5, D2 = 1·3·6,
    // S0 = 2·3·1, S1 = 1·1·6, S2 = 1·4·5.
    const float prodotti[6] = {4, 10, 18, 6, 6, 20};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(r[0].prodotti[k].valore, prodotti[k]) << attese[k].nome;
}

// How the results come from the products, by their indices (the page
// writes the rules from them), each result's number once, with its text's
// parts and, for the line, its magnitude.
TEST(Resoconti, LeCombinazioni) {
    const auto retta = resoconti("r 1 -2 3 4 e");
    ASSERT_EQ(retta.size(), 1u);
    //   1  1  1  1  1
    //   1 -2  1  1 -2
    //   3  4  1  3  4
    // D0 = 1·-2·1 = -2, D1 = 1·1·3 = 3, D2 = 1·1·4 = 4,
    // S0 = 1·1·1 = 1, S1 = 1·1·4 = 4, S2 = 1·-2·3 = -6.
    const char* const attese[] = {
        R"j("risultati":[{"nome":"a","tra":[0,4],"valore":{"bit":3233808384,"testo":"-6","modulo":"6","scritto":{"negativo":true,"cifre":"6","esponente":1,"altre_cifre":false}}},)j",
        R"j({"nome":"b","tra":[1,3],"valore":{"bit":1073741824,"testo":"2","modulo":"2","scritto":)j",
        R"j({"nome":"c","tra":[2,5],"opposto":true,"valore":{"bit":3240099840,"testo":"-10","modulo":"10","scritto":)j",
        R"j("testo":"-6x +2y = -10",)j",
    };
    for (const char* a : attese) EXPECT_NE(retta[0].json.find(a), std::string::npos) << a << "\n" << retta[0].json;
    const char termini[6] = {'x', 'y', 0, 'y', 'x', 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(retta[0].prodotti[k].termine, termini[k]) << retta[0].prodotti[k].nome;

    // V1 (0, 0), V2 (0, 3), V3 (4, 0): only S2 = 1·3·4 is not zero.
    const auto area = resoconti("a 0 0 0 3 4 0 e");
    ASSERT_EQ(area.size(), 1u);
    // det = 0 − 12, from all six products; no index, no magnitude.
    EXPECT_NE(area[0].json.find(R"j("risultati":[{"nome":"det","valore":{"bit":3242196992,"testo":"-12","scritto":)j"),
              std::string::npos) << area[0].json;
    EXPECT_NE(area[0].json.find(R"j({"nome":"area","valore":{"bit":1086324736,"testo":"6","scritto":)j"), std::string::npos)
        << area[0].json;
    for (const auto& p : area[0].prodotti) EXPECT_EQ(p.termine, 0) << p.nome;
}

// What the page needs to write a term as the book does, its sign apart:
// each product's magnitude as the screen would write it, and for the line
// a, b and c's with it (the terms of a·x + b·y + (D2 − S2) = 0, the last
// the opposite of c). Worked out by hand from the cells.
TEST(Resoconti, ITerminiDelLibro) {
    const struct {
        const char* tasti;
        std::vector<std::string> attesi;
    } casi[] = {
        // P1 (2, 3), P2 (5, -1): S1 = x·1·(-1) = -1; a = 3 − (−1) = 4,
        // b = 5 − 2 = 3, D2 − S2 = −2 − 15 = −17 (c = 17).
        {"r 2 3 5 -1 e",
         {R"j("nome":"S1","tipo":"secondaria","celle":[[0,3],[1,2],[2,1]],"valore":{"bit":3212836864,"testo":"-1","modulo":"1"},)j",
          R"j({"nome":"a","tra":[0,4],"valore":{"bit":1082130432,"testo":"4","modulo":"4",)j",
          R"j({"nome":"c","tra":[2,5],"opposto":true,"valore":{"bit":1099431936,"testo":"17","modulo":"17",)j"}},
        // P1 (0, 0), P2 (2, 2): c is −(0 − 0) = −0, so D2 − S2 is +0.
        {"r 0 0 2 2 e",
         {R"j("valore":{"bit":3221225472,"testo":"-2","modulo":"2",)j",
          R"j("opposto":true,"valore":{"bit":2147483648,"testo":"-0","modulo":"0",)j"}},
        // P1 (0, 1), P2 (-0, 3): D1 = y·1·(−0) = −0, and b = −0 − 0 = −0.
        {"r 0 1 -0 3 e",
         {R"j("nome":"D1","tipo":"principale","celle":[[0,1],[1,2],[2,3]],"valore":{"bit":2147483648,"testo":"-0","modulo":"0"},)j",
          R"j({"nome":"b","tra":[1,3],"valore":{"bit":2147483648,"testo":"-0","modulo":"0",)j"}},
        // P1 (1e39, 0), P2 (0, 0): x1 is inf, D2 = 1·inf·0 a new NaN, its
        // sign set as an x86-64 processor sets it; its magnitude without.
        {"r 1e39 0 0 0 e", {R"j("valore":{"bit":4290772992,"testo":"-nan","modulo":"nan"},"termine":"")j"}},
        // V1 (1, 1), V2 (-1, 0), V3 (0, 2): D2 = 1·(−1)·2 = −2; the area's
        // results are no terms of a sum.
        {"a 1 1 -1 0 0 2 e", {R"j("valore":{"bit":3221225472,"testo":"-2","modulo":"2"},"termine":"","somma")j"}},
    };
    for (const auto& c : casi) {
        const auto r = resoconti(c.tasti);
        ASSERT_EQ(r.size(), 1u) << c.tasti;
        for (const auto& a : c.attesi) EXPECT_NE(r[0].json.find(a), std::string::npos) << a << "\n" << r[0].json;
        EXPECT_EQ(r[0].json.find("\"opposto\":true") == std::string::npos, r[0].calcolo == 'A') << r[0].json;
        EXPECT_EQ(r[0].json.find("\"modulo\"", r[0].json.find("\"risultati\"")) == std::string::npos, r[0].calcolo == 'A')
            << r[0].json;
    }
}

// Each group's running sum, for the area only, as the determinant adds
// it. Worked out by hand from the products.
TEST(Resoconti, LeSommeDiOgniGruppo) {
    const float e40 = 1099511627776.0f;  // 2^40
    struct {
        const char* tasti;
        float somme[6];  // D0, D0 + D1, D0 + D1 + D2, then the same for S
        const char* somma_s;  // as the JSON writes the last
    } const casi[] = {
        // D = 0, 0, -2; S = -1, 2, 0.
        {"a 1 1 -1 0 0 2 e", {0, 0, -2, -1, 1, 1}, "\"somma\":{\"bit\":1065353216,\"testo\":\"1\"}}]"},
        // V1 (1, 2), V2 (-3, 1), V3 (1, 1): D = 1, 2, -3; S = -6, 1, 1.
        {"a 1 2 -3 1 1 1 e", {1, 3, 0, -6, -5, -4}, "\"somma\":{\"bit\":3229614080,\"testo\":\"-4\"}}]"},
        // V1 (2^40, 2^-10), V2 (0, 1), V3 (2^-10, 1): D = 2^40, 2^-20, 0 and
        // S = 0, 2^40, 2^-10. Both sums read 2^40 in binary32; the
        // determinant, 2^-20 − 2^-10, is not zero.
        {"a 1099511627776 0.0009765625 0 1 0.0009765625 1 e", {e40, e40, e40, 0, e40, e40},
         "\"somma\":{\"bit\":1400897536,\"testo\":\"1.09951e+12\"}}]"},
    };
    for (const auto& c : casi) {
        const auto r = resoconti(c.tasti);
        ASSERT_EQ(r.size(), 1u) << c.tasti;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(r[0].prodotti[k].somma, c.somme[k]) << c.tasti << " " << r[0].prodotti[k].nome;
        EXPECT_NE(r[0].json.find(c.somma_s), std::string::npos) << r[0].json;
    }
    // V1 (-1, 5), V2 (3, 0), V3 (0, 0): D0 = -1 * 0 * 1 is -0, and so is
    // the principal sum so far, as the determinant adds it from -0; then
    // D1 = 5 * 1 * 0 = 0 makes it 0.
    const auto nulla = resoconti("a -1 5 3 0 0 0 e");
    ASSERT_EQ(nulla.size(), 1u);
    EXPECT_TRUE(std::signbit(nulla[0].prodotti[0].somma));
    EXPECT_FALSE(std::signbit(nulla[0].prodotti[1].somma));
    EXPECT_NE(nulla[0].json.find("\"somma\":{\"bit\":2147483648,\"testo\":\"-0\"}"), std::string::npos) << nulla[0].json;
    // The line has no groups to add.
    const auto retta = resoconti("r 1 2 3 4 e");
    ASSERT_EQ(retta.size(), 1u);
    EXPECT_EQ(retta[0].json.find("somma"), std::string::npos) << retta[0].json;
}

// The texts the reader took, as typed: not the screen's %g of them, nor
// the answer that was no number.
TEST(Resoconti, ITestiLetti) {
    const auto r = resoconti("r 2.000001 abc 1e1 -0 +3.50 e");
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].quanti_punti, 2);
    EXPECT_STREQ(r[0].punti[0].nome, "P1");
    EXPECT_EQ(r[0].punti[0].riga, 1);
    EXPECT_EQ(r[0].letti[0][0], "2.000001");
    EXPECT_EQ(r[0].letti[0][1], "1e1");
    EXPECT_EQ(r[0].letti[1][0], "-0");
    EXPECT_EQ(r[0].letti[1][1], "+3.50");
    const auto a = resoconti("a 0 0 4 0 0 3 e");
    ASSERT_EQ(a[0].quanti_punti, 3);
    EXPECT_STREQ(a[0].punti[2].nome, "V3");
    EXPECT_EQ(a[0].punti[2].riga, 2);
    EXPECT_EQ(a[0].letti[2][1], "3");
}

// The coordinates as the scanner took them, the same texts in its short
// form (at least 32 bytes in hand: the blanks after them) and its whole way
// (near the input's end, or with an exponent): sign, significant digits
// with the leading zeros left out and the trailing ones kept, and the
// power of ten of the point before them.
TEST(Resoconti, LeCoordinateInParti) {
    const std::string spazi(40, ' ');
    const auto r = resoconti("a 3.50" + spazi + "-0.050" + spazi + "1e2 7 3.50 -0.050 e");
    ASSERT_EQ(r.size(), 1u);
    // Each in its cell, beside the text typed: rows 0 and 2 alike.
    const std::string uguali = R"j("testo":"3.5","letto":"3.50","preso":{"negativo":false,"cifre":"350","esponente":1,"altre_cifre":false}},)j"
                               R"j({"bit":3175926989,"testo":"-0.05","letto":"-0.050","preso":{"negativo":true,"cifre":"50","esponente":-1,"altre_cifre":false}},)j"
                               R"j({"bit":1065353216,"testo":"1"}])j";
    const std::string& j = r[0].json;
    const auto prima = j.find(uguali);
    EXPECT_NE(prima, std::string::npos) << j;
    EXPECT_NE(j.find(uguali, prima + 1), std::string::npos) << j;
    EXPECT_NE(j.find(R"j("testo":"100","letto":"1e2","preso":{"negativo":false,"cifre":"1","esponente":3,"altre_cifre":false}},)j"
                     R"j({"bit":1088421888,"testo":"7","letto":"7","preso":{"negativo":false,"cifre":"7","esponente":1,"altre_cifre":false}},)j"),
              std::string::npos)
        << j;
    // Beyond the 800 digits kept, a non-zero digit is said to be there:
    // 0.1000…01 × 10^852 × 10^−850.
    const auto lungo = resoconti("r 1" + std::string(850, '0') + "1e-850 0 1 1 e");
    ASSERT_EQ(lungo.size(), 1u);
    EXPECT_NE(lungo[0].json.find(R"j(,"esponente":2,"altre_cifre":true}},{"bit":0,"testo":"0","letto":"0","preso":{"negativo":false,"cifre":"","esponente":0,)j"),
              std::string::npos)
        << lungo[0].json.substr(0, 200);
}

// The results' texts in parts, as the screen writes them: six significant
// digits at most, the exponent form's power of ten, a zero's sign.
TEST(Resoconti, IRisultatiInParti) {
    const auto area = resoconti("a 0 0 1 1 2 2.000001 e");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].il_testo, "4.76837e-07");
    EXPECT_NE(area[0].json.find(R"j("testo":"9.53674e-07","scritto":{"negativo":false,"cifre":"953674","esponente":-6,"altre_cifre":false}}},)j"
                                R"j({"nome":"area","valore":{"bit":)j"),
              std::string::npos)
        << area[0].json;
    EXPECT_NE(area[0].json.find(R"j("testo":"4.76837e-07","scritto":{"negativo":false,"cifre":"476837","esponente":-6,"altre_cifre":false}}}],)j"),
              std::string::npos)
        << area[0].json;
    const auto retta = resoconti("r 0 0 2 2 e");
    ASSERT_EQ(retta.size(), 1u);
    for (const char* a : {R"j("testo":"-2","modulo":"2","scritto":{"negativo":true,"cifre":"2","esponente":1,"altre_cifre":false}}})j",
                          R"j("testo":"2","modulo":"2","scritto":{"negativo":false,"cifre":"2","esponente":1,"altre_cifre":false}}})j",
                          R"j("testo":"-0","modulo":"0","scritto":{"negativo":true,"cifre":"","esponente":0,"altre_cifre":false}}}])j"}) {
        EXPECT_NE(retta[0].json.find(a), std::string::npos) << a << "\n" << retta[0].json;
    }
    // No number's parts where the screen writes no number.
    const auto infinita = resoconti("a -3e38 0 3e38 0 0 3e38 e");
    ASSERT_EQ(infinita.size(), 1u);
    EXPECT_NE(infinita[0].json.find(R"j("testo":"inf","scritto":null}}])j"), std::string::npos) << infinita[0].json;
}

// Each number once: the worksheet's nine cells (columns 3 and 4 are
// copies), the six products, and the results; for the area each product's
// sum so far too. And for the line, the program's verdict on its points.
TEST(Resoconti, OgniNumeroUnaVolta) {
    const auto numeri = [](const std::string& j) {
        std::size_t n = 0;
        for (auto k = j.find("\"bit\":"); k != std::string::npos; k = j.find("\"bit\":", k + 1)) ++n;
        return n;
    };
    const auto r = resoconti("r 2 3 5 -1 r 3 3 3 3 a 0 0 4 0 0 3 e");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(numeri(r[0].json), 9u + 6u + 3u) << r[0].json;
    EXPECT_EQ(numeri(r[2].json), 9u + 6u + 6u + 2u) << r[2].json;
    EXPECT_NE(r[0].json.find(",\"stesso_punto\":false,"), std::string::npos) << r[0].json;
    EXPECT_NE(r[1].json.find(",\"stesso_punto\":true,"), std::string::npos) << r[1].json;
    EXPECT_EQ(r[2].json.find("stesso_punto"), std::string::npos) << r[2].json;
}

// Every calculation of a session, in order; none for one that the input
// ended in the middle of, nor for a wrong choice.
TEST(Resoconti, InOrdineESoloPerICalcoliFiniti) {
    const auto r = resoconti("x a 0 0 4 0 0 3 r 1 1 1 5 r 1 2");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].calcolo, 'A');
    EXPECT_EQ(r[0].risultati[1].valore, 6.0f);
    EXPECT_EQ(r[1].calcolo, 'R');
    EXPECT_EQ(r[1].il_testo, "-4x 0y = -4");
}

// The page's JSON: numbers by their bits beside their texts (a NaN and a
// negative zero too), and texts escaped.
TEST(Resoconti, InJson) {
    auto r = resoconti("r 0 0 2 2 e");
    ASSERT_EQ(r.size(), 1u);
    const std::string& j = r[0].json;
    EXPECT_EQ(j.rfind("{\"versione\":3,\"calcolo\":\"R\",\"foglio\":[[", 0), 0u) << j;
    // c is negative zero: its sign bit alone.
    EXPECT_NE(j.find("{\"nome\":\"c\",\"tra\":[2,5],\"opposto\":true,\"valore\":{\"bit\":2147483648,\"testo\":\"-0\","),
              std::string::npos) << j;
    EXPECT_NE(j.find("\"punti\":[{\"nome\":\"P1\",\"riga\":1},{\"nome\":\"P2\",\"riga\":2}]"), std::string::npos) << j;
    EXPECT_NE(j.find("\"celle\":[[0,4],[1,3],[2,2]]"), std::string::npos) << j;
    // Row 0 as the screen shows it: x, y, then the 1 of column 2; its
    // copies in columns 3 and 4 are the page's.
    EXPECT_NE(j.find("\"foglio\":[[{\"bit\":1065353216,\"testo\":\"1\",\"simbolo\":\"x\"},"
                     "{\"bit\":1065353216,\"testo\":\"1\",\"simbolo\":\"y\"},{\"bit\":1065353216,\"testo\":\"1\"}],["),
              std::string::npos) << j;
    const std::string fine =
        "\"stesso_punto\":false,\"testo\":\"-2x +2y = -0\",\"riga\":\"L'equazione della retta e' : -2x +2y = -0\"}";
    ASSERT_GE(j.size(), fine.size());
    EXPECT_EQ(j.substr(j.size() - fine.size()), fine);

    geometry::Resoconto s = r[0];
    s.riga = "a \"b\" \\ \x01";
    s.testo = "";
    s.foglio.cella[1][0] = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < s.quanti_punti; ++i) {
        for (int c = 0; c < 2; ++c) s.punti[i].letti[c] = r[0].letti[i][c];
    }
    const std::string k = resoconto_in_json(s);
    EXPECT_NE(k.find("\"riga\":\"a \\\"b\\\" \\\\ \\u0001\""), std::string::npos) << k;
    EXPECT_NE(k.find("{\"bit\":2143289344,\"testo\":\"nan\",\"letto\":\"0\","), std::string::npos) << k;
}

}  // namespace
