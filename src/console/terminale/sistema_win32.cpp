// Windows: the descriptors, and the terminal (the console API). The only
// console mode changed is the output's escape-sequence processing, which
// the console shares with the shell that started the program: it is put
// back however the program ends.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "console/terminale/flussi.h"
#include "console/terminale/tasto.h"
#include "console/terminale/terminale.h"

namespace console {

SorgenteFd::SorgenteFd(int fd) : fd_(fd) { _setmode(fd, _O_BINARY); }

std::ptrdiff_t SorgenteFd::leggi(char* p, std::size_t n) {
    const unsigned int k = static_cast<unsigned int>(std::min<std::size_t>(n, 1u << 30));
    const int r = _read(fd_, p, k);
    return r >= 0 ? r : -(errno != 0 ? errno : EIO);
}

int DestinazioneFd::scrivi(const char* p, std::size_t n) {
    while (n > 0) {
        const unsigned int k = static_cast<unsigned int>(std::min<std::size_t>(n, 1u << 30));
        const int r = _write(fd_, p, k);
        if (r < 0) return errno;
        if (r == 0) return EIO;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return 0;
}

namespace {

bool e_console(HANDLE h) {
    DWORD modo = 0;
    return h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &modo) != 0;
}

// A UTF-16 unit typed at the console, as UTF-8 (a lone surrogate as U+FFFD).
void accoda_utf8(std::string& s, wchar_t c, wchar_t& alta) {
    unsigned long u = static_cast<unsigned long>(c);
    if (u >= 0xD800 && u <= 0xDBFF) {
        alta = c;
        return;
    }
    if (u >= 0xDC00 && u <= 0xDFFF) {
        u = alta != 0 ? 0x10000 + ((static_cast<unsigned long>(alta) - 0xD800) << 10) + (u - 0xDC00) : 0xFFFD;
    }
    alta = 0;
    if (u < 0x80) {
        s.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (u >> 6)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (u >> 12)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (u >> 18)));
        s.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

// A key press that is a key, not Shift, Ctrl, Alt or a lock on its own.
bool tasto(const INPUT_RECORD& r) {
    if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) return false;
    switch (r.Event.KeyEvent.wVirtualKeyCode) {
        case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL:
        case VK_NUMLOCK: case VK_SCROLL: case VK_LWIN: case VK_RWIN:
            return false;
        default:
            return true;
    }
}

// The output's mode as the program found it. Ctrl+C, Ctrl+Break and
// closing the window end the process without running destructors, so a
// console handler puts the mode back too, once, from whichever thread
// comes first.
HANDLE uscita_da_rimettere = nullptr;
DWORD modo_da_rimettere = 0;
std::atomic<bool> da_rimettere{false};

void rimetti_modo() {
    if (da_rimettere.exchange(false)) SetConsoleMode(uscita_da_rimettere, modo_da_rimettere);
}

BOOL WINAPI alla_fine(DWORD) {
    rimetti_modo();
    return FALSE;  // and then the default: the process ends
}

bool accendi_vt(HANDLE h) {
    DWORD modo = 0;
    if (GetConsoleMode(h, &modo) == 0) return false;
    if ((modo & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) return true;
    if (SetConsoleMode(h, modo | ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) return false;
    uscita_da_rimettere = h;
    modo_da_rimettere = modo;
    da_rimettere = true;
    SetConsoleCtrlHandler(alla_fine, TRUE);
    return true;
}

class TerminaleWindows final : public Terminale {
public:
    ~TerminaleWindows() override { rimetti_modo(); }

    Pulizia pulisci() override {
        if (!schermo_) return Pulizia::nessuna;
        return vt_ ? Pulizia::sequenza : Pulizia::finestra;
    }

    // A console without escape sequences: blank the visible window and put
    // the cursor at its corner; what scrolled away stays.
    void pulisci_finestra() override {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (GetConsoleScreenBufferInfo(uscita_, &info) == 0) return;
        const SHORT larghezza = info.dwSize.X;
        for (SHORT y = info.srWindow.Top; y <= info.srWindow.Bottom; ++y) {
            DWORD scritti = 0;
            const COORD riga{0, y};
            FillConsoleOutputCharacterW(uscita_, L' ', static_cast<DWORD>(larghezza), riga, &scritti);
            FillConsoleOutputAttribute(uscita_, info.wAttributes, static_cast<DWORD>(larghezza), riga, &scritti);
        }
        SetConsoleCursorPosition(uscita_, COORD{info.srWindow.Left, info.srWindow.Top});
    }

    bool puo_attendere() override {
        if (!schermo_) return false;
        if (tasti_ == nullptr) {
            tasti_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        }
        return tasti_ != INVALID_HANDLE_VALUE;
    }

    // The end of the input, or an error, shows at the program's next read.
    Attesa attendi_tasto(Invito& invito) override {
        Attesa a;
        if (e_console(GetStdHandle(STD_INPUT_HANDLE))) {
            raccogli(a.anticipo);
            if (togli_riga_a_meta(a.anticipo, 0)) {
                invito.mostra();
                return a;
            }
        }
        invito.mostra();
        for (;;) {
            INPUT_RECORD r;
            DWORD letti = 0;
            if (ReadConsoleInputW(tasti_, &r, 1, &letti) == 0 || letti == 0 || tasto(r)) return a;
        }
    }

private:
    // As a terminal's line mode would take them: Backspace takes back a
    // whole character, and never reaches into a line already ended by Enter.
    void raccogli(std::string& anticipo) {
        std::size_t riga = anticipo.size();  // where the line being typed starts
        wchar_t alta = 0;
        for (;;) {
            DWORD in_attesa = 0;
            if (GetNumberOfConsoleInputEvents(tasti_, &in_attesa) == 0 || in_attesa == 0) return;
            INPUT_RECORD r[64];
            DWORD letti = 0;
            if (ReadConsoleInputW(tasti_, r, 64, &letti) == 0) return;
            for (DWORD i = 0; i < letti; ++i) {
                if (r[i].EventType != KEY_EVENT || !r[i].Event.KeyEvent.bKeyDown) continue;
                const wchar_t c = r[i].Event.KeyEvent.uChar.UnicodeChar;
                for (WORD n = 0; c != 0 && n < r[i].Event.KeyEvent.wRepeatCount; ++n) {
                    if (c == L'\r') {
                        anticipo.push_back('\n');
                        riga = anticipo.size();
                    } else if (c == L'\b') {
                        togli_carattere(anticipo, riga);
                    } else {
                        accoda_utf8(anticipo, c, alta);
                    }
                }
            }
        }
    }

    HANDLE uscita_ = GetStdHandle(STD_OUTPUT_HANDLE);
    bool schermo_ = e_console(uscita_);
    bool vt_ = schermo_ && accendi_vt(uscita_);
    HANDLE tasti_ = nullptr;  // not opened yet
};

}  // namespace

Terminale& terminale_di_sistema() {
    static TerminaleWindows t;
    return t;
}

}  // namespace console
