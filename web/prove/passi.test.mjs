// A result's steps at the blackboard, from the records of the program
// built here (the browser build, under node): which cells each step
// lights and what it says, for a line and an area, written out by hand
// from the worksheet. SARRUS_SITO names the built site.
import assert from "node:assert/strict";
import { test } from "node:test";
import { passi } from "../moduli/sviluppo/passi.js";
import { leggi_resoconto } from "../moduli/resoconto/resoconto.js";
import { conservati } from "./conservati.mjs";
import { resoconti } from "./sotto_node.mjs";

const COPIE = [[0, 3], [0, 4], [1, 3], [1, 4], [2, 3], [2, 4]];
const TUTTE = ["D0", "D1", "D2", "S0", "S1", "S2"];
const FOGLIO = "Il foglio: le colonne 3 e 4 ripetono le colonne 0 e 1, così ognuna delle sei diagonali attraversa tre celle, una per riga.";

test("i passi dell'area di (0, 0), (4, 0), (0, 3)", async () => {
  const [r] = await resoconti("a 0 0 4 0 0 3 e");
  //   0 0 1 0 0
  //   4 0 1 4 0
  //   0 3 1 0 3
  assert.deepEqual(passi(r).map((s) => [s.diagonale, s.accese, s.parole]), [
    ["", COPIE, FOGLIO],
    ["D0", [[0, 0], [1, 1], [2, 2]], "D0, diagonale principale: 0 per 0 per 1, dà 0; somma delle principali finora: 0"],
    ["D1", [[0, 1], [1, 2], [2, 3]], "D1, diagonale principale: 0 per 1 per 0, dà 0; somma delle principali finora: 0"],
    ["D2", [[0, 2], [1, 3], [2, 4]], "D2, diagonale principale: 1 per 4 per 3, dà 12; somma delle principali finora: 12"],
    ["S0", [[0, 4], [1, 3], [2, 2]], "S0, diagonale secondaria: 0 per 4 per 1, dà 0; somma delle secondarie finora: 0"],
    ["S1", [[0, 3], [1, 2], [2, 1]], "S1, diagonale secondaria: 0 per 1 per 3, dà 0; somma delle secondarie finora: 0"],
    ["S2", [[0, 2], [1, 1], [2, 0]], "S2, diagonale secondaria: 1 per 0 per 0, dà 0; somma delle secondarie finora: 0"],
    ["", [], "Le sei diagonali insieme: si sommano i prodotti delle principali, D0 = 0, D1 = 0, D2 = 12, " +
             "e si sottraggono quelli delle secondarie, S0 = 0, S1 = 0, S2 = 0."],
    ["", [], "Il determinante: la somma delle principali, 12, meno quella delle secondarie, 0, dà 12."],
    ["", [], "L'area è la metà del valore assoluto del determinante, 12: 6."],
  ]);
});

