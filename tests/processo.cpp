#include "processo.h"

#include <cerrno>
#include <csignal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The program under test, and what starts it: SARRUS_PROGRAMMA and
// SARRUS_LANCIATORE (for instance an emulator) may name others.
std::vector<std::string> comando() {
    std::vector<std::string> c;
    if (const char* l = std::getenv("SARRUS_LANCIATORE"); l != nullptr && *l != '\0') c.emplace_back(l);
    const char* p = std::getenv("SARRUS_PROGRAMMA");
    c.emplace_back(p != nullptr && *p != '\0' ? p : SARRUS_PROGRAMMA);
    return c;
}

// With SARRUS_A_CAPO_CRLF set (a Windows build), "\r\n" counts as a line break.
std::string a_capo(std::string t) {
    const char* crlf = std::getenv("SARRUS_A_CAPO_CRLF");
    if (crlf == nullptr || *crlf == '\0') return t;
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;
        r.push_back(t[i]);
    }
    return r;
}

}  // namespace

FileTemporaneo::FileTemporaneo(std::string_view contenuto) {
    const char* dir = std::getenv("TMPDIR");
    std::string modello = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/sarrus-prova-XXXXXX";
    std::vector<char> nome(modello.begin(), modello.end());
    nome.push_back('\0');
    fd_ = ::mkstemp(nome.data());
    if (fd_ < 0) throw std::runtime_error("mkstemp");
    percorso_ = nome.data();
    aggiungi(contenuto);
}

void FileTemporaneo::aggiungi(std::string_view pezzo, std::size_t volte) {
    if (pezzo.empty()) return;
    // Many copies in one write, for speed.
    const std::size_t per_blocco = std::max<std::size_t>(1, std::min(volte, 65536 / pezzo.size()));
    std::string blocco;
    for (std::size_t i = 0; i < per_blocco; ++i) blocco += pezzo;
    for (std::size_t scritte = 0; scritte < volte; scritte += per_blocco) {
        std::string_view da_scrivere(blocco.data(), std::min(per_blocco, volte - scritte) * pezzo.size());
        while (!da_scrivere.empty()) {
            const ssize_t r = ::write(fd_, da_scrivere.data(), da_scrivere.size());
            if (r <= 0) throw std::runtime_error("write");
            da_scrivere.remove_prefix(static_cast<std::size_t>(r));
        }
    }
}

FileTemporaneo::~FileTemporaneo() {
    ::close(fd_);
    ::unlink(percorso_.c_str());
}

std::string leggi_file(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Esito esegui_programma(const std::string& ingresso, Uscita uscita) {
    FileTemporaneo in(ingresso);
    return esegui_programma_da_file(in.percorso(), uscita);
}

namespace {

[[noreturn]] void nel_figlio(const std::string& ingresso, const std::string& out, const std::string& err,
                             Uscita uscita, int tubo, std::vector<char*>& argv) {
    auto apri_su = [](const char* percorso, int flag, int fd) {
        const int f = ::open(percorso, flag);
        if (f < 0) ::_exit(126);
        if (f != fd) {
            ::dup2(f, fd);
            ::close(f);
        }
    };
    if (ingresso.empty()) {
        ::close(0);
    } else {
        apri_su(ingresso.c_str(), O_RDONLY, 0);
    }
    if (uscita.chiusa) {
        ::close(1);
    } else if (uscita.pipe_chiusa) {
        ::dup2(tubo, 1);
        ::close(tubo);
    } else {
        apri_su(uscita.file != nullptr ? uscita.file : out.c_str(), O_WRONLY | O_TRUNC, 1);
    }
    apri_su(err.c_str(), O_WRONLY | O_TRUNC, 2);
    // A program that writes without end (a fault being looked for) stops at
    // 1 GiB of any file, instead of filling the disk under the tests.
    const rlimit tetto{rlim_t{1} << 30, rlim_t{1} << 30};
    ::setrlimit(RLIMIT_FSIZE, &tetto);
    // Signals as a shell leaves them for a new command.
    ::signal(SIGPIPE, SIG_DFL);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

Esito esegui_una_volta(const std::string& percorso, Uscita uscita) {
    FileTemporaneo out, err;
    int tubo[2] = {-1, -1};
    if (uscita.pipe_chiusa) {
        if (::pipe(tubo) != 0) throw std::runtime_error("pipe");
        ::close(tubo[0]);
    }
    std::vector<std::string> c = comando();
    std::vector<char*> argv;
    for (auto& s : c) argv.push_back(s.data());
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) nel_figlio(percorso, out.percorso(), err.percorso(), uscita, tubo[1], argv);
    if (tubo[1] >= 0) ::close(tubo[1]);

    int st = 0;
    rusage uso{};
    while (::wait4(pid, &st, 0, &uso) < 0) {
        if (errno != EINTR) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    }
    Esito esito;
    if (WIFEXITED(st)) esito.stato = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) esito.segnale = WTERMSIG(st);
    esito.memoria_kb = uso.ru_maxrss;
    if (uscita.file == nullptr && !uscita.chiusa && !uscita.pipe_chiusa) esito.uscita = a_capo(leggi_file(out.percorso()));
    esito.errori = a_capo(leggi_file(err.percorso()));
    return esito;
}

}  // namespace

Esito esegui_programma_da_file(const std::string& percorso, Uscita uscita) {
    // The program never ends with a failure status without saying why on
    // standard error. When it seems to, under a launcher, the launcher did
    // not start it (Wine, now and then, on a loaded machine): try again, and
    // say so.
    const char* l = std::getenv("SARRUS_LANCIATORE");
    const int tentativi = l != nullptr && *l != '\0' ? 3 : 1;
    Esito e;
    for (int i = 1; i <= tentativi; ++i) {
        e = esegui_una_volta(percorso, uscita);
        if (e.segnale != 0 || e.stato == 0 || !e.errori.empty()) break;
        std::cerr << "il lanciatore " << l << " ha dato lo stato " << e.stato << " senza un messaggio";
        if (i < tentativi) std::cerr << ": di nuovo";
        std::cerr << "\n";
    }
    return e;
}
