// The writer's own %g form of a real, for the magnitudes typed and computed
// nearly always: normal values with 1e-4 <= |x| < 1e15. In line, for the
// writer, which makes millions of them; forma_g (numeri.h) does the rest.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "console/numeri/libreria.h"
#include "console/numeri/potenze.h"

namespace console {
namespace forma_g_dettaglio {


// "00" to "99" as two bytes of a word, the first digit lowest, for writing
// digits two at a time without going through memory.
struct Coppie {
    std::uint16_t v[100];
};
inline constexpr Coppie coppie = [] {
    Coppie c{};
    for (int n = 0; n < 100; ++n) c.v[n] = static_cast<std::uint16_t>(('0' + n / 10) | (('0' + n % 10) << 8));
    return c;
}();

inline constexpr std::uint64_t potenza10[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
};

// A word's bytes into memory, byte 0 first.
inline void scrivi_parola(char* b, std::uint64_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    std::memcpy(b, &w, 8);
}

}  // namespace forma_g_dettaglio

// Writes the %g form of x (at most 16 bytes, though it may touch up to 32
// bytes at p) and returns where it ends, or nullptr for x outside that range.
// The libraries' formatting with a precision is exact but slow, and a
// transcript writes millions of reals, so the usual magnitudes are done here
// with integers: x = m·2^e exactly, and x·10^(5−k) is a fraction whose
// quotient gives the six digits and whose remainder decides the rounding,
// ties to even, as printf does. The values come in no order that a branch
// predictor could learn, so the sign, the decimal exponent and the rounding
// are worked out without branches.
inline char* forma_g_con_interi(char* p, float x) {
    using namespace forma_g_dettaglio;
    const std::uint32_t bit = bit_cast<std::uint32_t>(x);
    const std::uint32_t assoluto = bit & 0x7fffffffu;
    // Positive floats are ordered as their bits: this also leaves out zeros,
    // subnormals, infinities and NaNs.
    constexpr std::uint32_t minimo = 0x38d1b717u;   // 1e-4f
    constexpr std::uint32_t limite = 0x58635fa9u;   // 1e15f
    if (assoluto < minimo || assoluto >= limite) return nullptr;
    const std::uint64_t m = (assoluto & 0x7fffffu) | 0x800000u;
    const int e = static_cast<int>(assoluto >> 23) - 150;  // x = m·2^e, 2^23 <= m < 2^24

    // k = floor(log10 |x|): from the binary exponent it is k0 or k0 + 1, and
    // one exact comparison decides (|x|·10^4 needs at most 38 bits, and
    // 10^(k0+5) is an exact double).
    int k = ((e + 23) * 1233) >> 12;
    const double d = static_cast<double>(bit_cast<float>(assoluto));
    k += d * 1e4 >= potenza10_esatta[k + 5] ? 1 : 0;

    std::uint64_t q = 0;
    bool su = false;
    const int s = 5 - k;
    if (s >= 0) {  // |x| < 10^6, so e < 0: (m·10^s) / 2^-e
        const std::uint64_t n = m * potenza10[s];
        const int sh = -e;
        q = n >> sh;
        const std::uint64_t resto = n & ((std::uint64_t{1} << sh) - 1);
        const std::uint64_t meta = std::uint64_t{1} << (sh - 1);
        // Above the half, or on it with q odd; as arithmetic, since the
        // rounding of random values is a coin toss for a branch.
        su = ((meta - resto) >> 63 | (static_cast<std::uint64_t>(resto == meta) & q)) != 0;
    } else {
        std::uint64_t resto = 0, divisore = 0;
        if (e >= 0) {  // (m·2^e) / 10^-s
            const std::uint64_t n = m << e;
            divisore = potenza10[-s];
            q = n / divisore;
            resto = n % divisore;
        } else {  // m / (10^-s · 2^-e)
            divisore = potenza10[-s] << -e;
            q = m / divisore;
            resto = m % divisore;
        }
        su = 2 * resto > divisore || (2 * resto == divisore && (q & 1) != 0);
    }
    q += su ? 1 : 0;
    if (q == 1000000) {
        q = 100000;
        ++k;
    }

    // The six digits as the bytes of one word, first digit lowest, built in
    // a register: bytes stored one by one and read back as a word would
    // wait for the store.
    // (In 32 bits, where dividing by a constant is cheaper.)
    const auto q32 = static_cast<std::uint32_t>(q);
    const std::uint32_t alte = q32 / 10000, resto4 = q32 - alte * 10000;
    const std::uint32_t medie = resto4 / 100, basse = resto4 - medie * 100;
    const std::uint64_t cifre = std::uint64_t{coppie.v[alte]} | std::uint64_t{coppie.v[medie]} << 16 |
                                std::uint64_t{coppie.v[basse]} << 32;
    // The last significant digit: trailing zeros are dropped. The first digit
    // is never 0, so some byte is not '0'.
    const std::uint64_t non_zero = (cifre ^ 0x0000303030303030ull) & 0x0000ffffffffffffull;
    const int ultima = (63 - std::countl_zero(non_zero)) / 8;

    // Every copy below has a fixed size (the caller reserved room to spare),
    // so none becomes a call; only the advance of p depends on the digits.
    *p = '-';
    p += bit >> 31;
    if (k >= 0 && k < 6) {
        // The digits with a point after digit k: "ddd.ddd".
        const int taglio = 8 * (k + 1);
        const std::uint64_t intere = cifre & ((std::uint64_t{1} << taglio) - 1);
        scrivi_parola(p, intere | (std::uint64_t{'.'} << taglio) | ((cifre ^ intere) << 8));
        return p + (ultima > k ? ultima + 2 : k + 1);
    }
    if (k < 0 && k >= -4) {
        std::memcpy(p, "0.000", 6);
        p += 1 - k;  // "0." and -k - 1 zeros
        scrivi_parola(p, cifre);
        return p + ultima + 1;
    }
    scrivi_parola(p, (cifre & 0xffu) | (std::uint64_t{'.'} << 8) | ((cifre >> 8) << 16));
    p += ultima > 0 ? ultima + 2 : 1;
    p[0] = 'e';
    p[1] = k < 0 ? '-' : '+';
    const int esp = k < 0 ? -k : k;
    p[2] = static_cast<char>('0' + esp / 10);
    p[3] = static_cast<char>('0' + esp % 10);
    return p + 4;
}

}  // namespace console
