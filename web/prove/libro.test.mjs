// The school book's forms under node: lines worked out by hand from the
// coordinates as typed, the crossings of the axes, the typed texts the
// exact arithmetic takes and refuses, and the single-precision note.
import assert from "node:assert/strict";
import { test } from "node:test";
import { parti } from "./parti.mjs";
import { dal_decimale, decimale, forme_della_retta, frazione, nota_della_precisione, razionale, si_vede, testo } from "../moduli/libro.js";

const f32 = Math.fround;
// A coordinate as the record carries it: the binary32 value, the screen's
// text and the text the reader took, with its parts.
const k = (letto, testo_schermo = letto) => ({ valore: f32(Number(letto)), testo: testo_schermo, letto, preso: parti(letto) });
const n = (t) => ({ valore: f32(Number(t)), testo: t, scritto: parti(t) });
function retta([x1, y1], [x2, y2], [a, b, c]) {
  return {
    calcolo: "R",
    punti: [{ nome: "P1", x: k(x1), y: k(y1) }, { nome: "P2", x: k(x2), y: k(y2) }],
    risultati: { a: n(a), b: n(b), c: n(c) },
  };
}
function triangolo(vertici, area) {
  return {
    calcolo: "A",
    punti: vertici.map(([x, y], i) => ({ nome: `V${i + 1}`, x: k(x), y: k(y) })),
    risultati: { det: n("0"), area: n(area) },
  };
}

test("le forme della retta", async (t) => {
  // The program's a, b and c (a·x + b·y = c) beside the points; the forms
  // from (y1 − y2)·x + (x2 − x1)·y + (x1·y2 − x2·y1) = 0, by hand.
  const casi = [
    { nome: "intera", p: [["1", "2"], ["3", "4"], ["-2", "2", "2"]],
      implicita: [1n, -1n, 1n], testo: "x − y + 1 = 0", esplicita: ["1", "1"], testo_e: "y = x + 1", intercette: [["-1", "0"], ["0", "1"]] },
    // x + 2y − 2.5 = 0, times 2.
    { nome: "decimale", p: [["0.5", "1"], ["2.5", "0"], ["1", "2", "2.5"]],
      implicita: [2n, 4n, -5n], testo: "2x + 4y − 5 = 0", esplicita: ["-1/2", "5/4"], testo_e: "y = −1/2 x + 5/4",
      intercette: [["5/2", "0"], ["0", "5/4"]] },
    { nome: "verticale", p: [["1", "1"], ["1", "5"], ["-4", "0", "-4"]],
      implicita: [1n, 0n, -1n], testo: "x − 1 = 0", verticale: "1", testo_v: "x = 1", intercette: [["1", "0"]] },
    { nome: "verticale a sinistra", p: [["-1.5", "0"], ["-1.5", "2"], ["-2", "0", "3"]],
      implicita: [2n, 0n, 3n], testo: "2x + 3 = 0", verticale: "-3/2", testo_v: "x = −3/2", intercette: [["-3/2", "0"]] },
    { nome: "orizzontale", p: [["2", "3"], ["12", "3"], ["0", "10", "30"]],
      implicita: [0n, 1n, -3n], testo: "y − 3 = 0", esplicita: ["0", "3"], testo_e: "y = 3", intercette: [["0", "3"]] },
    // Written right to left: a = 0 and b < 0 (0x −5y = −15), the sign
    // turned so that b > 0.
    { nome: "orizzontale da destra a sinistra", p: [["7", "3"], ["2", "3"], ["0", "-5", "-15"]],
      implicita: [0n, 1n, -3n], testo: "y − 3 = 0", esplicita: ["0", "3"], testo_e: "y = 3", intercette: [["0", "3"]] },
    { nome: "l'asse x da destra a sinistra", p: [["5", "0"], ["0", "0"], ["0", "-5", "-0"]],
      implicita: [0n, 1n, 0n], testo: "y = 0", esplicita: ["0", "0"], testo_e: "y = 0", intercette: [["0", "0"]] },
    { nome: "per l'origine", p: [["0", "0"], ["2", "2"], ["-2", "2", "-0"]],
      implicita: [1n, -1n, 0n], testo: "x − y = 0", esplicita: ["1", "0"], testo_e: "y = x", intercette: [["0", "0"]] },
    { nome: "l'asse x", p: [["0", "0"], ["5", "0"], ["0", "5", "0"]],
      implicita: [0n, 1n, 0n], testo: "y = 0", esplicita: ["0", "0"], testo_e: "y = 0", intercette: [["0", "0"]] },
    { nome: "l'asse y", p: [["0", "1"], ["0", "3"], ["-2", "0", "0"]],
      implicita: [1n, 0n, 0n], testo: "x = 0", verticale: "0", testo_v: "x = 0", intercette: [["0", "0"]] },
    // −20x − 0.001y + 0.02 = 0, times −1000.
    { nome: "con l'esponente", p: [["1e-3", "0"], ["0", "2E1"], ["-20", "-0.001", "0.02"]],
      implicita: [20000n, 1n, -20n], testo: "20000x + y − 20 = 0", esplicita: ["-20000", "20"], testo_e: "y = −20000x + 20",
      intercette: [["1/1000", "0"], ["0", "20"]] },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const f = forme_della_retta(retta(...c.p));
      assert.deepEqual([f.implicita.a, f.implicita.b, f.implicita.c], c.implicita);
      assert.equal(testo(f.implicita.pezzi), c.testo);
      assert.deepEqual(f.esplicita && [frazione(f.esplicita.m), frazione(f.esplicita.q)], c.esplicita ?? null);
      if (c.esplicita) assert.equal(testo(f.esplicita.pezzi), c.testo_e);
      assert.equal(f.verticale && frazione(f.verticale.k), c.verticale ?? null);
      if (c.verticale) assert.equal(testo(f.verticale.pezzi), c.testo_v);
      assert.deepEqual(f.intercette.map((p) => [frazione(p.x), frazione(p.y)]), c.intercette);
    });
  }
});

