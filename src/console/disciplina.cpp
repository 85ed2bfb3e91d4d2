#include "console/disciplina.h"

#include <utility>

namespace console {

void Disciplina::invia() {
    inviato_ += riga_;
    riga_.clear();
}

void Disciplina::tasti(std::string_view byte, std::string& eco) {
    for (const char car : byte) {
        const auto c = static_cast<unsigned char>(car);
        const bool era_cr = std::exchange(dopo_cr_, false);
        if (finito_) return;
        if (sequenza_ == 1) {
            // ESC [ and ESC O open a longer sequence; any other byte ends it.
            sequenza_ = c == '[' || c == 'O' ? 2 : 0;
            continue;
        }
        if (sequenza_ == 2) {
            if (c >= 0x40 && c <= 0x7e) sequenza_ = 0;  // the final byte
            continue;
        }
        switch (c) {
            case 0x1b: sequenza_ = 1; break;
            case '\r':
            case '\n':
                if (c == '\n' && era_cr) break;
                dopo_cr_ = c == '\r';
                riga_ += '\n';
                invia();
                eco += "\r\n";
                break;
            case 0x7f:
            case 0x08:
                if (!riga_.empty()) {
                    // A whole UTF-8 character: its continuation bytes too.
                    while (!riga_.empty() && (static_cast<unsigned char>(riga_.back()) & 0xc0) == 0x80) riga_.pop_back();
                    if (!riga_.empty()) riga_.pop_back();
                    eco += "\b \b";
                }
                break;
            case 0x15:
                for (std::size_t i = 0; i < riga_.size(); ++i) {
                    if ((static_cast<unsigned char>(riga_[i]) & 0xc0) != 0x80) eco += "\b \b";
                }
                riga_.clear();
                break;
            case 0x04:
                if (riga_.empty()) finito_ = true;
                invia();
                break;
            default:
                if (c >= 0x20 || c == '\t') {
                    riga_ += car;
                    eco += car;
                }
                break;
        }
    }
}

std::string Disciplina::prendi() { return std::exchange(inviato_, std::string()); }

}  // namespace console
