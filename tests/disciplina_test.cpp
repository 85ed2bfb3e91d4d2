// The web terminal's line mode: what is sent as input, and what is echoed.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/terminale/disciplina.h"
#include "console/terminale/flussi.h"
#include "console/terminale/terminale.h"
#include "geometry/resoconto.h"
#include "menu/sessione.h"
#include "testi.h"

namespace {

struct Caso {
    const char* nome;
    std::string tasti;
    std::string inviato;
    std::string eco;
    bool finito = false;
};

const Caso casi[] = {
    {"una riga", "r 1 2\r", "r 1 2\n", "r 1 2\r\n"},
    {"nessun invio, niente input", "12", "", "12"},
    {"LF e CR LF sono un solo invio", "a\nb\r\nc\r\r", "a\nb\nc\n\n", "a\r\nb\r\nc\r\n\r\n"},
    {"Backspace", "13\x7f" "2\r", "12\n", "13\b \b2\r\n"},
    {"Backspace di un carattere di piu' byte", "\xc3\xa8\x08x\r", "x\n", "\xc3\xa8\b \bx\r\n"},
    {"Backspace su una riga vuota", "\x7f\x7f" "1\r", "1\n", "1\r\n"},
    {"Ctrl+U", "1 2\x15" "3\r", "3\n", "1 2\b \b\b \b\b \b3\r\n"},
    {"frecce e tasti funzione non fanno nulla", "1\x1b[A\x1b[1;5C\x1bOP\x1b[15~\x1bx2\r", "12\n", "12\r\n"},
    {"il tasto F1 della console di Linux", "1\x1b[[A2\r", "12\n", "12\r\n"},
    {"un incollato di piu' righe", "r 1 2\r3 4\re\r", "r 1 2\n3 4\ne\n", "r 1 2\r\n3 4\r\ne\r\n"},
    {"i tab sono spazi per il programma", "1\t2\r", "1\t2\n", "1\t2\r\n"},
    {"altri tasti di controllo", "1\x01\x02" "2\r", "12\n", "12\r\n"},
    {"Ctrl+D invia la riga com'e'", "12\x04", "12", "12"},
    {"Ctrl+D su una riga vuota finisce l'input", "1\r\x04" "2\r", "1\n", "1\r\n", true},
};

TEST(Disciplina, InvioEEco) {
    for (const auto& c : casi) {
        // Every way of splitting the keys gives the same result.
        for (const std::size_t pezzo : {c.tasti.size() + 1, std::size_t{1}}) {
            console::Disciplina d;
            std::string eco;
            for (std::size_t i = 0; i < c.tasti.size(); i += pezzo) d.tasti(c.tasti.substr(i, pezzo), eco);
            EXPECT_EQ(d.prendi(), c.inviato) << c.nome;
            EXPECT_EQ(eco, c.eco) << c.nome;
            EXPECT_EQ(d.finito(), c.finito) << c.nome;
        }
    }
}

// An Enter typed by a person at a real, on a line with a decimal comma
// between two digits: the commas made points, nothing sent, the next Enter
// sends. Each batch of keys with who typed it ('P' a person, '-' a paste or
// a link) and what is read ('R' a real, '-' the menu's choice).
struct Battuta {
    std::string tasti;
    const char* chi;
};
struct Correzione {
    const char* nome;
    std::vector<Battuta> battute;
    std::string inviato;
    std::string riga;  // left being typed
    console::Disciplina::Riga riferita;
    std::string eco = "";  // checked where given
};

const Correzione correzioni[] = {
    {"una virgola tra due cifre", {{"1,5", "PR"}, {"\r", "PR"}}, "", "1.5", {"1.5", true, "", true},
     "1,5\b \b\b \b\b \b1.5"},
    {"il secondo Invio manda la riga", {{"1,5", "PR"}, {"\r", "PR"}, {"\r", "PR"}}, "1.5\n", "", {"", true, "", false},
     "1,5\b \b\b \b\b \b1.5\r\n"},
    {"l'Invio con un'altra cifra", {{"1,", "PR"}, {"5\r", "PR"}}, "", "1.5", {"1.5", true, "", true}},
    // After the points, an LF is an Enter of its own: no CR was taken.
    {"un LF dopo", {{"1,5", "PR"}, {"\r", "PR"}, {"\n", "PR"}}, "1.5\n", "", {"", true, "", false}},
    {"piu' virgole, piu' numeri", {{"1,2,3 -4,75\t+0,5", "PR"}, {"\r", "PR"}}, "", "1.2.3 -4.75\t+0.5",
     {"1.2.3 -4.75\t+0.5", true, "", true}},
    {"una virgola tra cifre e una no", {{"1,5 2,", "PR"}, {"\r", "PR"}}, "", "1.5 2,", {"1.5 2,", true, "", true}},
    // Not between two digits: sent as typed.
    {"all'inizio", {{",5", "PR"}, {"\r", "PR"}}, ",5\n", "", {"", true, "", false}},
    {"alla fine", {{"1,", "PR"}, {"\r", "PR"}}, "1,\n", "", {"", true, "", false}},
    {"due virgole", {{"1,,5", "PR"}, {"\r", "PR"}}, "1,,5\n", "", {"", true, "", false}},
    {"tra una cifra e una lettera", {{"a,5 1,a 1, 5", "PR"}, {"\r", "PR"}}, "a,5 1,a 1, 5\n", "", {"", true, "", false}},
    {"al menu", {{"1,5", "P-"}, {"\r", "P-"}}, "1,5\n", "", {"", false, "", false}},
    {"incollata con il suo Invio", {{"1,5\r", "-R"}}, "1,5\n", "", {"", true, "", false}},
    {"incollata, e l'Invio di una persona", {{"1,5", "-R"}, {"\r", "PR"}}, "", "1.5", {"1.5", true, "", true}},
    {"dal collegamento", {{"1,5", "-R"}, {"\r", "-R"}}, "1,5\n", "", {"", true, "", false}},
    // Keys typed on behind the Enter were typed before the line could be
    // seen again: it is sent as typed.
    {"tasti battuti dopo l'Invio", {{"1,5\r2", "PR"}}, "1,5\n", "2", {"2", true, "", false}},
    {"Backspace dopo la correzione", {{"1,5", "PR"}, {"\r", "PR"}, {"\x7f", "PR"}}, "", "1.", {"1.", true, "", false},
     "1,5\b \b\b \b\b \b1.5\b \b"},
    {"la virgola scritta di nuovo dopo", {{"1,5", "PR"}, {"\r", "PR"}, {",2", "PR"}}, "", "1.5,2", {"1.5,2", true, "1.5.2", false}},
    // Ctrl+U and the line, in place of the Enter, fit in the most the page
    // gives at once: at that edge, and just past it.
    {"la riga piu' lunga", {{std::string(4092, '1') + "1,5", "PR"}, {"\r", "PR"}}, "", std::string(4092, '1') + "1.5",
     {std::string(4092, '1') + "1.5", true, "", true}},
    {"una riga piu' lunga", {{std::string(4093, '1') + "1,5", "PR"}, {"\r", "PR"}}, std::string(4093, '1') + "1,5\n", "",
     {"", true, "", false}},
    {"Ctrl+D manda la riga com'e'", {{"1,5", "PR"}, {"\x04", "PR"}}, "1,5", "", {"", true, "", false}},
};

TEST(Disciplina, UnaVirgolaCorrettaDaUnInvio) {
    const auto battute = [](const Battuta& b) {
        return console::Battute{b.chi[0] == 'P', b.chi[1] == 'R'};
    };
    for (const auto& c : correzioni) {
        console::Disciplina d;
        std::string eco;
        // The same run replayed: each batch as keys from a link, those of
        // a batch whose Enter made points taken as the line mode gave them.
        console::Disciplina rifatta;
        std::string eco_rifatta;
        console::Disciplina::Riga riferita;
        for (const auto& b : c.battute) {
            d.tasti(b.tasti, eco, battute(b));
            if (const auto r = d.novita(battute(b).reale)) riferita = *r;
            const std::string come = d.riscritti().empty() ? b.tasti : d.riscritti();
            rifatta.tasti(come, eco_rifatta, {false, battute(b).reale});
            EXPECT_EQ(rifatta.riscritti(), "") << c.nome;
        }
        EXPECT_EQ(d.prendi(), c.inviato) << c.nome;
        EXPECT_EQ(riferita.testo, c.riga) << c.nome;
        EXPECT_EQ(riferita, c.riferita) << c.nome;
        if (!c.eco.empty()) {
            EXPECT_EQ(eco, c.eco) << c.nome;
        }
        EXPECT_EQ(rifatta.prendi(), c.inviato) << c.nome;
        EXPECT_EQ(eco_rifatta, eco) << c.nome;
    }
}

TEST(Disciplina, OgniRigaSiPrendeUnaVolta) {
    console::Disciplina d;
    std::string eco;
    d.tasti("1\r", eco);
    EXPECT_TRUE(d.pronto());
    EXPECT_EQ(d.prendi(), "1\n");
    EXPECT_FALSE(d.pronto());
    EXPECT_EQ(d.prendi(), "");
}

}  // namespace

