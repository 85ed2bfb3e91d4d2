// A terminal's line mode, for a terminal that has none of its own (the one
// in the web page): typed keys are echoed and edited, and a line becomes
// input only when Enter sends it.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminale/terminale.h"

namespace console {

// The columns a character takes on the page's terminal.
int larghezza_di(char32_t punto);

// Who typed the keys given to the line mode, and what they answer.
struct Battute {
    // Typed by a person, with nothing typed after them yet: neither a paste
    // nor a link being replayed.
    bool di_persona = false;
    // The program waits for a real at the line.
    bool reale = false;
};

class Disciplina {
public:
    // The screen's width in columns and the distance of its tab stops: a
    // character is erased exactly where the screen shows it.
    void schermo(int colonne, int tabulazione = 8);

    // Bytes the program writes to the screen, so that the line mode knows
    // where the cursor stands when a line begins. Returned as the screen is
    // to show them: a word that would not fit in what is left of its row
    // starts the next one, as a reader breaks a line, the rest of the row
    // filled with no-break spaces (U+00A0). The terminal still wraps the
    // row itself, so that the program's line stays one line in its buffer,
    // and what it adds can be told from the program's own blanks.
    // `genere` is what the bytes are, as the console services say.
    std::string scritto(std::string_view byte, Genere genere = Genere::testo);

    // What scritto or ridisponi last returned, piece by piece, in order:
    // each piece's kind and how many of its bytes. The bytes of a write
    // are of its kind, but for the fill (Genere::riempimento) and the
    // program's escape sequences, its clearing (Genere::pulizia); what
    // ridisponi writes again of the lines sent and the one being typed is
    // Genere::eco.
    struct Pezzo {
        Genere genere;
        std::size_t byte;
        bool operator==(const Pezzo&) const = default;
    };
    std::size_t pezzi() const { return pezzi_.size() / sizeof(Pezzo); }
    Pezzo pezzo(std::size_t i) const {
        Pezzo p;
        std::memcpy(&p, pezzi_.data() + i * sizeof p, sizeof p);
        return p;
    }
    // The same, as pezzi() Pezzo objects one after the other.
    const char* dati_dei_pezzi() const { return pezzi_.data(); }

    // A new width: what the screen shows since the program last cleared
    // it, the program's lines, the lines sent and the one being typed, laid
    // out again for it. Of a screen `righe` rows high, the first line that
    // starts in view is where the new layout begins: `da_ridisporre` says
    // how many rows above the cursor it starts (-1 when none starts in
    // view, and the screen is left as the terminal lays it out), and
    // `ridisponi` gives what to write from the start of that row, once it
    // and all below it are erased and the screen is `colonne` wide. The
    // line being typed is echoed again at its end, and is edited from
    // there.
    int da_ridisporre(int righe) const;
    std::string ridisponi(int colonne, int tabulazione, int righe);

    // Takes the bytes of keys as a terminal sends them (one key, several, or
    // a paste) and appends to `eco` what the screen shows of them:
    // - printable characters (UTF-8 included) and tabs are added to the line;
    // - Backspace (DEL or BS) takes back the last character, over all the
    //   columns it took (a tab, a wide character, the end of a row where the
    //   line wrapped);
    // - Ctrl+U takes back the whole line;
    // - Enter (CR, LF, or CR LF) sends the line with a "\n", but for one
    //   case: the last of a person's keys, at a real, on a line that holds a
    //   decimal comma between two digits, it sends nothing. It turns each
    //   such comma into a point, and echoes the line again as it now reads,
    //   for the next Enter to send as the screen shows it: the reader would
    //   stop at the comma, and the student would not see it until too late;
    // - Ctrl+D sends the line as it is, and on an empty line ends the input;
    // - other control keys and escape sequences (arrows, function keys) do
    //   nothing.
    void tasti(std::string_view byte, std::string& eco, Battute battute = {});

    // After a call of tasti whose Enter turned commas into points: keys that
    // do what it did with no person's Enter, to stand for the keys it was
    // given where they are replayed (those before the Enter, Ctrl+U, and the
    // line as it now reads). Empty after any other call.
    const std::string& riscritti() const { return riscritti_; }
    // The most key data the page gives at once, and so the most that
    // riscritti stands for: a replay gives them at once, as they were
    // taken. A line too long for that is sent as typed.
    static constexpr std::size_t massimo_tasti = 4096;

    // The line being typed, not yet sent, dropped: its text leaves the
    // screen as Ctrl+U would take it.
    bool a_meta() const { return !riga_.empty(); }
    void scarta(std::string& eco) { tasto("\x15", eco); }

