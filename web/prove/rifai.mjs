// The program as the page runs it, under node with the program built here
// (SARRUS_SITO names the site): the page's own modules for the link, the
// run's record and the queue, and a terminal that only counts. A link
// replayed, or keys typed one piece each time the program waits; what
// comes back is what a person would see of it: every result, as its points
// were read and as its line says, and every byte the program wrote.
//
// `una_volta_in_piu`: the program's platform as it might ask for keys one
// day, looking for keys typed ahead once more at every pause.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { crea_coda } from "../moduli/programma/coda.js";
import { leggi } from "../moduli/sessione/collegamento.js";
import { crea_programma } from "../moduli/programma/programma.js";
import { crea_registro } from "../moduli/sessione/registro.js";
import { leggi_resoconto } from "../moduli/resoconto/resoconto.js";

const sito = process.env.SARRUS_SITO;
const crea = createRequire(import.meta.url)(path.join(sito, "sarrus.js"));
const programma = crea_programma({ scarica: async () => new Response(readFileSync(path.join(sito, "sarrus.wasm")),
                                                                      { headers: { "Content-Type": "application/wasm" } }),
                                   crea });
const terminale = { write: (b, f) => f?.(), cols: 80, options: { tabStopWidth: 8 } };

// A result as a line of text: "A V1 0 0, V2 4 0, V3 0 3: <its line>".
export function come_testo(j) {
  const r = leggi_resoconto(j);
  return `${r.calcolo} ${r.punti.map((p) => `${p.nome} ${p.x.letto} ${p.y.letto}`).join(", ")}: ${r.riga}`;
}

// A run until the program waits for keys nobody gives: `registro` ready,
// `battuti` the pieces typed, one each time the program waits, by a person
// (`di_persona`) or pasted.
async function corsa(registro, battuti, una_volta_in_piu, di_persona = false) {
  const codice = await programma.carica();
  const risultati = [];
  let uscita = "";
  const testo = new TextDecoder();
  return new Promise((fatto) => {
    const fine = () => fatto({ risultati, uscita, registro });
    let i = 0;
    const coda = crea_coda({ registro, attesa: () => Promise.resolve(), attende: () => {
      if (i === battuti.length) fine();
      else setTimeout(() => coda.invia(battuti[i++], di_persona), 0);
    } });
    const richiesta = !una_volta_in_piu ? coda.richiesta : async (n, attendi) => {
      const b = await coda.richiesta(n, attendi);
      return attendi || b.length > 0 ? b : coda.richiesta(n, false);
    };
    programma.esegui(codice, terminale, { ...coda, richiesta }, {
      scritto() {},
      // The program's own text and the echo, without the line mode's fill.
      uscita(pezzi) {
        for (const p of pezzi) if (p.genere !== "riempimento") uscita += testo.decode(p.byte, { stream: true });
      },
      risultato: (j) => risultati.push(come_testo(j)),
      riga_presa() {},
      fine,
      guasto: (e) => fatto({ errore: String(e) }),
    });
  });
}

// The link (its fragment without "#") replayed whole.
export async function rifai(frammento, { una_volta_in_piu = false } = {}) {
  const letto = leggi(frammento);
  if (letto.errore) return { errore: letto.errore };
  const registro = crea_registro();
  registro.riprendi(letto.eventi);
  return corsa(registro, [], una_volta_in_piu);
}

// Keys pasted, or with `di_persona` typed: { risultati, uscita, registro }.
export function batti(battuti, { una_volta_in_piu = false, di_persona = false } = {}) {
  const registro = crea_registro();
  registro.nuova_corsa();
  return corsa(registro, battuti, una_volta_in_piu, di_persona);
}
