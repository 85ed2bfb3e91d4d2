// The figure's geometry under node, with no browser: fitting the view,
// clipping the line to it, equal or separate units, and the cases with no
// ordinary figure. Expected values are worked out by hand from the rule:
// a margin of 12% of the points' span on each side of the tighter axis, a
// plot of 440 × 320 units, and separate units beyond a ratio of 20.
import assert from "node:assert/strict";
import { test } from "node:test";
import { RIQUADRO, adatta_vista, disegno, ritaglia, vista_con_l_origine } from "../moduli/figura/piano.js";
import { leggi_resoconto } from "../moduli/resoconto/resoconto.js";

const W = RIQUADRO.destra - RIQUADRO.sinistra; // 440
const H = RIQUADRO.basso - RIQUADRO.alto; // 320
const f32 = Math.fround;
const vicino = (a, b, nome) => assert.ok(Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b)), `${nome}: ${a}, atteso ${b}`);

test("la vista", async (t) => {
  const casi = [
    // Equal units: the y span (2 × 1.24) fills 320, the x axis widens to
    // 440 at the same unit: 1.24 × 440 / 320 = 1.705 either side of 2.
    { nome: "due punti", punti: [[1, 2], [3, 4]], vista: [0.295, 3.705, 1.76, 4.24], uguali: true },
    // A vertical line: no x span, the y span decides (4 × 1.24 = 4.96).
    { nome: "verticale", punti: [[1, 1], [1, 5]], vista: [1 - 3.41, 1 + 3.41, 0.52, 5.48], uguali: true },
    // A horizontal one: 10 × 1.24 = 12.4 across, 12.4 × 320 / 440 high.
    { nome: "orizzontale", punti: [[2, 3], [12, 3]], vista: [0.8, 13.2, 3 - 4.509090909090909, 3 + 4.509090909090909], uguali: true },
    // A ratio of 20 still has one unit; beyond it each axis has its own.
    { nome: "rapporto 20", punti: [[0, 0], [20, 1]], vista: [-2.4, 22.4, 0.5 - 9.018181818181818, 0.5 + 9.018181818181818], uguali: true },
    { nome: "triangolo piatto", punti: [[0, 0], [1000, 0], [500, 1]], vista: [-120, 1120, -0.12, 1.12], uguali: false },
    // One point: a span as wide as its distance from the origin (3), or 1
    // at the origin itself.
    { nome: "un punto", punti: [[3, 3], [3, 3]], vista: [3 - 2.5575, 3 + 2.5575, 3 - 1.86, 3 + 1.86], uguali: true },
    { nome: "l'origine", punti: [[0, 0]], vista: [-0.8525, 0.8525, -0.62, 0.62], uguali: true },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const v = adatta_vista(c.punti.map(([x, y]) => ({ x, y })), W, H);
      const [x0, x1, y0, y1] = c.vista;
      vicino(v.x0, x0, "x0");
      vicino(v.x1, x1, "x1");
      vicino(v.y0, y0, "y0");
      vicino(v.y1, y1, "y1");
      assert.equal(v.uguali, c.uguali);
      if (c.uguali) vicino((v.x1 - v.x0) / W, (v.y1 - v.y0) / H, "unità");
    });
  }
});

