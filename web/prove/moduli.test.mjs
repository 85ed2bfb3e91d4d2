// The page's modules under node, with no browser: each one imports with
// no page around it, and the jobs whose faults a user would see, one table
// each, with small stand-ins for the terminal where one is needed.
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { crea_coda } from "../moduli/programma/coda.js";
import { LIMITE, codifica, codifica_eventi, leggi as leggi_collegamento } from "../moduli/sessione/collegamento.js";
import { quando } from "../moduli/sessione/file.js";
import { battute, da_incollare, impagina, incolla_nel_campo } from "../moduli/terminale/impaginazione.js";
import { crea_registro } from "../moduli/sessione/registro.js";
import { crea_trascrizione, leggi, MASSIMO } from "../moduli/terminale/trascrizione.js";

const moduli = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "moduli");
const utf8 = new TextEncoder();
const testo = (b) => new TextDecoder().decode(b);
const W = (t) => ({ attesa: true, byte: utf8.encode(t) }); // the program waited, and got `t`
const D = (t = "") => ({ attesa: false, byte: utf8.encode(t) }); // it looked for keys typed ahead
// A link's piece: key data at its waiting point.
const P = (punto, t, pausa = false) => ({ punto, byte: utf8.encode(t), pausa });
const pezzi = (eventi) => eventi.map((e) => `${e.punto}${e.pausa ? "p" : ""} ${JSON.stringify(testo(e.byte))}`);

test("ogni modulo si importa senza una pagina", async () => {
  assert.equal(typeof globalThis.document, "undefined");
  for (const f of readdirSync(moduli, { recursive: true }).filter((n) => n.endsWith(".js"))) {
    await assert.doesNotReject(import(pathToFileURL(path.join(moduli, f)).href), f);
  }
});

test("un collegamento al suo limite esatto", () => {
  for (const [tasti, ha_collegamento] of [[LIMITE, true], [LIMITE + 1, false]]) {
    const r = crea_registro();
    r.nuova_corsa();
    // In requests of at most 4096 bytes, as the program makes them.
    for (let resto = tasti; resto > 0; resto -= 4096) r.annota(true, utf8.encode("1".repeat(Math.min(resto, 4096))));
    const f = r.collegamento();
    assert.equal(f !== null, ha_collegamento, `${tasti} tasti`);
    if (!f) continue;
    // Replayed, each request gets what it got, and then the link has no more.
    const rifatto = crea_registro();
    rifatto.riprendi(leggi_collegamento(f).eventi);
    assert.deepEqual([true, true, true].map((a) => rifatto.dal_collegamento(a)?.length ?? null), [4096, LIMITE - 4096, null]);
  }
});

// The program's requests, in order, answered by a queue fed with `battuti`
// before the first one (keys typed while the link loads), the link
// `collegamento` (a fragment) replayed first: what each got, and the run's
// own link.
async function richieste(collegamento, battuti, sequenza) {
  const registro = crea_registro();
  if (collegamento) registro.riprendi(leggi_collegamento(collegamento).eventi);
  else registro.nuova_corsa();
  const coda = crea_coda({ registro, attesa: () => Promise.resolve() });
  for (const b of battuti) coda.invia(b);
  const avute = [];
  for (const attendi of sequenza) avute.push(`${attendi ? "W" : "D"} ${testo(await coda.richiesta(4096, attendi))}`);
  return { avute, collegamento: registro.collegamento() };
}

test("il collegamento e i tasti battuti mentre si carica", async (t) => {
  const casi = [
    // A link of version 1, its requests replayed as its pieces.
    { nome: "i tasti del collegamento prima di quelli battuti", collegamento: codifica([W("r"), W("\r"), D(), W("q")]), battuti: ["x"],
      sequenza: [true, true, false, true, true], avute: ["W r", "W \r", "D ", "W q", "W x"] },
    { nome: "un'attesa che il collegamento non ha: da lì i tasti battuti", collegamento: codifica_eventi([P(0, "r"), P(2, "1")]),
      battuti: ["e"], sequenza: [true, true], avute: ["W r", "W e"] },
    { nome: "una richiesta senza attesa e senza tasti battuti", collegamento: null, battuti: [],
      sequenza: [false], avute: ["D "] },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const { avute, collegamento } = await richieste(c.collegamento, c.battuti, c.sequenza);
      assert.deepEqual(avute, c.avute);
      // The run's own link gives back what the program got, with nothing typed.
      assert.deepEqual((await richieste(collegamento, [], c.sequenza)).avute, c.avute);
    });
  }
});

