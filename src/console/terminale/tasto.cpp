#include "console/terminale/tasto.h"

#include <string>

namespace console {
namespace {

constexpr std::size_t incompleto = 0;

// The continuation bytes a UTF-8 lead byte wants, and the range of the first
// of them (the others are 80 to BF): what rules out overlong forms,
// surrogates and values beyond U+10FFFF.
struct Guida {
    int seguenti;
    unsigned char minimo, massimo;
};

Guida guida(unsigned char c) {
    if (c >= 0xc2 && c <= 0xdf) return {1, 0x80, 0xbf};
    if (c == 0xe0) return {2, 0xa0, 0xbf};
    if (c == 0xed) return {2, 0x80, 0x9f};
    if (c >= 0xe1 && c <= 0xef) return {2, 0x80, 0xbf};
    if (c == 0xf0) return {3, 0x90, 0xbf};
    if (c >= 0xf1 && c <= 0xf3) return {3, 0x80, 0xbf};
    if (c == 0xf4) return {3, 0x80, 0x8f};
    return {0, 0, 0};
}

// The length of the well-formed UTF-8 character at b[i]: 1 when there is
// none (the byte alone), `incompleto` when it may still be completed.
std::size_t carattere(std::string_view b, std::size_t i, bool tutto) {
    const Guida g = guida(static_cast<unsigned char>(b[i]));
    for (int k = 1; k <= g.seguenti; ++k) {
        const std::size_t j = i + static_cast<std::size_t>(k);
        if (j >= b.size()) return tutto ? 1 : incompleto;
        const unsigned char m = k == 1 ? g.minimo : 0x80, x = k == 1 ? g.massimo : 0xbf;
        const auto v = static_cast<unsigned char>(b[j]);
        if (v < m || v > x) return 1;
    }
    return 1 + static_cast<std::size_t>(g.seguenti);
}

// The end of the key that starts at b[i], or `incompleto`.
std::size_t fine(std::string_view b, std::size_t i, bool tutto) {
    const std::size_t n = b.size();
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(b[k]); };
    if (at(i) != 0x1b) {
        const std::size_t l = carattere(b, i, tutto);
        return l == incompleto ? incompleto : i + l;
    }
    if (i + 1 >= n) return tutto ? i + 1 : incompleto;
    const unsigned char d = at(i + 1);
    if (d == '[') {
        std::size_t j = i + 2;
        if (j >= n) return tutto ? j : incompleto;
        if (at(j) == '[') return j + 1 < n ? j + 2 : tutto ? j + 1 : incompleto;
        while (j < n && at(j) >= 0x20 && at(j) <= 0x3f) ++j;
        if (j >= n) return tutto ? j : incompleto;
        // A byte that cannot end a sequence ends it before itself.
        return at(j) >= 0x40 && at(j) <= 0x7e ? j + 1 : j;
    }
    if (d == 'O') return i + 2 < n ? i + 3 : tutto ? i + 2 : incompleto;
    return fine(b, i + 1, tutto);  // Alt with a key
}

}  // namespace

std::size_t lunghezza_tasto(std::string_view b, bool tutto) {
    if (b.size() >= tasto_massimo) {
        b = b.substr(0, tasto_massimo);
        tutto = true;
    }
    return fine(b, 0, tutto);
}

bool togli_carattere(std::string& testo, std::size_t inizio) {
    if (testo.size() <= inizio) return false;
    // The last byte that is not a continuation byte, among the last four:
    // if a whole character starts there, it goes; otherwise the last byte
    // goes on its own.
    std::size_t ultimo = testo.size() - 1;
    std::size_t primo = ultimo;
    while (primo > inizio && primo + 3 > ultimo && (static_cast<unsigned char>(testo[primo]) & 0xc0) == 0x80) {
        --primo;
    }
    if (carattere(testo, primo, true) == testo.size() - primo) ultimo = primo;
    testo.resize(ultimo);
    return true;
}

}  // namespace console
