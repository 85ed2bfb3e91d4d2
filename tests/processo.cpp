#include "processo.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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

}  // namespace

FileTemporaneo::FileTemporaneo(const std::string& contenuto) {
    const char* dir = std::getenv("TMPDIR");
    std::string modello = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/sarrus-prova-XXXXXX";
    std::vector<char> nome(modello.begin(), modello.end());
    nome.push_back('\0');
    const int fd = ::mkstemp(nome.data());
    if (fd < 0) throw std::runtime_error("mkstemp");
    percorso_ = nome.data();
    std::size_t fatti = 0;
    while (fatti < contenuto.size()) {
        const ssize_t r = ::write(fd, contenuto.data() + fatti, contenuto.size() - fatti);
        if (r <= 0) throw std::runtime_error("write");
        fatti += static_cast<std::size_t>(r);
    }
    ::close(fd);
}

FileTemporaneo::~FileTemporaneo() { ::unlink(percorso_.c_str()); }

std::string leggi_file(const std::string& percorso) {
    std::ifstream f(percorso, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Esito esegui_programma(const std::string& ingresso, const char* uscita_su) {
    FileTemporaneo in(ingresso);
    return esegui_programma_da_file(in.percorso(), uscita_su);
}

Esito esegui_programma_da_file(const std::string& percorso, const char* uscita_su) {
    FileTemporaneo out, err;
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 0, percorso.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 1, uscita_su != nullptr ? uscita_su : out.percorso().c_str(),
                                     O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&azioni, 2, err.percorso().c_str(), O_WRONLY | O_TRUNC, 0);

    std::vector<std::string> c = comando();
    std::vector<char*> argv;
    for (auto& s : c) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int e = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (e != 0) throw std::runtime_error("posix_spawn: " + c.front());

    int st = 0;
    rusage uso{};
    while (::wait4(pid, &st, 0, &uso) < 0) {
    }
    Esito esito;
    if (WIFEXITED(st)) esito.stato = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) esito.segnale = WTERMSIG(st);
    esito.memoria_kb = uso.ru_maxrss;
    if (uscita_su == nullptr) esito.uscita = leggi_file(out.percorso());
    esito.errori = leggi_file(err.percorso());
    return esito;
}
