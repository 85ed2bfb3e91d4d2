// The page's glue: key data from the terminal to the program, the
// program's bytes to the terminal, and the note and button when it ends.
"use strict";
(function () {
  const terminale = new Terminal({
    convertEol: true, // the program writes "\n", as to any terminal
    cursorBlink: true,
    cols: 90,
    rows: 42,
    fontSize: 15,
  });
  terminale.open(document.getElementById("terminale"));

  const conclusione = document.getElementById("conclusione");
  const messaggio = document.getElementById("messaggio");
  const riavvia = document.getElementById("riavvia");
  const utf8 = new TextEncoder();

  let coda = []; // key data not yet taken by the program
  let sveglia = null; // wakes a read waiting for keys

  terminale.onData((dati) => {
    coda.push(utf8.encode(dati));
    if (sveglia) {
      const s = sveglia;
      sveglia = null;
      s();
    }
  });

  // Up to n bytes of key data; what does not fit stays first in the queue.
  function prendi(n) {
    const primo = coda[0];
    if (primo.length <= n) return coda.shift();
    coda[0] = primo.subarray(n);
    return primo.subarray(0, n);
  }

  // Fetched once: starting again needs no network.
  const programma = fetch("sarrus.wasm").then((r) => {
    if (!r.ok) throw new Error("sarrus.wasm: " + r.status);
    return r.arrayBuffer();
  });

  async function avvia() {
    conclusione.hidden = true;
    coda = [];
    terminale.reset();
    terminale.focus();
    creaSarrus({
      wasmBinary: await programma,
      sarrusTerminale: true,
      sarrusScrivi(fd, byte) {
        terminale.write(byte);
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
        return terminale.cols;
      },
      sarrusFine(codice) {
        messaggio.textContent =
          codice === 0 ? "Il programma è terminato." : "Il programma è terminato (stato " + codice + ").";
        conclusione.hidden = false;
        riavvia.focus();
      },
    });
  }

  riavvia.addEventListener("click", avvia);
  // On a phone, a tap on the terminal brings up the keyboard.
  document.getElementById("terminale").addEventListener("click", () => terminale.focus());
  avvia();
})();
