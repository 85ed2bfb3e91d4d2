// A session as a link, under node: a link that this page once made still
// opens the same, every log comes back from its link, whatever is not
// such a link is refused with its message, and a link to a step of a
// result opens where it says.
import assert from "node:assert/strict";
import { test } from "node:test";
import { LIMITE, MESSAGGIO_NON_VALIDO, MESSAGGIO_PASSO_LASCIATO, MESSAGGIO_PASSO_TROPPO_LUNGO, MESSAGGIO_TROPPO_LUNGO, MESSAGGIO_VERSIONE,
         PREFISSO, codifica, codifica_eventi, collegamento_al_passo, con_frammento, converti, decodifica, leggi,
         passo_del_collegamento } from "../moduli/sessione/collegamento.js";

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

// Version 2: the key data, each piece at its waiting point.
const P = (punto, t, pausa = false) => ({ punto, byte: utf8.encode(t), pausa });
const pezzi = (eventi) => eventi.map((e) => `${e.punto}${e.pausa ? "p" : ""} ${JSON.stringify(new TextDecoder().decode(e.byte))}`);

test("un registro di richieste come pezzi, con le regole della versione 1", () => {
  const casi = [
    ["a ogni attesa il suo punto; una pausa comincia con una richiesta vuota senza attesa",
      [W("r"), W("\r"), D(), W("q")], [P(0, "r"), P(1, "\r"), P(2, "q", true)]],
    // What a request that did not wait took was typed at the latest waiting point.
    ["tasti trovati prima di una pausa", [W("r 1 2 3 4\n5"), D("6\r"), D("7"), D(), W(" ")],
      [P(0, "r 1 2 3 4\n5"), P(0, "6\r"), P(0, "7"), P(1, " ", true)]],
    ["tasti trovati prima della prima attesa", [D("x"), W("y")], [P(0, "x"), P(0, "y")]],
    ["una riga a metà chiude la pausa: nessuna attesa dopo la richiesta vuota", [W("a"), D(), D(), W("b")],
      [P(0, "a"), P(1, "b", true)]],
    // The run's own requests say whether they were a pause's.
    ["una richiesta che sa di essere di una pausa", [W("a"), D(), { ...W("b"), pausa: false }, { ...W("c"), pausa: true }],
      [P(0, "a"), P(1, "b"), P(2, "c", true)]],
  ];
  for (const [nome, richieste, attesi] of casi) assert.deepEqual(pezzi(converti(richieste)), pezzi(attesi), nome);
});

test("ogni insieme di pezzi torna dal suo collegamento", () => {
  const casi = [
    ["nessun pezzo", []],
    ["più pezzi a un punto, e una pausa", [P(0, "r"), P(0, "1 2\r"), P(3, "\r", true)]],
    // 128 waiting points, and 64 bytes, take a second byte each.
    ["127 e 128 punti dopo, 63 e 64 byte", [P(127, "x".repeat(63)), P(255, "y".repeat(64), true)]],
    ["UTF-8, frecce, Ctrl+U e Ctrl+D", [P(0, "è€😀"), P(1, "\x1b[A", true), P(1, "\x15abc"), P(2, "\x04")]],
    ["il limite esatto", [P(0, "1".repeat(4096)), P(1, "2".repeat(LIMITE - 4096))]],
  ];
  for (const [nome, eventi] of casi) {
    const f = codifica_eventi(eventi);
    assert.match(f, /^sessione=[A-Za-z0-9_-]+$/, nome);
    const letto = leggi(f);
    assert.equal(letto.versione, 2, nome);
    assert.deepEqual(pezzi(letto.eventi), pezzi(eventi), nome);
  }
});

test("ogni lunghezza modulo 3, con nessuno, due o un carattere di riempimento tolto", () => {
  // One more byte of key data each time: the payload's length goes through
  // every remainder by 3, and its base64 without "=" through lengths 4k,
  // 4k + 2 and 4k + 3, each read back as it was.
  const resti = new Set();
  for (const tasti of ["1", "12", "123", "1234"]) {
    const f = codifica_eventi([P(0, "r"), P(1, tasti)]);
    resti.add((f.length - PREFISSO.length) % 4);
    const letto = leggi(f);
    assert.equal(letto.errore, undefined, f);
    assert.deepEqual(pezzi(letto.eventi), pezzi([P(0, "r"), P(1, tasti)]), f);
    // With its padding put back, it is no link the page makes: the payload
    // is base64url alone.
    const riempito = f + "=".repeat((4 - ((f.length - PREFISSO.length) % 4)) % 4);
    if (riempito !== f) assert.deepEqual(leggi(riempito), { errore: MESSAGGIO_NON_VALIDO }, riempito);
  }
  assert.deepEqual([...resti].sort(), [0, 2, 3]);
});

