// The console services every screen uses: texts and reals written
// to standard output, a choice and reals read from standard input, clearing
// the screen and pausing for a key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/fine_sessione.h"
#include "console/lettore.h"
#include "console/scrittore.h"
#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"

namespace console {

// Each service may end the session by throwing fine_sessione.

void pulisci_schermo();
void pausa();

// Where the writing services below write, while a Canali lives.
extern Scrittore* uscita_attiva;

// A literal text: its length is known when the program is built, so writing
// it is one copy of a known size into the output buffer.
template <std::size_t N>
inline void scrivi(const char (&letterale)[N]) {
    uscita_attiva->scrivi(std::string_view(letterale, N - 1));
}
inline void scrivi(std::string_view testo) { uscita_attiva->scrivi(testo); }
inline void scrivi_reale(float x) { uscita_attiva->scrivi_reale(x); }

namespace dettaglio {
template <std::size_t N>
inline void metti(Tratto& t, const char (&letterale)[N]) {
    t(letterale);
}
inline void metti(Tratto& t, std::string_view testo) { t(testo); }
inline void metti(Tratto& t, float x) { t.reale(x); }
}  // namespace dettaglio

// Texts and reals, one after another: the literals as copies of a known
// size, the reals in their %g form. A screen writes its working this way,
// a few calls in all, each one a run of the writer's own.
template <class... Parti>
    requires(sizeof...(Parti) > 1)
inline void scrivi(const Parti&... parti) {
    Tratto t(*uscita_attiva);
    (dettaglio::metti(t, parti), ...);
}

namespace dettaglio {
// What was written so far goes out, and what follows is of kind `g`.
void nuovo_genere(Genere g);
// scrivi_come and scrivi_e_chiedi below, for one text, where the terminal
// is told: out of line, one call where they are used.
void scrivi_come(Genere g, std::string_view testo);
void scrivi_e_chiedi(std::string_view testo);
}  // namespace dettaglio

// As scrivi, for a piece of the screen of kind `g` (a prompt, a result
// line, a refusal, the pause), where the terminal is told (generi_detti):
// elsewhere just the same as scrivi. Always in line: on the page a
// function of its own would be one more built to stop and start again at a
// wait (see ASYNCIFY_REMOVE in src/CMakeLists.txt), as everything that
// writes is.
template <class... Parti>
[[gnu::always_inline]] inline void scrivi_come(Genere g, const Parti&... parti) {
    if constexpr (!generi_detti) {
        scrivi(parti...);
    } else if constexpr (sizeof...(Parti) == 1 && (std::is_convertible_v<const Parti&, std::string_view> && ...)) {
        dettaglio::scrivi_come(g, std::string_view(parti...));
    } else {
        dettaglio::nuovo_genere(g);
        scrivi(parti...);
        dettaglio::nuovo_genere(Genere::testo);
    }
}

// A screen's text whose last line, not ended, is the prompt of the
// question that follows.
template <std::size_t N>
inline void scrivi_e_chiedi(const char (&testo)[N]) {
    if constexpr (generi_detti) dettaglio::scrivi_e_chiedi(std::string_view(testo, N - 1));
    else scrivi(testo);
}

// The first byte of the next character that is not white space (a UTF-8
// character is taken whole). At the end of the input, ends the session with
// stato 0.
int leggi_scelta();

// Where the reading services read, while a Canali lives.
extern Lettore* ingresso_attivo;

// The input has ended, where a plain end gives `stato`: ends the session.
[[noreturn]] void ingresso_finito(int stato);

namespace dettaglio {
// What the screen wrote before is written out, then the terminal is told.
void risposta_letta();
}  // namespace dettaglio

// After each answer a screen reads: tells the terminal that asked to know
// (dopo_una_lettura).
inline void letta_una_risposta() {
    if (dopo_una_lettura) [[unlikely]] dettaglio::risposta_letta();
}

namespace dettaglio {
// A read's outcome for a screen: the end of the input ends the session.
inline Lettura letto(Lettura l) {
    if (l == Lettura::finita) [[unlikely]] ingresso_finito(1);
    return l;
}
}  // namespace dettaglio

// Reads a real into `valore`: Lettura::valore, or why the item there is no
// real (it has been discarded and `valore` is unchanged). At the end of the
// input, ends the session with stato 1.
inline Lettura leggi_reale(float& valore) { return dettaglio::letto(ingresso_attivo->leggi_reale(valore)); }
// The same, keeping in `letto` the text the real was read from and its parts.
inline Lettura leggi_reale(float& valore, Letto& letto) {
    return dettaglio::letto(ingresso_attivo->leggi_reale(valore, letto));
}

// Whether a comma waits right after the number the last read took, which
// no read of a real has taken ("4,5" read as 4 leaves ",5").
inline bool virgola_dopo_il_numero() { return ingresso_attivo->virgola_dopo_il_numero(); }
// The first bytes of the item with that comma, or of the one refused as
// Lettura::virgola (Lettore::voce).
inline std::string_view voce_con_la_virgola() { return ingresso_attivo->voce(); }

// While one lives, the answers waited for are reals (a point's
// coordinates), as the terminal is told (si_leggono_reali). A screen makes
// one only on the page's path, so that elsewhere it costs nothing.
class LetturaDiReali {
public:
    LetturaDiReali() : prima_(si_leggono_reali) { si_leggono_reali = true; }
    ~LetturaDiReali() { si_leggono_reali = prima_; }
    LetturaDiReali(const LetturaDiReali&) = delete;
    LetturaDiReali& operator=(const LetturaDiReali&) = delete;

private:
    bool prima_;
};

// The streams and the terminal the services above talk over, while it
// lives. One at a time.
class Canali {
public:
    Canali(Sorgente& ingresso, Destinazione& uscita, Terminale& terminale);
    ~Canali();
    Canali(const Canali&) = delete;
    Canali& operator=(const Canali&) = delete;

    // Writes out whatever output is still buffered (may throw fine_sessione).
    void svuota();
};

}  // namespace console
