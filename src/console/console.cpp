#include "console/console.h"

#include <functional>
#include <optional>
#include <string>

#include "console/lettore.h"
#include "console/pagina.h"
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

void (*al_resoconto)(const Resoconto&) = nullptr;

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

void Canali::svuota() { servizi->scrittore.svuota(); }

void pulisci_schermo() {
    // Made once: every screen clears.
    static const std::function<void()> svuota = [] { servizi->scrittore.svuota(); };
    const std::string_view sequenza = servizi->terminale.pulisci(svuota);
    if (!sequenza.empty()) servizi->scrittore.scrivi(sequenza);
}

void pausa() {
    Terminale& t = servizi->terminale;
    if (!t.puo_attendere()) return;
    servizi->anticipo.clear();
    const int ingresso = t.attendi_tasto(servizi->anticipo, [] {
        servizi->scrittore.scrivi("Premere un tasto per continuare . . . ");
        servizi->scrittore.svuota();
    });
    servizi->lettore.accoda(servizi->anticipo);
    if (ingresso != ingresso_aperto) servizi->lettore.chiudi(ingresso);
    servizi->scrittore.scrivi("\n");
}

void ingresso_finito(int stato) {
    if (const int e = servizi->lettore.errore(); e != 0) throw fine_sessione{2, e, true};
    throw fine_sessione{stato, 0};
}

int leggi_scelta() {
    const int c = servizi->lettore.leggi_scelta();
    if (c < 0) ingresso_finito(0);
    return c;
}

}  // namespace console