test("una pausa chiusa una volta sola", async () => {
  const registro = crea_registro();
  registro.nuova_corsa();
  const viste = [];
  const coda = crea_coda({ registro, in_pausa: (si) => viste.push(si) });
  coda.pausa(true);
  assert.equal(coda.chiudi_pausa(" "), true);
  assert.equal(coda.chiudi_pausa(" "), false, "a second tap is no key");
  assert.deepEqual(viste, [true, false]);
  assert.equal(testo(await coda.richiesta(4096, true)), " ");
  assert.equal(testo(await coda.richiesta(4096, false)), "");
});

test("un Invio di una persona, senza nulla battuto dopo", async (t) => {
  // Keys queued before the program asks, each [text, typed by a person];
  // requests of at most `n` bytes: what each got, and whether the program
  // is told it was a person's with nothing queued behind it.
  const casi = [
    { nome: "battuto, da solo", coda: [["\r", true]], avute: [["\r", true]] },
    { nome: "incollato", coda: [["\r", false]], avute: [["\r", false]] },
    { nome: "altri tasti battuti dietro", coda: [["\r", true], ["2", true]], avute: [["\r", false], ["2", true]] },
    { nome: "un incollato dietro", coda: [["1,5", true], ["\r", true], ["2\r", false]],
      avute: [["1,5", false], ["\r", false], ["2\r", false]] },
    { nome: "diviso tra due richieste", n: 2, coda: [["1\r\r", true]], avute: [["1\r", false], ["\r", true]] },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const registro = crea_registro();
      registro.nuova_corsa();
      const coda = crea_coda({ registro });
      for (const [k, persona] of c.coda) coda.invia(k, persona);
      const avute = [];
      for (let i = 0; i < c.avute.length; ++i) avute.push([testo(await coda.richiesta(c.n ?? 4096, true)), coda.di_persona()]);
      assert.deepEqual(avute, c.avute);
    });
  }
  // A link's keys, given first, are no person's; nor the nothing that a
  // request that does not wait finds.
  const registro = crea_registro();
  registro.riprendi([P(0, "\r")]);
  const coda = crea_coda({ registro, attesa: () => Promise.resolve() });
  coda.invia("\r", true);
  assert.equal(testo(await coda.richiesta(4096, true)), "\r");
  assert.equal(coda.di_persona(), false);
  assert.equal(testo(await coda.richiesta(4096, false)), "\r");
  assert.equal(coda.di_persona(), true);
  assert.equal(testo(await coda.richiesta(4096, false)), "");
  assert.equal(coda.di_persona(), false);
});

test("i tasti presi come altri: il collegamento dà quelli, entro il suo limite", () => {
  // The line mode took an Enter as Ctrl+U and the line with its point
  // (4 bytes for 1): «1,5» and the keys before it, then the Enter, take
  // the run to the limit exactly, and past it.
  for (const [prima, ha_collegamento] of [[LIMITE - 4, true], [LIMITE - 3, false]]) {
    const r = crea_registro();
    r.nuova_corsa();
    for (let resto = prima - 3; resto > 0; resto -= 4096) r.annota(true, utf8.encode("1".repeat(Math.min(resto, 4096))));
    r.annota(true, utf8.encode("1,5"));
    r.annota(true, utf8.encode("\r"));
    r.riscritti(utf8.encode("\x151.5"));
    r.segna();
    assert.equal(testo(r.tenuto().eventi.at(-1).byte), "\x151.5");
    const f = r.collegamento();
    assert.equal(f !== null, ha_collegamento, `${prima} tasti prima`);
    if (f) assert.equal(testo(leggi_collegamento(f).eventi.at(-1).byte), "\x151.5");
  }
});

