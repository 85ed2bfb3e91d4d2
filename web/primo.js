// The page's first moment, written inside the page itself so that it runs
// as soon as the page is there, before any other file has arrived: the
// program's first screen (the menu, always the same, taken from the
// program when the page is built) drawn where the terminal will draw it,
// cell for cell; the keys typed on it kept, in order, for the program; and
// then the page's scripts, which take over. Nothing here is read out to a
// screen reader: the terminal reads the menu out once, when the program
// writes it.
import { battute, da_incollare, impagina } from "./moduli/terminale/impaginazione.js";
import { griglia, larghezza } from "./moduli/terminale/misure.js";
import { compila } from "./moduli/programma/programma.js";
import { riempito } from "./moduli/terminale/riempimento.js";

/* global PRIMO_SCHERMO, SCHERMI_DOPO */
// The page's one object of its own on `window` (see pagina.js).
const sarrus = window.sarrus;
const contenitore = document.getElementById("terminale");
const stile = getComputedStyle(contenitore);
const largo = larghezza(contenitore);
// No drawing at all, rather than a wrong one: the terminal then draws the
// menu when it is there, as before.
let g = null;
try {
  if (largo > 0) g = griglia(largo, window.devicePixelRatio || 1, contenitore);
} catch {
  g = null;
}

// A touch screen as the main way in: the page's help says so from the
// start, as the page's script will (tocco.js), so that nothing moves then.
if (matchMedia("(pointer: coarse)").matches) document.body.classList.add("tocco");

const schermo = document.createElement("div");
schermo.id = "primo-schermo";
schermo.setAttribute("aria-hidden", "true");

// The menu, and after it the lines typed so far, as the line mode echoes
// them. A choice sent alone on the menu's line (R or A) is answered as the
// program answers it, with its next screen, taken from the program as the
// menu is (costruisci.mjs): the lines typed after it follow its question.
// Not where a link is to be replayed, whose keys the program takes first.
const tasti = [];
let scritte = [""];
const seguito = () => (scritte.length > 1 && !location.hash.startsWith("#sessione=") &&
  Object.hasOwn(SCHERMI_DOPO.scelte, scritte[0]) ? SCHERMI_DOPO.schermi[SCHERMI_DOPO.scelte[scritte[0]]] : null);
// A screen as the program's line mode lays it out on these columns: its
// text, with the no-break spaces that fill a row before a word where the
// line mode put them (costruisci.mjs).
const disposto = ({ testo, riempimenti }) => riempito(testo, riempimenti[g.colonne] ?? []);
function disegna() {
  const dopo = seguito();
  const { righe, cursore } = dopo !== null
    ? impagina(disposto(dopo), g.colonne, g.tabulazione, scritte.slice(1).join("\n"))
    : impagina(disposto(PRIMO_SCHERMO), g.colonne, g.tabulazione, scritte.join("\n"));
  schermo.replaceChildren(...righe.map((testo, i) => {
    const riga = document.createElement("div");
    Object.assign(riga.style, { height: `${g.riga}px`, lineHeight: `${g.riga}px`, overflow: "hidden" });
    const pezzo = (t, classe) => {
      const s = document.createElement("span");
      s.textContent = t;
      if (classe) s.className = classe;
      return s;
    };
    if (i !== cursore.riga) riga.append(pezzo(testo));
    else {
      const t = testo.padEnd(cursore.colonna + 1);
      riga.append(pezzo(t.slice(0, cursore.colonna)), pezzo(t[cursore.colonna], "cursore"), pezzo(t.slice(cursore.colonna + 1)));
    }
    return riga;
  }));
}
if (g) {
  Object.assign(schermo.style, {
    left: stile.paddingLeft, top: stile.paddingTop, width: `${g.larga}px`, height: `${g.alta}px`,
    fontSize: `${g.dimensione}px`, letterSpacing: `${g.spaziatura}px`,
  });
  // The box keeps the terminal's height from now on: nothing below it moves
  // when the terminal arrives.
  contenitore.style.height = `${g.alta}px`;
  disegna();
  contenitore.appendChild(schermo);
}

// A key as the terminal would send it, or null for one it leaves to the
// browser (Tab, shortcuts) or that does nothing in the line mode.
function tasto(e) {
  if (e.altKey || e.metaKey || e.isComposing) return null;
  if (e.ctrlKey) return e.key === "u" ? "\x15" : e.key === "d" ? "\x04" : null;
  if (e.key === "Enter") return "\r";
  if (e.key === "Backspace") return "\x7f";
  return [...e.key].length === 1 ? e.key : null;
}
// What the line mode does with them, on this screen.
function eco(dati) {
  scritte = battute(dati, scritte);
  if (g && schermo.isConnected) disegna();
}
// Keys that reach the page itself: nothing else (a field, a button) has
// the focus.
const per_la_pagina = (e) => !e.defaultPrevented &&
  (document.activeElement === null || document.activeElement === document.body || document.activeElement === document.documentElement);
