// A result's determinant step by step, in headless Chromium, as a teacher
// and a student use it: the keys and the focus given back, what the live
// region says, each diagonal's arrow, a drag with a mouse or a pen, full
// screen on a 1024×768 projector, a swipe on a 320 px phone, each result
// of the list, a link to a step, and the steps on paper, which do not keep
// the session.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { apri, ascolta, chi_risponde, contesto_nuovo, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito } = luogo;
const { base, browser, chiudi } = await apri(sito);
const cartella = mkdtempSync(path.join(tmpdir(), "sarrus-passi-"));
after(async () => {
  await chiudi();
  rmSync(cartella, { recursive: true, force: true });
});

// A tab at the menu, in a context of its own, `prima(pagina)` before it loads.
async function nuova(indirizzo = base, prima = (p) => p.setViewport({ width: 1024, height: 768 })) {
  const contesto = await contesto_nuovo(browser);
  const s = await scheda(browser, contesto);
  await prima(s.pagina);
  await s.pagina.evaluateOnNewDocument(ascolta);
  await s.pagina.goto(indirizzo);
  return { ...s, contesto };
}

// One calculation typed on the terminal, its result drawn beside it.
async function calcolo(s, tasti) {
  await s.attendi(menu);
  await s.incolla(tasti + "\n");
  await s.attendi(pausa);
  await s.pagina.keyboard.press("Enter");
  await s.pagina.waitForSelector("#apri-passi:not([hidden])", { timeout: 5000 });
  await s.attendi(pausa);
}

// The walk-through as a person sees it: the counter, the diagonal, the lit
// cells, the words; null while it is closed.
const passo = (pagina) => pagina.evaluate(() => {
  const d = document.querySelector("[data-passo-passo]");
  if (d.hidden) return null;
  const c = d.querySelector("[data-passo]");
  return {
    k: Number(c.dataset.passo), n: Number(c.dataset.passi), contatore: c.textContent,
    diagonale: d.querySelector("[data-diagonale]")?.dataset.diagonale ?? "",
    accese: [...d.querySelectorAll("[data-acceso]")].map((e) => e.dataset.cella),
    parole: d.querySelector(".parole").textContent,
  };
});
const al_passo = (pagina, k) => pagina.waitForFunction(
  (n) => document.querySelector("[data-passo-passo]:not([hidden]) [data-passo]")?.dataset.passo === String(n),
  { polling: "mutation", timeout: 5000 }, k);
// The walk-through of the result shown, opened from beside its table, at
// its first step.
const ai_passi = async (pagina) => {
  await pagina.click("#apri-passi");
  await al_passo(pagina, 1);
};
// «Indietro» and «Avanti» as a screen reader is told of them: whether each
// is unavailable (aria-disabled), in that order.
const fermi = (pagina) => pagina.$$eval("[data-passo-passo] .piede button",
                                        (b) => b.map((e) => [e.textContent, e.getAttribute("aria-disabled")]));
// Until the live region has said all it was given.
const detto = async (pagina) => {
  await pagina.waitForFunction(() => !window.sarrus.da_dire(), { polling: "raf", timeout: 5000 });
  return pagina.evaluate(() => window.detto.filter((t) => /diagonale|Il foglio|determinante:/.test(t)));
};

// (0, 0), (4, 0), (0, 3), worked out by hand:
//   0 0 1 0 0
//   4 0 1 4 0
//   0 3 1 0 3
// D0 = 0·0·1, D1 = 0·1·0, D2 = 1·4·3 = 12; every S is 0; det 12, area 6.
const FOGLIO = "Il foglio: le colonne 3 e 4 ripetono le colonne 0 e 1, così ognuna delle sei diagonali attraversa tre celle, una per riga.";
const D0 = "D0, diagonale principale: 0 per 0 per 1, dà 0; somma delle principali finora: 0";
const D1 = "D1, diagonale principale: 0 per 1 per 0, dà 0; somma delle principali finora: 0";
const D2 = "D2, diagonale principale: 1 per 4 per 3, dà 12; somma delle principali finora: 12";