namespace {

// A screen drawn as the page's terminal draws it, enough for the line
// mode's echo: printing with wrap at the edge (after the last column the
// cursor stays on it until the next character), wide characters (here the
// CJK ideographs, lead bytes E4 to E9) that start the next row when only
// one column is left, tab stops every 8 columns, CR, LF as CR LF, BS, and
// the sequences for up, right, erase in line and erase below. (A combining
// mark takes a column of its own here; the line mode redraws over it.)
class Schermo {
public:
    explicit Schermo(int colonne) : w_(colonne) {}

    void scrivi(std::string_view b) {
        for (std::size_t i = 0; i < b.size();) {
            const auto c = static_cast<unsigned char>(b[i]);
            if (c == 0x1b) {
                std::size_t j = i + 2;
                int n = 0;
                while (b[j] >= '0' && b[j] <= '9') n = n * 10 + (b[j++] - '0');
                sequenza(b[j], n);
                i = j + 1;
            } else if (c < 0x20) {
                controllo(c);
                ++i;
            } else {
                const std::size_t l = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
                stampa(std::string(b.substr(i, l)), c >= 0xe4 && c <= 0xe9 ? 2 : 1);
                i += l;
            }
        }
    }

    // The rows, with trailing blanks trimmed, down to the last that is not empty.
    std::vector<std::string> righe() const {
        std::vector<std::string> r;
        for (const auto& riga : celle_) {
            std::string t;
            for (const auto& cella : riga) {
                if (cella != segue) t += cella.empty() ? " " : cella;
            }
            t.erase(t.find_last_not_of(' ') + 1);
            r.push_back(t);
        }
        while (!r.empty() && r.back().empty()) r.pop_back();
        return r;
    }

private:
    inline static const std::string segue = "\x01";  // the right half of a wide character

