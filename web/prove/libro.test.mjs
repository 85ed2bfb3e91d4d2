// The school book's forms under node: lines worked out by hand from the
// coordinates as typed, the crossings of the axes, the typed texts the
// exact arithmetic takes and refuses, and the single-precision note.
import assert from "node:assert/strict";
import { test } from "node:test";
import { parti } from "./parti.mjs";
import { circa, dal_decimale, decimale, forme_della_retta, frazione, nota_della_precisione, razionale, si_vede, testo } from "../moduli/resoconto/libro.js";

const f32 = Math.fround;
// A coordinate as the record carries it: the binary32 value, the screen's
// text and the text the reader took, with its parts.
const k = (letto, testo_schermo = letto) => ({ valore: f32(Number(letto)), testo: testo_schermo, letto, preso: parti(letto) });
const n = (t, valore) => ({ valore, testo: t, scritto: parti(t) });
// The worksheet of rows (a, b, 1), columns 3 and 4 repeating 0 and 1, and
// its six products as the program takes them, rounded to binary32 after
// each factor (a product of two binary32 values is exact in a double), with
// the screen's texts where a case gives them.
const celle = [0, 1, 2].flatMap((s) => [0, 1, 2].map((d) => [0, 1, 2].map((i) => [i, s ? 4 - d - i : d + i])));
function foglio(righe, testi) {
  const f = righe.map((r) => [...r, 1, ...r].map((valore) => ({ valore, testo: String(valore), simbolo: "" })));
  const prodotti = celle.map((c, j) => {
    const nome = `${j < 3 ? "D" : "S"}${j % 3}`;
    const valore = c.reduce((p, [i, l]) => f32(p * f[i][l].valore), 1);
    return { nome, tipo: j < 3 ? "principale" : "secondaria", celle: c, valore, testo: testi[nome] ?? String(valore) };
  });
  return { foglio: f, prodotti, p: prodotti.map((x) => x.valore) };
}
// The line: a = D0 − S1, b = D1 − S0, c = −(D2 − S2), each difference one
// binary32 subtraction; `valori` stands in for the program's where a case
// needs a value it would not give.
function retta([x1, y1], [x2, y2], [a, b, c], { prodotti = {}, valori = {} } = {}) {
  const punti = [{ nome: "P1", x: k(x1), y: k(y1) }, { nome: "P2", x: k(x2), y: k(y2) }];
  const { foglio: f, prodotti: pr, p } = foglio([[1, 1], ...punti.map((q) => [q.x.valore, q.y.valore])], prodotti);
  const tra = { a: [0, 4], b: [1, 3], c: [2, 5] };
  const v = { a: f32(p[0] - p[4]), b: f32(p[1] - p[3]), c: -f32(p[2] - p[5]), ...valori };
  return {
    calcolo: "R", foglio: f, prodotti: pr, punti,
    combinazioni: ["a", "b", "c"].map((nome) => ({ nome, tra: tra[nome] })),
    risultati: { a: n(a, v.a), b: n(b, v.b), c: n(c, v.c) },
    // The program's verdict, as its record gives it.
    stesso_punto: [v.a, v.b, v.c].every((x) => x === 0),
  };
}
// The area: |(D0 + D1 + D2) − (S0 + S1 + S2)| / 2, the sums in double
// precision (as wide as the program's for these cases).
function triangolo(vertici, area, prodotti = {}) {
  const punti = vertici.map(([x, y], i) => ({ nome: `V${i + 1}`, x: k(x), y: k(y) }));
  const { foglio: f, prodotti: pr, p } = foglio(punti.map((q) => [q.x.valore, q.y.valore]), prodotti);
  const det = f32(p[0] + p[1] + p[2] - (p[3] + p[4] + p[5]));
  return { calcolo: "A", foglio: f, prodotti: pr, punti, risultati: { det: n("0", det), area: n(area, f32(Math.abs(det) / 2)) } };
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

test("sei cifre significative", () => {
  const casi = [
    [razionale(5371003n, 2n ** 29n), "circa 0.0100043"], // 0.010004272…
    [razionale(-26834304041n, 2n ** 28n), "circa -99.9656"], // −99.965572…
    [razionale(1n, 2n ** 20n), "circa 9.53674e-07"], // 9.5367431640625e-07
    // Six digits exactly, on either edge of [10^5, 10^6) once scaled.
    [razionale(123456n, 100000n), "1.23456"],
    [razionale(100000n), "100000"],
    [razionale(1000000n), "1e+06"],
    [razionale(16777217n), "circa 1.67772e+07"],
    // Half a unit of the sixth digit goes up, away from zero; just below
    // it, down.
    [razionale(1234565n, 1000000n), "circa 1.23457"],
    [razionale(-1234565n, 1000000n), "circa -1.23457"],
    [razionale(12345649n, 10000000n), "circa 1.23456"],
    [razionale(9999995n, 10n), "circa 1e+06"],
    [razionale(0n), "0"],
  ];
  for (const [x, atteso] of casi) assert.equal(circa(x), atteso, frazione(x));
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
  // 1000.1, 1000.2 and 1000.3 lie in [512, 1024), where binary32 values are
  // 2^-14 apart: 1000.1 · 2^14 = 16385638.4, held as 16385638 · 2^-14 =
  // 1000.0999755859375; 1000.2 as 16387277 · 2^-14 = 1000.20001220703125;
  // 1000.3 as 16388915 · 2^-14 = 1000.29998779296875; 1000.5 exactly.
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
    // (2 + 2^-20) = 2^-20, each product exact.
    { nome: "il termine noto", r: retta(["1", "1.000001"], ["2", "2.000001"], ["-1", "1", "9.53674e-07"]),
      nota: "1.000001 in precisione singola vale 1.00000095367431640625 e 2.000001 vale 2.00000095367431640625: per questo il coefficiente c è 9.53674e-07 e non 1e-06." },
    // Every coordinate exact: D2 = 4097·4099 = 16793603 lies in [2^24,
    // 2^25), where values are 2 apart, and is rounded to 16793604 (a tie,
    // to even); S2 = 4097·4095 = 16777215. c is −16389 where −16388 is exact.
    { nome: "un prodotto arrotondato", r: retta(["4097", "4097"], ["4095", "4099"], ["-2", "-2", "-16389"], { prodotti: { D2: "1.67936e+07" } }),
      nota: "Ogni prodotto si arrotonda in precisione singola, che vicino a D2 = 1.67936e+07 va a passi di 2: per questo il coefficiente c è -16389 e non -16388." },
    // Exactly, det = (1000.2 − 1000.1)·(1000.3 − 1000.1) = 0.02, the area
    // 0.01. As held: (16387277 − 16385638)·(16388915 − 16385638)·2^-28 =
    // 1639·3277·2^-28 = 5371003·2^-28, the area 5371003·2^-29 =
    // 0.01000427268445491790771484375, 0.0100043 to six digits: the
    // coordinates move it by 4.3e-6, less than a tenth of 0.01. Each
    // product is near 1.0002e+06, in [2^19, 2^20) where values are 2^-4
    // apart: D0 = D1 = S2 = 1000.1² as held round to 1000199.9375, D2 (the
    // largest) to 1000500.0625, S0 to 1000300, S1 to 1000400, and the two
    // sums are both 3000899.9375.
    { nome: "l'area 0 dei prodotti", r: triangolo([["1000.1", "1000.1"], ["1000.2", "1000.1"], ["1000.1", "1000.3"]], "0", { D2: "1.0005e+06" }),
      nota: "Con le coordinate in precisione singola l'area sarebbe circa 0.0100043, ma ogni prodotto si arrotonda in precisione singola, che vicino a D2 = 1.0005e+06 va a passi di 0.0625: per questo l'area è 0 e non 0.01." },
    // a = 1000.2 − 1000.5 and b = 1000.3 − 1000.1 come from exact
    // products: as held, a = −4915·2^-14 = −0.29998779296875 and b =
    // 3277·2^-14 = 0.20001220703125, all of the difference. c = 1000.3·1000.2
    // − 1000.1·1000.5 = −99.99; as held (16388915·16387277 −
    // 16385638·16392192)·2^-28 = −26834304041·2^-28 =
    // −99.9655725099146366119384765625 (−99.9656 to six digits), 0.0244 of
    // the whole 0.0525. The products, in [2^19, 2^20): D2 = 1000.1·1000.5
    // as held = 1000600.0256 rounds to 1000600 (the larger), S2 =
    // 1000.2·1000.3 as held = 1000500.0600 to 1000500.0625, and −(D2 − S2)
    // = −99.9375, another 0.0281.
    { nome: "la retta: le coordinate e i prodotti", r: retta(["1000.1", "1000.2"], ["1000.3", "1000.5"], ["-0.299988", "0.200012", "-99.9375"], { prodotti: { D2: "1.0006e+06" } }),
      nota: "1000.1 in precisione singola vale 1000.0999755859375, 1000.2 vale 1000.20001220703125 e 1000.3 vale 1000.29998779296875: per questo il coefficiente a è -0.299988 e non -0.3 e il coefficiente b è 0.200012 e non 0.2. Con le coordinate in precisione singola il coefficiente c sarebbe circa -99.9656, ma ogni prodotto si arrotonda in precisione singola, che vicino a D2 = 1.0006e+06 va a passi di 0.0625: per questo il coefficiente c è -99.9375 e non -99.99." },
    // Each text typed twice, and each coordinate in two cells: each named
    // once. a = 1000.1 − 1000.3 as held = −3277·2^-14 = −0.20001220703125;
    // c = 1000.3·1000.1 − 1000.1·1000.3 = 0, and D2 and S2 are the same
    // product: c is −0, as exact as the screen shows.
    { nome: "lo stesso testo in più coordinate", r: retta(["1000.1", "1000.1"], ["1000.3", "1000.3"], ["-0.200012", "0.200012", "-0"]),
      nota: "1000.1 in precisione singola vale 1000.0999755859375 e 1000.3 vale 1000.29998779296875: per questo il coefficiente a è -0.200012 e non -0.2 e il coefficiente b è 0.200012 e non 0.2." },
    // V1 = V2 = (2^50, 2^50), V3 (2^-50, −2^50): the area is 0, and every
    // coordinate and product is exact: D0 = 2^100, D1 = 1, D2 = −2^100,
    // S0 = 2^100, S1 = −2^100, S2 = 1. The first sum loses its 1 beside
    // 2^100, the second keeps it: det = −1, the area 0.5.
    { nome: "la somma dei prodotti", r: triangolo([["1125899906842624", "1125899906842624"], ["1125899906842624", "1125899906842624"],
                                                   ["8.8817841970012523233890533447265625e-16", "-1125899906842624"]], "0.5"),
      nota: "La somma dei prodotti si arrotonda: per questo l'area è 0.5 e non 0." },
    // The area is 1e-46 / 2 = 5e-47; 1e-23 is held as 6338253·2^-99 =
    // 9.9999999982e-24, the area then 4.9999999982e-47. The one product
    // that is not 0, D2 = 1e-23², lies below 2^-150 (half of the smallest
    // binary32 value, 2^-149 = 1.40129846e-45) and rounds to 0, as do all six.
    { nome: "prodotti troppo piccoli", r: triangolo([["0", "0"], ["1e-23", "0"], ["0", "1e-23"]], "0"),
      nota: "Con le coordinate in precisione singola l'area sarebbe circa 5e-47, ma ogni prodotto si arrotonda in precisione singola, che vicino a D0 = 0 va a passi di circa 1.4013e-45: per questo l'area è 0 e non 5e-47." },
    // At a tenth of the whole difference, exactly, and just below. 1 +
    // 2^-24 = 1.000000059604644775390625 is a tie, held as 1 (to even): it
    // moves a = y1 − y2 by −2^-24. With a program's a of 1 − 9·2^-24 =
    // 0.999999463558197021484375 (a value it would not give: one binary32
    // subtraction of 1 and 0 is exact), the whole is −10·2^-24 and the
    // coordinate a tenth of it; with 1 − 10·2^-24 =
    // 0.99999940395355224609375, the whole is −11·2^-24.
    { nome: "un decimo dello scarto", r: retta(["0", "1.000000059604644775390625"], ["1", "0"], ["0.999999", "1", "1"], { valori: { a: 1 - 9 * 2 ** -24 } }),
      nota: "1.000000059604644775390625 in precisione singola vale 1. Con le coordinate in precisione singola il coefficiente a sarebbe 1, ma la differenza dei prodotti si arrotonda: per questo il coefficiente a è 0.999999 e non 1.000000059604644775390625." },
    { nome: "meno di un decimo dello scarto", r: retta(["0", "1.000000059604644775390625"], ["1", "0"], ["0.999999", "1", "1"], { valori: { a: 1 - 10 * 2 ** -24 } }),
      nota: "Con le coordinate in precisione singola il coefficiente a sarebbe 1, ma la differenza dei prodotti si arrotonda: per questo il coefficiente a è 0.999999 e non 1.000000059604644775390625." },
    { nome: "lo stesso punto due volte", r: retta(["1", "1"], ["1.00000001", "1"], ["0", "0", "0"]), nota: null },
    { nome: "un'area infinita", r: triangolo([["-3e38", "0"], ["3e38", "0"], ["0", "3e38"]], "inf"), nota: null },
  ];
  for (const c of casi) await t.test(c.nome, () => assert.equal(nota_della_precisione(c.r), c.nota));
});
