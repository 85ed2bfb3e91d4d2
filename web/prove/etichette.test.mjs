// The figure's labels under node, with no browser: where each goes among
// the places around its point, and, for whole figures, that no two texts
// overlap, that none covers a point and none leaves the drawing. Boxes are
// the conservative ones of etichette.js, so what holds for them holds for
// the text as drawn.
import assert from "node:assert/strict";
import { test } from "node:test";
import { AGIO, attraversa, disponi, intorno, larghezza_testo, misura, scatola_del_testo, si_toccano } from "../moduli/figura/etichette.js";
import { descrizione, tagli_fuori_dal_disegno } from "../moduli/figura/descrizione.js";
import { CORPO_ETICHETTA, CORPO_TACCA, figura_di, testi } from "../moduli/figura/scritte.js";
import { ALTO, LARGO } from "../moduli/figura/piano.js";
import { leggi_resoconto } from "../moduli/resoconto/resoconto.js";
import { parti } from "./parti.mjs";

const VISTA = { x0: 0, y0: 0, x1: 100, y1: 100 };
const vicino = (a, b, nome) => assert.ok(Math.abs(a - b) <= 1e-9, `${nome}: ${a}, atteso ${b}`);

test("la larghezza di un testo, mai meno di quella disegnata", () => {
  // DejaVu Sans, in ems (what Chromium measures for system-ui here):
  // digits 0.636, "−" and "+" 0.838, "(" 0.390, "," and " " 0.318, "P" 0.603.
  const casi = [
    ["P1 (-1 , 3)", 0.603 + 0.636 + 0.318 + 0.39 + 0.361 + 0.636 + 3 * 0.318 + 0.318 + 0.636 + 0.39],
    ["−3.40282e+38", 0.838 + 7 * 0.636 + 0.318 + 0.615 + 0.838],
    ["(−1/2 , 0)", 0.39 + 0.838 + 2 * 0.636 + 0.337 + 3 * 0.318 + 0.39],
    ["O", 0.82], // DejaVu Serif Italic
  ];
  for (const [t, em] of casi) {
    const w = larghezza_testo(t, 100);
    assert.ok(w >= em * 100, `${t}: ${w} < ${em * 100}`);
    // Conservative, not wasteful: within a quarter of the drawn width.
    assert.ok(w <= em * 125, `${t}: ${w} > ${em * 125}`);
  }
});

test("un'etichetta tra i posti intorno al suo punto", async (t) => {
  // A 20 × 10 box for a point at (50, 50) with a circle of radius 4: the
  // places beside it are 8 from the centre, √½·8 on each axis diagonally.
  const c = 8 * Math.SQRT1_2;
  const p = { x: 50, y: 50 };
  const etichetta = (q = p) => ({ w: 20, h: 10, raggio: 4, candidati: intorno(q, 4, 20, 10) });
  const casi = [
    { nome: "nulla intorno: in alto a destra", etichette: [etichetta()], box: [[50 + c, 50 - c - 10]] },
    // Against the right edge, the upper left; against the top too, the lower left.
    { nome: "contro il bordo destro", etichette: [etichetta({ x: 95, y: 50 })], box: [[95 - c - 20, 50 - c - 10]] },
    { nome: "nell'angolo in alto a destra", etichette: [etichetta({ x: 95, y: 5 })], box: [[95 - c - 20, 5 + c]] },
    // An obstacle on the upper right one: the upper left.
    { nome: "un ostacolo in alto a destra", etichette: [etichetta()], ostacoli: [{ x0: 60, y0: 30, x1: 70, y1: 40 }],
      box: [[50 - c - 20, 50 - c - 10]] },
    // A line through the upper right and the lower left: it would rather
    // not be covered, the upper left is free of it.
    { nome: "una retta che sale", etichette: [etichetta()], linee: [{ x1: 0, y1: 100, x2: 100, y2: 0 }],
      box: [[50 - c - 20, 50 - c - 10]] },
    // Another point 8.3 right of the upper right place, where the label
    // could be read as its: the upper left.
    { nome: "un altro punto vicino", etichette: [{ ...etichetta({ x: 30, y: 60 }), punto: { x: 30, y: 60 } }],
      punti: [{ x: 30, y: 60 }, { x: 64, y: 50 }], box: [[30 - c - 20, 60 - c - 10]] },
    // Two points one above the other: each takes its upper right, 20 apart.
    { nome: "due punti vicini", etichette: [etichetta({ x: 30, y: 60 }), etichetta({ x: 30, y: 40 })],
      box: [[30 + c, 60 - c - 10], [30 + c, 40 - c - 10]] },
  ];
  for (const k of casi) {
    await t.test(k.nome, () => {
      const posti = disponi({ vista: VISTA, ostacoli: k.ostacoli, linee: k.linee, punti: k.punti, etichette: k.etichette });
      posti.forEach((b, i) => {
        vicino(b.x0, k.box[i][0], `x0 ${i}`);
        vicino(b.y0, k.box[i][1], `y0 ${i}`);
        assert.equal(b.guida, null);
        assert.equal(b.libera, true);
      });
    });
  }
});

