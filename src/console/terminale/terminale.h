// The terminal the program talks to, when there is one: clearing the screen
// and waiting for a key. "Not a terminal" is an ordinary mode: clearing then
// writes nothing and a pause does not wait, so piped sessions give a clean
// transcript and never stop.
#pragma once

#include <string>
#include <string_view>

#include "generi_detti.h"

namespace console {

// What a piece of the screen is: the program's text, of which the console
// services know a question's prompt, a result line, the message of an
// answer refused and the pause's prompt; the clearing; and what the line
// mode adds, the echo of what is typed and the no-break spaces that fill a
// row before a word carried to the next one. The page's script has the
// same list, in this order (programma.js).
enum class Genere : unsigned char { testo, invito, risultato, rifiuto, pausa, pulizia, eco, riempimento };

// How the screen is cleared, when standard output is one.
enum class Pulizia : unsigned char {
    nessuna,    // no screen: nothing at all
    sequenza,   // `sequenza_pulizia`, written into the output in its place
    finestra,   // the terminal clears its window itself (pulisci_finestra),
                // once what came before is written out
};

// What a pause found: the input typed ahead, and how the input stands.
struct Attesa {
    enum class Ingresso : unsigned char { aperto, finito, errore };
    // Whole lines typed before the pause, and whatever followed the key:
    // input for the program, in order.
    std::string anticipo;
    Ingresso ingresso = Ingresso::aperto;
    int errore = 0;  // the errno value of a read error
};

// What a pause shows while it waits for its key.
class Invito {
public:
    // Writes the prompt out: once the key is being waited for, and again
    // whenever the wait resumes.
    virtual void mostra() = 0;

protected:
    ~Invito() = default;
};

class Terminale {
public:
    virtual ~Terminale() = default;

    virtual Pulizia pulisci() = 0;
    // For Pulizia::finestra.
    virtual void pulisci_finestra() {}

    // Can a pause wait for a key? (Output is a terminal, and the terminal
    // can be read.)
    virtual bool puo_attendere() = 0;

    // Waits for one key press, read from the terminal itself, with
    // `invito` on the screen. Whole lines typed ahead are input, never the
    // key. A line half typed, with no Enter yet, is the key: the pause ends
    // at once, after the prompt, and the half line is gone, as it would
    // otherwise reach the next question unseen.
    virtual Attesa attendi_tasto(Invito& invito) = 0;
};

// For attendi_tasto: of the text typed ahead that `anticipo` holds from
// `da` on, whole lines stay and a line half typed after them is taken
// away. Returns whether there was one (the pause's key).
inline bool togli_riga_a_meta(std::string& anticipo, std::size_t da) {
    const std::size_t fine_riga = anticipo.rfind('\n');
    const std::size_t inizio = fine_riga == std::string::npos || fine_riga < da ? da : fine_riga + 1;
    if (inizio >= anticipo.size()) return false;
    anticipo.resize(inizio);
    return true;
}

// Home, then erase the screen. Never the scrollback, which holds the user's
// earlier results.
inline constexpr std::string_view sequenza_pulizia = "\x1b[H\x1b[2J";

// What the console services tell the terminal as a screen reads its
// answers: the page's terminal listens, the others leave both alone.
// Whether the answers waited for are reals (a point's coordinates): the
// page points out a decimal comma as the answer is typed.
inline bool si_leggono_reali = false;
// What the services write now, where generi_detti: they set it once what
// they wrote before is written out, so that each write is of one kind.
inline Genere genere_scritto = Genere::testo;
// Called after each answer a screen reads, where set, once what the screen
// wrote before it is written out: what it asked is then answered.
inline void (*dopo_una_lettura)() = nullptr;

// The process's own terminal (standard input, output and the controlling
// terminal), one for the whole run.
Terminale& terminale_di_sistema();

// No terminal at all: for piped sessions, tests and fuzzing.
class NessunTerminale final : public Terminale {
public:
    Pulizia pulisci() override { return Pulizia::nessuna; }
    bool puo_attendere() override { return false; }
    Attesa attendi_tasto(Invito&) override { return {}; }
};

}  // namespace console
