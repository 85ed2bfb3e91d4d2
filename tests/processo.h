// Runs the built program as a separate process, its standard input and
// output redirected to files: the end-to-end tests' view of it.
//
// The program is started with fork and exec rather than posix_spawn: a
// child that shares the test's memory until exec would report the test's
// peak memory as its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Esito {
    std::string uscita;
    std::string errori;
    int stato = -1;      // exit status, or -1 when a signal ended it
    int segnale = 0;     // the signal that ended it, if any
    long memoria_kb = 0; // peak resident memory
};

// Where the program's standard output goes.
struct Uscita {
    const char* file = nullptr;  // this file (/dev/full, /dev/null), else collected
    bool chiusa = false;         // no descriptor 1 at all
    bool pipe_chiusa = false;    // a pipe whose reading end is closed
};

// The program's input is `ingresso`. SARRUS_PROGRAMMA names another program
// to run, SARRUS_LANCIATORE what starts it (an emulator, say), and with
// SARRUS_A_CAPO_CRLF set "\r\n" in its output counts as a line break.
Esito esegui_programma(const std::string& ingresso, Uscita uscita = {});

// The same, with the input already in a file (or a folder, which cannot be
// read); with an empty path, the program has no descriptor 0 at all.
Esito esegui_programma_da_file(const std::string& percorso, Uscita uscita = {});

// A file in a temporary folder that is removed with the object.
class FileTemporaneo {
public:
    explicit FileTemporaneo(std::string_view contenuto = "");
    ~FileTemporaneo();
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;
    const std::string& percorso() const { return percorso_; }
    // Appends `pezzo`, `volte` times: large inputs never sit in memory whole.
    void aggiungi(std::string_view pezzo, std::size_t volte = 1);
private:
    std::string percorso_;
    int fd_ = -1;
};

std::string leggi_file(const std::string& percorso);
