// The page's modules beside the program itself (the browser build, under
// node): the first screen as the page draws it against what the program's
// own line mode makes of the same keys; a calculation's record as the
// working table sets it out, and as the single-precision note reads it; and
// the xterm.js whose measures misure.js copies. SARRUS_SITO names the built site.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { battute, da_incollare, impagina } from "../moduli/terminale/impaginazione.js";
import { XTERM_COPIATO } from "../moduli/terminale/misure.js";
import xterm from "@xterm/headless";
import { righe_dello_sviluppo } from "../moduli/sviluppo/sviluppo.js";
import { crea, resoconti, wasmBinary } from "./sotto_node.mjs";

const { Terminal } = xterm;

// The program as in the page, on a terminal `colonne` wide: its first
// screen (what it wrote before it first asked for keys), and all it wrote
// once it has taken `tasti` in one go and asks again.
function al_terminale(tasti, colonne, tabulazione) {
  return new Promise((fatto) => {
    let scritto = "";
    let primo = null;
    const t = new TextDecoder();
    crea({
      wasmBinary,
      sarrusTerminale: true,
      sarrusScrivi(fd, byte) {
        if (fd === 1) scritto += t.decode(byte, { stream: true });
        return 0;
      },
      sarrusColonne: () => colonne,
      sarrusTabulazione: () => tabulazione,
      async sarrusTasti(n, attendi) {
        if (!attendi) return new Uint8Array(0);
        if (primo === null) {
          primo = scritto;
          return new TextEncoder().encode(tasti);
        }
        fatto({ primo, scritto });
        return new Promise(() => {}); // the program waits on
      },
    });
  });
}

// The screen that bytes written to the page's terminal leave, as xterm.js
// draws them (the program's "\n" as CR LF): its rows down to the cursor's,
// or to the last that is not empty, blanks at their ends left out, and
// where the cursor is.
function schermo(byte, colonne, tabulazione) {
  const t = new Terminal({ cols: colonne, rows: 100, convertEol: true, tabStopWidth: tabulazione, allowProposedApi: true });
  return new Promise((fatto) => t.write(byte, () => {
    const b = t.buffer.active;
    const righe = Array.from({ length: t.rows }, (_, y) => b.getLine(y).translateToString(true).trimEnd());
    while (righe.length > b.cursorY + 1 && righe.at(-1) === "") righe.pop();
    // After the last column the cursor waits to wrap, drawn on that column.
    fatto({ righe, cursore: [b.cursorY, Math.min(b.cursorX, colonne - 1)] });
    t.dispose();
  }));
}

test("il primo schermo disegnato dalla pagina è quello del programma", async (t) => {
  // Keys typed or pasted on the menu that leave the program at the menu:
  // lines of blanks only, and a line still being typed.
  const casi = [
    { nome: "il menu solo", tasti: "" },
    { nome: "una correzione", tasti: "ab\x7fc" },
    { nome: "righe vuote", tasti: "\r  \r" },
    { nome: "Ctrl+U", tasti: " \rxyz\x15w" },
    { nome: "UTF-8 cancellato", tasti: "è€\x7f" },
    { nome: "una tabulazione e la sua cancellazione", tasti: "1\t\x7f2" },
    { nome: "fino all'ultima colonna", tasti: "a", colonne: 40, tab: 4 },
    { nome: "a capo dopo l'ultima colonna", tasti: "ab", colonne: 40, tab: 4 },
    { nome: "indietro oltre l'a capo", tasti: "abc\x7f\x7f\x7f", colonne: 40, tab: 4 },
    { nome: "una riga lunga su un telefono", tasti: "1234567890".repeat(7) + "\x7f", colonne: 36, tab: 2 },
    { nome: "un incollato con CR LF", incollato: "\r\n  \r\n x", colonne: 36, tab: 2 },
    { nome: "il menu su un telefono di 320 px", tasti: "r", colonne: 48, tab: 4 },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const colonne = c.colonne ?? 84;
      const tab = c.tab ?? 8;
      // A paste reaches the program as it is; the page's first screen
      // takes it as the terminal would send it.
      const al_programma = c.incollato ?? c.tasti;
      const battuti = c.incollato !== undefined ? da_incollare(c.incollato) : c.tasti;
      const { primo, scritto } = await al_terminale(al_programma, colonne, tab);
      assert.ok(primo.startsWith("\x1b[H\x1b[2J"), "the program clears the screen first");
      // The page draws the program's text as its line mode laid it out.
      const testo = primo.slice("\x1b[H\x1b[2J".length);
      const pagina = impagina(testo, colonne, tab, battute(battuti).join("\n"));
      const programma = await schermo(scritto, colonne, tab);
      assert.deepEqual(pagina.righe.map((r) => r.trimEnd()), programma.righe);
      assert.deepEqual([pagina.cursore.riga, pagina.cursore.colonna], programma.cursore, "il cursore");
    });
  }
});

