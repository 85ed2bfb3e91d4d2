// The program built here (the browser build) for the node tests that run
// it: its factory and WebAssembly, from the site SARRUS_SITO names, and the
// records of a session piped to it.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { leggi_resoconto } from "../moduli/resoconto/resoconto.js";

const sito = process.env.SARRUS_SITO;
export const crea = createRequire(import.meta.url)(path.join(sito, "sarrus.js"));
export const wasmBinary = readFileSync(path.join(sito, "sarrus.wasm"));

// The records of the calculations in `tasti`, given as standard input,
// each as `leggi` reads its JSON.
export function resoconti(tasti, leggi = leggi_resoconto) {
  return new Promise((fatto) => {
    const ricevuti = [];
    let dato = false;
    crea({
      wasmBinary,
      sarrusTerminale: false,
      sarrusLeggi: () => (dato ? new Uint8Array(0) : ((dato = true), new TextEncoder().encode(tasti))),
      sarrusScrivi: () => 0,
      sarrusRisultato: (j) => ricevuti.push(leggi(j)),
      sarrusFine: () => fatto(ricevuti),
    });
  });
}
