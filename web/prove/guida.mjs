// The one driver of the browser tests: the same steps, in the same words,
// for every test file and every engine. A test says what a person does
// («scrivi», «rispondi_nel_campo», «finisci_la_pausa») and what it waits
// for («aspetta_la_domanda», «aspetta_fermo», «aspetta_detto»), and every
// wait is for the page's own events: a change of its document, or what
// the page tells a test (`sarrus.fermo()`, `sarrus.da_dire()`,
// `sarrus.in_vista`), looked at again at each frame. No step sleeps.
//
// The steps drive an engine's page as motori.mjs makes it (or a puppeteer
// page, through `sulla_pagina`); what a test is given to work on (the site,
// the single file, where its screenshots go, …) comes by name, in `luogo`.
import path from "node:path";
import { sulla_pagina } from "./motori.mjs";
import { SPAZIO } from "../moduli/terminale/riempimento.js";

export { schermate, testo_menu, testo_pausa } from "./schermate.mjs";

// What the runner (corri.mjs) hands a test, by name: each field read when
// the test asks for it, and an error naming it if the test's registration
// (web/CMakeLists.txt) did not give it.
const dato = (variabile) => {
  const v = process.env[variabile];
  if (v === undefined || v === "") throw new Error(`la prova non ha ${variabile}: registrata senza?`);
  return v;
};
export const luogo = {
  get nome() { return process.env.SARRUS_PROVA ?? path.basename(process.argv[1]); },
  get sito() { return dato("SARRUS_SITO"); },
  get singolo() { return dato("SARRUS_SINGOLO"); },
  get credito() { return dato("SARRUS_CREDITO"); },
  get axe() { return dato("SARRUS_AXE"); },
  get motore() { return dato("SARRUS_MOTORE"); },
  get costruisci() { return dato("SARRUS_COSTRUISCI"); },
  get servizio() { return dato("SARRUS_SERVIZIO"); },
  // A screenshot's path, in the folder the build keeps them in.
  foto: (file) => path.join(dato("SARRUS_FOTO"), file),
};

// The address a test opens: with `?prove`, so that the page tells the test
// when to wait even where no script can be run before it (WebDriver).
export function in_prova(indirizzo) {
  const u = new URL(indirizzo);
  if (u.protocol === "about:") return indirizzo;
  u.searchParams.set("prove", "");
  return u.href.replace(/\?prove=(?=#|$)/, "?prove").replace(/&prove=(?=#|$)/, "&prove");
}

// In the page: true once `condizione(...a)` (the source of a function)
// holds, looked at again each time the page's document changes, and with
// `ogni_quadro` at each frame too (what the page tells a test is not always
// a change of its document), or false after `limite` ms. Every engine
// awaits the promise a script returns.
const quando = (condizione, a, limite, ogni_quadro) => new Promise((fatto) => {
  const f = new Function(`return (${condizione}).apply(null, arguments)`);
  const vale = () => {
    try {
      return Boolean(f(...a));
    } catch {
      return false;
    }
  };
  if (vale()) return fatto(true);
  let finito = false;
  const fine = (si) => {
    if (finito) return;
    finito = true;
    osserva.disconnect();
    clearTimeout(scade);
    fatto(si);
  };
  const osserva = new MutationObserver(() => {
    if (vale()) fine(true);
  });
  osserva.observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
  const quadro = () => {
    if (finito) return;
    if (vale()) fine(true);
    else requestAnimationFrame(quadro);
  };
  if (ogni_quadro) requestAnimationFrame(quadro);
  const scade = setTimeout(() => fine(vale()), limite);
});

// The terminal's text as shown, the no-break spaces that carry a word to
// the next row (`spazio`, riempimento.js) as blanks.
const testo_del_terminale = (spazio) => {
  const r = document.querySelector(".xterm-rows");
  return r ? r.innerText.split(spazio).join(" ") : "";
};

// The steps on `m`, an engine's page (motori.mjs) or a puppeteer page. `chi`
// says who answers: "desktop" types on the terminal, "telefono" uses the
// page's field and taps «Continua». `limite_ms` bounds every wait, so that
// a fault fails the test rather than hanging it.
export function guida(m, { chi = "desktop", limite_ms = 10000 } = {}) {
  if (typeof m.esegui !== "function") m = sulla_pagina(m);
  const schermo = () => m.esegui(testo_del_terminale, SPAZIO);
  const aspetta = async (condizione, perche, { a = [], limite = limite_ms, ogni_quadro = false } = {}) => {
    const si = m.finche ? await m.finche(String(condizione), a, limite, ogni_quadro)
      : await m.esegui(quando, String(condizione), a, limite, ogni_quadro);
    if (!si) {
      throw new Error(typeof perche === "function" ? await perche() : perche);
    }
  };
  const attendi = async (testo, volte = 1) => {
    const vale = (t, n, spazio) => (document.querySelector(".xterm-rows")?.innerText ?? "").split(spazio).join(" ").split(t).length > n;
    await aspetta(vale, async () => `atteso sullo schermo: ${JSON.stringify(testo)}\nschermo:\n${await schermo()}`,
                  { a: [testo, volte, SPAZIO] });
    return schermo();
  };
  const aspetta_fermo = () => aspetta(() => window.sarrus?.fermo?.() === true,
                                      async () => `il programma non aspetta tasti\nschermo:\n${await schermo()}`,
                                      { ogni_quadro: true });
  const passi = {
    m,
    // Opened as a test opens the page (`in_prova`).
    apri: (indirizzo) => m.apri(in_prova(indirizzo)),
    // Typed on the terminal: "\n" is Enter, "\b" Backspace.
    scrivi: (testo) => m.digita(testo),
    incolla: (testo) => m.incolla(testo),
    // In the phone's field, with its on-screen keyboard, then Enter.
    rispondi_nel_campo: (testo) => m.nel_campo(testo),
    // A line and Enter, as `chi` answers.
    rispondi: (testo) => (chi === "telefono" ? m.nel_campo(testo) : m.digita(testo + "\n")),
    // The key that ends a pause: Enter, or on a phone a tap on «Continua».
    finisci_la_pausa: () => (chi === "telefono" ? m.tocca("#continua") : m.digita("\n")),
    tocca: (selettore) => m.tocca(selettore),
    schermo,
    // Until `testo` shows on the terminal more than `volte - 1` times; the
    // screen then.
    attendi,
    // Until the program waits for keys with all it wrote on the terminal.
    aspetta_fermo,
    // Until `testo` shows and the program waits for its answer: the screen then.
    async aspetta_la_domanda(testo) {
      await attendi(testo);
      await aspetta_fermo();
      return schermo();
    },
    // Until the live region has shown every word set to be said.
    aspetta_detto: () => aspetta(() => window.sarrus?.da_dire?.() === false, "restano parole da dire", { ogni_quadro: true }),
    // Until the page has brought its `n`-th result into view.
    aspetta_in_vista: (n) => aspetta((n) => (window.sarrus?.in_vista ?? 0) >= n, `il risultato ${n} non è in vista`,
                                     { a: [n], ogni_quadro: true }),
    // Until `condizione(...a)`, run in the page, holds (looked at when the
    // document changes, or `ogni_quadro` at each frame); `perche` the error
    // otherwise.
    aspetta,
    esegui: (f, ...a) => m.esegui(f, ...a),
    foto: (file) => m.foto(file),
  };
  return passi;
}