test("le forme che non ci sono", async (t) => {
  await t.test("lo stesso punto due volte, come dice il programma", () => {
    assert.equal(forme_della_retta(retta(["3", "3"], ["3", "3"], ["0", "0", "-0"])), null);
    // Two texts the reader holds as one binary32 value: the program's
    // verdict, not the exact texts, decides.
    assert.equal(forme_della_retta(retta(["1", "1"], ["1.00000001", "1"], ["0", "0", "0"])), null);
  });
  const perche = [
    { nome: "non finita", p: [["1e39", "0"], ["1", "1"], ["-1", "-inf", "-inf"]], motivo: /x di P1 non è un numero finito/ },
    { nome: "ordine sotto −60", p: [["1", "1"], ["2", "0.00001e-56"], ["1", "1", "2"]], motivo: /y di P2, 0\.00001e-56, è fuori/ },
    { nome: "ordine sopra +60", p: [["1e61", "1"], ["2", "1"], ["0", "-inf", "-inf"]], motivo: /non è un numero finito/ },
  ];
  for (const c of perche) {
    await t.test(c.nome, () => {
      const f = forme_della_retta(retta(...c.p));
      assert.match(f.perche, c.motivo);
      assert.equal(f.implicita, undefined);
    });
  }
  // Beyond the digits the program keeps of a typed number (it says so), the
  // exact value is not known: no forms, and no note.
  await t.test("più cifre di quante il programma ne tenga", () => {
    const r = retta(["1", "1"], ["2", "3"], ["-2", "1", "-1"]);
    r.punti[1].y.preso.altre_cifre = true;
    assert.match(forme_della_retta(r).perche, /la coordinata y di P2 ha più cifre significative/);
    assert.equal(nota_della_precisione(r), null);
  });
});

test("i testi letti", async (t) => {
  const accettati = [
    { testo: "2.5", valore: "5/2", ordine: 0 },
    { testo: "-0.0012", valore: "-3/2500", ordine: -3 },
    { testo: "+7", valore: "7", ordine: 0 },
    { testo: ".5", valore: "1/2", ordine: -1 },
    { testo: "5.", valore: "5", ordine: 0 },
    { testo: "1E3", valore: "1000", ordine: 3 },
    { testo: "-0", valore: "0", ordine: 0 },
    { testo: "0e99999999999", valore: "0", ordine: 0 },
    // At the edges of the range, with digits that move the order.
    { testo: "1e-60", valore: `1/1${"0".repeat(60)}`, ordine: -60 },
    { testo: "10e-61", valore: `1/1${"0".repeat(60)}`, ordine: -60 },
    { testo: "9.9e60", valore: `99${"0".repeat(59)}`, ordine: 60 },
    { testo: "4.76837e-07", valore: "476837/1000000000000", ordine: -7 },
  ];
  for (const c of accettati) {
    await t.test(c.testo, () => {
      const l = dal_decimale(parti(c.testo));
      assert.equal(frazione(l.valore), c.valore);
      assert.equal(l.ordine, c.ordine);
    });
  }
  for (const fuori of ["1e-61", "0.00001e-56", "1e61", "99e60", "1e9999999999"]) {
    await t.test(`fuori: ${fuori}`, () => assert.deepEqual(dal_decimale(parti(fuori)), { fuori: true }));
  }
  for (const rifiutato of ["", "-", ".", "e5", "1e", "1.2.3", "inf", "nan", "1,5"]) {
    await t.test(`rifiutato: «${rifiutato}»`, () => assert.equal(dal_decimale(parti(rifiutato)), null));
  }
});

