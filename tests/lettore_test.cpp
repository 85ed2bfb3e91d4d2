#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "console/lettore.h"
#include "console/terminale/flussi.h"

namespace console {
// Named in a failure, not as a number.
void PrintTo(Lettura l, std::ostream* os) {
    const char* const nomi[] = {"valore", "non_valido", "virgola", "troppo_grande", "troppo_piccolo", "finita"};
    *os << nomi[static_cast<int>(l)];
}
}  // namespace console

using console::Lettore;
using console::Lettura;
using console::SorgenteTesto;

namespace {

std::string resto(Lettore& l) {
    std::string r;
    for (int c = l.sbircia(); c >= 0; c = l.sbircia()) {
        r.push_back(static_cast<char>(c));
        l.avanza();
    }
    return r;
}

std::uint32_t bit(float x) { return std::bit_cast<std::uint32_t>(x); }

constexpr float inf = std::numeric_limits<float>::infinity();

// Every case is read both from one block and one byte at a time, so that
// nothing depends on where the source's blocks happen to end.
constexpr std::size_t blocchi[] = {65536, 1};

struct Accettato {
    std::string testo;
    float valore;
    std::string resto;
};

const Accettato accettati[] = {
    {"1e2", 100.0f, ""},
    {"+4", 4.0f, ""},
    {".5", 0.5f, ""},
    {"-.5", -0.5f, ""},
    {"007", 7.0f, ""},
    {"1.2.3", 1.2f, ".3"},
    {".3", 0.3f, ""},
    {"1e39", inf, ""},
    {"-1e39", -inf, ""},
    {"1,5", 1.0f, ",5"},
    {"\n\n \t\r\v\f3 4", 3.0f, " 4"},
    {"-0", -0.0f, ""},
    {"-1e-50", -0.0f, ""},
    {"1e-310", 0.0f, ""},  // a double, if a subnormal one; zero as a float
    {"1e", 1.0f, ""},
    {"1e+", 1.0f, ""},
    {"2E-x", 2.0f, "x"},
    {"5.e1", 50.0f, ""},
    {"1.5e3.2", 1500.0f, ".2"},
    {"12abc", 12.0f, "abc"},
    {"-2.25\n", -2.25f, "\n"},
    {"0e99999999999999999999999", 0.0f, ""},
    {"-0.000e-7", -0.0f, ""},
    {"16777217", 16777216.0f, ""},  // 2^24 + 1: a tie, to even
    // Exactly halfway between 1 and the next float once it is a double, but
    // above that halfway point as decimal: first to double, then to float.
    {"1.0000000596046447753906251", 1.0f, ""},
    {"1" + std::string(1000, '0') + "e-1000", 1.0f, ""},
    {"0." + std::string(1000, '0') + "25e1001", 2.5f, ""},
    {std::string(2000, '0') + "3", 3.0f, ""},
    // 1 + 2^-24 + 2^-53 lies halfway between two doubles; the even one rounds
    // to 1 as a float, the other to 1 + 2^-23. A non-zero digit far beyond the
    // 800th decides which.
    {"1.00000005960464488641292746251565404236316680908203125", 1.0f, ""},
    {"1.00000005960464488641292746251565404236316680908203125" + std::string(900, '0') + "1",
     1.00000011920928955078125f, ""},
    // Around what one integer of digits holds exactly.
    {"0.1234567890123456", 0x1.f9add4p-4f, ""},
    {"9007199254740992", 0x1p53f, ""},
    {"9007199254740993", 0x1p53f, ""},
    {"0000000000000000001", 1.0f, ""},
    {"12345678901234567890", 0x1.56a954p63f, ""},
    {"1234567890123456.5", 0x1.18b55p50f, ""},
    {"-99.99 1", -0x1.8ff5c2p6f, " 1"},
};

// A number followed by this much is whole in the reader's buffer, where the
// reader may take it in one pass; the same tables are read that way too.
const std::string coda(40, ' ');

TEST(LetturaReale, Accettati) {
    for (const std::size_t blocco : blocchi) {
        for (const auto& caso : accettati) {
            for (const std::string& dopo : {std::string(), coda}) {
                const std::string testo = caso.testo + dopo;
                SorgenteTesto s(testo, blocco);
                Lettore l(s);
                float v = 12345.0f;
                ASSERT_EQ(l.leggi_reale(v), Lettura::valore) << caso.testo.substr(0, 80);
                EXPECT_EQ(bit(v), bit(caso.valore)) << caso.testo.substr(0, 80) << " gives " << v;
                EXPECT_EQ(resto(l), caso.resto + dopo) << caso.testo.substr(0, 80);
            }
        }
    }
}

struct Rifiutato {
    std::string testo;
    std::string resto;  // what follows the discarded item
    Lettura perche = Lettura::non_valido;
};

const Rifiutato rifiutati[] = {
    {"abc", ""},
    {"abc 5", " 5"},
    {",5 7", " 7"},  // a comma after nothing the reader took
    {"-", ""},
    {"+", ""},
    {".", ""},
    {"-.", ""},
    {"+.x\n2", "\n2"},
    {"--1", ""},
    {".e3 4", " 4"},
    {"e5", ""},
    {"1e400", "", Lettura::troppo_grande},
    {"1e-400", "", Lettura::troppo_piccolo},
    {"-1e400x 2", " 2", Lettura::troppo_grande},
    {"-1e-400", "", Lettura::troppo_piccolo},  // small in magnitude, whatever its sign
    {"1.7976931348623159e308", "", Lettura::troppo_grande},  // rounds beyond the largest double
    {"2e-324", "", Lettura::troppo_piccolo},                 // below half the smallest subnormal double
    {"1e99999999999999999999999999", "", Lettura::troppo_grande},
    {"1" + std::string(400, '0'), "", Lettura::troppo_grande},
    {std::string(2000, '7'), "", Lettura::troppo_grande},
    {"0." + std::string(400, '0') + "1", "", Lettura::troppo_piccolo},
    {"\xc3\xa8 1", " 1"},
};

TEST(LetturaReale, Rifiutati) {
    for (const std::size_t blocco : blocchi) {
        for (const auto& caso : rifiutati) {
            for (const std::string& dopo : {std::string(), coda}) {
                const std::string testo = caso.testo + dopo;
                SorgenteTesto s(testo, blocco);
                Lettore l(s);
                float v = 12345.0f;
                EXPECT_EQ(l.leggi_reale(v), caso.perche) << caso.testo.substr(0, 80);
                EXPECT_EQ(v, 12345.0f) << caso.testo.substr(0, 80);
                EXPECT_EQ(resto(l), caso.resto + dopo) << caso.testo.substr(0, 80);
            }
        }
    }
}

// Two reads in a row: whether the second one finds a comma right after the
// number the first one took, and the first bytes of the item it begins;
// and, without the second read, whether that comma is there to be told.
struct DopoUnNumero {
    std::string testo;
    Lettura seconda;
    std::string voce;  // for Lettura::virgola
};

const DopoUnNumero dopo_un_numero[] = {
    {"1,5", Lettura::virgola, ",5"},
    {"1,", Lettura::virgola, ","},
    {"-0,25\n", Lettura::virgola, ",25"},
    {"1e5,5 2", Lettura::virgola, ",5"},
    {"1.,5", Lettura::virgola, ",5"},
    {"1,5\xc3\xa8", Lettura::virgola, ",5\xc3\xa8"},
    // The first 16 bytes of a longer item, and no more.
    {"1," + std::string(30, '5'), Lettura::virgola, "," + std::string(15, '5')},
    {"1 ,5", Lettura::non_valido, ""},
    {"1\n,5", Lettura::non_valido, ""},
    {"1-,5", Lettura::non_valido, ""},  // the sign was taken, then the comma
    {"1;5", Lettura::non_valido, ""},
};

TEST(LetturaReale, UnaVirgolaDopoIlNumero) {
    for (const std::size_t blocco : blocchi) {
        for (const auto& caso : dopo_un_numero) {
            {
                SorgenteTesto s(caso.testo, blocco);
                Lettore l(s);
                float v = 0;
                ASSERT_EQ(l.leggi_reale(v), Lettura::valore) << caso.testo;
                EXPECT_EQ(l.leggi_reale(v), caso.seconda) << caso.testo;
                if (caso.seconda == Lettura::virgola) {
                    EXPECT_EQ(l.voce(), caso.voce) << caso.testo;
                }
            }
            // After the last answer: told, and left where it was.
            SorgenteTesto s(caso.testo, blocco);
            Lettore l(s);
            float v = 0;
            (void)l.leggi_reale(v);
            const bool virgola = caso.seconda == Lettura::virgola;
            EXPECT_EQ(l.virgola_dopo_il_numero(), virgola) << caso.testo;
            if (virgola) {
                EXPECT_EQ(l.voce(), caso.voce) << caso.testo;
                EXPECT_EQ(resto(l), caso.testo.substr(caso.testo.find(','))) << caso.testo;
            }
        }
    }
}

// What comes between the number and the next read decides: a choice, or
// bytes a pause collected (they come after the comma already there).
TEST(LetturaReale, LaVirgolaDopoAltreLetture) {
    {
        SorgenteTesto s("1,5");
        Lettore l(s);
        float v = 0;
        ASSERT_EQ(l.leggi_reale(v), Lettura::valore);
        EXPECT_EQ(l.leggi_scelta(), ',');
        EXPECT_FALSE(l.virgola_dopo_il_numero());
        EXPECT_EQ(l.leggi_reale(v), Lettura::valore);
    }
    {
        SorgenteTesto s("1,5\n");
        Lettore l(s);
        float v = 0;
        ASSERT_EQ(l.leggi_reale(v), Lettura::valore);
        l.accoda("2\n");
        EXPECT_TRUE(l.virgola_dopo_il_numero());
        EXPECT_EQ(l.leggi_reale(v), Lettura::virgola);
        EXPECT_EQ(l.voce(), ",5");
        EXPECT_EQ(l.leggi_reale(v), Lettura::valore);
        EXPECT_EQ(v, 2.0f);
    }
}

TEST(LetturaReale, FineDellIngresso) {
    for (const char* testo : {"", " \n\t\n"}) {
        SorgenteTesto s(testo);
        Lettore l(s);
        float v = 0;
        EXPECT_EQ(l.leggi_reale(v), Lettura::finita) << '"' << testo << '"';
    }
}

TEST(LetturaReale, UnaRigaRispondeAPiuLetture) {
    SorgenteTesto s("1 2.5\n\n-3e1 x", 3);
    Lettore l(s);
    float v[3] = {};
    for (float& x : v) ASSERT_EQ(l.leggi_reale(x), Lettura::valore);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.5f);
    EXPECT_EQ(v[2], -30.0f);
    EXPECT_EQ(resto(l), " x");
}

