// The browser build: the page's terminal and the program's descriptors,
// bound to the functions the page's script puts on the module object. In
// the page (sarrusTerminale set) standard input is what is typed, edited by
// the terminal's line mode kept here; under node (tests) it is raw bytes,
// and there is no terminal.
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstddef>
#include <string>

#include "console/terminale/disciplina.h"
#include "console/terminale/flussi.h"
#include "console/terminale/tasto.h"
#include "console/terminale/terminale.h"

// A failure comes from the page's script as the error's name ("ENOSPC"),
// copied into `codice`: the numbers differ between the host and this C
// library.
// clang-format off
EM_JS(int, js_terminale, (), { return Module["sarrusTerminale"] ? 1 : 0; });
// 0, or -1 for a failed write. The bytes `p` are for the screen, laid out
// for its width; `pezzi` says what they are: `k` Disciplina::Pezzo, each
// 8 bytes, a Genere in the first and a count of bytes in the last four
// (pezzi_di in programma.js reads them).
EM_JS(int, js_scrivi, (int fd, const char* p, int n, const char* pezzi, int k, char* codice, int max), {
    const r = Module["sarrusScrivi"](fd, HEAPU8.slice(p, p + n), HEAPU8.slice(pezzi, pezzi + 8 * k));
    if (typeof r !== "string") return 0;
    stringToUTF8(r, codice, max);
    return -1;
});
// Raw standard input (under node): bytes read, 0 at the end, or -1.
EM_JS(int, js_leggi, (char* p, int n, char* codice, int max), {
    const b = Module["sarrusLeggi"](n);
    if (typeof b === "string") {
        stringToUTF8(b, codice, max);
        return -1;
    }
    HEAPU8.set(b, p);
    return b.length;
});
// The next key data typed or pasted, waiting for it when `attendi`: bytes
// copied (what does not fit stays for the next call), 0 when none is there.
EM_ASYNC_JS(int, js_tasti, (char* p, int n, int attendi), {
    const b = await Module["sarrusTasti"](n, attendi !== 0);
    HEAPU8.set(b, p);
    return b.length;
});
// The terminal's width in columns and the distance of its tab stops, for
// the line mode's erasing: the page fits both to the screen.
EM_JS(int, js_colonne, (), { return Module["sarrusColonne"] ? Module["sarrusColonne"]() : 80; });
EM_JS(int, js_tabulazione, (), { return Module["sarrusTabulazione"] ? Module["sarrusTabulazione"]() : 8; });
// Whether the program waits for a key at a pause: on a phone the page then
// offers a tap instead of a key.
EM_JS(void, js_pausa, (int si), { if (Module["sarrusPausa"]) Module["sarrusPausa"](si !== 0); });
// The line being typed was taken as the key of a pause: the page's own
// field for it is emptied too.
EM_JS(void, js_riga_presa, (), { if (Module["sarrusRigaPresa"]) Module["sarrusRigaPresa"](); });
// Whether the key data just given was typed by a person, with nothing
// typed after it yet: its Enter may turn a decimal comma into a point.
EM_JS(int, js_di_persona, (), { return Module["sarrusDiPersona"] && Module["sarrusDiPersona"]() ? 1 : 0; });
// That key data, taken as these keys: what a replay of the run gives the
// program in its place, to do the same.
EM_JS(void, js_riscritti, (const char* p, int n), {
    if (Module["sarrusRiscritti"]) Module["sarrusRiscritti"](HEAPU8.slice(p, p + n));
});
// The line being typed, whether a real is waited for at it, the line as a
// person's Enter would leave it and whether one just did (see
// Disciplina::Riga), whenever any of them changes: the page points out a
// decimal comma before the line is sent.
EM_JS(void, js_riga, (const char* p, int n, const char* c, int m, int reale, int riscritta), {
    if (Module["sarrusRiga"]) Module["sarrusRiga"](UTF8ToString(p, n), reale !== 0, UTF8ToString(c, m), riscritta !== 0);
});
// A screen has read an answer, and what it wrote before is on the page:
// the page knows which of its questions are answered (a line typed ahead
// answers several at once, from the reader's buffer).
EM_JS(void, js_letto, (), { if (Module["sarrusLetto"]) Module["sarrusLetto"](); });
// The screen laid out again for a new width (see ridisponi below), and its
// pieces, as js_scrivi gives them.
EM_JS(void, js_ridisposto, (const char* p, int n, const char* pezzi, int k), {
    Module["sarrusRidisposto"](HEAPU8.slice(p, p + n), HEAPU8.slice(pezzi, pezzi + 8 * k));
});
// clang-format on

