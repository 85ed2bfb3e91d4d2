// The figure of one calculation, drawn as an inline SVG into
// <figure id="figura">: the grid, the axes where they are in view, the
// points, the line or the triangle, and the words for what cannot be drawn.
// The markup is kept plain so that any test can read it: each point is a
// <circle class="punto" data-nome data-x data-y>, with the program's own
// texts of its coordinates.
import { ALTO, LARGO, RIQUADRO, disegno } from "./piano.js";
import { punto_scritto } from "./resoconto.js";

const SVG = "http://www.w3.org/2000/svg";

// The figure's styles travel inside it: saved alone, it looks the same.
const STILE = `
.piano .riquadro { fill: #fff; stroke: #767676; }
.piano .griglia { stroke: #dcdcd4; stroke-width: 1; }
.piano .asse-x, .piano .asse-y { stroke: #1c1c1c; stroke-width: 1.5; }
.piano .retta, .piano .segmento { stroke: #0b5394; stroke-width: 2.5; }
.piano .triangolo { fill: #0b5394; fill-opacity: 0.15; stroke: #0b5394; stroke-width: 2; }
.piano .punto { fill: #a30000; stroke: #fff; stroke-width: 1.5; }
.piano .etichetta { font: 14px system-ui, sans-serif; fill: #1c1c1c; paint-order: stroke; stroke: #fff; stroke-width: 3px; }
.piano .tacca { font: 13.5px system-ui, sans-serif; fill: #3d3d3d; }
`;

// A number for an attribute: never NaN or Infinity, which the geometry
// rules out; should one come all the same, the figure is not drawn.
function n(v) {
  if (!Number.isFinite(v)) throw new Error("coordinata non finita nella figura");
  return String(Math.round(v * 100) / 100);
}

function elemento(nome, attributi = {}, testo) {
  const e = document.createElementNS(SVG, nome);
  for (const [k, v] of Object.entries(attributi)) e.setAttribute(k, typeof v === "number" ? n(v) : v);
  if (testo !== undefined) e.textContent = testo;
  return e;
}

// Roughly how wide a label is, in the drawing's units: enough to keep it
// inside the view box.
const carattere = 0.6;
function larghezza_testo(t, corpo) {
  return t.length * corpo * carattere;
}

// The figure in words: its name, its description (which points, which
// line or area), and a short summary for the live region, which leaves out
// the numbers that the terminal has just written.
export function descrizione(r, f) {
  const punti = r.punti.map(punto_scritto);
  const nomi = r.punti.map((p) => p.nome);
  const elenco = (v) => `${v.slice(0, -1).join(", ")} e ${v.at(-1)}`;
  if (r.calcolo === "R") {
    let d = `Piano cartesiano con i punti ${elenco(punti)}`;
    let breve = `Figura: i punti ${elenco(nomi)}`;
    if (f.retta) {
      d += `, e la retta ${r.testo} che passa per entrambi, ${pendenza(r)}`;
      breve = `Figura: la retta per ${elenco(nomi)}, ${pendenza(r)}`;
    }
    return { nome: "Figura: la retta per due punti", testo: d + ".", breve: breve + "." };
  }
  let d = `Piano cartesiano con i vertici ${elenco(punti)}`;
  let breve = `Figura: i vertici ${elenco(nomi)}`;
  if (f.triangolo) {
    d += `: il triangolo, di area ${r.testo}`;
    breve = `Figura: il triangolo ${nomi.join(" ")}`;
  }
  return { nome: "Figura: il triangolo dati tre vertici", testo: d + ".", breve: breve + "." };
}

function pendenza(r) {
  const [p, q] = r.punti;
  const dx = q.x.valore - p.x.valore;
  const dy = q.y.valore - p.y.valore;
  if (dx === 0) return "verticale";
  if (dy === 0) return "orizzontale";
  return dx * dy > 0 ? "che sale verso destra" : "che scende verso destra";
}

