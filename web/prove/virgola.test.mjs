// The words for a decimal comma in the answer being typed, under node:
// which number of the line they give, and when the live region says them.
import assert from "node:assert/strict";
import { test } from "node:test";
import { con_il_punto, crea_virgola } from "../moduli/terminale/virgola.js";

test("il numero scritto con la virgola", () => {
  // The line, and the same line as the program's line mode would leave
  // it with its decimal commas made points ("": it has none).
  const casi = [
    ["1,5", "1.5", { voce: 0, testo: "1.5" }],
    ["  +0,5", "  +0.5", { voce: 0, testo: "+0.5" }],
    ["1,", "", null],
    ["", "", null],
    // Of several items, the last with a comma: the one being typed.
    ["1,5 2", "1.5 2", { voce: 0, testo: "1.5" }],
    ["1 2,5", "1 2.5", { voce: 1, testo: "2.5" }],
    ["1,5\t2,5", "1.5\t2.5", { voce: 1, testo: "2.5" }],
    ["1,5 2,", "1.5 2,", { voce: 0, testo: "1.5" }],
    // The item whole, as it would read.
    ["1,2,3", "1.2.3", { voce: 0, testo: "1.2.3" }],
    ["-1,5e3", "-1.5e3", { voce: 0, testo: "-1.5e3" }],
  ];
  for (const [riga, col_punto, atteso] of casi) assert.deepEqual(con_il_punto(riga, col_punto), atteso, riga);
});

test("le parole mostrate e dette una volta", async (t) => {
  // Each step: the line the program reports, the same as an Enter would
  // leave it (at a real only; "": no change), whether an Enter just did,
  // the words shown (null: hidden) and those said at that step.
  const P = "Per i decimali si usa il punto: ";
  const R = (riga) => `${P}ora c'è scritto ${riga}. Invio per mandarlo`;
  const casi = [
    { nome: "un numero scritto cifra per cifra", passi: [["1", "", false, null, []], ["1,", "", false, null, []],
      ["1,5", "1.5", false, P + "1.5", [P + "1.5"]], ["1,52", "1.52", false, P + "1.52", []], ["", "", false, null, []]] },
    { nome: "la virgola tolta e scritta di nuovo", passi: [["1,5", "1.5", false, P + "1.5", [P + "1.5"]], ["1,", "", false, null, []],
      ["1,5", "1.5", false, P + "1.5", [P + "1.5"]]] },
    { nome: "un altro numero nella stessa riga", passi: [["1,5", "1.5", false, P + "1.5", [P + "1.5"]],
      ["1,5 2,5", "1.5 2.5", false, P + "2.5", [P + "2.5"]], ["1,5 2,5 3", "1.5 2.5 3", false, P + "2.5", []]] },
    { nome: "non a un reale", passi: [["1,5", "", false, null, []], ["1,5", "1.5", false, P + "1.5", [P + "1.5"]],
      ["1,5", "", false, null, []]] },
    // The first Enter made the points: said once, the line as it now
    // reads; gone once the line changes, said again for a comma typed anew.
    { nome: "l'Invio che fa i punti", passi: [["1,5", "1.5", false, P + "1.5", [P + "1.5"]],
      [" 1.5 2.5", "", true, R("1.5 2.5"), [R("1.5 2.5")]], [" 1.5 2.5", "", false, null, []],
      ["1.5,", "", false, null, []], ["1.5,2", "1.5.2", false, P + "1.5.2", [P + "1.5.2"]],
      ["1.5.2", "", true, R("1.5.2"), [R("1.5.2")]], ["", "", false, null, []]] },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const nota = { hidden: true, textContent: "", parentElement: null };
      const detti = [];
      const v = crea_virgola({ nota, contenitore: {} }, (testo) => detti.push(testo), { aperto: () => null });
      for (const [riga, col_punto, riscritta, mostrato, detto] of c.passi) {
        const prima = detti.length;
        v.riga(riga, col_punto, riscritta);
        assert.equal(nota.hidden ? null : nota.textContent, mostrato, riga);
        assert.deepEqual(detti.slice(prima), detto, riga);
      }
    });
  }
});
