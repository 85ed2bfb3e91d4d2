// The program itself: its WebAssembly loaded once and kept, and a run of
// it on the page's terminal, its bytes to the terminal and its requests,
// pauses, results and end to the page.

import { decomprimi } from "./decomprimi.js";

// The single file's program: compressed (raw DEFLATE), in base64.
function decodifica(base64) {
  const testo = atob(base64);
  const b = new Uint8Array(testo.length);
  for (let i = 0; i < testo.length; ++i) b[i] = testo.charCodeAt(i);
  return decomprimi(b);
}

// The program compiled from a response: as it streams in where the
// browser can (and the server says application/wasm), otherwise from its
// bytes once they are all there.
export function compila(risposta) {
  if (!risposta.ok) return Promise.reject(new Error("sarrus.wasm: " + risposta.status));
  if (typeof WebAssembly.compileStreaming !== "function") return risposta.arrayBuffer().then((b) => WebAssembly.compile(b));
  const copia = risposta.clone();
  return WebAssembly.compileStreaming(risposta).catch(() => copia.arrayBuffer().then((b) => WebAssembly.compile(b)));
}

// What each piece of the program's screen is, by the number the program
// gives it (its Genere, in the same order): its text, a question's prompt,
// a result line, the message of an answer refused, the pause's prompt, the
// clearing, the echo of what is typed, and the no-break spaces its line
// mode fills a row's end with, before a word carried to the next row.
export const GENERI = ["testo", "invito", "risultato", "rifiuto", "pausa", "pulizia", "eco", "riempimento"];

// The bytes `byte` in the pieces the program says they are: [{ genere,
// byte }], in order. `coppie` gives 8 bytes to each, its Genere in the
// first and its count of bytes in the last four, little-endian.
export function pezzi_di(byte, coppie) {
  const numeri = new DataView(coppie.buffer, coppie.byteOffset, coppie.length);
  const pezzi = [];
  for (let i = 0, da = 0; i < coppie.length; i += 8) {
    pezzi.push({ genere: GENERI[coppie[i]], byte: byte.subarray(da, (da += numeri.getUint32(i + 4, true))) });
  }
  return pezzi;
}

// What the line mode of the program run by `modulo` (its module object)
// writes when it lays its screen out again for `colonne` columns with tab
// stops every `tabulazione`, on `righe` rows: its bytes, and the same as
// pieces (pezzi_di).
export function ridisposto(modulo, colonne, tabulazione, righe) {
  let scritto = { byte: new Uint8Array(0), pezzi: [] };
  modulo.sarrusRidisposto = (byte, coppie) => (scritto = { byte, pezzi: pezzi_di(byte, coppie) });
  modulo._sarrus_ridisponi(colonne, tabulazione, righe);
  return scritto;
}

