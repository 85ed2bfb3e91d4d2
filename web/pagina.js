// The page's glue: key data from the terminal to the program, the
// program's bytes to the terminal, and the note and button when it ends.
// Whatever stops the program from starting is said on the page, in words
// a student can act on: an empty black box tells nobody anything.
"use strict";
window.sarrusPagina = true;
(function () {
  const guasto = document.getElementById("guasto");
  const conclusione = document.getElementById("conclusione");
  const messaggio = document.getElementById("messaggio");
  const riavvia = document.getElementById("riavvia");
  const da_file = location.protocol === "file:";
  // The single file carries the program with it, in base64.
  const incorporato = typeof window.sarrusWasmBase64 === "string";

  function segnala(testo) {
    guasto.textContent = testo;
    guasto.hidden = false;
    messaggio.textContent = "Il programma non è partito.";
    conclusione.hidden = false;
  }

  // What went wrong, and what to do about it.
  function spiega(e) {
    if (typeof WebAssembly !== "object")
      return "Questo browser non esegue WebAssembly, di cui il programma ha bisogno: aggiornatelo, oppure usate un browser recente (Chrome, Firefox, Edge o Safari dalla versione 16).";
    if (typeof Terminal !== "function" || typeof creaSarrus !== "function")
      return "Una parte della pagina non si è caricata, o questo browser è troppo vecchio per eseguirla: ricaricate la pagina, oppure usate un browser recente (Chrome, Firefox, Edge o Safari dalla versione 16).";
    if (da_file && !incorporato)
      return "Aperta come file, questa pagina non può caricare il programma (sarrus.wasm): aprite invece il file sarrus.html, che contiene tutto, oppure pubblicate la cartella su un server web.";
    return "Il programma non si è caricato (" + (e && e.message ? e.message : String(e)) + "): controllate la connessione e premete «Avvia di nuovo».";
  }

  let terminale = null;
  let coda = []; // key data not yet taken by the program
  let sveglia = null; // wakes a read waiting for keys
  const utf8 = new TextEncoder();

  // Up to n bytes of key data; what does not fit stays first in the queue.
  function prendi(n) {
    const primo = coda[0];
    if (primo.length <= n) return coda.shift();
    coda[0] = primo.subarray(n);
    return primo.subarray(0, n);
  }

  function apri_terminale() {
    if (terminale) return terminale;
    terminale = new Terminal({
      convertEol: true, // the program writes "\n", as to any terminal
      cursorBlink: true,
      cols: 90,
      rows: 42,
      fontSize: 15,
    });
    terminale.open(document.getElementById("terminale"));
    terminale.onData((dati) => {
      coda.push(utf8.encode(dati));
      if (sveglia) {
        const s = sveglia;
        sveglia = null;
        s();
      }
    });
    return terminale;
  }

  function decodifica(base64) {
    const testo = atob(base64);
    const b = new Uint8Array(testo.length);
    for (let i = 0; i < testo.length; ++i) b[i] = testo.charCodeAt(i);
    return b;
  }

  // Loaded once and kept: starting again needs no network. A load that
  // failed is not kept, so that "Avvia di nuovo" tries it again.
  let programma = null;
  function carica() {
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

  async function avvia() {
    guasto.hidden = true;
    conclusione.hidden = true;
    coda = [];
    let errori = ""; // the program's standard error, for the end note
    const testo = new TextDecoder();
    try {
      if (typeof WebAssembly !== "object" || typeof Terminal !== "function" || typeof creaSarrus !== "function")
        throw new Error("mancante");
      const binario = await carica();
      const t = apri_terminale();
      t.reset();
      t.focus();
      await creaSarrus({
        wasmBinary: binario,
        sarrusTerminale: true,
        sarrusScrivi(fd, byte) {
          if (fd === 2) errori += testo.decode(byte, { stream: true });
          t.write(byte);
          return 0;
        },
        async sarrusTasti(n, attendi) {
          if (coda.length === 0) {
            if (!attendi) return new Uint8Array(0);
            await new Promise((s) => (sveglia = s));
          }
          return prendi(n);
        },
        sarrusColonne() {
          return t.cols;
        },
        sarrusFine(codice) {
          const motivo = errori.trim();
          messaggio.textContent =
            codice === 0
              ? "Il programma è terminato."
              : "Il programma è terminato (stato " + codice + ")" + (motivo ? ": " + motivo : ".");
          conclusione.hidden = false;
          riavvia.focus();
        },
        onAbort(perche) {
          segnala("Il programma si è fermato per un errore (" + perche + "): premete «Avvia di nuovo».");
        },
      });
    } catch (e) {
      segnala(spiega(e));
    }
  }

  riavvia.addEventListener("click", avvia);
  // On a phone, a tap on the terminal brings up the keyboard.
  document.getElementById("terminale").addEventListener("click", () => terminale && terminale.focus());

  // Offline and installable when served; a file on disk has no worker.
  // Each visit with network asks for a new build at once, rather than
  // whenever the browser next looks.
  if (!da_file && !incorporato && "serviceWorker" in navigator) {
    navigator.serviceWorker.register("servizio.js").then((r) => r.update()).catch(() => {});
  }
  avvia();
})();
