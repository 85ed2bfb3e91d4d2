// A link does not depend on how often the program looks for keys: the
// same keys, with the program's platform looking for keys typed ahead once
// more at every pause, give the same link and the same screens; and the
// links of version 1 give the same results there too. A link gives back
// what the program was given: a decimal comma that a person's Enter made
// a point is a point again, and the keys of a link made before, or pasted,
// are read as they always were. SARRUS_SITO names the built site.
import assert from "node:assert/strict";
import { test } from "node:test";
import { batti, rifai } from "./rifai.mjs";

// Keys as a person gives them, a piece each time the program waits: typed
// one by one, with a correction; pasted, answering several questions; a
// half line when a pause begins, which ends it; keys of several bytes.
const sessioni = [
  { nome: "a tastiera, con una correzione", battuti: ["r", "\r", "9", "\x7f", "1", "\r", "2", "\r", "3", "\r", "4", "\r", "\r", "q",
                                                      "a", "\r", "0 0", "\r", "4 0 0 3\r", "\x1b[A", " "] },
  { nome: "incollati, e una riga a metà a una pausa", battuti: ["r 1 2 3 4\r", "\r", "\r", "a 0 0 4 0 0 3\rr 0 0 1 1\r5", " ", "\r"] },
];

test("una volta in più a ogni pausa: lo stesso collegamento, le stesse schermate", async (t) => {
  for (const s of sessioni) {
    await t.test(s.nome, async () => {
      const oggi = await batti(s.battuti);
      const domani = await batti(s.battuti, { una_volta_in_piu: true });
      assert.ok(oggi.risultati.length > 0);
      // Version 1 logged every request: it would have told the two apart.
      assert.notEqual(domani.registro.richieste(), oggi.registro.richieste());
      assert.equal(domani.registro.collegamento(), oggi.registro.collegamento());
      assert.equal(domani.uscita, oggi.uscita);
      assert.deepEqual(domani.risultati, oggi.risultati);
      // The link, opened under either, gives back those screens.
      const f = oggi.registro.collegamento();
      for (const una_volta_in_piu of [false, true]) {
        const rifatto = await rifai(f, { una_volta_in_piu });
        assert.equal(rifatto.uscita, oggi.uscita, `una volta in più: ${una_volta_in_piu}`);
        assert.equal(rifatto.registro.collegamento(), f);
      }
    });
  }
});

test("una virgola fatta punto dall'Invio: il collegamento la rifà, quelli di prima no", async (t) => {
  // The first Enter after «1,5» makes it «1.5», the second sends it; the
  // same keys not typed by a person are sent as they are: x is 1, «,5» no
  // number for y, asked again, and the second Enter an empty line.
  const tasti = ["r", "\r", "1,5", "\r", "\r", "2", "\r", "3", "\r", "5", "\r", "\r"];
  const casi = [
    { nome: "battuti", di_persona: true, risultato: "R P1 1.5 2, P2 3 5: L'equazione della retta e' : -3x +1.5y = -1.5" },
    { nome: "incollati, o da un collegamento di prima", di_persona: false,
      risultato: "R P1 1 2, P2 3 5: L'equazione della retta e' : -3x +2y = 1" },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const fatta = await batti(tasti, { di_persona: c.di_persona });
      assert.deepEqual(fatta.risultati, [c.risultato]);
      const f = fatta.registro.collegamento();
      for (const una_volta_in_piu of [false, true]) {
        const rifatta = await rifai(f, { una_volta_in_piu });
        assert.deepEqual(rifatta.risultati, fatta.risultati, `una volta in più: ${una_volta_in_piu}`);
        assert.equal(rifatta.uscita, fatta.uscita);
        assert.equal(rifatta.registro.collegamento(), f);
      }
    });
  }
});
