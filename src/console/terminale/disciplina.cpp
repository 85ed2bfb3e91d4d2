#include "console/terminale/disciplina.h"

#include <algorithm>
#include <string>
#include <utility>

#include "console/terminale/tasto.h"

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

// The columns a character takes, as the page's terminal draws it: two for
// the East Asian wide and full-width ones, none for the combining marks and
// invisible format characters, one for the others. These are the ranges
// its terminal (xterm.js 6.0.0, with its Unicode 6 widths) gives, as
// measured on it; a test of the page measures them again on the version
// the page pins.
int larghezza_punto(char32_t c) {
    static constexpr Intervallo larghi[] = {
        {0x1100, 0x115f}, {0x2329, 0x232a}, {0x2e80, 0x3029}, {0x3030, 0x303e}, {0x3040, 0x3098},
        {0x309b, 0xa4cf}, {0xac00, 0xd7a3}, {0xf900, 0xfaff}, {0xfe10, 0xfe19}, {0xfe30, 0xfe6f},
        {0xff00, 0xff60}, {0xffe0, 0xffe6}, {0x20000, 0x2fffd}, {0x30000, 0x3fffd},
    };
    static constexpr Intervallo nulli[] = {
        {0x300, 0x36f}, {0x483, 0x486}, {0x488, 0x489}, {0x591, 0x5bd}, {0x5bf, 0x5bf}, {0x5c1, 0x5c2},
        {0x5c4, 0x5c5}, {0x5c7, 0x5c7}, {0x600, 0x603}, {0x610, 0x615}, {0x64b, 0x65e}, {0x670, 0x670},
        {0x6d6, 0x6e4}, {0x6e7, 0x6e8}, {0x6ea, 0x6ed}, {0x70f, 0x70f}, {0x711, 0x711}, {0x730, 0x74a},
        {0x7a6, 0x7b0}, {0x7eb, 0x7f3}, {0x901, 0x902}, {0x93c, 0x93c}, {0x941, 0x948}, {0x94d, 0x94d},
        {0x951, 0x954}, {0x962, 0x963}, {0x981, 0x981}, {0x9bc, 0x9bc}, {0x9c1, 0x9c4}, {0x9cd, 0x9cd},
        {0x9e2, 0x9e3}, {0xa01, 0xa02}, {0xa3c, 0xa3c}, {0xa41, 0xa42}, {0xa47, 0xa48}, {0xa4b, 0xa4d},
        {0xa70, 0xa71}, {0xa81, 0xa82}, {0xabc, 0xabc}, {0xac1, 0xac5}, {0xac7, 0xac8}, {0xacd, 0xacd},
        {0xae2, 0xae3}, {0xb01, 0xb01}, {0xb3c, 0xb3c}, {0xb3f, 0xb3f}, {0xb41, 0xb43}, {0xb4d, 0xb4d},
        {0xb56, 0xb56}, {0xb82, 0xb82}, {0xbc0, 0xbc0}, {0xbcd, 0xbcd}, {0xc3e, 0xc40}, {0xc46, 0xc48},
        {0xc4a, 0xc4d}, {0xc55, 0xc56}, {0xcbc, 0xcbc}, {0xcbf, 0xcbf}, {0xcc6, 0xcc6}, {0xccc, 0xccd},
        {0xce2, 0xce3}, {0xd41, 0xd43}, {0xd4d, 0xd4d}, {0xdca, 0xdca}, {0xdd2, 0xdd4}, {0xdd6, 0xdd6},
        {0xe31, 0xe31}, {0xe34, 0xe3a}, {0xe47, 0xe4e}, {0xeb1, 0xeb1}, {0xeb4, 0xeb9}, {0xebb, 0xebc},
        {0xec8, 0xecd}, {0xf18, 0xf19}, {0xf35, 0xf35}, {0xf37, 0xf37}, {0xf39, 0xf39}, {0xf71, 0xf7e},
        {0xf80, 0xf84}, {0xf86, 0xf87}, {0xf90, 0xf97}, {0xf99, 0xfbc}, {0xfc6, 0xfc6}, {0x102d, 0x1030},
        {0x1032, 0x1032}, {0x1036, 0x1037}, {0x1039, 0x1039}, {0x1058, 0x1059}, {0x1160, 0x11ff},
        {0x135f, 0x135f}, {0x1712, 0x1714}, {0x1732, 0x1734}, {0x1752, 0x1753}, {0x1772, 0x1773},
        {0x17b4, 0x17b5}, {0x17b7, 0x17bd}, {0x17c6, 0x17c6}, {0x17c9, 0x17d3}, {0x17dd, 0x17dd},
        {0x180b, 0x180d}, {0x18a9, 0x18a9}, {0x1920, 0x1922}, {0x1927, 0x1928}, {0x1932, 0x1932},
        {0x1939, 0x193b}, {0x1a17, 0x1a18}, {0x1b00, 0x1b03}, {0x1b34, 0x1b34}, {0x1b36, 0x1b3a},
        {0x1b3c, 0x1b3c}, {0x1b42, 0x1b42}, {0x1b6b, 0x1b73}, {0x1dc0, 0x1dca}, {0x1dfe, 0x1dff},
        {0x200b, 0x200f}, {0x202a, 0x202e}, {0x2060, 0x2063}, {0x206a, 0x206f}, {0x20d0, 0x20ef},
        {0x302a, 0x302f}, {0x3099, 0x309a}, {0xa806, 0xa806}, {0xa80b, 0xa80b}, {0xa825, 0xa826},
        {0xfb1e, 0xfb1e}, {0xfe00, 0xfe0f}, {0xfe20, 0xfe23}, {0xfff9, 0xfffb}, {0x10a01, 0x10a03},
        {0x10a05, 0x10a06}, {0x10a0c, 0x10a0f}, {0x10a38, 0x10a3a}, {0x10a3f, 0x10a3f}, {0x1d167, 0x1d169},
        {0x1d173, 0x1d182}, {0x1d185, 0x1d18b}, {0x1d1aa, 0x1d1ad}, {0x1d242, 0x1d244}, {0xe0001, 0xe0001},
        {0xe0020, 0xe007f}, {0xe0100, 0xe01ef},
    };
    if (c < 0x300) return 1;
    const auto dentro = [c](const auto& tabella) {
        const auto i = std::upper_bound(std::begin(tabella), std::end(tabella), c,
                                        [](char32_t x, const Intervallo& r) { return x < r.da; });
        return i != std::begin(tabella) && c <= (i - 1)->a;
    };
    if (dentro(nulli)) return 0;
    if (dentro(larghi)) return 2;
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

// What starts each piece of what the screen shows: the program's, or a
// line sent. The program writes neither.
constexpr char del_programma = '\x1c';
constexpr char di_una_riga = '\x1d';
constexpr const char* segni = "\x1c\x1d";

// What separates words: blanks, line ends, other control characters and
// escape sequences.
bool bianco(std::string_view k) {
    const auto c = static_cast<unsigned char>(k[0]);
    return c <= 0x20 || c == 0x7f || k == spazio_unificatore;
}

// The line with a point for each comma that stands between two digits, as
// an Italian writes a decimal; empty where there is none. A comma anywhere
// else («1,», «,5», «a,5») is no decimal comma, and stays.
std::string col_punto(std::string_view riga) {
    const auto cifra = [](char c) { return c >= '0' && c <= '9'; };
    std::string s(riga);
    bool cambiata = false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == ',' && cifra(s[i - 1]) && cifra(s[i + 1])) {
            s[i] = '.';
            cambiata = true;
        }
    }
    return cambiata ? s : std::string();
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

