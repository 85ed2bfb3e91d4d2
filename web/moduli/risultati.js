// The session's results: the latest one in the figure and the working
// table, every earlier one of the visit in a list under them, one line each
// with its caption; choosing one shows its figure and table again. The list
// is the page's, not the program's: starting the program again keeps it.
import { disegna } from "./figura.js";
import { resoconto } from "./risultato.js";
import { sviluppa } from "./sviluppo.js";

const elenco = [];
let mostrato = -1;

const $ = (id) => document.getElementById(id);

function titolo(r) {
  return r.calcolo === "R" ? `Retta: ${r.testo}` : `Area: ${r.testo}`;
}

function mostra(i) {
  const r = elenco[i];
  mostrato = i;
  $("attesa-figura").hidden = true;
  const riassunto = disegna($("figura"), r);
  sviluppa($("sviluppo"), r);
  $("figura").hidden = false;
  $("sviluppo").hidden = false;
  aggiorna_elenco();
  return riassunto;
}

function aggiorna_elenco() {
  const lista = $("risultati");
  lista.replaceChildren(...elenco.map((r, i) => {
    const li = document.createElement("li");
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = titolo(r);
    if (i === mostrato) b.setAttribute("aria-current", "true");
    b.addEventListener("click", () => mostra(i));
    li.appendChild(b);
    return li;
  }));
  $("sessione").hidden = elenco.length < 2;
}

// A record from the program, kept in the list.
export function aggiungi(calcolo, valori, testi) {
  elenco.push(resoconto(calcolo, valori, testi));
}

// The latest result shown. Returns the words that sum up its figure, for
// the live region.
export function mostra_l_ultimo() {
  return mostra(elenco.length - 1);
}

// The first drawing of a visit runs code the browser has not compiled yet,
// and takes several times as long as the next. Done once, while the page is
// idle after its first screen, on elements that are never shown, it makes
// the first real result as quick to draw as the others.
export function prepara() {
  for (const [calcolo, n] of [["R", 24], ["A", 23]]) {
    const valori = Float32Array.from({ length: n }, (_, i) => (i * i) % 7);
    const r = resoconto(calcolo, valori, Array.from(valori, String));
    disegna(document.createElement("figure"), r);
    sviluppa(document.createElement("table"), r);
  }
}
