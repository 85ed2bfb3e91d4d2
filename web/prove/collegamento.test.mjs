// A session as a link, under node: a link that this page once made still
// opens the same, every log comes back from its link, and whatever is not
// such a link is refused with its message.
import assert from "node:assert/strict";
import { test } from "node:test";
import { LIMITE, MESSAGGIO_NON_VALIDO, MESSAGGIO_TROPPO_LUNGO, codifica, decodifica } from "../moduli/collegamento.js";

const utf8 = new TextEncoder();
const W = (t) => ({ attesa: true, byte: utf8.encode(t) }); // the program waited, and got `t`
const D = (t = "") => ({ attesa: false, byte: utf8.encode(t) }); // it looked for keys typed ahead
const leggibile = (richieste) => richieste.map((r) => `${r.attesa ? "W" : "D"} ${JSON.stringify(new TextDecoder().decode(r.byte))}`);

test("un collegamento fatto dalla pagina", () => {
  // Copied from a session in Chromium: r, x = 9 corrected to 1, y = abc
  // then 2, P2 (3, 4), a key at each pause, an area pasted at the menu, E.
  const f = "sessione=AQJyAg0COQJ_AjECDQJhAmICYwINAjICDQIzAg0CNAINAQJxAQJxHGEgMCAwIDQgMCAwIDMNAQINAQIgAmUCDQECax8YfQY";
  const atteso = [W("r"), W("\r"), W("9"), W("\x7f"), W("1"), W("\r"), W("a"), W("b"), W("c"), W("\r"), W("2"), W("\r"),
                  W("3"), W("\r"), W("4"), W("\r"), D(), W("q"), D(), W("q"), W("a 0 0 4 0 0 3\r"), D(), W("\r"), D(), W(" "),
                  W("e"), W("\r"), D(), W("k")];
  assert.deepEqual(leggibile(decodifica(f).richieste), leggibile(atteso));
});

test("ogni registro torna dal suo collegamento", () => {
  const casi = [
    { nome: "nessuna richiesta", richieste: [] },
    { nome: "solo attese vuote", richieste: [D(), D(), D()] },
    { nome: "un incollato letto prima di una pausa", richieste: [W("r 1 2 3 4\n5"), D("6\r"), D()] },
    // 64 bytes take a second byte of length (64 × 2 = 128).
    { nome: "63 e 64 byte", richieste: [W("x".repeat(63)), W("y".repeat(64))] },
    { nome: "UTF-8, frecce, Ctrl+U e Ctrl+D", richieste: [W("è€😀"), W("\x1b[A"), W("\x15abc"), W("\x04")] },
    { nome: "il limite esatto", richieste: [W("1".repeat(4096)), W("2".repeat(LIMITE - 4096))] },
  ];
  for (const { nome, richieste } of casi) {
    const f = codifica(richieste);
    assert.match(f, /^sessione=[A-Za-z0-9_-]+$/, nome);
    assert.deepEqual(leggibile(decodifica(f).richieste), leggibile(richieste), nome);
  }
});

test("quello che non è un collegamento di una sessione", () => {
  const buono = codifica([W("r"), W("\r")]);
  const rifiutati = [
    ["", MESSAGGIO_NON_VALIDO],
    ["inizio", MESSAGGIO_NON_VALIDO],
    ["sessione=", MESSAGGIO_NON_VALIDO],
    ["sessione=<script>alert(1)</script>", MESSAGGIO_NON_VALIDO],
    ["sessione=%3Cscript%3E", MESSAGGIO_NON_VALIDO],
    ["sessione=AQJy%00Ag0", MESSAGGIO_NON_VALIDO],
    ["sessione=AQJy Ag0", MESSAGGIO_NON_VALIDO],
    [buono.slice(0, -3), MESSAGGIO_NON_VALIDO], // cut short
    [buono.slice(0, -1) + (buono.at(-1) === "A" ? "B" : "A"), MESSAGGIO_NON_VALIDO], // one character changed
    [buono + "A", MESSAGGIO_NON_VALIDO],
    // Version 2; requests that the program never makes.
    [codifica([W("r")]).replace("sessione=AQ", "sessione=Ag"), MESSAGGIO_NON_VALIDO],
    [codifica([W("")]), MESSAGGIO_NON_VALIDO],
    [codifica([W("1".repeat(4097))]), MESSAGGIO_NON_VALIDO],
    [codifica([W("1".repeat(4096)), W("2".repeat(LIMITE - 4095))]), MESSAGGIO_TROPPO_LUNGO],
  ];
  for (const [f, messaggio] of rifiutati) {
    assert.deepEqual(decodifica(f), { errore: messaggio }, f.slice(0, 60));
  }
});
