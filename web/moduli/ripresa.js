// Where the replay of a link stops: at the pause of its last result, so
// that the one who opens it sees that result's screen, with its figure,
// and the program waits there for a key. The link is run once through
// the program with no screen (`esegui`), quickly, to find that pause.
import { crea_coda } from "./coda.js";
import { crea_registro } from "./registro.js";

// `richieste`: the link's requests (collegamento.js); `esegui(coda,
// gestori)` runs the program with its key requests answered by `coda`.
// Resolves to { fino_a, risultati }: how many of the requests to replay,
// and how many results the link holds. With no result, or when the link
// ends before its last result's pause, it is replayed whole.
export function fin_dove(richieste, esegui) {
  return new Promise((fatto) => {
    const registro = crea_registro();
    registro.nuova_corsa(richieste);
    let risultati = 0;
    let in_pausa = false;
    let nuovo = false; // a result since the last pause
    let fino_a = richieste.length;
    let i = 0;
    const spia = {
      dal_collegamento(attesa) {
        const b = registro.dal_collegamento(attesa);
        if (b === null) return null;
        if (attesa && in_pausa && nuovo) {
          fino_a = i;
          nuovo = false;
        }
        ++i;
        return b;
      },
      annota() {},
    };
    let finito = false;
    const fine = () => {
      if (finito) return;
      finito = true;
      fatto({ fino_a: risultati > 0 && !nuovo ? fino_a : richieste.length, risultati });
    };
    // The link has run out (or stopped matching) once the program waits.
    const coda = crea_coda({ registro: spia, in_pausa: (si) => (in_pausa = si), attende: fine, attesa: () => Promise.resolve() });
    const gestori = {
      scritto() {},
      risultato() {
        ++risultati;
        nuovo = true;
      },
      riga_presa() {},
      fine,
      guasto: fine,
      muto: true,
    };
    Promise.resolve(esegui(coda, gestori)).catch(fine);
  });
}