void Disciplina::metti(Genere g, std::size_t n) {
    if (n == 0) return;
    const std::size_t k = pezzi();
    Pezzo p{g, n};
    if (k > 0 && pezzo(k - 1).genere == g) {
        p.byte += pezzo(k - 1).byte;
        pezzi_.resize(pezzi_.size() - sizeof p);
    }
    pezzi_.append(reinterpret_cast<const char*>(&p), sizeof p);
}

std::string Disciplina::scritto(std::string_view byte, Genere genere) {
    pezzi_.clear();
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
                    metti(Genere::riempimento, spazio_unificatore.size());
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
            if (pezzo_nuovo_) (schermata_ += del_programma) += static_cast<char>('0' + static_cast<int>(genere));
            schermata_ += k;
            pezzo_nuovo_ = k == "\n";
        }
        if (i + l > gia) {
            const std::string_view nuovo = k.substr(gia > i ? gia - i : 0);
            schermo += nuovo;
            metti(k[0] == '\x1b' ? Genere::pulizia : genere, nuovo.size());
        }
        i += l;
    }
    if (uscita_.size() > std::max(i, gia)) {
        schermo += uscita_.substr(std::max(i, gia));
        metti(genere, uscita_.size() - std::max(i, gia));
    }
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
    riscritta_ = false;
    eco += k;
}