test("l'origine nella vista, fino al doppio del lato maggiore", async (t) => {
  // Both views are limited by the height, so the larger side (the width)
  // goes with the y span: P1 (1, 2) and P2 (3, 4) span 2, and 4 with the
  // origin, exactly twice; 3.99 against 1.99 is a hair over.
  // With the units of a 440 × 320 plot, a view is limited by its width
  // when the x span is more than 1.375 times the y span, and then goes
  // with the x span: 3.3 to 6.6 spans 3.3 (y 1, ratio 3.3), 6.6 with the
  // origin (y 2, ratio 3.3), exactly twice, and a hair over twice in double
  // precision, which the rule must still take as twice; from 3.300003 it
  // is 2.0000018 times. By the height: y from 0.7 to 1.4 (x 0.35, then
  // 1.35 against 1.4), exactly twice and a hair over in doubles; from
  // 0.7000007, 2.000002 times.
  const casi = [
    { nome: "il doppio esatto", punti: [[1, 2], [3, 4]], origine: true },
    { nome: "appena oltre il doppio", punti: [[1, 2], [3, 3.99]], origine: false },
    { nome: "il doppio esatto in larghezza", punti: [[3.3, 1], [6.6, 2]], origine: true },
    { nome: "il doppio esatto in larghezza, dal lato negativo", punti: [[-6.6, -2], [-3.3, -1]], origine: true },
    { nome: "un soffio oltre il doppio in larghezza", punti: [[3.300003, 1], [6.6, 2]], origine: false },
    { nome: "il doppio esatto in altezza", punti: [[1, 0.7], [1.35, 1.4]], origine: true },
    { nome: "un soffio oltre il doppio in altezza", punti: [[1, 0.7000007], [1.35, 1.4]], origine: false },
    { nome: "una retta verticale", punti: [[1, 1], [1, 5]], origine: true },
    { nome: "un triangolo lontano", punti: [[10, 10], [11, 10], [10, 11]], origine: false },
    { nome: "già dentro", punti: [[-1, -1], [2, 3]], origine: true },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const v = vista_con_l_origine(c.punti.map(([x, y]) => ({ x, y })), W, H);
      assert.equal(v.x0 < 0 && v.x1 > 0 && v.y0 < 0 && v.y1 > 0, c.origine, JSON.stringify(v));
      assert.ok(v.uguali);
    });
  }
});

test("la vista agli estremi dei float", async (t) => {
  const minimo = f32(1e-45); // the smallest subnormal, 2^-149
  const casi = [
    // Near 3e38 a view one unit wide would be a single double: the x axis
    // gets a width of its own, and the units differ.
    { nome: "x = 3e38, y da 0 a 1", punti: [[f32(3e38), 0], [f32(3e38), 1]], uguali: false },
    { nome: "tutto il campo", punti: [[f32(-3.4e38), f32(-3.4e38)], [f32(3.4e38), f32(3.4e38)]], uguali: true },
    { nome: "il subnormale più piccolo", punti: [[0, 0], [minimo, minimo]], uguali: true },
    { nome: "un punto subnormale", punti: [[minimo, 0]], uguali: true },
    { nome: "float vicini", punti: [[1, 1], [f32(1 + 2 ** -23), 1]], uguali: true },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const punti = c.punti.map(([x, y]) => ({ x, y }));
      const v = adatta_vista(punti, W, H);
      for (const k of ["x0", "x1", "y0", "y1"]) assert.ok(Number.isFinite(v[k]), k);
      assert.ok(v.x1 > v.x0 && v.y1 > v.y0, JSON.stringify(v));
      for (const p of punti) assert.ok(p.x > v.x0 && p.x < v.x1 && p.y > v.y0 && p.y < v.y1, JSON.stringify([p, v]));
      assert.equal(v.uguali, c.uguali);
    });
  }
});

test("la retta ritagliata dalla vista", async (t) => {
  const v = { x0: 0, x1: 10, y0: 0, y1: 10 };
  const casi = [
    { nome: "bisettrice", p: [1, 1], q: [2, 2], estremi: [[0, 0], [10, 10]] },
    { nome: "verticale", p: [3, 1], q: [3, 5], estremi: [[3, 0], [3, 10]] },
    { nome: "orizzontale", p: [5, 4], q: [1, 4], estremi: [[0, 4], [10, 4]] },
    { nome: "discendente", p: [2, 8], q: [4, 6], estremi: [[0, 10], [10, 0]] },
    { nome: "pendenza 2", p: [5, 5], q: [6, 7], estremi: [[2.5, 0], [7.5, 10]] },
    { nome: "fuori dalla vista", p: [20, 0], q: [20, 5], estremi: null },
    { nome: "lo stesso punto", p: [1, 1], q: [1, 1], estremi: null },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const e = ritaglia({ x: c.p[0], y: c.p[1] }, { x: c.q[0], y: c.q[1] }, v);
      if (c.estremi === null) return assert.equal(e, null);
      const ordinati = e.map((p) => [p.x, p.y]).sort((a, b) => a[0] - b[0] || a[1] - b[1]);
      ordinati.forEach((p, i) => {
        vicino(p[0], c.estremi[i][0], `x${i}`);
        vicino(p[1], c.estremi[i][1], `y${i}`);
      });
    });
  }
});

