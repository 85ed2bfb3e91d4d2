#include "console/console.h"

#include <functional>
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
    Scrittore scrittore;
    IngressoDopoLUscita prima_l_uscita;
    Lettore lettore;
    Terminale& terminale;
    std::string anticipo;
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
    // Made once: every screen clears.
    static const std::function<void()> svuota = [] { uscita_attiva->svuota(); };
    const std::string_view sequenza = servizi->terminale.pulisci(svuota);
    if (!sequenza.empty()) uscita_attiva->scrivi(sequenza);
}

void pausa() {
    Terminale& t = servizi->terminale;
    if (!t.puo_attendere()) return;
    servizi->anticipo.clear();
    const int ingresso = t.attendi_tasto(servizi->anticipo, [] {
        uscita_attiva->scrivi("Premere un tasto per continuare . . . ");
        uscita_attiva->svuota();
    });
    ingresso_attivo->accoda(servizi->anticipo);
    if (ingresso != ingresso_aperto) ingresso_attivo->chiudi(ingresso);
    uscita_attiva->scrivi("\n");
}

void ingresso_finito(int stato) {
    if (const int e = ingresso_attivo->errore(); e != 0) throw fine_sessione{2, e, true};
    throw fine_sessione{stato, 0};
}

int leggi_scelta() {
    const int c = ingresso_attivo->leggi_scelta();
    if (c < 0) ingresso_finito(0);
    return c;
}

}  // namespace console
