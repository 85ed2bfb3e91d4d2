#include <cerrno>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/flussi.h"
#include "console/scrittore.h"

namespace {

struct Forma {
    float valore;
    const char* testo;
};

const Forma forme[] = {
    {3.0f, "3"},
    {2.5f, "2.5"},
    {-0.125f, "-0.125"},
    {1.0f / 3.0f, "0.333333"},
    {0.1f, "0.1"},
    {1.5e6f, "1.5e+06"},
    {0.0001f, "0.0001"},
    {0.00001f, "1e-05"},
    {-0.0f, "-0"},
    {0.0f, "0"},
    {123456.0f, "123456"},
    {1234567.0f, "1.23457e+06"},
    {1234565.0f, "1.23456e+06"},  // an exact tie at the sixth digit, to even
    {5e9f, "5e+09"},
    {-20.4f, "-20.4"},
    {0.0009765625f, "0.000976562"},
    {std::numeric_limits<float>::infinity(), "inf"},
    {-std::numeric_limits<float>::infinity(), "-inf"},
};

TEST(Scrittore, FormeDeiReali) {
    for (const auto& f : forme) {
        console::DestinazioneTesto d;
        console::Scrittore s(d);
        s.scrivi_reale(f.valore);
        s.svuota();
        EXPECT_EQ(d.testo, f.testo) << f.testo;
    }
}

TEST(Scrittore, InteriETesti) {
    console::DestinazioneTesto d;
    console::Scrittore s(d);
    s.scrivi("P");
    s.scrivi_intero(1);
    s.scrivi(" :");
    s.scrivi_intero(-23);
    s.svuota();
    EXPECT_EQ(d.testo, "P1 :-23");
}

TEST(Scrittore, NienteVaPersoOltreIlBuffer) {
    console::DestinazioneTesto d;
    console::Scrittore s(d);
    std::string atteso;
    const std::string lungo(console::Scrittore::capacita + 10, 'z');
    for (int i = 0; i < 20000; ++i) {
        s.scrivi("ab\t");
        s.scrivi_reale(2.5f);
        atteso += "ab\t2.5";
        if (i % 5000 == 0) {
            s.scrivi(lungo);
            atteso += lungo;
        }
    }
    s.svuota();
    EXPECT_EQ(d.testo, atteso);
}

TEST(Scrittore, UnaScritturaFallitaFiniscelaSessione) {
    console::DestinazioneTesto d;
    d.errore = ENOSPC;
    console::Scrittore s(d);
    s.scrivi("x");
    try {
        s.svuota();
        FAIL() << "no fine_sessione";
    } catch (const console::fine_sessione& f) {
        EXPECT_EQ(f.stato, 2);
        EXPECT_EQ(f.errore, ENOSPC);
    }
}

}  // namespace
