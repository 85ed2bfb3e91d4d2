#include "menu/pagina/resoconto_json.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/numeri/libreria.h"
#include "console/numeri/numeri.h"
#include "console/scrittore.h"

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
    // {"bit":…,"testo":"…", left open for what the record says beside it:
    // exact to the bit, NaNs and infinities too, which JSON has no numbers
    // for.
    void numero_aperto(float x) {
        std::uint32_t bit;
        std::memcpy(&bit, &x, sizeof bit);
        (*this)("{\"bit\":");
        intero(bit);
        (*this)(",\"testo\":\"");
        reale(x);  // no character of a real's text needs escaping
        carattere('"');
    }
    void numero(float x) {
        numero_aperto(x);
        carattere('}');
    }
    // A term of a sum also has the text of its magnitude, the sign bit
    // cleared (a NaN's too), for the page to write its sign apart as the
    // book does: {…,"testo":"-2","modulo":"2"}.
    void modulo(float x) {
        (*this)(",\"modulo\":\"");
        reale(console::bit_cast<float>(console::bit_cast<std::uint32_t>(x) & 0x7fffffffu));
        carattere('"');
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

}  // namespace

std::string resoconto_in_json(const geometry::Resoconto& r) {
    j.ricomincia();
    j("{\"versione\":3,\"calcolo\":");
    j.stringa(std::string_view(&r.calcolo, 1));
    // The worksheet's columns 0 to 2: 3 and 4 are their copies. A point's
    // coordinates are its row's cells, each with the text the reader took
    // and its parts as the scanner took them.
    const geometry::Resoconto::Punto* di_riga[3] = {};
    for (int i = 0; i < r.quanti_punti; ++i) di_riga[r.punti[i].riga] = &r.punti[i];
    j.chiave("foglio");
    for (int riga = 0; riga < 3; ++riga) {
        j(riga > 0 ? ",[" : "[[");
        for (int c = 0; c < 3; ++c) {
            if (c > 0) j(",");
            j.numero_aperto(r.foglio.cella[riga][c]);
            if (const char s = r.simboli[riga][c]) {
                j(",\"simbolo\":");
                j.stringa(std::string_view(&s, 1));
            }
            if (const auto* p = di_riga[riga]; p && c < 2) {
                j(",\"letto\":");
                j.stringa(p->letti[c]);
                const auto& d = p->presi[c];
                j(",\"preso\":");
                j.decimale(d.negativo, d.cifre, d.esponente, d.altre_cifre);
            }
            j("}");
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
        j("}");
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
        j.numero_aperto(p.valore);
        j.modulo(p.valore);
        j("}");
        j.chiave("termine");
        j.stringa(p.termine ? std::string_view(&p.termine, 1) : std::string_view());
        if (r.calcolo == 'A') {
            j.chiave("somma");
            j.numero(p.somma);
        }
        j("}");
    }
    j("]");
    // Each result with the parts of its text; for the line, the two
    // products it is the difference of, by index, and whether it is that
    // difference's opposite (c), with its magnitude: a, b and the opposite
    // of c are the terms of the collected form a·x + b·y + (D2 − S2) = 0.
    j.chiave("risultati");
    j("[");
    for (int i = 0; i < r.quanti_risultati; ++i) {
        const auto& v = r.risultati[i];
        j(i > 0 ? ",{" : "{");
        j.chiave("nome", true);
        j.stringa(v.nome);
        if (const auto* k = v.combinazione) {
            j(",\"tra\":[");
            j.intero(static_cast<std::uint32_t>(k->piu));
            j(",");
            j.intero(static_cast<std::uint32_t>(k->meno));
            j(k->opposta ? "],\"opposto\":true" : "]");
        }
        j.chiave("valore");
        j.numero_aperto(v.valore);
        if (v.combinazione) j.modulo(v.valore);
        j(",\"scritto\":");
        j.scritto(v.valore);
        j("}}");
    }
    j("]");
    if (r.calcolo == 'R') j(r.stesso_punto ? ",\"stesso_punto\":true" : ",\"stesso_punto\":false");
    j.chiave("testo");
    j.stringa(r.testo);
    j.chiave("riga");
    j.stringa(r.riga);
    j("}");
    return std::string(j.testo());
}
