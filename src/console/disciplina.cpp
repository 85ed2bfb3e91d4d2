#include "console/disciplina.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/tasto.h"

namespace console {
namespace {

// The code point of a well-formed UTF-8 character (a lone byte as itself).
char32_t punto(std::string_view k) {
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(k[i])); };
    switch (k.size()) {
        case 2: return ((b(0) & 0x1f) << 6) | (b(1) & 0x3f);
        case 3: return ((b(0) & 0x0f) << 12) | ((b(1) & 0x3f) << 6) | (b(2) & 0x3f);
        case 4: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3f) << 12) | ((b(2) & 0x3f) << 6) | (b(3) & 0x3f);
        default: return b(0);
    }
}

struct Intervallo {
    char32_t da, a;
};

bool in(char32_t c, const Intervallo* i, const Intervallo* fine) {
    return std::any_of(i, fine, [c](const Intervallo& r) { return c >= r.da && c <= r.a; });
}

// The columns a character takes, as the page's terminal draws it (its
// Unicode 6 widths): two for the East Asian wide and full-width ones, none
// for the common combining marks and invisible format characters.
int larghezza_punto(char32_t c) {
    static constexpr Intervallo larghi[] = {
        {0x1100, 0x115f}, {0x2329, 0x232a}, {0x2e80, 0x303e}, {0x3040, 0xa4cf}, {0xac00, 0xd7a3},
        {0xf900, 0xfaff}, {0xfe10, 0xfe19}, {0xfe30, 0xfe6f}, {0xff00, 0xff60}, {0xffe0, 0xffe6},
        {0x20000, 0x2fffd}, {0x30000, 0x3fffd},
    };
    static constexpr Intervallo nulli[] = {
        {0x0300, 0x036f}, {0x0483, 0x0489}, {0x0591, 0x05bd}, {0x0610, 0x061a}, {0x064b, 0x065f},
        {0x200b, 0x200f}, {0x202a, 0x202e}, {0x2060, 0x2064}, {0x20d0, 0x20ff}, {0xfe00, 0xfe0f},
        {0xfe20, 0xfe2f}, {0xfeff, 0xfeff},
    };
    if (c < 0x300) return 1;
    if (in(c, std::begin(larghi), std::end(larghi))) return 2;
    if (in(c, std::begin(nulli), std::end(nulli))) return 0;
    return 1;
}

int larghezza(std::string_view k) { return larghezza_punto(punto(k)); }

}  // namespace

int larghezza_di(char32_t punto) { return larghezza_punto(punto); }

void Disciplina::schermo(int colonne, int tabulazione) {
    colonne = std::max(colonne, 2);
    tabulazione = std::max(tabulazione, 1);
    // Another width, without the screen laid out again for it: the
    // terminal has laid out what it shows, and where it put it is not
    // known.
    if ((colonne != colonne_ || tabulazione != tabulazione_) && (!schermata_.empty() || !caratteri_.empty())) {
        schermata_.clear();
        dal_pulito_ = false;
        if (!caratteri_.empty()) spostato_ = true;
    }
    colonne_ = colonne;
    tabulazione_ = tabulazione;
}

Disciplina::Disegno Disciplina::avanza(std::string_view k) {
    Posto& p = cursore_;
    Disegno d{{p.riga, p.colonna, false}, 0};
    const auto c = static_cast<unsigned char>(k[0]);
    if (c == 0x1b) {
        if (k.size() >= 3 && k[1] == '[' && k.back() == 'H') p = {};  // home (the program's clearing)
        return d;
    }
    if (k.size() == 1 && (c < 0x20 || c == 0x7f)) {
        switch (c) {
            case '\r': p.colonna = 0; break;
            case '\n':  // the page's terminal turns LF into CR LF
                ++p.riga;
                p.colonna = 0;
                break;
            case '\b':
                // After the last column the cursor is still on it, and goes
                // back from there.
                if (p.colonna > 0) --p.colonna;
                break;
            case '\t':
                p.colonna = std::min((p.colonna / tabulazione_ + 1) * tabulazione_, colonne_ - 1);
                d.colonne = p.colonna - d.inizio.colonna;
                break;
            default: return d;
        }
        p.sospeso = false;
        return d;
    }
    const int l = larghezza(k);
    if (l == 0) return d;
    // The row is full, or a wide character does not fit in what is left of
    // it: the character starts the next row.
    if (p.sospeso || (l == 2 && p.colonna == colonne_ - 1)) {
        ++p.riga;
        p.colonna = 0;
        p.sospeso = false;
    }
    d = {p, l};
    p.colonna += l;
    if (p.colonna >= colonne_) {
        p.colonna = colonne_ - 1;
        p.sospeso = true;
    }
    return d;
}