// `incorporato` is the program's compressed base64 when the single file carries it;
// `lavoratore` is navigator.serviceWorker where the browser has one;
// `scarica(url)` fetches (window.fetch); `gia_compilato` is the program
// the first script began to compile as the page opened (primo.js), if it did.
export function crea_programma({ incorporato = null, lavoratore = null, scarica, crea, gia_compilato = null }) {
  // A page runs the files of one build. Once a newer build's worker has
  // taken over a page that an older one served, a file fetched now would
  // be the newer build's: the page asks to be reloaded instead.
  let sostituita = false;
  if (lavoratore?.controller != null) lavoratore.addEventListener("controllerchange", () => (sostituita = true));

  // Loaded and compiled once, and kept: starting again needs no network
  // and no compiling. A load that failed is not kept, so that «Avvia di
  // nuovo» tries it again.
  let modulo = null;
  const tieni = (p) => {
    modulo = p;
    p.catch(() => {
      if (modulo === p) modulo = null;
    });
  };
  if (gia_compilato) tieni(gia_compilato);
  function carica() {
    if (!modulo && sostituita && incorporato === null) {
      return Promise.reject(Object.assign(new Error("nuova versione"), { nuova_versione: true }));
    }
    if (!modulo) {
      tieni(incorporato !== null
        ? Promise.resolve().then(() => WebAssembly.compile(decodifica(incorporato)))
        : scarica("sarrus.wasm").then(compila));
    }
    return modulo;
  }

  // `scritto(n)` after the n-th write of the page's visit has reached the
  // terminal; `scritture()` is how many there have been, and `in_volo()`
  // whether some have not reached it yet.
  let scritte = 0;
  let arrivate = 0;
  // The run on the page's screen: its module, whose line mode lays the
  // screen out again for a new width.
  let sullo_schermo = null;

  // Runs the program (`codice`, the module from carica) on terminal `t` with key requests answered by `coda`
  // (coda.js): `uscita(pezzi)` for what it writes on its screen, piece by
  // piece (pezzi_di), `risultato(record)` for each
  // calculation, `riga_letta` when a screen has read an answer, `riga_presa`
  // when a pause takes the line being typed as its key, `riga(testo,
  // reale, col_punto, riscritta)` when the line being typed changes, or
  // whether a real is read at it (col_punto: the line as a person's Enter
  // would leave it, its decimal commas made points, or ""; riscritta: one
  // just did), `fine(stato, errori)` at its end with its standard error,
  // `guasto(motivo)` if it aborts.
  // `muto`: a run whose screen nobody sees (ripresa.js).
  async function esegui(codice, t, coda, { scritto, uscita = () => {}, risultato, riga_letta = () => {}, riga_presa, riga = () => {}, fine, guasto, muto = false }) {
    let errori = "";
    const testo = new TextDecoder();
    const modulo = {
      // The module compiled once, made an instance for each run.
      instantiateWasm(imports, fatto) {
        WebAssembly.instantiate(codice, imports).then((istanza) => fatto(istanza, codice), (e) => guasto(String(e)));
        return {};
      },
      sarrusTerminale: true,
      sarrusMuto: muto,
      // `byte` laid out for the screen, in the pieces `coppie` says.
      sarrusScrivi(fd, byte, coppie) {
        const pezzi = pezzi_di(byte, coppie);
        if (fd !== 2) uscita(pezzi);
        else for (const p of pezzi) if (p.genere !== "riempimento") errori += testo.decode(p.byte, { stream: true });
        const n = ++scritte;
        t.write(byte, () => {
          arrivate = n;
          scritto(n);
        });
        return 0;
      },
      sarrusTasti: coda.richiesta,
      sarrusDiPersona: coda.di_persona,
      sarrusRiscritti: coda.riscritti,
      sarrusColonne: () => t.cols,
      sarrusTabulazione: () => t.options.tabStopWidth,
      sarrusPausa: coda.pausa,
      sarrusRisultato: risultato,
      sarrusRigaPresa: riga_presa,
      sarrusLetto: riga_letta,
      sarrusRiga: riga,
      sarrusFine(stato) {
        coda.pausa(false);
        fine(stato, errori.trim());
      },
      onAbort: guasto,
    };
    if (!muto) sullo_schermo = modulo;
    await crea(modulo);
  }

  // The screen of the run on the page laid out again for `colonne` columns
  // with tab stops every `tabulazione`, on `righe` rows: `su()` how many
  // rows above the cursor it starts again (-1 where nothing can be), and
  // `ridisponi()` what to write there, once those rows are erased and the
  // terminal has its new size. Only while the program waits for keys.
  const schermata = {
    su(righe) {
      const m = sullo_schermo;
      return m && typeof m._sarrus_da_ridisporre === "function" ? m._sarrus_da_ridisporre(righe) : -1;
    },
    ridisponi: (colonne, tabulazione, righe) => ridisposto(sullo_schermo, colonne, tabulazione, righe).byte,
  };

  return { carica, esegui, schermata, scritture: () => scritte, in_volo: () => arrivate < scritte };
}
