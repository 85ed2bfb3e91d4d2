// Every positive float the writer's own %g code handles, against the C++
// library's exact %g. Run alone with `ctest -L esaustivo`.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/numeri/forma_g.h"
#include "console/numeri/libreria.h"

namespace {

using console::bit_cast;

// Positive floats sort in the same order as their bit patterns, so counting integers from primo up
// to, but not including, oltre visits every float from 1e-4f to just below 1e15f once.
TEST(FormaG, OgniFloatPositivoDelPercorsoRapido) {
    const std::uint32_t primo = bit_cast<std::uint32_t>(1e-4f);
    const std::uint32_t oltre = bit_cast<std::uint32_t>(1e15f);
    // hardware_concurrency may return 0 when it cannot tell, and the stride below must not be
    // zero.
    const unsigned fili = std::max(2u, std::thread::hardware_concurrency());
    std::atomic<std::uint32_t> errato{0};  // the first wrong bit pattern seen, or 0
    std::atomic<std::uint64_t> provati{0};
    std::vector<std::thread> lavoro;
    for (unsigned f = 0; f < fili; ++f) {
        // f is captured by value because the loop changes it while the threads run. With two
        // threads, thread 0 takes blocks 0, 2, 4 and thread 1 takes blocks 1, 3, 5.
        lavoro.emplace_back([&, f] {
            std::uint64_t n = 0;
            // Interleaved blocks keep the threads' shares even.
            for (std::uint32_t inizio = primo + f * 4096u; inizio < oltre; inizio += fili * 4096u) {
                const std::uint32_t fine = std::min(oltre, inizio + 4096u);
                for (std::uint32_t b = inizio; b < fine; ++b) {
                    const float x = bit_cast<float>(b);
                    char nostro[40], atteso[40];
                    char* p = console::forma_g_con_interi(nostro, x);
                    const auto r = std::to_chars(atteso, atteso + sizeof atteso, static_cast<double>(x),
                                                 std::chars_format::general, 6);
                    // The null test must precede the subtraction, and equal lengths keep memcmp
                    // within what both sides wrote.
                    if (p == nullptr || p - nostro != r.ptr - atteso ||
                        std::memcmp(nostro, atteso, static_cast<std::size_t>(p - nostro)) != 0) {
                        std::uint32_t zero = 0;
                        // Only the exchange that finds 0 stores its pattern; 0 can mean "none"
                        // because primo is above it.
                        errato.compare_exchange_strong(zero, b);
                        return;
                    }
                    ++n;
                }
                // Checked once per block, so the other threads stop soon after a mismatch without
                // an atomic load per value.
                if (errato.load() != 0) return;
            }
            provati += n;
        });
    }
    for (auto& t : lavoro) t.join();
    const std::uint32_t e = errato.load();
    EXPECT_EQ(e, 0u) << std::hexfloat << bit_cast<float>(e);
    // A full count shows that the blocks left no gap and did not overlap.
    EXPECT_EQ(provati.load(), std::uint64_t{oltre - primo});
    // Just outside, the library's code takes over.
    char b[40];
    EXPECT_EQ(console::forma_g_con_interi(b, bit_cast<float>(primo - 1)), nullptr);
    EXPECT_EQ(console::forma_g_con_interi(b, 1e15f), nullptr);
}

}  // namespace
