// A link replayed as the page replays it, under node with the program
// built here (SARRUS_SITO names the site): the page's own modules for the
// link, the run's record and the queue, and a terminal that only counts.
// What comes back is what a person would see of it: every result, as its
// points were read and as its line says, and every byte the program wrote.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { crea_coda } from "../moduli/coda.js";
import { decodifica } from "../moduli/collegamento.js";
import { crea_programma } from "../moduli/programma.js";
import { crea_registro } from "../moduli/registro.js";

const sito = process.env.SARRUS_SITO;
const crea = createRequire(import.meta.url)(path.join(sito, "sarrus.js"));
const programma = crea_programma({ scarica: async () => new Response(readFileSync(path.join(sito, "sarrus.wasm")),
                                                                      { headers: { "Content-Type": "application/wasm" } }),
                                   crea });
const terminale = { write: (b, f) => f?.(), cols: 80, options: { tabStopWidth: 8 } };

// A result as a line of text: "A V1 0 0, V2 4 0, V3 0 3: <its line>".
export const come_testo = (j) => `${j.calcolo} ${j.punti.map((p) => `${p.nome} ${p.letti.join(" ")}`).join(", ")}: ${j.riga}`;

// The link (its fragment without "#") replayed whole, until the program
// waits for keys the link does not hold: { risultati, uscita }.
export async function rifai(frammento) {
  const letto = decodifica(frammento);
  if (letto.errore) return { errore: letto.errore };
  const codice = await programma.carica();
  const registro = crea_registro();
  registro.nuova_corsa(letto.richieste);
  const risultati = [];
  let uscita = "";
  const testo = new TextDecoder();
  return new Promise((fatto) => {
    const fine = () => fatto({ risultati, uscita });
    const coda = crea_coda({ registro, attende: fine, attesa: () => Promise.resolve() });
    programma.esegui(codice, terminale, coda, {
      scritto() {},
      uscita: (b) => (uscita += testo.decode(b, { stream: true })),
      risultato: (j) => risultati.push(come_testo(j)),
      riga_presa() {},
      fine,
      guasto: (e) => fatto({ errore: String(e) }),
    });
  });
}