test("una linea di richiamo dove accanto non c'è posto", () => {
  // A point at (50, 50) in a pocket 16 × 12 wide, walled in but for a gap
  // 8 wide above it: no 14 × 8 label fits beside it, and the one leader
  // that crosses no wall goes straight up through the gap, to the label on
  // the first ring (30 from the point) centred over it: x from 43 to 57,
  // its bottom at 50 − 30 = 20; from the circle's top (50, 46) to (50, 20).
  const muri = [[0, 30, 46, 44], [54, 30, 100, 44], [0, 56, 100, 70], [20, 44, 42, 56], [58, 44, 80, 56]]
    .map(([x0, y0, x1, y1]) => ({ x0, y0, x1, y1 }));
  const p = { x: 50, y: 50 };
  const [b] = disponi({ vista: VISTA, ostacoli: muri, etichette: [{ w: 14, h: 8, raggio: 4, candidati: intorno(p, 4, 14, 8) }] });
  assert.equal(b.libera, true);
  for (const [k, v] of Object.entries({ x0: 43, y0: 12, x1: 57, y1: 20 })) vicino(b[k], v, k);
  for (const [k, v] of Object.entries({ x1: 50, y1: 46, x2: 50, y2: 20 })) vicino(b.guida[k], v, `guida ${k}`);
});

test("nessun posto libero: l'etichetta resta nel disegno", () => {
  // Walled in on every side: it goes where it overlaps least, and says so.
  const muri = [[0, 0, 100, 44], [0, 56, 100, 100], [0, 44, 42, 56], [58, 44, 100, 56]].map(([x0, y0, x1, y1]) => ({ x0, y0, x1, y1 }));
  const [b] = disponi({ vista: VISTA, ostacoli: muri, etichette: [{ w: 14, h: 8, raggio: 4, candidati: intorno({ x: 50, y: 50 }, 4, 14, 8) }] });
  assert.equal(b.libera, false);
  assert.ok(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= 100 && b.y1 <= 100);
});

