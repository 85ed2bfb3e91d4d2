/*
 * Reads consume a view from its front; writes gather in a string.
 */
#include "console/terminale/flussi.h"

#include <algorithm>
#include <cstring>

namespace console {

std::ptrdiff_t SorgenteTesto::leggi(char* p, std::size_t n) {
    // With blocco_ 4 and ample n, 10 bytes come as 4, 4, 2, then 0.
    const std::size_t k = std::min({n, blocco_, testo_.size()});
    std::memcpy(p, testo_.data(), k);
    testo_.remove_prefix(k);
    return static_cast<std::ptrdiff_t>(k);
}

int DestinazioneTesto::scrivi(const char* p, std::size_t n) {
    // A failed write leaves testo unchanged.
    if (errore != 0) return errore;
    testo.append(p, n);
    return 0;
}

}  // namespace console