// Draws record `r` into the figure element, and returns the words that
// sum it up for the live region. The ids of its name and description
// begin with `prefisso`: one per figure on the page.
export function disegna(contenitore, r, prefisso = "figura") {
  const f = disegno(r);
  const { nome, testo, breve } = descrizione(r, f);
  const svg = elemento("svg", {
    viewBox: `0 0 ${LARGO} ${ALTO}`, role: "img", "aria-labelledby": `${prefisso}-nome`, "aria-describedby": `${prefisso}-descrizione`,
    class: f.uguali ? "piano" : "piano unita-diverse",
  });
  svg.appendChild(elemento("title", { id: `${prefisso}-nome` }, nome));
  svg.appendChild(elemento("desc", { id: `${prefisso}-descrizione` }, testo));
  svg.appendChild(elemento("style", {}, STILE));
  const { sinistra, destra, alto, basso } = RIQUADRO;
  svg.appendChild(elemento("rect", { class: "riquadro", x: sinistra, y: alto, width: destra - sinistra, height: basso - alto }));

  const corpo_tacche = 13.5;
  for (const t of f.tacche_x) {
    svg.appendChild(elemento("line", { class: "griglia", x1: t.pos, y1: alto, x2: t.pos, y2: basso }));
    const meta = larghezza_testo(t.testo, corpo_tacche) / 2;
    const x = Math.min(LARGO - meta - 1, Math.max(meta + 1, t.pos));
    svg.appendChild(elemento("text", { class: "tacca tacca-x", x, y: basso + 18, "text-anchor": "middle" }, t.testo));
  }
  for (const t of f.tacche_y) {
    svg.appendChild(elemento("line", { class: "griglia", x1: sinistra, y1: t.pos, x2: destra, y2: t.pos }));
    // Upright along the left edge, so that a long label takes no width.
    const meta = larghezza_testo(t.testo, corpo_tacche) / 2;
    const y = Math.min(ALTO - meta - 1, Math.max(meta + 1, t.pos));
    svg.appendChild(elemento("text", {
      class: "tacca tacca-y", x: sinistra - 10, y, "text-anchor": "middle", transform: `rotate(-90 ${n(sinistra - 10)} ${n(y)})`,
    }, t.testo));
  }
  if (f.asse_x) svg.appendChild(elemento("line", { class: "asse-x", ...f.asse_x }));
  if (f.asse_y) svg.appendChild(elemento("line", { class: "asse-y", ...f.asse_y }));
  if (f.triangolo) svg.appendChild(elemento("polygon", { class: "triangolo", points: f.triangolo.map(([x, y]) => `${n(x)},${n(y)}`).join(" ") }));
  if (f.segmento) svg.appendChild(elemento("line", { class: "segmento", ...f.segmento }));
  if (f.retta) svg.appendChild(elemento("line", { class: "retta", ...f.retta }));

  // Points on one spot share one label.
  const etichette = new Map();
  for (const p of f.punti) {
    svg.appendChild(elemento("circle", { class: "punto", "data-nome": p.nome, "data-x": p.testo_x, "data-y": p.testo_y, cx: p.x, cy: p.y, r: 5 }));
    const chiave = `${n(p.x)},${n(p.y)}`;
    const e = etichette.get(chiave);
    if (e) e.nomi.push(p.nome);
    else etichette.set(chiave, { p, nomi: [p.nome] });
  }
  const corpo = 14;
  for (const { p, nomi } of etichette.values()) {
    const t = `${nomi.join(" = ")} (${p.testo_x} , ${p.testo_y})`;
    const w = larghezza_testo(t, corpo);
    // Right of the point where it fits, otherwise left of it; above it,
    // unless that would leave the view.
    let x = p.x + 9;
    if (x + w > LARGO - 2) x = Math.max(2, p.x - 9 - w);
    const y = p.y - 9 - corpo < 0 ? p.y + 9 + corpo : p.y - 9;
    svg.appendChild(elemento("text", { class: "etichetta", x, y }, t));
  }

  const didascalia = document.createElement("figcaption");
  const etichetta = document.createElement("span");
  etichetta.textContent = r.calcolo === "R" ? "L'equazione della retta: " : "L'area del triangolo: ";
  const valore = document.createElement("span");
  valore.className = "risultato";
  valore.textContent = r.testo;
  didascalia.append(etichetta, valore);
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

// --- The figure as a file --------------------------------------------
// Record `r`'s figure as an SVG file of its own: its styles inside, a
// white ground, and the size it has on a screen.
export function svg_da_salvare(r) {
  const f = document.createElement("figure");
  disegna(f, r, "sarrus-figura");
  const svg = f.querySelector("svg");
  svg.setAttribute("width", String(LARGO));
  svg.setAttribute("height", String(ALTO));
  svg.insertBefore(elemento("rect", { width: LARGO, height: ALTO, fill: "#fff" }), svg.querySelector("style").nextSibling);
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg) + "\n";
}

// The same as a PNG image, at twice that size: sharp on a screen with
// dense pixels, and in a document that takes no SVG.
export async function png_da_salvare(r) {
  const immagine = new Image();
  immagine.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg_da_salvare(r));
  await immagine.decode();
  const tela = document.createElement("canvas");
  tela.width = 2 * LARGO;
  tela.height = 2 * ALTO;
  tela.getContext("2d").drawImage(immagine, 0, 0, tela.width, tela.height);
  return new Promise((fatto, errore) =>
    tela.toBlob((b) => (b ? fatto(b) : errore(new Error("immagine PNG non creata"))), "image/png"));
}
