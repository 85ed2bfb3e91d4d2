// The figure's geometry, with no page in it: where the view lies on the
// plane, where each point, the line, the triangle, the axes and the ticks
// fall inside the drawing, and the words for what cannot be drawn. Every
// coordinate is a binary32 value, so in double precision nothing here
// overflows (|x| < 3.5e38) or underflows (the smallest, 1.4e-45, is a
// normal double): differences, spans and products of two stay exact
// enough, and no division is ever by a zero.
import { ticks } from "d3-array";
import { numero, testo } from "../resoconto/libro.js";

// The drawing's own units (the SVG's view box), and the plot inside it,
// with room for the tick labels below and on the left.
export const LARGO = 480;
export const ALTO = 360;
export const RIQUADRO = { sinistra: 30, destra: LARGO - 10, alto: 10, basso: ALTO - 30 };

// Room around the points, as a share of their span on each axis.
export const MARGINE = 0.12;
// Beyond this ratio of the two spans, equal units would leave a sliver.
export const RAPPORTO_MASSIMO = 20;
// No axis of the view is narrower than this share of its centre's
// magnitude: coordinates near 3e38 and a view a few units wide would be
// one and the same double. Any two different binary32 values are at least
// 2^-24 of their magnitude apart, so a real span never comes near it.
const MINIMO_RELATIVO = 2 ** -30;

const finito = Number.isFinite;

// The view fitted to the points (finite ones, as {x, y}), for a plot `w`
// by `h` wide: {x0, x1, y0, y1, uguali}. One unit the same length on both
// axes, and every point inside with a margin, as a graphing calculator's
// "fit" does; each axis on its own unit (uguali false) where equal ones
// would flatten the figure to a sliver, or squeeze an axis to nothing.
export function adatta_vista(punti, w, h) {
  const xs = punti.map((p) => p.x);
  const ys = punti.map((p) => p.y);
  const [xmin, xmax, ymin, ymax] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  const cx = xmin / 2 + xmax / 2;
  const cy = ymin / 2 + ymax / 2;
  let sx = xmax - xmin;
  let sy = ymax - ymin;
  if (sx === 0 && sy === 0) {
    // One point: a view as wide as its distance from the origin, or one
    // unit around the origin itself.
    sx = sy = Math.max(Math.abs(cx), Math.abs(cy)) || 1;
  }
  let uguali = !(sx > 0 && sy > 0 && Math.max(sx / sy, sy / sx) > RAPPORTO_MASSIMO);
  let mx, my; // half the view's width and height
  if (uguali) {
    const k = Math.min(sx > 0 ? w / (sx * (1 + 2 * MARGINE)) : Infinity, sy > 0 ? h / (sy * (1 + 2 * MARGINE)) : Infinity);
    mx = w / (2 * k);
    my = h / (2 * k);
  } else {
    mx = (sx * (1 + 2 * MARGINE)) / 2;
    my = (sy * (1 + 2 * MARGINE)) / 2;
  }
  const minimo = (c) => Math.abs(c) * MINIMO_RELATIVO;
  if (mx < minimo(cx)) {
    mx = minimo(cx);
    uguali = false;
  }
  if (my < minimo(cy)) {
    my = minimo(cy);
    uguali = false;
  }
  return { x0: cx - mx, x1: cx + mx, y0: cy - my, y1: cy + my, uguali };
}

// The view with the origin in it too, as in a school book, whenever that
// at most doubles the view's larger side and keeps its units as they are;
// otherwise the view fitted to the points alone.
export const ORIGINE_FINO_A = 2;
export function vista_con_l_origine(punti, w, h) {
  const v = adatta_vista(punti, w, h);
  if (v.x0 <= 0 && v.x1 >= 0 && v.y0 <= 0 && v.y1 >= 0) return v;
  const o = adatta_vista([...punti, { x: 0, y: 0 }], w, h);
  const lato = (u) => Math.max(u.x1 - u.x0, u.y1 - u.y0);
  // A hair over, for the rounding of an exact double (P1 (1, 2) and
  // P2 (3, 4) double it exactly).
  return o.uguali === v.uguali && lato(o) <= ORIGINE_FINO_A * lato(v) * (1 + 1e-12) ? o : v;
}

// The part of the line through p and q (two different points) that lies
// in the view, as its two ends on the view's edges, or null when the line
// misses the view.
export function ritaglia(p, q, v) {
  const dx = q.x - p.x;
  const dy = q.y - p.y;
  if (dx === 0 && dy === 0) return null;
  let t0 = -Infinity;
  let t1 = Infinity;
  for (const [d, da, a0, a1] of [[dx, p.x, v.x0, v.x1], [dy, p.y, v.y0, v.y1]]) {
    if (d === 0) {
      if (da < a0 || da > a1) return null;
      continue;
    }
    const ta = (a0 - da) / d;
    const tb = (a1 - da) / d;
    t0 = Math.max(t0, Math.min(ta, tb));
    t1 = Math.min(t1, Math.max(ta, tb));
  }
  if (!(t0 <= t1)) return null;
  return [{ x: p.x + t0 * dx, y: p.y + t0 * dy }, { x: p.x + t1 * dx, y: p.y + t1 * dy }];
}

