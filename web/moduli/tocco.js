// Touch screens. An on-screen keyboard types into a field of the page's
// own, never into the terminal: such keyboards send words, corrections and
// compositions in ways that differ from one to the next, and a terminal
// that works out what was typed from them gets it wrong. The field always
// holds the line as the student sees it; after each change the program's
// line is brought to the same text (Backspaces for what differs, then the
// rest), so its echo shows in the terminal as it is typed, and Enter sends
// it.
import { chiudi_pausa, in_pausa, invia } from "./ponte.js";
import { dopo_ogni_adattamento, riadatta, terminale } from "./terminale.js";

const $ = (id) => document.getElementById(id);
const contenitore = $("terminale");
const continua = $("continua");
const riga = $("riga");
const campo = $("digita");

export let tocco = false;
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

// Where the keys go, once the terminal is open: on a touch screen to the
// field, even from a keyboard attached to the tablet, and the terminal
// only shows.
export function al_terminale(t) {
  t.options.disableStdin = tocco;
  t.textarea.addEventListener("focus", () => {
    if (tocco) campo.focus();
  });
}

// The focus where the keys go.
export function a_chi_scrive() {
  if (tocco) campo.focus();
  else if (terminale) terminale.focus();
}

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
export function nuova_riga() {
  campo.value = "";
  nella_riga = "";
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
  a_chi_scrive();
});
contenitore.addEventListener("click", () => {
  if (tocco) chiudi_pausa();
  a_chi_scrive();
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
dopo_ogni_adattamento(mostra_riga);
if (window.visualViewport) {
  window.visualViewport.addEventListener("resize", mostra_riga);
  window.visualViewport.addEventListener("scroll", mostra_riga);
}
let in_vista = 0;
export function dopo_la_scrittura() {
  if (!tocco || in_vista) return;
  in_vista = requestAnimationFrame(() => {
    in_vista = 0;
    mostra_riga();
  });
}
