// Whole sessions: typed input in, the exact transcript and exit status out.
// Each row runs in memory and against the built program.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"
#include "menu/sessione.h"
#include "processo.h"
#include "testi.h"

namespace {

namespace t = testi;

struct Sessione {
    const char* nome;
    std::string ingresso;
    std::string uscita;
    int stato;
    std::string errori = "";
};

std::string ripeti(const std::string& t, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += t;
    return r;
}

// `testo` with `aggiunto` right after its `n`-th question (from 1, x and y
// alike): a refusal's message and the question again, or what follows the
// last answer.
std::string dopo_la_domanda(std::string testo, int n, const std::string& aggiunto) {
    std::size_t p = 0;
    for (int i = 0; i < n; ++i) p = testo.find("\tinserisci il valore di ", p) + 1;
    return testo.insert(testo.find(" : ", p) + 3, aggiunto);
}

const std::vector<Sessione>& sessioni() {
    static const std::vector<Sessione> s = {
        // The t::menu
        {"Esci", "E\n", t::menu + t::fine, 0},
        {"EsciMinuscolo", "e", t::menu + t::fine, 0},
        {"UnaParolaCheIniziaPerE", "esci\nR 1 2 3 4\n", t::menu + t::fine, 0},
        {"SceltaNonConsentita", "x\nE\n", t::menu + t::errore + t::menu + t::fine, 0},
        {"TreSceltePerRiga", "xyz e", t::menu + ripeti(t::errore + t::menu, 3) + t::fine, 0},
        {"TreScelteSeparate", "1 ? b\ne", t::menu + ripeti(t::errore + t::menu, 3) + t::fine, 0},
        {"RigheVuoteSaltate", "\n\n \t\n e", t::menu + t::fine, 0},
        {"LetteraAccentata", "\xc3\xa8\ne", t::menu + t::errore + t::menu + t::fine, 0},
        {"ByteNonUtf8", "\xff\xfe\ne", t::menu + ripeti(t::errore + t::menu, 2) + t::fine, 0},

        // End of the input
        {"IngressoVuoto", "", t::menu + "\n", 0},
        {"FineAlMenu", "\n\n", t::menu + "\n", 0},
        {"FineDopoUnErrore", "q", t::menu + t::errore + t::menu + "\n", 0},
        {"FineDopoUnCalcolo", "r 1 2 3 4", t::menu + t::retta("1", "2", "3", "4", "-2x +2y = 2") + t::menu + "\n", 0},
        {"FinePrimaDelleCoordinate", "r", t::menu + t::retta_intestazione + "\tCoordinate del punto P1 :\n\n" + t::chiedi_x + "\n",
         1, t::input_terminato},
        {"FineTraLeCoordinate", "a 1 2 3\n",
         t::menu + t::area_intestazione + "\tCoordinate del vertice V1 :\n\n" + t::chiedi_x + t::chiedi_y + "\n" +
             "\tCoordinate del vertice V2 :\n\n" + t::chiedi_x + t::chiedi_y + "\n",
         1, t::input_terminato},
        {"FineDopoUnValoreNonValido", "r 1 x",
         t::menu + t::retta_intestazione + "\tCoordinate del punto P1 :\n\n" + t::chiedi_x + t::chiedi_y + t::non_valido + t::chiedi_y + "\n",
         1, t::input_terminato},

        // Unreadable values are asked for again
        {"ValoreNonValido", "r 1 abc 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2, t::non_valido + t::chiedi_y) + t::menu + t::fine, 0},
        {"VirgolaDecimale", "r 1,5 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2, "\n" + t::virgola(",5", "x", "P1", "1") + t::chiedi_y) +
             t::menu + t::fine, 0},
        {"DueValoriNonValidi", "r 1e400 -- 1 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 1,
                                   t::troppo_grande + t::chiedi_x + t::non_valido + t::chiedi_x) + t::menu + t::fine, 0},

        // A decimal comma right after a number: the number was read, and the
        // message names the coordinate it went to, of this point or of the
        // one before. It starts a line of its own: the question it follows
        // did not wait, and no Enter typed there ended its line.
        {"VirgolaDopoLaYDelPrimoPunto", "r 1 2,5 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 3, "\n" + t::virgola(",5", "y", "P1", "2") + t::chiedi_x) +
             t::menu + t::fine, 0},
        {"VirgolaDopoLaYDelSecondoVertice", "a 0 0 4 0,5 0 3 e",
         t::menu + dopo_la_domanda(t::area({"0", "0", "4", "0", "0", "3"}, "6"), 5, "\n" + t::virgola(",5", "y", "V2", "0") + t::chiedi_x) +
             t::menu + t::fine, 0},
        // The value as the program writes it: a zero keeps its sign.
        {"VirgolaDopoMenoZero", "r -0,5 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("-0", "2", "3", "4", "-2x +3y = 6"), 2, "\n" + t::virgola(",5", "x", "P1", "-0") + t::chiedi_y) +
             t::menu + t::fine, 0},
        // After the last answer no read takes the comma: said once, before
        // the working; the rest is left to the menu, as before.
        {"VirgolaNellUltimaCoordinata", "r 1 2 3 4,5 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 4, t::virgola(",5", "y", "P2", "4")) + t::menu +
             t::errore + t::menu + t::errore + t::menu + t::fine, 0},
        {"VirgolaNellUltimaDelTriangolo", "a 0 0 4 0 0 3,25\ne",
         t::menu + dopo_la_domanda(t::area({"0", "0", "4", "0", "0", "3"}, "6"), 6, t::virgola(",25", "y", "V3", "3")) + t::menu +
             ripeti(t::errore + t::menu, 3) + t::fine, 0},
        // Not after a number: the comma is no decimal point of one.
        {"VirgolaDopoUnoSpazio", "r 1 ,5 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2, t::non_valido + t::chiedi_y) + t::menu + t::fine, 0},
        {"VirgolaDopoUnSegno", "r 1-,5 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2, t::non_valido + t::chiedi_y) + t::menu + t::fine, 0},
        {"VirgolaDopoLaScelta", "r,5 1 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 1, t::non_valido + t::chiedi_x) + t::menu + t::fine, 0},
        {"VirgolaDentroUnaVoce", "r 1 abc,5 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2, t::non_valido + t::chiedi_y) + t::menu + t::fine, 0},
        // The widest message: an item cut short, and a value of 12 characters.
        {"VirgolaLaPiuLarga", "r -1.17549e-38,55555555555 1 2 3 e",
         t::menu + dopo_la_domanda(t::retta("-1.17549e-38", "1", "2", "3", "-2x +2y = 2"), 2,
                                   "\n" + t::virgola(",555555...", "x", "P1", "-1.17549e-38") + t::chiedi_y) + t::menu + t::fine, 0},

        // Numbers out of range are refused as such
        {"TroppoPiccolo", "r 1 -1e-400 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2, t::troppo_piccolo + t::chiedi_y) + t::menu + t::fine, 0},
        {"DuemilaCifre", "r " + std::string(2000, '9') + " 1 2 3 4 e",
         t::menu + dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 1, t::troppo_grande + t::chiedi_x) + t::menu + t::fine, 0},
        {"DuePuntiInUnNumero", "r 1.2.3 3 4 e", t::menu + t::retta("1.2", "0.3", "3", "4", "-3.7x +1.8y = -3.9") + t::menu + t::fine, 0},

        // The line through two points
        {"Retta", "r\n1\n2\n3\n4\ne\n", t::menu + t::retta("1", "2", "3", "4", "-2x +2y = 2") + t::menu + t::fine, 0},
        {"RettaVerticale", "R 1 1 1 5 E", t::menu + t::retta("1", "1", "1", "5", "-4x 0y = -4") + t::menu + t::fine, 0},
        {"RettaOrizzontale", "R 2 3 7 3 E", t::menu + t::retta("2", "3", "7", "3", "0x +5y = 15") + t::menu + t::fine, 0},
        {"BisettricePerLOrigine", "R 0 0 2 2 E", t::menu + t::retta("0", "0", "2", "2", "-2x +2y = -0") + t::menu + t::fine, 0},
        {"PerLOrigineDecrescente", "R 0 0 -2 2 E", t::menu + t::retta("0", "0", "-2", "2", "-2x -2y = -0") + t::menu + t::fine, 0},
        {"PerLOrigineZeroPositivo", "R 0 0 2 -2 E", t::menu + t::retta("0", "0", "2", "-2", "2x +2y = 0") + t::menu + t::fine, 0},
        {"DuePuntiUguali", "R 3 3 3 3 E", t::menu + t::retta("3", "3", "3", "3", " 0 ") + t::menu + t::fine, 0},
        {"UgualiComeFloat", "R 0.1 0.1 0.100000001 0.1 E", t::menu + t::retta("0.1", "0.1", "0.1", "0.1", " 0 ") + t::menu + t::fine, 0},
        {"ZeroNegativoInX", "R 0 1 -0 3 E", t::menu + t::retta("0", "1", "-0", "3", "-2x -0y = -0") + t::menu + t::fine, 0},
        {"ZeroNegativoInY", "R 1 -1e-50 3 0 E", t::menu + t::retta("1", "-0", "3", "0", "-0x +2y = -0") + t::menu + t::fine, 0},
        {"Frazionari", "R -1.5 2.25 4 -0.5 E", t::menu + t::retta("-1.5", "2.25", "4", "-0.5", "2.75x +5.5y = 8.25") + t::menu + t::fine, 0},

        // The t::area of a triangle
        {"Triangolo", "a 0 0 4 0 0 3 e", t::menu + t::area({"0", "0", "4", "0", "0", "3"}, "6") + t::menu + t::fine, 0},
        {"TriangoloOrario", "a 0 0 0 3 4 0 e", t::menu + t::area({"0", "0", "0", "3", "4", "0"}, "6") + t::menu + t::fine, 0},
        {"Allineati", "a 0 0 1 1 2 2 e", t::menu + t::area({"0", "0", "1", "1", "2", "2"}, "0") + t::menu + t::fine, 0},
        {"TriangoloFrazionario", "a 1.5 2.5 -3 4 10 -7.25 e",
         t::menu + t::area({"1.5", "2.5", "-3", "4", "10", "-7.25"}, "15.5625") + t::menu + t::fine, 0},
        {"CoordinateGrandi", "a 1e5 0 0 1e5 1e5 1e5 e",
         t::menu + t::area({"100000", "0", "0", "100000", "100000", "100000"}, "5e+09") + t::menu + t::fine, 0},
        // Sums rounded to float would give 11.0499.
        {"SommeLarghe", "a -20.4 83.4 -0.7 -66.7 -28.6 147.0 e",
         t::menu + t::area({"-20.4", "83.4", "-0.7", "-66.7", "-28.6", "147"}, "11.05") + t::menu + t::fine, 0},
        // 2^40, 2^-10: sums in double would give 0.000488281, in float 0.
        {"SignificandoA64Bit", "a 1099511627776 0.0009765625 0 1 0.0009765625 1 e",
         t::menu + t::area({"1.09951e+12", "0.000976562", "0", "1", "0.000976562", "1"}, "0.000487804") + t::menu + t::fine, 0},

        // The same bytes on every processor: NaNs as x86-64 makes them (a new
        // one has its sign set; the line's c flips it), and sums that keep
        // exactly 64 bits, neither more nor fewer.
        {"NanDaInfMenoInf", "a 1e30 1e-30 1e30 1e-30 1e-30 1e30 e",
         t::menu + t::area({"1e+30", "1e-30", "1e+30", "1e-30", "1e-30", "1e+30"}, "-nan") + t::menu + t::fine, 0},
        {"NanNellaRetta", "r 1e39 1e39 1e39 1e39 e",
         t::menu + t::retta("inf", "inf", "inf", "inf", "-nanx -nany = nan") + t::menu + t::fine, 0},
        {"NanEInfinitiNellaRetta", "r -1e39 2 -1e39 2 e",
         t::menu + t::retta("-inf", "2", "-inf", "2", "0x -nany = nan") + t::menu + t::fine, 0},
        {"SommeNonPiuLarghe", "a -262144.0 4 2e31 4.371242174656975e-14 6 4 e",
         t::menu + t::area({"-262144", "4", "2e+31", "4.37124e-14", "6", "4"}, "0") + t::menu + t::fine, 0},

        // Several calculations: each starts from a fresh worksheet
        {"DiSeguito", "a 0 0 4 0 0 3 r 1 2 3 4 r 2 3 7 3 a 0 0 1 1 2 2 e",
         t::menu + t::area({"0", "0", "4", "0", "0", "3"}, "6") + t::menu + t::retta("1", "2", "3", "4", "-2x +2y = 2") + t::menu +
             t::retta("2", "3", "7", "3", "0x +5y = 15") + t::menu + t::area({"0", "0", "1", "1", "2", "2"}, "0") + t::menu + t::fine,
         0},
        // The "e" is taken as the exponent marker of 4: the input then ends at the menu.
        {"SceltaAttaccataAiNumeri", "r1 2 3 4e", t::menu + t::retta("1", "2", "3", "4", "-2x +2y = 2") + t::menu + "\n", 0},
    };
    return s;
}

void PrintTo(const Sessione& s, std::ostream* os) { *os << s.nome; }

class Trascrizione : public testing::TestWithParam<Sessione> {};

TEST_P(Trascrizione, InMemoria) {
    const Sessione& s = GetParam();
    for (const std::size_t blocco : {std::size_t{65536}, std::size_t{1}}) {
        console::SorgenteTesto ingresso(s.ingresso, blocco);
        console::DestinazioneTesto uscita, errori;
        console::NessunTerminale terminale;
        EXPECT_EQ(menu::sessione(ingresso, uscita, errori, terminale), s.stato);
        EXPECT_EQ(uscita.testo, s.uscita);
        EXPECT_EQ(errori.testo, s.errori);
    }
}

TEST_P(Trascrizione, Programma) {
    const Sessione& s = GetParam();
    const Esito e = esegui_programma(s.ingresso);
    EXPECT_EQ(e.segnale, 0);
    EXPECT_EQ(e.stato, s.stato);
    EXPECT_EQ(e.uscita, s.uscita);
    EXPECT_EQ(e.errori, s.errori);
}

INSTANTIATE_TEST_SUITE_P(Sessioni, Trascrizione, testing::ValuesIn(sessioni()),
                         [](const auto& p) { return std::string(p.param.nome); });

// A few thousand calculations in one session, in a scrambled order and with
// varied separators: no buffering may reorder, lose or repeat output.
TEST(SessioneLunga, TuttoInOrdine) {
    struct Calcolo {
        const char* ingresso;
        std::string schermo;
    };
    const Calcolo calcoli[] = {
        {"r 1 2 3 4", t::retta("1", "2", "3", "4", "-2x +2y = 2")},
        {"R -1.5 2.25 4 -0.5", t::retta("-1.5", "2.25", "4", "-0.5", "2.75x +5.5y = 8.25")},
        {"r 0 0 2 -2", t::retta("0", "0", "2", "-2", "2x +2y = 0")},
        {"r 3 3 3 3", t::retta("3", "3", "3", "3", " 0 ")},
        {"a 1.5 2.5 -3 4 10 -7.25", t::area({"1.5", "2.5", "-3", "4", "10", "-7.25"}, "15.5625")},
        {"A 1e5 0 0 1e5 1e5 1e5", t::area({"100000", "0", "0", "100000", "100000", "100000"}, "5e+09")},
        {"a -20.4 83.4 -0.7 -66.7 -28.6 147.0", t::area({"-20.4", "83.4", "-0.7", "-66.7", "-28.6", "147"}, "11.05")},
    };
    const char* separatori[] = {" ", "\n", "\t", "\r\n", "  \n\n "};
    std::string ingresso, atteso = t::menu;
    std::uint32_t caso = 2026;
    for (int i = 0; i < 4000; ++i) {
        caso = caso * 1664525u + 1013904223u;
        const Calcolo& c = calcoli[(caso >> 16) % std::size(calcoli)];
        std::string voce = c.ingresso;
        for (std::size_t p = voce.find(' '); p != std::string::npos; p = voce.find(' ', p + 1)) {
            const char* sep = separatori[(caso >> 8) % std::size(separatori)];
            voce.replace(p, 1, sep);
            p += std::strlen(sep) - 1;
        }
        ingresso += voce + "\n";
        atteso += c.schermo + t::menu;
    }
    ingresso += "e\n";
    atteso += t::fine;

    for (const std::size_t blocco : {std::size_t{65536}, std::size_t{7}}) {
        console::SorgenteTesto in(ingresso, blocco);
        console::DestinazioneTesto uscita, errori;
        console::NessunTerminale terminale;
        ASSERT_EQ(menu::sessione(in, uscita, errori, terminale), 0);
        ASSERT_TRUE(uscita.testo == atteso) << "block " << blocco;
    }
    const Esito e = esegui_programma(ingresso);
    EXPECT_EQ(e.stato, 0);
    EXPECT_TRUE(e.uscita == atteso);
}

// Standard input that cannot be read is reported, never taken for the end.
TEST(Ingresso, IlleggibileDalProgramma) {
    struct Caso {
        const char* nome;
        const char* percorso;  // "" for no descriptor 0 at all
        const char* motivo;
    };
    const Caso casi[] = {
        {"una cartella", "/", "l'ingresso e' una cartella"},
        {"un descrittore chiuso", "", "l'ingresso e' chiuso"},
    };
    for (const auto& c : casi) {
        const Esito e = esegui_programma_da_file(c.percorso);
        EXPECT_EQ(e.stato, 2) << c.nome;
        EXPECT_EQ(e.uscita, t::menu + "\n") << c.nome;
        EXPECT_EQ(e.errori, std::string("sarrus: errore di lettura: ") + c.motivo + "\n") << c.nome;
    }
}

// Hands out a text in blocks, then fails on read number `guasta` (from 1)
// and on every read after it.
class SorgenteGuasta final : public console::Sorgente {
public:
    SorgenteGuasta(std::string testo, std::size_t blocco, int guasta)
        : testo_(std::move(testo)), blocco_(blocco), guasta_(guasta) {}
    std::ptrdiff_t leggi(char* p, std::size_t n) override {
        if (++letture_ >= guasta_) return -EIO;
        const std::size_t k = std::min({n, blocco_, testo_.size() - dato_});
        std::memcpy(p, testo_.data() + dato_, k);
        dato_ += k;
        return static_cast<std::ptrdiff_t>(k);
    }
private:
    std::string testo_;
    std::size_t blocco_, dato_ = 0;
    int guasta_, letture_ = 0;
};

TEST(Ingresso, UnErroreDopoParteDellaSessione) {
    struct Caso {
        const char* nome;
        std::string testo;
        std::size_t blocco;
        int guasta;
        std::string uscita;
    };
    const std::string v1 = t::area_intestazione + "\tCoordinate del vertice V1 :\n\n" + t::chiedi_x + t::chiedi_y + "\n";
    const Caso casi[] = {
        {"alla prima lettura", "e", 64, 1, t::menu + "\n"},
        {"al menu", "r 1 2 3 4\n", 64, 2, t::menu + t::retta("1", "2", "3", "4", "-2x +2y = 2") + t::menu + "\n"},
        {"in un calcolo", "r 1 2 3 4\na 0 0 ", 64, 2,
         t::menu + t::retta("1", "2", "3", "4", "-2x +2y = 2") + t::menu + v1 + "\tCoordinate del vertice V2 :\n\n" +
             t::chiedi_x + "\n"},
        // A number cut short by the error still counts: the error shows at the next read.
        {"dentro un numero", "a 0 0 0 12", 9, 2,
         t::menu + v1 + "\tCoordinate del vertice V2 :\n\n" + t::chiedi_x + t::chiedi_y + "\n" +
             "\tCoordinate del vertice V3 :\n\n" + t::chiedi_x + "\n"},
    };
    for (const auto& c : casi) {
        SorgenteGuasta ingresso(c.testo, c.blocco, c.guasta);
        console::DestinazioneTesto uscita, errori;
        console::NessunTerminale terminale;
        EXPECT_EQ(menu::sessione(ingresso, uscita, errori, terminale), 2) << c.nome;
        EXPECT_EQ(uscita.testo, c.uscita) << c.nome;
        EXPECT_EQ(errori.testo, "sarrus: errore di lettura: errore di ingresso/uscita del dispositivo\n") << c.nome;
    }
}

TEST(Uscita, ScritturaImpossibileInMemoria) {
    console::SorgenteTesto ingresso("r 1 2 3 4 e");
    console::DestinazioneTesto uscita, errori;
    uscita.errore = ENOSPC;
    console::NessunTerminale terminale;
    EXPECT_EQ(menu::sessione(ingresso, uscita, errori, terminale), 2);
    EXPECT_EQ(errori.testo, "sarrus: errore di scrittura: il disco e' pieno\n");
}

// A helper that cannot wait for its child says so instead of waiting for
// ever: with SIGCHLD ignored, the child is gone before it can be waited for.
TEST(Processo, UnFiglioCheNonSiPuoAttendere) {
    struct sigaction ignora {}, prima {};
    ignora.sa_handler = SIG_IGN;
    sigemptyset(&ignora.sa_mask);
    ::sigaction(SIGCHLD, &ignora, &prima);
    EXPECT_THROW(esegui_programma("e"), std::runtime_error);
    ::sigaction(SIGCHLD, &prima, nullptr);
}

TEST(Uscita, DevFull) {
    for (const char* ingresso : {"e", "", "r 1 2"}) {
        const Esito e = esegui_programma(ingresso, {.file = "/dev/full"});
        EXPECT_EQ(e.stato, 2) << ingresso;
        EXPECT_EQ(e.errori, "sarrus: errore di scrittura: il disco e' pieno\n") << ingresso;
    }
}

}  // namespace

namespace {

// The program's own failure, in the middle of a session: said, with status 2.
class SorgenteSenzaMemoria final : public console::Sorgente {
public:
    std::ptrdiff_t leggi(char* p, std::size_t n) override {
        if (letture_++ == 0) {
            const std::string_view testo = "r 1 2 ";
            const std::size_t k = std::min(n, testo.size());
            std::memcpy(p, testo.data(), k);
            return static_cast<std::ptrdiff_t>(k);
        }
        throw std::bad_alloc();
    }
private:
    int letture_ = 0;
};

TEST(Uscita, UnErroreInterno) {
    SorgenteSenzaMemoria ingresso;
    console::DestinazioneTesto uscita, errori;
    console::NessunTerminale terminale;
    EXPECT_EQ(menu::sessione(ingresso, uscita, errori, terminale), 2);
    // What was written before the failure is not lost.
    EXPECT_EQ(uscita.testo, t::menu + t::retta_intestazione + "\tCoordinate del punto P1 :\n\n" + t::chiedi_x +
                                t::chiedi_y + "\n" + "\tCoordinate del punto P2 :\n\n" + t::chiedi_x);
    EXPECT_EQ(errori.testo, "sarrus: errore interno: std::bad_alloc\n");
}

}  // namespace

namespace {

// A few whole sessions with every byte written out by hand, tabs and all,
// so that a slip in a screen's layout cannot hide behind a table built the
// way the screens build it. No terminal: nothing is cleared and no pause
// waits. The menu and the farewell are the fixture's, hand-written too.
const char* const menu_scritto = schermate::menu;
const char* const congedo_scritto = schermate::congedo;

struct Scritta {
    const char* nome;
    const char* ingresso;
    std::string uscita;
};

const Scritta scritte[] = {
    {"una retta", "r 1 2 3 4 e",
     std::string(menu_scritto) +
         "\n\n\t\tCalcolo dell'equazione di una retta dati due punti\n\n"
         "\t\t     attraverso il calcolo del determinante.\n\n\n"
         "\tInserisci le ascisse X e le ordinate Y dei due\n\n"
         "\tpunti seguendo il modello : P (X , Y)\n\n\n"
         "\tCoordinate del punto P1 :\n\n"
         "\tinserisci il valore di x : \tinserisci il valore di y : \n"
         "\tCoordinate del punto P2 :\n\n"
         "\tinserisci il valore di x : \tinserisci il valore di y : \n"
         "\n\t\t\tProcedimento :\n\n\t\t P1 (1 , 2) \tP2 (3 , 4)\n\n"
         "\n\tCaricamento della matrice : \n\n"
         "\t\tx\ty\t1\t\n\n"
         "\t\t1\t2\t1\t\n\n"
         "\t\t3\t4\t1\t\n\n"
         "\n\n\tL'equazione della retta e' : -2x +2y = 2\n\n\n\n\t" +
         menu_scritto + congedo_scritto},
    {"un triangolo", "a 0 0 4 0 0 3 e",
     std::string(menu_scritto) +
         "\n\n\t\tCalcolo dell'ara di un triangolo dati tre vertici\n\n"
         "\t\t     attraverso il calcolo del determinante.\n\n\n"
         "\tInserisci le ascisse X e le ordinate Y dei tre\n\n"
         "\tvertici seguendo il modello : V (X , Y)\n\n\n"
         "\tCoordinate del vertice V1 :\n\n"
         "\tinserisci il valore di x : \tinserisci il valore di y : \n"
         "\tCoordinate del vertice V2 :\n\n"
         "\tinserisci il valore di x : \tinserisci il valore di y : \n"
         "\tCoordinate del vertice V3 :\n\n"
         "\tinserisci il valore di x : \tinserisci il valore di y : \n"
         "\n\n"
         "\n\t\t\t\tProcedimento :\n\n\t\t V1 (0 , 0) \tV2 (4 , 0) \tV3 (0 , 3)\n\n"
         "\n\tCaricamento della matrice : \n\n\n"
         "\t\t1 \t|  0  0  1  |\n\n"
         "\t\t- \t|  4  0  1  |\n\n"
         "\t\t2 \t|  0  3  1  |\n\n"
         "\n\n\tIl valore dell'area del triangolo e' = 6\n\n" +
         menu_scritto + congedo_scritto},
    {"una scelta sbagliata", "x e",
     std::string(menu_scritto) + "\n\n\n\t\tScelta non consentita\n\n\n\n\t" + menu_scritto + congedo_scritto},
    {"subito E", "e", std::string(menu_scritto) + congedo_scritto},
};

TEST(Schermate, ScrittePerIntero) {
    for (const Scritta& s : scritte) {
        console::SorgenteTesto ingresso(s.ingresso);
        console::DestinazioneTesto uscita, errori;
        console::NessunTerminale terminale;
        EXPECT_EQ(menu::sessione(ingresso, uscita, errori, terminale), 0) << s.nome;
        EXPECT_EQ(uscita.testo, s.uscita) << s.nome;
        EXPECT_EQ(errori.testo, "") << s.nome;
    }
}

}  // namespace

namespace {

// The columns a line of plain ASCII takes on a terminal with a tab stop
// every 8 columns.
int colonne(std::string_view riga) {
    int x = 0;
    for (const char c : riga) x = c == '\t' ? (x / 8 + 1) * 8 : x + 1;
    return x;
}

// Every message a refused answer gets, in the transcript where the table of
// sessions checks it byte for byte, and as an 80-column terminal shows it:
// each of its lines fits, the tab that starts it included, and is plain
// ASCII like the program's other texts. (On a terminal the Enter after the
// answer ends the question's line, so the message starts a line of its own.)
TEST(Messaggi, In80Colonne) {
    struct Caso {
        const char* nome;
        std::string ingresso;
        std::string messaggio;
    };
    const Caso casi[] = {
        {"una virgola dopo un numero", "r 1,5 2 3 4 e", t::virgola(",5", "x", "P1", "1")},
        {"alla x di P2, dopo la y di P1", "r 1 2,5 3 4 e", t::virgola(",5", "y", "P1", "2")},
        {"nell'ultima coordinata", "r 1 2 3 4,5 e", t::virgola(",5", "y", "P2", "4")},
        {"la voce intera piu' lunga", "r 1,555555555 2 3 4 e", t::virgola(",555555555", "x", "P1", "1")},
        {"la voce tagliata, il valore piu' largo", "r -1.17549e-38,55555555555 1 2 3 e",
         t::virgola(",555555...", "x", "P1", "-1.17549e-38")},
        {"troppo grande", "r 1e400 1 2 3 4 e", t::troppo_grande},
        {"troppo piccolo", "r -1e-400 1 2 3 4 e", t::troppo_piccolo},
        {"niente di leggibile", "r abc 1 2 3 4 e", t::non_valido},
        {"una virgola non dopo un numero", "r ,5 1 2 3 4 e", t::non_valido},
    };
    for (const auto& c : casi) {
        console::SorgenteTesto ingresso(c.ingresso);
        console::DestinazioneTesto uscita, errori;
        console::NessunTerminale terminale;
        (void)menu::sessione(ingresso, uscita, errori, terminale);
        EXPECT_NE(uscita.testo.find(c.messaggio), std::string::npos) << c.nome;
        for (std::size_t p = 0, q; p < c.messaggio.size(); p = q + 1) {
            q = c.messaggio.find('\n', p);
            const std::string_view riga = std::string_view(c.messaggio).substr(p, q - p);
            EXPECT_LE(colonne(riga), 80) << c.nome << ": " << riga;
            EXPECT_TRUE(std::all_of(riga.begin(), riga.end(), [](char b) { return b == '\t' || (b >= ' ' && b < 0x7f); }))
                << c.nome;
        }
    }
}

// The message for a comma after a number quotes the item: whole when short
// and printable, cut with "..." otherwise, never a byte that is not plain
// ASCII (an escape sequence would reach the terminal).
TEST(Messaggi, LaVoceCitata) {
    struct Caso {
        std::string dopo_l_uno;  // what follows "r 1"
        std::string citata;
    };
    const Caso casi[] = {
        {",", ","},
        {",555555555", ",555555555"},     // 10 bytes: whole
        {",5555555555", ",555555..."},    // 11: cut to 7
        {",5\xc3\xa8", ",5..."},
        {",5\x1b[2J", ",5..."},
        {",\x7f", ",..."},
        {",\"5\"", ",\"5\""},
    };
    for (const auto& c : casi) {
        const std::string testo = "r 1" + c.dopo_l_uno + " 2 3 4 e";
        console::SorgenteTesto ingresso(testo);
        console::DestinazioneTesto uscita, errori;
        console::NessunTerminale terminale;
        EXPECT_EQ(menu::sessione(ingresso, uscita, errori, terminale), 0) << c.citata;
        EXPECT_EQ(uscita.testo, t::menu +
                                    dopo_la_domanda(t::retta("1", "2", "3", "4", "-2x +2y = 2"), 2,
                                                    "\n" + t::virgola(c.citata, "x", "P1", "1") + t::chiedi_y) +
                                    t::menu + t::fine)
            << c.citata;
    }
}

}  // namespace