test("i tasti trattenuti mentre lo schermo si rifà", async () => {
  // The program asks once at a time: a request already waiting when the
  // keys are held, then one that does not wait, made while they are. None
  // is answered while held, each once they are let go.
  const registro = crea_registro();
  registro.nuova_corsa();
  const coda = crea_coda({ registro });
  const turno = () => new Promise((s) => setImmediate(s));
  const date = [];
  const chiedi = async (nome, attendi) => date.push([nome, testo(await coda.richiesta(4096, attendi))]);
  const attesa = chiedi("attesa", true);
  await turno();
  assert.equal(coda.aspetta_tasti(), true);
  let lascia = coda.trattieni();
  coda.invia("5");
  await turno();
  await turno();
  assert.deepEqual(date, [], "a waiting request answered while held");
  lascia();
  await attesa;
  lascia = coda.trattieni();
  coda.invia("6");
  const subito = chiedi("subito", false);
  await turno();
  await turno();
  assert.deepEqual(date, [["attesa", "5"]], "a request that does not wait answered while held");
  lascia();
  await subito;
  assert.deepEqual(date, [["attesa", "5"], ["subito", "6"]]);
});

// A terminal's buffer as xterm.js has it, from its rows as `colonne`
// columns each: a row ending in "↵" is not wrapped into the next.
function buffer(righe) {
  const linee = righe.map((r, i) => ({
    isWrapped: i > 0 && !righe[i - 1].endsWith("↵"),
    translateToString: (tronca) => (tronca ? r.replace("↵", "").trimEnd() : r.replace("↵", "")),
  }));
  return { length: linee.length, getLine: (y) => linee[y] };
}

test("il testo dello schermo dalle righe del terminale", () => {
  const casi = [
    ["una riga sola", ["abc  ↵"], "abc"],
    // The wrap falls on the blank between two words: it stays.
    ["a capo su uno spazio", ["dati du ", "e punti↵"], "dati du e punti"],
    ["a capo dentro una parola", ["dati du", "e punti↵"], "dati due punti"],
    ["una parola portata a capo", ["dati \u00a0\u00a0", "due punti↵"], "dati due punti"],
    ["uno spazio del programma a fine riga", ["dati  ", "due punti↵"], "dati  due punti"],
    ["righe vuote in fondo", ["a↵", "↵", "   ↵"], "a"],
    ["una riga vuota in mezzo", ["a↵", "↵", "b↵"], "a\n\nb"],
  ];
  for (const [nome, righe, atteso] of casi) assert.equal(leggi(buffer(righe), 0), atteso, nome);
});

// A terminal whose every screen is one line of text, for the screens kept.
function terminale_finto() {
  let righe = [""];
  let pulisci = null;
  const t = {
    buffer: { normal: { get length() { return righe.length; }, cursorY: 0, getLine: (y) => buffer(righe.map((r) => r + "↵")).getLine(y) } },
    registerMarker: () => ({ line: righe.length - 1, isDisposed: false, dispose() {} }),
    parser: { registerCsiHandler: (_, f) => (pulisci = f) },
    reset() {},
    // The program writes a screen, then clears it.
    schermo(s) {
      righe = [s];
      pulisci([2]);
    },
  };
  return t;
}

test("le schermate tenute, al loro limite", () => {
  assert.equal(MASSIMO, 5000);
  const t = terminale_finto();
  const s = crea_trascrizione();
  s.segui(t);
  // Every screen is kept up to twice the limit; one more, and the oldest
  // go, down to the limit, with a word at the start of the file.
  for (let i = 1; i <= 2 * MASSIMO; ++i) t.schermo(`schermo ${i}`);
  let file = s.testo();
  assert.ok(file.startsWith("\ufeffschermo 1\r\n"), file.slice(0, 40));
  assert.equal(s.quanti(), 2 * MASSIMO);
  t.schermo(`schermo ${2 * MASSIMO + 1}`);
  file = s.testo();
  assert.ok(file.startsWith("\ufeff(Le prime 5001 schermate della sessione non sono più conservate.)\r\n"), file.slice(0, 80));
  assert.ok(!file.includes("\r\nschermo 5001\r\n"), "the oldest ones are gone");
  assert.ok(file.includes("\r\nschermo 5002\r\n") && file.includes(`\r\nschermo ${2 * MASSIMO + 1}\r\n`));
  assert.equal(s.schermo(5000), "", "a screen no longer kept");
  assert.equal(s.schermo(5001), "schermo 5002");
});

test("i nomi dei file, con la data e l'ora locali", () => {
  const casi = [
    [new Date(2027, 0, 3, 4, 5), "2027-01-03-0405"],
    [new Date(2027, 0, 31, 23, 59), "2027-01-31-2359"],
    [new Date(2026, 11, 31, 0, 0), "2026-12-31-0000"],
    [new Date(2026, 8, 9, 10, 30), "2026-09-09-1030"],
  ];
  for (const [d, atteso] of casi) assert.equal(quando(d), atteso, d.toString());
});

