// Stand-ins for the few pieces of the C++20 library that not every toolchain
// the program is built with provides yet (the browser build's libc++ among
// them). Everything else uses the standard names directly.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>
#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace console {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class A, class B>
A bit_cast(const B& b) {
    static_assert(sizeof(A) == sizeof(B) && std::is_trivially_copyable_v<A> && std::is_trivially_copyable_v<B>);
    A a;
    std::memcpy(&a, &b, sizeof a);
    return a;
}
#endif

// The exact %g form with six significant digits of a finite double.
inline char* forma_g_esatta(char* p, char* fine, double x) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(p, fine, x, std::chars_format::general, 6).ptr;
#else
    const int n = std::snprintf(p, static_cast<std::size_t>(fine - p), "%g", x);
    return n > 0 ? p + n : p;
#endif
}

// The nearest double to a decimal text of the form [-]digits.digits[e[-]digits],
// as std::from_chars gives it: out of range when the magnitude is beyond the
// largest double, or too small for even the smallest subnormal one.
inline std::from_chars_result leggi_double(const char* inizio, const char* fine, double& valore) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(inizio, fine, valore);
#else
    // strtod needs a terminated text, and reports the subnormal range as out
    // of range too, which from_chars does not.
    char testo[1024];
    const std::size_t n = static_cast<std::size_t>(fine - inizio);
    if (n >= sizeof testo) return {inizio, std::errc::invalid_argument};
    std::memcpy(testo, inizio, n);
    testo[n] = '\0';
    char* dopo = nullptr;
    errno = 0;
    const double d = std::strtod(testo, &dopo);
    const std::from_chars_result r{inizio + (dopo - testo), std::errc{}};
    if (errno == ERANGE && (d == 0 || d == HUGE_VAL || d == -HUGE_VAL)) return {r.ptr, std::errc::result_out_of_range};
    valore = d;
    return r;
#endif
}

}  // namespace console
