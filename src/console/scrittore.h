// Buffered writing of standard output: texts, integers and reals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/flussi.h"

namespace console {

class Scrittore {
public:
    explicit Scrittore(Destinazione& destinazione);

    void scrivi(std::string_view testo) {
        if (testo.size() > capacita - usati_) {
            scrivi_lungo(testo);
            return;
        }
        std::memcpy(buf_.get() + usati_, testo.data(), testo.size());
        usati_ += testo.size();
    }
    void scrivi_intero(int n);
    // The %g form of the float widened to double: six significant digits.
    void scrivi_reale(float x);

    // Hands everything buffered to the destination. A failed write ends the
    // session with status 2 (throws fine_sessione).
    void svuota();

    static constexpr std::size_t capacita = 65536;

private:
    void scrivi_lungo(std::string_view testo);
    char* posto(std::size_t n) {
        if (capacita - usati_ < n) svuota();
        return buf_.get() + usati_;
    }

    Destinazione& destinazione_;
    std::unique_ptr<char[]> buf_;
    std::size_t usati_ = 0;

    // Where the reals written last are in the buffer, by their bits: every
    // screen writes each coordinate twice (with its point, and in the
    // matrix), and the 1s of the matrix over and over, so a form is often
    // copied rather than made again. Only while the buffer still holds it:
    // `svuotamenti_` counts how often it was emptied.
    struct Ricordo {
        std::uint32_t bit = 0;
        std::uint32_t lunghezza = 0;  // 0: nothing kept here yet
        std::size_t dove = 0;
        std::uint64_t svuotamento = 0;
    };
    std::array<Ricordo, 64> ricordi_{};
    std::uint64_t svuotamenti_ = 0;
};

}  // namespace console