// --- Whole figures -------------------------------------------------------------
// A record as the program hands it over, with the texts as its screen
// writes them (six significant digits) and as typed: the products and
// results in binary32, as the program works them out.
const f32 = Math.fround;
const bit = new Uint32Array(1);
const reale = new Float32Array(bit.buffer);
// %g: six significant digits, the exponent form below 1e-4 and from 1e6.
function g(v) {
  if (v === 0) return Object.is(v, -0) ? "-0" : "0";
  const [m, e] = v.toExponential(5).split("e");
  if (Number(e) < -4 || Number(e) >= 6) return `${m.replace(/\.?0+$/, "")}e${e[0]}${e.slice(1).padStart(2, "0")}`;
  return String(Number(v.toPrecision(6)));
}
function numero(v) {
  reale[0] = v;
  const testo = Number.isNaN(v) ? "nan" : v === Infinity ? "inf" : v === -Infinity ? "-inf" : g(reale[0]);
  return { bit: bit[0], testo };
}
function registra(calcolo, testi_dei_punti) {
  const punti = testi_dei_punti.map(([x, y]) => [f32(Number(x)), f32(Number(y))]);
  const riga = ([x, y]) => [x, y, 1, x, y];
  const foglio = calcolo === "R" ? [[1, 1, 1, 1, 1], ...punti.map(riga)] : punti.map(riga);
  const [m0, m1, m2] = foglio;
  const d = [0, 1, 2].map((k) => f32(f32(m0[k] * m1[k + 1]) * m2[k + 2]));
  const s = [0, 1, 2].map((k) => f32(f32(m0[k + 2] * m1[k + 1]) * m2[k]));
  let risultati;
  if (calcolo === "R") {
    // a·x + b·y = c: a = D0 − S1... as the screen combines them, in binary32.
    const [[x1, y1], [x2, y2]] = punti;
    risultati = [f32(y1 - y2), f32(x2 - x1), f32(f32(x2 * y1) - f32(x1 * y2))];
  } else {
    const det = f32(f32(f32(d[0] + d[1]) + d[2]) - f32(f32(s[0] + s[1]) + s[2]));
    risultati = [det, f32(Math.abs(det) / 2)];
  }
  const nomi = calcolo === "R" ? ["a", "b", "c"] : ["det", "area"];
  return leggi_resoconto({
    calcolo,
    foglio: foglio.map((r) => r.map(numero)),
    punti: testi_dei_punti.map((letti, i) => ({ nome: `${calcolo === "R" ? "P" : "V"}${i + 1}`, riga: calcolo === "R" ? i + 1 : i, letti })),
    presi: testi_dei_punti.map((letti) => letti.map(parti)),
    prodotti: [...d, ...s].map((v, k) => ({
      nome: `${k < 3 ? "D" : "S"}${k % 3}`, tipo: k < 3 ? "principale" : "secondaria", celle: [], valore: numero(v), termine: "",
    })),
    risultati: risultati.map((v, i) => ({ nome: nomi[i], regola: "", sviluppo: "", valore: numero(v), testo: numero(v).testo })),
    testo: "",
    riga: "",
  });
}
// "a 0 0 5 0 0 4" as typed at the menu.
function battuto(riga) {
  const [c, ...v] = riga.split(" ");
  const coppie = [];
  for (let i = 0; i < v.length; i += 2) coppie.push([v[i], v[i + 1]]);
  return registra(c.toUpperCase(), coppie);
}

// Every text of a figure as the reader sees it: its box, and the circles.
function tutto(r) {
  const f = figura_di(r);
  const t = testi(f);
  const scritte = [...t.tacche_x, ...t.tacche_y].filter(Boolean).concat(t.etichette);
  const cerchi = [...f.punti.map((p) => [p, 5]), ...f.intercette.map((c) => [c, 4])]
    .map(([c, raggio]) => ({ x0: c.x - raggio, y0: c.y - raggio, x1: c.x + raggio, y1: c.y + raggio }));
  return { f, t, scritte, cerchi };
}