    std::vector<std::string>& riga() {
        while (celle_.size() <= static_cast<std::size_t>(y_)) celle_.emplace_back(static_cast<std::size_t>(w_));
        return celle_[static_cast<std::size_t>(y_)];
    }
    void limita() { x_ = std::min(x_, w_ - 1); }
    void poni(int x, const std::string& cosa) {
        auto& r = riga();
        // Overwriting half of a wide character blanks the other half.
        if (r[static_cast<std::size_t>(x)] == segue && x > 0) r[static_cast<std::size_t>(x - 1)] = "";
        if (x + 1 < w_ && r[static_cast<std::size_t>(x + 1)] == segue) r[static_cast<std::size_t>(x + 1)] = "";
        r[static_cast<std::size_t>(x)] = cosa;
    }
    void stampa(const std::string& car, int larghezza) {
        if (x_ >= w_ || (larghezza == 2 && x_ == w_ - 1)) {
            ++y_;
            x_ = 0;
        }
        poni(x_, car);
        if (larghezza == 2) poni(x_ + 1, segue);
        x_ += larghezza;
    }
    void controllo(unsigned char c) {
        switch (c) {
            case '\r': x_ = 0; break;
            case '\n': ++y_; x_ = 0; break;
            case '\b': limita(); if (x_ > 0) --x_; break;
            case '\t': limita(); x_ = std::min((x_ / 8 + 1) * 8, w_ - 1); break;
            default: break;
        }
    }
    void sequenza(char finale, int n) {
        limita();
        switch (finale) {
            case 'A': y_ = std::max(0, y_ - std::max(n, 1)); break;
            case 'C': x_ = std::min(w_ - 1, x_ + std::max(n, 1)); break;
            case 'K':
            case 'J': {
                auto& r = riga();
                for (int x = x_; x < w_; ++x) r[static_cast<std::size_t>(x)] = "";
                if (finale == 'J') celle_.resize(static_cast<std::size_t>(y_) + 1);
                break;
            }
            default: break;
        }
    }

