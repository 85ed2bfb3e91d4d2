#include "geometry/coordinate.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "geometry/resoconto.h"

namespace geometry {
namespace {

using console::Lettura;

// An item as a message quotes it: whole when it is short and printable
// ASCII, like the program's own texts, and cut with "..." otherwise, so
// that the message keeps within 80 columns and no control byte reaches the
// terminal.
std::string citata(std::string_view voce) {
    constexpr std::size_t intera = 10, tagliata = 7;
    static_assert(intera < console::Lettore::voce_tenuta);
    const auto stampabile = [](char c) { return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x7f; };
    std::size_t n = 0;
    while (n < voce.size() && stampabile(voce[n])) ++n;
    if (n == voce.size() && n <= intera) return std::string(voce);
    return std::string(voce.substr(0, std::min(n, tagliata))) + "...";
}

constexpr char domanda_x[] = "\tinserisci il valore di " "x : ";
constexpr char domanda_y[] = "\tinserisci il valore di " "y : ";

// Every screen's last point fills the worksheet's last row.
constexpr int ultima_riga = 2;

}  // namespace

// The comma that followed the number read into column `colonna` (0 for x,
// 1 for y) of row `riga`: the item it begins, the rule, and the value the
// coordinate was given.
void DomandeDeiPunti::virgola(int colonna, int riga) const {
    console::scrivi("\tValore non valido: \"", citata(console::voce_con_la_virgola()),
                    "\". Per i decimali si usa il punto (1.5):\n\tla ", colonna == 0 ? "x" : "y", " di ",
                    std::string_view(nomi_[riga]), " e' stata letta come ", m_.cella[riga][colonna], ".\n");
}

// Why the answer for `asse` of the point being asked for was refused,
// before it is asked for again. Out of the way of the reads (cold, never
// in line in them), which keep their registers for themselves.
[[gnu::cold]] void DomandeDeiPunti::rifiuto(Lettura l, char asse) const {
    switch (l) {
        case Lettura::troppo_grande:
            console::scrivi("\tNumero troppo grande, in valore assoluto, per essere letto\n");
            return;
        case Lettura::troppo_piccolo:
            console::scrivi("\tNumero troppo piccolo, in valore assoluto, per essere letto\n");
            return;
        case Lettura::virgola:
            // The number before it went to the x of this point, or to the y
            // of the one before.
            if (asse == 'y') {
                virgola(0, riga_);
                return;
            }
            if (riga_ > 0 && nomi_[riga_ - 1]) {
                virgola(1, riga_ - 1);
                return;
            }
            break;
        case Lettura::valore:
        case Lettura::non_valido:
        case Lettura::finita: break;
    }
    console::scrivi("\tValore non valido: scrivi un numero, con il punto per i decimali (2.5)\n");
}

// `domanda` is "\tinserisci il valore di " followed by "x : " or "y : ";
// `leggi(v)` reads the answer.
template <char asse, std::size_t N, class Leggi>
float DomandeDeiPunti::chiedi(const char (&domanda)[N], Leggi leggi) {
    float v = 0;
    for (;;) {
        console::scrivi(domanda);
        const Lettura l = leggi(v);
        if (l == Lettura::valore) [[likely]] {
            console::letta_una_risposta();
            return v;
        }
        console::letta_una_risposta();
        rifiuto(l, asse);
    }
}

template <class LeggiX, class LeggiY>
void DomandeDeiPunti::punto(int riga, LeggiX leggi_x, LeggiY leggi_y) {
    riga_ = riga;
    m_.imposta(riga, 0, chiedi<'x'>(domanda_x, leggi_x));
    m_.imposta(riga, 1, chiedi<'y'>(domanda_y, leggi_y));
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
    if (riga == ultima_riga && console::virgola_dopo_il_numero()) [[unlikely]] virgola(1, riga);
    console::scrivi("\n");
}

}  // namespace geometry