// A record as the program hands it over (its JSON): the worksheet, the
// six products and the results, with texts as the screen writes them.
const bit = new Uint32Array(1);
const reale = new Float32Array(bit.buffer);
function numero(v) {
  v = typeof v === "string" ? Number(v) : v;
  reale[0] = v;
  const testo = Number.isNaN(v) ? "nan" : v === Infinity ? "inf" : v === -Infinity ? "-inf" : Object.is(v, -0) ? "-0" : String(v);
  return { bit: bit[0], testo };
}
function registra(calcolo, foglio, principali, secondari, risultati) {
  const nomi = calcolo === "R" ? ["a", "b", "c"] : ["det", "area"];
  return leggi_resoconto({
    calcolo,
    foglio: foglio.map((riga) => riga.map(numero)),
    punti: (calcolo === "R" ? [1, 2] : [0, 1, 2]).map((riga, i) => ({ nome: `${calcolo === "R" ? "P" : "V"}${i + 1}`, riga, letti: ["", ""] })),
    prodotti: [...principali, ...secondari].map((v, k) => ({
      nome: `${k < 3 ? "D" : "S"}${k % 3}`, tipo: k < 3 ? "principale" : "secondaria", celle: [], valore: numero(v), termine: "",
    })),
    risultati: risultati.map((v, i) => ({ nome: nomi[i], regola: "", sviluppo: "", valore: numero(v), testo: numero(v).testo })),
    testo: "",
    riga: "",
  });
}
const riga_r = (x, y) => [x, y, 1, x, y];
const retta = (x1, y1, x2, y2, d, s, abc) => registra("R", [[1, 1, 1, 1, 1], riga_r(x1, y1), riga_r(x2, y2)], d, s, abc);
const area = (v, d, s, ris) => registra("A", v.map(([x, y]) => riga_r(x, y)), d, s, ris);

// Inside the figure's plot (its left edge follows the y labels).
const dentro = (x, y, q = RIQUADRO) => x >= q.sinistra && x <= q.destra && y >= q.alto && y <= q.basso;
const sul_bordo = (x, y, q) => Math.abs(x - q.sinistra) < 1e-6 || Math.abs(x - q.destra) < 1e-6 ||
  Math.abs(y - q.alto) < 1e-6 || Math.abs(y - q.basso) < 1e-6;
// Three points in the drawing on one line, within a hundredth of a unit.
const allineati = (a, b, c) => Math.abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) <=
  0.01 * Math.hypot(b[0] - a[0], b[1] - a[1]) + 1e-9;

// Every number in the figure, wherever it is: none may be NaN or infinite,
// and every point of the drawing lies in the plot.
function tutti_finiti(f) {
  const numeri = [];
  const visita = (o) => {
    if (typeof o === "number") numeri.push(o);
    else if (o && typeof o === "object") Object.values(o).forEach(visita);
  };
  visita({ ...f, vista: null });
  return numeri.every(Number.isFinite);
}