    int w_, x_ = 0, y_ = 0;
    std::vector<std::vector<std::string>> celle_;
};

struct SulloSchermo {
    const char* nome;
    int colonne;
    std::string prima;  // written by the program before the line
    std::string tasti;
    std::string inviato;
    std::vector<std::string> righe;
};

const SulloSchermo sullo_schermo[] = {
    {"Backspace dopo un tab", 80, "", "1\t\x7f" "2\r", "12\n", {"12"}},
    {"un tab dopo il prompt", 80, "\tinserisci il valore di x : ", "\t\x7f" "5\r", "5\n",
     {"        inserisci il valore di x : 5"}},
    {"un carattere largo", 80, "", "1\xe4\xb8\xad\x7f" "x\r", "1x\n", {"1x"}},
    {"una riga andata a capo", 10, "abcdefgh", "123\x7f\x7f\x7f" "4\r", "4\n", {"abcdefgh4"}},
    {"l'ultima colonna", 10, "abcdefgh", "12\x7f" "3\r", "13\n", {"abcdefgh13"}},
    {"un carattere largo che non sta nella riga", 10, "abcdefghi", "\xe4\xb8\xad\x7f" "z\r", "z\n", {"abcdefghiz"}},
    {"Ctrl+U su due righe", 10, "abcdefgh", "12345\x15" "9\r", "9\n", {"abcdefgh9"}},
    {"un segno che si combina", 80, "", "e\xcc\x81\x7f" "\r", "e\n", {"e"}},
    // The program's words are not broken at a row's end; what is typed
    // after them is drawn, and taken back, where they leave the cursor.
    {"una parola che non sta va a capo", 8, "un valore x : ", "12\x7f" "3\r", "13\n",
     {"un \xc2\xa0\xc2\xa0\xc2\xa0\xc2\xa0\xc2\xa0", "valore x", " : 13"}},
    {"una parola fino all'ultima colonna", 10, "abc defghi", "1\r", "1\n", {"abc defghi", "1"}},
    {"un bianco oltre l'ultima colonna", 10, "abcdefghij klm", "", "", {"abcdefghij", " klm"}},
    {"una parola piu' lunga di una riga", 10, "ab cdefghijklm", "", "", {"ab cdefghi", "jklm"}},
    {"la riga nuova del programma", 10, "abcdef\nghijklmn", "", "", {"abcdef", "ghijklmn"}},
};

TEST(Disciplina, SulloSchermoComeNellaRiga) {
    for (const auto& c : sullo_schermo) {
        for (const std::size_t pezzo : {c.tasti.size() + 1, std::size_t{1}}) {
            console::Disciplina d;
            d.schermo(c.colonne);
            Schermo s(c.colonne);
            s.scrivi(d.scritto(c.prima));
            std::string eco;
            for (std::size_t i = 0; i < c.tasti.size(); i += pezzo) d.tasti(c.tasti.substr(i, pezzo), eco);
            s.scrivi(eco);
            EXPECT_EQ(d.prendi(), c.inviato) << c.nome;
            EXPECT_EQ(s.righe(), c.righe) << c.nome;
        }
    }
}

// A new width in the middle of an answer: the screen is laid out again
// from the first line in view, and what is typed after it is erased where
// it now stands. `prima` is written on `da` columns, `tasti` typed, the
// screen laid out for `a` columns (as the page does it: erased from where
// the line mode says, then written again), then `dopo` typed.
struct NuovaLarghezza {
    const char* nome;
    int da, a, righe;
    std::string prima, tasti, dopo, inviato;
    int su;  // rows above the cursor where the layout starts again
    std::vector<std::string> schermo;
};

const std::string cifre = "123456789012345678901234567890123456789012345678901234567890";
const std::string nbsp = "\xc2\xa0";

const NuovaLarghezza nuove_larghezze[] = {
    // 27 + 60 columns: a row of 50 and one of 37; on 80 the answer ends at
    // column 86, on the second row. 45 characters back leaves 15.
    {"da stretto a largo, poi 45 Backspace", 50, 80, 48, "inserisci il valore di x : ", cifre,
     std::string(45, '\x7f') + "\r", "123456789012345\n", 1,
     {"inserisci il valore di x : 123456789012345"}},
    {"da largo a stretto, poi 45 Backspace", 80, 50, 48, "inserisci il valore di x : ", cifre,
     std::string(45, '\x7f') + "\r", "123456789012345\n", 1,
     {"inserisci il valore di x : 123456789012345"}},
    {"da largo a stretto, la risposta su due righe", 80, 50, 48, "inserisci il valore di x : ", cifre, "", "", 1,
     {"inserisci il valore di x : 12345678901234567890123", "4567890123456789012345678901234567890"}},
    // The program's earlier lines are laid out again too: on 10 columns
    // "tre" no longer fits after "uno due ".
    {"le righe del programma, parole intere", 20, 10, 48, "uno due tre\nvalore x : ", "12", "", "", 1,
     {"uno due " + nbsp + nbsp, "tre", "valore x :", " 12"}},
    // A line sent stays as typed, and the next question after it.
    {"una riga inviata e la domanda dopo", 10, 20, 48, "x : ", "1234567890\r", "", "1234567890\n", 2,
     {"x : 1234567890"}},
    // Of a screen 1 row high only the line in view is laid out again.
    {"solo le righe in vista", 20, 10, 1, "uno due tre\nvalore x : ", "12", "", "", 0,
     {"valore x :", " 12"}},
    // Only the line being typed in view: it starts a row of its own.
    {"solo la riga battuta in vista", 20, 10, 1, "uno due tre\n", "12", "", "", 0, {"12"}},
    // A clearing and the next screen in the same write: the screen starts
    // again after it, whole.
    {"una pulizia a meta' di una scrittura", 20, 10, 48, "abc\x1b[H\x1b[2Jmenu : ", "1", "", "", 0, {"menu : 1"}},
    // A wide character that no longer fits in the row's last column.
    {"un carattere largo", 12, 10, 48, "abcdefghi", "\xe4\xb8\xad\x7f" "z", "\r", "z\n", 0,
     {"abcdefghiz"}},
};

TEST(Disciplina, UnaNuovaLarghezzaRidisponeLoSchermo) {
    for (const auto& c : nuove_larghezze) {
        console::Disciplina d;
        d.schermo(c.da);
        Schermo vecchio(c.da);
        vecchio.scrivi(d.scritto(c.prima));
        std::string eco;
        d.tasti(c.tasti, eco);
        vecchio.scrivi(eco);
        EXPECT_EQ(d.da_ridisporre(c.righe), c.su) << c.nome;
        Schermo s(c.a);
        s.scrivi(d.ridisponi(c.a, 8, c.righe));
        eco.clear();
        d.schermo(c.a);
        d.tasti(c.dopo, eco);
        s.scrivi(eco);
        EXPECT_EQ(d.prendi(), c.inviato) << c.nome;
        EXPECT_EQ(s.righe(), c.schermo) << c.nome;
    }
}

// The messages of a refused answer on the page's terminal, at every width
// from the narrowest it has (40 columns) up: each word whole in one row,
// an example or a quoted item included (never "(2." and "5)"), and from 80
// columns on each line of a message in a row of its own.
TEST(Disciplina, IMessaggiConLeParoleIntere) {
    const std::string messaggi[] = {
        testi::non_valido,
        testi::troppo_grande,
        testi::troppo_piccolo,
        testi::virgola(",5", "x", "P1", "1"),
        testi::virgola(",555555...", "y", "V2", "-1.17549e-38"),
    };
    // The words of a text, between blanks, tabs, line ends and the
    // no-break spaces that fill a row's end.
    const auto parole = [](std::string t) {
        for (std::size_t p = t.find(nbsp); p != std::string::npos; p = t.find(nbsp, p)) t.replace(p, nbsp.size(), " ");
        std::vector<std::string> p;
        std::istringstream in(t);
        for (std::string parola; in >> parola;) p.push_back(parola);
        return p;
    };
    for (const std::string& m : messaggi) {
        const auto attese = parole(m);
        const auto linee = static_cast<std::size_t>(std::count(m.begin(), m.end(), '\n'));
        for (int colonne = 40; colonne <= 132; ++colonne) {
            console::Disciplina d;
            d.schermo(colonne);
            Schermo s(colonne);
            s.scrivi(d.scritto(m));
            const std::vector<std::string> righe = s.righe();
            std::vector<std::string> viste;
            for (const std::string& riga : righe) {
                for (std::string& p : parole(riga)) viste.push_back(std::move(p));
            }
            EXPECT_EQ(viste, attese) << colonne << " colonne: " << m;
            // An example in brackets, and an item in quotes, in one row.
            for (const auto& [apre, chiude] : {std::pair{'(', ')'}, std::pair{'"', '"'}}) {
                for (std::size_t a = m.find(apre); a != std::string::npos; a = m.find(apre, m.find(chiude, a + 1) + 1)) {
                    const std::string esempio = m.substr(a, m.find(chiude, a + 1) - a + 1);
                    EXPECT_TRUE(std::any_of(righe.begin(), righe.end(),
                                            [&](const std::string& r) { return r.find(esempio) != std::string::npos; }))
                        << colonne << " colonne: " << esempio;
                }
            }
            if (colonne >= 80) {
                EXPECT_EQ(righe.size(), linee) << colonne << " colonne: " << m;
            }
        }
    }
}

TEST(Disciplina, UnaLarghezzaNonDettaLasciaLoSchermoAlTerminale) {
    // The terminal has laid it out: nothing to lay out again until the
    // program clears the screen.
    console::Disciplina d;
    d.schermo(20);
    (void)d.scritto("x : ");
    std::string eco;
    d.tasti("12", eco);
    d.schermo(30);
    EXPECT_EQ(d.da_ridisporre(48), -1);
    (void)d.scritto("\x1b[H\x1b[2Jmenu");
    EXPECT_EQ(d.da_ridisporre(48), 0);
}

}  // namespace