test("un incollato come lo manda il terminale", () => {
  const casi = [
    ["1\r\n2\r\n", "1\r2\r"],
    ["1\n2", "1\r2"],
    ["1\r2", "1\r2"],
    ["\r\n\r\n", "\r\r"],
    ["a 0 0\r\ne", "a 0 0\re"],
  ];
  for (const [incollato, atteso] of casi) assert.equal(da_incollare(incollato), atteso, JSON.stringify(incollato));
});

test("un incollato nel campo del telefono", () => {
  // The field "abcd", the selection from `da` to `a`.
  const casi = [
    { nome: "a metà", da: 2, a: 2, dati: "X", atteso: { inviate: [], valore: "abXcd", cursore: 3 } },
    { nome: "al posto della selezione", da: 1, a: 3, dati: "Z", atteso: { inviate: [], valore: "aZd", cursore: 2 } },
    { nome: "più righe a metà", da: 2, a: 2, dati: "1\n2\r\n3", atteso: { inviate: ["ab1", "2"], valore: "3cd", cursore: 1 } },
    { nome: "in fondo, con un a capo finale", da: 4, a: 4, dati: "5\r\n", atteso: { inviate: ["abcd5"], valore: "", cursore: 0 } },
    { nome: "all'inizio", da: 0, a: 0, dati: "r\r", atteso: { inviate: ["r"], valore: "abcd", cursore: 0 } },
  ];
  for (const c of casi) assert.deepEqual(incolla_nel_campo("abcd", c.da, c.a, c.dati), c.atteso, c.nome);
});

test("le righe battute sul primo schermo", () => {
  const casi = [
    ["ab\x7fc", ["ac"]],
    ["12\r3", ["12", "3"]],
    ["x\x15y", ["y"]],
    ["è€\x7f", ["è"]],
    ["\x7f\x7f", [""]],
    ["\t1", ["\t1"]],
    ["a\x04b", ["ab"]],
  ];
  for (const [tasti, atteso] of casi) assert.deepEqual(battute(tasti), atteso, JSON.stringify(tasti));
});

test("il testo sulla griglia del terminale", () => {
  const casi = [
    { nome: "una tabulazione", testo: "\tx", colonne: 20, tab: 8, righe: ["        x"], cursore: [0, 9] },
    { nome: "l'ultima colonna, poi a capo", testo: "abcd", colonne: 4, tab: 8, righe: ["abcd"], cursore: [0, 3] },
    { nome: "una colonna oltre", testo: "abcde", colonne: 4, tab: 8, righe: ["abcd", "e"], cursore: [1, 1] },
    { nome: "tabulazione oltre il bordo", testo: "ab\tc", colonne: 4, tab: 8, righe: ["ab c"], cursore: [0, 3] },
    // The program's words laid out by its line mode (a row filled before a
    // word it carried over) are placed as they come.
    { nome: "una riga riempita prima di una parola", testo: "un \u00a0\u00a0\u00a0\u00a0\u00a0valore x : ", battuto: "13", colonne: 8, tab: 8,
      righe: ["un \u00a0\u00a0\u00a0\u00a0\u00a0", "valore x", " : 13"], cursore: [2, 5] },
    { nome: "quel che si batte va a capo dove capita", testo: "ab ", battuto: "cdefg", colonne: 6, tab: 8, righe: ["ab cde", "fg"], cursore: [1, 2] },
  ];
  for (const c of casi) {
    const { righe, cursore } = impagina(c.testo, c.colonne, c.tab, c.battuto);
    assert.deepEqual(righe, c.righe, c.nome);
    assert.deepEqual([cursore.riga, cursore.colonna], c.cursore, c.nome);
  }
});

// An element as the phone's field and its neighbours are to tocco.js: its
// listeners, and for the field its text and selection.
function elemento(proprieta = {}) {
  const ascoltatori = {};
  return {
    ...proprieta,
    hidden: true,
    classList: { add() {} },
    style: { setProperty() {} },
    addEventListener: (tipo, f) => (ascoltatori[tipo] = f),
    appendChild() {},
    focus() {},
    setSelectionRange(da, a) {
      this.selectionStart = da;
      this.selectionEnd = a;
    },
    evento(tipo, e = {}) {
      ascoltatori[tipo]({ preventDefault() {}, ...e });
    },
  };
}