void Disciplina::aggiungi_riga(std::string_view testo, std::string& eco) {
    for (std::size_t i = 0, l = 0; i < testo.size(); i += l) {
        l = std::max<std::size_t>(lunghezza_tasto(testo.substr(i), false), 1);
        aggiungi(testo.substr(i, l), eco);
    }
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
    riscritta_ = false;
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
    riscritta_ = false;
    caratteri_.clear();
    spostato_ = false;
}

bool Disciplina::tasto(std::string_view k, std::string& eco, bool correggibile) {
    const bool era_cr = std::exchange(dopo_cr_, false);
    const auto c = static_cast<unsigned char>(k[0]);
    if (c == 0x1b) return false;  // escape sequences and Alt with a key
    if (k.size() == 1 && (c < 0x20 || c == 0x7f) && c != '\t') {
        switch (c) {
            case '\r':
            case '\n':
                if (c == '\n' && era_cr) break;
                if (correggibile) {
                    if (const std::string nuova = col_punto(riga_); !nuova.empty()) {
                        riscrivi(nuova, eco);
                        return true;
                    }
                }
                dopo_cr_ = c == '\r';
                riga_ += '\n';
                tieni_inviata(riga_);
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
                tieni_inviata(riga_);
                invia();
                break;
            default: break;  // other control keys
        }
        return false;
    }
    aggiungi(k, eco);
    return false;
}

// Taken back and typed again, as Ctrl+U and the keys of the new line would
// do: a replay of those keys draws the same screen.
void Disciplina::riscrivi(std::string_view nuova, std::string& eco) {
    tasto("\x15", eco);
    aggiungi_riga(nuova, eco);
    riscritta_ = true;
}

void Disciplina::tasti(std::string_view byte, std::string& eco, Battute battute) {
    riscritti_.clear();
    for (std::size_t i = 0; i < byte.size(); ++i) {
        if (finito_) return;
        sospeso_ += byte[i];
        std::size_t l = 0;
        while (!sospeso_.empty() && (l = lunghezza_tasto(sospeso_, false)) != 0) {
            const std::string k = sospeso_.substr(0, l);
            sospeso_.erase(0, l);
            // Only an Enter with nothing typed after it: keys typed on
            // behind it were typed before the line could be seen again.
            const bool ultimo = i + 1 == byte.size() && sospeso_.empty();
            const bool entra = i + 1 + riga_.size() <= massimo_tasti;
            if (tasto(k, eco, ultimo && entra && battute.di_persona && battute.reale)) {
                // The Enter is one byte, the last.
                ((riscritti_ = byte.substr(0, i)) += '\x15') += riga_;
            }
            if (finito_) return;
        }
    }
}

