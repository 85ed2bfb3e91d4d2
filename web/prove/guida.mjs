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

export { righe, schermate, testo_menu, testo_pausa } from "./schermate.mjs";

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
  // Which part of a test file split in two for ctest.
  get parte() { return dato("SARRUS_PARTE"); },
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
    const vale = (t, n, re, spazio) => {
      const s = (document.querySelector(".xterm-rows")?.innerText ?? "").split(spazio).join(" ");
      return re === null ? s.split(t).length > n : new RegExp(t, re).test(s);
    };
    const a = testo instanceof RegExp ? [testo.source, volte, testo.flags, SPAZIO] : [testo, volte, null, SPAZIO];
    await aspetta(vale, async () => `atteso sullo schermo: ${testo instanceof RegExp ? testo : JSON.stringify(testo)}\nschermo:\n${await schermo()}`,
                  { a });
    return schermo();
  };
  const aspetta_fermo = ({ limite = limite_ms } = {}) => aspetta(() => window.sarrus?.fermo?.() === true,
                                                                async () => `il programma non aspetta tasti\nschermo:\n${await schermo()}`,
                                                                { ogni_quadro: true, limite });
  // The results listed, by their titles.
  const risultati = () => m.esegui(() => [...document.querySelectorAll("#risultati li")]
    .map((li) => li.querySelector(".mostra")?.textContent ?? ""));
  const passo = () => m.esegui(() => {
    const d = document.querySelector("[data-passo-passo]");
    if (!d || d.hidden) return null;
    const c = d.querySelector("[data-passo]");
    return {
      k: Number(c.dataset.passo), n: Number(c.dataset.passi), contatore: c.textContent,
      diagonale: d.querySelector("[data-diagonale]")?.dataset.diagonale ?? "",
      accese: [...d.querySelectorAll("[data-acceso]")].map((e) => e.dataset.cella),
      parole: d.querySelector(".parole").textContent,
    };
  });
  const aspetta_il_passo = (k, { limite = limite_ms } = {}) => aspetta(
    (n) => document.querySelector("[data-passo-passo]:not([hidden]) [data-passo]")?.dataset.passo === String(n),
    async () => `il passo ${k} non è aperto: ${JSON.stringify(await passo())}`, { a: [k], limite });
  // A control as a person uses it: a click where there is a mouse to
  // click with (a puppeteer page), else the element's own click.
  const premi = (selettore) => (m.pagina ? m.pagina.click(selettore) : m.esegui((q) => document.querySelector(q).click(), selettore));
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
    // Until `testo` shows on the terminal more than `volte - 1` times (a
    // RegExp: until the terminal's text matches it); the screen then.
    attendi,
    // Until the program waits for keys with all it wrote on the terminal
    // (within `limite` ms).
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
    premi,
    // A key by its name ("ArrowRight", "Escape"), to whatever has the
    // focus: Chromium's keyboard (puppeteer).
    tasto: (nome) => m.pagina.keyboard.press(nome),
    // The titles of the results listed now, one for each calculation.
    risultati,
    // Until the results listed are `n`: a number, how many; a list, their
    // titles in order. The list is filled in a frame after the program's
    // screen: waited for, never read at once.
    aspetta_risultati: (n, { limite = limite_ms } = {}) => aspetta(
      (n) => {
        const li = document.querySelectorAll("#risultati li");
        if (typeof n === "number") return li.length === n;
        const t = [...li].map((e) => e.querySelector(".mostra")?.textContent ?? "");
        return t.length === n.length && t.every((x, i) => x === n[i]);
      },
      async () => `attesi i risultati ${JSON.stringify(n)}, ci sono: ${JSON.stringify(await risultati())}`, { a: [n], limite }),
    // The control `quale` (a selector inside the item: ".mostra", or
    // "button:nth-of-type(2)"…) of the `i`-th result listed, from 1.
    sul_risultato: (i, quale) => premi(`#risultati li:nth-child(${i}) ${quale}`),
    // The figure shown: its points as "NAME x y", joined by ",", with the
    // program's own texts of the coordinates; "" with none.
    figura: () => m.esegui(() => [...document.querySelectorAll("#figura circle.punto")]
      .map((c) => `${c.dataset.nome} ${c.dataset.x} ${c.dataset.y}`).join(",")),
    // Until a figure is drawn.
    aspetta_la_figura: () => aspetta(() => document.querySelector("#figura circle.punto") !== null, "la figura non appare"),
    // «Copia il collegamento» pressed, until the link shows in its field,
    // whether or not the clipboard took it: the link.
    async copia_il_collegamento() {
      await premi("#copia-collegamento");
      await aspetta(() => !document.getElementById("con-collegamento").hidden && document.getElementById("collegamento").value !== "",
                    "il collegamento non appare");
      return m.esegui(() => document.getElementById("collegamento").value);
    },
    // The walk-through as a person sees it: the counter, the diagonal, the
    // lit cells, the words; null while it is closed.
    passo,
    // Until the walk-through shows its step `k` (within `limite` ms, a
    // bound against a fault, not a measure).
    aspetta_il_passo,
    // The walk-through of the result shown, opened from beside its table,
    // at its first step.
    async apri_i_passi() {
      await premi("#apri-passi");
      await aspetta_il_passo(1);
    },
    // What the live regions have said so far, as `ascolta` (comune.mjs)
    // kept it, each time a region's text changed to something.
    detto: () => m.esegui(() => window.detto ?? []),
    esegui: (f, ...a) => m.esegui(f, ...a),
    foto: (file) => m.foto(file),
  };
  return passi;
}
