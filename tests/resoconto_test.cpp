// The record each calculation hands to the page: the worksheet as filled,
// the six products and the results, for whole sessions run in memory.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/flussi.h"
#include "console/pagina.h"
#include "console/terminale.h"
#include "menu/sessione.h"

namespace {

std::vector<console::Resoconto> ricevuti;

void ricevi(const console::Resoconto& r) { ricevuti.push_back(r); }

// The records of one session, with the hook set only while it runs.
std::vector<console::Resoconto> resoconti(const std::string& tasti) {
    ricevuti.clear();
    console::al_resoconto = ricevi;
    console::SorgenteTesto ingresso(tasti);
    console::DestinazioneTesto uscita, errori;
    console::NessunTerminale terminale;
    sessione(ingresso, uscita, errori, terminale);
    console::al_resoconto = nullptr;
    return ricevuti;
}

struct Atteso {
    const char* nome;
    const char* tasti;
    char calcolo;
    float foglio[3][5];
    float principali[3];
    float secondari[3];
    std::vector<float> risultati;
};

// Worked out by hand from the cells of each diagonal.
const Atteso attesi[] = {
    {"Retta", "r 1 2 3 4 e", 'R',
     {{1, 1, 1, 1, 1}, {1, 2, 1, 1, 2}, {3, 4, 1, 3, 4}},
     {2, 3, 4}, {1, 4, 6}, {-2, 2, 2}},
    // The value an unreadable answer was asked again for, not the answer.
    {"RettaConUnValoreNonValido", "r 1 abc 2 3 4 e", 'R',
     {{1, 1, 1, 1, 1}, {1, 2, 1, 1, 2}, {3, 4, 1, 3, 4}},
     {2, 3, 4}, {1, 4, 6}, {-2, 2, 2}},
    {"Area", "a 1.5 2.5 -3 4 10 -7.25 e", 'A',
     {{1.5f, 2.5f, 1, 1.5f, 2.5f}, {-3, 4, 1, -3, 4}, {10, -7.25f, 1, 10, -7.25f}},
     {6, 25, 21.75f}, {-7.5f, -10.875f, 40}, {31.125f, 15.5625f}},
    // A negative determinant: the record keeps its sign, the area does not.
    {"AreaInSensoOrario", "a 0 0 0 3 4 0 e", 'A',
     {{0, 0, 1, 0, 0}, {0, 3, 1, 0, 3}, {4, 0, 1, 4, 0}},
     {0, 0, 0}, {0, 0, 12}, {-12, 6}},
};

class Resoconto : public testing::TestWithParam<Atteso> {};

TEST_P(Resoconto, UnoPerCalcolo) {
    const Atteso& a = GetParam();
    const auto r = resoconti(a.tasti);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].calcolo, a.calcolo);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 5; ++j) EXPECT_EQ(r[0].foglio[i][j], a.foglio[i][j]) << "cella " << i << "," << j;
        EXPECT_EQ(r[0].principali[i], a.principali[i]) << "D" << i;
        EXPECT_EQ(r[0].secondari[i], a.secondari[i]) << "S" << i;
    }
    ASSERT_EQ(r[0].quanti_risultati, static_cast<int>(a.risultati.size()));
    for (std::size_t i = 0; i < a.risultati.size(); ++i) EXPECT_EQ(r[0].risultati[i], a.risultati[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Calcoli, Resoconto, testing::ValuesIn(attesi),
                         [](const auto& p) { return std::string(p.param.nome); });

// Every calculation of a session, in order; none for one that the input
// ended in the middle of, nor for a wrong choice.
TEST(Resoconti, InOrdineESoloPerICalcoliFiniti) {
    const auto r = resoconti("x a 0 0 4 0 0 3 r 1 1 1 5 r 1 2");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].calcolo, 'A');
    EXPECT_EQ(r[0].risultati[1], 6.0f);
    EXPECT_EQ(r[1].calcolo, 'R');
    EXPECT_EQ(r[1].risultati[0], -4.0f);
    EXPECT_EQ(r[1].risultati[1], 0.0f);
    EXPECT_EQ(r[1].risultati[2], -4.0f);
}

}  // namespace
