// The program in a real pseudo-terminal: clearing, pausing for exactly one
// key, and the terminal's settings put back however a pause ends.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "schermate.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using orologio = std::chrono::steady_clock;

const std::string pausa = schermate::pausa;
const std::string pulizia = "\x1b[H\x1b[2J";

// Every wait is bounded: a fault fails the test instead of hanging it.
// Wine takes seconds to start, so its waits are longer.
const bool sotto_wine = std::getenv("SARRUS_SOTTO_WINE") != nullptr;
const auto limite = sotto_wine ? 30s : 5s;

// Replaces the process with the program (SARRUS_PROGRAMMA may name another),
// through SARRUS_LANCIATORE (an emulator, Wine) when that is set.
[[noreturn]] void esegui_sarrus() {
    const char* p = std::getenv("SARRUS_PROGRAMMA");
    const char* programma = p != nullptr && *p != '\0' ? p : SARRUS_PROGRAMMA;
    const char* lanciatore = std::getenv("SARRUS_LANCIATORE");
    if (lanciatore != nullptr && *lanciatore != '\0') {
        ::execl(lanciatore, lanciatore, programma, static_cast<char*>(nullptr));
    } else {
        ::execl(programma, programma, static_cast<char*>(nullptr));
    }
    ::_exit(127);
}

class Pty {
public:
    // With `come_una_shell`, the program runs as a job of a small stand-in
    // for a shell, in a process group of its own in the foreground, so that
    // Ctrl-Z stops it as it would in a real session; `programma()` is its pid.
    explicit Pty(bool come_una_shell = false) {
        winsize w{};
        w.ws_row = 50;
        w.ws_col = 120;
        int tubo[2] = {-1, -1};
        if (come_una_shell && ::pipe(tubo) != 0) return;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &w);
        if (pid_ == 0) {
            if (come_una_shell) shell(tubo[1]);
            esegui_sarrus();
        }
        programma_ = pid_;
        if (come_una_shell) {
            ::close(tubo[1]);
            if (::read(tubo[0], &programma_, sizeof programma_) != sizeof programma_) programma_ = -1;
            ::close(tubo[0]);
        }
        ::tcgetattr(master_, &iniziali_);
    }

    ~Pty() {
        if (pid_ > 0 && !finito_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }

    // Reads until `testo` has arrived after what earlier calls consumed.
    bool attendi(const std::string& testo) {
        const auto fine = orologio::now() + limite;
        for (;;) {
            if (const auto p = ricevuto_.find(testo, letto_); p != std::string::npos) {
                letto_ = p + testo.size();
                return true;
            }
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fine - orologio::now());
            if (resta.count() <= 0 || !ricevi(static_cast<int>(resta.count()))) {
                ADD_FAILURE() << "not seen: \"" << testo << "\"\nafter: \"" << ricevuto_.substr(letto_) << '"';
                return false;
            }
        }
    }

    // Nothing more arrives for a while: the program is waiting.
    bool in_attesa() {
        const std::size_t prima = ricevuto_.size();
        const auto fine = orologio::now() + 300ms;
        while (orologio::now() < fine) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fine - orologio::now());
            if (!ricevi(static_cast<int>(resta.count()) + 1)) break;
        }
        return ricevuto_.size() == prima;
    }

    void scrivi(const std::string& t) { ASSERT_EQ(::write(master_, t.data(), t.size()), static_cast<ssize_t>(t.size())); }

    // The status waitpid gives, or -1 if the program did not end in time.
    int attendi_fine() {
        const auto fine = orologio::now() + limite;
        while (orologio::now() < fine) {
            int st = 0;
            const pid_t r = ::waitpid(pid_, &st, WNOHANG);
            if (r == pid_) {
                finito_ = true;
                return st;
            }
            if (r < 0 && errno != EINTR) return -1;
            ricevi(10);
        }
        return -1;
    }

    void chiudi_master() {
        ::close(master_);
        master_ = -1;
    }

    termios impostazioni() const {
        termios t{};
        ::tcgetattr(master_, &t);
        return t;
    }
    const termios& iniziali() const { return iniziali_; }
    pid_t programma() const { return programma_; }

    // Waits until the program is stopped (or, with false, running again).
    bool fermo(bool si) {
        const auto fine = orologio::now() + limite;
        while (orologio::now() < fine) {
            if ((stato_del_processo() == 'T') == si) return true;
            ricevi(10);
        }
        return false;
    }
    // Waits until the program sleeps, as it does only in its read once its
    // question is written: a stop before that would come before the
    // question listens for fg.
    bool dorme() {
        const auto fine = orologio::now() + limite;
        while (orologio::now() < fine) {
            if (stato_del_processo() == 'S') return true;
            ricevi(1);
        }
        return false;
    }
    const std::string& ricevuto() const { return ricevuto_; }

    static std::size_t conta(const std::string& in, const std::string& cosa) {
        std::size_t n = 0;
        for (auto p = in.find(cosa); p != std::string::npos; p = in.find(cosa, p + 1)) ++n;
        return n;
    }