test("la tastiera, la voce e il fuoco restituito", async () => {
  const s = await nuova();
  await calcolo(s, "a 0 0 4 0 0 3");
  await s.pagina.focus("#apri-passi");
  await s.pagina.keyboard.press("Enter");
  await al_passo(s.pagina, 1);
  assert.deepEqual(await passo(s.pagina), {
    k: 1, n: 9, contatore: "passo 1 di 9", diagonale: "", accese: ["0,3", "0,4", "1,3", "1,4", "2,3", "2,4"], parole: FOGLIO,
  });
  assert.ok(await s.pagina.evaluate(() => document.querySelector("[data-passo-passo]").contains(document.activeElement)));
  assert.deepEqual(await detto(s.pagina), [FOGLIO]);
  assert.deepEqual(await fermi(s.pagina), [["Indietro", "true"], ["Avanti", "false"]]);
  // Each step said once as it comes, and again going back.
  for (const [tasto, k, diagonale, accese, parole] of [
    ["ArrowRight", 2, "D0", ["0,0", "1,1", "2,2"], D0],
    ["ArrowRight", 3, "D1", ["0,1", "1,2", "2,3"], D1],
    ["ArrowRight", 4, "D2", ["0,2", "1,3", "2,4"], D2],
    ["ArrowLeft", 3, "D1", ["0,1", "1,2", "2,3"], D1],
  ]) {
    await s.pagina.keyboard.press(tasto);
    await al_passo(s.pagina, k);
    const p = await passo(s.pagina);
    assert.deepEqual([p.diagonale, p.accese, p.parole], [diagonale, accese, parole], tasto);
    await detto(s.pagina);
  }
  assert.deepEqual(await detto(s.pagina), [FOGLIO, D0, D1, D2, D1]);
  assert.deepEqual(await fermi(s.pagina), [["Indietro", "false"], ["Avanti", "false"]]);
  // The last step gives the program's own area; past it, nothing moves.
  await s.pagina.keyboard.press("End");
  await al_passo(s.pagina, 9);
  await s.pagina.keyboard.press("ArrowRight");
  assert.equal((await passo(s.pagina)).k, 9);
  assert.deepEqual(await fermi(s.pagina), [["Indietro", "false"], ["Avanti", "true"]]);
  assert.match(await s.pagina.$eval("[data-passo-passo] .passo", (e) => e.textContent), /Il valore dell'area del triangolo e' = 6/);
  await s.pagina.keyboard.press("Home");
  await al_passo(s.pagina, 1);
  assert.deepEqual(await detto(s.pagina), [FOGLIO, D0, D1, D2, D1, FOGLIO]);
  // One step short of the last, and of the first, both ways are open.
  for (const [tasti, k] of [[["End", "ArrowLeft"], 8], [["Home", "ArrowRight"], 2]]) {
    for (const t of tasti) await s.pagina.keyboard.press(t);
    await al_passo(s.pagina, k);
    assert.deepEqual(await fermi(s.pagina), [["Indietro", "false"], ["Avanti", "false"]], `passo ${k}`);
  }
  await s.pagina.keyboard.press("Escape");
  assert.equal(await passo(s.pagina), null);
  assert.equal(await s.pagina.evaluate(() => document.activeElement.id), "apri-passi");
  await s.contesto.close();
});

