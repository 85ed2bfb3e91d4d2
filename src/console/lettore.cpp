#include "console/lettore.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "console/libreria.h"
#include "console/potenze.h"
#include "console/tasto.h"

namespace console {
namespace {

bool cifra(int c) { return c >= '0' && c <= '9'; }

// A number can have any number of digits; only the first ones matter for the
// nearest double. Any decimal halfway between two doubles has at most 767
// significant digits, so keeping 800 and standing in for the rest with one
// non-zero "sticky" digit rounds exactly as the whole text would.
constexpr std::size_t max_cifre = 800;

// Exponents are saturated far outside the range of double, where the text
// overflows or underflows whatever the exact figure.
constexpr std::int64_t max_esponente = 1'000'000'000'000'000;
constexpr std::int64_t esponente_fuori_scala = 100'000;

std::int64_t satura(std::int64_t e) {
    return e > max_esponente ? max_esponente : e < -max_esponente ? -max_esponente : e;
}

// w·10^esp, for w up to 2^53 and |esp| up to 22: w and 10^|esp| are then
// both exact doubles, and one multiplication or division rounds correctly,
// which covers nearly every number anybody types. Both paths of the reader
// convert here.
double esatta(std::uint64_t w, std::int64_t esp) {
    const double d = static_cast<double>(w);
    return esp < 0 ? d / potenza10_esatta[-esp] : esp > 0 ? d * potenza10_esatta[esp] : d;
}

// The digits as an integer w, with value w·10^esp, when `esatta` can take
// them; otherwise nothing.
std::optional<double> conversione_breve_esatta(const char* cifre, std::size_t n, std::int64_t esp) {
    if (n > 15 || esp < -22 || esp > 22) return std::nullopt;
    std::uint64_t w = 0;
    for (std::size_t i = 0; i < n; ++i) w = w * 10 + static_cast<std::uint64_t>(cifre[i] - '0');
    return esatta(w, esp);
}

}  // namespace

// A key is looked at whole before it is taken: the buffer always holds one.
Lettore::Lettore(Sorgente& sorgente, std::size_t blocco)
    : sorgente_(sorgente), buf_(std::max<std::size_t>(blocco, tasto_massimo)) {}

int Lettore::sbircia_a(std::size_t k) {
    while (fine_ - pos_ <= k) {
        if (finito_) return -1;
        if (pos_ > 0) {
            std::memmove(buf_.data(), buf_.data() + pos_, fine_ - pos_);
            fine_ -= pos_;
            pos_ = 0;
        }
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
    std::memmove(buf_.data(), buf_.data() + pos_, fine_ - pos_);
    fine_ -= pos_;
    pos_ = 0;
    if (buf_.size() - fine_ < byte.size()) buf_.resize(fine_ + byte.size());
    std::memcpy(buf_.data() + fine_, byte.data(), byte.size());
    fine_ += byte.size();
}

// These two take no byte of a number: they move on past `avanza`.
bool Lettore::salta_spazi() {
    for (int c = sbircia(); c >= 0; c = sbircia()) {
        if (!bianco(c)) return true;
        ++pos_;
    }
    return false;
}

void Lettore::scarta_voce() {
    for (int c = sbircia(); c >= 0 && !bianco(c); c = sbircia()) ++pos_;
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

bool Lettore::leggi_breve(float& valore) {
    // The buffer holds more than the path may look at, so it checks no end
    // of the buffer: only the digit test ends each run of digits.
    const char* const inizio = buf_.data() + pos_;
    const char* const limite = inizio + breve_massimo - 1;
    const char* p = inizio;
    const bool negativo = *p == '-';
    p += (*p == '-' || *p == '+') ? 1 : 0;
    std::uint64_t w = 0;
    const char* const interi = p;
    for (; p < limite && cifra(*p); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
    std::size_t decimali = 0;
    std::size_t n = static_cast<std::size_t>(p - interi);
    if (*p == '.') {
        const char* const primo = ++p;
        for (; p < limite && cifra(*p); ++p) w = w * 10 + static_cast<std::uint64_t>(*p - '0');
        decimali = static_cast<std::size_t>(p - primo);
        n += decimali;
    }
    // Anything else (no digits, an exponent, more digits than one integer
    // holds exactly, or a text this long) is for the whole path.
    if (n == 0 || n > 19 || p >= limite || *p == 'e' || *p == 'E' || w > (std::uint64_t{1} << 53) || decimali > 22) {
        return false;
    }
    // The same single rounding as the whole path.
    double d = esatta(w, -static_cast<std::int64_t>(decimali));
    // The minus as the sign bit (d is not negative), rather than a branch
    // on a sign that comes at random.
    d = bit_cast<double>(bit_cast<std::uint64_t>(d) | (static_cast<std::uint64_t>(negativo) << 63));
    valore = static_cast<float>(d);
    pos_ += static_cast<std::size_t>(p - inizio);
    return true;
}

// Out of line: the paths that take a number call `avanza` in many places.
void Lettore::copia() { copia_->push_back(buf_[pos_]); }

Lettura Lettore::leggi_reale(float& valore, std::string& testo) {
    testo.clear();
    if (!salta_spazi()) return Lettura::finita;
    copia_ = &testo;
    const Lettura l = leggi_reale_intero(valore);
    copia_ = nullptr;
    if (l != Lettura::valore) testo.clear();
    return l;
}

Lettura Lettore::leggi_reale_intero(float& valore) {
    if (!salta_spazi()) return Lettura::finita;

    // The number is kept as "-0.DDD…e<exp>", ready for from_chars.
    char testo[max_cifre + 32];
    testo[0] = '-';
    testo[1] = '0';
    testo[2] = '.';
    char* const cifre = testo + 3;
    std::size_t significative = 0;
    bool sticky = false;
    bool negativo = false;
    bool cifre_viste = false;
    bool punto = false;
    std::int64_t esponente = 0;  // value = 0.cifre × 10^esponente

    int c = sbircia();
    if (c == '+' || c == '-') {
        negativo = c == '-';
        avanza();
        c = sbircia();
    }
    for (;; avanza(), c = sbircia()) {
        if (cifra(c)) {
            cifre_viste = true;
            if (c == '0' && significative == 0 && !sticky) {
                if (punto) esponente = satura(esponente - 1);
                continue;
            }
            if (significative < max_cifre) {
                cifre[significative++] = static_cast<char>(c);
            } else if (c != '0') {
                sticky = true;
            }
            if (!punto) esponente = satura(esponente + 1);
        } else if (c == '.' && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    if (cifre_viste && (c == 'e' || c == 'E')) {
        avanza();
        c = sbircia();
        bool esp_negativo = false;
        if (c == '+' || c == '-') {
            esp_negativo = c == '-';
            avanza();
            c = sbircia();
        }
        std::int64_t esp = 0;
        for (; cifra(c); avanza(), c = sbircia()) {
            if (esp < max_esponente) esp = esp * 10 + (c - '0');
        }
        esponente = satura(esponente + (esp_negativo ? -esp : esp));
    }
    if (!cifre_viste) {
        scarta_voce();
        return Lettura::non_valido;
    }
    if (significative == 0) {
        valore = negativo ? -0.0f : 0.0f;
        return Lettura::valore;
    }
    // (A sticky digit means 800 digits were kept: never the fast case.)
    if (const auto d = conversione_breve_esatta(cifre, significative, esponente - static_cast<std::int64_t>(significative))) {
        valore = static_cast<float>(negativo ? -*d : *d);
        return Lettura::valore;
    }
    if (esponente > esponente_fuori_scala) esponente = esponente_fuori_scala;
    if (esponente < -esponente_fuori_scala) esponente = -esponente_fuori_scala;

    char* p = cifre + significative;
    if (sticky) *p++ = '1';
    *p++ = 'e';
    p = std::to_chars(p, testo + sizeof testo, esponente).ptr;

    const char* inizio = negativo ? testo : testo + 1;
    double d = 0;
    const auto r = leggi_double(inizio, p, d);
    if (r.ec != std::errc{}) {
        scarta_voce();
        return Lettura::non_valido;
    }
    valore = static_cast<float>(d);  // the second rounding: double to float, to nearest even
    return Lettura::valore;
}

}  // namespace console