namespace console {
namespace {

constexpr int max_tasti = static_cast<int>(Disciplina::massimo_tasti);

// In the page, rather than under node: the same for the whole run.
bool nella_pagina() {
    static const bool si = js_terminale() != 0;
    return si;
}

Disciplina disciplina;

// This C library's errno value for an error's name.
int errore(const char* nome) {
    static constexpr struct {
        const char* nome;
        int valore;
    } noti[] = {{"EBADF", EBADF}, {"EISDIR", EISDIR}, {"ENOSPC", ENOSPC}, {"EPIPE", EPIPE},
                {"EACCES", EACCES}, {"EINVAL", EINVAL}, {"ENXIO", ENXIO},   {"EFBIG", EFBIG},
                {"EDQUOT", EDQUOT}, {"EPERM", EPERM},   {"EIO", EIO}};
    for (const auto& e : noti) {
        if (std::strcmp(e.nome, nome) == 0) return e.valore;
    }
    return EIO;
}

// The pieces as the page's script reads them (js_scrivi), on this
// little-endian machine.
static_assert(sizeof(Disciplina::Pezzo) == 8 && offsetof(Disciplina::Pezzo, byte) == 4);

int scrivi_fd(int fd, std::string_view schermo, const char* pezzi, std::size_t k) {
    char codice[32] = {};
    return js_scrivi(fd, schermo.data(), static_cast<int>(schermo.size()), pezzi, static_cast<int>(k), codice,
                     sizeof codice) == 0
               ? 0
               : errore(codice);
}

// Bytes all of one kind.
int scrivi_fd(int fd, std::string_view byte, Genere genere) {
    const Disciplina::Pezzo p{genere, byte.size()};
    return scrivi_fd(fd, byte, reinterpret_cast<const char*>(&p), 1);
}

// A failed echo is a failed output: the program's next write reports it.
int errore_eco = 0;

void scrivi_eco(const std::string& eco) {
    if (eco.empty() || errore_eco != 0) return;
    errore_eco = scrivi_fd(1, eco, Genere::eco);
}

// Whether the program waits for a real: at a question of a screen that
// reads reals, not at a pause.
bool a_un_reale = false;

// This and alla_disciplina are never under way while the program waits
// (see ASYNCIFY_REMOVE in src/CMakeLists.txt), and stay out of the code
// that does: built in it, they would be built to stop and start again.
// The line being typed, told to the page after its echo.
[[gnu::noinline]] void riferisci() {
    if (const auto r = disciplina.novita(a_un_reale)) {
        js_riga(r->testo.data(), static_cast<int>(r->testo.size()), r->col_punto.data(), static_cast<int>(r->col_punto.size()),
                r->reale ? 1 : 0, r->riscritta ? 1 : 0);
    }
}

// Key data through the line mode: its echo to the screen, the keys it
// stands for where an Enter made decimal commas points, the line to the page.
[[gnu::noinline]] void alla_disciplina(std::string_view dati, Battute battute = {}) {
    std::string eco;
    disciplina.schermo(js_colonne(), js_tabulazione());
    disciplina.tasti(dati, eco, battute);
    scrivi_eco(eco);
    if (const auto& r = disciplina.riscritti(); !r.empty()) js_riscritti(r.data(), static_cast<int>(r.size()));
    riferisci();
}

// Feeds the line mode with key data: all that is there (attendi false), or
// at least one key event.
bool tasti(bool attendi) {
    char b[max_tasti];
    const int n = js_tasti(b, max_tasti, attendi ? 1 : 0);
    if (n <= 0) return false;
    alla_disciplina(std::string_view(b, static_cast<std::size_t>(n)), {js_di_persona() != 0, a_un_reale});
    return true;
}

class TerminaleWeb final : public Terminale {
public:
    Pulizia pulisci() override { return Pulizia::sequenza; }
    bool puo_attendere() override { return true; }

