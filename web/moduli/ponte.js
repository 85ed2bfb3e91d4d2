// The bridge to the program: key data queued for it, its bytes to the
// terminal, its pauses, its results and its end, and the WebAssembly
// loaded once.
import { incorporato } from "./avvisi.js";
import { annota, dal_collegamento } from "./collegamento.js";

let coda = []; // key data not yet taken by the program
let sveglia = null; // wakes a read waiting for keys
const utf8 = new TextEncoder();

export function invia(dati) {
  if (dati === "") return;
  coda.push(utf8.encode(dati));
  if (sveglia) {
    const s = sveglia;
    sveglia = null;
    s();
  }
}

// Up to n bytes of key data; what does not fit stays first in the queue.
function prendi(n) {
  const primo = coda[0];
  if (primo.length <= n) return coda.shift();
  coda[0] = primo.subarray(n);
  return primo.subarray(0, n);
}

// --- Pauses -------------------------------------------------------------
// A pause ends with a key, a tap on the terminal, or "Continua".
export let in_pausa = false;
export function pausa(si) {
  in_pausa = si;
  document.getElementById("continua").hidden = !si;
}
// Once the key is sent the pause is over, whatever the program has yet
// to say: a second tap is not a stray Enter for the next question.
export function chiudi_pausa(tasto = "\r") {
  if (!in_pausa) return false;
  pausa(false);
  invia(tasto);
  return true;
}

function decodifica(base64) {
  const testo = atob(base64);
  const b = new Uint8Array(testo.length);
  for (let i = 0; i < testo.length; ++i) b[i] = testo.charCodeAt(i);
  return b;
}

// A page runs the files of one build. Once a newer build's worker has
// taken over a page that an older one served, a file fetched now would be
// the newer build's: the page asks to be reloaded instead.
const da_un_lavoratore = navigator.serviceWorker?.controller != null;
let sostituita = false;
if (da_un_lavoratore) navigator.serviceWorker.addEventListener("controllerchange", () => (sostituita = true));

// Loaded once and kept: starting again needs no network. A load that
// failed is not kept, so that "Avvia di nuovo" tries it again.
let programma = null;
export function carica() {
  if (!programma && sostituita && !incorporato) {
    return Promise.reject(Object.assign(new Error("nuova versione"), { nuova_versione: true }));
  }
  if (!programma) {
    programma = incorporato
      ? Promise.resolve(decodifica(window.sarrusWasmBase64))
      : fetch("sarrus.wasm").then((r) => {
          if (!r.ok) throw new Error("sarrus.wasm: " + r.status);
          return r.arrayBuffer();
        });
    programma.catch(() => (programma = null));
  }
  return programma;
}

// A new run starts with no key data and no pause.
export function ricomincia() {
  coda = [];
  pausa(false);
}

// Runs the program on terminal `t`: `risultato(calcolo, valori, testi)` for
// each calculation, `riga_presa` when a pause takes the line being typed
// as its key, `fine(stato, errori)` at its end with its standard error,
// `guasto(motivo)` if it aborts.
// `scritto(n)` after the n-th write of the page's visit has reached the
// terminal; `scritture()` is how many there have been.
let scritte = 0;
export const scritture = () => scritte;
export async function esegui(binario, t, { scritto, risultato, riga_presa, fine, guasto }) {
  let errori = "";
  const testo = new TextDecoder();
  await creaSarrus({
    wasmBinary: binario,
    sarrusTerminale: true,
    sarrusScrivi(fd, byte) {
      if (fd === 2) errori += testo.decode(byte, { stream: true });
      const n = ++scritte;
      t.write(byte, () => scritto(n));
      return 0;
    },
    async sarrusTasti(n, attendi) {
      let b = dal_collegamento(attendi);
      if (b !== null) {
        // A moment on each screen that waits, as when typed.
        if (attendi) await new Promise((s) => setTimeout(s, 0));
      } else if (coda.length > 0) {
        b = prendi(n);
      } else if (!attendi) {
        b = new Uint8Array(0);
      } else {
        await new Promise((s) => (sveglia = s));
        b = prendi(n);
      }
      annota(attendi, b);
      return b;
    },
    sarrusColonne() {
      return t.cols;
    },
    sarrusTabulazione() {
      return t.options.tabStopWidth;
    },
    sarrusPausa: pausa,
    sarrusRisultato: risultato,
    sarrusRigaPresa: riga_presa,
    sarrusFine(codice) {
      pausa(false);
      fine(codice, errori.trim());
    },
    onAbort: guasto,
  });
}
