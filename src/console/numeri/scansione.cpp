#include "console/numeri/numeri.h"

namespace console {
namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// Exponents are saturated far outside the range of double, where the text
// overflows or underflows whatever the exact figure.
constexpr std::int64_t max_esponente = 1'000'000'000'000'000;

std::int64_t satura(std::int64_t e) {
    return e > max_esponente ? max_esponente : e < -max_esponente ? -max_esponente : e;
}

}  // namespace

const char* Scansione::avanza_lungo(const char* p, const char* fine) {
    Decimale& d = d_;
    switch (dove_) {
        case Dove::segno:
            d.negativo = d.breve = d.sticky = false;
            d.significative = 0;
            d.esponente = 0;
            d.primi = 0;
            if (p == fine) return p;
            if (*p == '+' || *p == '-') {
                d.negativo = *p == '-';
                ++p;
            }
            dove_ = Dove::mantissa;
            [[fallthrough]];
        case Dove::mantissa: {
            // In locals, not in the members: a store of a digit could alias
            // them, and they would be stored and loaded around every one.
            std::size_t n = d.significative;
            std::uint64_t w = d.primi;
            std::int64_t e = d.esponente;  // saturated once, at the end
            bool punto = punto_;
            bool viste = d.cifre_viste;
            bool sticky = d.sticky;
            char* const cifre = d.cifre;
            const auto aggiungi = [&](unsigned c) {
                if (n < 19) {
                    w = w * 10 + c;
                    cifre[n++] = static_cast<char>('0' + c);
                } else if (n < Decimale::max_cifre) {
                    cifre[n++] = static_cast<char>('0' + c);
                } else if (c != 0) {
                    sticky = true;
                }
            };
            const auto cifra_in = [](const char* q) {
                return static_cast<unsigned>(static_cast<unsigned char>(*q)) - '0';
            };
            for (;;) {
                if (!punto) {
                    // Before the point every significant digit moves it on;
                    // leading zeros are nothing.
                    for (unsigned c; p != fine && (c = cifra_in(p)) <= 9; ++p) {
                        viste = true;
                        if (c == 0 && n == 0 && !sticky) continue;
                        aggiungi(c);
                        ++e;
                    }
                    if (p != fine && *p == '.') {
                        punto = true;
                        ++p;
                        continue;
                    }
                } else {
                    // After it, zeros before the first significant digit
                    // move it back.
                    for (unsigned c; p != fine && (c = cifra_in(p)) <= 9; ++p) {
                        viste = true;
                        if (c == 0 && n == 0 && !sticky) {
                            --e;
                            continue;
                        }
                        aggiungi(c);
                    }
                }
                break;
            }
            d.significative = n;
            d.primi = w;
            d.esponente = e;
            punto_ = punto;
            d.cifre_viste = viste;
            d.sticky = sticky;
        }
            if (p == fine) return p;
            // An exponent only after a digit: "e5" is no number.
            if (!d.cifre_viste || (*p != 'e' && *p != 'E')) {
                chiudi();
                return p;
            }
            ++p;
            dove_ = Dove::e_segno;
            [[fallthrough]];
        case Dove::e_segno:
            if (p == fine) return p;
            if (*p == '+' || *p == '-') {
                esponente_negativo_ = *p == '-';
                ++p;
            }
            dove_ = Dove::esponente;
            [[fallthrough]];
        case Dove::esponente:
            for (; p != fine && cifra(*p); ++p) {
                if (esp_ < max_esponente) esp_ = esp_ * 10 + (*p - '0');
            }
            if (p == fine) return p;
            chiudi();
            return p;
    }
    return p;
}

void Scansione::chiudi() {
    if (stato_ == Stato::finita) return;
    stato_ = Stato::finita;
    // The digits moved the point by at most one a byte, so no count of them
    // comes near the limits of the type before this.
    if (dove_ == Dove::segno) return;  // nothing taken, or the short form
    d_.esponente = satura(d_.esponente);
    if (dove_ == Dove::e_segno || dove_ == Dove::esponente) {
        d_.esponente = satura(d_.esponente + (esponente_negativo_ ? -esp_ : esp_));
    }
}

std::size_t cifre_ed_esponente(const Decimale& d, char (&cifre)[Decimale::max_cifre], std::int64_t& esponente) {
    if (!d.breve) {
        for (std::size_t i = 0; i < d.significative; ++i) cifre[i] = d.cifre[i];
        esponente = d.esponente;
        return d.significative;
    }
    // intero × 10^−decimali: its digits without the leading zeros, which the
    // integer has already dropped.
    char rovescio[20];
    std::size_t n = 0;
    for (std::uint64_t w = d.intero; w != 0; w /= 10) rovescio[n++] = static_cast<char>('0' + w % 10);
    for (std::size_t i = 0; i < n; ++i) cifre[i] = rovescio[n - 1 - i];
    esponente = static_cast<std::int64_t>(n) - d.decimali;
    return n;
}

}  // namespace console
