// A terminal's line mode, for a terminal that has none of its own (the one
// in the web page): typed keys are echoed and edited, and a line becomes
// input only when Enter sends it.
#pragma once

#include <string>
#include <string_view>

namespace console {

class Disciplina {
public:
    // Takes the bytes of keys as a terminal sends them (one key, several, or
    // a paste) and appends to `eco` what the screen shows of them:
    // - printable characters (UTF-8 included) and tabs are added to the line;
    // - Backspace (DEL or BS) takes back the last character;
    // - Ctrl+U takes back the whole line;
    // - Enter (CR, LF, or CR LF) sends the line with a "\n";
    // - Ctrl+D sends the line as it is, and on an empty line ends the input;
    // - other control keys and escape sequences (arrows, function keys) do
    //   nothing.
    void tasti(std::string_view byte, std::string& eco);

    // The lines sent so far, taken away.
    std::string prendi();
    bool pronto() const { return !inviato_.empty(); }
    bool finito() const { return finito_; }

private:
    void invia();

    std::string riga_;     // being edited
    std::string inviato_;  // sent, not yet read
    bool finito_ = false;
    bool dopo_cr_ = false;  // an LF right after a CR is the same Enter
    int sequenza_ = 0;      // inside an escape sequence: 1 after ESC, 2 after ESC [ or ESC O
};

}  // namespace console
