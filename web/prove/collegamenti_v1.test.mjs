// Links made by the page while its links were version 1, copied from
// sessions in Chromium as a person made them, each with what it gives:
// every result, as its points were read and as its line says, and the
// last three lines with text on the screen where the link ends. A teacher's link in last
// year's homework must open the same in this version and every later one.
// SARRUS_SITO names the built site.
import assert from "node:assert/strict";
import { test } from "node:test";
import { rifai } from "./rifai.mjs";
import { testo_pausa as pausa } from "./schermate.mjs";

const area = "Il valore dell'area del triangolo e' = 6";
const collegamenti = [
  { nome: "da tastiera: una retta, un'area, un tasto a ogni pausa",
    frammento: "sessione=AQJyAg0CMQINAjICDQIzAg0CNAINAQINAQINAmECDQIwAg0CMAINAjQCDQIwAg0CMAINAjMCDQECDQGL5971",
    risultati: ["R P1 1 2, P2 3 4: L'equazione della retta e' : -2x +2y = 2",
                "A V1 0 0, V2 4 0, V3 0 3: Il valore dell'area del triangolo e' = 6"],
    fine: `2 | 0 3 1 | / ${area} / ${pausa}` },
  // A paste that answers several questions; at the menu, an area, a line
  // typed ahead of it and a half line that ends the pause before the
  // area's result: the line is computed after the area.
  { nome: "scritti in anticipo, e una riga a metà all'inizio di una pausa",
    frammento: "sessione=ARRyIDEgMiAzIDQNAQINAQINMmEgMCAwIDQgMCAwIDMNciAwIDAgMSAxDTUBAQIgAY9kkpc",
    risultati: ["R P1 1 2, P2 3 4: L'equazione della retta e' : -2x +2y = 2",
                "A V1 0 0, V2 4 0, V3 0 3: Il valore dell'area del triangolo e' = 6"],
    fine: `Coordinate del punto P2 : / inserisci il valore di x : inserisci il valore di y : / ${pausa}` },
  // 9 then Backspace; abc refused; 77 wiped by Ctrl+U; "1,5" at P2's x
  // gives x = 1 and leaves ",5" to y, refused; an arrow ends the pause.
  { nome: "correzioni, un valore illeggibile e una virgola",
    frammento: "sessione=AQJyAg0COQJ_AjECDQJhAmICYwINAjcCNwIVAjICDQIxAiwCNQINAjQCDQEGG1tBAd-JOQ8",
    risultati: ["R P1 1 2, P2 1 4: L'equazione della retta e' : -2x 0y = -2"],
    fine: `1 4 1 / L'equazione della retta e' : -2x 0y = -2 / ${pausa}` },
  { nome: "una scelta sbagliata, un'area, e un'altra a metà",
    frammento: "sessione=AQJ4Ag0BAg0CYQINAi0CMQINAjACDQIxAg0CMAINAjACDQIyAi4CNQINAQINAQINAmECDQIwAg07yNzC",
    risultati: ["A V1 -1 0, V2 1 0, V3 0 2.5: Il valore dell'area del triangolo e' = 2.5"],
    fine: "Coordinate del vertice V1 : / inserisci il valore di x : 0 / inserisci il valore di y :" },
  // The field sends Ctrl+U and the whole line after each change, and «Continua» ends the pauses.
  { nome: "il campo di un telefono",
    frammento: "sessione=AQQVcgQVcgINChUxLjI1ChUxLjI1Ag0EFTIEFTICDQYVLTMGFS0zAg0EFTQEFTQCDQECDQECDQQVYQQVYQINBBUwBBUwAg0EFTAEFTACDQQVNAQVNAINBBUwBBUwAg0EFTAEFTACDQQVMwQVMwINAQINAb0BRJk",
    risultati: ["R P1 1.25 2, P2 -3 4: L'equazione della retta e' : -2x -4.25y = -11",
                "A V1 0 0, V2 4 0, V3 0 3: Il valore dell'area del triangolo e' = 6"],
    fine: `2 | 0 3 1 | / ${area} / ${pausa}` },
  // Typed on the page's drawing of the menu, before the program was there:
  // a line, and a wrong choice typed ahead, found by the program when it
  // looks for keys before the first pause; the menu takes it after the
  // line's result, with nothing echoed there.
  { nome: "tasti battuti prima che il programma ci fosse",
    frammento: "sessione=AQJyAiACMQIgAjICIAIzAiACNAINA3gDYQMNAQINAQINAWGoJo0",
    risultati: ["R P1 1 2, P2 3 4: L'equazione della retta e' : -2x +2y = 2"],
    fine: `Digita la scelta e premi invio ... \x1b[H\x1b[2J / Scelta non consentita / ${pausa}` },
];

for (const [titolo, una_volta_in_piu] of [["i collegamenti della versione 1 danno ancora i loro risultati", false],
                                          ["e così se il programma cerca i tasti una volta in più a ogni pausa", true]]) {
  test(titolo, async (t) => {
    for (const c of collegamenti) {
      await t.test(c.nome, async () => {
        const { risultati, uscita, errore } = await rifai(c.frammento, { una_volta_in_piu });
        assert.equal(errore, undefined);
        assert.deepEqual(risultati, c.risultati);
        const righe = uscita.split("\n").map((r) => r.replace(/\s+/g, " ").trim()).filter(Boolean);
        assert.equal(righe.slice(-3).join(" / "), c.fine);
      });
    }
  });
}