namespace {

constexpr std::string_view spazio_unificatore = "\xc2\xa0";

// What separates words: blanks, line ends, other control characters and
// escape sequences.
bool bianco(std::string_view k) {
    const auto c = static_cast<unsigned char>(k[0]);
    return c <= 0x20 || c == 0x7f || k == spazio_unificatore;
}

}  // namespace

int Disciplina::parola(std::string_view testo) const {
    int colonne = 0;
    for (std::size_t i = 0, l = 0; i < testo.size() && colonne <= colonne_; i += l) {
        l = lunghezza_tasto(testo.substr(i), false);
        if (l == 0 || bianco(testo.substr(i, l))) break;
        colonne += larghezza(testo.substr(i, l));
    }
    return colonne;
}

std::string Disciplina::scritto(std::string_view byte) {
    // The start of a character left unfinished by the last write was shown
    // with it.
    const std::size_t gia = uscita_.size();
    uscita_ += byte;
    std::string schermo;
    schermo.reserve(byte.size());
    pezzo_nuovo_ = true;
    std::size_t i = 0;
    while (i < uscita_.size()) {
        const std::string_view resto = std::string_view(uscita_).substr(i);
        const std::size_t l = lunghezza_tasto(resto, false);
        if (l == 0) break;
        const std::string_view k = resto.substr(0, l);
        const bool b = bianco(k);
        // A word that starts here and would cross the row's end, though a
        // row holds it: the rest of the row is left blank. A write ends a
        // word: the program's writes on the page end where it waits for
        // an answer, and the next one is not yet there to measure.
        if (!b && !in_parola_ && i >= gia && !cursore_.sospeso && cursore_.colonna > 0) {
            const int w = parola(resto);
            if (cursore_.colonna + w > colonne_ && w <= colonne_) {
                while (!cursore_.sospeso) {
                    avanza(spazio_unificatore);
                    schermo += spazio_unificatore;
                }
            }
        }
        in_parola_ = !b;
        avanza(k);
        if (k[0] == '\x1b') {
            // The program's clearing: what was on the screen is gone. Its
            // other sequences are not the screen's text.
            if (k.back() == 'H') {
                schermata_.clear();
                dal_pulito_ = true;
                pezzo_nuovo_ = true;
            }
        } else {
            if (pezzo_nuovo_ || schermata_.empty() || !schermata_.back().programma) schermata_.push_back({{}, true});
            schermata_.back().testo += k;
            pezzo_nuovo_ = k == "\n";
        }
        if (i + l > gia) schermo += k.substr(gia > i ? gia - i : 0);
        i += l;
    }
    if (uscita_.size() > std::max(i, gia)) schermo += uscita_.substr(std::max(i, gia));
    uscita_.erase(0, i);
    // The places of what was typed before are no longer known.
    if (!caratteri_.empty() && i > 0) spostato_ = true;
    return schermo;
}

void Disciplina::aggiungi(std::string_view k, std::string& eco) {
    const Posto prima = cursore_;
    const Disegno d = avanza(k);
    caratteri_.push_back({k.size(), prima, d.inizio, d.colonne});
    riga_ += k;
    eco += k;
}

void Disciplina::vai(Posto p, std::string& eco) {
    // Where a full row would have gone on: the start of the next.
    if (p.sospeso) p = {p.riga + 1, 0, false};
    eco += '\r';
    if (const long su = cursore_.riga - p.riga; su > 0) {
        eco += "\x1b[";
        eco += std::to_string(su);
        eco += 'A';
    }
    if (p.colonna > 0) {
        eco += "\x1b[";
        eco += std::to_string(p.colonna);
        eco += 'C';
    }
    cursore_ = p;
}