    // What the page is told of the line being typed: its text, not yet
    // sent, and whether the program waits for a real at it; at a real,
    // the line as a person's Enter would leave it, where that would change
    // it (empty otherwise), and whether it reads as one just left it.
    struct Riga {
        std::string testo;
        bool reale = false;
        std::string col_punto{};
        bool riscritta = false;
        bool operator==(const Riga&) const = default;
    };
    // The line as it stands, the program now waiting for a real or not:
    // only where it differs from what was last given, so that each change
    // is told once (a phone's field gives its whole line again after each
    // change, Ctrl+U first); null where nothing changed, the rest valid
    // until the next call. At first nothing has been typed, and no real is
    // waited for.
    const Riga* novita(bool reale);

    // The lines sent so far, taken away.
    std::string prendi();
    bool pronto() const { return !inviato_.empty(); }
    bool finito() const { return finito_; }

private:
    // Where the cursor stands: a row counted from an arbitrary start, and a
    // column; `sospeso` after a character in the last column, where the
    // next one goes to the start of the next row.
    struct Posto {
        long riga = 0;
        int colonna = 0;
        bool sospeso = false;
    };
    // A character of the line being edited: its bytes in `riga_`, where the
    // cursor stood before it, and where it was drawn (on the next row, when
    // the last one was full) over how many columns.
    struct Carattere {
        std::size_t byte;
        Posto prima;
        Posto inizio;
        int larghezza;
    };

    // What stands on the screen since the program cleared it, as it was
    // written: each of the program's writes, cut after each line end, and
    // each line sent, as typed, one after the other, each after a byte that
    // says whose it is (and, for the program's, a byte for its Genere). A
    // new width lays them out again.
    std::string schermata_;
    // Where the first of them starts: at the start of a row (the program's
    // clearing), or somewhere not known (the screen was laid out by the
    // terminal at a width they were not written for).
    bool dal_pulito_ = true;
    bool pezzo_nuovo_ = true;  // the next character of the program starts a piece
    // Whether the piece at `i` of schermata_ (or the line being typed, at
    // its end) starts a row.
    bool a_capo(std::size_t i) const { return i == 0 ? dal_pulito_ : schermata_[i - 1] == '\n'; }

    // The first piece from which the screen is laid out again, on a screen
    // `righe` high, and how many rows above the cursor it starts; nullopt
    // when no line starts in view.
    struct Taglio {
        std::size_t pezzo;
        long su;
    };
    std::optional<Taglio> taglio(int righe) const;
    // The pieces from `da` (one that starts a row) laid out anew by the
    // line mode `n`, from the start of a row, and the line being typed
    // after them, what it writes added to `schermo`. With `trovato`, it
    // stops at the first piece that starts a row (or the line being typed,
    // where it does) less than `righe` rows above `cursore`, and says where.
    // Where `pezzi` is given, the pieces of what is added go there (as
    // pezzi_ holds them).
    void rifai(Disciplina& n, std::size_t da, std::string& schermo, std::optional<Taglio>* trovato = nullptr,
               long cursore = 0, int righe = 0, std::string* pezzi = nullptr) const;
    // A line sent, written as the line mode echoed it.
    void inviata(std::string_view testo, std::string& schermo);
    // A line sent (not empty), kept with what the screen shows.
    void tieni_inviata(std::string_view testo);

    // One key; an Enter `correggibile` may turn commas into points rather
    // than send the line, and says so.
    bool tasto(std::string_view k, std::string& eco, bool correggibile = false);
    void riscrivi(std::string_view nuova, std::string& eco);
    void aggiungi(std::string_view k, std::string& eco);
    // The characters of a line, each added as typed.
    void aggiungi_riga(std::string_view testo, std::string& eco);
    void togli(std::string& eco);
    void invia();
    // Where a key or character written to the screen was drawn, and over
    // how many columns (a tab's, those it moved over).
    struct Disegno {
        Posto inizio;
        int colonne;
    };
    // Moves the model of the screen's cursor over what is written.
    Disegno avanza(std::string_view k);
    // The columns of the word at the start of `testo`: up to a blank, a
    // control character or the end of `testo` (counted no further than one
    // more than a row).
    int parola(std::string_view testo) const;
    void vai(Posto p, std::string& eco);

    // The bytes just given to the screen, `n` of kind `g`, added to pezzi_.
    void metti(Genere g, std::size_t n);
    // Each piece's Pezzo, copied in: a string, which the page's program has
    // already, costs it no code of a vector's own.
    std::string pezzi_;

    std::string riga_;  // being edited
    bool riscritta_ = false;  // riga_ as an Enter left it, commas made points
    std::string riscritti_;
    Riga riferita_;     // what novita last gave
    std::vector<Carattere> caratteri_;
    std::string inviato_;  // sent, not yet read
    bool finito_ = false;
    bool dopo_cr_ = false;  // an LF right after a CR is the same Enter
    std::string sospeso_;   // the start of a key whose other bytes have not come yet
    std::string uscita_;    // the same, of what the program wrote
    Posto cursore_;
    bool spostato_ = false;  // the program wrote since the line began
    bool in_parola_ = false;  // the program's last character was part of a word
    int colonne_ = 80;
    int tabulazione_ = 8;
};

}  // namespace console