test("i decimali esatti", () => {
  const casi = [
    [razionale(5n, 10000000n), "5e-07"],
    [razionale(1n, 2n ** 20n), "9.5367431640625e-07"],
    [razionale(2n ** 21n + 1n, 2n ** 20n), "2.00000095367431640625"],
    [razionale(0n), "0"],
    [razionale(123456n), "123456"],
    [razionale(1234567n), "1.234567e+06"],
    [razionale(1n, 10000n), "0.0001"],
    [razionale(-1n, 2n), "-0.5"],
    [razionale(1n, 3n), null],
  ];
  for (const [x, atteso] of casi) assert.equal(decimale(x), atteso, frazione(x));
});

test("uno scarto che si vede sullo schermo, al suo limite", () => {
  // "1.23456": the sixth digit's unit is 1e-5, half of it 5e-6.
  assert.equal(si_vede(razionale(1234565n, 1000000n), parti("1.23456")), false);
  assert.equal(si_vede(razionale(12345650001n, 10000000000n), parti("1.23456")), true);
  assert.equal(si_vede(razionale(1234555n, 1000000n), parti("1.23456")), false);
  assert.equal(si_vede(razionale(1234554999n, 1000000000n), parti("1.23456")), true);
  // A zero on the screen agrees with an exact zero only.
  assert.equal(si_vede(razionale(0n), parti("-0")), false);
  assert.equal(si_vede(razionale(1n, 10n ** 50n), parti("0")), true);
});

test("la nota della precisione singola", async (t) => {
  const casi = [
    { nome: "il triangolo piatto", r: triangolo([["0", "0"], ["1", "1"], ["2", "2.000001"]], "4.76837e-07"),
      nota: "2.000001 in precisione singola vale 2.00000095367431640625: per questo l'area è 4.76837e-07 e non 5e-07." },
    { nome: "un triangolo esatto", r: triangolo([["0", "0"], ["4", "0"], ["0", "3"]], "6"), nota: null },
    // 0.1 and 2.5 differ from their binary32 values only beyond what the
    // screen shows: b = 2.4 and c = −0.1 agree.
    { nome: "bit diversi che non si vedono", r: retta(["0.1", "0"], ["2.5", "1"], ["-1", "2.4", "-0.1"]), nota: null },
    // 16777217 is held as 16777216: b is −16777216, shown as
    // -1.67772e+07, which −16777217 rounds to as well.
    { nome: "un intero arrotondato che non si vede", r: retta(["16777217", "0"], ["0", "1"], ["-1", "-1.67772e+07", "-1.67772e+07"]), nota: null },
    // c = 2·1.000001 − 2.000001 = 1e-6; in binary32, 2·(1 + 2^-20) −
    // (2 + 2^-20) = 2^-20.
    { nome: "il termine noto", r: retta(["1", "1.000001"], ["2", "2.000001"], ["-1", "1", "9.53674e-07"]),
      nota: "1.000001 in precisione singola vale 1.00000095367431640625 e 2.000001 vale 2.00000095367431640625: per questo il coefficiente c è 9.53674e-07 e non 1e-06." },
    // Every coordinate exact: 4097·4099 = 16793603 is rounded to 16793604,
    // so c is −16389 where −16388 is exact.
    { nome: "un prodotto arrotondato", r: retta(["4097", "4097"], ["4095", "4099"], ["-2", "-2", "-16389"]),
      nota: "In precisione singola ogni prodotto e ogni differenza si arrotonda a 24 cifre binarie: per questo il coefficiente c è -16389 e non -16388." },
    { nome: "lo stesso punto due volte", r: retta(["1", "1"], ["1.00000001", "1"], ["0", "0", "0"]), nota: null },
    { nome: "un'area infinita", r: triangolo([["-3e38", "0"], ["3e38", "0"], ["0", "3e38"]], "inf"), nota: null },
  ];
  for (const c of casi) await t.test(c.nome, () => assert.equal(nota_della_precisione(c.r), c.nota));
});
