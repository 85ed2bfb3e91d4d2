// The page's terminal at a new width, as xterm.js itself shows it (its
// headless build, the same version as the page's): the program, run as on
// the page, lays out its screen again, and its answer's rows always show
// what it will read, however often the width changes and whatever is
// typed between. And the columns the program's line mode gives each
// character are xterm.js's own.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import xterm from "@xterm/headless";
import { crea_coda } from "../moduli/programma/coda.js";
import { tabulazione } from "../moduli/terminale/misure.js";
import { crea_programma } from "../moduli/programma/programma.js";
import { crea_registro } from "../moduli/sessione/registro.js";
import { leggi_resoconto } from "../moduli/resoconto/resoconto.js";
import { ridisponi_lo_schermo } from "../moduli/terminale/terminale.js";
import { crea, wasmBinary } from "./sotto_node.mjs";

const { Terminal } = xterm;
const RIGHE = 48;

// The program on a terminal `colonne` wide, as the page runs it.
async function sulla_pagina(colonne, righe = RIGHE) {
  const t = new Terminal({ cols: colonne, rows: righe, convertEol: true, tabStopWidth: tabulazione(colonne), allowProposedApi: true });
  const programma = crea_programma({ crea });
  const coda = crea_coda({ registro: crea_registro() });
  const risultati = [];
  let cambiato = () => {};
  const ogni_volta = () => cambiato();
  const codice = await WebAssembly.compile(wasmBinary);
  programma.esegui(codice, t, coda, {
    scritto: ogni_volta,
    risultato: (j) => risultati.push(leggi_resoconto(j)),
    riga_presa: () => {},
    fine: () => {},
    guasto: (e) => assert.fail(e),
  });
  // Until the program waits for keys and all it wrote is on the screen.
  const fermo = () => new Promise((fatto) => {
    const prova = () => setImmediate(() => (coda.aspetta_tasti() && !programma.in_volo() ? fatto() : (cambiato = prova)));
    prova();
  });
  const pagina = {
    t,
    risultati,
    async batti(tasti) {
      coda.invia(tasti);
      await fermo();
    },
    // A new width, as the page's terminal takes it; `durante`, keys typed
    // the moment it begins to lay the screen out again.
    larghezza(c, durante = "") {
      const trattieni = () => {
        const lascia = coda.trattieni();
        coda.invia(durante);
        return lascia;
      };
      return new Promise((fatto) => ridisponi_lo_schermo(t, { in_volo: programma.in_volo, schermata: programma.schermata, trattieni }, () => {
        t.options.tabStopWidth = tabulazione(c);
        t.resize(c, righe);
      }, fatto));
    },
    // The rows of the last line on the screen that holds `testo` (a line
    // the terminal wrapped is one line).
    linea(testo) {
      const b = t.buffer.active;
      const linee = [];
      for (let y = 0; y < b.length; ++y) {
        const r = b.getLine(y);
        if (r.isWrapped && linee.length > 0) linee.at(-1).push(r.translateToString(true));
        else linee.push([r.translateToString(true)]);
      }
      return linee.findLast((l) => l.join("").includes(testo));
    },
  };
  await fermo();
  return pagina;
}

const cifre = "1234567890".repeat(6);
const indietro = (n) => "\x7f".repeat(n);
const DOMANDA = "inserisci il valore di x : ";