struct Scelta {
    std::string testo;
    int primo;
    std::string resto;
};

const Scelta scelte[] = {
    {"r", 'r', ""},
    {"  \n\tA x", 'A', " x"},
    {"esci", 'e', "sci"},
    {"\xc3\xa8 e", 0xc3, " e"},                  // è, one character
    {"\xe2\x82\xac", 0xe2, ""},                  // €
    {"\xf0\x9f\x98\x80z", 0xf0, "z"},            // a four-byte character
    {"\xc3x", 0xc3, "x"},                        // a lead byte with nothing after it
    {"\xe2\x82x", 0xe2, "\x82x"},                // cut short: each byte on its own
    {"\xed\xa0\x80", 0xed, "\xa0\x80"},          // a surrogate is not UTF-8
    {"\xc0\xaf", 0xc0, "\xaf"},                  // an overlong form neither
    {"\xff", 0xff, ""},
    {"\x1b[Ar", 0x1b, "r"},                     // an arrow: one key
    {"\x1b[[A e", 0x1b, " e"},                  // the Linux console's F1
    {"\x1b", 0x1b, ""},                         // a lone Esc at the end
};

TEST(LetturaScelta, UnCarattere) {
    // The reader's own buffer may be smaller than a UTF-8 character.
    for (const std::size_t buffer : {std::size_t{1}, std::size_t{3}, std::size_t{65536}}) {
        for (const std::size_t blocco : blocchi) {
            for (const auto& caso : scelte) {
                SorgenteTesto s(caso.testo, blocco);
                Lettore l(s, buffer);
                EXPECT_EQ(l.leggi_scelta(), caso.primo) << caso.testo << ", buffer " << buffer;
                EXPECT_EQ(resto(l), caso.resto) << caso.testo << ", buffer " << buffer;
            }
        }
    }
}

TEST(LetturaScelta, FineDellIngresso) {
    SorgenteTesto s("\n \n");
    Lettore l(s);
    EXPECT_EQ(l.leggi_scelta(), -1);
    EXPECT_EQ(l.leggi_scelta(), -1);
}

TEST(Lettore, CioCheArrivaDaUnaPausaVieneDopoIlBuffer) {
    SorgenteTesto s("1 2", 2);
    Lettore l(s);
    float v = 0;
    ASSERT_EQ(l.leggi_reale(v), Lettura::valore);  // the block "1 " is read, " " still buffered
    l.accoda("+7");
    EXPECT_EQ(resto(l), " +72");
}

}  // namespace
