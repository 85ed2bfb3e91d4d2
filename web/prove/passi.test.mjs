// A result's steps at the blackboard, from the records of the program
// built here (the browser build, under node): which cells each step
// lights and what it says, for a line and an area, written out by hand
// from the worksheet. SARRUS_SITO names the built site.
import assert from "node:assert/strict";
import { test } from "node:test";
import { passi } from "../moduli/passi.js";
import { resoconti } from "./sotto_node.mjs";

const COPIE = [[0, 3], [0, 4], [1, 3], [1, 4], [2, 3], [2, 4]];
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
    ["S0", [[0, 4], [1, 3], [2, 2]], "S0, diagonale secondaria: y per 1 per 1, dà il termine 1y"],
    ["S1", [[0, 3], [1, 2], [2, 1]], "S1, diagonale secondaria: x per 1 per 4, dà il termine 4x"],
    ["S2", [[0, 2], [1, 1], [2, 0]], "S2, diagonale secondaria: 1 per 2 per 3, dà il termine noto 6"],
    ["", [], "I termini raccolti: a, dai termini in x, è -2; b, dai termini in y, è 2; " +
             "c, il termine noto portato a destra dell'uguale, è 2."],
    ["", [], "L'equazione: -2x +2y = 2."],
    ["", [], "Le forme del libro: x − y + 1 = 0; y = x + 1"],
  ]);
  assert.deepEqual(p.slice(-3).map((s) => s.righe), [
    ["a = D0 − S1 = 2 − 4 = -2", "b = D1 − S0 = 3 − 1 = 2", "c = −(D2 − S2) = −(4 − 6) = 2"],
    ["a·x + b·y = c", "-2x +2y = 2"],
    ["x − y + 1 = 0", "y = x + 1"],
  ]);
});

test("i termini raccolti, dove due prodotti si leggono uguali", async () => {
  // P1 (0, 1), P2 (5, 1.0000001): a = D0 − S1 = 1 − 1.00000012, which both
  // read 1; P1 = P2 = (3, 3): every difference is of equal products, and
  // zero (c is −0), so nothing to point out, and no book's forms.
  const [vicini, stessi] = await resoconti("r 0 1 5 1.0000001 r 3 3 3 3 e");
  const raccolti = (r) => passi(r).find((s) => s.titolo === "I termini raccolti");
  assert.deepEqual(raccolti(vicini).righe, ["a = D0 − S1 = -1.19209e-07", "b = D1 − S0 = 5 − 0 = 5", "c = −(D2 − S2) = −(0 − 5) = 5"]);
  assert.match(raccolti(vicini).parole, /è 5\. Con sei cifre i due termini si leggono uguali, 1, ma non lo sono: .*e a non è zero\.$/);
  assert.deepEqual(raccolti(stessi).righe, ["a = D0 − S1 = 3 − 3 = 0", "b = D1 − S0 = 3 − 3 = 0", "c = −(D2 − S2) = −(9 − 9) = -0"]);
  assert.doesNotMatch(raccolti(stessi).parole, /uguali/);
  assert.deepEqual(passi(stessi).map((s) => s.titolo).slice(-2), ["I termini raccolti", "L'equazione"]);
});

// What the dialog draws of each step: its lines in pieces that join back
// into them, and the arrows of its own diagonal only.
test("i pezzi delle righe e le frecce di ogni passo", async () => {
  for (const r of await resoconti("r 1 2 3 -4 a 1 1 -1 0 0 2 e")) {
    for (const s of passi(r)) {
      assert.deepEqual(s.pezzi.map((p) => p.join(" ")), s.righe, s.titolo);
      assert.ok(s.pezzi.flat().every((p) => p !== "" && !/^[−+=/·×]$/.test(p)), s.titolo);
      assert.deepEqual(s.frecce, s.diagonale ? [s.diagonale] : [], s.titolo);
    }
  }
});
