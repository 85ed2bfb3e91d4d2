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

// A record from the program: shown at once, and kept. Returns the words
// that sum up its figure, for the live region.
export function nuovo_risultato(calcolo, valori, testi) {
  elenco.push(resoconto(calcolo, valori, testi));
  return mostra(elenco.length - 1);
}
