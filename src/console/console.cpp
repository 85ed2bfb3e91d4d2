#include "console/console.h"

#include <optional>
#include <string>

#include "console/lettore.h"
#include "console/scrittore.h"

namespace console {
namespace {

struct Stato {
    Stato(Sorgente& ingresso, Destinazione& uscita, Terminale& t)
        : scrittore(uscita), lettore(ingresso, &scrittore), terminale(t) {}
    Scrittore scrittore;
    Lettore lettore;
    Terminale& terminale;
    std::string anticipo;
};

std::optional<Stato> stato;

}  // namespace

Collegamento::Collegamento(Sorgente& ingresso, Destinazione& uscita, Terminale& terminale) {
    stato.emplace(ingresso, uscita, terminale);
}

Collegamento::~Collegamento() { stato.reset(); }

void Collegamento::svuota() { stato->scrittore.svuota(); }

void pulisci_schermo() {
    const std::string_view sequenza = stato->terminale.pulisci([] { stato->scrittore.svuota(); });
    if (!sequenza.empty()) stato->scrittore.scrivi(sequenza);
}

void pausa() {
    Terminale& t = stato->terminale;
    if (!t.puo_attendere()) return;
    stato->anticipo.clear();
    t.attendi_tasto(stato->anticipo, [] {
        stato->scrittore.scrivi("Premere un tasto per continuare . . . ");
        stato->scrittore.svuota();
    });
    stato->lettore.accoda(stato->anticipo);
    stato->scrittore.scrivi("\n");
}

void scrivi(std::string_view testo) { stato->scrittore.scrivi(testo); }
void scrivi_intero(int n) { stato->scrittore.scrivi_intero(n); }
void scrivi_reale(float x) { stato->scrittore.scrivi_reale(x); }

namespace {

// The input has ended, where a plain end gives `stato`.
[[noreturn]] void finito(int stato_alla_fine) {
    if (const int e = stato->lettore.errore(); e != 0) throw fine_sessione{2, e, true};
    throw fine_sessione{stato_alla_fine, 0};
}

}  // namespace

int leggi_scelta() {
    const int c = stato->lettore.leggi_scelta();
    if (c < 0) finito(0);
    return c;
}

bool leggi_reale(float& valore) {
    switch (stato->lettore.leggi_reale(valore)) {
        case Lettura::valore: return true;
        case Lettura::non_valido: return false;
        case Lettura::finita: break;
    }
    finito(1);
}

}  // namespace console
