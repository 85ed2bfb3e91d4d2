// Runs the built program as a separate process, its standard input and
// output redirected to files: the end-to-end tests' view of it.
#pragma once

#include <string>

struct Esito {
    std::string uscita;
    std::string errori;
    int stato = -1;      // exit status, or -1 when a signal ended it
    int segnale = 0;     // the signal that ended it, if any
    long memoria_kb = 0; // peak resident memory
};

// The program's input is `ingresso`; its output goes to `uscita_su` when that
// is given (for instance /dev/full), otherwise it is collected.
Esito esegui_programma(const std::string& ingresso, const char* uscita_su = nullptr);

// The same, with the input already in a file.
Esito esegui_programma_da_file(const std::string& percorso, const char* uscita_su = nullptr);

// A file in a temporary folder that is removed with the object.
class FileTemporaneo {
public:
    explicit FileTemporaneo(const std::string& contenuto = "");
    ~FileTemporaneo();
    FileTemporaneo(const FileTemporaneo&) = delete;
    FileTemporaneo& operator=(const FileTemporaneo&) = delete;
    const std::string& percorso() const { return percorso_; }
private:
    std::string percorso_;
};

std::string leggi_file(const std::string& percorso);