const LUNGO = "-3.40282e+38";
const figure = [
  // The axis name y used to sit on V3's label.
  { riga: "a 0 0 5 0 0 4", etichette: ["V1 (0 , 0)", "V2 (5 , 0)", "V3 (0 , 4)"], assi: ["x", "y", "O"] },
  // V1's and V2's labels used to overlap.
  { riga: "a 1 0 1.5 0.2 6 4", etichette: ["V1 (1 , 0)", "V2 (1.5 , 0.2)", "V3 (6 , 4)"], assi: ["x", "y", "O"] },
  // A line through O: its one crossing is O, which names it.
  { riga: "r 0 0 2 2", etichette: ["P1 (0 , 0)", "P2 (2 , 2)"], assi: ["x", "y", "O"], intercette: [] },
  // P1 on the y axis is its crossing too: two circles, two labels.
  { riga: "r 0 1 2 3", etichette: ["P1 (0 , 1)", "P2 (2 , 3)"], assi: ["x", "y", "O"], intercette: ["(−1 , 0)", "(0 , 1)"] },
  { riga: "r -1 -1 1 1", etichette: ["P1 (-1 , -1)", "P2 (1 , 1)"], assi: ["x", "y", "O"], intercette: [] },
  // Two crossings near O and the points' labels near them.
  { riga: "r 1 2 3 4", etichette: ["P1 (1 , 2)", "P2 (3 , 4)"], assi: ["x", "y", "O"], intercette: ["(−1 , 0)", "(0 , 1)"] },
  { riga: "r 0.5 1 2.5 0", etichette: ["P1 (0.5 , 1)", "P2 (2.5 , 0)"], assi: ["x", "y", "O"], intercette: ["(5/2 , 0)", "(0 , 5/4)"] },
  // The view (y from 2.65 to 5.35) leaves out the x axis, and the crossing
  // at −11/2.
  { riga: "r -1 3 2 5", etichette: ["P1 (-1 , 3)", "P2 (2 , 5)"], assi: ["y"], intercette: ["(0 , 11/3)"] },
  // The same point twice, and three times: one label.
  { riga: "r 3 3 3 3", etichette: ["P1 = P2 (3 , 3)"], assi: ["x", "y", "O"] },
  { riga: "a 5 5 5 5 5 5", etichette: ["V1 = V2 = V3 (5 , 5)"], assi: ["x", "y", "O"] },
  { riga: "a 0 0 0 0 0 5", etichette: ["V1 = V2 (0 , 0)", "V3 (0 , 5)"], assi: ["x", "y", "O"] },
  // Points at the view's corners: the labels turn inwards.
  { riga: "a -5 -5 5 5 -5 5", etichette: ["V1 (-5 , -5)", "V2 (5 , 5)", "V3 (-5 , 5)"], assi: ["x", "y", "O"] },
  { riga: "a 5 -5 -5 5 5 5", etichette: ["V1 (5 , -5)", "V2 (-5 , 5)", "V3 (5 , 5)"], assi: ["x", "y", "O"] },
  // Far from the origin: no axes, long tick labels.
  { riga: "a 1000 1000 1001 1000 1000 1001", etichette: ["V1 (1000 , 1000)", "V2 (1001 , 1000)", "V3 (1000 , 1001)"], assi: [] },
  // The longest texts the program writes, in both coordinates.
  { riga: `r ${LUNGO} ${LUNGO} 3.40282e+38 3.40282e+38`, etichette: [`P1 (${LUNGO} , ${LUNGO})`, "P2 (3.40282e+38 , 3.40282e+38)"],
    assi: ["x", "y", "O"] },
  { riga: `a ${LUNGO} ${LUNGO} 3.40282e+38 ${LUNGO} ${LUNGO} 3.40282e+38`,
    etichette: [`V1 (${LUNGO} , ${LUNGO})`, `V2 (3.40282e+38 , ${LUNGO})`, `V3 (${LUNGO} , 3.40282e+38)`], assi: ["x", "y", "O"] },
  { riga: `r ${LUNGO} ${LUNGO} ${LUNGO} -3.40281e+38`, etichette: [`P1 (${LUNGO} , ${LUNGO})`, `P2 (${LUNGO} , -3.40281e+38)`], assi: [] },
  { riga: "r 1.17549e-38 -1.17549e-38 -1.17549e-38 1.17549e-38", etichette: ["P1 (1.17549e-38 , -1.17549e-38)", "P2 (-1.17549e-38 , 1.17549e-38)"],
    assi: ["x", "y", "O"] },
  // Small numbers: long tick labels on the y axis, both crossings out of view.
  { riga: "r 0.001 0.002 0.003 0.001", etichette: ["P1 (0.001 , 0.002)", "P2 (0.003 , 0.001)"], assi: ["x", "y", "O"], intercette: [] },
  // A flat triangle, each axis on its own unit.
  { riga: "a 0 0 1000 0 500 1", etichette: ["V1 (0 , 0)", "V2 (1000 , 0)", "V3 (500 , 1)"], assi: ["x", "y", "O"] },
  // Three points close together, near an axis.
  { riga: "a 0 0 0.1 0 0.05 0.05", etichette: ["V1 (0 , 0)", "V2 (0.1 , 0)", "V3 (0.05 , 0.05)"], assi: ["x", "y", "O"] },
  { riga: "a 0 0 0.5 0.5 1 0", etichette: ["V1 (0 , 0)", "V2 (0.5 , 0.5)", "V3 (1 , 0)"], assi: ["x", "y", "O"] },
  // Two crossings with long exact fractions, and a point beside one of them.
  { riga: "r 16777217 0.000123456 -3e+07 2.000001", etichette: ["P1 (1.67772e+07 , 0.000123456)", "P2 (-3e+07 , 2)"],
    assi: ["x", "y", "O"], intercette: ["(1398256435717375/83328231 , 0)", "(0 , 33558154457217/46777217000000)"] },
  // A crossing's label on a leader, which passes O by, and one whose
  // leader passes P1's label by.
  { riga: "r 0.5 0 5 100", etichette: ["P1 (0.5 , 0)", "P2 (5 , 100)"], assi: ["x", "y", "O"], intercette: ["(1/2 , 0)", "(0 , −100/9)"] },
  { riga: "r -3 1 5 10", etichette: ["P1 (-3 , 1)", "P2 (5 , 10)"], assi: ["x", "y", "O"], intercette: ["(−35/9 , 0)", "(0 , 35/8)"] },
  // P2 and the two crossings crowd the origin's corner, with no room for
  // all: each label goes where it covers the others least, and only one
  // pair touches, by a strip.
  { riga: "r 100 3 -2 0.001", etichette: ["P1 (100 , 3)", "P2 (-2 , 0.001)"], assi: ["x", "y", "O"],
    intercette: ["(−6100/2999 , 0)", "(0 , 61/1020)"], toccano: [["(−6100/2999 , 0)", "P2 (-2 , 0.001)"]] },
];

