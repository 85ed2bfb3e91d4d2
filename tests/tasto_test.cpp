#include <string>

#include <gtest/gtest.h>

#include "console/terminale/tasto.h"

namespace {

using console::lunghezza_tasto;

std::string esadecimale(const std::string& b) {
    static const char cifre[] = "0123456789abcdef";
    std::string r;
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x21 && u <= 0x7e) {
            r += c;
        } else {
            r += "\\x";
            r += cifre[u >> 4];
            r += cifre[u & 15];
        }
    }
    return r;
}

struct Tasto {
    std::string byte;
    std::size_t lunghezza;  // with more bytes still to come allowed: 0 = wait for more
    std::size_t alla_fine;  // when nothing more will come
};

const Tasto tasti[] = {
    {"a", 1, 1},
    {"ab", 1, 1},
    {"\x1b[A", 3, 3},                    // an arrow
    {"\x1b[Ar 1 2", 3, 3},               // a paste that begins with an arrow
    {"\x1b[", 0, 2},
    {"\x1b[1;5C", 6, 6},                 // Ctrl+Right
    {"\x1b[15~x", 5, 5},                 // F5
    {"\x1b[1", 0, 3},
    {"\x1b[[A", 4, 4},                   // the Linux console's F1
    {"\x1b[[Ax", 4, 4},
    {"\x1b[[", 0, 3},
    {"\x1bOP", 3, 3},                    // SS3 F1
    {"\x1bO", 0, 2},
    {"\x1b", 0, 1},                      // a lone Esc
    {"\x1b" "a", 2, 2},                  // Alt+a
    {"\x1b\xc3\xa8!", 3, 3},             // Alt+è
    {"\x1b\x1b[A", 4, 4},                // Alt+Up as some terminals send it
    {"\x1b[1\n", 3, 3},                  // a control byte ends the sequence before it
    {"\xc3\xa8" "e", 2, 2},              // è
    {"\xe2\x82\xac", 3, 3},              // €
    {"\xe2\x82", 0, 1},
    {"\xf0\x9f\x98\x80z", 4, 4},         // a four-byte character
    {"\xc3x", 1, 1},                     // a lead byte with no continuation
    {"\xe2\x82x", 1, 1},                 // cut short: the lead byte alone
    {"\xed\xa0\x80", 1, 1},              // a surrogate is not UTF-8
    {"\xc0\xaf", 1, 1},                  // nor an overlong form
    {"\xf4\x90\x80\x80", 1, 1},          // nor beyond U+10FFFF
    {"\x80\x80", 1, 1},                  // a stray continuation byte
    {"\xff", 1, 1},
    {"\x1b[" + std::string(40, '1') + "~", 32, 32},  // cut at the longest a key may be
};

TEST(Tasto, DoveFinisce) {
    for (const Tasto& t : tasti) {
        EXPECT_EQ(lunghezza_tasto(t.byte, false), t.lunghezza) << esadecimale(t.byte);
        EXPECT_EQ(lunghezza_tasto(t.byte, true), t.alla_fine) << esadecimale(t.byte) << " alla fine";
    }
}

struct Cancellazione {
    std::string prima;
    std::size_t inizio;
    std::string dopo;  // "-" when nothing can be taken back
};

const Cancellazione cancellazioni[] = {
    {"12", 0, "1"},
    {"1\xc3\xa8", 0, "1"},                    // è whole
    {"\xf0\x9f\x98\x80", 0, ""},              // a four-byte character whole
    {"a\x80", 0, "a"},                        // a stray continuation byte alone
    {"\xe2\x82", 0, "\xe2"},                  // a cut character: one byte at a time
    {"r\n\xc3\xa8", 2, "r\n"},
    {"r\n", 2, "-"},                          // a finished line stays as it is
    {"", 0, "-"},
};

TEST(Tasto, TogliereUnCarattere) {
    for (const Cancellazione& c : cancellazioni) {
        std::string t = c.prima;
        const bool tolto = console::togli_carattere(t, c.inizio);
        EXPECT_EQ(tolto, c.dopo != "-") << esadecimale(c.prima);
        EXPECT_EQ(t, tolto ? c.dopo : c.prima) << esadecimale(c.prima);
    }
}

}  // namespace
