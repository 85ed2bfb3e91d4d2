// The session's results: the latest one in the figure and the working
// table, and every one of the visit in a list under them, one line each
// with its caption and its figure to save, as SVG or PNG; choosing one
// shows its figure and table again. The list is the page's, not the
// program's: starting the program again keeps it.
import { quando, scarica } from "./file.js";
import { disegna, png_da_salvare, svg_da_salvare } from "./figura.js";
import { resoconto } from "./risultato.js";
import { quanti } from "./sessione.js";
import { aggiorna_stampa } from "./stampa.js";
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

// A button for the list, with words for a screen reader after its text.
function bottone(testo, per_i_lettori, azione) {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = testo;
  if (per_i_lettori) {
    const s = document.createElement("span");
    s.className = "per-i-lettori";
    s.textContent = per_i_lettori;
    b.appendChild(s);
  }
  b.addEventListener("click", azione);
  return b;
}

function salva(i, formato) {
  const r = elenco[i];
  const nome = `sarrus-${quando()}-figura-${i + 1}.${formato}`;
  if (formato === "svg") scarica(nome, new Blob([svg_da_salvare(r)], { type: "image/svg+xml" }));
  else png_da_salvare(r).then((b) => scarica(nome, b)).catch(() => {});
}

function aggiorna_elenco() {
  const lista = $("risultati");
  lista.replaceChildren(...elenco.map((r, i) => {
    const li = document.createElement("li");
    const b = bottone(titolo(r), "", () => mostra(i));
    b.className = "mostra";
    if (i === mostrato) b.setAttribute("aria-current", "true");
    const figura = `: scarica la figura del risultato ${i + 1}`;
    li.append(b, " ", bottone("SVG", figura + " come SVG", () => salva(i, "svg")),
              " ", bottone("PNG", figura + " come immagine PNG", () => salva(i, "png")));
    return li;
  }));
  $("sessione").hidden = elenco.length === 0;
}

// The blocks for paper are made when the page is about to be printed
// (by the browser's own command too), never on the way to a result.
const per_la_stampa = () => aggiorna_stampa(elenco);
window.addEventListener("beforeprint", per_la_stampa);
matchMedia("print").addEventListener?.("change", (e) => {
  if (e.matches) per_la_stampa();
});

// A record from the program, kept in the list.
export function aggiungi(calcolo, valori, testi) {
  elenco.push(resoconto(calcolo, valori, testi));
}

// The latest result is on the terminal's screen now: that screen is its
// own, on paper.
export function segna_schermo() {
  elenco.at(-1).schermo = quanti();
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
    disegna(document.createElement("figure"), r, "prova");
    sviluppa(document.createElement("table"), r);
  }
}