test("le figure: nessun testo su un altro, nessuno fuori dal disegno", async (t) => {
  for (const c of figure) {
    await t.test(c.riga, () => {
      const { f, t: q, scritte, cerchi } = tutto(battuto(c.riga));
      const etichette = q.etichette.filter((e) => e.classe.startsWith("etichetta"));
      assert.deepEqual(etichette.filter((e) => e.classe === "etichetta").map((e) => e.testo), c.etichette);
      if (c.intercette) assert.deepEqual(etichette.filter((e) => e.classe.includes("intercetta")).map((e) => e.testo), c.intercette);
      assert.deepEqual(q.etichette.filter((e) => !e.classe.startsWith("etichetta")).map((e) => e.testo), c.assi);
      // Every tick has its label: none had to be left out.
      assert.ok(q.tacche_x.every(Boolean) && q.tacche_y.every(Boolean), "le tacche");
      const toccano = [];
      for (const [i, a] of scritte.entries()) {
        const b = a.scatola;
        assert.ok(b.x0 >= 0 && b.y0 >= 0 && b.x1 <= LARGO && b.y1 <= ALTO, `${a.testo} fuori dal disegno: ${JSON.stringify(b)}`);
        for (const o of scritte.slice(i + 1)) {
          if (!si_toccano(b, o.scatola)) continue;
          toccano.push([a.testo, o.testo]);
          // Both still read: they share less than a third of a label's height.
          const comune = Math.min(b.y1, o.scatola.y1) - Math.max(b.y0, o.scatola.y0);
          assert.ok(comune < (b.y1 - b.y0) / 3, `${a.testo} su ${o.testo}: ${comune}`);
        }
        for (const [k, z] of cerchi.entries()) assert.ok(!si_toccano(b, z), `${a.testo} sul cerchio ${k}`);
        // The box holds the text as drawn, in its own type.
        const atteso = scatola_del_testo(a.x, a.y, a.testo, a.corpo, a.ancora);
        assert.ok(atteso.x0 >= b.x0 - 1e-9 && atteso.x1 <= b.x1 + 1e-9, `${a.testo}: la scatola`);
      }
      assert.deepEqual(toccano.map((p) => p.sort()), (c.toccano ?? []).map((p) => [...p].sort()), "i testi che si toccano");
      for (const e of q.etichette) {
        if (!e.guida) continue;
        // A leader is short, and crosses no other text.
        assert.ok(Math.hypot(e.guida.x2 - e.guida.x1, e.guida.y2 - e.guida.y1) <= 100, `${e.testo}: richiamo lungo`);
        for (const o of scritte) if (o !== e) assert.ok(!attraversa(e.guida, o.scatola), `il richiamo di ${e.testo} su ${o.testo}`);
      }
      assert.ok(f.punti.length > 0);
    });
  }
});