// The last two steps, for a determinant of each sign and for sums that
// read alike in six digits but differ by 2^-20 − 2^-10.
test("il determinante e l'area, dalle somme dei gruppi", async () => {
  const casi = [
    // V1 (0, 0), V2 (0, 3), V3 (4, 0): S2 = 1·3·4 = 12, the rest 0.
    ["a 0 0 0 3 4 0", ["ΣD = 0", "ΣS = 12", "det = ΣD − ΣS = -12"],
     "Il determinante: la somma delle principali, 0, meno quella delle secondarie, 12, dà -12.",
     ["area = |det| / 2", "= |-12| / 2", "= 6", "Il valore dell'area del triangolo e' = 6"],
     "L'area è la metà del valore assoluto del determinante, -12: 6."],
    // D = 2^40, 2^-20, 0; S = 0, 2^40, 2^-10.
    ["a 1099511627776 0.0009765625 0 1 0.0009765625 1", ["ΣD = 1.09951e+12", "ΣS = 1.09951e+12", "det = ΣD − ΣS = -0.000975609"],
     "Il determinante: la somma delle principali, 1.09951e+12, meno quella delle secondarie, 1.09951e+12, dà -0.000975609. " +
       "Con sei cifre i due termini si leggono uguali, 1.09951e+12, ma non lo sono: il programma li tiene con più cifre di quelle scritte, e det non è zero.",
     ["area = |det| / 2", "= |-0.000975609| / 2", "= 0.000487804", "Il valore dell'area del triangolo e' = 0.000487804"],
     "L'area è la metà del valore assoluto del determinante, -0.000975609: 0.000487804."],
    // V1 (1e30, 1e30), V2 (1e30, 1e30), V3 (0, 0): D0 = S0 = 1e30·1e30·1,
    // past the float's range, so both sums are inf and det = inf − inf is
    // not a number. The sums read alike, but det is no number to be told
    // "not zero"; and -nan is not < 0, so the area keeps its sign.
    ["a 1e30 1e30 1e30 1e30 0 0", ["ΣD = inf", "ΣS = inf", "det = ΣD − ΣS = -nan"],
     "Il determinante: la somma delle principali, inf, meno quella delle secondarie, inf, dà -nan.",
     ["area = |det| / 2", "= |-nan| / 2", "= -nan", "Il valore dell'area del triangolo e' = -nan"],
     "L'area è la metà del valore assoluto del determinante, -nan: -nan."],
  ];
  for (const [tasti, ...attesi] of casi) {
    const [r] = await resoconti(tasti + " e");
    const [det, area] = passi(r).slice(-2);
    assert.deepEqual([det.righe, det.parole, area.righe, area.parole], attesi, tasti);
  }
});

// Each group's running sum keeps the sign of a zero as the determinant's
// own sum would: -0 plus -0 is -0, -0 plus 0 is 0.
test("le somme finora, col segno dello zero", async () => {
  const casi = [
    // V1 (-1, 5), V2 (3, 0), V3 (0, 0):
    //   -1 5 1 -1 5
    //    3 0 1  3 0
    //    0 0 1  0 0
    // D0 = -1·0·1 = -0, D1 = 5·1·0 = 0, D2 = 1·3·0 = 0; S0 = 5·3·1 = 15,
    // S1 = -1·1·0 = -0, S2 = 1·0·0 = 0.
    ["a -1 5 3 0 0 0", ["-0", "0", "0", "15", "15", "15"], "D0",
     "D0, diagonale principale: -1 per 0 per 1, dà -0; somma delle principali finora: -0"],
    // V3 (-0, -0): D1 = 5·1·(-0) and D2 = 1·3·(-0) are -0 too, and so
    // is ΣD to the end; S1 = -1·1·(-0) = 0, S2 = 1·0·(-0) = -0.
    ["a -1 5 3 0 -0 -0", ["-0", "-0", "-0", "15", "15", "15"], "D2",
     "D2, diagonale principale: 1 per 3 per -0, dà -0; somma delle principali finora: -0"],
  ];
  for (const [tasti, somme, nome, parole] of casi) {
    const [r] = await resoconti(tasti + " e");
    const p = passi(r);
    const diagonali = p.filter((s) => s.diagonale);
    assert.deepEqual(diagonali.map((s) => s.righe[1].split(" = ")[1]), somme, tasti);
    assert.equal(diagonali.find((s) => s.diagonale === nome).parole, parole, tasti);
    assert.equal(p.at(-2).righe[0], `ΣD = ${somme[2]}`, tasti);
  }
});

