// Hostile input and lost output against the built program: bounded memory,
// time linear in the input, and an honest exit status.
#include <csignal>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "processo.h"
#include "testi.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool misura_memoria = false;  // the sanitizers' own memory would be measured
#else
constexpr bool misura_memoria = true;
#endif

// Peak resident memory allowed for any input: the buffers are fixed, so a
// session of any length stays near the size of an empty one.
constexpr long max_memoria_kb = 8 * 1024;

constexpr std::size_t cento_milioni = 100'000'000;

std::size_t conta(const std::string& in, const std::string& cosa) {
    std::size_t n = 0;
    for (auto p = in.find(cosa); p != std::string::npos; p = in.find(cosa, p + 1)) ++n;
    return n;
}

void controlla_memoria(const Esito& e) {
    // Under a launcher (qemu, Wine) the peak is the launcher's, not ours.
    const char* lanciatore = std::getenv("SARRUS_LANCIATORE");
    if (misura_memoria && (lanciatore == nullptr || *lanciatore == '\0')) {
        EXPECT_LT(e.memoria_kb, max_memoria_kb);
    }
}

TEST(Limiti, NumeriDiCentoMilioniDiCifre) {
    // A number in three pieces: the middle one repeated 100 million times.
    struct Caso {
        const char* dove;
        const char* prima;
        char ripetuta;
        const char* dopo;
        const char* scritto;
    };
    const Caso casi[] = {
        {"parte intera", "1", '0', "e-100000000", "1"},
        {"parte decimale", "0.", '0', "25e100000000", "0.25"},
        {"esponente", "7e-", '0', "1", "0.7"},
        {"cifre oltre le prime", "1.", '0', "1", "1"},
    };
    for (const auto& c : casi) {
        FileTemporaneo in("r ");
        in.aggiungi(c.prima);
        in.aggiungi(std::string_view(&c.ripetuta, 1), cento_milioni);
        in.aggiungi(c.dopo);
        in.aggiungi(" 0 0 1 e");
        const Esito e = esegui_programma_da_file(in.percorso());
        EXPECT_EQ(e.stato, 0) << c.dove;
        EXPECT_NE(e.uscita.find(std::string("\t\t P1 (") + c.scritto + " , 0) \tP2 (0 , 1)"), std::string::npos)
            << c.dove;
        controlla_memoria(e);
    }
}

TEST(Limiti, UnaVoceIlleggibileDiCentoMegabyte) {
    FileTemporaneo in("r ");
    in.aggiungi("#", cento_milioni);
    in.aggiungi(" 1 2 3 4 e");
    const Esito e = esegui_programma_da_file(in.percorso());
    EXPECT_EQ(e.stato, 0);
    EXPECT_EQ(conta(e.uscita, testi::non_valido), 1u);
    EXPECT_NE(e.uscita.find("-2x +2y = 2"), std::string::npos);
    controlla_memoria(e);
}

TEST(Limiti, UnMilioneDiScelteSuUnaRiga) {
    FileTemporaneo in;
    in.aggiungi("?", 1'000'000);
    in.aggiungi("\ne\n");
    const Esito e = esegui_programma_da_file(in.percorso(), {.file = "/dev/null"});
    EXPECT_EQ(e.stato, 0);
    EXPECT_EQ(e.errori, "");
    controlla_memoria(e);
}

TEST(Limiti, UnMilioneDiCalcoli) {
    FileTemporaneo in;
    in.aggiungi("r 1.25 -2.5 3.75 4\na 0.5 0 4 0.25 0 3\n", 500'000);
    in.aggiungi("e\n");
    const Esito e = esegui_programma_da_file(in.percorso(), {.file = "/dev/null"});
    EXPECT_EQ(e.stato, 0);
    controlla_memoria(e);
}

TEST(Limiti, UscitaChiusa) {
    const Esito e = esegui_programma("r 1 2 3 4 e", {.chiusa = true});
    EXPECT_EQ(e.stato, 2);
    EXPECT_EQ(e.errori, "sarrus: errore di scrittura: l'uscita e' chiusa\n");
}

TEST(Limiti, PipeChiusaDallAltraParte) {
    const Esito e = esegui_programma("r 1 2 3 4 e", {.pipe_chiusa = true});
    EXPECT_EQ(e.segnale, SIGPIPE);
}

}  // namespace