void Disciplina::togli(std::string& eco) {
    if (caratteri_.empty()) return;
    const Carattere ultimo = caratteri_.back();
    const bool tab = riga_.back() == '\t';
    caratteri_.pop_back();
    riga_.resize(riga_.size() - ultimo.byte);
    const auto l = static_cast<std::size_t>(ultimo.larghezza);
    const bool al_suo_posto = !ultimo.prima.sospeso && ultimo.prima.riga == ultimo.inizio.riga;
    const bool accanto = !cursore_.sospeso && cursore_.riga == ultimo.inizio.riga &&
                         cursore_.colonna == ultimo.inizio.colonna + ultimo.larghezza;
    if (l > 0 && ((accanto && al_suo_posto) || spostato_)) {
        // Back over its columns, blanking them; a tab's are blank already.
        std::string passi(l, '\b');
        if (!tab) passi += std::string(l, ' ') + std::string(l, '\b');
        for (const char p : passi) avanza(std::string_view(&p, 1));
        eco += passi;
        return;
    }
    // Anywhere else (at the end of a row the line wrapped at, a combining
    // mark): from where the character, or the one it combines with, was
    // drawn, the rest of the row is erased; the cursor goes back to where it
    // stood before it, and what remains of the line from there is written
    // again.
    std::size_t base = caratteri_.size();
    Carattere da_cancellare = ultimo;
    if (l == 0) {
        while (base > 0 && caratteri_[base - 1].larghezza == 0) --base;
        if (base > 0) da_cancellare = caratteri_[--base];
    }
    vai(da_cancellare.inizio, eco);
    eco += "\x1b[K";
    vai(da_cancellare.prima, eco);
    std::size_t da = riga_.size();
    for (std::size_t k = caratteri_.size(); k > base; --k) da -= caratteri_[k - 1].byte;
    const std::string di_nuovo = riga_.substr(da);
    const std::vector<Carattere> rimasti(caratteri_.begin() + static_cast<std::ptrdiff_t>(base), caratteri_.end());
    riga_.resize(da);
    caratteri_.resize(base);
    std::size_t p = 0;
    for (const Carattere& r : rimasti) {
        aggiungi(std::string_view(di_nuovo).substr(p, r.byte), eco);
        p += r.byte;
    }
}

void Disciplina::invia() {
    inviato_ += riga_;
    riga_.clear();
    caratteri_.clear();
    spostato_ = false;
}

void Disciplina::tasto(std::string_view k, std::string& eco) {
    const bool era_cr = std::exchange(dopo_cr_, false);
    const auto c = static_cast<unsigned char>(k[0]);
    if (c == 0x1b) return;  // escape sequences and Alt with a key
    if (k.size() == 1 && (c < 0x20 || c == 0x7f) && c != '\t') {
        switch (c) {
            case '\r':
            case '\n':
                if (c == '\n' && era_cr) break;
                dopo_cr_ = c == '\r';
                riga_ += '\n';
                schermata_.push_back({riga_, false});
                invia();
                eco += "\r\n";
                avanza("\n");
                break;
            case 0x7f:
            case 0x08: togli(eco); break;
            case 0x15:
                while (!caratteri_.empty()) togli(eco);
                break;
            case 0x04:
                if (riga_.empty()) finito_ = true;
                if (!riga_.empty()) schermata_.push_back({riga_, false});
                invia();
                break;
            default: break;  // other control keys
        }
        return;
    }
    aggiungi(k, eco);
}

void Disciplina::tasti(std::string_view byte, std::string& eco) {
    for (const char b : byte) {
        if (finito_) return;
        sospeso_ += b;
        std::size_t l = 0;
        while (!sospeso_.empty() && (l = lunghezza_tasto(sospeso_, false)) != 0) {
            const std::string k = sospeso_.substr(0, l);
            sospeso_.erase(0, l);
            tasto(k, eco);
            if (finito_) return;
        }
    }
}

