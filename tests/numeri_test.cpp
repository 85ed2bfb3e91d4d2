// The number forms on their own: the scanner, fed a text whole and a byte at
// a time, the conversion of what it found, and the %g form. Tables of
// accepted {text, value, rest} and refused {text, rest}.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "console/numeri/numeri.h"

namespace {

using console::Scansione;

// What the scanner takes of `testo`, fed in pieces of `pezzo` bytes (the
// text followed by blanks, so that the short form may be taken where it
// can), and the rest.
struct Esito {
    bool numero;
    bool convertito;
    double valore;
    std::string resto;
};

Esito scandisci(const std::string& testo, std::size_t pezzo) {
    const std::string tutto = testo + std::string(40, '\0');
    const char* p = tutto.data();
    const char* const fine = tutto.data() + testo.size();
    Scansione s;
    while (s.stato() == Scansione::Stato::in_corso) {
        if (p == fine) {
            s.finisci();
            break;
        }
        // A piece of the text, or all of it with room after it.
        const char* const a = pezzo == 0 ? fine : std::min(fine, p + pezzo);
        p = s.avanza(p, a);
    }
    Esito e{s.numero(), false, 0, std::string(p, fine)};
    if (e.numero) e.convertito = console::converti(s.decimale(), e.valore);
    return e;
}

constexpr std::size_t pezzi[] = {0, 1, 3};
constexpr double inf = std::numeric_limits<double>::infinity();

struct Accettato {
    std::string testo;
    double valore;
    std::string resto;
};

const Accettato accettati[] = {
    {"12.5x", 12.5, "x"},
    {"-0.000", -0.0, ""},
    {"007", 7, ""},
    {"+.5", 0.5, ""},
    {".5e+2", 50, ""},
    {"1e5", 1e5, ""},
    {"1e", 1, ""},
    {"2E-x", 2, "x"},
    {"1.2.3", 1.2, ".3"},
    {"1,5", 1, ",5"},
    {"0.1", 0.1, ""},
    {"-2.000001", -2.000001, ""},
    {"9007199254740993", 9007199254740992.0, ""},  // 2^53 + 1: past the short form, to even
    {"1234567890123456789", 1234567890123456789.0, ""},
    {"123456789012345678901234567890", 1.2345678901234568e29, ""},
    {"0.000000000000000000000000123", 1.23e-25, ""},
    {"1e308", 1e308, ""},
    {"4.9406564584124654e-324", 4.9406564584124654e-324, ""},
    {"1e-400", 0, ""},  // below every double: a zero, refused only by the conversion below
};

TEST(Scansione, Accettati) {
    for (const auto& a : accettati) {
        for (const std::size_t pezzo : pezzi) {
            const Esito e = scandisci(a.testo, pezzo);
            ASSERT_TRUE(e.numero) << a.testo << " a pezzi di " << pezzo;
            EXPECT_EQ(e.resto, a.resto) << a.testo << " a pezzi di " << pezzo;
            if (a.testo == "1e-400") {
                EXPECT_FALSE(e.convertito) << a.testo;
                continue;
            }
            ASSERT_TRUE(e.convertito) << a.testo;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(e.valore), std::bit_cast<std::uint64_t>(a.valore))
                << a.testo << " a pezzi di " << pezzo << ": " << e.valore;
        }
    }
}

// No digit before an exponent: no number. What the scanner took is left
// for the reader to discard.
TEST(Scansione, Rifiutati) {
    const std::string rifiutati[] = {"-", ".", "-.", "e5", "+-1", "abc", ".e1"};
    for (const auto& t : rifiutati) {
        for (const std::size_t pezzo : pezzi) EXPECT_FALSE(scandisci(t, pezzo).numero) << t << " a pezzi di " << pezzo;
    }
}

// Beyond the range of double, or any number of digits: the 800 kept and
// one sticky digit for the rest round as the whole text would.
TEST(Scansione, MoltissimeCifre) {
    // 0.111…1 (1000 ones) is 1/9 to the last bit of a double.
    const Esito nove = scandisci("0." + std::string(1000, '1'), 7);
    ASSERT_TRUE(nove.convertito);
    EXPECT_EQ(nove.valore, 1.0 / 9);
    // 1 + 2^-53 is halfway between 1 and the next double: exactly on it
    // rounds to even (1), any digit beyond the 800th above it rounds up.
    const std::string meta = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(scandisci(meta, 0).valore, 1.0);
    const Esito su = scandisci(meta + std::string(900, '0') + "1", 0);
    EXPECT_EQ(su.valore, std::nextafter(1.0, 2.0));
    EXPECT_FALSE(scandisci("1e400", 0).convertito);
    EXPECT_FALSE(scandisci("-1e999999999999999999999", 5).convertito);
    EXPECT_EQ(scandisci("1e999999999999999999999", 0).resto, "");
}

TEST(FormaG, ComeLoSchermo) {
    struct {
        float x;
        const char* testo;
    } const casi[] = {
        {1, "1"}, {-2.5f, "-2.5"}, {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {123456, "123456"},
        {1234567, "1.23457e+06"}, {-0.0f, "-0"}, {std::numeric_limits<float>::infinity(), "inf"},
        {5e9f, "5e+09"}, {4.76837e-07f, "4.76837e-07"},
    };
    for (const auto& c : casi) {
        char b[32];
        EXPECT_EQ(std::string(b, console::forma_g(b, b + sizeof b, c.x)), c.testo);
    }
}

}  // namespace
