#include "menu/pagina/resoconto_json.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "console/numeri/libreria.h"
#include "console/numeri/numeri.h"
#include "console/scrittore.h"
#include "geometry/reale.h"

namespace {

// The record written straight into one growing buffer of plain bytes, as
// it is read. Nothing here has a destructor to run: in the browser build
// (with exceptions) every call made while one is alive goes through a
// wrapper of its own, and the serialisation would weigh more than the
// screens.
class Json {
public:
    std::string_view testo() const { return {buf_, n_}; }

    void operator()(std::string_view t) {
        if (t.empty()) return;  // an empty view may have no data at all
        spazio(t.size());
        std::memcpy(buf_ + n_, t.data(), t.size());
        n_ += t.size();
    }
    void carattere(char c) { (*this)(std::string_view(&c, 1)); }
    void stringa(std::string_view s) {
        carattere('"');
        for (const char c : s) {
            if (c == '"' || c == '\\') {
                carattere('\\');
                carattere(c);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                (*this)("\\u00");
                carattere("0123456789abcdef"[(c >> 4) & 0xf]);
                carattere("0123456789abcdef"[c & 0xf]);
            } else {
                carattere(c);
            }
        }
        carattere('"');
    }
    void intero(std::uint32_t n) { intero_lungo(n); }
    void intero_lungo(std::uint64_t n) {
        char cifre[20];
        int k = 0;
        do {
            cifre[k++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
        while (k > 0) carattere(cifre[--k]);
    }
    void intero_con_segno(std::int64_t n) {
        if (n < 0) carattere('-');
        intero_lungo(n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n));
    }
    // {"negativo":…,"cifre":"…","esponente":…,"altre_cifre":…}: a decimal
    // number in parts, (−1)^negativo × 0.cifre × 10^esponente.
    void decimale(bool negativo, std::string_view cifre, std::int64_t esponente, bool altre_cifre) {
        (*this)(negativo ? "{\"negativo\":true,\"cifre\":\"" : "{\"negativo\":false,\"cifre\":\"");
        (*this)(cifre);
        (*this)("\",\"esponente\":");
        intero_con_segno(esponente);
        (*this)(altre_cifre ? ",\"altre_cifre\":true}" : ",\"altre_cifre\":false}");
    }
    // The parts of x's text as the screen writes it, taken by the program's
    // own scanner; null for a text that is no number ("nan", "-inf").
    void scritto(float x) {
        char b[32];
        const std::size_t n = console::testo_reale(b, x);
        console::Scansione s;
        s.avanza(b, b + n);
        s.finisci();
        if (!s.numero()) {
            (*this)("null");
            return;
        }
        char cifre[console::Decimale::max_cifre];
        std::int64_t esponente = 0;
        const std::size_t k = console::cifre_ed_esponente(s.decimale(), cifre, esponente);
        decimale(s.decimale().negativo, std::string_view(cifre, k), esponente, false);
    }
    void reale(float x) {
        char b[32];
        (*this)(std::string_view(b, console::testo_reale(b, x)));
    }
    // A real's text in a rule: between brackets where it is negative and
    // `dopo_un_operatore`.
    void termine(float x, bool dopo_un_operatore) {
        char b[32];
        const std::string_view t(b, console::testo_reale(b, x));
        const bool tra = dopo_un_operatore && t.front() == '-';
        if (tra) carattere('(');
        (*this)(t);
        if (tra) carattere(')');
    }
    // {"bit":…,"testo":"…"}, and the symbol the screen writes in its place,
    // if any. A term of a sum also has the text of its magnitude, the sign
    // bit cleared (a NaN's too), for the page to write its sign apart as
    // the book does: {…,"testo":"-2","modulo":"2"}.
    void numero(float x, char simbolo = 0, bool termine = false) {
        std::uint32_t bit;
        std::memcpy(&bit, &x, sizeof bit);
        (*this)("{\"bit\":");
        intero(bit);
        (*this)(",\"testo\":\"");
        reale(x);  // no character of a real's text needs escaping
        carattere('"');
        if (simbolo != 0) {
            (*this)(",\"simbolo\":");
            stringa(std::string_view(&simbolo, 1));
        }
        if (termine) {
            (*this)(",\"modulo\":\"");
            reale(console::bit_cast<float>(bit & 0x7fffffffu));
            carattere('"');
        }
        carattere('}');
    }
    // `"nome":`, after a comma unless it is the first member.
    void chiave(std::string_view nome, bool prima = false) {
        if (!prima) carattere(',');
        stringa(nome);
        carattere(':');
    }
    void ricomincia() { n_ = 0; }

private:
    void spazio(std::size_t k) {
        if (cap_ - n_ >= k) return;
        cap_ = 2 * (n_ + k);
        buf_ = static_cast<char*>(std::realloc(buf_, cap_));
        if (!buf_) std::abort();
    }
    char* buf_ = nullptr;
    std::size_t n_ = 0;
    std::size_t cap_ = 0;
};

// One for the whole run, kept between records.
Json j;

const geometry::Resoconto::Prodotto* prodotto(const geometry::Resoconto& r, std::string_view nome) {
    for (const auto& p : r.prodotti) {
        if (nome == p.nome) return &p;
    }
    return nullptr;
}

// A result's rule: for the line, in the names of the two products its
// combination takes (built in `b`); for the area, as the record says it.
std::string_view regola(const geometry::Resoconto& r, const geometry::Resoconto::Risultato& v, char (&b)[32]) {
    if (v.regola) return v.regola;
    const geometry::Combinazione& k = *v.combinazione;
    std::size_t n = 0;
    for (const std::string_view parte : {std::string_view(k.opposta ? "−(" : ""), std::string_view(r.prodotti[k.piu].nome),
                                         std::string_view(" − "), std::string_view(r.prodotti[k.meno].nome),
                                         std::string_view(k.opposta ? ")" : "")}) {
        std::memcpy(b + n, parte.data(), parte.size());
        n += parte.size();
    }
    return {b, n};
}

// The rule with the numbers in it: each name (a product's, or "det")
// replaced by its value's text, "2 − (-4)".
void sviluppo(const geometry::Resoconto& r, std::string_view t) {
    j.carattere('"');
    for (std::size_t i = 0; i < t.size();) {
        const std::string_view resto = t.substr(i);
        const bool dopo = i > 0 && t[i - 1] == ' ';
        if (const auto* p = resto.size() >= 2 ? prodotto(r, resto.substr(0, 2)) : nullptr) {
            j.termine(p->valore, dopo);
            i += 2;
        } else if (resto.substr(0, 3) == "det") {
            j.termine(r.risultati[0].valore, dopo);
            i += 3;
        } else {
            j.carattere(t[i++]);
        }
    }
    j.carattere('"');
}

}  // namespace

std::string resoconto_in_json(const geometry::Resoconto& r) {
    j.ricomincia();
    j("{\"calcolo\":");
    j.stringa(std::string_view(&r.calcolo, 1));
    j.chiave("foglio");
    j("[");
    for (int riga = 0; riga < 3; ++riga) {
        j(riga > 0 ? ",[" : "[");
        for (int c = 0; c < 5; ++c) {
            if (c > 0) j(",");
            j.numero(r.foglio.cella[riga][c], r.simboli[riga][c]);
        }
        j("]");
    }
    j("]");
    j.chiave("punti");
    j("[");
    for (int i = 0; i < r.quanti_punti; ++i) {
        const auto& p = r.punti[i];
        j(i > 0 ? ",{" : "{");
        j.chiave("nome", true);
        j.stringa(p.nome);
        j.chiave("riga");
        j.intero(static_cast<std::uint32_t>(p.riga));
        j.chiave("letti");
        j("[");
        j.stringa(p.letti[0]);
        j(",");
        j.stringa(p.letti[1]);
        j("]}");
    }
    j("]");
    // Beside each point, by its index: x and y as the scanner took them.
    j.chiave("presi");
    j("[");
    for (int i = 0; i < r.quanti_punti; ++i) {
        j(i > 0 ? ",[" : "[");
        for (int k = 0; k < 2; ++k) {
            const auto& p = r.punti[i].presi[k];
            if (k > 0) j(",");
            j.decimale(p.negativo, p.cifre, p.esponente, p.altre_cifre);
        }
        j("]");
    }
    j("]");
    j.chiave("prodotti");
    j("[");
    for (int k = 0; k < 6; ++k) {
        const auto& p = r.prodotti[k];
        j(k > 0 ? ",{" : "{");
        j.chiave("nome", true);
        j.stringa(p.nome);
        j.chiave("tipo");
        j.stringa(p.principale ? "principale" : "secondaria");
        j.chiave("celle");
        j("[");
        for (int i = 0; i < 3; ++i) {
            j(i > 0 ? ",[" : "[");
            j.intero(static_cast<std::uint32_t>(p.celle[i].riga));
            j(",");
            j.intero(static_cast<std::uint32_t>(p.celle[i].colonna));
            j("]");
        }
        j("]");
        j.chiave("valore");
        j.numero(p.valore, 0, true);
        j.chiave("termine");
        j.stringa(p.termine ? std::string_view(&p.termine, 1) : std::string_view());
        if (r.calcolo == 'A') {
            j.chiave("somma");
            j.numero(p.somma);
        }
        j("}");
    }
    j("]");
    j.chiave("risultati");
    j("[");
    for (int i = 0; i < r.quanti_risultati; ++i) {
        const auto& v = r.risultati[i];
        j(i > 0 ? ",{" : "{");
        j.chiave("nome", true);
        j.stringa(v.nome);
        char b[32];
        const std::string_view testo_regola = regola(r, v, b);
        j.chiave("regola");
        j.stringa(testo_regola);
        j.chiave("sviluppo");
        sviluppo(r, testo_regola);
        // For the line, the two products it is the difference of, by index.
        if (v.combinazione) {
            j(",\"tra\":[");
            j.intero(static_cast<std::uint32_t>(v.combinazione->piu));
            j(",");
            j.intero(static_cast<std::uint32_t>(v.combinazione->meno));
            j("]");
        }
        j.chiave("valore");
        j.numero(v.valore);
        j(",\"testo\":\"");
        j.reale(v.valore);
        j("\"}");
    }
    // For the line, its equation, as the screen wrote it.
    if (r.calcolo == 'R') {
        j(",{\"nome\":\"equazione\",\"regola\":\"a·x + b·y = c\",\"sviluppo\":\"\",\"testo\":");
        j.stringa(r.testo);
        j("}");
    }
    j("]");
    if (r.calcolo == 'R') j(r.stesso_punto ? ",\"stesso_punto\":true" : ",\"stesso_punto\":false");
    // For the line, the three terms of its collected form a·x + b·y + k = 0:
    // a, b, and the constant k = D2 − S2 before it is moved across as c
    // (the sign flip undone, to the bit).
    if (r.calcolo == 'R') {
        j.chiave("raccolti");
        for (int i = 0; i < 3; ++i) {
            const auto& v = r.risultati[i];
            j(i > 0 ? "," : "[");
            j.numero(v.combinazione->opposta ? geometry::opposto(v.valore) : v.valore, 0, true);
        }
        j("]");
    }
    // Beside each number of the results, by its name: the parts of its text.
    j.chiave("scritti");
    j("{");
    for (int i = 0; i < r.quanti_risultati; ++i) {
        j.chiave(r.risultati[i].nome, i == 0);
        j.scritto(r.risultati[i].valore);
    }
    j("}");
    j.chiave("testo");
    j.stringa(r.testo);
    j.chiave("riga");
    j.stringa(r.riga);
    j("}");
    return std::string(j.testo());
}