namespace {

// What the page is told of the line being typed, batch by batch of keys as
// they reach the line mode, each batch with whether the program then waits
// for a real: each change once, and the line only, never what was sent.
struct Passo {
    std::string tasti;
    bool reale;
};
struct Riferito {
    const char* nome;
    std::vector<Passo> passi;
    std::vector<console::Disciplina::Riga> righe;
};

const Riferito riferiti[] = {
    {"una cifra alla volta", {{"", true}, {"1", true}, {",", true}, {"5", true}},
     {{"", true}, {"1", true}, {"1,", true}, {"1,5", true}}},
    // At first nothing is typed and no real is waited for: nothing new.
    {"al menu", {{"", false}, {"r", false}, {"\r", false}, {"", true}}, {{"r", false}, {"", false}, {"", true}}},
    // The phone's field: the whole line again after each change; the same
    // line given again is no change.
    {"il campo del telefono", {{"\x15" "1", true}, {"\x15" "1,", true}, {"\x15" "1,5", true}, {"\x15" "1,5", true}},
     {{"1", true}, {"1,", true}, {"1,5", true}}},
    // The comma corrected to a point there: a line as long as the last, told.
    {"il campo del telefono, la virgola corretta", {{"\x15" "1,5", true}, {"\x15" "1.5", true}}, {{"1,5", true}, {"1.5", true}}},
    {"Backspace toglie la virgola", {{"1,5", true}, {"\x7f\x7f", true}}, {{"1,5", true}, {"1", true}}},
    {"Invio manda la riga", {{"1,5", true}, {"\r", true}}, {{"1,5", true}, {"", true}}},
    {"Ctrl+D manda la riga", {{"1,5", true}, {"\x04", true}}, {{"1,5", true}, {"", true}}},
    // Of several lines pasted, the one still being typed.
    {"un incollato di piu' righe", {{"1,5\r2\r-2,75", true}}, {{"-2,75", true}}},
    // The same line, now at a pause: the program no longer waits for a real.
    {"la pausa", {{"1,5", true}, {"", false}}, {{"1,5", true}, {"1,5", false}}},
    // A character whose bytes come apart is told once it is whole.
    {"un carattere in due pezzi", {{"1\xc3", true}, {"\xa8", true}}, {{"1", true}, {"1\xc3\xa8", true}}},
    {"tasti che non cambiano la riga", {{"1", true}, {"\x1b[A\x01", true}, {"\x7f\x7f", true}}, {{"1", true}, {"", true}}},
};

TEST(Disciplina, LaRigaRiferitaAllaPagina) {
    for (const auto& c : riferiti) {
        console::Disciplina d;
        std::vector<console::Disciplina::Riga> righe;
        for (const auto& p : c.passi) {
            std::string eco;
            d.tasti(p.tasti, eco);
            if (const auto r = d.novita(p.reale)) righe.push_back(*r);
        }
        ASSERT_EQ(righe.size(), c.righe.size()) << c.nome;
        for (std::size_t i = 0; i < righe.size(); ++i) {
            EXPECT_EQ(righe[i].testo, c.righe[i].testo) << c.nome << ", " << i;
            EXPECT_EQ(righe[i].reale, c.righe[i].reale) << c.nome << ", " << i;
        }
    }
}

}  // namespace