test("le figure", async (t) => {
  const inf = Infinity;
  const casi = [
    { nome: "una retta", r: retta(1, 2, 3, 4, [2, 3, 4], [1, 4, 6], [-2, 2, 2]), retta: true, note: [] },
    { nome: "una retta verticale", r: retta(1, 1, 1, 5, [1, 1, 5], [1, 5, 1], [-4, 0, -4]), retta: true, note: [] },
    { nome: "una retta per l'origine", r: retta(0, 0, 2, 2, [0, 2, 0], [0, 2, 0], [-2, 2, -0]), retta: true, note: [], assi: true },
    { nome: "lo stesso punto due volte", r: retta(3, 3, 3, 3, [3, 3, 9], [3, 3, 9], [0, 0, -0]), retta: false, note: [/coincidono/] },
    { nome: "una coordinata infinita", r: retta(inf, 2, 3, 4, [2, 3, inf], [inf, 4, 6], [-2, -inf, -inf]),
      retta: false, punti: ["P2"], note: [/coordinata x di P1 .*\(inf\)/, /b vale -inf/, /c vale -inf/, /non è disegnata/] },
    // 3e38 × 3e38 overflows: D2 = x1·y2 is inf and S2 = y1·x2 is -inf.
    { nome: "prodotti che traboccano", r: retta(f32(3e38), f32(3e38), f32(-3e38), f32(3e38), [f32(3e38), f32(-3e38), inf], [f32(3e38), f32(3e38), -inf], [0, -inf, -inf]),
      retta: false, note: [/D2 vale inf/, /S2 vale -inf/, /coefficiente b vale -inf/, /coefficiente c vale -inf/, /non è disegnata/] },
    { nome: "un triangolo", r: area([[0, 0], [4, 0], [0, 3]], [0, 0, 12], [0, 0, 0], [12, 6]), triangolo: true, note: [], assi: true },
    { nome: "vertici allineati", r: area([[0, 0], [1, 1], [2, 2]], [0, 0, 2], [0, 0, 2], [0, 0]), segmento: ["V1", "V3"], note: [/allineati/] },
    // Two equal vertices and a third apart: aligned, not coincident, and
    // drawn as the segment between the two that differ.
    { nome: "V1 = V2", r: area([[0, 0], [0, 0], [0, 5]], [0, 0, 0], [0, 0, 0], [0, 0]), segmento: ["V1", "V3"], note: [/allineati/] },
    { nome: "V1 = V3", r: area([[0, 0], [0, 5], [0, 0]], [0, 0, 0], [0, 0, 0], [0, 0]), segmento: ["V1", "V2"], note: [/allineati/] },
    { nome: "tre vertici uguali", r: area([[5, 5], [5, 5], [5, 5]], [25, 25, 25], [25, 25, 25], [0, 0]), note: [/coincidono/] },
    // The products 2^-149 × 2^-149 vanish in binary32: the area is 0, yet
    // the vertices are not aligned.
    { nome: "un triangolo subnormale", r: area([[0, 0], [f32(1e-45), 0], [0, f32(1e-45)]], [0, 0, 0], [0, 0, 0], [0, 0]),
      triangolo: true, note: [/così piccolo/] },
    { nome: "un triangolo piatto", r: area([[0, 0], [1000, 0], [500, 1]], [0, 0, 1000], [0, 0, 0], [1000, 500]),
      triangolo: true, note: [/unità dei due assi sono diverse/] },
    { nome: "un vertice non numero", r: area([[NaN, 0], [4, 0], [0, 3]], [NaN, 0, 12], [0, NaN, 0], [NaN, NaN]),
      punti: ["V2", "V3"], note: [/coordinata x di V1 .*\(nan\)/, /area vale nan/, /non è disegnato/] },
    { nome: "un'area infinita", r: area([[f32(-3e38), 0], [f32(3e38), 0], [0, f32(3e38)]], [-0, 0, inf], [0, -inf, 0], [inf, inf]),
      triangolo: true, note: [/D2 vale inf/, /S1 vale -inf/, /area vale inf/] },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const f = disegno(c.r);
      assert.ok(tutti_finiti(f), "numeri non finiti");
      assert.deepEqual(f.punti.map((p) => p.nome), c.punti ?? c.r.punti.map((p) => p.nome));
      for (const p of f.punti) assert.ok(dentro(p.x, p.y, f.riquadro), `${p.nome} fuori dal riquadro`);
      assert.equal(f.note.length, c.note.length, f.note.join(" | "));
      c.note.forEach((re, i) => assert.match(f.note[i], re));
      assert.equal(f.retta !== null, c.retta === true, "la retta");
      if (f.retta) {
        const { x1, y1, x2, y2 } = f.retta;
        const q = f.riquadro;
        assert.ok(dentro(x1, y1, q) && dentro(x2, y2, q) && sul_bordo(x1, y1, q) && sul_bordo(x2, y2, q), JSON.stringify(f.retta));
        for (const p of f.punti) assert.ok(allineati([x1, y1], [x2, y2], [p.x, p.y]), `${p.nome} fuori dalla retta`);
      }
      assert.equal(f.triangolo !== null, c.triangolo === true, "il triangolo");
      if (f.triangolo) assert.deepEqual(f.triangolo, f.punti.map((p) => [p.x, p.y]));
      assert.equal(f.segmento !== null, c.segmento !== undefined, "il segmento");
      if (c.segmento) {
        const estremi = c.segmento.map((n) => f.punti.find((p) => p.nome === n)).map((p) => [p.x, p.y]);
        assert.deepEqual([[f.segmento.x1, f.segmento.y1], [f.segmento.x2, f.segmento.y2]], estremi);
      }
      if (c.assi) assert.ok(f.asse_x && f.asse_y, "gli assi");
      for (const a of [f.asse_x, f.asse_y].filter(Boolean)) assert.ok(dentro(a.x1, a.y1, f.riquadro) && dentro(a.x2, a.y2, f.riquadro));
    });
  }
});

