// The page's glue: key data from the terminal to the program, the
// program's bytes to the terminal, and the note and button when it ends.
// Whatever stops the program from starting is said on the page, in words
// a student can act on: an empty black box tells nobody anything.
"use strict";
window.sarrusPagina = true;
(function () {
  const $ = (id) => document.getElementById(id);
  const guasto = $("guasto");
  const conclusione = $("conclusione");
  const messaggio = $("messaggio");
  const riavvia = $("riavvia");
  const annuncio = $("annuncio");
  const contenitore = $("terminale");
  const continua = $("continua");
  const riga = $("riga");
  const campo = $("digita");
  const da_file = location.protocol === "file:";
  // The single file carries the program with it, in base64.
  const incorporato = typeof window.sarrusWasmBase64 === "string";

  // A live region that is already on the page when its text changes: one
  // that appears with its text is often not read out.
  function annuncia(testo) {
    annuncio.textContent = "";
    setTimeout(() => (annuncio.textContent = testo), 100);
  }

  function segnala(testo) {
    guasto.textContent = testo;
    guasto.hidden = false;
    messaggio.textContent = "Il programma non è partito.";
    conclusione.hidden = false;
    annuncia(testo);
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
  let in_pausa = false;
  const utf8 = new TextEncoder();

  function invia(dati) {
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

  // --- Fitting the terminal to the screen -------------------------------
  // The widest line of the program's screens takes 84 columns with tab
  // stops every 8. Up to that the text shrinks, down to a readable size;
  // on a narrower screen the tab stops come closer and lines wrap, as in
  // any terminal. A−/A+ scale the text, and the terminal is fitted again.
  const colonne_piene = 84;
  const carattere_normale = 15;
  const carattere_minimo = 10;
  let scala = 1;

  let adattato = ""; // the width and scale the terminal was last fitted to
  function adatta() {
    if (!terminale) return;
    const stile = getComputedStyle(contenitore);
    const largo = contenitore.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight);
    // Not laid out at this moment (hidden, or between two layouts): a fit
    // to no width would squeeze the screen to nothing, and rewrap it.
    if (!(largo > 0)) return;
    // A resize that leaves the width as it was (a phone's keyboard opening,
    // a screenshot of the whole page) changes nothing here.
    const chiave = largo + "/" + scala;
    if (chiave === adattato) return;
    adattato = chiave;
    const schermo = contenitore.querySelector(".xterm-screen");
    // The width of a cell per pixel of font, as the terminal draws it now.
    const misura = schermo && terminale.cols > 0 ? schermo.offsetWidth / terminale.cols / terminale.options.fontSize : 0;
    const cella = misura > 0.3 && misura < 1.5 ? misura : 0.6;
    const dimensione = Math.round(
      10 * scala * Math.max(carattere_minimo, Math.min(carattere_normale, largo / (colonne_piene * cella)))) / 10;
    const colonne = Math.max(20, Math.floor(largo / (cella * dimensione)));
    if (terminale.options.fontSize !== dimensione) terminale.options.fontSize = dimensione;
    const tabulazione = colonne >= colonne_piene ? 8 : colonne >= 48 ? 4 : 2;
    if (terminale.options.tabStopWidth !== tabulazione) terminale.options.tabStopWidth = tabulazione;
    // Room for the tallest screen, and for the rows its wrapped lines add.
    const righe = colonne >= colonne_piene ? 42 : 48;
    if (colonne !== terminale.cols || righe !== terminale.rows) terminale.resize(colonne, righe);
    // The measure is the terminal's own: never wider than its box (a
    // column or two, from rounding the cells to the screen's pixels).
    for (let i = 0; i < 3 && schermo && schermo.offsetWidth > largo && terminale.cols > 20; ++i) {
      terminale.resize(terminale.cols - 1, righe);
    }
  }

  let adattamento = 0;
  function riadatta() {
    cancelAnimationFrame(adattamento);
    adattamento = requestAnimationFrame(() => {
      adatta();
      mostra_riga();
    });
  }
  window.addEventListener("resize", riadatta);
  $("piu-piccolo").addEventListener("click", () => {
    scala = Math.max(0.6, scala / 1.15);
    riadatta();
  });
  $("piu-grande").addEventListener("click", () => {
    scala = Math.min(3, scala * 1.15);
    riadatta();
  });

  // --- Touch screens ----------------------------------------------------
  // An on-screen keyboard types into a field of the page's own, never into
  // the terminal: such keyboards send words, corrections and compositions
  // in ways that differ from one to the next, and a terminal that works
  // out what was typed from them gets it wrong. The field always holds the
  // line as the student sees it; after each change the program's line is
  // brought to the same text (Backspaces for what differs, then the rest),
  // so its echo shows in the terminal as it is typed, and Enter sends it.
  let tocco = false;
  function al_tocco() {
    if (tocco) return;
    tocco = true;
    document.body.classList.add("tocco");
    riga.hidden = false;
    // "Continua" beside the field, where the thumb is, never under it.
    riga.appendChild(continua);
    if (terminale) terminale.options.disableStdin = true;
    riadatta();
  }
  if (navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches) al_tocco();
  window.addEventListener("touchstart", al_tocco, { passive: true, once: true });

  let nella_riga = ""; // the field's text that the program's line holds
  function allinea() {
    const ora = campo.value;
    let i = 0;
    while (i < ora.length && i < nella_riga.length && ora[i] === nella_riga[i]) ++i;
    // Never half a character: a pair of surrogates goes or stays whole.
    if (i > 0 && /[\ud800-\udbff]/.test(ora[i - 1] ?? nella_riga[i - 1])) --i;
    const via = Array.from(nella_riga.slice(i)).length;
    invia("\x7f".repeat(via) + ora.slice(i));
    nella_riga = ora;
  }
  // The field emptied, and with it the line it stood for.
  function nuova_riga() {
    campo.value = "";
    nella_riga = "";
  }

  // A pause ends with a key, a tap on the terminal, or "Continua".
  function pausa(si) {
    in_pausa = si;
    continua.hidden = !si;
  }
  // Once the key is sent the pause is over, whatever the program has yet
  // to say: a second tap is not a stray Enter for the next question.
  function chiudi_pausa(tasto = "\r") {
    if (!in_pausa) return false;
    pausa(false);
    invia(tasto);
    return true;
  }
  // At a pause the first character typed is the key that ends it, as in a
  // terminal, and never part of a line: it is taken out of `testo`.
  function tasto_della_pausa(testo) {
    const primo = Array.from(testo)[0];
    return primo !== undefined && chiudi_pausa(primo) ? testo.slice(primo.length) : testo;
  }

  campo.addEventListener("input", () => {
    if (in_pausa) {
      const resto = tasto_della_pausa(campo.value);
      nuova_riga();
      campo.value = resto;
    }
    allinea();
  });
  // A paste of several lines is several answers: each line break is an
  // Enter (a field of one line would drop them).
  campo.addEventListener("paste", (e) => {
    const dati = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
    if (!dati) return;
    e.preventDefault();
    const pezzi = tasto_della_pausa(dati).split(/\r\n|\r|\n/);
    pezzi.forEach((pezzo, i) => {
      if (i > 0) {
        invia("\r");
        nuova_riga();
      }
      const da = campo.selectionStart ?? campo.value.length;
      const a = campo.selectionEnd ?? campo.value.length;
      campo.setRangeText(pezzo, da, a, "end");
      allinea();
    });
  });
  riga.addEventListener("submit", (e) => {
    e.preventDefault();
    if (chiudi_pausa()) return;
    allinea();
    invia("\r");
    nuova_riga();
    campo.focus();
  });
  continua.addEventListener("click", () => {
    chiudi_pausa();
    if (tocco) campo.focus();
    else if (terminale) terminale.focus();
  });
  contenitore.addEventListener("click", () => {
    if (tocco) {
      chiudi_pausa();
      campo.focus();
    } else if (terminale) {
      terminale.focus();
    }
  });

  // With an on-screen keyboard open, the field sits just above it, and the
  // row the program waits on just above the field.
  function mostra_riga() {
    if (!tocco || !terminale || !window.visualViewport) return;
    const vv = window.visualViewport;
    const sotto = Math.max(0, window.innerHeight - vv.height - vv.offsetTop);
    document.body.style.setProperty("--tastiera", String(sotto));
    const righe = contenitore.querySelector(".xterm-rows");
    const r = righe && righe.children[terminale.buffer.active.cursorY];
    if (!r) return;
    const dove = r.getBoundingClientRect();
    const alto = vv.offsetTop;
    const basso = vv.offsetTop + vv.height - riga.getBoundingClientRect().height;
    if (dove.bottom > basso) window.scrollBy(0, dove.bottom - basso);
    else if (dove.top < alto) window.scrollBy(0, dove.top - alto);
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", mostra_riga);
    window.visualViewport.addEventListener("scroll", mostra_riga);
  }
  let in_vista = 0;
  function dopo_la_scrittura() {
    if (!tocco || in_vista) return;
    in_vista = requestAnimationFrame(() => {
      in_vista = 0;
      mostra_riga();
    });
  }

  // --- The terminal -----------------------------------------------------
  function apri_terminale() {
    if (terminale) return terminale;
    Terminal.strings.promptLabel = "Risposta al programma";
    Terminal.strings.tooMuchOutput = "Troppo testo da leggere: scorrete le righe del terminale per leggerlo";
    terminale = new Terminal({
      convertEol: true, // the program writes "\n", as to any terminal
      cursorBlink: true,
      cols: 90,
      rows: 42,
      fontSize: carattere_normale,
      screenReaderMode: true,
      disableStdin: tocco,
    });
    terminale.open(contenitore);
    window.sarrusTerminale = terminale; // for the page's tests, and anyone curious
    // Esc, then Tab, leaves the terminal; Esc alone is kept from the
    // program, where it would do nothing but end a pause.
    let fuga = false;
    terminale.attachCustomKeyEventHandler((e) => {
      if (e.type !== "keydown") return !fuga;
      if (e.key === "Escape") {
        fuga = true;
        return false;
      }
      if (fuga && e.key === "Tab") {
        fuga = false;
        return false; // the browser moves the focus
      }
      if (fuga && (e.key === "Shift" || e.key === "Control" || e.key === "Alt" || e.key === "Meta")) return false;
      fuga = false;
      return true;
    });
    terminale.onData(invia);
    // On a touch screen the keys go to the field, even from a keyboard
    // attached to the tablet: the terminal only shows.
    terminale.textarea.addEventListener("focus", () => {
      if (tocco) campo.focus();
    });
    adatta();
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
    annuncio.textContent = "";
    coda = [];
    nuova_riga();
    pausa(false);
    let errori = ""; // the program's standard error, for the end note
    const testo = new TextDecoder();
    try {
      if (typeof WebAssembly !== "object" || typeof Terminal !== "function" || typeof creaSarrus !== "function")
        throw new Error("mancante");
      const binario = await carica();
      const t = apri_terminale();
      t.reset();
      if (tocco) campo.focus();
      else t.focus();
      await creaSarrus({
        wasmBinary: binario,
        sarrusTerminale: true,
        sarrusScrivi(fd, byte) {
          if (fd === 2) errori += testo.decode(byte, { stream: true });
          t.write(byte, dopo_la_scrittura);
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
        sarrusTabulazione() {
          return t.options.tabStopWidth;
        },
        sarrusPausa: pausa,
        sarrusFine(codice) {
          pausa(false);
          const motivo = errori.trim();
          messaggio.textContent =
            codice === 0
              ? "Il programma è terminato."
              : "Il programma è terminato (stato " + codice + ")" + (motivo ? ": " + motivo : ".");
          conclusione.hidden = false;
          annuncia(messaggio.textContent);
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

  // Offline and installable when served; a file on disk has no worker.
  // Each visit with network asks for a new build at once, rather than
  // whenever the browser next looks.
  if (!da_file && !incorporato && "serviceWorker" in navigator) {
    navigator.serviceWorker.register("servizio.js").then((r) => r.update()).catch(() => {});
  }
  avvia();
})();