test("i passi della retta per (1, 2) e (3, 4)", async () => {
  const [r] = await resoconti("r 1 2 3 4 e");
  //   x y 1 x y
  //   1 2 1 1 2
  //   3 4 1 3 4
  const p = passi(r);
  assert.deepEqual(p.map((s) => [s.diagonale, s.accese, s.parole]), [
    ["", COPIE, `${FOGLIO} Nella riga 0, x e y stanno per le coordinate del punto della retta.`],
    ["D0", [[0, 0], [1, 1], [2, 2]], "D0, diagonale principale: x per 2 per 1, dà il termine 2x"],
    ["D1", [[0, 1], [1, 2], [2, 3]], "D1, diagonale principale: y per 1 per 3, dà il termine 3y"],
    ["D2", [[0, 2], [1, 3], [2, 4]], "D2, diagonale principale: 1 per 1 per 4, dà il termine noto 4"],
    ["S0", [[0, 4], [1, 3], [2, 2]], "S0, diagonale secondaria: y per 1 per 1, dà il termine y"],
    ["S1", [[0, 3], [1, 2], [2, 1]], "S1, diagonale secondaria: x per 1 per 4, dà il termine 4x"],
    ["S2", [[0, 2], [1, 1], [2, 0]], "S2, diagonale secondaria: 1 per 2 per 3, dà il termine noto 6"],
    ["", [], "Le sei diagonali insieme: si sommano i prodotti delle principali, D0 = 2x, D1 = 3y, D2 = 4, " +
             "e si sottraggono quelli delle secondarie, S0 = y, S1 = 4x, S2 = 6."],
    ["", [], "Lo sviluppo del determinante, posto uguale a zero: i prodotti delle principali, meno quelli delle secondarie " +
             "tra parentesi: 2x + 3y + 4 − (y + 4x + 6) = 0."],
    // a = 2 − 4, b = 3 − 1, D2 − S2 = 4 − 6.
    ["", [], "I termini raccolti: tolta la parentesi, ogni prodotto secondario cambia segno; in fila i termini in x, " +
             "quelli in y e i numeri: 2x − 4x + 3y − y + 4 − 6 = 0, cioè -2x + 2y − 2 = 0."],
    ["", [], "I coefficienti: a, dai termini in x, è -2; b, dai termini in y, è 2; " +
             "c, il termine noto portato a destra dell'uguale, è 2."],
    ["", [], "L'equazione: -2x +2y = 2."],
    ["", [], "Le forme del libro: x − y + 1 = 0; y = x + 1"],
  ]);
  assert.deepEqual(p.slice(-3).map((s) => s.righe), [
    ["a = 2 − 4 = -2", "b = 3 − 1 = 2", "c = −(4 − 6) = 2"],
    ["a·x + b·y = c", "-2x +2y = 2"],
    ["x − y + 1 = 0", "y = x + 1"],
  ]);
});

test("i coefficienti, dove due prodotti si leggono uguali", async () => {
  // P1 (0, 1), P2 (5, 1.0000001): a = D0 − S1 = 1 − 1.00000012, which both
  // read 1; P1 = P2 = (3, 3): every difference is of equal products, and
  // zero (c is −0), so nothing to point out, and no book's forms.
  const [vicini, stessi] = await resoconti("r 0 1 5 1.0000001 r 3 3 3 3 e");
  const raccolti = (r) => passi(r).find((s) => s.titolo === "I coefficienti");
  assert.deepEqual(raccolti(vicini).righe, ["a = -1.19209e-07", "b = 5 − 0 = 5", "c = −(0 − 5) = 5"]);
  assert.match(raccolti(vicini).parole, /è 5\. Con sei cifre i due termini si leggono uguali, 1, ma non lo sono: .*e a non è zero\.$/);
  assert.deepEqual(raccolti(stessi).righe, ["a = 3 − 3 = 0", "b = 3 − 3 = 0", "c = −(9 − 9) = -0"]);
  assert.doesNotMatch(raccolti(stessi).parole, /uguali/);
  assert.deepEqual(passi(stessi).map((s) => s.titolo).slice(-2), ["I coefficienti", "L'equazione"]);
});

// The y axis, P1 (0, 1), P2 (0, 3): -2x + 0y + 0 = 0, whose implicit
// form "x = 0" reads as its vertical one, said once; x = 1 has both.
test("una forma del libro che si legge come l'altra, detta una volta", async () => {
  const [asse, parallela] = await resoconti("r 0 1 0 3 r 1 1 1 5 e");
  assert.deepEqual([passi(asse).at(-1).righe, passi(asse).at(-1).parole], [["x = 0"], "Le forme del libro: x = 0"]);
  assert.deepEqual(passi(parallela).at(-1).righe, ["x − 1 = 0", "x = 1"]);
});

