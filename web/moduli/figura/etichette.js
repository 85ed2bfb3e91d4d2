// Where a figure's labels go, as pure geometry in the drawing's units:
// each label takes one of the positions offered around what it names, so
// that no two labels overlap, none covers a point or a fixed text, and none
// leaves the drawing; among the choices that do so, the cheapest in all.
// A box is { x0, y0, x1, y1 }, y downwards as in SVG.

// --- Texts as boxes ------------------------------------------------------
// With no browser to measure, a text's width is a sum over its characters
// of widths in ems that are at least those of DejaVu Sans and DejaVu Serif
// Italic (what a Linux browser falls back to for system-ui and Georgia, and
// wider than most fonts that a system-ui names): a box that holds the text
// drawn in any of them.
const EM = [
  [/[0-9]/, 0.65],
  [/[ ,.:;]/, 0.33],
  [/[()[\]/\\|!'ilfjtr-]/, 0.42],
  [/[a-z]/, 0.66],
];
const EM_LARGO = 0.86; // capitals, + = − and anything else
export function larghezza_testo(testo, corpo) {
  let em = 0;
  for (const c of testo) em += EM.find(([re]) => re.test(c))?.[1] ?? EM_LARGO;
  return em * corpo;
}

// Above and below the baseline, in ems: a font's ascent and descent, which
// is the box a browser gives a text (DejaVu's 0.93 and 0.24).
export const ASCENDENTE = 0.93;
export const DISCENDENTE = 0.24;
// Room kept around a label's text, inside its box.
export const AGIO = 1.5;

// A label's box for `testo` in type of `corpo` units.
export function misura(testo, corpo) {
  return { w: larghezza_testo(testo, corpo) + 2 * AGIO, h: (ASCENDENTE + DISCENDENTE) * corpo + 2 * AGIO };
}

// Where a text's baseline starts (text-anchor start), for its box.
export function origine_del_testo(b, corpo) {
  return { x: b.x0 + AGIO, y: b.y0 + AGIO + ASCENDENTE * corpo };
}

// The box of a text already placed: baseline at y, x where its anchor
// ("start", "middle" or "end") puts it.
export function scatola_del_testo(x, y, testo, corpo, ancora = "start") {
  const { w, h } = misura(testo, corpo);
  const x0 = ancora === "end" ? x + AGIO - w : ancora === "middle" ? x - w / 2 : x - AGIO;
  const y0 = y - ASCENDENTE * corpo - AGIO;
  return { x0, y0, x1: x0 + w, y1: y0 + h };
}

// --- Geometry ---------------------------------------------------------------
export function si_toccano(a, b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
const dentro = (b, v) => b.x0 >= v.x0 && b.y0 >= v.y0 && b.x1 <= v.x1 && b.y1 <= v.y1;
const scatola = (x0, y0, w, h) => ({ x0, y0, x1: x0 + w, y1: y0 + h });

// Whether segment s (x1, y1, x2, y2) passes through box b: clipped to the
// box's slab on each axis, something is left.
export function attraversa(s, b) {
  let t0 = 0;
  let t1 = 1;
  for (const [p, d, a0, a1] of [[s.x1, s.x2 - s.x1, b.x0, b.x1], [s.y1, s.y2 - s.y1, b.y0, b.y1]]) {
    if (d === 0) {
      if (p <= a0 || p >= a1) return false;
      continue;
    }
    const ta = (a0 - p) / d;
    const tb = (a1 - p) / d;
    t0 = Math.max(t0, Math.min(ta, tb));
    t1 = Math.min(t1, Math.max(ta, tb));
    if (t0 >= t1) return false;
  }
  return true;
}

// The nearest point of box b to (x, y).
function piu_vicino(b, x, y) {
  return { x: Math.min(b.x1, Math.max(b.x0, x)), y: Math.min(b.y1, Math.max(b.y0, y)) };
}

// --- Candidate positions -----------------------------------------------------
// Around a point drawn as a circle of radius `raggio`, for a box w × h:
// first the eight places beside it, touching the circle's clearance (the
// upper right first, as a book puts them), then the box slid along its
// top and bottom, and last farther out on three rings, joined to the point
// by a leader line. Each is { x0, y0, costo, guida } (guida: the point,
// for a leader).
// Given the `vista` the box must stay in, a label as long as the view is
// wide also has places straight over and under its point, and on its
// rings, slid sideways into the view.
const ACCANTO = 4; // between the circle and its label
const ANELLI = [30, 52, 80];
export function intorno(p, raggio, w, h, vista = null) {
  const d = raggio + ACCANTO;
  const c = d * Math.SQRT1_2;
  const candidati = [
    [p.x + c, p.y - c - h], [p.x - c - w, p.y - c - h], [p.x + c, p.y + c], [p.x - c - w, p.y + c],
    [p.x + d, p.y - h / 2], [p.x - d - w, p.y - h / 2], [p.x - w / 2, p.y - d - h], [p.x - w / 2, p.y + d],
  ].map(([x0, y0], i) => ({ x0, y0, costo: i, guida: null }));
  for (const [k, t] of [0.25, 0.75].entries()) {
    candidati.push({ x0: p.x - t * w, y0: p.y - d - h, costo: 8 + k, guida: null });
    candidati.push({ x0: p.x - t * w, y0: p.y + d, costo: 10 + k, guida: null });
  }
  if (vista) {
    const x0 = Math.max(vista.x0, Math.min(vista.x1 - w, p.x - w / 2));
    candidati.push({ x0, y0: p.y - d - h, costo: 12, guida: null }, { x0, y0: p.y + d, costo: 13, guida: null });
    ANELLI.forEach((r, k) => {
      candidati.push({ x0, y0: p.y - r - h, costo: 20 + 10 * k, guida: p }, { x0, y0: p.y + r, costo: 20 + 10 * k, guida: p });
    });
  }
  // On a ring, the box's centre at angle a, pushed out so that its nearest
  // corner (or edge, straight above, below or beside) is on the ring; the
  // rounding keeps cos(π/2) from pushing it sideways.
  ANELLI.forEach((r, k) => {
    for (let i = 0; i < 16; ++i) {
      const a = (-Math.PI / 4) + (i * Math.PI) / 8;
      const ux = Math.cos(a);
      const uy = Math.sin(a);
      const cx = p.x + ux * r + Math.sign(Math.round(ux * 1e9)) * (w / 2);
      const cy = p.y + uy * r + Math.sign(Math.round(uy * 1e9)) * (h / 2);
      candidati.push({ x0: cx - w / 2, y0: cy - h / 2, costo: 20 + 10 * k + Math.min(i, 16 - i) * 0.5, guida: p });
    }
  });
  return candidati;
}

// --- Placing them ------------------------------------------------------------
// Labels to place: [{ w, h, candidati: [{ x0, y0, costo, guida }], punto,
// raggio }] (punto: the point it names, if any; raggio: of the circle a
// leader starts from). Around them:
//   vista: the box nothing may leave;
//   ostacoli: boxes that no label may touch (fixed texts, the points);
//   preferita: a box to stay inside where possible (the plot);
//   linee: segments a label would rather not cover (the line, the axes),
//     each with its `peso` (what covering it costs) or SU_UNA_LINEA;
//   punti: the points, a label would rather not come near another's
//     (each label's own is its `punto`), where it could be read as its.
// Returns for each label its box and leader ({ x1, y1, x2, y2 } or null),
// and libera: false where no placement kept it clear of everything.
const FUORI_DAL_RIQUADRO = 6;
export const SU_UNA_LINEA = 2.5;
const VICINO = 12;
const VICINO_A_UN_ALTRO = 4;
const PASSI_MASSIMI = 200000;

export function disponi({ vista, ostacoli = [], preferita = null, linee = [], punti = [], etichette }) {
  // Each label's candidates that keep clear of the fixed things, with their
  // costs, cheapest first.
  const opzioni = etichette.map((e) => {
    const valide = [];
    for (const c of e.candidati) {
      const b = scatola(c.x0, c.y0, e.w, e.h);
      if (!dentro(b, vista) || ostacoli.some((o) => si_toccano(b, o))) continue;
      const guida = c.guida ? segmento_guida(c.guida, e.raggio ?? 0, b) : null;
      if (guida && ostacoli.some((o) => attraversa(guida, o) && !contiene(o, c.guida))) continue;
      let costo = c.costo;
      if (preferita && !dentro(b, preferita)) costo += FUORI_DAL_RIQUADRO;
      for (const l of linee) if (attraversa(l, b)) costo += l.peso ?? SU_UNA_LINEA;
      for (const q of punti) {
        if (e.punto && q.x === e.punto.x && q.y === e.punto.y) continue;
        const v = piu_vicino(b, q.x, q.y);
        if (Math.hypot(v.x - q.x, v.y - q.y) < VICINO) costo += VICINO_A_UN_ALTRO;
      }
      valide.push({ b, guida, costo });
    }
    return valide.sort((a, b) => a.costo - b.costo);
  });

  // Branch and bound over the labels in turn: the cheapest set of choices
  // with no two in conflict, or the best found within a bound on the work.
  const n = etichette.length;
  const minimi = opzioni.map((o) => (o.length > 0 ? o[0].costo : Infinity));
  const resto = new Array(n + 1).fill(0);
  for (let i = n - 1; i >= 0; --i) resto[i] = resto[i + 1] + minimi[i];
  let migliore = null;
  let costo_migliore = Infinity;
  const scelti = [];
  let passi = 0;
  const cerca = (i, costo) => {
    if (costo + resto[i] >= costo_migliore || passi > PASSI_MASSIMI) return;
    if (i === n) {
      migliore = scelti.slice();
      costo_migliore = costo;
      return;
    }
    for (const o of opzioni[i]) {
      ++passi;
      if (costo + o.costo + resto[i + 1] >= costo_migliore) break;
      if (scelti.some((s) => in_conflitto(s, o))) continue;
      scelti.push(o);
      cerca(i + 1, costo + o.costo);
      scelti.pop();
    }
  };
  if (minimi.every(Number.isFinite)) cerca(0, 0);
  if (migliore) return migliore.map((o) => ({ ...o.b, guida: o.guida, libera: true }));
  return alla_meglio(etichette, opzioni, vista);
}

function contiene(b, p) {
  return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
}

// A leader from the edge of the point's circle to the box's nearest point.
function segmento_guida(p, raggio, b) {
  const q = piu_vicino(b, p.x, p.y);
  const d = Math.hypot(q.x - p.x, q.y - p.y);
  const k = d > 0 ? raggio / d : 0;
  return { x1: p.x + (q.x - p.x) * k, y1: p.y + (q.y - p.y) * k, x2: q.x, y2: q.y };
}

function in_conflitto(a, b) {
  return si_toccano(a.b, b.b) || (a.guida && attraversa(a.guida, b.b)) || (b.guida && attraversa(b.guida, a.b)) ||
    (a.guida && b.guida && si_incrociano(a.guida, b.guida));
}

function si_incrociano(s, t) {
  const lato = (a, b, c) => Math.sign((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  const [p1, p2, q1, q2] = [{ x: s.x1, y: s.y1 }, { x: s.x2, y: s.y2 }, { x: t.x1, y: t.y1 }, { x: t.x2, y: t.y2 }];
  return lato(p1, p2, q1) * lato(p1, p2, q2) < 0 && lato(q1, q2, p1) * lato(q1, q2, p2) < 0;
}

// Where no set of choices keeps every label clear: one at a time, each
// where it overlaps the ones before the least; a label with no candidate
// inside the view goes at its first, moved inside.
function alla_meglio(etichette, opzioni, vista) {
  const posti = [];
  etichette.forEach((e, i) => {
    let scelta = null;
    let peggio = Infinity;
    for (const o of opzioni[i]) {
      const sovrapposto = posti.reduce((s, p) => s + area_comune(p.b, o.b), 0);
      const v = sovrapposto * 1000 + o.costo;
      if (v < peggio) {
        peggio = v;
        scelta = o;
      }
    }
    if (!scelta) {
      const c = e.candidati[0];
      const x0 = Math.max(vista.x0, Math.min(vista.x1 - e.w, c.x0));
      const y0 = Math.max(vista.y0, Math.min(vista.y1 - e.h, c.y0));
      scelta = { b: scatola(x0, y0, e.w, e.h), guida: null };
    }
    posti.push(scelta);
  });
  return posti.map((o) => ({ ...o.b, guida: o.guida, libera: false }));
}

function area_comune(a, b) {
  return Math.max(0, Math.min(a.x1, b.x1) - Math.max(a.x0, b.x0)) * Math.max(0, Math.min(a.y1, b.y1) - Math.max(a.y0, b.y0));
}
