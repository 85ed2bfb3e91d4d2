// A result's determinant walked through step by step (passi.js), drawn
// large in a dialog over the page: the worksheet with the step's cells lit
// and an arrow through its diagonal, what the step writes and its words,
// each said once. The keys, a swipe, full screen for a projector, the
// steps on paper, and a link to the step shown.
import { MESSAGGIO_NON_COPIATO, negli_appunti } from "./conserva.js";
import { passi } from "./passi.js";
import { testo_cella } from "./sviluppo.js";

let frecce = 0; // each arrow's head an id of its own

function nuovo(tipo, classe = "", testo = "") {
  const e = document.createElement(tipo);
  if (classe) e.className = classe;
  e.textContent = testo;
  return e;
}

// Step `s` of record `r`, drawn into a new element: its title, the 3×5
// worksheet (each cell with data-cella, the lit ones data-acceso) with the
// arrow over it, its lines and its words.
export function disegna_passo(r, s) {
  const e = nuovo("div", "passo");
  if (s.diagonale) e.dataset.diagonale = s.diagonale;
  const celle = nuovo("div", "celle");
  const accese = new Set(s.accese.map(([i, j]) => `${i},${j}`));
  for (let i = 0; i < 3; ++i) {
    for (let j = 0; j < 5; ++j) {
      const c = nuovo("span", j >= 3 ? "ripetuta" : "", testo_cella(r, i, j));
      c.dataset.cella = `${i},${j}`;
      if (accese.has(c.dataset.cella)) c.dataset.acceso = "";
      celle.append(c);
    }
  }
  if (s.diagonale) {
    // From just before its first cell to just past its last, in fractions
    // of the grid: the line's width and its head stay as drawn.
    const [[, a], , [, b]] = s.accese;
    const v = (b - a) / 2;
    const id = `punta-${++frecce}`;
    celle.insertAdjacentHTML("beforeend", `<svg aria-hidden="true"><marker id="${id}" refX="4" refY="2.5" ` +
      `markerWidth="5" markerHeight="5" orient="auto"><path d="M0 0L5 2.5L0 5z"/></marker><line x1="${(a + 0.5 - 0.4 * v) * 20}%" ` +
      `y1="3%" x2="${(b + 0.5 + 0.4 * v) * 20}%" y2="97%" marker-end="url(#${id})"/></svg>`);
  }
  const foglio = nuovo("div", "foglio-grande");
  foglio.append(...["col. 0", "col. 1", "col. 2", "= col. 0", "= col. 1"].map((t) => nuovo("span", "colonna", t)), celle);
  e.append(nuovo("h3", "", s.titolo), foglio, ...s.righe.map((t) => nuovo("p", "riga-passo", t)), nuovo("p", "parole", s.parole));
  return e;
}