// From the plane to the drawing, always inside the plot: a value a hair
// outside it (rounding at the view's edge) is put back on the edge.
export function proiezione(v, r = RIQUADRO) {
  const entro = (t, a, b) => Math.min(b, Math.max(a, t));
  return {
    x: (x) => entro(r.sinistra + ((x - v.x0) / (v.x1 - v.x0)) * (r.destra - r.sinistra), r.sinistra, r.destra),
    y: (y) => entro(r.basso - ((y - v.y0) / (v.y1 - v.y0)) * (r.basso - r.alto), r.alto, r.basso),
  };
}

// A tick's label: its value in at most 12 significant digits (a tick at
// 2.95e38 comes out of the arithmetic as 2.9499999999999995e+38), in the
// exponent form from 1e21 up and below 1e-6, as JavaScript writes numbers.
export function testo_tacca(v) {
  return String(Number(v.toPrecision(12)));
}

// Ticks across [a, b]: as many as fit without their labels running into
// each other, where `spazio` is the room along the axis and `carattere`
// the width of one character of a label, or a function giving a label's
// width (then two digits' width is the room between labels).
export function tacche(a, b, spazio, carattere) {
  const largo = typeof carattere === "function" ? carattere : (t) => t.length * carattere;
  for (let n = 8; ; --n) {
    const valori = ticks(a, b, n).filter((t) => t >= a && t <= b);
    const larghezza = Math.max(0, ...valori.map((t) => largo(testo_tacca(t))));
    if (n <= 2 || valori.length * (larghezza + largo("00")) <= spazio) return valori;
  }
}

const nomi_delle_coordinate = ["x", "y"];

// The y ticks' labels stand upright on the left of the plot: it starts
// after the longest of them, 14 units of room beside it.
const CARATTERE_TACCA = 8.1;
const TACCA_SU_MISURA = (t) => t.length * CARATTERE_TACCA;
function riquadro_per(etichette, larghezza) {
  const largo = larghezza === TACCA_SU_MISURA
    ? Math.max(0, ...etichette.map((t) => t.length)) * CARATTERE_TACCA * 0.9 + 14
    : Math.max(0, ...etichette.map(larghezza)) + 14;
  return { ...RIQUADRO, sinistra: Math.max(RIQUADRO.sinistra, Math.ceil(largo)) };
}

// What the figure of one calculation shows, worked out from its record
// (see resoconto.js): the view, every element in the drawing's units, and
// the words for what there is no drawing of. `larghezza_tacca(testo)` is
// how wide a tick's label is drawn, for as many ticks as fit.
export function disegno(r, larghezza_tacca = TACCA_SU_MISURA) {
  const note = [];
  const punti = r.punti.filter((p) => {
    const fuori = [p.x, p.y].map((c, i) => (finito(c.valore) ? null : `la coordinata ${nomi_delle_coordinate[i]} di ${p.nome} non è un numero finito (${c.testo})`)).filter(Boolean);
    for (const f of fuori) note.push(maiuscola(f) + ": il punto non è disegnato.");
    return fuori.length === 0;
  });
  const tutti_finiti = punti.length === r.punti.length;
  if (tutti_finiti) {
    for (const p of r.prodotti) {
      if (!finito(p.valore)) note.push(`Il prodotto ${p.nome} vale ${p.testo}: non è un numero finito in precisione singola.`);
    }
  }
  const f = {
    vista: null, uguali: true, riquadro: RIQUADRO, punti: [], retta: null, triangolo: null, segmento: null,
    asse_x: null, asse_y: null, origine: null, tacche_x: [], tacche_y: [], intercette: [], intercette_fuori: [], note,
  };

  if (punti.length > 0) {
    const nel_piano = punti.map((p) => ({ x: p.x.valore, y: p.y.valore }));
    // Twice: the plot's left edge depends on the y labels, which depend on
    // the view fitted to the plot.
    let q = RIQUADRO;
    let v;
    for (let volta = 0; volta < 2; ++volta) {
      v = vista_con_l_origine(nel_piano, q.destra - q.sinistra, q.basso - q.alto);
      if (volta === 0) q = riquadro_per(tacche(v.y0, v.y1, q.basso - q.alto, larghezza_tacca).map(testo_tacca), larghezza_tacca);
    }
    const pr = proiezione(v, q);
    f.vista = v;
    f.uguali = v.uguali;
    f.riquadro = q;
    f.punti = punti.map((p) => ({ nome: p.nome, x: pr.x(p.x.valore), y: pr.y(p.y.valore), testo_x: p.x.testo, testo_y: p.y.testo }));
    if (v.y0 <= 0 && v.y1 >= 0) f.asse_x = { x1: q.sinistra, y1: pr.y(0), x2: q.destra, y2: pr.y(0) };
    if (v.x0 <= 0 && v.x1 >= 0) f.asse_y = { x1: pr.x(0), y1: q.alto, x2: pr.x(0), y2: q.basso };
    if (f.asse_x && f.asse_y) f.origine = { x: pr.x(0), y: pr.y(0) };
    f.tacche_x = tacche(v.x0, v.x1, q.destra - q.sinistra, larghezza_tacca).map((t) => ({ valore: t, testo: testo_tacca(t), pos: pr.x(t) }));
    f.tacche_y = tacche(v.y0, v.y1, q.basso - q.alto, larghezza_tacca).map((t) => ({ valore: t, testo: testo_tacca(t), pos: pr.y(t) }));
    if (!v.uguali) note.push("Le unità dei due assi sono diverse: con la stessa unità la figura sarebbe schiacciata in una striscia.");

    if (r.calcolo === "R") retta(r, nel_piano, v, pr, f, tutti_finiti);
    else triangolo(r, nel_piano, pr, f, tutti_finiti);
  }
  return f;
}