// What the dialog draws of each step: its lines in pieces that join back
// into them, and the arrows of its own diagonal only.
test("i pezzi delle righe e le frecce di ogni passo", async () => {
  for (const r of await resoconti("r 1 2 3 -4 a 1 1 -1 0 0 2 e")) {
    for (const s of passi(r)) {
      assert.deepEqual(s.pezzi.map((p) => p.join(" ")), s.righe, s.titolo);
      assert.ok(s.pezzi.flat().every((p) => p !== "" && !/^[−+=/·×]$/.test(p)), s.titolo);
      assert.deepEqual(s.frecce, s.diagonale ? [s.diagonale] : s.titolo === "Le sei diagonali" ? TUTTE : [], s.titolo);
    }
  }
});

// The line as the book writes it, step by step from the six products: each
// with its factors (in brackets where negative) and its term, all six
// together, the determinant set to zero, its terms collected, the
// coefficients and the program's equation. A term's coefficient of size 1
// is left out only where it is exactly 1; a zero product is written 0, its
// sign kept as the program's -0 has it.
test("la retta come la scrive il libro", async () => {
  const casi = [
    // P1 (2, 3), P2 (5, -1):
    //   x  y 1 x  y
    //   2  3 1 2  3
    //   5 -1 1 5 -1
    // D0 = x·3·1, D1 = y·1·5, D2 = 1·2·(-1), S0 = y·2·1, S1 = x·1·(-1),
    // S2 = 1·3·5; a = 3 − (-1) = 4, b = 5 − 2 = 3, D2 − S2 = -2 − 15 = -17.
    ["r 2 3 5 -1",
     ["D0 = x · 3 · 1 = 3x", "D1 = y · 1 · 5 = 5y", "D2 = 1 · 2 · (-1) = -2",
      "S0 = y · 2 · 1 = 2y", "S1 = x · 1 · (-1) = -x", "S2 = 1 · 3 · 5 = 15"],
     ["D0 = 3x, D1 = 5y, D2 = -2", "S0 = 2y, S1 = -x, S2 = 15"],
     ["D0 + D1 + D2 − (S0 + S1 + S2) = 0", "3x + 5y − 2 − (2y − x + 15) = 0"],
     ["3x + x + 5y − 2y − 2 − 15 = 0", "4x + 3y − 17 = 0"],
     ["a = 3 − (-1) = 4", "b = 5 − 2 = 3", "c = −(-2 − 15) = 17"], "4x +3y = 17"],
    // The same with y2 = -1.0000001, which single precision holds as
    // -(1 + 2^-23): S1 reads -1 and is not -1, so its 1 stays; D2 is
    // -(2 + 2^-22), which reads -2. a = 3 + 1 + 2^-23 rounds to 4, and
    // D2 − S2 = -(17 + 2^-22) to -17.
    ["r 2 3 5 -1.0000001",
     ["D0 = x · 3 · 1 = 3x", "D1 = y · 1 · 5 = 5y", "D2 = 1 · 2 · (-1) = -2",
      "S0 = y · 2 · 1 = 2y", "S1 = x · 1 · (-1) = -1x", "S2 = 1 · 3 · 5 = 15"],
     ["D0 = 3x, D1 = 5y, D2 = -2", "S0 = 2y, S1 = -1x, S2 = 15"],
     ["D0 + D1 + D2 − (S0 + S1 + S2) = 0", "3x + 5y − 2 − (2y − 1x + 15) = 0"],
     ["3x + 1x + 5y − 2y − 2 − 15 = 0", "4x + 3y − 17 = 0"],
     ["a = 3 − (-1) = 4", "b = 5 − 2 = 3", "c = −(-2 − 15) = 17"], "4x +3y = 17"],
    // Through the origin, P1 (0, 0), P2 (1, 1):
    //   x y 1 x y
    //   0 0 1 0 0
    //   1 1 1 1 1
    // Four products are 0; D1 = y, S1 = x. a = 0 − 1 = -1, b = 1 − 0 = 1,
    // D2 − S2 = 0 − 0 = 0, so c = -0.
    ["r 0 0 1 1",
     ["D0 = x · 0 · 1 = 0", "D1 = y · 1 · 1 = y", "D2 = 1 · 0 · 1 = 0",
      "S0 = y · 0 · 1 = 0", "S1 = x · 1 · 1 = x", "S2 = 1 · 0 · 1 = 0"],
     ["D0 = 0, D1 = y, D2 = 0", "S0 = 0, S1 = x, S2 = 0"],
     ["D0 + D1 + D2 − (S0 + S1 + S2) = 0", "0 + y + 0 − (0 + x + 0) = 0"],
     ["0 − x + y − 0 + 0 − 0 = 0", "-x + y + 0 = 0"],
     ["a = 0 − 1 = -1", "b = 1 − 0 = 1", "c = −(0 − 0) = -0"], "-1x +1y = -0"],
    // A -0 coordinate, P1 (0, 1), P2 (-0, 3):
    //   x  y 1  x y
    //   0  1 1  0 1
    //  -0  3 1 -0 3
    // D1 = y·1·(-0) = -0 and S2 = 1·1·(-0) = -0, which out of the brackets
    // is + 0; b = -0 − 0 = -0, D2 − S2 = 0 − (-0) = 0.
    ["r 0 1 -0 3",
     ["D0 = x · 1 · 1 = x", "D1 = y · 1 · (-0) = -0", "D2 = 1 · 0 · 3 = 0",
      "S0 = y · 0 · 1 = 0", "S1 = x · 1 · 3 = 3x", "S2 = 1 · 1 · (-0) = -0"],
     ["D0 = x, D1 = -0, D2 = 0", "S0 = 0, S1 = 3x, S2 = -0"],
     ["D0 + D1 + D2 − (S0 + S1 + S2) = 0", "x − 0 + 0 − (0 + 3x − 0) = 0"],
     ["x − 3x − 0 − 0 + 0 + 0 = 0", "-2x − 0y + 0 = 0"],
     ["a = 1 − 3 = -2", "b = -0 − 0 = -0", "c = −(0 − (-0)) = -0"], "-2x -0y = -0"],
  ];
  for (const [tasti, prodotti, tutte, sviluppo, raccolti, coefficienti, equazione] of casi) {
    const [r] = await resoconti(tasti + " e");
    const p = passi(r);
    assert.deepEqual(p.slice(1, 7).map((s) => s.righe[0]), prodotti, tasti);
    assert.deepEqual(p.slice(7, 12).map((s) => [s.titolo, s.righe, s.frecce]), [
      ["Le sei diagonali", tutte, TUTTE],
      ["Lo sviluppo", sviluppo, []],
      ["I termini raccolti", raccolti, []],
      ["I coefficienti", coefficienti, []],
      ["L'equazione", ["a·x + b·y = c", equazione], []],
    ], tasti);
    assert.equal(r.testo, equazione, tasti);
  }
  // The words of a coefficient that reads 1 and is not, beside one that is.
  const [uno, quasi] = await resoconti("r 2 3 5 -1 r 2 3 5 -1.0000001 e");
  assert.deepEqual([uno, quasi].map((r) => passi(r)[5].parole), [
    "S1, diagonale secondaria: x per 1 per -1, dà il termine -x",
    "S1, diagonale secondaria: x per 1 per -1, dà il termine -1x. " +
      "Con sei cifre si legge -1, ma non è esattamente -1: per questo il coefficiente resta scritto",
  ]);
});