private:
    [[noreturn]] static void shell(int tubo) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(0, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            esegui_sarrus();
        }
        if (::write(tubo, &figlio, sizeof figlio) != sizeof figlio) ::_exit(126);
        int st = 0;
        while (::waitpid(figlio, &st, 0) < 0) {
            if (errno != EINTR) ::_exit(125);
        }
        ::_exit(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
    }

    char stato_del_processo() const {
        char b[512] = {};
        const int fd = ::open(("/proc/" + std::to_string(programma_) + "/stat").c_str(), O_RDONLY);
        if (fd < 0) return '?';
        const ssize_t n = ::read(fd, b, sizeof b - 1);
        ::close(fd);
        const char* p = n > 0 ? std::strrchr(b, ')') : nullptr;
        return p != nullptr && p[1] == ' ' ? p[2] : '?';
    }

    bool ricevi(int ms) {
        if (master_ < 0) return false;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return false;
        char b[4096];
        const ssize_t r = ::read(master_, b, sizeof b);
        if (r <= 0) return false;
        ricevuto_.append(b, static_cast<std::size_t>(r));
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    pid_t programma_ = -1;
    bool finito_ = false;
    termios iniziali_{};
    std::string ricevuto_;
    std::size_t letto_ = 0;
};

bool come_prima(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// What a terminal shows of the program and sends for Enter: the POSIX build
// exactly, the Windows one as Wine draws it.
struct Dialetto {
    std::string invio;
    std::string menu;
    std::string pausa;
};
const Dialetto posix{"\n", "Digita la scelta e premi invio ... ", pausa};

void finisce_bene(Pty& t) {
    const int st = t.attendi_fine();
    ASSERT_TRUE(WIFEXITED(st)) << st;
    EXPECT_EQ(WEXITSTATUS(st), 0);
}

// From the first menu to the end: a line typed answer by answer, one key at
// each pause.
void passo_passo(Pty& t, const Dialetto& d) {
    t.scrivi("r" + d.invio);
    ASSERT_TRUE(t.attendi("inserisci il valore di x :"));
    t.scrivi("1 2" + d.invio + "3" + d.invio + "4" + d.invio);
    ASSERT_TRUE(t.attendi(d.pausa));
    EXPECT_TRUE(t.in_attesa());
    EXPECT_EQ(t.ricevuto().find("Procedimento"), std::string::npos);
    t.scrivi("k");
    ASSERT_TRUE(t.attendi(pulizia));
    ASSERT_TRUE(t.attendi("Procedimento :"));
    ASSERT_TRUE(t.attendi("L'equazione della retta e' : -2x +2y = 2"));
    ASSERT_TRUE(t.attendi(d.pausa));
    EXPECT_TRUE(t.in_attesa());
    t.scrivi(" ");
    ASSERT_TRUE(t.attendi(d.menu));
    t.scrivi("e" + d.invio);
    ASSERT_TRUE(t.attendi("Programma terminato"));
    ASSERT_TRUE(t.attendi(d.pausa));
    EXPECT_TRUE(t.in_attesa());
    t.scrivi("k");
    finisce_bene(t);
}

// Two calculations and E pasted at the first menu: each pause still takes
// one key, and the rest waits as input.
void incollata(Pty& t, const Dialetto& d) {
    t.scrivi("a 0 0 4 0 0 3" + d.invio + "r 1 2" + d.invio + "3 4" + d.invio + "e" + d.invio);
    const char* dopo_ogni_pausa[] = {"Il valore dell'area del triangolo e' = 6", "Digita la scelta",
                                     "L'equazione della retta e' : -2x +2y = 2", "Digita la scelta", ""};
    for (const char* dopo : dopo_ogni_pausa) {
        ASSERT_TRUE(t.attendi(d.pausa));
        ASSERT_TRUE(t.in_attesa()) << "before: " << dopo;
        t.scrivi("q");
        if (*dopo != '\0') {
            ASSERT_TRUE(t.attendi(dopo));
        }
    }
    finisce_bene(t);
    EXPECT_EQ(Pty::conta(t.ricevuto(), d.pausa), 5u);
    EXPECT_EQ(Pty::conta(t.ricevuto(), "Scelta non consentita"), 0u);
}

// A line half typed when a pause begins ("5", typed ahead of the first
// pause with no Enter) is the key that ends that pause: never input that
// reaches the menu unseen. The next pause waits as usual, and the menu
// then takes a choice of its own.
void riga_a_meta(Pty& t, const Dialetto& d) {
    t.scrivi("r" + d.invio);
    ASSERT_TRUE(t.attendi("inserisci il valore di x :"));
    t.scrivi("1 2" + d.invio + "3" + d.invio + "4" + d.invio + "5");
    ASSERT_TRUE(t.attendi("L'equazione della retta e' : -2x +2y = 2"));
    ASSERT_TRUE(t.attendi(d.pausa));
    ASSERT_TRUE(t.in_attesa());
    t.scrivi("k");
    ASSERT_TRUE(t.attendi(d.menu));
    ASSERT_TRUE(t.in_attesa());
    t.scrivi("e" + d.invio);
    ASSERT_TRUE(t.attendi("Programma terminato"));
    ASSERT_TRUE(t.attendi(d.pausa));
    t.scrivi("k");
    finisce_bene(t);
    EXPECT_EQ(Pty::conta(t.ricevuto(), "Scelta non consentita"), 0u);
}

TEST(Terminale, UnCalcoloPassoPasso) {
    Pty t;
    ASSERT_TRUE(t.attendi(pulizia));
    ASSERT_TRUE(t.attendi(posix.menu));
    passo_passo(t, posix);
    EXPECT_TRUE(come_prima(t.impostazioni(), t.iniziali()));
    // Clearing never erases the scrollback nor resets the terminal.
    EXPECT_EQ(t.ricevuto().find("\x1b[3J"), std::string::npos);
    EXPECT_EQ(t.ricevuto().find("\x1b" "c"), std::string::npos);
}

TEST(Terminale, UnaSessioneIncollataUnTastoPerPausa) {
    Pty t;
    ASSERT_TRUE(t.attendi(posix.menu));
    incollata(t, posix);
}

TEST(Terminale, UnaRigaAMetaPrimaDellaPausaNeEIlTasto) {
    Pty t;
    ASSERT_TRUE(t.attendi(posix.menu));
    riga_a_meta(t, posix);
}

// A student's answers typed one by one, with a decimal comma twice: the
// message for the first at the next question, the one for the last answer
// before the pause, which still waits for its key. As the terminal shows
// them, with its echo, each line of both starts a line of its own and fits
// in 80 columns.
TEST(Terminale, UnaVirgolaDecimaleDetta) {
    Pty t;
    ASSERT_TRUE(t.attendi(posix.menu));
    t.scrivi("r\n");
    ASSERT_TRUE(t.attendi("inserisci il valore di x : "));
    t.scrivi("1,5\n");
    ASSERT_TRUE(t.attendi("la x di P1 e' stata letta come 1.\r\n\tinserisci il valore di y : "));
    t.scrivi("2\n");
    ASSERT_TRUE(t.attendi("inserisci il valore di x : "));
    t.scrivi("3\n");
    ASSERT_TRUE(t.attendi("inserisci il valore di y : "));
    t.scrivi("4,25\n");
    ASSERT_TRUE(t.attendi("la y di P2 e' stata letta come 4.\r\n\r\n" + pausa));
    ASSERT_TRUE(t.dorme());
    EXPECT_EQ(t.ricevuto().find("Procedimento"), std::string::npos);

    // The terminal's lines that hold the messages, whole.
    std::vector<std::string> messaggio;
    const std::string& r = t.ricevuto();
    for (std::size_t p = 0, q; p < r.size(); p = q + 2) {
        q = std::min(r.find("\r\n", p), r.size());
        const std::string riga = r.substr(p, q - p);
        if (riga.find("Valore non valido") == std::string::npos && riga.find("stata letta") == std::string::npos) continue;
        messaggio.push_back(riga);
        int x = 0;
        for (const char c : riga) x = c == '\t' ? (x / 8 + 1) * 8 : x + 1;
        EXPECT_LE(x, 80) << riga;
    }
    EXPECT_EQ(messaggio, (std::vector<std::string>{
                             "\tValore non valido: \",5\". Per i decimali si usa il punto (1.5):",
                             "\tla x di P1 e' stata letta come 1.",
                             "\tValore non valido: \",25\". Per i decimali si usa il punto (1.5):",
                             "\tla y di P2 e' stata letta come 4.",
                         }));
}

TEST(Terminale, UnTastoDiPiuByteEUnTastoSolo) {
    const char* tasti[] = {
        "\x1b[A",      // up arrow
        "\x1b[1;5C",   // Ctrl+right
        "\x1bOP",      // F1
        "\x1b[15~",    // F5
        "\x1b[[A",     // F1 on the Linux console
        "\x1bx",       // Alt+x
        "\xc3\xa8",    // è
        "\xe2\x82\xac", // €
        "\x1b",        // Esc alone
        "\x04",        // Ctrl-D is a key like any other
    };
    for (const char* tasto : tasti) {
        SCOPED_TRACE(testing::PrintToString(std::string(tasto)));
        Pty t;
        ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
        t.scrivi("x\n");
        ASSERT_TRUE(t.attendi("Scelta non consentita"));
        ASSERT_TRUE(t.attendi(pausa));
        t.scrivi(tasto);
        ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
        std::this_thread::sleep_for(100ms);
        t.scrivi("e\n");
        ASSERT_TRUE(t.attendi("Programma terminato"));
        EXPECT_EQ(Pty::conta(t.ricevuto(), "Scelta non consentita"), 1u);
        ASSERT_TRUE(t.attendi(pausa));
        t.scrivi("z");
        EXPECT_TRUE(WIFEXITED(t.attendi_fine()));
    }
}

TEST(Terminale, UnSegnaleDuranteLaPausaRimetteLeImpostazioni) {
    struct Caso {
        const char* nome;
        int segnale;
        const char* da_tastiera;  // sent through the terminal, else by kill
    };
    const Caso casi[] = {
        {"Ctrl-C", SIGINT, "\x03"},
        {"Ctrl-\\", SIGQUIT, "\x1c"},
        {"SIGTERM", SIGTERM, nullptr},
        {"SIGHUP", SIGHUP, nullptr},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Pty t;
        ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
        t.scrivi("?\n");
        ASSERT_TRUE(t.attendi(pausa));
        ASSERT_TRUE(t.in_attesa());
        EXPECT_FALSE(come_prima(t.impostazioni(), t.iniziali()));  // the pause's own mode
        if (c.da_tastiera != nullptr) {
            t.scrivi(c.da_tastiera);
        } else {
            ::kill(t.programma(), c.segnale);
        }
        const int st = t.attendi_fine();
        ASSERT_TRUE(WIFSIGNALED(st)) << st;
        EXPECT_EQ(WTERMSIG(st), c.segnale);
        const termios dopo = t.impostazioni();
        EXPECT_TRUE(come_prima(dopo, t.iniziali()));
        EXPECT_NE(dopo.c_lflag & ICANON, 0u);
        EXPECT_NE(dopo.c_lflag & ECHO, 0u);
    }
}

TEST(Terminale, CtrlZEFgDuranteLaPausa) {
    Pty t(true);
    ASSERT_GT(t.programma(), 0);
    ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
    t.scrivi("x\n");
    ASSERT_TRUE(t.attendi(pausa));
    ASSERT_TRUE(t.in_attesa());
    t.scrivi("\x1a");  // Ctrl-Z
    ASSERT_TRUE(t.fermo(true));
    EXPECT_TRUE(come_prima(t.impostazioni(), t.iniziali()));  // stopped with the user's settings

    ::kill(t.programma(), SIGCONT);  // fg
    ASSERT_TRUE(t.fermo(false));
    // The prompt again, from the start of its line: the shell's own lines
    // have pushed the first one away.
    ASSERT_TRUE(t.attendi("\r\x1b[K" + std::string(pausa)));
    const auto fine = orologio::now() + limite;
    while (come_prima(t.impostazioni(), t.iniziali()) && orologio::now() < fine) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(come_prima(t.impostazioni(), t.iniziali()));  // the pause's mode again
    ASSERT_TRUE(t.in_attesa());  // and still waiting
    t.scrivi("k");
    ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
    t.scrivi("e\n");
    ASSERT_TRUE(t.attendi(pausa));
    t.scrivi("k");
    const int st = t.attendi_fine();
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_TRUE(come_prima(t.impostazioni(), t.iniziali()));
}

// The line's last answer given: its pause, the working with `punto`, the
// pause after it, the menu, E and the farewell, and a clean end.
void il_risultato_e_la_fine(Pty& t, const std::string& punto) {
    ASSERT_TRUE(t.attendi(pausa));
    t.scrivi("k");
    ASSERT_TRUE(t.attendi(punto));
    ASSERT_TRUE(t.attendi(pausa));
    t.scrivi("k");
    ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
    t.scrivi("e\n");
    ASSERT_TRUE(t.attendi(pausa));
    t.scrivi("k");
    finisce_bene(t);
}

// At a question, a stop and fg show its prompt again, from the start of
// its line, and the question still takes its answer. (What was typed of it
// before the stop is gone: the terminal itself drops it at Ctrl-Z.)
TEST(Terminale, CtrlZEFgAllaDomanda) {
    Pty t(true);
    ASSERT_GT(t.programma(), 0);
    ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
    t.scrivi("r\n");
    ASSERT_TRUE(t.attendi("\tinserisci il valore di x : "));
    ASSERT_TRUE(t.dorme());
    t.scrivi("\x1a");  // Ctrl-Z
    ASSERT_TRUE(t.fermo(true));
    ::kill(t.programma(), SIGCONT);  // fg
    ASSERT_TRUE(t.fermo(false));
    ASSERT_TRUE(t.attendi("\r\x1b[K\tinserisci il valore di x : "));
    t.scrivi("2\n0\n3\n4\n");
    il_risultato_e_la_fine(t, "P1 (2 , 0)");
}

// After an answer, the screen's line is the next question's alone: the
// answer's Enter, echoed by the terminal, ended the line the program had
// written its question on. A stop and fg there show that question again,
// by itself, and it takes the next value.
TEST(Terminale, CtrlZEFgDopoUnaRisposta) {
    const std::string x = "\tinserisci il valore di x : ";
    const std::string y = "\tinserisci il valore di y : ";
    struct Risposta {
        const char* tasti;
        std::string poi;  // what is then seen: the next question waits
    };
    struct Caso {
        const char* nome;
        std::vector<Risposta> prima;  // after the choice, up to the stop
        const char* dopo;             // typed after fg
        const char* punto;            // as the working shows it
    };
    const Caso casi[] = {
        {"y di P1, dopo x", {{"1\n", "1\r\n" + y}}, "2\n3\n4\n", "P1 (1 , 2)"},
        {"y di P2, dopo una riga con P1 intero e x", {{"5 6\n", "Coordinate del punto P2 :"}, {"", x}, {"7\n", "7\r\n" + y}},
         "8\n", "P2 (7 , 8)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Pty t(true);
        ASSERT_GT(t.programma(), 0);
        ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
        t.scrivi("r\n");
        ASSERT_TRUE(t.attendi(x));
        for (const auto& r : c.prima) {
            t.scrivi(r.tasti);
            ASSERT_TRUE(t.attendi(r.poi));
        }
        ASSERT_TRUE(t.dorme());
        t.scrivi("\x1a");  // Ctrl-Z
        ASSERT_TRUE(t.fermo(true));
        const std::size_t fermato = t.ricevuto().size();
        ::kill(t.programma(), SIGCONT);  // fg
        ASSERT_TRUE(t.fermo(false));
        ASSERT_TRUE(t.attendi("\r\x1b[K" + y));
        ASSERT_TRUE(t.in_attesa());
        EXPECT_EQ(t.ricevuto().find("inserisci il valore di x", fermato), std::string::npos) << t.ricevuto().substr(fermato);
        t.scrivi(c.dopo);
        il_risultato_e_la_fine(t, c.punto);
    }
}

// A Ctrl-D typed ahead of a pause ends the input there, as it would have
// without the pause: back at the menu the program ends.
TEST(Terminale, UnCtrlDBattutoPrimaDellaPausa) {
    Pty t;
    ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
    t.scrivi("x\n\x04");
    ASSERT_TRUE(t.attendi(pausa));
    t.scrivi("k");
    const int st = t.attendi_fine();
    ASSERT_TRUE(WIFEXITED(st)) << "still running: the end of the input was lost";
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_TRUE(come_prima(t.impostazioni(), t.iniziali()));
}

// A stop that lands while a pause is ending, in any instant of it, still
// leaves the user's settings in place once the menu is back.
TEST(Terminale, CtrlZMentreLaPausaFinisce) {
    Pty t(true);
    ASSERT_GT(t.programma(), 0);
    ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
    for (int giro = 0; giro < 1000; ++giro) {
        SCOPED_TRACE("giro " + std::to_string(giro));
        t.scrivi("x\n");
        ASSERT_TRUE(t.attendi(pausa));
        // The key, then the stop a little later each time: before, during
        // and after the way out of the pause.
        t.scrivi("k");
        const auto dopo = std::chrono::microseconds((giro * 3) % 150);
        const auto fino = orologio::now() + dopo;
        while (orologio::now() < fino) {
        }
        ::kill(t.programma(), SIGTSTP);
        ASSERT_TRUE(t.fermo(true));
        ::kill(t.programma(), SIGCONT);
        ASSERT_TRUE(t.fermo(false));
        ASSERT_TRUE(t.attendi("Digita la scelta e premi invio ... "));
        ASSERT_TRUE(come_prima(t.impostazioni(), t.iniziali()));
    }
    t.scrivi("e\n");
    ASSERT_TRUE(t.attendi(pausa));
    t.scrivi("k");
    finisce_bene(t);
}

TEST(Terminale, LaChiusuraDelTerminaleFinisceIlProgramma) {
    struct Caso {
        const char* prima;
        std::string attesa;
    };
    const Caso casi[] = {
        {"", "Digita la scelta e premi invio ... "},
        {"r 1\n", "inserisci il valore di y : "},  // in a calculation
        {"x\n", pausa},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.prima);
        Pty t;
        t.scrivi(c.prima);
        ASSERT_TRUE(t.attendi(c.attesa));
        ASSERT_TRUE(t.in_attesa());
        t.chiudi_master();
        EXPECT_NE(t.attendi_fine(), -1);
    }
}

// The Windows build under Wine, with the pseudo-terminal as its console:
// the console layer's pause, clearing and type-ahead. Wine draws the
// console itself, so tabs arrive as blanks and trailing blanks are trimmed:
// these tests look for texts, not for the exact bytes. Enter is "\r", as a
// terminal in raw mode sends it.
class TerminaleWindows : public testing::Test {
protected:
    void SetUp() override {
        if (!sotto_wine) GTEST_SKIP() << "only under Wine (ctest -L wine)";
    }
};

const Dialetto wine{"\r", "Digita la scelta e premi invio ...", "Premere un tasto per continuare . . ."};

// Wine puts the terminal in raw mode only once it has drawn the first
// screen: what is typed before then would be cooked by the terminal itself.
bool pronto_per_wine(Pty& t) {
    if (!t.attendi(wine.menu)) return false;
    const auto fine = orologio::now() + limite;
    while ((t.impostazioni().c_lflag & ICANON) != 0) {
        if (orologio::now() > fine) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

TEST_F(TerminaleWindows, UnCalcoloPassoPasso) {
    Pty t;
    ASSERT_TRUE(pronto_per_wine(t));
    passo_passo(t, wine);
}

TEST_F(TerminaleWindows, UnaSessioneIncollataUnTastoPerPausa) {
    Pty t;
    ASSERT_TRUE(pronto_per_wine(t));
    incollata(t, wine);
}

TEST_F(TerminaleWindows, UnaRigaAMetaPrimaDellaPausaNeEIlTasto) {
    Pty t;
    ASSERT_TRUE(pronto_per_wine(t));
    riga_a_meta(t, wine);
}

TEST_F(TerminaleWindows, UnaFrecciaAllaPausaNonArrivaAlMenu) {
    Pty t;
    ASSERT_TRUE(pronto_per_wine(t));
    t.scrivi("x\r");
    ASSERT_TRUE(t.attendi("Scelta non consentita"));
    ASSERT_TRUE(t.attendi(wine.pausa));
    ASSERT_TRUE(t.in_attesa());
    t.scrivi("\x1b[A");
    ASSERT_TRUE(t.attendi(wine.menu));
    ASSERT_TRUE(t.in_attesa());
    t.scrivi("e\r");
    ASSERT_TRUE(t.attendi("Programma terminato"));
    EXPECT_EQ(Pty::conta(t.ricevuto(), "Scelta non consentita"), 1u);
    ASSERT_TRUE(t.attendi(wine.pausa));
    t.scrivi("z");
    finisce_bene(t);
}

// Backspace in what was typed ahead of a pause takes back a whole
// character, and never a line already ended with Enter.
TEST_F(TerminaleWindows, BackspaceNeiTastiBattutiInAnticipo) {
    Pty t;
    ASSERT_TRUE(pronto_per_wine(t));
    t.scrivi("x\r" "a 0 0 4\r\x7f\x7f" "0 0\xc3\xa8\x7f 3\r");
    ASSERT_TRUE(t.attendi("Scelta non consentita"));
    ASSERT_TRUE(t.attendi(wine.pausa));
    ASSERT_TRUE(t.in_attesa());
    t.scrivi("k");
    ASSERT_TRUE(t.attendi(wine.pausa));  // the vertices are all there
    t.scrivi("k");
    ASSERT_TRUE(t.attendi("Il valore dell'area del triangolo e' = 6"));
    ASSERT_TRUE(t.attendi(wine.pausa));
    t.scrivi("k");
    ASSERT_TRUE(t.attendi(wine.menu));
    t.scrivi("e\r");
    ASSERT_TRUE(t.attendi(wine.pausa));
    t.scrivi("k");
    finisce_bene(t);
}

}  // namespace