// Each diagonal's arrow, from 0.4 of a cell before the centre of its first
// cell to 0.4 past that of its last (a cell is 20% of the grid's width):
// D0 from column 0 to 2 runs from (0 + 0.5 − 0.4)·20 = 2% to
// (2 + 0.5 + 0.4)·20 = 58%; S0, from column 4 back to 2, from
// (4 + 0.5 + 0.4)·20 = 98% to (2 + 0.5 − 0.4)·20 = 42%. Either way it
// begins and ends within the diagonal's own cells of rows 0 and 2.
test("la freccia di ogni diagonale, dentro le sue celle", async () => {
  const s = await nuova();
  await calcolo(s, "a 0 0 4 0 0 3");
  await ai_passi(s.pagina);
  for (const [k, diagonale, x1, x2] of [
    [2, "D0", 2, 58], [3, "D1", 22, 78], [4, "D2", 42, 98],
    [5, "S0", 98, 42], [6, "S1", 78, 22], [7, "S2", 58, 2],
  ]) {
    await s.pagina.keyboard.press("ArrowRight");
    await al_passo(s.pagina, k);
    const f = await s.pagina.evaluate(() => {
      const d = document.querySelector("[data-passo-passo] .passo");
      const l = d.querySelector(".celle line");
      const g = d.querySelector(".celle svg").getBoundingClientRect();
      const [inizio, , fine] = [...d.querySelectorAll("[data-acceso]")].map((c) => c.getBoundingClientRect());
      const per = (a) => Math.round(parseFloat(l.getAttribute(a)) * 100) / 100;
      const x = (a) => g.left + l[a].baseVal.value;
      const y = (a) => g.top + l[a].baseVal.value;
      const in_cella = (c, a, b) => x(a) > c.left && x(a) < c.right && y(b) > c.top && y(b) < c.bottom;
      return {
        diagonale: d.dataset.diagonale, x: [per("x1"), per("x2")], y: [per("y1"), per("y2")],
        nelle_celle: [in_cella(inizio, "x1", "y1"), in_cella(fine, "x2", "y2")],
      };
    });
    // The lit cells come row by row: for S0 the first is row 0's, column 4.
    assert.deepEqual(f, { diagonale, x: [x1, x2], y: [3, 97], nelle_celle: [true, true] }, diagonale);
  }
  await s.contesto.close();
});

// A drag with a mouse or a pen over the step: a swipe only where it goes
// more than 50 px across, and further across than up or down.
test("trascinato col mouse o con la penna", async () => {
  const S = [
    "S0, diagonale secondaria: 0 per 4 per 1, dà 0; somma delle secondarie finora: 0",
    "S1, diagonale secondaria: 0 per 1 per 3, dà 0; somma delle secondarie finora: 0",
    "S2, diagonale secondaria: 1 per 0 per 0, dà 0; somma delle secondarie finora: 0",
  ];
  const s = await nuova();
  await calcolo(s, "a 0 0 4 0 0 3");
  await ai_passi(s.pagina);
  await detto(s.pagina);
  for (const k of [2, 3, 4, 5]) {
    await s.pagina.keyboard.press("ArrowRight");
    await al_passo(s.pagina, k);
    await detto(s.pagina);
  }
  assert.deepEqual(await detto(s.pagina), [FOGLIO, D0, D1, D2, S[0]]);
  const cdp = await s.pagina.createCDPSession();
  const dove = await s.pagina.$eval("[data-passo-passo] .dove", (e) => {
    const r = e.getBoundingClientRect();
    return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + 10), fondo: r.bottom };
  });
  assert.ok(dove.y + 200 < dove.fondo, `il passo finisce a ${dove.fondo} px`);
  // Each drag from nothing selected: one pressed on the text the last drag
  // selected would carry that text away instead (the browser's own drag
  // and drop), and end in no pointerup.
  const trascina = async (pointerType, dx, dy) => {
    await s.pagina.evaluate(() => getSelection().removeAllRanges());
    const evento = (type, x, y, buttons) => cdp.send("Input.dispatchMouseEvent",
      { type, x, y, button: "left", buttons, clickCount: 1, pointerType });
    await evento("mousePressed", dove.x, dove.y, 1);
    for (const t of [1 / 3, 2 / 3, 1]) await evento("mouseMoved", dove.x + t * dx, dove.y + t * dy, 1);
    await evento("mouseReleased", dove.x + dx, dove.y + dy, 0);
  };
  // From step 5 (S0). A step that moved where it should not is seen once
  // the drag has been taken (each event sent waits for the page to have
  // handled it), and it would leave every later wait at the wrong step
  // and its words in what was said.
  let prima = 5;
  for (const [tipo, dx, dy, k] of [
    ["mouse", -60, 200, 5], ["pen", -60, 200, 5], // mostly down
    ["mouse", -60, 60, 5], ["mouse", -60, 59, 6], // as far down as across; just less
    ["pen", -50, 0, 6], ["pen", -51, 0, 7], // 50 px across; 51
    ["mouse", 51, -10, 6], // back
  ]) {
    await trascina(tipo, dx, dy);
    if (k !== prima) await al_passo(s.pagina, k);
    assert.equal((await passo(s.pagina)).k, k, `${tipo} ${dx}, ${dy}`);
    await detto(s.pagina);
    prima = k;
  }
  assert.deepEqual(await detto(s.pagina), [FOGLIO, D0, D1, D2, S[0], S[1], S[2], S[1]]);
  await s.contesto.close();
});

