#include <charconv>
#include <cstdint>
#include <system_error>

#include "console/numeri/libreria.h"
#include "console/numeri/numeri.h"

namespace console {
namespace {

// Far outside the range of double: where the text overflows or underflows
// whatever its digits, and from_chars still says so.
constexpr std::int64_t esponente_fuori_scala = 100'000;

}  // namespace

bool converti_con_le_cifre(const Decimale& d, double& valore) {
    if (d.significative == 0) {
        valore = d.negativo ? -0.0 : 0.0;
        return true;
    }
    // The digits as "-0.DDD…e<exp>", for from_chars.
    char testo[Decimale::max_cifre + 32];
    char* p = testo;
    if (d.negativo) *p++ = '-';
    *p++ = '0';
    *p++ = '.';
    for (std::size_t i = 0; i < d.significative; ++i) *p++ = d.cifre[i];
    if (d.sticky) *p++ = '1';
    *p++ = 'e';
    std::int64_t esponente = d.esponente;
    if (esponente > esponente_fuori_scala) esponente = esponente_fuori_scala;
    if (esponente < -esponente_fuori_scala) esponente = -esponente_fuori_scala;
    p = std::to_chars(p, testo + sizeof testo, esponente).ptr;
    double v = 0;
    if (leggi_double(testo, p, v).ec != std::errc{}) return false;
    valore = v;
    return true;
}

}  // namespace console
