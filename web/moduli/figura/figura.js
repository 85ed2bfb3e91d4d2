// The figure of one calculation, drawn as an inline SVG into
// <figure id="figura">: the grid, the axes where they are in view, the
// points, the line or the triangle, and the words for what cannot be drawn.
// The markup is kept plain so that any test can read it: each point is a
// <circle class="punto" data-nome data-x data-y>, with the program's own
// texts of its coordinates.
import { descrizione } from "./descrizione.js";
import { didascalia_di } from "./didascalia.js";
import { ALTO, LARGO } from "./piano.js";
import { CORPO_ETICHETTA, CORPO_TACCA, figura_di, RAGGIO_INTERCETTA, RAGGIO_PUNTO, testi } from "./scritte.js";
import { elemento, n } from "./svg.js";

// The figure's styles travel inside it: saved alone, it looks the same.
// No text has a stroke: a PDF writes stroked text twice, and its copied
// text would read every label twice. A label's halo is a shape behind it.
const STILE = `
.piano .riquadro { fill: #fff; stroke: #767676; }
.piano .griglia { stroke: #dcdcd4; stroke-width: 1; }
.piano .asse-x, .piano .asse-y { stroke: #1c1c1c; stroke-width: 1.5; }
.piano .retta, .piano .segmento { stroke: #0b5394; stroke-width: 2.5; }
.piano .triangolo { fill: #0b5394; fill-opacity: 0.15; stroke: #0b5394; stroke-width: 2; }
.piano .punto { fill: #a30000; stroke: #fff; stroke-width: 1.5; }
.piano .etichetta { font: ${CORPO_ETICHETTA}px system-ui, sans-serif; fill: #1c1c1c; }
.piano .tacca { font: ${CORPO_TACCA}px system-ui, sans-serif; fill: #3d3d3d; }
.piano .nome-asse, .piano .origine { font: italic ${CORPO_ETICHETTA}px Georgia, serif; fill: #1c1c1c; }
.piano .fondo { fill: #fff; fill-opacity: 0.85; }
.piano .guida { stroke: #3d3d3d; stroke-width: 1; }
.piano .intercetta { fill: #fff; stroke: #0b5394; stroke-width: 2; }
.piano .didascalia { font: 14px system-ui, sans-serif; fill: #1c1c1c; }
`;

// Draws record `r` into the figure element, and returns the words that
// sum it up for the live region. The ids of its name and description
// begin with `prefisso`: one per figure on the page. `scala` sizes its
// labels (the page's A−/A+; files and paper keep the figure's own).
export function disegna(contenitore, r, prefisso = "figura", scala = 1) {
  const f = figura_di(r);
  const { nome, testo, breve } = descrizione(r, f);
  const svg = elemento("svg", {
    viewBox: `0 0 ${LARGO} ${ALTO}`, role: "img", "aria-labelledby": `${prefisso}-nome`, "aria-describedby": `${prefisso}-descrizione`,
    class: f.uguali ? "piano" : "piano unita-diverse",
  });
  svg.appendChild(elemento("title", { id: `${prefisso}-nome` }, nome));
  svg.appendChild(elemento("desc", { id: `${prefisso}-descrizione` }, testo));
  svg.appendChild(elemento("style", {}, STILE));
  const { sinistra, destra, alto, basso } = f.riquadro;
  svg.appendChild(elemento("rect", { class: "riquadro", x: sinistra, y: alto, width: destra - sinistra, height: basso - alto }));

  const t = testi(f, scala);
  // A label in another size than the figure's own (A−/A+ on the page)
  // says its size itself.
  const scrivi = (s, dati = {}) => elemento("text", {
    class: s.classe, ...dati, x: s.x, y: s.y, ...(s.ancora === "start" ? {} : { "text-anchor": s.ancora }),
    ...(s.corpo === CORPO_ETICHETTA || s.corpo === CORPO_TACCA ? {} : { style: `font-size: ${n(s.corpo)}px` }),
  }, s.testo);
  // Each tick's label right after its grid line.
  f.tacche_x.forEach((q, i) => {
    svg.appendChild(elemento("line", { class: "griglia", x1: q.pos, y1: alto, x2: q.pos, y2: basso }));
    if (t.tacche_x[i]) svg.appendChild(scrivi(t.tacche_x[i]));
  });
  f.tacche_y.forEach((q, i) => {
    svg.appendChild(elemento("line", { class: "griglia", x1: sinistra, y1: q.pos, x2: destra, y2: q.pos }));
    if (t.tacche_y[i]) svg.appendChild(scrivi(t.tacche_y[i]));
  });
  if (f.asse_x) svg.appendChild(elemento("line", { class: "asse-x", ...f.asse_x }));
  if (f.asse_y) svg.appendChild(elemento("line", { class: "asse-y", ...f.asse_y }));
  if (f.triangolo) svg.appendChild(elemento("polygon", { class: "triangolo", points: f.triangolo.map(([x, y]) => `${n(x)},${n(y)}`).join(" ") }));
  if (f.segmento) svg.appendChild(elemento("line", { class: "segmento", ...f.segmento }));
  if (f.retta) svg.appendChild(elemento("line", { class: "retta", ...f.retta }));

  // The crossings of the axes: data-x and data-y are their coordinates as
  // numbers, their labels their exact fractions.
  for (const c of f.intercette) {
    svg.appendChild(elemento("circle", {
      class: "intercetta", "data-x": String(c.valore_x), "data-y": String(c.valore_y), cx: c.x, cy: c.y, r: RAGGIO_INTERCETTA,
    }));
  }
  for (const p of f.punti) {
    svg.appendChild(elemento("circle", { class: "punto", "data-nome": p.nome, "data-x": p.testo_x, "data-y": p.testo_y, cx: p.x, cy: p.y, r: RAGGIO_PUNTO }));
  }
  // The labels over everything, each on a pale ground that the lines pass under.
  for (const e of t.etichette) {
    if (e.guida) svg.appendChild(elemento("line", { class: "guida", ...e.guida }));
    const b = e.scatola;
    svg.appendChild(elemento("rect", { class: "fondo", x: b.x0, y: b.y0, width: b.x1 - b.x0, height: b.y1 - b.y0, rx: 3 }));
    svg.appendChild(scrivi(e, e.dati.asse ? { "data-asse": e.dati.asse } : {}));
  }

  const didascalia = didascalia_di(r, f);
  const note = document.createElement("ul");
  note.className = "note";
  for (const t of f.note) {
    const li = document.createElement("li");
    li.textContent = t;
    note.appendChild(li);
  }
  const parti = [svg, didascalia];
  if (f.note.length > 0) parti.push(note);
  contenitore.replaceChildren(...parti);
  return [breve, ...f.note].join(" ");
}