test("a schermo intero su un proiettore 1024×768", async () => {
  const s = await nuova();
  await calcolo(s, "a 1099511627776 0.0009765625 0 1 0.0009765625 1");
  await ai_passi(s.pagina);
  await s.pagina.click("[data-passo-passo] .testa button:nth-of-type(1)");
  await s.pagina.waitForFunction(() => document.fullscreenElement?.hasAttribute("data-passo-passo"), { timeout: 5000 });
  for (let k = 1; k <= 9; ++k) {
    if (k > 1) {
      await s.pagina.keyboard.press("ArrowRight");
      await al_passo(s.pagina, k);
    }
    const v = await s.pagina.evaluate(() => {
      const d = document.querySelector("[data-passo-passo]");
      const dentro = (e) => {
        const r = e.getBoundingClientRect();
        return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
      };
      const celle = [...d.querySelectorAll("[data-cella]")];
      const freccia = d.querySelector(".celle line");
      return {
        altezze: Math.min(...celle.map((c) => c.getBoundingClientRect().height)),
        in_vista: [d.querySelector(".celle"), d.querySelector(".parole"), d.querySelector("[data-passo]"), freccia]
          .map((e) => (e ? dentro(e) : null)),
        schermo: [innerWidth, innerHeight],
      };
    });
    assert.deepEqual(v.schermo, [1024, 768]);
    assert.ok(v.altezze >= 40, `passo ${k}: celle alte ${v.altezze} px`);
    assert.deepEqual(v.in_vista, [true, true, true, k >= 2 && k <= 7 ? true : null], `passo ${k}`);
  }
  // Both sums read 1.09951e+12: the step says in words that they differ.
  await s.pagina.keyboard.press("ArrowLeft");
  await al_passo(s.pagina, 8);
  const p = await passo(s.pagina);
  assert.match(p.parole, /si leggono uguali, 1\.09951e\+12, ma non lo sono/);
  assert.match(await s.pagina.$eval("[data-passo-passo] .passo", (e) => e.textContent), /det = ΣD − ΣS = -0\.000975609/);
  await s.contesto.close();
});

test("su un telefono di 320 px, con uno scorrimento del dito", async () => {
  const chi = chi_risponde("telefono");
  const s = await nuova(base, chi.prepara);
  await s.attendi(menu);
  for (const t of ["r", "1", "2", "3", "4"]) await chi.rispondi(s.pagina, t);
  await s.attendi(pausa);
  await chi.tasto(s.pagina);
  await s.pagina.waitForSelector("#risultati li", { timeout: 5000 });
  await s.pagina.setViewport({ width: 320, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await s.pagina.tap("#risultati li button:last-of-type");
  await al_passo(s.pagina, 1);
  const cdp = await s.pagina.createCDPSession();
  const scorri = async (da, a) => {
    const y = await s.pagina.$eval("[data-passo-passo] .celle", (e) => e.getBoundingClientRect().bottom - 10);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: da, y }] });
    for (const x of [da + (a - da) / 3, da + (2 * (a - da)) / 3, a]) {
      await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
    }
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  };
  // The buttons, then a swipe each way (a tap just after a swipe stops
  // its fling, and is no click).
  for (const k of [2, 3, 4, 5, 6]) {
    await s.pagina.tap("[data-passo-passo] .piede button:nth-of-type(2)");
    await al_passo(s.pagina, k);
  }
  // S1 on the line: x·1·4, the term 4x.
  assert.equal((await passo(s.pagina)).parole, "S1, diagonale secondaria: x per 1 per 4, dà il termine 4x");
  await scorri(260, 60);
  await al_passo(s.pagina, 7);
  const s2 = await passo(s.pagina);
  assert.deepEqual([s2.diagonale, s2.accese, s2.contatore], ["S2", ["0,2", "1,1", "2,0"], "passo 7 di 10"]);
  await scorri(60, 260);
  await al_passo(s.pagina, 6);
  const v = await s.pagina.evaluate(() => {
    const d = document.querySelector("[data-passo-passo]");
    const celle = [...d.querySelectorAll("[data-cella]")].map((c) => c.getBoundingClientRect());
    return {
      largo: [document.documentElement.scrollWidth, d.scrollWidth, innerWidth],
      righe: [0, 1, 2].map((i) => new Set(celle.slice(5 * i, 5 * i + 5).map((r) => Math.round(r.top))).size),
      colonne: [0, 1, 2, 3, 4].map((j) => new Set([0, 1, 2].map((i) => Math.round(celle[5 * i + j].left))).size),
      in_fila: celle.every((r, i) => i % 5 === 0 || r.left >= celle[i - 1].right - 1),
      destra: Math.max(...celle.map((r) => r.right)),
      bottoni: Math.min(...[...d.querySelectorAll("button")].filter((b) => !b.hidden).map((b) => b.getBoundingClientRect().height)),
    };
  });
  assert.ok(v.largo[0] <= v.largo[2] && v.largo[1] <= v.largo[2], `larghezze ${v.largo}`);
  assert.deepEqual([v.righe, v.colonne, v.in_fila], [[1, 1, 1], [1, 1, 1, 1, 1], true]);
  assert.ok(v.destra <= 320, `il foglio finisce a ${v.destra} px`);
  assert.ok(v.bottoni >= 44, `bottoni alti ${v.bottoni} px`);
  await s.contesto.close();
});