std::optional<Disciplina::Riga> Disciplina::novita(bool reale) {
    if (riga_ == riferita_.testo && reale == riferita_.reale) return std::nullopt;
    riferita_ = {riga_, reale};
    return riferita_;
}

void Disciplina::inviata(std::string_view testo, std::string& schermo) {
    for (std::size_t i = 0, l = 0; i < testo.size(); i += l) {
        l = std::max<std::size_t>(lunghezza_tasto(testo.substr(i), false), 1);
        const std::string_view k = testo.substr(i, l);
        avanza(k);
        if (k == "\n") schermo += "\r\n";
        else schermo += k;
    }
    schermata_.push_back({std::string(testo), false});
    pezzo_nuovo_ = true;
}

std::optional<Disciplina::Taglio> Disciplina::taglio(int righe) const {
    // Laid out again as they stand, from the first piece that starts a row,
    // the pieces show where each starts: the first that starts a line and
    // is still in view is kept, with all after it. The line being typed is
    // one too, where it starts a row of its own.
    std::size_t primo = 0;
    while (primo < schermata_.size() && !(primo == 0 ? dal_pulito_ : schermata_[primo - 1].testo.back() == '\n')) ++primo;
    if (primo == schermata_.size() && !(primo == 0 ? dal_pulito_ : schermata_.back().testo.back() == '\n')) return std::nullopt;
    Disciplina n;
    n.schermo(colonne_, tabulazione_);
    std::vector<std::pair<std::size_t, long>> inizi;
    std::string nulla;
    for (std::size_t j = primo; j <= schermata_.size(); ++j) {
        if (j == primo || schermata_[j - 1].testo.back() == '\n') inizi.emplace_back(j, n.cursore_.riga);
        if (j == schermata_.size()) break;
        if (schermata_[j].programma) n.scritto(schermata_[j].testo);
        else n.inviata(schermata_[j].testo, nulla);
    }
    for (std::size_t i = 0, l = 0; i < riga_.size(); i += l) {
        l = std::max<std::size_t>(lunghezza_tasto(std::string_view(riga_).substr(i), false), 1);
        n.aggiungi(std::string_view(riga_).substr(i, l), nulla);
    }
    const long cursore = n.cursore_.riga;
    for (const auto& [j, riga] : inizi) {
        if (cursore - riga < righe) return Taglio{j, cursore - riga};
    }
    return std::nullopt;
}

Disciplina Disciplina::rifai(std::size_t da, int colonne, int tabulazione, std::string& schermo) const {
    Disciplina n;
    n.schermo(colonne, tabulazione);
    for (std::size_t j = da; j < schermata_.size(); ++j) {
        if (schermata_[j].programma) schermo += n.scritto(schermata_[j].testo);
        else n.inviata(schermata_[j].testo, schermo);
    }
    for (std::size_t i = 0, l = 0; i < riga_.size(); i += l) {
        l = std::max<std::size_t>(lunghezza_tasto(std::string_view(riga_).substr(i), false), 1);
        n.aggiungi(std::string_view(riga_).substr(i, l), schermo);
    }
    return n;
}

int Disciplina::da_ridisporre(int righe) const {
    const auto t = taglio(righe);
    return t ? static_cast<int>(t->su) : -1;
}

std::string Disciplina::ridisponi(int colonne, int tabulazione, int righe) {
    std::string fuori;
    const auto t = taglio(righe);
    if (!t) {
        schermo(colonne, tabulazione);
        return fuori;
    }
    Disciplina n = rifai(t->pezzo, std::max(colonne, 2), std::max(tabulazione, 1), fuori);
    // The line mode goes on from the screen as now laid out; what was
    // sent and not yet read, a key's bytes still to come, the program's
    // unfinished character, and what the page was told, are as they were.
    colonne_ = n.colonne_;
    tabulazione_ = n.tabulazione_;
    cursore_ = n.cursore_;
    caratteri_ = std::move(n.caratteri_);
    schermata_ = std::move(n.schermata_);
    dal_pulito_ = true;
    pezzo_nuovo_ = true;
    in_parola_ = n.in_parola_;
    spostato_ = false;
    return fuori;
}

std::string Disciplina::prendi() { return std::exchange(inviato_, std::string()); }

}  // namespace console
