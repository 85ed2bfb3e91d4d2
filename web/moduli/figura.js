// The figure of one calculation, drawn as an inline SVG into
// <figure id="figura">: the grid, the axes where they are in view, the
// points, the line or the triangle, and the words for what cannot be drawn.
// The markup is kept plain so that any test can read it: each point is a
// <circle class="punto" data-nome data-x data-y>, with the program's own
// texts of its coordinates.
import { frazione, numero_pezzi, testo as testo_forma } from "./libro.js";
import { ALTO, LARGO, disegno } from "./piano.js";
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
.piano .nome-asse, .piano .origine { font: italic 16px Georgia, serif; fill: #1c1c1c; paint-order: stroke; stroke: #fff; stroke-width: 3px; }
.piano .intercetta { fill: #fff; stroke: #0b5394; stroke-width: 2; }
.piano .didascalia { font: 14px system-ui, sans-serif; fill: #1c1c1c; }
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
      const tagli = tagli_degli_assi(f.intercette);
      if (tagli) {
        d += `, ${tagli}`;
        breve += `, ${tagli}`;
      }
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

// Where the line meets the axes, in words: "taglia l'asse x in (−1 , 0) e
// l'asse y in (0 , 1)", or "passa per l'origine O".
function tagli_degli_assi(intercette) {
  if (intercette.length === 0) return "";
  if (intercette.some((c) => c.valore_x === 0 && c.valore_y === 0)) return "e passa per l'origine O";
  return "e taglia " + intercette.map((c) => `l'asse ${c.valore_y === 0 ? "x" : "y"} in ${c.testo}`).join(" e ");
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
  const { sinistra, destra, alto, basso } = f.riquadro;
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
    // Level, as a book prints them: the plot starts after the longest.
    const y = Math.min(ALTO - 2, Math.max(corpo_tacche, t.pos + corpo_tacche * 0.35));
    svg.appendChild(elemento("text", { class: "tacca tacca-y", x: sinistra - 6, y, "text-anchor": "end" }, t.testo));
  }
  // The axes, named at their positive ends, and O where they meet.
  if (f.asse_x) {
    svg.appendChild(elemento("line", { class: "asse-x", ...f.asse_x }));
    const y = f.asse_x.y1 - 7 < alto + 14 ? f.asse_x.y1 + 18 : f.asse_x.y1 - 7;
    svg.appendChild(elemento("text", { class: "nome-asse", "data-asse": "x", x: destra - 5, y, "text-anchor": "end" }, "x"));
  }
  if (f.asse_y) {
    svg.appendChild(elemento("line", { class: "asse-y", ...f.asse_y }));
    const x = f.asse_y.x1 + 7 > destra - 12 ? f.asse_y.x1 - 16 : f.asse_y.x1 + 7;
    svg.appendChild(elemento("text", { class: "nome-asse", "data-asse": "y", x, y: alto + 15 }, "y"));
  }
  if (f.origine) {
    const x = Math.max(sinistra + 12, f.origine.x - 5);
    const y = Math.min(basso - 3, f.origine.y + 17);
    svg.appendChild(elemento("text", { class: "origine", x, y, "text-anchor": "end" }, "O"));
  }
  if (f.triangolo) svg.appendChild(elemento("polygon", { class: "triangolo", points: f.triangolo.map(([x, y]) => `${n(x)},${n(y)}`).join(" ") }));
  if (f.segmento) svg.appendChild(elemento("line", { class: "segmento", ...f.segmento }));
  if (f.retta) svg.appendChild(elemento("line", { class: "retta", ...f.retta }));

  // The crossings of the axes: data-x and data-y are their coordinates as
  // numbers, the label their exact fractions.
  for (const c of f.intercette) {
    svg.appendChild(elemento("circle", {
      class: "intercetta", "data-x": String(c.valore_x), "data-y": String(c.valore_y), cx: c.x, cy: c.y, r: 4,
    }));
    if (c.valore_x === 0 && c.valore_y === 0) continue; // O says it
    // Right of the crossing: under the x axis, over the y axis' crossing.
    const w = larghezza_testo(c.testo, 14);
    const x = Math.max(2, Math.min(LARGO - w - 2, c.x + 7));
    const y = c.valore_y === 0 ? Math.min(ALTO - 4, c.y + 18) : c.y - 7 < 14 ? c.y + 18 : c.y - 7;
    svg.appendChild(elemento("text", { class: "etichetta etichetta-intercetta", x, y }, c.testo));
  }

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
  if (r.calcolo === "R") didascalia.append(...forme(r));
  if (r.nota) didascalia.append(paragrafo("nota-precisione", r.nota));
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

function paragrafo(classe, testo) {
  const p = document.createElement("p");
  p.className = classe;
  p.textContent = testo;
  return p;
}

// A form as markup: a fraction stacked, and read "3 fratto 2".
function formula(pezzi) {
  const f = document.createElement("span");
  f.className = "formula";
  for (const p of pezzi) {
    if (typeof p === "string") {
      f.append(p);
      continue;
    }
    const q = document.createElement("span");
    q.className = "frazione";
    const sopra = document.createElement("span");
    sopra.className = "numeratore";
    sopra.textContent = String(p.frazione.n);
    const sotto = document.createElement("span");
    sotto.className = "denominatore";
    sotto.textContent = String(p.frazione.d);
    const fratto = document.createElement("span");
    fratto.className = "per-i-lettori";
    fratto.textContent = " fratto ";
    q.append(sopra, fratto, sotto);
    f.append(q);
  }
  return f;
}

// The line's school-book forms under the program's equation, each with
// its numbers in data- attributes; or the words for why there are none.
function forme(r) {
  const fm = r.forme;
  if (!fm) return [];
  if (fm.perche) return [paragrafo("nota-forme", fm.perche)];
  const riga = (forma, dati, prima, pezzi, dopo = "") => {
    const p = document.createElement("p");
    p.className = "forma";
    p.dataset.forma = forma;
    for (const [k, v] of Object.entries(dati)) p.dataset[k] = v;
    p.append(prima, formula(pezzi), dopo);
    return p;
  };
  const { implicita: i, esplicita: e, verticale: v } = fm;
  const parti = [riga("implicita", { a: String(i.a), b: String(i.b), c: String(i.c) }, "Forma implicita: ", i.pezzi)];
  if (e) {
    const m = formula(["m = ", ...numero_pezzi(e.m)]);
    const q = formula(["q = ", ...numero_pezzi(e.q)]);
    const p = riga("esplicita", { m: frazione(e.m), q: frazione(e.q) }, "Forma esplicita: ", e.pezzi, ", con coefficiente angolare ");
    p.append(m, " e ordinata all'origine ", q);
    parti.push(p);
  }
  if (v) parti.push(riga("verticale", { k: frazione(v.k) }, "Retta verticale: ", v.pezzi, ", parallela all'asse y: non ha la forma esplicita"));
  const div = document.createElement("div");
  div.className = "forme";
  div.append(...parti);
  return [div];
}

// The forms as plain text, for a file and the list: the explicit form or
// x = k ("y = x + 1"), and both forms on one line ("x − y + 1 = 0;
// y = x + 1"); "" where there are none.
export function forma_esplicita(r) {
  const fm = r.forme;
  return fm && !fm.perche ? testo_forma((fm.esplicita ?? fm.verticale).pezzi) : "";
}
export function forme_in_breve(r) {
  const e = forma_esplicita(r);
  return e ? `${testo_forma(r.forme.implicita.pezzi)}; ${e}` : "";
}

// --- The figure as a file --------------------------------------------
// Record `r`'s figure as an SVG file of its own: its styles inside, a
// white ground, and the size it has on a screen.
export function svg_da_salvare(r) {
  const f = document.createElement("figure");
  disegna(f, r, "sarrus-figura");
  const svg = f.querySelector("svg");
  // Under the drawing, what it shows: the result, the book's forms, the note.
  const righe = [(r.calcolo === "R" ? "L'equazione della retta: " : "L'area del triangolo: ") + r.testo];
  const brevi = forme_in_breve(r);
  if (brevi) righe.push(brevi);
  if (r.nota) righe.push(...a_capo(r.nota, 62));
  const alto = ALTO + righe.length * 20 + 8;
  righe.forEach((t, i) => svg.appendChild(elemento("text", { class: "didascalia", x: 10, y: ALTO + 16 + i * 20 }, t)));
  svg.setAttribute("viewBox", `0 0 ${LARGO} ${alto}`);
  svg.setAttribute("width", String(LARGO));
  svg.setAttribute("height", String(alto));
  svg.insertBefore(elemento("rect", { width: LARGO, height: alto, fill: "#fff" }), svg.querySelector("style").nextSibling);
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg) + "\n";
}

// A sentence in lines of at most `n` characters, broken at blanks.
function a_capo(t, n) {
  const righe = [];
  let riga = "";
  for (const parola of t.split(" ")) {
    if (riga && riga.length + 1 + parola.length > n) {
      righe.push(riga);
      riga = parola;
    } else riga = riga ? `${riga} ${parola}` : parola;
  }
  if (riga) righe.push(riga);
  return righe;
}

// The same as a PNG image, at twice that size: sharp on a screen with
// dense pixels, and in a document that takes no SVG.
export async function png_da_salvare(r) {
  const immagine = new Image();
  immagine.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg_da_salvare(r));
  await immagine.decode();
  const tela = document.createElement("canvas");
  tela.width = 2 * LARGO;
  tela.height = 2 * (immagine.naturalHeight || ALTO);
  tela.getContext("2d").drawImage(immagine, 0, 0, tela.width, tela.height);
  return new Promise((fatto, errore) =>
    tela.toBlob((b) => (b ? fatto(b) : errore(new Error("immagine PNG non creata"))), "image/png"));
}
