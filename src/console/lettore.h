// Buffered reading of standard input: the menu choice and the reals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/numeri/numeri.h"
#include "console/terminale/flussi.h"

namespace console {

// A real's parts as the scanner took them (cifre_ed_esponente):
// (−1)^negativo × 0.cifre × 10^esponente, with `altre_cifre` when non-zero
// digits beyond the Decimale::max_cifre kept were left out.
struct Preso {
    bool negativo = false;
    std::string cifre;
    std::int64_t esponente = 0;
    bool altre_cifre = false;
};

// A real as the reader took it, for whoever shows how it was typed: its
// text and its parts.
struct Letto {
    std::string testo;
    Preso preso;
};

// What a read of a real found. Every refusal discards the item up to the
// next white space.
enum class Lettura {
    valore,          // a real was read
    non_valido,      // no number there
    // The same, for an item that begins with a comma right after the number
    // the last read took: "1,5" read as 1, then ",5". `voce` holds its first
    // bytes.
    virgola,
    troppo_grande,   // a number of a magnitude beyond the largest double
    troppo_piccolo,  // a number that is not zero, so near it that the nearest double is
    finita,          // the input ended before anything but white space
};

class Lettore {
public:
    // `blocco` is the most read at once (at least a whole key,
    // `tasto_massimo`).
    explicit Lettore(Sorgente& sorgente, std::size_t blocco = 65536);

    // Skips white space and takes one key (`lunghezza_tasto`): a well-formed
    // UTF-8 character or an escape sequence whole, any other byte on its own.
    // Returns its first byte (0 to 255), or -1 at the end of the input.
    int leggi_scelta();

    // Skips white space, takes the longest text of the form
    // [sign] digits-with-at-most-one-point [e [sign] digits] (Scansione),
    // converts it to the nearest double and rounds that to float.
    Lettura leggi_reale(float& valore) {
        // Blanks skipped here, where it is cheapest; the rest out of line.
        std::size_t p = pos_;
        while (p < fine_ && bianco(buf_[p])) ++p;
        pos_ = p;
        return leggi_numero(valore, nullptr);
    }

    // The same, keeping in `letto` the text it took and its parts (nothing,
    // unless a real was read).
    Lettura leggi_reale(float& valore, Letto& letto);

    // Bytes that already arrived from the source by another way (type-ahead
    // collected by a pause): they come after what is buffered.
    void accoda(std::string_view byte);
    // The source was found ended (`errore` 0) or failed (its errno value)
    // by another way: nothing more is read from it, and the input ends once
    // what is buffered is taken.
    void chiudi(int errore);

    // Whether the next byte, still to be taken, is a comma right after the
    // number the last read took. Then `voce` holds the first bytes of the
    // item that begins there.
    bool virgola_dopo_il_numero() {
        if (pos_ != dopo_il_numero_ || pos_ == fine_ || buf_[pos_] != ',') return false;
        guarda_voce();
        return true;
    }
    // The first bytes of the item that Lettura::virgola or
    // virgola_dopo_il_numero were about: at most `voce_tenuta`, so that one
    // of fewer bytes is whole.
    static constexpr std::size_t voce_tenuta = 16;
    std::string_view voce() const { return std::string_view(voce_, voce_usati_); }

    // The next byte without taking it, or -1 at the end of the input.
    int sbircia() { return pos_ < fine_ ? static_cast<unsigned char>(buf_[pos_]) : sbircia_a(0); }
    void avanza() { ++pos_; }

    // When the input ended on a read error, its errno value; otherwise 0.
    int errore() const { return errore_; }

private:
    static bool bianco(int c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
    int sbircia_a(std::size_t k);
    // With `letto`, the bytes of the number and its parts are kept there too.
    Lettura leggi_numero(float& valore, Letto* letto);
    Lettura continua(Scansione& s, const char* da, const char* a, float& valore, Letto* letto);
    Lettura converti_in(const Scansione& s, float& valore);
    Lettura rifiuta(const Scansione& s);
    bool salta_spazi();
    void scarta_voce();
    void guarda_voce();
    void compatta();

    Sorgente& sorgente_;
    std::vector<char> buf_;
    std::size_t pos_ = 0;
    std::size_t fine_ = 0;
    bool finito_ = false;
    int errore_ = 0;
    // Where the last number taken ended, while nothing has been taken
    // since; `nessuna` otherwise.
    static constexpr std::size_t nessuna = static_cast<std::size_t>(-1);
    std::size_t dopo_il_numero_ = nessuna;
    char voce_[voce_tenuta];
    std::size_t voce_usati_ = 0;
};

}  // namespace console
