// The number reader against an independent conversion: the C library's
// strtod on the very text the reader took.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/lettore.h"
#include "console/terminale/flussi.h"

namespace {

bool spazio(char c) { return std::strchr(" \t\n\v\f\r", c) != nullptr && c != '\0'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    console::SorgenteTesto sorgente(testo, 1 + n % 5);
    console::Lettore lettore(sorgente);
    float valore = 42.0f;
    const console::Lettura esito = lettore.leggi_reale(valore);

    std::size_t rimasti = 0;
    while (lettore.sbircia() >= 0) {
        lettore.avanza();
        ++rimasti;
    }
    std::size_t inizio = 0;
    while (inizio < n && spazio(testo[inizio])) ++inizio;
    const std::size_t presi = n - rimasti;

    if (esito == console::Lettura::finita) {
        if (inizio != n) std::abort();
        return 0;
    }
    if (presi <= inizio) std::abort();  // a read always takes something
    // A fresh reader has taken no number, so no comma comes right after one.
    if (esito == console::Lettura::virgola) std::abort();
    if (esito != console::Lettura::valore) {
        if (valore != 42.0f) std::abort();
        // Refused: either no number starts the item, or it is beyond double,
        // too large or too small as the reader says.
        const std::string voce(testo.substr(inizio, presi - inizio));
        char* fine = nullptr;
        const double d = std::strtod(voce.c_str(), &fine);
        const std::string numero(voce.c_str(), static_cast<std::size_t>(fine - voce.c_str()));
        const bool nostra_forma = !numero.empty() && numero.find_first_not_of("+-.0123456789eE") == std::string::npos;
        const bool troppo_grande = nostra_forma && std::isinf(d);
        const bool troppo_piccolo =
            nostra_forma && d == 0 && numero.find_first_of("123456789") < numero.find_first_of("eE");
        const console::Lettura attesa = troppo_grande    ? console::Lettura::troppo_grande
                                        : troppo_piccolo ? console::Lettura::troppo_piccolo
                                        : nostra_forma   ? console::Lettura::valore
                                                         : console::Lettura::non_valido;
        if (esito != attesa) std::abort();
        return 0;
    }

    // The text taken contains only signs, digits, points and exponent
    // markers; strtod converts its longest numeric prefix.
    const std::string preso(testo.substr(inizio, presi - inizio));
    if (preso.find_first_not_of("+-.0123456789eE") != std::string::npos) std::abort();
    errno = 0;
    char* fine = nullptr;
    const double d = std::strtod(preso.c_str(), &fine);
    if (fine == preso.c_str() || std::isinf(d) || std::isnan(d)) std::abort();
    const bool cifra_non_nulla = preso.substr(0, static_cast<std::size_t>(fine - preso.c_str()))
                                     .find_first_of("123456789") < preso.find_first_of("eE");
    if (d == 0 && cifra_non_nulla) std::abort();  // an underflow the reader should have refused
    const float atteso = static_cast<float>(d);
    if (std::memcmp(&atteso, &valore, sizeof valore) != 0) std::abort();
    return 0;
}