test("un collegamento letto in ogni versione, con i suoi parametri", () => {
  const v1 = codifica([W("r"), W("\r"), D(), W("q")]);
  const v2 = codifica_eventi([P(0, "r"), P(1, "\r"), P(2, "q", true)]);
  for (const [nome, f, versione] of [["versione 1", v1, 1], ["versione 2", v2, 2]]) {
    const letto = leggi(f);
    assert.equal(letto.versione, versione, nome);
    assert.deepEqual(pezzi(letto.eventi), ["0 \"r\"", "1 \"\\r\"", "2p \"q\""], nome);
    assert.equal([...letto.parametri].length, 0, nome);
    // What follows the payload is kept apart, never keys.
    const con = leggi(f + "&passo=5&x=%3Cb%3E");
    assert.deepEqual(pezzi(con.eventi), pezzi(letto.eventi), nome);
    assert.deepEqual([...con.parametri], [["passo", "5"], ["x", "<b>"]], nome);
  }
  // A version this page does not know: said so, whatever its body.
  const binario = (testo) => Uint8Array.from(atob(testo.replace(/-/g, "+").replace(/_/g, "/")), (c) => c.charCodeAt(0));
  const b3 = binario(v2.slice(PREFISSO.length));
  b3[0] = 3;
  const v3 = PREFISSO + btoa(String.fromCharCode(...b3)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  const rifiutati = [
    [v3, MESSAGGIO_VERSIONE],
    [v3 + "&passo=5", MESSAGGIO_VERSIONE],
    // The payload is still base64url alone, and whole.
    [v2.slice(0, -2) + "<b>" + "&passo=5", MESSAGGIO_NON_VALIDO],
    [v2.slice(0, -1) + (v2.at(-1) === "A" ? "B" : "A"), MESSAGGIO_NON_VALIDO],
    [v2.slice(0, -3), MESSAGGIO_NON_VALIDO],
    ["sessione=&passo=5", MESSAGGIO_NON_VALIDO],
    [codifica([W("")]), MESSAGGIO_NON_VALIDO],
    // A piece of nothing, or more than the program takes at once.
    [codifica_eventi([P(0, "")]), MESSAGGIO_NON_VALIDO],
    [codifica_eventi([P(0, "1".repeat(4097))]), MESSAGGIO_NON_VALIDO],
    [codifica_eventi([P(0, "1".repeat(4096)), P(1, "2".repeat(LIMITE - 4095))]), MESSAGGIO_TROPPO_LUNGO],
  ];
  for (const [f, messaggio] of rifiutati) assert.deepEqual(leggi(f), { errore: messaggio }, f.slice(0, 60));
});

// A link to a step: written with its run's pieces, read back with the
// result it opens, counted among the run's own from 1.
test("un collegamento a un passo di un risultato", () => {
  const eventi = [P(0, "r 1 2 3 4\r"), P(1, "\r", true), P(2, "\r", true), P(3, "a 0 0 4 0 0 3\r")];
  const { frammento } = collegamento_al_passo(eventi, 5, 2);
  assert.match(frammento, /^sessione=[A-Za-z0-9_-]+&passo=5&risultato=2$/);
  const letto = leggi(frammento);
  assert.deepEqual(pezzi(letto.eventi), pezzi(eventi));
  assert.deepEqual(passo_del_collegamento(letto.parametri, 3), { passo: 5, risultato: 2 });
  // The page's own address, its query kept and its fragment replaced.
  assert.equal(con_frammento("https://scuola.it/sarrus/?prove#sessione=AQ&passo=1", frammento), `https://scuola.it/sarrus/?prove#${frammento}`);
  assert.equal(con_frammento("file:///a/sarrus.html", "sessione=AQ"), "file:///a/sarrus.html#sessione=AQ");
  // Where there is none, the words say why: the keys let go, or more key
  // data than a link carries (at the limit exactly, still a link).
  assert.deepEqual(collegamento_al_passo(null, 5, 2), { perche: MESSAGGIO_PASSO_LASCIATO });
  const al_limite = [P(0, "1".repeat(4096)), P(1, "2".repeat(LIMITE - 4096))];
  assert.match(collegamento_al_passo(al_limite, 1, 1).frammento, /&passo=1&risultato=1$/);
  assert.deepEqual(collegamento_al_passo([...al_limite, P(2, "3")], 1, 1), { perche: MESSAGGIO_PASSO_TROPPO_LUNGO });
});

test("dove apre un collegamento con i parametri di un passo", () => {
  // The link's run makes 3 results. A step past a result's last is the
  // walk-through's to bring back to its last, so it is kept as it is.
  const casi = [
    ["passo=4&risultato=1", { passo: 4, risultato: 1 }],
    ["passo=4&risultato=3", { passo: 4, risultato: 3 }],
    ["passo=4&risultato=4", null],
    ["passo=4&risultato=0", null],
    ["passo=4&risultato=due", null],
    ["passo=4&risultato=", null],
    ["passo=4&risultato=1.5", null],
    ["passo=4&risultato=-1", null],
    // `passo` alone: the last result, as before there was `risultato`.
    ["passo=4", { passo: 4, risultato: 3 }],
    ["risultato=2&passo=1", { passo: 1, risultato: 2 }],
    ["passo=99&risultato=2", { passo: 99, risultato: 2 }],
    ["passo=0&risultato=2", null],
    ["passo=cinque&risultato=2", null],
    ["passo=&risultato=2", null],
    ["passo=2.5", null],
    ["risultato=2", null],
    ["", null],
  ];
  for (const [parametri, atteso] of casi) {
    assert.deepEqual(passo_del_collegamento(new URLSearchParams(parametri), 3), atteso, parametri);
  }
  // A link that makes no result opens no step.
  assert.equal(passo_del_collegamento(new URLSearchParams("passo=1"), 0), null);
  assert.equal(passo_del_collegamento(new URLSearchParams("passo=1&risultato=1"), 0), null);
});