function battuto(e) {
  const k = per_la_pagina(e) ? tasto(e) : null;
  if (k === null) return;
  e.preventDefault();
  tasti.push([k, true]);
  eco(k);
}
function incollato(e) {
  const t = per_la_pagina(e) && e.clipboardData ? e.clipboardData.getData("text/plain") : "";
  if (!t) return;
  e.preventDefault();
  const k = da_incollare(t);
  tasti.push([k, false]);
  eco(k);
}
document.addEventListener("keydown", battuto);
document.addEventListener("paste", incollato);

// On a touch screen the answers go in the page's field, which is there
// with the drawn menu: a line sent from it is kept with the other keys,
// and what is left in it when the terminal takes over stays there, for
// the terminal's own field code (tocco.js) to go on with.
const modulo = document.getElementById("riga");
const campo = document.getElementById("digita");
const al_campo = document.body.classList.contains("tocco") && modulo && campo;
function inviato(e) {
  e.preventDefault();
  const k = campo.value + "\r";
  campo.value = "";
  tasti.push([k, true]);
  eco(k);
}
if (al_campo) {
  modulo.hidden = false;
  modulo.addEventListener("submit", inviato);
}

sarrus.primi = {
  // The terminal's grid for this width, where it was worked out.
  griglia: g && { largo, ...g },
  // The drawing shows a screen after the menu: the terminal has it only
  // once the program has taken the keys and written it.
  oltre_il_menu: () => g !== null && seguito() !== null,
  // The terminal takes the keys from here on: those typed so far go to
  // `invia(dati, di_persona)`, in the order they were typed, each marked
  // typed or pasted.
  passa(invia) {
    document.removeEventListener("keydown", battuto);
    document.removeEventListener("paste", incollato);
    if (al_campo) modulo.removeEventListener("submit", inviato);
    for (const [k, persona] of tasti.splice(0)) invia(k, persona);
  },
  // The terminal shows its own screen now (or the program could not start).
  togli() {
    schermo.remove();
    contenitore.style.height = "";
  },
};

// The page's scripts, in order, once the first screen is painted: from the
// site, as files; in the single file, from the page itself. Not before:
// on a computer with two cores, preloading them while the page is first
// laid out (the browser compiles a script as it arrives) put off the
// first screen by half as long again. If they do not start, say so: never
// a screen that takes keys and does nothing.
function avvia() {
  const script = ["xterm.js", "sarrus.js", "pagina.js"];
  let mancano = script.length;
  const caricato = () => {
    if (--mancano > 0 || sarrus.pagina) return;
    sarrus.primi.togli();
    sarrus.troppo_vecchio();
  };
  // In the single file, each text rides in pieces (costruisci.mjs).
  const portato = (nome) => {
    const pezzi = document.querySelectorAll(`script[type="text/plain"][data-nome="${nome}"]`);
    return pezzi.length > 0 ? Array.from(pezzi, (p) => p.textContent).join("") : null;
  };
  const programma = portato("programma");
  if (programma !== null) sarrus.wasm_base64 = programma;
  // From the site, the program is compiled as it arrives, while the
  // scripts arrive and are parsed beside it: the page then only makes an
  // instance of it (programma.js).
  else if (location.protocol !== "file:" && typeof WebAssembly === "object" && typeof fetch === "function") {
    sarrus.compilato = fetch("sarrus.wasm").then(compila);
    sarrus.compilato.catch(() => {});
  }
  for (const nome of script) {
    const s = document.createElement("script");
    const dentro = portato(nome);
    if (dentro !== null) {
      s.text = dentro;
      document.body.appendChild(s);
      caricato();
    } else {
      s.src = nome;
      s.async = false;
      s.onload = s.onerror = caricato;
      document.body.appendChild(s);
    }
  }
}
let avviato = false;
const una_volta = () => {
  if (avviato) return;
  avviato = true;
  avvia();
};
const dopo_il_primo_disegno = () => {
  requestAnimationFrame(() => setTimeout(una_volta, 0));
  // A page opened in a tab not in view has no frames: it starts all the same.
  setTimeout(una_volta, 250);
};
if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", dopo_il_primo_disegno);
else dopo_il_primo_disegno();