test("lo sviluppo di un calcolo, dal resoconto del programma", async () => {
  const [retta, area] = await resoconti("r 1 2 3 4 a -1.5 2.5 -3 4 10 -7.25 e");
  // The worksheet for P1 (1, 2), P2 (3, 4): row 0 holds the symbols.
  //   x y 1 x y
  //   1 2 1 1 2
  //   3 4 1 3 4
  const r = righe_dello_sviluppo(retta);
  assert.deepEqual(r.foglio, [["x", "y", "1", "x", "y"], ["1", "2", "1", "1", "2"], ["3", "4", "1", "3", "4"]]);
  assert.deepEqual(r.diagonali.map((d) => [d.nome, d.testi.join(" "), d.prodotto, d.termine]), [
    ["D0", "x 2 1", "2", "termine in x"],
    ["D1", "y 1 3", "3", "termine in y"],
    ["D2", "1 1 4", "4", ""],
    ["S0", "y 1 1", "1", "termine in y"],
    ["S1", "x 1 4", "4", "termine in x"],
    ["S2", "1 2 3", "6", ""],
  ]);
  assert.deepEqual(r.combinazioni, [
    ["a", "D0 − S1", "2 − 4", "-2"],
    ["b", "D1 − S0", "3 − 1", "2"],
    ["c", "−(D2 − S2)", "−(4 − 6)", "2"],
    ["equazione", "a·x + b·y = c", "", "-2x +2y = 2"],
  ]);
  assert.equal(retta.riga, "L'equazione della retta e' : -2x +2y = 2");
  assert.deepEqual(retta.punti.map((p) => [p.nome, p.x.letto, p.y.letto]), [["P1", "1", "2"], ["P2", "3", "4"]]);

  // V1 (-1.5, 2.5), V2 (-3, 4), V3 (10, -7.25), each cell its own number:
  // D0 = -1.5·4·1 = -6, D1 = 2.5·1·10 = 25, D2 = 1·(-3)·(-7.25) = 21.75,
  // S0 = 2.5·(-3)·1 = -7.5, S1 = -1.5·1·(-7.25) = 10.875, S2 = 1·4·10 = 40.
  const a = righe_dello_sviluppo(area);
  assert.deepEqual(a.diagonali.map((d) => [d.nome, d.testi.join(" "), d.prodotto]), [
    ["D0", "-1.5 4 1", "-6"],
    ["D1", "2.5 1 10", "25"],
    ["D2", "1 -3 -7.25", "21.75"],
    ["S0", "2.5 -3 1", "-7.5"],
    ["S1", "-1.5 1 -7.25", "10.875"],
    ["S2", "1 4 10", "40"],
  ]);
  // (-6 + 25 + 21.75) − (-7.5 + 10.875 + 40) = 40.75 − 43.375 = -2.625.
  assert.deepEqual(a.combinazioni, [
    ["det", "(D0 + D1 + D2) − (S0 + S1 + S2)", "(-6 + 25 + 21.75) − (-7.5 + 10.875 + 40)", "-2.625"],
    ["area", "|det| / 2", "|-2.625| / 2", "1.3125"],
  ]);
  assert.equal(area.testo, "1.3125");
});

// The note reads the products' bits, cells and combinations from the
// record: here from the program's own (libro.test.mjs works its sentences
// out by hand, on records made like these).
test("la nota della precisione singola, dal resoconto del programma", async () => {
  const [area, retta] = await resoconti("a 1000.1 1000.1 1000.2 1000.1 1000.1 1000.3 r 1000.1 1000.2 1000.3 1000.5 e");
  assert.equal(area.testo, "0");
  assert.match(area.nota, /^Con le coordinate .* l'area sarebbe circa 0\.0100043, ma ogni prodotto .* vicino a D2 = 1\.0005e\+06 va a passi di 0\.0625: per questo l'area è 0 e non 0\.01\.$/);
  assert.equal(retta.testo, "-0.299988x +0.200012y = -99.9375");
  assert.match(retta.nota, /per questo il coefficiente a è .* e il coefficiente b è .*\. Con le coordinate in precisione singola il coefficiente c sarebbe circa -99\.9656, .* vicino a D2 = 1\.0006e\+06 .* per questo il coefficiente c è -99\.9375 e non -99\.99\.$/);
});

test("le misure copiate sono quelle dell'xterm.js fissato", () => {
  // The packages of this build, where registra.mjs says they are.
  const pacchetto = JSON.parse(readFileSync(path.join(process.env.SARRUS_NPM, "node_modules/@xterm/xterm/package.json"), "utf8"));
  assert.equal(pacchetto.version, XTERM_COPIATO,
               "xterm.js è cambiato: controllate che misure.js misuri e arrotondi ancora le celle come lui, poi aggiornate XTERM_COPIATO");
});