test("il campo del telefono dopo un incollato a metà", async () => {
  const { crea_tocco } = await import("../moduli/terminale/tocco.js");
  const inviati = [];
  const coda = { invia: (t) => inviati.push(t), in_pausa: () => false, chiudi_pausa: () => false };
  const terminale = { aperto: () => null, riadatta() {}, dopo_ogni_adattamento() {} };
  const finestra = { document: { body: elemento() }, matchMedia: () => ({ matches: true }), addEventListener() {} };
  const campo = elemento({ value: "abcd", selectionStart: 2, selectionEnd: 2 });
  const tocco = crea_tocco({ contenitore: elemento(), continua: elemento(), riga: elemento(), campo }, coda, terminale, finestra);
  // Until the terminal takes the field, its events are the first screen's.
  campo.evento("paste", { clipboardData: { getData: () => "x" } });
  assert.deepEqual(inviati, []);
  // Taken over, what it holds is the program's line.
  tocco.prendi_il_campo();
  assert.deepEqual(inviati.splice(0), ["\x15abcd"]);
  campo.evento("paste", { clipboardData: { getData: () => "1\r\n2" } });
  // Each line the program gets is the field's text, erased first (Ctrl+U);
  // the caret stays where the pasted text ends, before what followed it.
  assert.deepEqual(inviati, ["\x15ab1", "\r", "\x152cd"]);
  assert.equal(campo.value, "2cd");
  assert.deepEqual([campo.selectionStart, campo.selectionEnd], [1, 1]);
});

test("ciò che la pagina dice del programma", async (t) => {
  const { crea_voce, in_una_riga } = await import("../moduli/voce/voce.js");
  assert.equal(in_una_riga("\n\n\t\tMenu' principale\r\n\t- R -"), "Menu' principale - R -");
  assert.equal(in_una_riga("dati \u00a0\u00a0\u00a0due punti"), "dati due punti", "a no-break space typed");
  const detti = [];
  const v = crea_voce((x) => detti.push(x));
  // Pieces of the program's screen, each [genere, text], in one write.
  const scrivi = (...pezzi) => v.scritto(pezzi.map(([genere, x]) => ({ genere, byte: utf8.encode(x) })));
  await t.test("la pulizia e il riempimento non sono parole", () => {
    scrivi(["pulizia", "\x1b[H\x1b[2J"], ["testo", "\n\n\tProgramma che "], ["riempimento", "\u00a0\u00a0"], ["testo", "ricava\n\t"],
           ["invito", "Digita la scelta e premi invio ... "]);
    v.attende();
    assert.deepEqual(detti.splice(0), ["Programma che ricava Digita la scelta e premi invio ..."]);
  });
  await t.test("una domanda, senza l'eco di ciò che si scrive", () => {
    scrivi(["invito", "\tinserisci il valore di x : "]);
    v.attende();
    scrivi(["eco", "9"]);
    scrivi(["eco", "\b \b"]);
    v.attende(); // the line emptied again: nothing new to say
    assert.deepEqual(detti.splice(0), ["inserisci il valore di x :"]);
  });
  await t.test("domande già risposte dai tasti battuti prima", () => {
    scrivi(["invito", "\tinserisci il valore di x : "]);
    v.riga_letta();
    scrivi(["invito", "\tinserisci il valore di y : "]);
    v.riga_letta();
    scrivi(["testo", "\n\n\t"], ["pausa", "Premere un tasto per continuare . . . "]);
    v.attende();
    assert.deepEqual(detti.splice(0), ["Premere un tasto per continuare . . ."]);
  });
  await t.test("un risultato attende la sua figura, che arriva dopo la pausa", () => {
    // The line's words as it was written, carried to the next row or not.
    scrivi(["testo", "\n\t\t\t\tProcedimento :\n\n\t\t1 \t|  0  0  1  |\n\n"],
           ["risultato", "\n\n\tIl valore dell'area del "], ["riempimento", "\u00a0"], ["risultato", "triangolo e' = 6\n\n"]);
    v.risultato({});
    scrivi(["pausa", "Premere un tasto per continuare . . . "]);
    v.attende();
    assert.deepEqual(detti, []);
    v.figura("Figura: il triangolo V1 V2 V3.");
    assert.deepEqual(detti.splice(0), ["Il valore dell'area del triangolo e' = 6 Figura: il triangolo V1 V2 V3. Premere un tasto per continuare . . ."]);
    // Drawn again from the list: nothing more is said.
    v.figura("Figura: il triangolo V1 V2 V3.");
    assert.deepEqual(detti, []);
  });
});

