// The terminal on POSIX systems: termios and signals.
#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminale.h"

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

// What the signal handlers need to put the terminal back. Set only while a
// pause holds the terminal in its own mode.
volatile std::sig_atomic_t fd_in_pausa = -1;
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
    std::string_view pulisci(const std::function<void()>&) override {
        return schermo_ ? sequenza_pulizia : std::string_view{};
    }

    bool puo_attendere() override {
        if (!schermo_ || rotto_) return false;
        if (tty_ == -2) tty_ = senza_eintr([] { return ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC); });
        return tty_ >= 0;
    }

    void attendi_tasto(std::string& anticipo, const std::function<void()>& pronto) override {
        const bool ingresso_terminale = ::isatty(0) != 0;
        // Whole lines typed ahead are readable now; the line being typed only
        // once line editing is off. Both are input, not the key.
        if (ingresso_terminale) raccogli(0, anticipo);
        ModoPausa modo(tty_);
        if (!modo.attivo()) return;
        if (ingresso_terminale) raccogli(0, anticipo);
        // The prompt comes once the terminal is in the pause's mode: a key
        // pressed after it is seen is the key.
        pronto();

        unsigned char c = 0;
        if (!byte(c, -1)) {
            rotto_ = true;  // the terminal hung up: no more pauses
            return;
        }
        resto_del_tasto(c, anticipo);
    }

private:
    // Moves what `fd` holds right now into `dove`, without waiting.
    static void raccogli(int fd, std::string& dove) {
        char b[4096];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (senza_eintr([&] { return ::poll(&p, 1, 0); }) <= 0 || (p.revents & POLLIN) == 0) return;
            const ssize_t r = senza_eintr([&] { return ::read(fd, b, sizeof b); });
            if (r <= 0) return;
            dove.append(b, static_cast<std::size_t>(r));
        }
    }

    // One byte from the terminal within `ms` milliseconds (-1: no limit).
    bool byte(unsigned char& c, int ms) {
        pollfd p{tty_, POLLIN, 0};
        for (;;) {
            const int r = ::poll(&p, 1, ms);
            if (r < 0 && errno == EINTR) continue;  // a stop and continue, or another signal
            if (r <= 0) return false;
            const ssize_t n = ::read(tty_, &c, 1);
            if (n == 1) return true;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            return false;
        }
    }

    // Reads the bytes that belong to the key that began with `c`, so that
    // none of them reaches the program. A byte that turns out not to belong
    // to it is input typed after the key.
    void resto_del_tasto(unsigned char c, std::string& anticipo) {
        unsigned char b = 0;
        if (c == 0x1b) {
            if (!byte(b, attesa_seguito_ms)) return;  // a lone Esc
            if (b == '[') {
                // CSI: parameters and intermediates, then one final byte.
                if (!byte(b, attesa_seguito_ms)) return;
                if (b == '[') {  // the Linux console's F1..F5: ESC [ [ A
                    byte(b, attesa_seguito_ms);
                    return;
                }
                while (b >= 0x20 && b <= 0x3f) {
                    if (!byte(b, attesa_seguito_ms)) return;
                }
                if (b < 0x40 || b > 0x7e) anticipo.push_back(static_cast<char>(b));
                return;
            }
            if (b == 'O') {  // SS3: one more byte
                byte(b, attesa_seguito_ms);
                return;
            }
            // Alt with a key: the rest is that key.
            resto_del_tasto(b, anticipo);
            return;
        }
        int seguenti = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : 0;
        for (; seguenti > 0; --seguenti) {
            if (!byte(b, attesa_seguito_ms)) return;
            if (b < 0x80 || b > 0xbf) {
                anticipo.push_back(static_cast<char>(b));
                return;
            }
        }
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
