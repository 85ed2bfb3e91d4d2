// The words for a decimal comma in the answer being typed, under node:
// which number of the line they give, and when the live region says them.
import assert from "node:assert/strict";
import { test } from "node:test";
import { con_il_punto, crea_virgola } from "../moduli/virgola.js";

test("il numero scritto con la virgola", () => {
  const casi = [
    ["1,5", { voce: 0, testo: "1.5" }],
    ["-2,75", { voce: 0, testo: "-2.75" }],
    ["  +0,5", { voce: 0, testo: "+0.5" }],
    // Not yet, or not a decimal at all: a digit must stand on each side.
    ["1,", null],
    [",5", null],
    ["a,b", null],
    ["a,5", null],
    ["1,a", null],
    ["1.5", null],
    ["", null],
    // Of several items, the last with a comma: the one being typed.
    ["1,5 2", { voce: 0, testo: "1.5" }],
    ["1 2,5", { voce: 1, testo: "2.5" }],
    ["1,5\t2,5", { voce: 1, testo: "2.5" }],
    // Every comma between digits of the item, and nothing else of it.
    ["1,2,3", { voce: 0, testo: "1.2.3" }],
    ["1,5e3", { voce: 0, testo: "1.5e3" }],
    ["1,,5", null],
  ];
  for (const [riga, atteso] of casi) assert.deepEqual(con_il_punto(riga), atteso, riga);
});

test("le parole mostrate e dette una volta", async (t) => {
  // Each step: the line the program reports, whether it reads a real, the
  // words shown (null: hidden) and those said at that step.
  const P = "Per i decimali si usa il punto: ";
  const casi = [
    { nome: "un numero scritto cifra per cifra", passi: [["1", true, null, []], ["1,", true, null, []],
      ["1,5", true, P + "1.5", [P + "1.5"]], ["1,52", true, P + "1.52", []], ["", true, null, []]] },
    { nome: "la virgola tolta e scritta di nuovo", passi: [["1,5", true, P + "1.5", [P + "1.5"]], ["1,", true, null, []],
      ["1,5", true, P + "1.5", [P + "1.5"]]] },
    { nome: "un altro numero nella stessa riga", passi: [["1,5", true, P + "1.5", [P + "1.5"]],
      ["1,5 2,5", true, P + "2.5", [P + "2.5"]], ["1,5 2,5 3", true, P + "2.5", []]] },
    { nome: "non a un reale", passi: [["1,5", false, null, []], ["1,5", true, P + "1.5", [P + "1.5"]],
      ["1,5", false, null, []]] },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const nota = { hidden: true, textContent: "", parentElement: null };
      const detti = [];
      const v = crea_virgola({ nota, contenitore: {} }, (testo) => detti.push(testo), { aperto: () => null });
      for (const [riga, reale, mostrato, detto] of c.passi) {
        const prima = detti.length;
        v.riga(riga, reale);
        assert.equal(nota.hidden ? null : nota.textContent, mostrato, riga);
        assert.deepEqual(detti.slice(prima), detto, riga);
      }
    });
  }
});