// The area's products with their factors, negative ones in brackets (the
// first too), each group's running sum named for its own group, and the six
// together before the determinant.
test("i prodotti dell'area, con le parentesi", async () => {
  const casi = [
    // V1 (1, 1), V2 (-1, 0), V3 (0, 2):
    //    1 1 1  1 1
    //   -1 0 1 -1 0
    //    0 2 1  0 2
    // D = 0, 0, -2 (sums 0, 0, -2); S = -1, 2, 0 (sums -1, 1, 1).
    ["a 1 1 -1 0 0 2",
     [["D0 = 1 · 0 · 1 = 0", "ΣD finora = 0"], ["D1 = 1 · 1 · 0 = 0", "ΣD finora = 0"],
      ["D2 = 1 · (-1) · 2 = -2", "ΣD finora = -2"], ["S0 = 1 · (-1) · 1 = -1", "ΣS finora = -1"],
      ["S1 = 1 · 1 · 2 = 2", "ΣS finora = 1"], ["S2 = 1 · 0 · 0 = 0", "ΣS finora = 1"]],
     ["D0 = 0, D1 = 0, D2 = -2", "S0 = -1, S1 = 2, S2 = 0"], "det = ΣD − ΣS = -3"],
    // V1 (-1, 5), V2 (3, 0), V3 (0, 0):
    //   -1 5 1 -1 5
    //    3 0 1  3 0
    //    0 0 1  0 0
    // D = -0, 0, 0 (sums -0, 0, 0); S = 15, -0, 0 (sums 15, 15, 15).
    ["a -1 5 3 0 0 0",
     [["D0 = (-1) · 0 · 1 = -0", "ΣD finora = -0"], ["D1 = 5 · 1 · 0 = 0", "ΣD finora = 0"],
      ["D2 = 1 · 3 · 0 = 0", "ΣD finora = 0"], ["S0 = 5 · 3 · 1 = 15", "ΣS finora = 15"],
      ["S1 = (-1) · 1 · 0 = -0", "ΣS finora = 15"], ["S2 = 1 · 0 · 0 = 0", "ΣS finora = 15"]],
     ["D0 = -0, D1 = 0, D2 = 0", "S0 = 15, S1 = -0, S2 = 0"], "det = ΣD − ΣS = -15"],
  ];
  for (const [tasti, prodotti, tutte, det] of casi) {
    const [r] = await resoconti(tasti + " e");
    const p = passi(r);
    assert.deepEqual(p.slice(1, 7).map((s) => s.righe), prodotti, tasti);
    assert.deepEqual(p.slice(7).map((s) => [s.titolo, s.frecce]),
                     [["Le sei diagonali", TUTTE], ["Il determinante", []], ["L'area", []]], tasti);
    assert.deepEqual([p[7].righe, p[8].righe[2]], [tutte, det], tasti);
  }
});