test("un collegamento rifatto fino a una pausa tiene il resto", () => {
  // A link of version 1, replayed up to the pause of its request 5, the
  // waiting point 3.
  const v1 = codifica([W("r\r"), W("1 2 3 4\r"), D(), W("\r"), D(), W("q"), W("e\r")]);
  const r = crea_registro();
  r.riprendi(leggi_collegamento(v1).eventi, 3);
  // The program's requests up to there, each [waits, at a pause]: what each got.
  const avute = [[true, false], [true, false], [false, false], [true, true], [false, false]].map(([attesa, pausa]) => {
    const b = r.dal_collegamento(attesa) ?? new Uint8Array(0);
    r.annota(attesa, b, pausa);
    return `${attesa ? "W" : "D"} ${testo(b)}`;
  });
  assert.deepEqual(avute, ["W r\r", "W 1 2 3 4\r", "D ", "W \r", "D "]);
  assert.equal(r.rifacendo(), false);
  // Stopped at the pause: the run's link still holds the link's keys.
  const della_corsa = () => pezzi(leggi_collegamento(r.collegamento()).eventi);
  assert.deepEqual(della_corsa(), ['0 "r\\r"', '1 "1 2 3 4\\r"', '2p "\\r"', '3p "q"', '4 "e\\r"']);
  // Someone presses a key there: the run goes its own way.
  assert.equal(r.dal_collegamento(true), null);
  r.annota(true, utf8.encode(" "), true);
  assert.deepEqual(della_corsa(), ['0 "r\\r"', '1 "1 2 3 4\\r"', '2p "\\r"', '3p " "']);
});

test("il programma compresso si decomprime uguale", async (t) => {
  const { decomprimi } = await import("../moduli/programma/decomprimi.js");
  const { constants, deflateRawSync } = await import("node:zlib");
  const { randomBytes } = await import("node:crypto");
  const testo = utf8.encode("Premere un tasto per continuare . . . ".repeat(2000));
  const casi = [
    ["vuoto", new Uint8Array(0), {}],
    ["un byte", Uint8Array.of(42), {}],
    ["testo, blocchi dinamici", testo, { level: 9 }],
    ["testo, codici fissi", testo, { strategy: constants.Z_FIXED }],
    ["a caso, blocchi non compressi", randomBytes(70000), { level: 0 }],
    // A match that overlaps what it copies: one byte repeated.
    ["un byte ripetuto", new Uint8Array(100000).fill(7), { level: 9 }],
    ["un miscuglio", Uint8Array.from([...randomBytes(3000), ...testo.subarray(0, 5000), ...randomBytes(40)]), { level: 6 }],
  ];
  for (const [nome, dati, opzioni] of casi) {
    await t.test(nome, () => {
      const compressi = deflateRawSync(dati, opzioni);
      assert.deepEqual(decomprimi(compressi, dati.length), new Uint8Array(dati));
      // With no length given, the output grows as it must.
      assert.deepEqual(decomprimi(compressi), new Uint8Array(dati));
    });
  }
  assert.throws(() => decomprimi(deflateRawSync(testo).subarray(0, 100)), /dati finiti/);
});

