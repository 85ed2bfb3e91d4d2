#include "console/scrittore.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "console/fine_sessione.h"
#include "console/forma_g.h"
#include "console/libreria.h"

namespace console {
namespace {

// "00" to "99", for writing digits two at a time.
constexpr char coppie[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t potenza10[] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull,
    1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
};

// Eight bytes as a word, byte 0 lowest, and back.
std::uint64_t parola(const char* b) {
    std::uint64_t w = 0;
    std::memcpy(&w, b, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

void scrivi_parola(char* b, std::uint64_t w) {
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    std::memcpy(b, &w, 8);
}

// The libraries' formatting with a precision is exact but slow, and a
// transcript writes millions of reals, so the usual magnitudes are done here
// with integers: x = m·2^e exactly, and x·10^(5−k) is a fraction whose
// quotient gives the six digits and whose remainder decides the rounding,
// ties to even, as printf does.
inline char* con_interi(char* p, float x) {
    const std::uint32_t bit = bit_cast<std::uint32_t>(x);
    const std::uint32_t campo_esp = (bit >> 23) & 0xffu;
    const float a = x < 0 ? -x : x;
    if (campo_esp == 0 || campo_esp == 0xffu || !(a >= 1e-4f && a < 1e15f)) return nullptr;
    const std::uint64_t m = (bit & 0x7fffffu) | 0x800000u;
    const int e = static_cast<int>(campo_esp) - 150;  // x = m·2^e, 2^23 <= m < 2^24

    // floor(log10 |x|) is k or k + 1.
    int k = ((e + 23) * 1233) >> 12;
    std::uint64_t q = 0;
    bool su = false;
    for (;;) {
        const int s = 5 - k;
        std::uint64_t resto = 0, divisore = 0;
        if (s >= 0) {  // |x| < 10^6, so e < 0: (m·10^s) / 2^-e
            const std::uint64_t n = m * potenza10[s];
            const int sh = -e;
            q = n >> sh;
            resto = n & ((std::uint64_t{1} << sh) - 1);
            divisore = std::uint64_t{1} << sh;
        } else if (e >= 0) {  // (m·2^e) / 10^-s
            const std::uint64_t n = m << e;
            divisore = potenza10[-s];
            q = n / divisore;
            resto = n % divisore;
        } else {  // m / (10^-s · 2^-e)
            divisore = potenza10[-s] << -e;
            q = m / divisore;
            resto = m % divisore;
        }
        if (q >= 1000000) {
            ++k;
            continue;
        }
        if (q < 100000) {
            --k;
            continue;
        }
        su = 2 * resto > divisore || (2 * resto == divisore && (q & 1) != 0);
        break;
    }
    if (su && ++q == 1000000) {
        q = 100000;
        ++k;
    }

    // The six digits as the bytes of one word, first digit lowest.
    char c[8] = {};
    std::memcpy(c, coppie + 2 * (q / 10000), 2);
    std::memcpy(c + 2, coppie + 2 * (q / 100 % 100), 2);
    std::memcpy(c + 4, coppie + 2 * (q % 100), 2);
    const std::uint64_t cifre = parola(c);
    // The last significant digit: trailing zeros are dropped. The first digit
    // is never 0, so some byte is not '0'.
    const std::uint64_t non_zero = (cifre ^ 0x0000303030303030ull) & 0x0000ffffffffffffull;
    const int ultima = (63 - std::countl_zero(non_zero)) / 8;

    // Every copy below has a fixed size (the caller reserved room to spare),
    // so none becomes a call; only the advance of p depends on the digits.
    if (x < 0) *p++ = '-';
    if (k >= 0 && k < 6) {
        // The digits with a point after digit k: "ddd.ddd".
        const int taglio = 8 * (k + 1);
        const std::uint64_t basse = cifre & ((std::uint64_t{1} << taglio) - 1);
        scrivi_parola(p, basse | (std::uint64_t{'.'} << taglio) | ((cifre ^ basse) << 8));
        return p + (ultima > k ? ultima + 2 : k + 1);
    }
    if (k < 0 && k >= -4) {
        std::memcpy(p, "0.000", 6);
        p += 1 - k;  // "0." and -k - 1 zeros
        std::memcpy(p, c, 8);
        return p + ultima + 1;
    }
    p[0] = c[0];
    p[1] = '.';
    std::memcpy(p + 2, c + 1, 5);
    p += ultima > 0 ? ultima + 2 : 1;
    p[0] = 'e';
    p[1] = k < 0 ? '-' : '+';
    const int esp = k < 0 ? -k : k;
    p[2] = static_cast<char>('0' + esp / 10);
    p[3] = static_cast<char>('0' + esp % 10);
    return p + 4;
}

// The %g form (six significant digits) of x widened to double.
char* forma_g(char* p, char* fine, float x) {
    if (char* r = con_interi(p, x)) return r;
    const std::uint32_t bit = bit_cast<std::uint32_t>(x);
    if ((bit & 0x7f800000u) == 0x7f800000u) {
        // Written from the float's own sign bit: widening a NaN to double
        // keeps its sign on most processors, but not by any rule.
        const bool negativo = (bit >> 31) != 0;
        const std::string_view t = (bit & 0x7fffffu) != 0 ? (negativo ? "-nan" : "nan") : (negativo ? "-inf" : "inf");
        std::memcpy(p, t.data(), t.size());
        return p + t.size();
    }
    return forma_g_esatta(p, fine, static_cast<double>(x));
}

}  // namespace

char* forma_g_con_interi(char* p, float x) { return con_interi(p, x); }

Scrittore::Scrittore(Destinazione& destinazione)
    : destinazione_(destinazione), buf_(new char[capacita]) {}

void Scrittore::svuota() {
    if (usati_ == 0) return;
    const std::size_t n = usati_;
    usati_ = 0;
    if (const int e = destinazione_.scrivi(buf_.get(), n); e != 0) throw fine_sessione{2, e};
}

void Scrittore::scrivi_lungo(std::string_view testo) {
    svuota();
    if (testo.size() <= capacita) {
        std::memcpy(buf_.get(), testo.data(), testo.size());
        usati_ = testo.size();
    } else if (const int e = destinazione_.scrivi(testo.data(), testo.size()); e != 0) {
        throw fine_sessione{2, e};
    }
}

void Scrittore::scrivi_intero(int n) {
    constexpr std::size_t max = 12;
    char* p = posto(max);
    usati_ += static_cast<std::size_t>(std::to_chars(p, p + max, n).ptr - p);
}

void Scrittore::scrivi_reale(float x) {
    // "-1.23457e-308" at the longest, well inside this.
    constexpr std::size_t max = 32;
    char* p = posto(max);
    usati_ += static_cast<std::size_t>(forma_g(p, p + max, x) - p);
}

}  // namespace console
