/*
 * Keeps one writer, one reader and the terminal in `servizi`, which the free functions reach
 * directly or through two global pointers, valid while a Canali lives and null otherwise. Output
 * gathers in the writer and is flushed before the input is read, before a key is awaited and when
 * the kind of text changes. The end of the input, or an error on it, leaves as a fine_sessione
 * thrown by ingresso_finito.
 */
#include "console/console.h"

#include <optional>
#include <string>

#include "console/lettore.h"
#include "console/scrittore.h"

namespace console {
namespace {

// Standard input, with what is on the screen written out before any read
// from it, since the read may wait for the user.
class IngressoDopoLUscita final : public Sorgente {
public:
    IngressoDopoLUscita(Sorgente& ingresso, Scrittore& uscita) : ingresso_(ingresso), uscita_(uscita) {}
    std::ptrdiff_t leggi(char* p, std::size_t n) override {
        uscita_.svuota();
        return ingresso_.leggi(p, n);
    }
private:
    Sorgente& ingresso_;
    Scrittore& uscita_;
};

// What a Canali owns. The services reach the writer and the reader only
// through uscita_attiva and ingresso_attivo, the one route to them.
struct Servizi {
    Servizi(Sorgente& ingresso, Destinazione& uscita, Terminale& t)
        : scrittore(uscita), prima_l_uscita(ingresso, scrittore), lettore(prima_l_uscita), terminale(t) {}
    // Declaration order matters: the wrapper refers to the writer and the reader is built on the
    // wrapper, so each must exist before the next.
    Scrittore scrittore;
    IngressoDopoLUscita prima_l_uscita;
    Lettore lettore;
    Terminale& terminale;
};

std::optional<Servizi> servizi;

}  // namespace

Scrittore* uscita_attiva = nullptr;
Lettore* ingresso_attivo = nullptr;

Canali::Canali(Sorgente& ingresso, Destinazione& uscita, Terminale& terminale) {
    servizi.emplace(ingresso, uscita, terminale);
    uscita_attiva = &servizi->scrittore;
    ingresso_attivo = &servizi->lettore;
}

Canali::~Canali() {
    uscita_attiva = nullptr;
    ingresso_attivo = nullptr;
    servizi.reset();
}

void Canali::svuota() { uscita_attiva->svuota(); }

void pulisci_schermo() {
    switch (servizi->terminale.pulisci()) {
        case Pulizia::nessuna: break;
        case Pulizia::sequenza: uscita_attiva->scrivi(sequenza_pulizia); break;
        case Pulizia::finestra:
            // The window is cleared directly, not through the writer, so text still buffered would
            // otherwise appear after the clearing.
            uscita_attiva->svuota();
            servizi->terminale.pulisci_finestra();
            break;
    }
}

namespace {

class InvitoDellaPausa final : public Invito {
public:
    void mostra() override {
        scrivi_come(Genere::pausa, "Premere un tasto per continuare . . . ");
        uscita_attiva->svuota();
    }
};

}  // namespace

void pausa() {
    Terminale& t = servizi->terminale;
    if (!t.puo_attendere()) return;
    InvitoDellaPausa invito;
    const Attesa a = t.attendi_tasto(invito);
    // What the wait brought back goes to the reader first, then the end or the error, with 0 for a
    // plain end; neither is thrown here.
    ingresso_attivo->accoda(a.anticipo);
    if (a.ingresso == Attesa::Ingresso::finito) ingresso_attivo->chiudi(0);
    if (a.ingresso == Attesa::Ingresso::errore) ingresso_attivo->chiudi(a.errore);
    uscita_attiva->scrivi("\n");
}

void ingresso_finito(int stato) {
    // A read error outranks the caller's `stato`: the session ends with 2 whether 0 or 1 was asked
    // for.
    if (const int e = ingresso_attivo->errore(); e != 0) throw fine_sessione{2, e, true};
    throw fine_sessione{stato, 0};
}

void dettaglio::nuovo_genere(Genere g) {
    // Flushed before the kind changes, or the buffered text would go out under the new one.
    uscita_attiva->svuota();
    genere_scritto = g;
}

void dettaglio::scrivi_come(Genere g, std::string_view testo) {
    nuovo_genere(g);
    uscita_attiva->scrivi(testo);
    nuovo_genere(Genere::testo);
}

void dettaglio::scrivi_e_chiedi(std::string_view testo) {
    // With no newline rfind gives npos, and adding 1 wraps to 0: the whole text is the prompt. For
    // "A\nB? " the split is at 2.
    const std::size_t invito = testo.rfind('\n') + 1;
    uscita_attiva->scrivi(std::string_view(testo.data(), invito));
    scrivi_come(Genere::invito, std::string_view(testo.data() + invito, testo.size() - invito));
}

void dettaglio::risposta_letta() {
    uscita_attiva->svuota();
    dopo_una_lettura();
}

int leggi_scelta() {
    const int c = ingresso_attivo->leggi_scelta();
    // Comes before the check for the end, since ingresso_finito does not return.
    letta_una_risposta();
    if (c < 0) ingresso_finito(0);
    return c;
}

}  // namespace console