    // Lines typed ahead stay in the line mode, which hands them to the
    // program as it reads; the end of the input shows there too.
    Attesa attendi_tasto(Invito& invito) override {
        a_un_reale = false;
        // Whole lines typed before the pause are input, as in a terminal. A
        // line half typed is the key that ends the pause, as in the other
        // terminals, where it cannot be left to edit at the next question.
        while (tasti(false)) {
        }
        if (disciplina.a_meta()) {
            std::string eco;
            disciplina.scarta(eco);
            scrivi_eco(eco);
            riferisci();
            js_riga_presa();
            invito.mostra();
            return {};
        }
        riferisci();
        invito.mostra();
        char b[max_tasti];
        js_pausa(1);
        const int n = js_tasti(b, max_tasti, 1);
        js_pausa(0);
        if (n <= 0) return {};
        // The key is the first of the event; anything after it in the same
        // event (a paste) is typed ahead. A key arrives whole in one event.
        const std::string_view dati(b, static_cast<std::size_t>(n));
        const std::size_t chiave = lunghezza_tasto(dati, true);
        alla_disciplina(dati.substr(chiave));
        return {};
    }
};

std::string in_attesa;  // lines sent, not yet handed to the program
std::size_t letti = 0;

}  // namespace

SorgenteFd::SorgenteFd(int fd) : fd_(fd) {}

std::ptrdiff_t SorgenteFd::leggi(char* p, std::size_t n) {
    if (fd_ != 0) return -EBADF;
    if (!nella_pagina()) {
        char codice[32] = {};
        const int r = js_leggi(p, static_cast<int>(n), codice, sizeof codice);
        return r >= 0 ? r : -errore(codice);
    }
    while (letti == in_attesa.size()) {
        in_attesa = disciplina.prendi();
        letti = 0;
        if (!in_attesa.empty()) break;
        if (disciplina.finito()) return 0;
        a_un_reale = si_leggono_reali;
        riferisci();
        tasti(true);
    }
    const std::size_t k = std::min(n, in_attesa.size() - letti);
    in_attesa.copy(p, k, letti);
    letti += k;
    return static_cast<std::ptrdiff_t>(k);
}

int DestinazioneFd::scrivi(const char* p, std::size_t n) {
    if (n == 0) return 0;
    if (fd_ == 1 && errore_eco != 0) return errore_eco;
    const std::string_view proprio(p, n);
    if (!nella_pagina()) return scrivi_fd(fd_, proprio, genere_scritto);
    // Laid out on the page's screen, where the line mode's next line begins.
    disciplina.schermo(js_colonne(), js_tabulazione());
    const std::string schermo = disciplina.scritto(proprio, genere_scritto);
    return scrivi_fd(fd_, schermo, disciplina.dati_dei_pezzi(), disciplina.pezzi());
}

Terminale& terminale_di_sistema() {
    static TerminaleWeb pagina;
    static NessunTerminale nessuno;
    if (nella_pagina()) {
        dopo_una_lettura = js_letto;
        return pagina;
    }
    return nessuno;
}

}  // namespace console

// The page's terminal has a new width: the line mode, which laid out what
// the screen shows, lays it out again (Disciplina::ridisponi). The page
// asks while the program waits for keys and holds them back until it has
// written this.
extern "C" {
EMSCRIPTEN_KEEPALIVE int sarrus_da_ridisporre(int righe) { return console::disciplina.da_ridisporre(righe); }
EMSCRIPTEN_KEEPALIVE void sarrus_ridisponi(int colonne, int tabulazione, int righe) {
    const std::string s = console::disciplina.ridisponi(colonne, tabulazione, righe);
    js_ridisposto(s.data(), static_cast<int>(s.size()), console::disciplina.dati_dei_pezzi(),
                  static_cast<int>(console::disciplina.pezzi()));
}
}
