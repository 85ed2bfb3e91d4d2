// The binary32 operations of the calculations, with NaNs as an x86-64
// processor makes them, so that "nan" and "-nan" come out the same on every
// processor and in the browser. IEEE 754 fixes every bit of a result except
// a NaN's sign and payload: an x86-64 processor gives a new NaN (inf − inf,
// inf × 0) the sign bit set and passes the first NaN operand on, quietened;
// ARM gives a new NaN the sign clear, and WebAssembly leaves it open.
#pragma once

#include <cstdint>

#include "console/numeri/libreria.h"

namespace geometry {

namespace nan_x86 {

inline constexpr std::uint32_t predefinito = 0xffc00000u;  // sign set, quiet, no payload
inline constexpr std::uint32_t bit_quieto = 0x00400000u;

inline bool e_nan(float x) { return x != x; }

// r is the native result of an operation on a and b.
inline float come_x86(float r, float a, float b) {
    if (!e_nan(r)) return r;
    if (e_nan(a)) return console::bit_cast<float>(console::bit_cast<std::uint32_t>(a) | bit_quieto);
    if (e_nan(b)) return console::bit_cast<float>(console::bit_cast<std::uint32_t>(b) | bit_quieto);
    return console::bit_cast<float>(predefinito);
}

}  // namespace nan_x86

inline float per(float a, float b) { return nan_x86::come_x86(a * b, a, b); }
inline float meno(float a, float b) { return nan_x86::come_x86(a - b, a, b); }
inline float diviso(float a, float b) { return nan_x86::come_x86(a / b, a, b); }
// Negation flips the sign bit, of a NaN too.
inline float opposto(float a) {
    return console::bit_cast<float>(console::bit_cast<std::uint32_t>(a) ^ 0x80000000u);
}

}  // namespace geometry