namespace {

// Standard input one byte per read, each marked with whether the screen
// reading it then waited for a real ('R') or not ('-'): what the page's
// terminal passes on to the page.
class SorgenteCheGuarda final : public console::Sorgente {
public:
    explicit SorgenteCheGuarda(std::string_view testo) : testo_(testo) {}
    std::ptrdiff_t leggi(char* p, std::size_t) override {
        if (i_ == testo_.size()) return 0;
        *p = testo_[i_++];
        visto += console::si_leggono_reali ? 'R' : '-';
        return 1;
    }
    std::string visto;

private:
    std::string_view testo_;
    std::size_t i_ = 0;
};

// Every byte of a coordinate, a value that is no number and the blanks
// between them, as the page's build reads them (records made): the menu's
// choices are no reals.
TEST(Disciplina, LeAttesePerUnReale) {
    const std::string tasti = "r 1 abc 2\n3 4\na 0 0 4 0 0 3\ne";
    const std::string attese = "-RRRRRRRRRRRRR-RRRRRRRRRRRRR-";
    geometry::al_resoconto = [](const geometry::Resoconto&) {};
    SorgenteCheGuarda ingresso(tasti);
    console::DestinazioneTesto uscita, errori;
    console::NessunTerminale terminale;
    menu::sessione(ingresso, uscita, errori, terminale);
    geometry::al_resoconto = nullptr;
    EXPECT_EQ(ingresso.visto, attese);
    EXPECT_FALSE(console::si_leggono_reali);
}

}  // namespace

