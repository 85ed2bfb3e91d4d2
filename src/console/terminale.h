// The terminal the program talks to, when there is one: clearing the screen
// and waiting for a key. "Not a terminal" is an ordinary mode: clearing then
// writes nothing and a pause does not wait, so piped sessions give a clean
// transcript and never stop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace console {

class Terminale {
public:
    virtual ~Terminale() = default;

    // Clears the screen, when standard output is one, in one of two ways:
    // - returns the sequence to write into the output for it
    //   (`sequenza_pulizia`): on POSIX terminals, in the page, and in a
    //   Windows console that takes escape sequences;
    // - or, in a Windows console that takes none, writes out what came
    //   before through `svuota`, clears the window itself, and returns an
    //   empty text.
    // Returns an empty text too when there is no screen.
    virtual std::string_view pulisci(const std::function<void()>& svuota) = 0;

    // Can a pause wait for a key? (Output is a terminal, and the controlling
    // terminal can be read.)
    virtual bool puo_attendere() = 0;

    // Waits for one key press, read from the terminal itself. `pronto` shows
    // the prompt once keys are being waited for. Whole lines typed ahead
    // before then are input, never the key: on POSIX and Windows they are
    // appended to `anticipo`, to be read by the program later; the page's
    // terminal keeps them in its own line mode, and leaves `anticipo` alone.
    // A line half typed, with no Enter yet, is the key: the pause ends at
    // once, after `pronto`, and the half line is gone, as it would
    // otherwise reach the next question unseen. Returns `ingresso_aperto`,
    // or what else a POSIX terminal found on standard input after those
    // bytes: its end (0, a Ctrl-D typed ahead) or a read error (its errno
    // value). Windows and the page always return `ingresso_aperto`: there
    // the end of the input shows at the program's next read.
    virtual int attendi_tasto(std::string& anticipo, const std::function<void()>& pronto) = 0;
};

inline constexpr int ingresso_aperto = -1;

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

// The process's own terminal (standard input, output and the controlling
// terminal), one for the whole run.
Terminale& terminale_di_sistema();

// No terminal at all: for piped sessions, tests and fuzzing.
class NessunTerminale final : public Terminale {
public:
    std::string_view pulisci(const std::function<void()>&) override { return {}; }
    bool puo_attendere() override { return false; }
    int attendi_tasto(std::string&, const std::function<void()>&) override { return ingresso_aperto; }
};

}  // namespace console