test("le etichette al posto più libero", () => {
  // P1 (1 , 2) and P2 (3 , 4) on a line that rises to the right, with
  // its crossings (−1 , 0) and (0 , 1). Each place beside a point costs
  // its rank (0 the upper right, 1 the upper left, 2 the lower right, ...),
  // 2.5 more over an axis and 5 over the line.
  // P1: upper right on the line (5), upper left on the y axis (3.5),
  // lower right free (2). P2: upper right on the line, upper left free (1).
  // (−1 , 0): upper right on the line and the y axis (7.5), lower right on
  // the y axis (4.5), which takes O's place below on the left and below on
  // the right: O goes above on the left (2), 6.5 in all against 7.5.
  // x sits over its axis at the right end, y right of its axis at the top.
  const { f, t: q } = tutto(battuto("r 1 2 3 4"));
  const per = (testo) => q.etichette.find((e) => e.testo === testo).scatola;
  const d = (5 + 4) * Math.SQRT1_2;
  const [p1, p2] = f.punti;
  const c = f.intercette.find((i) => i.valore_y === 0);
  vicino(per("P1 (1 , 2)").x0, p1.x + d, "P1 a destra");
  vicino(per("P1 (1 , 2)").y0, p1.y + d, "P1 sotto");
  vicino(per("P2 (3 , 4)").x1, p2.x - d, "P2 a sinistra");
  vicino(per("P2 (3 , 4)").y1, p2.y - d, "P2 sopra");
  vicino(per("(−1 , 0)").x0, c.x + (4 + 4) * Math.SQRT1_2, "(−1 , 0) a destra");
  vicino(per("(−1 , 0)").y0, c.y + (4 + 4) * Math.SQRT1_2, "(−1 , 0) sotto");
  vicino(per("x").x1, f.riquadro.destra - 3, "x in fondo all'asse");
  vicino(per("x").y1, f.asse_x.y1 - 3, "x sopra l'asse");
  vicino(per("y").x0, f.asse_y.x1 + 4, "y a destra dell'asse");
  vicino(per("y").y0, f.riquadro.alto + 2, "y in cima");
  vicino(per("O").x1, f.origine.x - 4, "O a sinistra");
  vicino(per("O").y1, f.origine.y - 4, "O sopra");
});

test("la misura del carattere", () => {
  // At a scale of 0.9 (the figure 432 px wide), 16 px and 13 px.
  assert.ok(CORPO_ETICHETTA * 0.9 >= 16 && CORPO_TACCA * 0.9 >= 13);
  const { h } = misura("P1", CORPO_ETICHETTA);
  assert.ok(h - 2 * AGIO >= CORPO_ETICHETTA);
});

test("le intersezioni fuori dal disegno, dette", async (t) => {
  const casi = [
    // x = 1/200 and y = 1/400, beyond a view that ends near 0.0034 and 0.0024.
    { riga: "r 0.001 0.002 0.003 0.001",
      detto: "e taglia l'asse x in (1/200 , 0), fuori dal disegno, e l'asse y in (0 , 1/400), fuori dal disegno.",
      sotto: "Fuori dal disegno, la retta taglia l'asse x in (1/200 , 0) e l'asse y in (0 , 1/400)." },
    // Both in view: said as before, and nothing under the forms.
    { riga: "r 1 2 3 4", detto: "e taglia l'asse x in (−1 , 0) e l'asse y in (0 , 1).", sotto: "" },
    { riga: "r 0 0 2 2", detto: "e passa per l'origine O.", sotto: "" },
    // Only the x crossing out of view: y = x/10 + 4 meets it at −40, and
    // the view, from y = 3.6 to 4.5, leaves the origin out.
    { riga: "r 0 4 1 4.1", detto: "e taglia l'asse x in (−40 , 0), fuori dal disegno, e l'asse y in (0 , 4).",
      sotto: "Fuori dal disegno, la retta taglia l'asse x in (−40 , 0)." },
    // The origin itself beyond the drawing.
    { riga: "r 100 100 101 101", detto: "e passa per l'origine (0 , 0), fuori dal disegno.",
      sotto: "Fuori dal disegno, la retta passa per l'origine (0 , 0)." },
  ];
  for (const c of casi) {
    await t.test(c.riga, () => {
      const r = battuto(c.riga);
      const f = figura_di(r);
      const d = descrizione(r, f);
      assert.ok(d.testo.endsWith(c.detto), d.testo);
      assert.ok(d.breve.endsWith(c.detto), d.breve);
      assert.equal(tagli_fuori_dal_disegno(f), c.sotto);
    });
  }
});
