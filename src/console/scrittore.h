// Buffered writing of standard output: texts and reals.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "console/terminale/flussi.h"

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
    // The %g form of the float widened to double: six significant digits.
    void scrivi_reale(float x);

    // Hands everything buffered to the destination. A failed write ends the
    // session with status 2 (throws fine_sessione).
    void svuota();

    static constexpr std::size_t capacita = 65536;

private:
    friend class Tratto;

    // For Tratto: the buffer's start, where the next byte goes, the end of
    // the room, and the count taken back from a cursor.
    char* inizio() { return buf_.get(); }
    char* cursore() { return buf_.get() + usati_; }
    char* limite() { return buf_.get() + capacita; }
    void fino_a(const char* p) { usati_ = static_cast<std::size_t>(p - buf_.get()); }
    // scrivi_reale at p, the cursor, with room for 32 bytes: returns the end.
    // A form still in the buffer is copied from there, here; a new one is
    // made out of line.
    char* reale_in(char* p, float x) {
        std::uint32_t bit;
        std::memcpy(&bit, &x, sizeof bit);
        const Ricordo& r = ricordi_[posizione(bit)];
        if (r.bit == bit && r.lunghezza != 0 && r.svuotamento == svuotamenti_) {
            // A fixed 16 bytes, which may overlap where they go.
            std::memmove(p, buf_.get() + r.dove, margine);
            return p + r.lunghezza;
        }
        return reale_nuovo(p, x, bit);
    }

    // Room after the end, for copying a form of up to 16 bytes a word at a
    // time from anywhere in the buffer.
    static constexpr std::size_t margine = 16;

    char* reale_nuovo(char* p, float x, std::uint32_t bit);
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
    static std::size_t posizione(std::uint32_t bit) { return (bit * 0x9e3779b1u) >> 26; }
};

// The bytes `scrivi_reale` writes for x, as a text of their own: for the
// page, which shows a calculation's numbers exactly as the screen does.
std::string testo_reale(float x);
// The same bytes into `b`: returns how many.
std::size_t testo_reale(char (&b)[32], float x);

// A run of output with no read, clear or pause in it, written through a
// cursor of its own: a count kept in the writer would be stored and loaded
// again around every piece, since a store of text may alias it, and a
// screen is dozens of pieces. Nothing else may write while one lives; its
// end hands the count back.
class Tratto {
public:
    explicit Tratto(Scrittore& s) : s_(s), p_(s.cursore()), fine_(s.limite()) { segna(); }
    ~Tratto() {
        controlla();
        s_.fino_a(p_);
    }
    Tratto(const Tratto&) = delete;
    Tratto& operator=(const Tratto&) = delete;

    template <std::size_t N>
    void operator()(const char (&letterale)[N]) {
        (*this)(std::string_view(letterale, N - 1));
    }
    void operator()(std::string_view testo) {
        if (testo.size() > static_cast<std::size_t>(fine_ - p_)) [[unlikely]] {
            lungo(testo);
            return;
        }
        std::memcpy(p_, testo.data(), testo.size());
        p_ += testo.size();
    }
    void reale(float x) {
        if (fine_ - p_ < 32) [[unlikely]] rinnova();
        p_ = s_.reale_in(p_, x);
    }

private:
    // The buffer emptied, and the cursor at its start. Should the write
    // fail, the count is already the buffer's.
    void rinnova() {
        controlla();
        s_.fino_a(p_);
        p_ = s_.inizio();
        s_.svuota();
        segna();
    }
    void lungo(std::string_view testo) {
        rinnova();
        s_.scrivi(testo);
        p_ = s_.cursore();
        segna();
    }

#ifndef NDEBUG
    // In a debug build, that nothing else wrote: the writer's own cursor is
    // still where this run last left it.
    void segna() { atteso_ = s_.cursore(); }
    void controlla() const { assert(s_.cursore() == atteso_ && "a write while a Tratto is open"); }
    char* atteso_ = nullptr;
#else
    void segna() {}
    void controlla() const {}
#endif

    Scrittore& s_;
    char* p_;
    char* const fine_;
};

}  // namespace console
