// A result's determinant walked through step by step (passi.js), drawn
// large in a modal dialog over the page: the worksheet with its rows named
// by their points, the step's cells lit and its arrows drawn between the
// numbers, what the step writes and its words, each said once by a live
// region of the dialog's own. The keys, a swipe, full screen for a
// projector, the steps on paper, and a link to the step shown.
import { MESSAGGIO_NON_COPIATO, negli_appunti } from "../sessione/conserva.js";
import { passi } from "./passi.js";
import { a_parole } from "../testi/parole.js";
import { punto_scritto, testo_cella } from "../testi/scritti.js";

let frecce = 0; // each drawing's arrowheads with ids of their own

function nuovo(tipo, classe = "", testo = "") {
  const e = document.createElement(tipo);
  if (classe) e.className = classe;
  e.textContent = testo;
  return e;
}

// The exercise as the book states it, in pieces that keep each point
// whole: «Retta per P1 (2 , 3) e P2 (5 , -1)».
function esercizio(r) {
  const [p, q, v] = r.punti.map(punto_scritto);
  return r.calcolo === "R" ? ["Retta", "per", p, "e", q] : ["Area", "del", "triangolo", "di", "vertici", `${p},`, q, "e", v];
}

// A column's width, in lines of type: its longest text in monospace
// characters (no more than 0.62 of the type each) with room either side,
// and never narrower than two, so that the signs under the arrows stand
// apart.
const larghezza = (testi) => Math.max(2, 0.62 * Math.max(...testi.map((t) => [...t].length)) + 0.6);
// How far each piece of an arrow reaches from the corner it crosses
// towards the centres of the two cells that meet there. The numbers stand
// at their cells' centres, and a row is 2.4 lines of type high
// (stile.css): a piece stops (1 − 0.36) · 1.2 ≈ 0.77 of a line above or
// below the middle of a number, clear of its glyphs (less than 0.6 of a
// line from it) however wide it is, and it never leaves the two cells.
const VERSO_IL_CENTRO = 0.36;

// Product `p`'s arrow over the cells, in percentages of them (`x`, the
// columns' edges): pieces across each of the four corners on its diagonal
// (the first cell's top one, then each cell's bottom one), the last one
// past the worksheet with its head (marker `punta`), under which its sign
// and name stand («+ D0», «− S1»). A principal diagonal is drawn solid, a
// secondary one dashed.
function freccia(p, x, punta) {
  const destra = p.celle[2][1] > p.celle[0][1];
  const centri = p.celle.map(([i, j]) => [(x[j] + x[j + 1]) / 2, ((i + 0.5) * 100) / 3]);
  const angoli = [[...p.celle[0], 0], ...p.celle.map((c) => [...c, 1])]
    .map(([i, j, sotto]) => [x[destra === (sotto === 1) ? j + 1 : j], ((i + sotto) * 100) / 3]);
  const verso = ([a, b], [c, d], f = VERSO_IL_CENTRO) => [a + f * (c - a), b + f * (d - b)];
  const linea = ([a, b], [c, d], coda = "") => `<line x1="${a}%" y1="${b}%" x2="${c}%" y2="${d}%"${coda}/>`;
  const pezzi = angoli.map((a, k) => (k > 0 ? linea(verso(a, centri[k - 1]), a) : "") +
    (k < 3 ? linea(a, verso(a, centri[k])) : linea(a, verso(a, centri[2], -0.2), ` marker-end="url(#${punta})"`)));
  return `<g class="${p.tipo}" data-freccia="${p.nome}">${pezzi.join("")}<text x="${angoli[3][0]}%" y="100%" dy="1.7em">` +
    `${p.tipo === "principale" ? "+" : "\u2212"} ${p.nome}</text></g>`;
}

// The 3 × 5 worksheet: its columns named, each row by its point (the
// line's first row by the unknown point, «x, y»), the step's cells lit
// (data-acceso) and its arrows (`nomi`, the products' names) over them.
// Each column as wide as its numbers need (--colonne), the whole as wide
// as they add up to (--largo), so that the type can be sized to fit.
function foglio(r, accese, nomi) {
  const e = nuovo("div", "foglio-grande");
  const celle = nuovo("div", "celle");
  const testi = [0, 1, 2].map((i) => [0, 1, 2, 3, 4].map((j) => testo_cella(r, i, j)));
  const larghe = [0, 1, 2, 3, 4].map((j) => larghezza(testi.map((t) => t[j])));
  const tutte = larghe.reduce((a, b) => a + b);
  const bordi = larghe.reduce((b, l) => [...b, b.at(-1) + (100 * l) / tutte], [0]);
  e.style.setProperty("--colonne", larghe.map((l) => `${l}fr`).join(" "));
  e.style.setProperty("--largo", String(tutte));
  const luce = new Set(accese.map(([i, j]) => `${i},${j}`));
  testi.forEach((riga, i) => {
    celle.append(nuovo("span", "nome", r.punti.find((p) => p.riga === i)?.nome ?? "x, y"));
    riga.forEach((t, j) => {
      const c = nuovo("span", j >= 3 ? "ripetuta" : "", t);
      c.dataset.cella = `${i},${j}`;
      if (luce.has(c.dataset.cella)) c.dataset.acceso = "";
      celle.append(c);
    });
  });
  if (nomi.length > 0) {
    const id = `punta-${++frecce}`;
    const punta = (tipo) => `<marker id="${id}-${tipo}" class="${tipo}" refX="4" refY="2.5" markerWidth="5" markerHeight="5" ` +
      `orient="auto"><path d="M0 0L5 2.5L0 5z"/></marker>`;
    celle.insertAdjacentHTML("beforeend", `<svg aria-hidden="true">${punta("principale")}${punta("secondaria")}` +
      r.prodotti.filter((p) => nomi.includes(p.nome)).map((p) => freccia(p, bordi, `${id}-${p.tipo}`)).join("") + "</svg>");
  }
  e.append(nuovo("span"), ...["col. 0", "col. 1", "col. 2", "= col. 0", "= col. 1"].map((t) => nuovo("span", "colonna", t)), celle);
  return e;
}