// `radice` the dialog's element, `carta` the section for the printed
// steps; `annuncia(t, chi)` the live region; `stampa()` prints;
// `collegamento(r, passo)` a link that opens record r's walk-through at
// step `passo` (from 1), as { indirizzo }, or { perche } it has none, and
// `appunti()` the clipboard it is copied to.
export function crea_passo_passo({ radice, carta }, { annuncia, stampa, collegamento, appunti }) {
  let r = null;
  let lista = [];
  let k = 0;
  let da = null;
  const titolo = nuovo("h2", "", "");
  titolo.id = "titolo-passi";
  const contatore = nuovo("p", "contatore");
  const bottone = (testo, azione) => {
    const b = nuovo("button", "", testo);
    b.type = "button";
    b.addEventListener("click", azione);
    return b;
  };
  // Full screen where the browser has it: a projector's whole screen.
  const pieno = () => document.fullscreenElement && document.exitFullscreen();
  const intero = bottone("Schermo intero", () => pieno() || radice.requestFullscreen());
  intero.hidden = !radice.requestFullscreen;
  const indietro = bottone("Indietro", () => vai(k - 1));
  const avanti = bottone("Avanti", () => vai(k + 1));
  const dove = nuovo("div", "dove");
  // What copying the step's link did, in words, and the link in a field
  // to copy by hand where the browser does not allow it.
  const esito = nuovo("span");
  const campo = nuovo("input");
  campo.readOnly = true;
  campo.setAttribute("aria-label", "Collegamento a questo passo");
  const copiato = nuovo("p", "copia-passo");
  copiato.append(esito, campo);
  const copia = bottone("Copia il collegamento a questo passo", copia_il_passo);
  const testa = nuovo("div", "testa");
  testa.append(titolo, contatore, intero, bottone("Stampa i passi", stampa_i_passi), copia, bottone("Chiudi", chiudi), copiato);
  const piede = nuovo("div", "piede");
  piede.append(indietro, avanti);
  radice.append(testa, dove, piede);
  radice.setAttribute("role", "dialog");
  radice.setAttribute("aria-labelledby", titolo.id);
  radice.dataset.passoPasso = "";

  function vai(n) {
    n = Math.max(0, Math.min(lista.length - 1, n));
    if (n === k && dove.firstChild) return;
    k = n;
    contatore.textContent = `passo ${k + 1} di ${lista.length}`;
    contatore.dataset.passo = k + 1;
    contatore.dataset.passi = lista.length;
    // Where there is no step further that way, the button stays in place
    // and keeps the focus.
    indietro.setAttribute("aria-disabled", String(k === 0));
    avanti.setAttribute("aria-disabled", String(k === lista.length - 1));
    dove.replaceChildren(disegna_passo(r, lista[k]));
    // Another step's link goes; the focus, if it was on it, to the button.
    if (copiato.contains(document.activeElement)) copia.focus();
    copiato.hidden = true;
    annuncia(lista[k].parole, "passi");
  }

  function chiudi() {
    if (radice.hidden) return;
    pieno();
    radice.hidden = true;
    da?.focus();
  }

  async function copia_il_passo() {
    const c = collegamento(r, k + 1);
    const qui = dove.firstChild;
    esito.textContent = "";
    campo.hidden = !c.indirizzo;
    copiato.hidden = false;
    const t = c.perche ?? (await negli_appunti(c.indirizzo, campo, appunti)
      ? "Il collegamento a questo passo è stato copiato: incollatelo dove volete. Aperto, rifà i calcoli e mostra questo passo."
      : MESSAGGIO_NON_COPIATO);
    // Said only while the step it is for is still shown.
    if (dove.firstChild !== qui) return;
    esito.textContent = t;
    annuncia(t);
  }

  function stampa_i_passi() {
    const fogli = nuovo("div");
    fogli.append(nuovo("h2", "", titolo.textContent), ...lista.map((s, i) => {
      const p = disegna_passo(r, s);
      p.prepend(nuovo("p", "contatore", `passo ${i + 1} di ${lista.length}`));
      return p;
    }));
    carta.replaceChildren(fogli);
    document.documentElement.classList.add("stampa-passi");
    stampa();
  }
  window.addEventListener("afterprint", () => document.documentElement.classList.remove("stampa-passi"));

  radice.addEventListener("keydown", (e) => {
    const n = { ArrowLeft: k - 1, ArrowRight: k + 1, Home: 0, End: lista.length - 1 }[e.key];
    if (e.key === "Escape") chiudi();
    else if (n !== undefined) vai(n);
    else return;
    e.preventDefault();
  });
  // A swipe: a horizontal move of more than 50 px, away from the way it goes.
  let x0 = null;
  let y0 = 0;
  dove.addEventListener("pointerdown", (e) => {
    x0 = e.clientX;
    y0 = e.clientY;
  });
  dove.addEventListener("pointerup", (e) => {
    const dx = e.clientX - x0;
    if (x0 !== null && Math.abs(dx) > 50 && Math.abs(dx) > Math.abs(e.clientY - y0)) vai(k + (dx < 0 ? 1 : -1));
    x0 = null;
  });

  return {
    // Record `r`'s walk-through, at step `passo` (from 1; past the last,
    // the last), the focus to go back to `chi` when it closes.
    apri(risultato, passo = 1, chi = document.activeElement) {
      r = risultato;
      lista = passi(r);
      da = chi;
      titolo.textContent = `Passo passo: ${r.calcolo === "R" ? "retta" : "area"} ${r.testo}`;
      dove.replaceChildren();
      radice.hidden = false;
      vai(passo - 1);
      avanti.focus();
    },
  };
}