const Disciplina::Riga* Disciplina::novita(bool reale) {
    if (riga_ == riferita_.testo && reale == riferita_.reale && riscritta_ == riferita_.riscritta) return nullptr;
    riferita_ = {riga_, reale, reale ? col_punto(riga_) : std::string(), riscritta_};
    return &riferita_;
}

void Disciplina::inviata(std::string_view testo, std::string& schermo) {
    for (std::size_t i = 0, l = 0; i < testo.size(); i += l) {
        l = std::max<std::size_t>(lunghezza_tasto(testo.substr(i), false), 1);
        const std::string_view k = testo.substr(i, l);
        avanza(k);
        if (k == "\n") schermo += "\r\n";
        else schermo += k;
    }
    tieni_inviata(testo);
}

void Disciplina::tieni_inviata(std::string_view testo) {
    if (testo.empty()) return;
    (schermata_ += di_una_riga) += testo;
    pezzo_nuovo_ = true;
}

void Disciplina::rifai(Disciplina& n, std::size_t da, std::string& schermo, std::optional<Taglio>* trovato, long cursore,
                       int righe, std::string* pezzi) const {
    const std::string_view s = schermata_;
    const auto qui = [&](std::size_t i) {
        if (trovato && a_capo(i) && cursore - n.cursore_.riga < righe) *trovato = Taglio{i, cursore - n.cursore_.riga};
        return trovato && trovato->has_value();
    };
    // What the line mode writes again of the lines typed is its echo.
    const auto eco = [&](std::size_t prima) {
        if (!pezzi || schermo.size() == prima) return;
        const Pezzo p{Genere::eco, schermo.size() - prima};
        pezzi->append(reinterpret_cast<const char*>(&p), sizeof p);
    };
    for (std::size_t i = da; i < s.size();) {
        if (qui(i)) return;
        const std::size_t fine = std::min(s.find_first_of(segni, i + 1), s.size());
        const std::size_t prima = schermo.size();
        if (s[i] == del_programma) {
            schermo += n.scritto(s.substr(i + 2, fine - i - 2), static_cast<Genere>(s[i + 1] - '0'));
            if (pezzi) *pezzi += n.pezzi_;
        } else {
            n.inviata(s.substr(i + 1, fine - i - 1), schermo);
            eco(prima);
        }
        i = fine;
    }
    if (qui(s.size())) return;
    const std::size_t prima = schermo.size();
    n.aggiungi_riga(riga_, schermo);
    eco(prima);
}

std::optional<Disciplina::Taglio> Disciplina::taglio(int righe) const {
    // Laid out again as they stand, from the first piece that starts a row,
    // the pieces show where each starts: the first that starts a line and
    // is still in view is kept, with all after it. The line being typed is
    // one too, where it starts a row of its own.
    std::size_t primo = 0;
    while (primo < schermata_.size() && !a_capo(primo)) primo = std::min(schermata_.find_first_of(segni, primo + 1), schermata_.size());
    if (!a_capo(primo)) return std::nullopt;
    std::string nulla;
    Disciplina n;
    n.schermo(colonne_, tabulazione_);
    rifai(n, primo, nulla);
    std::optional<Taglio> t;
    Disciplina m;
    m.schermo(colonne_, tabulazione_);
    rifai(m, primo, nulla, &t, n.cursore_.riga, righe);
    return t;
}

int Disciplina::da_ridisporre(int righe) const {
    const auto t = taglio(righe);
    return t ? static_cast<int>(t->su) : -1;
}

std::string Disciplina::ridisponi(int colonne, int tabulazione, int righe) {
    std::string fuori;
    const auto t = taglio(righe);
    if (!t) {
        pezzi_.clear();
        schermo(colonne, tabulazione);
        return fuori;
    }
    Disciplina n;
    n.schermo(colonne, tabulazione);
    pezzi_.clear();
    rifai(n, t->pezzo, fuori, nullptr, 0, 0, &pezzi_);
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