function maiuscola(t) {
  return t.charAt(0).toUpperCase() + t.slice(1);
}

function retta(r, nel_piano, v, pr, f, tutti_finiti) {
  const [p, q] = nel_piano;
  if (r.stesso_punto) {
    f.note.push("I due punti coincidono: per un solo punto passano infinite rette, e l'equazione non si può ricavare.");
    return;
  }
  const { a, b, c } = r.risultati;
  const strani = [["a", a], ["b", b], ["c", c]].filter(([, n]) => !finito(n.valore));
  for (const [nome, n] of strani) f.note.push(`Il coefficiente ${nome} vale ${n.testo}: non è un numero finito.`);
  if (!tutti_finiti) {
    f.note.push("La retta non è disegnata: uno dei due punti non lo è.");
    return;
  }
  if (strani.length > 0) {
    f.note.push("La retta non è disegnata: la sua equazione non ha coefficienti finiti.");
    return;
  }
  const estremi = ritaglia(p, q, v);
  if (!estremi) return;
  f.retta = { x1: pr.x(estremi[0].x), y1: pr.y(estremi[0].y), x2: pr.x(estremi[1].x), y2: pr.y(estremi[1].y) };
  // The crossings of the axes, worked out exactly (libro.js): drawn where
  // they are in view, and only said where they are not.
  const dentro = (x, y) => x >= v.x0 && x <= v.x1 && y >= v.y0 && y <= v.y1;
  for (const c of r.forme?.intercette ?? []) {
    const x = numero(c.x);
    const y = numero(c.y);
    if (dentro(x, y)) f.intercette.push({ x: pr.x(x), y: pr.y(y), valore_x: x, valore_y: y, testo: testo(c.pezzi) });
    else f.intercette_fuori.push({ valore_x: x, valore_y: y, testo: testo(c.pezzi) });
  }
}

function triangolo(r, nel_piano, pr, f, tutti_finiti) {
  const { area } = r.risultati;
  if (!finito(area.valore)) f.note.push(`L'area vale ${area.testo}: non è un numero finito.`);
  if (!tutti_finiti) {
    f.note.push("Il triangolo non è disegnato: uno dei vertici non lo è.");
    return;
  }
  const [a, b, c] = nel_piano;
  // Aligned: twice the area, in double precision, is nothing beside the
  // products it comes from (a product of two binary32 values is exact).
  const u = (b.x - a.x) * (c.y - a.y);
  const w = (c.x - a.x) * (b.y - a.y);
  // Only where the program's area is 0: a result of its own is never
  // contradicted.
  const allineati = area.valore === 0 && Math.abs(u - w) <= 2 ** -40 * (Math.abs(u) + Math.abs(w));
  const angoli = f.punti.map((p) => [p.x, p.y]);
  if (allineati) {
    // The segment between the two vertices farthest apart.
    let lontani = [0, 1];
    let massimo = -1;
    for (const [i, j] of [[0, 1], [0, 2], [1, 2]]) {
      const d = Math.hypot(angoli[i][0] - angoli[j][0], angoli[i][1] - angoli[j][1]);
      if (d > massimo) {
        massimo = d;
        lontani = [i, j];
      }
    }
    const uguali = a.x === b.x && a.y === b.y && a.x === c.x && a.y === c.y;
    f.note.push(uguali
      ? "I tre vertici coincidono: non c'è un triangolo, e l'area è 0."
      : "I tre vertici sono allineati: il triangolo si riduce a un segmento, e l'area è 0.");
    if (!uguali) {
      const [i, j] = lontani;
      f.segmento = { x1: angoli[i][0], y1: angoli[i][1], x2: angoli[j][0], y2: angoli[j][1] };
    }
    return;
  }
  if (area.valore === 0) f.note.push("Il triangolo è così piccolo che la sua area, in precisione singola, vale 0.");
  f.triangolo = angoli;
}
