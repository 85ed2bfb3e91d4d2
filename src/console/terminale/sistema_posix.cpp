// POSIX systems: the descriptors, and the terminal (termios and signals).
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminale/flussi.h"
#include "console/terminale/tasto.h"
#include "console/terminale/terminale.h"

namespace console {
namespace {

// Multi-byte keys (arrows, function keys, Alt+letter) arrive within a few
// milliseconds of their first byte; a lone Esc has nothing after it.
constexpr int attesa_seguito_ms = 40;

template <class F>
auto senza_eintr(F f) {
    for (;;) {
        auto r = f();
        if (r >= 0 || errno != EINTR) return r;
    }
}

// A descriptor left non-blocking by whoever started us: wait until it is
// ready instead of spinning.
bool attendi_pronto(int fd, short evento) {
    pollfd pf{fd, evento, 0};
    return senza_eintr([&] { return ::poll(&pf, 1, -1); }) >= 0;
}

// A question stopped by Ctrl+Z and continued with fg shows its prompt
// again, as a pause does: the shell's own lines have pushed it away. Only
// where both ends are a terminal: a pipe's transcript never gets it.
const bool sul_terminale = ::isatty(0) != 0 && ::isatty(1) != 0;
// The line the screen is on: what was written since its last line end,
// by the program and by the terminal's echo of what it read.
std::string riga_in_corso;
volatile std::sig_atomic_t continuato = 0;

void sulla_riga(std::string_view v) {
    const std::size_t a_capo = v.rfind('\n');
    if (a_capo == std::string_view::npos) riga_in_corso.append(v);
    else riga_in_corso.assign(v.substr(a_capo + 1));
}

// An answer read is on the screen too, echoed: after its Enter, the next
// question starts a line of its own.
void letto_dal_terminale(int fd, const char* p, ssize_t r) {
    termios t{};
    if (r <= 0 || ::tcgetattr(fd, &t) != 0 || (t.c_lflag & (ECHO | ECHONL)) == 0) return;
    sulla_riga(std::string_view(p, static_cast<std::size_t>(r)));
}

void al_continuare(int) { continuato = 1; }

// While a question waits: SIGCONT interrupts the read (no SA_RESTART).
class AscoltaIlContinuare {
public:
    AscoltaIlContinuare() {
        struct sigaction sa {};
        sa.sa_handler = al_continuare;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;
        sigaction(SIGCONT, &sa, &vecchia_);
    }
    ~AscoltaIlContinuare() { sigaction(SIGCONT, &vecchia_, nullptr); }
    AscoltaIlContinuare(const AscoltaIlContinuare&) = delete;
    AscoltaIlContinuare& operator=(const AscoltaIlContinuare&) = delete;

private:
    struct sigaction vecchia_ {};
};

ssize_t leggi_la_domanda(int fd, char* p, std::size_t n) {
    AscoltaIlContinuare ascolta;
    continuato = 0;
    for (;;) {
        const ssize_t r = ::read(fd, p, n);
        if (r >= 0) letto_dal_terminale(fd, p, r);
        if (r >= 0 || errno != EINTR) return r;
        if (continuato) {
            continuato = 0;
            const std::string di_nuovo = "\r\x1b[K" + riga_in_corso;
            (void)senza_eintr([&] { return ::write(1, di_nuovo.data(), di_nuovo.size()); });
        }
    }
}

}  // namespace

SorgenteFd::SorgenteFd(int fd) : fd_(fd) {}

std::ptrdiff_t SorgenteFd::leggi(char* p, std::size_t n) {
    for (;;) {
        const ssize_t r = fd_ == 0 && sul_terminale ? leggi_la_domanda(fd_, p, n)
                                                    : senza_eintr([&] { return ::read(fd_, p, n); });
        if (r >= 0) return r;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !attendi_pronto(fd_, POLLIN)) return -errno;
    }
}