test("più avvisi nello stesso turno", async (t) => {
  const { crea_avvisi } = await import("../moduli/voce/avvisi.js");
  const { crea_voce } = await import("../moduli/voce/voce.js");
  // What the live region is given, in order: a screen reader says each text
  // it is set to, and the region emptied first lets the same words be said
  // again. The timers are the test's, run to the end of the turn.
  t.mock.timers.enable({ apis: ["setTimeout"] });
  function pagina() {
    const dati = [];
    let ora = "";
    const annuncio = {
      get textContent() { return ora; },
      set textContent(v) { ora = v; dati.push(v); },
    };
    const elemento = () => ({ textContent: "", hidden: true, focus() {} });
    const avvisi = crea_avvisi({ annuncio, guasto: elemento(), messaggio: elemento(), conclusione: elemento(), riavvia: elemento() });
    const voce = crea_voce(avvisi.annuncia);
    // The program writes `x` and waits for the student.
    const attende = (x) => {
      voce.scritto([{ genere: "invito", byte: utf8.encode(x) }]);
      voce.attende();
    };
    return { avvisi, attende, detti: () => dati.filter(Boolean), ora: () => ora };
  }
  const rotto = "Il collegamento non si può leggere: è incompleto.";
  const casi = [
    { nome: "un collegamento rotto, poi il menu",
      turno: (p) => { p.avvisi.annuncia(rotto); p.attende("\tScelta : "); },
      detto: `${rotto} Scelta :` },
    // The program's newer words replace its older ones, never the error.
    { nome: "il menu, il collegamento rotto, poi la pausa",
      turno: (p) => { p.attende("\tScelta : "); p.avvisi.annuncia(rotto); p.attende("\tPremere un tasto per continuare . . . "); },
      detto: `${rotto} Premere un tasto per continuare . . .` },
    { nome: "due avvisi di nessuno",
      turno: (p) => { p.avvisi.annuncia(rotto); p.avvisi.annuncia("Collegamento copiato."); },
      detto: `${rotto} Collegamento copiato.` },
    { nome: "un guasto e la fine del programma",
      turno: (p) => { p.avvisi.segnala("Il programma non si è caricato."); p.avvisi.annuncia("Il programma è terminato.", "programma"); },
      detto: "Il programma non si è caricato. Il programma è terminato." },
  ];
  for (const c of casi) {
    await t.test(c.nome, () => {
      const p = pagina();
      c.turno(p);
      t.mock.timers.runAll();
      assert.deepEqual(p.detti(), [c.detto]);
      assert.equal(p.ora(), c.detto);
    });
  }
  await t.test("lo stesso errore in un altro turno, detto di nuovo", () => {
    const p = pagina();
    p.avvisi.annuncia(rotto);
    t.mock.timers.runAll();
    p.avvisi.annuncia(rotto);
    assert.equal(p.ora(), "");
    t.mock.timers.runAll();
    assert.deepEqual(p.detti(), [rotto, rotto]);
  });
});

// While a modal dialog is open the page behind it is unheard: what was set
// before it opened is said there, with the dialog's first words, and once
// it closes the page's region speaks again.
test("la regione che parla mentre una finestra modale è aperta", async (t) => {
  const { crea_avvisi } = await import("../moduli/voce/avvisi.js");
  t.mock.timers.enable({ apis: ["setTimeout"] });
  const regione = () => {
    const dati = [];
    return { dati, set textContent(v) { if (v) dati.push(v); }, get textContent() { return dati.at(-1) ?? ""; } };
  };
  const [pagina, finestra] = [regione(), regione()];
  const elemento = () => ({ textContent: "", hidden: true, focus() {} });
  const avvisi = crea_avvisi({ annuncio: pagina, guasto: elemento(), messaggio: elemento(), conclusione: elemento(), riavvia: elemento() });
  avvisi.annuncia("Il valore dell'area del triangolo e' = 6");
  avvisi.parla_in(finestra);
  avvisi.annuncia("Il foglio.", "passi");
  avvisi.annuncia("D0, diagonale principale.", "passi");
  assert.equal(avvisi.in_sospeso(), true);
  t.mock.timers.runAll();
  assert.equal(avvisi.in_sospeso(), false);
  assert.deepEqual([pagina.dati, finestra.dati], [[], ["Il valore dell'area del triangolo e' = 6 D0, diagonale principale."]]);
  avvisi.parla_in(null);
  avvisi.annuncia("Il programma è terminato.");
  t.mock.timers.runAll();
  assert.deepEqual([pagina.dati, finestra.dati.length], [["Il programma è terminato."], 1]);
});

// A text into its element in pieces that never break: a sentence's words,
// or the pieces a step gives (a term with its blanks is one), joined by
// single blanks as a screen reader reads them.
test("i pezzi che non vanno a capo", async () => {
  const { a_parole } = await import("../moduli/testi/parole.js");
  const documento = { createElement: () => ({ className: "", textContent: "" }) };
  const elemento = () => ({ ownerDocument: documento, figli: [], replaceChildren(...f) { this.figli = f; } });
  for (const [pezzi, attesi] of [
    ["l'area è 4.76837e-07 e non 5e-07.", ["l'area", "è", "4.76837e-07", "e", "non", "5e-07."]],
    [["3x + 5y", "− 2", "− (2y − x + 15)", "= 0"], ["3x + 5y", "− 2", "− (2y − x + 15)", "= 0"]],
    ["-1", ["-1"]],
    ["", []],
  ]) {
    const e = a_parole(elemento(), pezzi);
    assert.deepEqual(e.figli.filter((f) => typeof f !== "string").map((f) => [f.className, f.textContent]),
                     attesi.map((p) => ["parola", p]), String(pezzi));
    const testo = e.figli.map((f) => (typeof f === "string" ? f : f.textContent)).join("");
    assert.equal(testo, typeof pezzi === "string" ? pezzi : pezzi.join(" "));
  }
});

