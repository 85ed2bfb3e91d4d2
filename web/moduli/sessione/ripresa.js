// Where the replay of a link stops: at the pause of its last result, so
// that the one who opens it sees that result's screen, with its figure,
// and the program waits there for a key. The link is run once through
// the program with no screen (`esegui`), quickly, to find that pause.
import { crea_coda } from "../programma/coda.js";
import { crea_registro } from "./registro.js";

// `eventi`: the link's pieces (collegamento.js); `esegui(coda, gestori)`
// runs the program with its key requests answered by `coda`. Resolves to
// { fino_a, risultati }: the waiting point where the replay stops (that
// pause's), and how many results the link holds. With no result, or when
// the link ends before its last result's pause, it is replayed whole
// (`fino_a` is Infinity).
export function fin_dove(eventi, esegui) {
  return new Promise((fatto) => {
    const registro = crea_registro();
    registro.riprendi(eventi);
    let risultati = 0;
    let in_pausa = false;
    let nuovo = false; // a result since the last pause
    let fino_a = Infinity;
    let punto = 0; // the waiting points so far
    const spia = {
      dal_collegamento(attesa, n) {
        const b = registro.dal_collegamento(attesa, n);
        if (b === null || !attesa) return b;
        if (in_pausa && nuovo) {
          fino_a = punto;
          nuovo = false;
        }
        ++punto;
        return b;
      },
      annota() {},
      riscritti() {},
    };
    let finito = false;
    const fine = () => {
      if (finito) return;
      finito = true;
      fatto({ fino_a: risultati > 0 && !nuovo ? fino_a : Infinity, risultati });
    };
    // The link has run out once the program waits.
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