test("gli assi, dentro la vista e fuori", async (t) => {
  // Each line with its products and a·x + b·y = c worked out by hand (D0 =
  // y1, D1 = x2, D2 = x1·y2, S0 = x1, S1 = y2, S2 = y1·x2). Ten across and
  // two up: one unit on both axes, the view 10 × 1.24 wide about the
  // points and ±4.51 high about y = 0; with the origin the spans would be
  // 110 and 2, beyond a ratio of 20, so it is left out. Fifty across and
  // two up: each axis on its own unit, 50 × 1.24 = 62 wide about x = 31,
  // from 0 to 62 exactly, the y axis on the plot's left edge.
  const casi = [
    { nome: "tutta a sinistra", r: retta(-110, -1, -100, 1, [-1, -100, -110], [-110, 1, 100], [-2, 10, 210]), asse_x: true, asse_y: false },
    { nome: "tutta a destra", r: retta(100, -1, 110, 1, [-1, 110, 100], [100, 1, -110], [-2, 10, -210]), asse_x: true, asse_y: false },
    { nome: "tutta in alto", r: retta(-1, 100, 1, 110, [100, 1, -110], [-1, 110, 100], [-10, 2, 210]), asse_x: false, asse_y: true },
    { nome: "tutta in basso", r: retta(-1, -110, 1, -100, [-110, 1, 100], [-1, -100, -110], [-10, 2, -210]), asse_x: false, asse_y: true },
    { nome: "lo zero sul bordo sinistro", r: retta(6, -1, 56, 1, [-1, 56, 6], [6, 1, -56], [-2, 50, -62]), asse_x: true, asse_y: "sinistra" },
    { nome: "lo zero sul bordo destro", r: retta(-56, -1, -6, 1, [-1, -6, -56], [-56, 1, 6], [-2, 50, 62]), asse_x: true, asse_y: "destra" },
    { nome: "lo zero sul bordo in basso", r: retta(-1, 6, 1, 56, [6, 1, -56], [-1, 56, 6], [-50, 2, 62]), asse_x: "basso", asse_y: true },
    { nome: "lo zero sul bordo in alto", r: retta(-1, -56, 1, -6, [-56, 1, 6], [-1, -6, -56], [-50, 2, -62]), asse_x: "alto", asse_y: true },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const f = disegno(c.r);
      const q = f.riquadro;
      assert.equal(f.asse_x !== null, c.asse_x !== false, `l'asse x, nella vista ${JSON.stringify(f.vista)}`);
      assert.equal(f.asse_y !== null, c.asse_y !== false, `l'asse y, nella vista ${JSON.stringify(f.vista)}`);
      assert.equal(f.origine !== null, c.asse_x !== false && c.asse_y !== false, "l'origine");
      if (typeof c.asse_x === "string") assert.deepEqual([f.asse_x.y1, f.asse_x.y2], [q[c.asse_x], q[c.asse_x]]);
      if (typeof c.asse_y === "string") assert.deepEqual([f.asse_y.x1, f.asse_y.x2], [q[c.asse_y], q[c.asse_y]]);
    });
  }
});
