// A link does not depend on how often the program looks for keys: the
// same keys, with the program's platform looking for keys typed ahead once
// more at every pause, give the same link and the same screens; and the
// links of version 1 give the same results there too. SARRUS_SITO names
// the built site.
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
      assert.notEqual(domani.registro.frammento(), oggi.registro.frammento());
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
