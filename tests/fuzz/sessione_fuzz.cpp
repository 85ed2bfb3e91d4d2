// Any bytes as a whole session, in memory, with no terminal: the session
// must end, with an exit status and messages that agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"
#include "menu/sessione.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
    const std::string_view testo(reinterpret_cast<const char*>(dati), n);
    console::SorgenteTesto ingresso(testo, 1 + n % 7);  // odd block sizes too
    console::DestinazioneTesto uscita, errori;
    console::NessunTerminale terminale;
    const int stato = menu::sessione(ingresso, uscita, errori, terminale);
    const bool coerente =
        (stato == 0 && errori.testo.empty()) ||
        (stato == 1 && errori.testo == "sarrus: input terminato prima della fine del calcolo\n");
    if (!coerente || uscita.testo.empty()) std::abort();
    return 0;
}
