// The web terminal's line mode: what is sent as input, and what is echoed.
#include <string>

#include <gtest/gtest.h>

#include "console/disciplina.h"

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