test("una risposta andata a capo, la larghezza cambiata una volta o più, e corretta", async (t) => {
  // Each case types `prima` at the question, changes the width through
  // `larghezze` (typing `tra` after each change), then `dopo`: the rows of
  // the answer show exactly `atteso` after every step, and the program
  // reads it.
  const casi = [
    { nome: "da stretto a largo, poi 45 Backspace", da: 50, prima: cifre, larghezze: [80], dopo: indietro(45), atteso: "123456789012345" },
    { nome: "da largo a stretto, poi 45 Backspace", da: 80, prima: cifre, larghezze: [50], dopo: indietro(45), atteso: "123456789012345" },
    { nome: "più volte avanti e indietro", da: 50, prima: cifre, larghezze: [80, 50, 84, 36, 80], dopo: indietro(45), atteso: "123456789012345" },
    { nome: "battendo e correggendo tra un cambio e l'altro", da: 50, prima: cifre.slice(0, 30), larghezze: [80, 40, 84],
      tra: "12345678901234" + indietro(2), aggiunto: "123456789012", dopo: indietro(30), atteso: "123456789012345678901234567890123456" },
    // A view of two rows: the line laid out again starts with the
    // question's own text, its row only partly erased by mistake would
    // keep the old start.
    { nome: "solo la domanda in vista", da: 50, righe: 2, prima: cifre, larghezze: [80, 50], dopo: indietro(45), atteso: "123456789012345" },
    // The prompt's own row ends at the 27th column: on 28 only one digit
    // fits after it, on 27 none.
    { nome: "la domanda fino all'ultima colonna", da: 80, prima: "123", larghezze: [27, 28, 27], dopo: "", atteso: "123" },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const p = await sulla_pagina(c.da, c.righe);
      await p.batti("r\r");
      await p.batti(c.prima);
      let battuto = c.prima;
      for (const l of c.larghezze) {
        await p.larghezza(l);
        assert.equal(p.linea(DOMANDA)?.join("").trim(), DOMANDA + battuto, `a ${l} colonne`);
        for (const r of p.linea(DOMANDA)) assert.ok([...r].length <= l, `una riga più larga dello schermo: ${r}`);
        if (c.tra) {
          await p.batti(c.tra);
          battuto += c.aggiunto;
          assert.equal(p.linea(DOMANDA).join("").trim(), DOMANDA + battuto, `battuto a ${l} colonne`);
        }
      }
      await p.batti(c.dopo);
      assert.equal(p.linea(DOMANDA).join("").trim(), DOMANDA + c.atteso, "dopo le correzioni");
      // The rest of the two points, and the pause before the working.
      await p.batti("\r0\r1\r1\r");
      await p.batti(" ");
      assert.equal(p.risultati.length, 1, "il calcolo è finito");
      assert.equal(p.risultati[0].punti[0].x.letto, c.atteso);
    });
  }
});

test("un tasto battuto mentre lo schermo si rifà", async () => {
  // The key comes while the rows are erased and the terminal takes its new
  // size: its echo waits for the new layout, and lands after the answer.
  for (const [da, a] of [[50, 80], [80, 50]]) {
    const p = await sulla_pagina(da);
    await p.batti("r\r");
    await p.batti(cifre);
    await p.larghezza(a, "5");
    await p.batti("");
    assert.equal(p.linea(DOMANDA).join("").trim(), DOMANDA + cifre + "5", `da ${da} a ${a} colonne`);
    await p.batti(indietro(46));
    assert.equal(p.linea(DOMANDA).join("").trim(), DOMANDA + "123456789012345", `corretto, a ${a} colonne`);
  }
});

test("il menu e le righe del programma, di nuovo tra le parole", async () => {
  // On 30 columns the menu's lines are laid out by the program's line
  // mode; on 84 and back on 30 the screen is as the program wrote it for
  // each, never cut inside a word.
  const p = await sulla_pagina(30);
  const prima = p.t.buffer.active;
  const righe = (b) => Array.from({ length: b.length }, (_, y) => b.getLine(y).translateToString(true)).filter(Boolean);
  const stretto = righe(prima);
  await p.larghezza(84);
  await p.larghezza(30);
  assert.deepEqual(righe(p.t.buffer.active), stretto);
});

test("le larghezze dei caratteri sono quelle dell'xterm.js fissato", async () => {
  // The terminal measured here is the page's own, in its headless build.
  const versione = (p) => JSON.parse(readFileSync(path.join(process.env.SARRUS_NPM, "node_modules", p, "package.json"), "utf8")).version;
  assert.equal(versione("@xterm/headless"), versione("@xterm/xterm"), "package-lock.json fissa due xterm.js diversi");
  const m = await crea({ wasmBinary, sarrusLeggi: () => new Uint8Array(0), sarrusScrivi: () => 0, sarrusFine: () => {} });
  // Each character after an "a": on a row of its own, xterm.js gives it
  // the cells after the "a", or none where it joins it.
  const t = new Terminal({ cols: 8, rows: 1100, scrollback: 0, allowProposedApi: true });
  const diversi = [];
  const punti = [];
  for (let c = 0x20; c <= 0x10ffff; ++c) {
    if ((c >= 0x7f && c < 0xa0) || (c >= 0xd800 && c <= 0xdfff)) continue;
    punti.push(c);
  }
  for (let i = 0; i < punti.length; i += 1000) {
    const pezzo = punti.slice(i, i + 1000);
    await new Promise((fatto) => t.write("\x1b[H\x1b[2J" + pezzo.map((c) => "a" + String.fromCodePoint(c)).join("\r\n"), fatto));
    const b = t.buffer.active;
    pezzo.forEach((c, y) => {
      const r = b.getLine(y);
      const suo = r.getCell(0).getChars().length > 1 ? 0 : r.getCell(1).getWidth();
      const nostro = m._sarrus_larghezza(c);
      if (suo !== nostro) diversi.push(`U+${c.toString(16)}: xterm.js ${suo}, il programma ${nostro}`);
    });
  }
  assert.deepEqual(diversi.slice(0, 20), [], `${diversi.length} caratteri hanno un'altra larghezza`);
});