// Two results: each line of the list walks through its own, not the one
// in the figure (the latest), and gives the focus back to its button.
test("dall'elenco, il risultato di ciascuna riga", async () => {
  const s = await nuova();
  await calcolo(s, "r 1 2 3 4");
  await s.pagina.keyboard.press("Enter");
  await calcolo(s, "a 0 0 4 0 0 3");
  await s.pagina.waitForFunction(() => document.querySelectorAll("#risultati li").length === 2, { timeout: 5000 });
  await s.attendi("Il valore dell'area del triangolo e' = 6");
  for (const [riga, titolo, n, d0] of [
    [1, "Passo passo: retta -2x +2y = 2", 10, "D0, diagonale principale: x per 2 per 1, dà il termine 2x"],
    [2, "Passo passo: area 6", 9, D0],
  ]) {
    const bottone = `#risultati li:nth-child(${riga}) button:last-of-type`;
    await s.pagina.click(bottone);
    await al_passo(s.pagina, 1);
    await s.pagina.keyboard.press("ArrowRight");
    await al_passo(s.pagina, 2);
    const p = await passo(s.pagina);
    const h = await s.pagina.$eval("#titolo-passi", (e) => e.textContent);
    assert.deepEqual([h, p.n, p.parole], [titolo, n, d0], `riga ${riga}`);
    await s.pagina.keyboard.press("Escape");
    assert.equal(await passo(s.pagina), null);
    assert.ok(await s.pagina.$eval(bottone, (b) => b === document.activeElement), `riga ${riga}`);
  }
  await s.contesto.close();
});

// Printing the steps keeps nothing of the session: «Nuova sessione» still
// asks before it lets the results go. Printing the session itself, after
// the steps, does keep it. The browser's print is stood in for by its two
// events, as a real print sends them.
test("i passi stampati non sono la sessione conservata", async () => {
  const s = await nuova();
  await calcolo(s, "a 0 0 4 0 0 3");
  await s.pagina.evaluate(() => {
    window.print = () => {
      dispatchEvent(new Event("beforeprint"));
      dispatchEvent(new Event("afterprint"));
    };
  });
  const dialoghi = [];
  s.pagina.on("dialog", (d) => {
    dialoghi.push(d.message());
    return d.dismiss();
  });
  await ai_passi(s.pagina);
  await s.pagina.click("[data-passo-passo] .testa button:nth-of-type(2)");
  assert.equal(await s.pagina.$$eval("#stampa-passi .passo", (p) => p.length), 9);
  await s.pagina.keyboard.press("Escape");
  assert.equal(await passo(s.pagina), null);
  // Asked, and told no: the result stays.
  await s.pagina.click("#nuova-sessione");
  assert.equal(dialoghi.length, 1);
  assert.match(dialoghi[0], /non sono stati salvati/);
  assert.equal(await s.pagina.$$eval("#risultati li", (l) => l.length), 1);
  // The session printed: a new one starts without asking.
  await s.pagina.click("#stampa-sessione");
  await s.pagina.click("#nuova-sessione");
  await s.pagina.waitForFunction(() => document.querySelectorAll("#risultati li").length === 0, { timeout: 5000 });
  assert.equal(dialoghi.length, 1);
  await s.contesto.close();
});

