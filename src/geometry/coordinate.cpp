#include "geometry/coordinate.h"

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "console/numeri/numeri.h"
#include "geometry/resoconto.h"

namespace geometry {
namespace {

using console::Lettura;

// The text `t` at `p`: returns its end.
char* metti(char* p, const char* t) {
    while (*t) *p++ = *t++;
    return p;
}

// An item as a message quotes it, at `p`: whole when it is short and
// printable ASCII, like the program's own texts, and cut with "..."
// otherwise, so that the message keeps within 80 columns and no control
// byte reaches the terminal. Returns its end, at most `intera` bytes on.
constexpr std::size_t intera = 10, tagliata = 7;
static_assert(intera < console::Lettore::voce_tenuta && tagliata + 3 <= intera);
char* citata(char* p, std::string_view voce) {
    const char* const v = voce.data();
    const std::size_t tutta = voce.size();
    std::size_t n = 0;
    while (n < tutta && static_cast<unsigned char>(v[n]) > ' ' && static_cast<unsigned char>(v[n]) < 0x7f) ++n;
    const bool tagliare = n < tutta || n > intera;
    if (tagliare && n > tagliata) n = tagliata;
    for (std::size_t i = 0; i < n; ++i) *p++ = v[i];
    return tagliare ? metti(p, "...") : p;
}

constexpr char domanda_x[] = "\tinserisci il valore di " "x : ";
constexpr char domanda_y[] = "\tinserisci il valore di " "y : ";

// Every screen's last point fills the worksheet's last row.
constexpr int ultima_riga = 2;

}  // namespace

// The comma that followed the number read into column `colonna` (0 for x,
// 1 for y) of row `riga`: the item it begins, the rule, and the value the
// coordinate was given. Refused at a question (`a_capo`), it starts a line
// of its own: the item came with the number, in the same line, so that
// question did not wait and nothing typed after it ended its line. Put
// together first and written at once: a message that seldom shows costs
// the program little code.
void DomandeDeiPunti::virgola(int colonna, int riga, bool a_capo) const {
    char testo[192];
    char* p = metti(testo, a_capo ? "\n\tValore non valido: \"" : "\tValore non valido: \"");
    p = citata(p, console::voce_con_la_virgola());
    p = metti(p, "\". Per i decimali si usa il punto (1.5):\n\tla ");
    p = metti(p, colonna == 0 ? "x" : "y");
    p = metti(p, " di ");
    p = metti(p, nomi_[riga]);
    p = metti(p, " e' stata letta come ");
    p = console::forma_g(p, testo + sizeof testo, m_.cella[riga][colonna]);
    p = metti(p, ".\n");
    console::scrivi_come(console::Genere::rifiuto, std::string_view(testo, static_cast<std::size_t>(p - testo)));
}

// Why the answer to the point's x, or (`y`) to its y, was refused, said
// once the answer counts as taken, before it is asked for again. Out of
// the way of the reads, which keep their registers for themselves.
void DomandeDeiPunti::rifiuto(Lettura l, bool y) const {
    console::letta_una_risposta();
    if (l == Lettura::virgola) {
        // The number before it went to the x of this point, or to the y of
        // the one before.
        if (y) return virgola(0, riga_, true);
        if (riga_ > 0 && nomi_[riga_ - 1]) return virgola(1, riga_ - 1, true);
    }
    const char* testo = "\tValore non valido: scrivi un numero, con il punto per i decimali (2.5)\n";
    if (l == Lettura::troppo_grande) testo = "\tNumero troppo grande, in valore assoluto, per essere letto\n";
    if (l == Lettura::troppo_piccolo) testo = "\tNumero troppo piccolo, in valore assoluto, per essere letto\n";
    console::scrivi_come(console::Genere::rifiuto, std::string_view(testo));
}

// `domanda` is "\tinserisci il valore di " followed by "x : " or (`y`)
// "y : "; `leggi(v)` reads the answer.
template <bool y, std::size_t N, class Leggi>
float DomandeDeiPunti::chiedi(const char (&domanda)[N], Leggi leggi) {
    float v = 0;
    for (;;) {
        console::scrivi_come(console::Genere::invito, domanda);
        const Lettura l = leggi(v);
        if (l != Lettura::valore) [[unlikely]] {
            rifiuto(l, y);
            continue;
        }
        console::letta_una_risposta();
        return v;
    }
}

template <class LeggiX, class LeggiY>
void DomandeDeiPunti::punto(int riga, LeggiX leggi_x, LeggiY leggi_y) {
    riga_ = riga;
    m_.imposta(riga, 0, chiedi<false>(domanda_x, leggi_x));
    m_.imposta(riga, 1, chiedi<true>(domanda_y, leggi_y));
}

void DomandeDeiPunti::leggi(int riga, LettiDelPunto* letti) {
    if (letti) [[unlikely]] {
        const console::LetturaDiReali reali;
        console::Letto (&l)[2] = *letti;
        punto(riga, [&](float& v) { return console::leggi_reale(v, l[0]); },
              [&](float& v) { return console::leggi_reale(v, l[1]); });
    } else {
        const auto leggi = [](float& v) { return console::leggi_reale(v); };
        punto(riga, leggi, leggi);
    }
    // After the last point's y, nothing reads on to a comma that follows
    // it: said before the screen is cleared for the working.
    if (riga == ultima_riga && console::virgola_dopo_il_numero()) [[unlikely]] virgola(1, riga, false);
    console::scrivi("\n");
}

}  // namespace geometry