int DestinazioneFd::scrivi(const char* p, std::size_t n) {
    if (fd_ == 1 && sul_terminale) [[unlikely]] sulla_riga(std::string_view(p, n));
    while (n > 0) {
        const ssize_t r = senza_eintr([&] { return ::write(fd_, p, n); });
        if (r < 0) {
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !attendi_pronto(fd_, POLLOUT)) return errno;
            continue;
        }
        if (r == 0) return EIO;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

namespace {

// What the signal handlers need to put the terminal back. Set only while a
// pause holds the terminal in its own mode.
volatile std::sig_atomic_t fd_in_pausa = -1;
// Set once a pause stopped by Ctrl+Z has been continued: its prompt, which
// the shell's own lines have pushed away, is shown again.
volatile std::sig_atomic_t ripresa = 0;
termios impostazioni_utente;
termios impostazioni_pausa;

void al_segnale(int sig);

void installa(int sig, struct sigaction* vecchia) {
    struct sigaction sa {};
    sa.sa_handler = al_segnale;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: the pause's own loops retry
    sigaction(sig, &sa, vecchia);
}

void al_segnale(int sig) {
    const int errno_salvato = errno;
    const int fd = fd_in_pausa;
    if (fd >= 0) tcsetattr(fd, TCSANOW, &impostazioni_utente);
    if (sig == SIGTSTP) {
        // Stop with the user's settings in place; on continuing, take the
        // pause's mode again and go on waiting.
        signal(SIGTSTP, SIG_DFL);
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGTSTP);
        sigprocmask(SIG_UNBLOCK, &s, nullptr);
        raise(SIGTSTP);
        installa(SIGTSTP, nullptr);
        if (fd >= 0) tcsetattr(fd, TCSANOW, &impostazioni_pausa);
        ripresa = 1;
    } else {
        // End as the signal would have ended the program: it is blocked in
        // here and is delivered, with its default action, on return.
        signal(sig, SIG_DFL);
        raise(sig);
    }
    errno = errno_salvato;
}

// Holds the terminal in the pause's mode (no line editing, no echo, signals
// still on) and puts back the user's settings and signal handlers, exactly as
// they were, however the pause ends.
class ModoPausa {
public:
    explicit ModoPausa(int fd) : fd_(fd) {
        if (senza_eintr([&] { return tcgetattr(fd_, &impostazioni_utente); }) != 0) return;
        impostazioni_pausa = impostazioni_utente;
        impostazioni_pausa.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
        impostazioni_pausa.c_lflag |= ISIG;
        impostazioni_pausa.c_cc[VMIN] = 1;
        impostazioni_pausa.c_cc[VTIME] = 0;

        for (std::size_t i = 0; i < std::size(segnali); ++i) {
            struct sigaction attuale {};
            sigaction(segnali[i], nullptr, &attuale);
            // A signal the user's shell told us to ignore stays ignored.
            installati_[i] = attuale.sa_handler != SIG_IGN;
            if (installati_[i]) installa(segnali[i], &vecchie_[i]);
        }
        fd_in_pausa = fd_;
        // TCSANOW: switching must not throw away what was typed ahead.
        attivo_ = senza_eintr([&] { return tcsetattr(fd_, TCSANOW, &impostazioni_pausa); }) == 0;
    }

    ~ModoPausa() {
        if (fd_in_pausa < 0) return;
        // With the signals held back, none can come between putting the
        // settings back and forgetting the pause: a stop there would take
        // the pause's mode again on continuing, and leave it on for good.
        // What arrived meanwhile comes once the user's handlers are back.
        sigset_t tenuti, prima;
        sigemptyset(&tenuti);
        for (const int s : segnali) sigaddset(&tenuti, s);
        sigprocmask(SIG_BLOCK, &tenuti, &prima);
        senza_eintr([&] { return tcsetattr(fd_, TCSANOW, &impostazioni_utente); });
        fd_in_pausa = -1;
        for (std::size_t i = 0; i < std::size(segnali); ++i) {
            if (installati_[i]) sigaction(segnali[i], &vecchie_[i], nullptr);
        }
        sigprocmask(SIG_SETMASK, &prima, nullptr);
    }

    ModoPausa(const ModoPausa&) = delete;
    ModoPausa& operator=(const ModoPausa&) = delete;

    bool attivo() const { return attivo_; }

private:
    static constexpr int segnali[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
    int fd_;
    bool attivo_ = false;
    bool installati_[std::size(segnali)] = {};
    struct sigaction vecchie_[std::size(segnali)] = {};
};

class TerminalePosix final : public Terminale {
public:
    Pulizia pulisci() override { return schermo_ ? Pulizia::sequenza : Pulizia::nessuna; }

    bool puo_attendere() override {
        if (!schermo_ || rotto_) return false;
        if (tty_ == -2) tty_ = senza_eintr([] { return ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); });
        return tty_ >= 0;
    }

    Attesa attendi_tasto(Invito& invito) override {
        Attesa a;
        const int ingresso = attendi(a.anticipo, invito);
        if (ingresso == 0) a.ingresso = Attesa::Ingresso::finito;
        if (ingresso > 0) {
            a.ingresso = Attesa::Ingresso::errore;
            a.errore = ingresso;
        }
        return a;
    }

private:
    // Also a Ctrl-D typed ahead ends the input after the lines before it,
    // and a read error does too: `aperto`, 0 for the end, or the errno value.
    static constexpr int aperto = -1;

    int attendi(std::string& anticipo, Invito& invito) {
        const bool ingresso_terminale = ::isatty(0) != 0;
        // Whole lines typed ahead are readable now, and are input, not the
        // key; so is a Ctrl-D typed ahead.
        int ingresso = ingresso_terminale ? raccogli(0, anticipo) : aperto;
        ModoPausa modo(tty_);
        if (!modo.attivo()) return ingresso;
        if (ingresso_terminale && ingresso == aperto) {
            // The line being typed, readable only now that line editing is
            // off. Left as input, it would reach the next question unseen
            // (the screen is cleared) and beyond Backspace's reach: it is a
            // key pressed before the pause, and ends it. A line ended in the
            // meantime is input like the others.
            const std::size_t da = anticipo.size();
            ingresso = raccogli(0, anticipo);
            if (togli_riga_a_meta(anticipo, da)) {
                invito.mostra();
                return ingresso;
            }
        }
        // The prompt comes once the terminal is in the pause's mode: a key
        // pressed after it is seen is the key.
        ripresa = 0;
        invito.mostra();

        unsigned char c = 0;
        if (!byte(c, -1, &invito)) {
            rotto_ = true;  // the terminal hung up: no more pauses
            return ingresso;
        }
        resto_del_tasto(c, anticipo);
        return ingresso;
    }

    // Moves what `fd` holds right now into `dove`, without waiting.
    static int raccogli(int fd, std::string& dove) {
        char b[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (senza_eintr([&] { return ::poll(&p, 1, 0); }) <= 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                return aperto;
            }
            const ssize_t r = senza_eintr([&] { return ::read(fd, b, sizeof b); });
            if (r == 0) return 0;
            if (r < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? aperto : errno;
            dove.append(b, static_cast<std::size_t>(r));
        }
    }

    // One byte from the terminal within `ms` milliseconds (-1: no limit).
    // A stop and continue, or another signal, does not end the wait; after
    // a continue, the prompt is shown again, from the start of its line.
    bool byte(unsigned char& c, int ms, Invito* invito = nullptr) {
        for (;;) {
            pollfd p{tty_, POLLIN, 0};
            const int r = ::poll(&p, 1, ms);
            if (r < 0 && errno == EINTR) {
                if (ripresa && invito) {
                    ripresa = 0;
                    constexpr char a_capo[] = "\r\x1b[K";
                    (void)senza_eintr([&] { return ::write(tty_, a_capo, sizeof a_capo - 1); });
                    invito->mostra();
                }
                continue;
            }
            if (r <= 0) return false;
            const ssize_t n = senza_eintr([&] { return ::read(tty_, &c, 1); });
            if (n == 1) return true;
            if (n < 0 && errno == EAGAIN) continue;
            return false;
        }
    }

    // Reads the bytes that belong to the key that began with `c`, so that
    // none of them reaches the program. Bytes that turn out not to belong to
    // it are input typed after the key.
    void resto_del_tasto(unsigned char c, std::string& anticipo) {
        std::string tasto(1, static_cast<char>(c));
        std::size_t l = 0;
        while ((l = lunghezza_tasto(tasto, false)) == 0) {
            unsigned char b = 0;
            if (!byte(b, attesa_seguito_ms)) {
                l = lunghezza_tasto(tasto, true);
                break;
            }
            tasto.push_back(static_cast<char>(b));
        }
        anticipo.append(tasto, l);
    }

    bool schermo_ = ::isatty(1) != 0;
    bool rotto_ = false;
    int tty_ = -2;  // not opened yet
};

}  // namespace

Terminale& terminale_di_sistema() {
    static TerminalePosix t;
    return t;
}

}  // namespace console
