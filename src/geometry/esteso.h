// The determinant's sums in the x87 extended format, with integers only: a
// 64-bit significand, each operation rounded to nearest, ties to even, as an
// x86 processor does it in long double. long double is that format only on
// x86 (128 bits on aarch64, double on 32-bit ARM, in WebAssembly and with
// MSVC), and the printed areas differ with the format, so the program does
// the format itself and prints the same everywhere.
#pragma once

#include <cstdint>

namespace geometry {

struct Esteso {
    enum class Tipo : std::uint8_t { zero, finito, infinito, nan };
    Tipo tipo = Tipo::zero;
    bool negativo = false;
    // Finite: the value is significando × 2^esponente, bit 63 of significando
    // set. NaN: significando holds the binary32 NaN it stands for (its sign
    // bit included), the only NaNs these sums ever see.
    std::int32_t esponente = 0;
    std::uint64_t significando = 0;
};

// Exact: every binary32 value is an extended one.
Esteso estendi(float x);
// a + b and a − b, rounded once to the 64-bit significand.
Esteso somma(const Esteso& a, const Esteso& b);
Esteso differenza(const Esteso& a, const Esteso& b);
// Rounded once to binary32, to nearest, ties to even.
float arrotonda(const Esteso& x);

// ((p0 + p1) + p2) − ((s0 + s1) + s2), each step as above, rounded to binary32.
float differenza_delle_somme(const float (&p)[3], const float (&s)[3]);

}  // namespace geometry