// Where a line may break: never inside a term with its sign, a bracketed
// factor or a fraction with its symbol.
test("i pezzi che non si spezzano", async () => {
  // P1 (2, 3), P2 (5, -1) as above; P1 (1, 2), P2 (3, 1): y = −1/2 x + 5/2.
  const [r, f] = await resoconti("r 2 3 5 -1 r 1 2 3 1 e");
  const p = passi(r);
  assert.deepEqual(p[5].pezzi, [["S1", "= x", "· 1", "· (-1)", "= -x"]]);
  assert.deepEqual(p[8].pezzi[1], ["3x", "+ 5y", "− 2", "− (2y", "− x", "+ 15)", "= 0"]);
  assert.deepEqual(p[10].pezzi[2], ["c", "= −(-2", "− 15)", "= 17"]);
  assert.deepEqual(passi(f).at(-1).pezzi, [["x", "+ 2y", "− 5", "= 0"], ["y", "= −1/2 x", "+ 5/2"]]);
});

// A record kept in a visit from before the program wrote each product's
// magnitude and the collected terms still gives its steps: each negative
// term in brackets after a plus, and the collected form left at its
// first line.
test("i passi di un risultato conservato da prima", async () => {
  const r = leggi_resoconto(conservati("prima_del_libro")[0]);
  const [nuovo] = await resoconti("r 2 3 5 -1 e");
  const p = passi(r);
  assert.deepEqual([p[5].righe, p[8].righe[1], p[9].righe], [
    ["S1 = x · 1 · (-1) = (-1)x"], "3x + 5y + (-2) − (2y + (-1)x + 15) = 0", ["3x − (-1)x + 5y − 2y + (-2) − 15 = 0"],
  ]);
  assert.deepEqual(p.map((s) => s.titolo), passi(nuovo).map((s) => s.titolo));
});
