// The record read in each of its shapes, under node: the program's own
// (version 3) and the two that visits kept before the record had a
// version. The same session gives the same result in every view: the
// list's line, the figure, the walk-through and the note; and the rules'
// texts, which the page now writes from the record's indices, as worked
// out by hand.
import assert from "node:assert/strict";
import { test } from "node:test";
import { figura_di, testi } from "../moduli/figura/scritte.js";
import { passi } from "../moduli/sviluppo/passi.js";
import { leggi_resoconto, VERSIONE } from "../moduli/resoconto/resoconto.js";
import { forma_esplicita, forme_del_libro } from "../moduli/testi/scritti.js";
import { conservati } from "./conservati.mjs";
import { resoconti } from "./sotto_node.mjs";

// The session the kept records come from (conservati.mjs).
const SESSIONE = "r 2 3 5 -1 r 3 3 3 3 r 0 0 0 5 r 1000.1 1000.1 1000.3 1000.3 a 0 0 4 0 0 3 a 0.1 0.2 0.3 0.7 1e7 1 e";

// What a person meets of a record: its line in the list, its figure's
// texts and shapes, its steps as written and said, its note.
function viste(r) {
  const f = figura_di(r);
  return {
    elenco: [r.testo, forma_esplicita(r), forme_del_libro(r)],
    figura: { note: f.note, retta: f.retta ?? null, triangolo: f.triangolo ?? null, intercette: f.intercette, etichette: testi(f).etichette },
    passi: passi(r).map((s) => [s.titolo, s.righe, s.parole]),
    nota: r.nota,
  };
}

test("ogni forma del resoconto si legge", async (t) => {
  const ora = await resoconti(SESSIONE, (j) => j);
  assert.ok(ora.every((j) => j.versione === VERSIONE));
  const col_libro = conservati("col_libro");
  const prima = conservati("prima_del_libro");
  assert.ok([...col_libro, ...prima].every((j) => j.versione === undefined));
  for (const [i, j] of ora.entries()) {
    await t.test(`${j.calcolo} ${col_libro[i].testo}`, () => {
      // The same record, read from the program's shape and from the kept one.
      const r = leggi_resoconto(j);
      assert.deepEqual(r, leggi_resoconto(col_libro[i]));
      // From before the book's terms: the same results, figure and note, and
      // the same steps, whose terms are only written otherwise.
      const v = viste(leggi_resoconto(prima[i]));
      const w = viste(r);
      assert.deepEqual([v.elenco, v.figura, v.nota], [w.elenco, w.figura, w.nota]);
      assert.deepEqual(v.passi.map((s) => s[0]), w.passi.map((s) => s[0]));
    });
  }
  // What sets the cases apart: a note, the same point twice, an area.
  const letti = ora.map(leggi_resoconto);
  assert.deepEqual(letti.map((r) => [r.stesso_punto, r.nota !== null]),
                   [[false, false], [true, false], [false, false], [false, true], [false, false], [false, false]]);
});

// The rules' texts, from the record's indices: a difference of two
// products, its second in brackets where negative, and c as its opposite;
// the area's determinant and its half.
test("le regole scritte dalla pagina", async () => {
  const [retta, area, segni] = await resoconti("r 1 -2 3 4 a 0 0 0 3 4 0 a 1 1 -1 0 0 2 e");
  // P1 (1, -2), P2 (3, 4): D0 = 1·-2·1 = -2, D1 = 1·1·3 = 3, D2 = 1·1·4 = 4,
  // S0 = 1·1·1 = 1, S1 = 1·1·4 = 4, S2 = 1·-2·3 = -6.
  assert.deepEqual(retta.combinazioni.map((v) => [v.nome, v.regola, v.sviluppo, v.testo]), [
    ["a", "D0 − S1", "-2 − 4", "-6"],
    ["b", "D1 − S0", "3 − 1", "2"],
    ["c", "−(D2 − S2)", "−(4 − (-6))", "-10"],
    ["equazione", "a·x + b·y = c", "", "-6x +2y = -10"],
  ]);
  // The collected form's constant is D2 − S2 = 10, the opposite of c.
  assert.deepEqual(retta.raccolti.map((t) => [t.negativo, t.modulo]), [[true, "6"], [false, "2"], [false, "10"]]);
  // V1 (0, 0), V2 (0, 3), V3 (4, 0): only S2 = 1·3·4 is not zero.
  assert.deepEqual(area.combinazioni.map((v) => [v.nome, v.regola, v.sviluppo, v.testo]), [
    ["det", "(D0 + D1 + D2) − (S0 + S1 + S2)", "(0 + 0 + 0) − (0 + 0 + 12)", "-12"],
    ["area", "|det| / 2", "|-12| / 2", "6"],
  ]);
  // V1 (1, 1), V2 (-1, 0), V3 (0, 2): D2 = 1·(-1)·2 = -2, S0 = 1·(-1)·1 = -1,
  // S1 = 1·1·2 = 2: a negative term after the first in brackets, the first
  // of a bracket not.
  assert.equal(segni.combinazioni[0].sviluppo, "(0 + 0 + (-2)) − (-1 + 2 + 0)");
  // -0 is negative too: P1 (0, 0), P2 (2, 2) gives c = −(0 − 0) = -0.
  const [zero] = await resoconti("r 0 0 2 2 e");
  assert.deepEqual([zero.combinazioni[2].sviluppo, zero.combinazioni[2].testo, zero.raccolti[2]], ["−(0 − 0)", "-0", { negativo: false, modulo: "0", uno: false }]);
});

test("una versione che la pagina non conosce", () => {
  assert.throws(() => leggi_resoconto({ ...conservati("col_libro")[0], versione: VERSIONE + 1 }), /versione/);
});