namespace {

using console::Genere;

// What the page is given of the screen, piece by piece: a write of the
// program's, of the kind the console services say, or keys typed, whose
// echo is all Genere::eco.
struct Atto {
    std::string byte;
    Genere genere = Genere::testo;
    bool tasti = false;
};
Atto scrive(std::string byte, Genere g = Genere::testo) { return {std::move(byte), g, false}; }
Atto batte(std::string byte) { return {std::move(byte), Genere::eco, true}; }

struct Pezzo {
    Genere genere;
    std::string testo;
    bool operator==(const Pezzo&) const = default;
};
void PrintTo(const Pezzo& p, std::ostream* os) { *os << static_cast<int>(p.genere) << ":" << testing::PrintToString(p.testo); }

struct Pezzi {
    const char* nome;
    int colonne;
    std::vector<Atto> atti;
    std::vector<Pezzo> attesi;
};

const Pezzi pezzi_casi[] = {
    {"un menu, la scelta e la pulizia della schermata dopo",
     80,
     {scrive("\n\tMenu\n\t"), scrive("Digita la scelta ... ", Genere::invito), batte("r\r"),
      scrive("\x1b[H\x1b[2J\n\tCalcolo\n")},
     {{Genere::testo, "\n\tMenu\n\t"}, {Genere::invito, "Digita la scelta ... "}, {Genere::eco, "r\r\n"},
      {Genere::pulizia, "\x1b[H\x1b[2J"}, {Genere::testo, "\n\tCalcolo\n"}}},
    // A clearing in the middle of one write, as the program's are: the
    // text on either side keeps the write's kind.
    {"una pulizia a meta' di una scrittura",
     80,
     {scrive("fine\n\x1b[H\x1b[2Jinizio", Genere::testo)},
     {{Genere::testo, "fine\n"}, {Genere::pulizia, "\x1b[H\x1b[2J"}, {Genere::testo, "inizio"}}},
    // The result's line carried to the next row: the fill before its word
    // is the line mode's, the rest the result's.
    {"una riga di risultato riempita prima di una parola",
     12,
     {scrive("abcdefghi", Genere::testo), scrive(" area = 12\n", Genere::risultato)},
     {{Genere::testo, "abcdefghi"}, {Genere::risultato, " "}, {Genere::riempimento, nbsp + nbsp},
      {Genere::risultato, "area = 12\n"}}},
    {"un rifiuto e la domanda di nuovo",
     80,
     {scrive("\tx : ", Genere::invito), batte("a\r"), scrive("\tValore non valido\n", Genere::rifiuto),
      scrive("\tx : ", Genere::invito)},
     {{Genere::invito, "\tx : "}, {Genere::eco, "a\r\n"}, {Genere::rifiuto, "\tValore non valido\n"},
      {Genere::invito, "\tx : "}}},
    // A pause that finds half a line typed: the line is taken back (as
    // Ctrl+U takes it), then the pause's prompt is written.
    {"una pausa chiusa da una riga a meta'",
     80,
     {scrive("\tarea = 2\n\n", Genere::risultato), batte("12"), batte("\x15"),
      scrive("Premere un tasto per continuare . . . ", Genere::pausa), scrive("\n")},
     {{Genere::risultato, "\tarea = 2\n\n"}, {Genere::eco, "12"}, {Genere::eco, "\b \b\b \b"},
      {Genere::pausa, "Premere un tasto per continuare . . . "}, {Genere::testo, "\n"}}},
    // Keys typed before the question they answer is written: echoed where
    // they are typed, and the question comes after them, as itself.
    {"tasti battuti in anticipo",
     80,
     {scrive("\tP1 :\n\n"), batte("1\r2\r"), scrive("\tx : ", Genere::invito), scrive("\ty : ", Genere::invito)},
     {{Genere::testo, "\tP1 :\n\n"}, {Genere::eco, "1\r\n2\r\n"}, {Genere::invito, "\tx : "}, {Genere::invito, "\ty : "}}},
    // A character split between two writes goes to the screen as it comes,
    // each part with its write.
    {"un carattere diviso tra due scritture",
     80,
     {scrive("e\xc3"), scrive("\xa8 : ", Genere::invito)},
     {{Genere::testo, "e\xc3"}, {Genere::invito, "\xa8 : "}}},
};

// The pieces of a string the line mode returned, by what it said of them.
std::vector<Pezzo> a_pezzi(const std::string& schermo, const console::Disciplina& d) {
    std::vector<Pezzo> v;
    std::size_t da = 0;
    for (std::size_t i = 0; i < d.pezzi(); ++i) {
        const auto p = d.pezzo(i);
        v.push_back({p.genere, schermo.substr(da, p.byte)});
        da += p.byte;
    }
    EXPECT_EQ(da, schermo.size()) << "pezzi che non coprono lo schermo";
    return v;
}

TEST(Disciplina, IPezziDelloSchermoConIlLoroGenere) {
    for (const auto& c : pezzi_casi) {
        console::Disciplina d;
        d.schermo(c.colonne);
        std::vector<Pezzo> visti;
        for (const Atto& a : c.atti) {
            if (a.tasti) {
                std::string eco;
                d.tasti(a.byte, eco);
                if (!eco.empty()) visti.push_back({Genere::eco, eco});
            } else {
                const std::string s = d.scritto(a.byte, a.genere);
                for (Pezzo& p : a_pezzi(s, d)) visti.push_back(std::move(p));
            }
        }
        EXPECT_EQ(visti, c.attesi) << c.nome;
    }
}

// Laid out again, each piece keeps its kind; the fill is made anew for the
// width, and what was typed is the line mode's echo.
TEST(Disciplina, IPezziRidispostiConIlLoroGenere) {
    console::Disciplina d;
    d.schermo(80);
    (void)d.scritto("uno due tre\n", Genere::testo);
    (void)d.scritto("Area = 4\n", Genere::risultato);
    (void)d.scritto("x : ", Genere::invito);
    std::string eco;
    d.tasti("1\r2", eco);
    const std::string s = d.ridisponi(10, 8, 48);
    const std::vector<Pezzo> attesi = {
        {Genere::testo, "uno due "}, {Genere::riempimento, "\xc2\xa0\xc2\xa0"}, {Genere::testo, "tre\n"},
        {Genere::risultato, "Area = 4\n"}, {Genere::invito, "x : "}, {Genere::eco, "1\r\n"}, {Genere::eco, "2"},
    };
    EXPECT_EQ(a_pezzi(s, d), attesi);
}

}  // namespace