test("i pezzi dello schermo come il programma li dice", async () => {
  const { pezzi_di } = await import("../moduli/programma/programma.js");
  // Each piece 8 bytes: its kind in the first, its count in the last four,
  // little-endian; a count past 255 takes two of them.
  const coppie = (...p) => {
    const b = new Uint8Array(8 * p.length);
    p.forEach(([g, n], i) => {
      b[8 * i] = g;
      new DataView(b.buffer).setUint32(8 * i + 4, n, true);
    });
    return b;
  };
  const lungo = "x".repeat(300);
  const byte = utf8.encode(`ab\u00a0${lungo}c`);
  const pezzi = pezzi_di(byte, coppie([0, 2], [7, 2], [2, 300], [4, 1]));
  assert.deepEqual(pezzi.map((p) => [p.genere, new TextDecoder().decode(p.byte)]),
                   [["testo", "ab"], ["riempimento", "\u00a0"], ["risultato", lungo], ["pausa", "c"]]);
  assert.deepEqual(pezzi_di(new Uint8Array(0), new Uint8Array(0)), []);
});

test("il riempimento, in un modulo solo", async () => {
  const { riempimenti, riempito, senza_riempimento } = await import("../moduli/terminale/riempimento.js");
  const casi = [
    { nome: "nessuno", pezzi: [["testo", "uno due\n"]], dove: [] },
    { nome: "due righe riempite", pezzi: [["testo", "uno due "], ["riempimento", "\u00a0\u00a0"], ["testo", "tre "],
                                          ["riempimento", "\u00a0"], ["risultato", "quattro\n"]], dove: [[8, 2], [12, 1]] },
    // A row filled before the first word of another kind of piece, and the
    // echo, which is no fill.
    { nome: "prima di un invito", pezzi: [["testo", "ab "], ["riempimento", "\u00a0\u00a0\u00a0"], ["invito", "x : "],
                                          ["eco", "1"]], dove: [[3, 3]] },
  ];
  for (const c of casi) {
    const pezzi = c.pezzi.map(([genere, testo]) => ({ genere, testo }));
    assert.deepEqual(riempimenti(pezzi), c.dove, c.nome);
    const proprio = pezzi.filter((p) => p.genere !== "riempimento").map((p) => p.testo).join("");
    assert.equal(riempito(proprio, c.dove), pezzi.map((p) => p.testo).join(""), c.nome);
  }
  assert.equal(senza_riempimento("abc\u00a0\u00a0"), "abc");
  assert.equal(senza_riempimento("a\u00a0b "), "a\u00a0b ", "only the fill at the row's end");
  assert.equal(senza_riempimento("\u00a0"), "");
});

test("la carta senza l'invito della pausa", async () => {
  const { schermo_per_la_carta } = await import("../moduli/risultati/stampa.js");
  const schermo = "\n\tProcedimento :\n\n\tIl valore dell'area del triangolo e' = 6\n\n\tPremere un tasto per continuare . . . \n\n";
  const casi = [
    { nome: "la pausa ultima", pausa: 5, carta: "\tProcedimento :\n\tIl valore dell'area del triangolo e' = 6" },
    // Known by where it was written, not by its words.
    { nome: "nessuna pausa", pausa: -1,
      carta: "\tProcedimento :\n\tIl valore dell'area del triangolo e' = 6\n\tPremere un tasto per continuare . . . " },
    { nome: "una riga vuota per pausa", pausa: 4,
      carta: "\tProcedimento :\n\tIl valore dell'area del triangolo e' = 6\n\tPremere un tasto per continuare . . . " },
  ];
  for (const c of casi) assert.equal(schermo_per_la_carta(schermo, c.pausa), c.carta, c.nome);
  // A line typed ahead after the pause: what the screen ends with stays.
  assert.equal(schermo_per_la_carta("\tarea = 6\n\tPremere . . . 1\n2", 1), "\tarea = 6\n\tPremere . . . 1\n2");
});
