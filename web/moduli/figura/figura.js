// The figure of one calculation, drawn as an inline SVG into
// <figure id="figura">: the grid, the axes where they are in view, the
// points, the line or the triangle, and the words for what cannot be drawn.
// The markup is kept plain so that any test can read it: each point is a
// <circle class="punto" data-nome data-x data-y>, with the program's own
// texts of its coordinates.
import { AGIO, ASCENDENTE, DISCENDENTE, disponi, intorno, larghezza_testo, misura, origine_del_testo, scatola_del_testo, si_toccano, SU_UNA_LINEA } from "./etichette.js";
import { frazione, numero_pezzi } from "../resoconto/libro.js";
import { ALTO, LARGO, disegno } from "./piano.js";
import { a_parole } from "../testi/parole.js";
import { forme_in_breve, punto_scritto } from "../testi/scritti.js";

const SVG = "http://www.w3.org/2000/svg";

// The type, in the drawing's units: drawn no narrower than about 430 px
// (a scale of 0.9), labels come out at 16 px or more, ticks at 13.
export const CORPO_ETICHETTA = 18;
export const CORPO_TACCA = 14.5;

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

const RAGGIO_PUNTO = 5;
const RAGGIO_INTERCETTA = 4;
const larghezza_tacca = (t) => larghezza_testo(t, CORPO_TACCA);

// The figure of record `r`: its geometry (piano.js), with ticks as many as
// their labels in this type allow.
export function figura_di(r) {
  return disegno(r, larghezza_tacca);
}

