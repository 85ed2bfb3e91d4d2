#include "console/lettore.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/numeri/numeri.h"
#include "console/terminale/tasto.h"

namespace console {

// A key is looked at whole before it is taken: the buffer always holds one,
// and the beginning of an item that a message quotes.
static_assert(Lettore::voce_tenuta < tasto_massimo);
Lettore::Lettore(Sorgente& sorgente, std::size_t blocco)
    : sorgente_(sorgente), buf_(std::max<std::size_t>(blocco, tasto_massimo)) {}

void Lettore::compatta() {
    std::memmove(buf_.data(), buf_.data() + pos_, fine_ - pos_);
    fine_ -= pos_;
    dopo_il_numero_ = dopo_il_numero_ == pos_ ? 0 : nessuna;
    pos_ = 0;
}

int Lettore::sbircia_a(std::size_t k) {
    while (fine_ - pos_ <= k) {
        if (finito_) return -1;
        if (pos_ > 0) compatta();
        const std::ptrdiff_t r = sorgente_.leggi(buf_.data() + fine_, buf_.size() - fine_);
        if (r <= 0) {
            // Nothing is read after an error either: it is reported once the
            // input is needed, as the end would be.
            finito_ = true;
            errore_ = r < 0 ? static_cast<int>(-r) : 0;
            return -1;
        }
        fine_ += static_cast<std::size_t>(r);
    }
    return static_cast<unsigned char>(buf_[pos_ + k]);
}

void Lettore::chiudi(int errore) {
    if (finito_) return;
    finito_ = true;
    errore_ = errore;
}

void Lettore::accoda(std::string_view byte) {
    if (byte.empty()) return;
    compatta();
    if (buf_.size() - fine_ < byte.size()) buf_.resize(fine_ + byte.size());
    std::memcpy(buf_.data() + fine_, byte.data(), byte.size());
    fine_ += byte.size();
}

bool Lettore::salta_spazi() {
    for (int c = sbircia(); c >= 0; c = sbircia()) {
        if (!bianco(c)) return true;
        avanza();
    }
    return false;
}

void Lettore::scarta_voce() {
    for (int c = sbircia(); c >= 0 && !bianco(c); c = sbircia()) avanza();
}

// Within one item, which a terminal sends whole with its line: looking
// ahead waits for nothing that a read of it would not wait for.
void Lettore::guarda_voce() {
    voce_usati_ = 0;
    for (int c; voce_usati_ < voce_tenuta && (c = sbircia_a(voce_usati_)) >= 0 && !bianco(c);) {
        voce_[voce_usati_++] = static_cast<char>(c);
    }
}

int Lettore::leggi_scelta() {
    if (!salta_spazi()) return -1;
    const int c = sbircia();
    if (c < 0x80 && c != 0x1b) {  // a plain ASCII character is a key of its own
        ++pos_;
        return c;
    }
    // A whole key: one UTF-8 character, or an escape sequence (an arrow
    // typed at the menu is one wrong choice, not three).
    for (std::size_t visti = 1;; ++visti) {
        const std::size_t l = lunghezza_tasto(std::string_view(buf_.data() + pos_, visti), false);
        if (l != 0) {
            pos_ += l;
            return c;
        }
        if (sbircia_a(visti) < 0) {
            pos_ += lunghezza_tasto(std::string_view(buf_.data() + pos_, visti), true);
            return c;
        }
    }
}

Lettura Lettore::leggi_reale(float& valore, Letto& letto) {
    letto.testo.clear();
    letto.preso.cifre.clear();
    const Lettura l = leggi_numero(valore, &letto);
    if (l != Lettura::valore) letto.testo.clear();
    return l;
}

// The number in the buffer, nearly always whole there: from what is
// buffered, in one piece.
Lettura Lettore::leggi_numero(float& valore, Letto* letto) {
    if ((pos_ == fine_ || bianco(buf_[pos_])) && !salta_spazi()) return Lettura::finita;
    Scansione s;
    const char* const da = buf_.data() + pos_;
    const char* const a = s.avanza(da, buf_.data() + fine_);
    if (letto || s.stato() != Scansione::Stato::finita) [[unlikely]] return continua(s, da, a, valore, letto);
    pos_ = static_cast<std::size_t>(a - buf_.data());
    return converti_in(s, valore);
}

// The rest: a number that runs past what has arrived, and may be of any
// length, a piece of the buffer at a time; and its text and parts, where
// they are kept.
Lettura Lettore::continua(Scansione& s, const char* da, const char* a, float& valore, Letto* letto) {
    for (;;) {
        if (letto) letto->testo.append(da, a);
        pos_ = static_cast<std::size_t>(a - buf_.data());
        if (s.stato() == Scansione::Stato::finita) break;
        if (sbircia_a(0) < 0) {
            s.finisci();
            break;
        }
        da = buf_.data() + pos_;
        a = s.avanza(da, buf_.data() + fine_);
    }
    const Lettura l = converti_in(s, valore);
    if (letto && l == Lettura::valore) {
        char cifre[Decimale::max_cifre];
        const Decimale& d = s.decimale();
        Preso& p = letto->preso;
        p.cifre.assign(cifre, cifre_ed_esponente(d, cifre, p.esponente));
        p.negativo = d.negativo;
        p.altre_cifre = !d.breve && d.sticky;
    }
    return l;
}

Lettura Lettore::converti_in(const Scansione& s, float& valore) {
    double d = 0;
    if (!s.numero() || !converti(s.decimale(), d)) [[unlikely]] return rifiuta(s);
    valore = static_cast<float>(d);  // the second rounding: double to float, to nearest even
    dopo_il_numero_ = pos_;
    return Lettura::valore;
}

// Why the item at hand is no real, before it is discarded. A number out of
// range has digits, and the power of ten before them (0.cifre × 10^e) is
// far from zero one way or the other. An item that starts with a comma has
// had nothing taken: it starts where the read stopped.
Lettura Lettore::rifiuta(const Scansione& s) {
    Lettura l = Lettura::non_valido;
    if (s.numero()) {
        l = s.decimale().esponente > 0 ? Lettura::troppo_grande : Lettura::troppo_piccolo;
    } else if (pos_ == dopo_il_numero_ && pos_ < fine_ && buf_[pos_] == ',') {
        l = Lettura::virgola;
        guarda_voce();
    }
    scarta_voce();
    return l;
}

}  // namespace console