test("un collegamento al passo 5, e i passi sulla carta", async () => {
  const s = await nuova();
  await calcolo(s, "r 1 2 3 4");
  await s.pagina.click("#copia-collegamento");
  await s.pagina.waitForFunction(() => !document.getElementById("con-collegamento").hidden, { timeout: 5000 });
  const indirizzo = await s.pagina.$eval("#collegamento", (e) => e.value);
  await s.contesto.close();

  const c = await nuova(`${indirizzo}&passo=5`);
  await al_passo(c.pagina, 5);
  // S0 of the line through (1, 2), (3, 4): y·1·1.
  assert.deepEqual(await passo(c.pagina), {
    k: 5, n: 10, contatore: "passo 5 di 10", diagonale: "S0", accese: ["0,4", "1,3", "2,2"],
    parole: "S0, diagonale secondaria: y per 1 per 1, dà il termine 1y",
  });

  // On paper: every step in order, each with its worksheet, several to a page.
  await c.pagina.evaluate(() => {
    window.print = () => {};
  });
  await c.pagina.click("[data-passo-passo] .testa button:nth-of-type(2)");
  await c.pagina.emulateMediaType("print");
  const disegni = await c.pagina.evaluate(() => [...document.querySelectorAll("#stampa-passi .passo")].map((p) => ({
    celle: [...p.querySelectorAll("[data-cella]")].filter((e) => e.getBoundingClientRect().height > 0).length,
    freccia: p.querySelector("line")?.getBoundingClientRect().height > 0,
  })));
  assert.deepEqual(disegni, [0, 1, 2, 3, 4, 5, 6, 7, 8, 9].map((i) => ({ celle: 15, freccia: i >= 1 && i <= 6 })));
  const file = path.join(cartella, "passi.pdf");
  writeFileSync(file, await c.pagina.pdf({ format: "A4" }));
  const carta = execFileSync("pdftotext", ["-enc", "UTF-8", file, "-"]).toString("utf8").replace(/\s+/g, " ");
  const dove = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((k) => carta.indexOf(`passo ${k} di 10`));
  assert.ok(dove.every((d, i) => d >= 0 && (i === 0 || d > dove[i - 1])), `i passi in ordine: ${dove}`);
  for (const t of ["x per 2 per 1, dà il termine 2x", "a = D0 − S1 = 2 − 4 = -2", "c = −(D2 − S2) = −(4 − 6) = 2", "-2x +2y = 2"]) {
    assert.ok(carta.includes(t), t);
  }
  // The session's own blocks stay off the paper.
  assert.ok(!carta.includes("Procedimento"), carta);
  const pagine = execFileSync("pdfinfo", [file]).toString().match(/Pages:\s+(\d+)/)[1];
  assert.ok(Number(pagine) <= 4, `${pagine} pagine per 10 passi`);
  await c.contesto.close();
});

// A link's step, from 1: 0 opens nothing, 1 the first step, and past the
// last of the line's 10 steps, the last. The walk-through opens in the
// frame that draws the replayed result, before the page brings it into
// view: once it is in view, whatever was to open is open.
test("un collegamento al passo 0, 1 e 11", async () => {
  const s = await nuova();
  await calcolo(s, "r 1 2 3 4");
  await s.pagina.click("#copia-collegamento");
  await s.pagina.waitForFunction(() => !document.getElementById("con-collegamento").hidden, { timeout: 5000 });
  const indirizzo = await s.pagina.$eval("#collegamento", (e) => e.value);
  await s.contesto.close();
  for (const [k, atteso] of [[0, null], [1, { k: 1, contatore: "passo 1 di 10", diagonale: "" }],
                             [11, { k: 10, contatore: "passo 10 di 10", diagonale: "" }]]) {
    const c = await nuova(`${indirizzo}&passo=${k}`);
    await c.passi.aspetta_in_vista(1);
    const p = await passo(c.pagina);
    assert.deepEqual(p && { k: p.k, contatore: p.contatore, diagonale: p.diagonale }, atteso, `passo=${k}`);
    await c.contesto.close();
  }
});