// Step `s` of record `r`, drawn into a new element: its title, the
// worksheet, its lines (each in its unbreakable pieces) and its words.
export function disegna_passo(r, s) {
  const e = nuovo("div", "passo");
  if (s.diagonale) e.dataset.diagonale = s.diagonale;
  const righe = s.righe.map((t, i) => a_parole(nuovo("p", "riga-passo"), s.pezzi?.[i] ?? [t]));
  e.append(nuovo("h3", "", s.titolo), foglio(r, s.accese, s.frecce ?? (s.diagonale ? [s.diagonale] : [])), ...righe,
           a_parole(nuovo("p", "parole"), s.parole));
  return e;
}

// The page's other blocks, each sibling of `e` and of its ancestors, made
// inert (unless they are already); returns what undoes it.
function fuori_dal_dialogo(e) {
  const fatti = [];
  for (let a = e; a !== document.body; a = a.parentElement) {
    for (const f of a.parentElement.children) {
      if (f !== a && !f.inert) {
        f.inert = true;
        fatti.push(f);
      }
    }
  }
  return () => {
    for (const f of fatti) f.inert = false;
  };
}

// `radice` the dialog's element, `carta` the section for the printed
// steps; `annuncia(t, chi)` the live region, `parla_in(e)` makes `e` the
// region that says what is set from then on (null: the page's own again);
// `stampa()` prints; `collegamento(r, passo)` a link that opens record r's
// walk-through at step `passo` (from 1), as { indirizzo }, or { perche } it
// has none, and `appunti()` the clipboard it is copied to.
export function crea_passo_passo({ radice, carta }, { annuncia, parla_in = () => {}, stampa, collegamento, appunti }) {
  let r = null;
  let lista = [];
  let k = 0;
  let da = null;
  let rilascia = () => {};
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
  document.addEventListener("fullscreenchange", () => {
    intero.textContent = document.fullscreenElement === radice ? "Esci dallo schermo intero" : "Schermo intero";
  });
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
  const carta_i_passi = bottone("Stampa i passi", stampa_i_passi);
  // What keeps the steps is left out of a projector's full screen, which
  // has room for the step: leaving it brings them back.
  for (const e of [carta_i_passi, copia, copiato]) e.classList.add("non-a-schermo-intero");
  testa.append(titolo, intero, carta_i_passi, copia, bottone("Chiudi", chiudi), copiato);
  const piede = nuovo("div", "piede");
  piede.append(indietro, contatore, avanti);
  // While the dialog is open the page behind it is inert, and unheard: its
  // words go to a live region inside.
  const voce = nuovo("p", "per-i-lettori");
  voce.setAttribute("role", "status");
  radice.append(testa, dove, piede, voce);
  radice.setAttribute("role", "dialog");
  radice.setAttribute("aria-modal", "true");
  radice.setAttribute("aria-labelledby", titolo.id);
  // A click on the worksheet or the words keeps the keys in the dialog.
  radice.tabIndex = -1;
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
    dove.scrollTop = 0;
    // Another step's link goes; the focus, if it was on it, to the button.
    if (copiato.contains(document.activeElement)) copia.focus();
    copiato.hidden = true;
    annuncia(lista[k].parole, "passi");
  }

  function chiudi() {
    if (radice.hidden) return;
    pieno();
    radice.hidden = true;
    rilascia();
    parla_in(null);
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
    fogli.append(a_parole(nuovo("h2"), esercizio(r)), ...lista.map((s, i) => {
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
    if (e.key === "Tab") {
      // Round the dialog's own controls, never out of it.
      const giro = [...radice.querySelectorAll("button")].filter((b) => !b.hidden);
      const i = giro.indexOf(document.activeElement);
      giro.at(i < 0 ? (e.shiftKey ? -1 : 0) : (i + (e.shiftKey ? giro.length - 1 : 1)) % giro.length).focus();
    } else if (e.key === "Escape") {
      chiudi();
    } else {
      const n = { ArrowLeft: k - 1, ArrowRight: k + 1, Home: 0, End: lista.length - 1 }[e.key];
      if (n === undefined) return;
      vai(n);
    }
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
      if (radice.hidden) {
        da = chi;
        rilascia = fuori_dal_dialogo(radice);
        parla_in(voce);
      }
      a_parole(titolo, esercizio(r));
      dove.replaceChildren();
      radice.hidden = false;
      vai(passo - 1);
      // Opened at the last step, the focus where there is a step to go to.
      (k > 0 && k === lista.length - 1 ? indietro : avanti).focus();
    },
  };
}