// Every text of figure `f`, placed: the ticks' labels where their grid
// lines are, then the axes' names, O, the crossings' and the points'
// labels, each where it keeps clear of all the others (etichette.js).
// Each is { classe, testo, corpo, x, y, ancora, scatola, dati }, and a
// placed label also { guida } (a leader line, or null).
export function testi(f, scala = 1) {
  const corpo = CORPO_ETICHETTA * scala;
  const { sinistra, destra, alto, basso } = f.riquadro;
  const vista = { x0: 1, y0: 1, x1: LARGO - 1, y1: ALTO - 1 };
  const tacche = { x: [], y: [] };
  const fissa = (lista, classe, testo, x, y, ancora) => {
    const scatola = scatola_del_testo(x, y, testo, CORPO_TACCA, ancora);
    // A label that would touch the one before it is left out: its grid
    // line stays, and the ticks either side say its value.
    const prima = lista.findLast(Boolean);
    lista.push(prima && si_toccano(prima.scatola, scatola) ? null : { classe, testo, corpo: CORPO_TACCA, x, y, ancora, scatola });
  };
  // Under the plot, clear of the y labels' lowest place.
  const sotto = basso + 22;
  for (const t of f.tacche_x) {
    const meta = larghezza_testo(t.testo, CORPO_TACCA) / 2 + 3;
    fissa(tacche.x, "tacca tacca-x", t.testo, Math.min(LARGO - meta, Math.max(meta, t.pos)), sotto, "middle");
  }
  // Level, as a book prints them, with their grid lines, but never so low
  // as to meet the x labels.
  const piu_in_basso = sotto - (ASCENDENTE + DISCENDENTE) * CORPO_TACCA - 2 * AGIO;
  for (const t of f.tacche_y) {
    const y = Math.min(piu_in_basso, Math.max(ASCENDENTE * CORPO_TACCA + 3, t.pos + CORPO_TACCA * 0.35));
    fissa(tacche.y, "tacca tacca-y", t.testo, sinistra - 6, y, "end");
  }
  const in_vista = (v) => v.filter(Boolean);
  const ostacoli = [...in_vista(tacche.x), ...in_vista(tacche.y)].map((t) => t.scatola);
  const cerchio = (c, r) => ({ x0: c.x - r, y0: c.y - r, x1: c.x + r, y1: c.y + r });
  for (const p of f.punti) ostacoli.push(cerchio(p, RAGGIO_PUNTO));
  for (const c of f.intercette) ostacoli.push(cerchio(c, RAGGIO_INTERCETTA));
  // A label would rather leave the axes clear, and the line or the
  // triangle's sides, which its pale ground would cut, still more.
  const linee = [f.asse_x, f.asse_y].filter(Boolean);
  for (const l of [f.retta, f.segmento].filter(Boolean)) linee.push({ ...l, peso: 2 * SU_UNA_LINEA });
  if (f.triangolo) f.triangolo.forEach((a, i) => {
    const b = f.triangolo[(i + 1) % 3];
    linee.push({ x1: a[0], y1: a[1], x2: b[0], y2: b[1], peso: 2 * SU_UNA_LINEA });
  });

  const etichette = [];
  const aggiungi = (classe, testo, candidati_per, punto = null, raggio = 0, dati = {}) => {
    const { w, h } = misura(testo, corpo);
    etichette.push({ classe, testo, dati, w, h, punto, raggio, candidati: candidati_per(w, h) });
  };
  // Points on one spot share one label.
  const stessi = new Map();
  for (const p of f.punti) {
    const chiave = `${n(p.x)},${n(p.y)}`;
    const e = stessi.get(chiave);
    if (e) e.nomi.push(p.nome);
    else stessi.set(chiave, { p, nomi: [p.nome] });
  }
  for (const { p, nomi } of stessi.values()) {
    aggiungi("etichetta", `${nomi.join(" = ")} (${p.testo_x} , ${p.testo_y})`, (w, h) => intorno(p, RAGGIO_PUNTO, w, h, vista), p, RAGGIO_PUNTO);
  }
  // O says the crossing at the origin.
  for (const c of f.intercette.filter((c) => !(c.valore_x === 0 && c.valore_y === 0))) {
    aggiungi("etichetta etichetta-intercetta", c.testo, (w, h) => intorno(c, RAGGIO_INTERCETTA, w, h, vista), c, RAGGIO_INTERCETTA);
  }
  // The axes, named at their positive ends (over the x axis, right of the
  // y axis, then along them), and O where they meet (below on its left).
  if (f.asse_x) {
    const y = f.asse_x.y1;
    aggiungi("nome-asse", "x", (w, h) => Array.from({ length: 8 }, (_, k) => [
      { x0: destra - 3 - w - 22 * k, y0: y - 3 - h, costo: 2 * k, guida: null },
      { x0: destra - 3 - w - 22 * k, y0: y + 3, costo: 2 * k + 1, guida: null },
    ]).flat(), null, 0, { asse: "x" });
  }
  if (f.asse_y) {
    const x = f.asse_y.x1;
    aggiungi("nome-asse", "y", (w, h) => Array.from({ length: 8 }, (_, k) => [
      { x0: x + 4, y0: alto + 2 + 20 * k, costo: 2 * k, guida: null },
      { x0: x - 4 - w, y0: alto + 2 + 20 * k, costo: 2 * k + 1, guida: null },
    ]).flat(), null, 0, { asse: "y" });
  }
  if (f.origine) {
    const o = f.origine;
    aggiungi("origine", "O", (w, h) => [4, 12].flatMap((d, k) => [[-1, 1], [1, 1], [-1, -1], [1, -1]].map(([sx, sy], i) => ({
      x0: sx < 0 ? o.x - d - w : o.x + d, y0: sy > 0 ? o.y + d : o.y - d - h, costo: 4 * k + i, guida: null,
    }))));
  }
  const punti = [...f.punti, ...f.intercette];
  const posti = disponi({ vista, ostacoli, preferita: { x0: sinistra, y0: alto, x1: destra, y1: basso }, linee, punti, etichette });
  const scritte = etichette.map((e, i) => {
    const b = posti[i];
    const { x, y } = origine_del_testo(b, corpo);
    return { classe: e.classe, testo: e.testo, corpo, x, y, ancora: "start", dati: e.dati,
             scatola: { x0: b.x0, y0: b.y0, x1: b.x1, y1: b.y1 }, guida: b.guida };
  });
  // In the markup: x, y and O first, then the crossings, then the points.
  const rango = (t) => (t.classe === "nome-asse" ? 0 : t.classe === "origine" ? 1 : t.classe.includes("intercetta") ? 2 : 3);
  return { tacche_x: tacche.x, tacche_y: tacche.y, etichette: scritte.sort((a, b) => rango(a) - rango(b)) };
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
      const detti = tagli_degli_assi(f);
      if (detti) {
        d += `, ${detti}`;
        breve += `, ${detti}`;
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
// l'asse y in (0 , 1)", or "passa per l'origine O"; a crossing beyond the
// drawing is given all the same, and said to be: "taglia l'asse x in
// (−40 , 0), fuori dal disegno, e l'asse y in (0 , 1)".
function tagli_degli_assi(f) {
  const tutte = tagli(f);
  if (tutte.length === 0) return "";
  const fuori = (c) => (c.fuori ? ", fuori dal disegno" : "");
  const o = tutte.find((c) => c.valore_x === 0 && c.valore_y === 0);
  if (o) return o.fuori ? `e passa per l'origine ${o.testo}${fuori(o)}` : "e passa per l'origine O";
  // After a crossing said to be outside, the next one is set apart by a comma.
  return "e taglia " + tutte.map((c) => `l'asse ${asse(c)} in ${c.testo}${fuori(c)}`).join(tutte[0].fuori ? ", e " : " e ");
}

// The crossings drawn and those beyond the drawing, the x axis' first.
function tagli(f) {
  return per_asse([...f.intercette.map((c) => ({ ...c, fuori: false })), ...f.intercette_fuori.map((c) => ({ ...c, fuori: true }))]);
}
const asse = (c) => (c.valore_y === 0 ? "x" : "y");
const per_asse = (v) => [...v].sort((a, b) => asse(a).localeCompare(asse(b)));

// Under the forms, the crossings the drawing leaves out: "Fuori dal
// disegno, la retta taglia l'asse x in (−40 , 0)."; "" where there are none.
export function tagli_fuori_dal_disegno(f) {
  const fuori = f.intercette_fuori;
  if (fuori.length === 0) return "";
  if (fuori.some((c) => c.valore_x === 0 && c.valore_y === 0)) return `Fuori dal disegno, la retta passa per l'origine ${fuori[0].testo}.`;
  return `Fuori dal disegno, la retta taglia ${per_asse(fuori).map((c) => `l'asse ${asse(c)} in ${c.testo}`).join(" e ")}.`;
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

  const didascalia = document.createElement("figcaption");
  const etichetta = document.createElement("span");
  etichetta.textContent = r.calcolo === "R" ? "L'equazione della retta: " : "L'area del triangolo: ";
  const valore = document.createElement("span");
  valore.className = "risultato";
  // The equation breaks between its terms, never inside a number.
  a_parole(valore, r.testo);
  didascalia.append(etichetta, valore);
  if (r.calcolo === "R") didascalia.append(...forme(r));
  const fuori = tagli_fuori_dal_disegno(f);
  if (fuori) didascalia.append(paragrafo("tagli-fuori", fuori));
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

// A sentence under the figure, its numbers kept whole.
function paragrafo(classe, testo) {
  const p = document.createElement("p");
  p.className = classe;
  return a_parole(p, testo);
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
  const fuori = f.querySelector(".tagli-fuori");
  if (fuori) righe.push(...a_capo(fuori.textContent, 62));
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
