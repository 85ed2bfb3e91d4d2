// A result's determinant step by step, in headless Chromium, as a teacher
// and a student use it: the keys, kept in the dialog, and the focus given
// back; what its own live region says; a drag with a mouse or a pen; full
// screen on a 1024 × 768 projector; a swipe on a 320 px phone; each result
// of the list; a link to a step; and the steps on paper, which do not keep
// the session. What it shows is passo_passo_vista.mjs's.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { chi_risponde, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { calcolo, in_vista, nel_browser } from "./passi_nel_browser.mjs";

const { base, nuova, chiudi } = await nel_browser();
const cartella = mkdtempSync(path.join(tmpdir(), "sarrus-passi-"));
after(async () => {
  await chiudi();
  rmSync(cartella, { recursive: true, force: true });
});

// «Indietro» and «Avanti» as a screen reader is told of them: whether each
// is unavailable (aria-disabled), in that order.
const fermi = (pagina) => pagina.$$eval("[data-passo-passo] .piede button",
                                        (b) => b.map((e) => [e.textContent, e.getAttribute("aria-disabled")]));
// Until the live region has said all it was given.
const detto = async (s) => {
  await s.passi.aspetta_detto();
  return (await s.passi.detto()).filter((t) => /diagonale|Il foglio|determinante:/.test(t));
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
  await s.passi.tasto("Enter");
  await s.passi.aspetta_il_passo(1);
  assert.deepEqual(await s.passi.passo(), {
    k: 1, n: 10, contatore: "passo 1 di 10", diagonale: "", accese: ["0,3", "0,4", "1,3", "1,4", "2,3", "2,4"], parole: FOGLIO,
  });
  assert.ok(await s.pagina.evaluate(() => document.querySelector("[data-passo-passo]").contains(document.activeElement)));
  assert.deepEqual(await detto(s), [FOGLIO]);
  // Said by the dialog's own live region: the page's is behind it, inert.
  assert.deepEqual(await s.pagina.evaluate(() => [document.querySelector("[data-passo-passo] [role=status]").textContent,
                                                  document.getElementById("annuncio").closest("[inert]") !== null]), [FOGLIO, true]);
  assert.deepEqual(await fermi(s.pagina), [["Indietro", "true"], ["Avanti", "false"]]);
  // Each step said once as it comes, and again going back.
  for (const [tasto, k, diagonale, accese, parole] of [
    ["ArrowRight", 2, "D0", ["0,0", "1,1", "2,2"], D0],
    ["ArrowRight", 3, "D1", ["0,1", "1,2", "2,3"], D1],
    ["ArrowRight", 4, "D2", ["0,2", "1,3", "2,4"], D2],
    ["ArrowLeft", 3, "D1", ["0,1", "1,2", "2,3"], D1],
  ]) {
    await s.passi.tasto(tasto);
    await s.passi.aspetta_il_passo(k);
    const p = await s.passi.passo();
    assert.deepEqual([p.diagonale, p.accese, p.parole], [diagonale, accese, parole], tasto);
    await detto(s);
  }
  assert.deepEqual(await detto(s), [FOGLIO, D0, D1, D2, D1]);
  assert.deepEqual(await fermi(s.pagina), [["Indietro", "false"], ["Avanti", "false"]]);
  // The last step gives the program's own area; past it, nothing moves.
  await s.passi.tasto("End");
  await s.passi.aspetta_il_passo(10);
  await s.passi.tasto("ArrowRight");
  assert.equal((await s.passi.passo()).k, 10);
  assert.deepEqual(await fermi(s.pagina), [["Indietro", "false"], ["Avanti", "true"]]);
  assert.match(await s.pagina.$eval("[data-passo-passo] .passo", (e) => e.textContent), /Il valore dell'area del triangolo e' = 6/);
  await s.passi.tasto("Home");
  await s.passi.aspetta_il_passo(1);
  assert.deepEqual(await detto(s), [FOGLIO, D0, D1, D2, D1, FOGLIO]);
  // One step short of the last, and of the first, both ways are open.
  for (const [tasti, k] of [[["End", "ArrowLeft"], 9], [["Home", "ArrowRight"], 2]]) {
    for (const t of tasti) await s.passi.tasto(t);
    await s.passi.aspetta_il_passo(k);
    assert.deepEqual(await fermi(s.pagina), [["Indietro", "false"], ["Avanti", "false"]], `passo ${k}`);
  }
  await s.passi.tasto("Escape");
  assert.equal(await s.passi.passo(), null);
  assert.equal(await s.pagina.evaluate(() => document.activeElement.id), "apri-passi");
  await s.contesto.close();
});

// Tab and Shift+Tab go round the dialog's own controls, in their order,
// from «Avanti» (the focus as it opens); the page behind is out of reach,
// and a key typed on each control reaches neither the page nor the
// program, which still waits at its pause once the dialog is closed, and
// takes the next key.
test("una finestra modale: il Tab vi gira dentro, e nessun tasto arriva al programma", async () => {
  const s = await nuova();
  await calcolo(s, "a 0 0 4 0 0 3");
  const prima = await s.schermo();
  await s.passi.apri_i_passi();
  const giro = await s.pagina.$$eval("[data-passo-passo] button", (b) => b.filter((e) => !e.hidden).map((e) => e.textContent));
  const sul_fuoco = () => s.pagina.evaluate(() => (document.querySelector("[data-passo-passo]").contains(document.activeElement)
    ? document.activeElement.textContent : `fuori: ${document.activeElement.id || document.activeElement.tagName}`));
  assert.equal(await sul_fuoco(), "Avanti");
  let da = giro.indexOf("Avanti");
  for (const [indietro, verso] of [[false, 1], [true, -1]]) {
    const visti = [];
    for (let n = 0; n < giro.length + 1; ++n) {
      if (indietro) await s.pagina.keyboard.down("Shift");
      await s.passi.tasto("Tab");
      if (indietro) await s.pagina.keyboard.up("Shift");
      visti.push(await sul_fuoco());
      await s.pagina.keyboard.type("7");
    }
    const attesi = visti.map((_, n) => giro.at((da + verso * (n + 1)) % giro.length));
    assert.deepEqual(visti, attesi, indietro ? "Maiusc+Tab" : "Tab");
    da = giro.indexOf(visti.at(-1));
  }
  assert.equal(await s.pagina.$eval("[data-passo-passo]", (d) => d.getAttribute("aria-modal")), "true");
  const raggiungibili = () => s.pagina.evaluate(() => [...document.querySelectorAll("button, input, textarea, a[href], [tabindex]")]
    .filter((e) => !e.closest("[data-passo-passo], [inert]")).map((e) => e.id || e.className || e.tagName));
  assert.deepEqual(await raggiungibili(), []);
  await s.passi.tasto("Escape");
  assert.equal(await s.pagina.evaluate(() => document.activeElement.id), "apri-passi");
  assert.equal(await s.schermo(), prima);
  assert.notDeepEqual(await raggiungibili(), []);
  await s.pagina.click("#terminale");
  await s.pagina.keyboard.type("7");
  await s.attendi(menu);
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
  await s.passi.apri_i_passi();
  await detto(s);
  for (const k of [2, 3, 4, 5]) {
    await s.passi.tasto("ArrowRight");
    await s.passi.aspetta_il_passo(k);
    await detto(s);
  }
  assert.deepEqual(await detto(s), [FOGLIO, D0, D1, D2, S[0]]);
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
    if (k !== prima) await s.passi.aspetta_il_passo(k);
    assert.equal((await s.passi.passo()).k, k, `${tipo} ${dx}, ${dy}`);
    await detto(s);
    prima = k;
  }
  assert.deepEqual(await detto(s), [FOGLIO, D0, D1, D2, S[0], S[1], S[2], S[1]]);
  await s.contesto.close();
});

test("a schermo intero su un proiettore 1024×768", async () => {
  const s = await nuova();
  await calcolo(s, "a 1099511627776 0.0009765625 0 1 0.0009765625 1");
  await s.passi.apri_i_passi();
  await s.pagina.click("[data-passo-passo] .testa button:nth-of-type(1)");
  await s.pagina.waitForFunction(() => document.fullscreenElement?.hasAttribute("data-passo-passo"), { timeout: 5000 });
  for (let k = 1; k <= 10; ++k) {
    if (k > 1) {
      await s.passi.tasto("ArrowRight");
      await s.passi.aspetta_il_passo(k);
    }
    const v = await s.pagina.evaluate(() => ({
      altezze: Math.min(...[...document.querySelectorAll("[data-passo-passo] [data-cella]")].map((c) => c.getBoundingClientRect().height)),
      schermo: [innerWidth, innerHeight],
    }));
    assert.deepEqual(v.schermo, [1024, 768]);
    assert.ok(v.altezze >= 40, `passo ${k}: celle alte ${v.altezze} px`);
    assert.deepEqual(await in_vista(s.pagina, [".celle", ".parole", "[data-passo]", ".celle line"]),
                     [true, true, true, k >= 2 && k <= 8 ? true : null], `passo ${k}`);
  }
  // Both sums read 1.09951e+12: the step says in words that they differ.
  await s.passi.tasto("ArrowLeft");
  await s.passi.aspetta_il_passo(9);
  const p = await s.passi.passo();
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
  await s.passi.aspetta_risultati(1);
  await s.pagina.setViewport({ width: 320, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await s.passi.tocca("#risultati li:nth-child(1) button:last-of-type");
  await s.passi.aspetta_il_passo(1);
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
    await s.passi.aspetta_il_passo(k);
  }
  // S1 on the line: x·1·4, the term 4x.
  assert.equal((await s.passi.passo()).parole, "S1, diagonale secondaria: x per 1 per 4, dà il termine 4x");
  await scorri(260, 60);
  await s.passi.aspetta_il_passo(7);
  const s2 = await s.passi.passo();
  assert.deepEqual([s2.diagonale, s2.accese, s2.contatore], ["S2", ["0,2", "1,1", "2,0"], "passo 7 di 13"]);
  await scorri(60, 260);
  await s.passi.aspetta_il_passo(6);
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
// in the figure (the latest), titled by its exercise and its rows named by
// their points, and gives the focus back to its button.
test("dall'elenco, il risultato di ciascuna riga", async () => {
  const s = await nuova();
  await calcolo(s, "r 1 2 3 4");
  await s.passi.tasto("Enter");
  await calcolo(s, "a 0 0 4 0 0 3");
  await s.passi.aspetta_risultati(2);
  await s.attendi("Il valore dell'area del triangolo e' = 6");
  for (const [riga, titolo, n, d0, nomi] of [
    [1, "Retta per P1 (1 , 2) e P2 (3 , 4)", 13, "D0, diagonale principale: x per 2 per 1, dà il termine 2x", ["x, y", "P1", "P2"]],
    [2, "Area del triangolo di vertici V1 (0 , 0), V2 (4 , 0) e V3 (0 , 3)", 10, D0, ["V1", "V2", "V3"]],
  ]) {
    const bottone = `#risultati li:nth-child(${riga}) button:last-of-type`;
    await s.passi.sul_risultato(riga, "button:last-of-type");
    await s.passi.aspetta_il_passo(1);
    await s.passi.tasto("ArrowRight");
    await s.passi.aspetta_il_passo(2);
    const p = await s.passi.passo();
    const h = await s.pagina.$eval("#titolo-passi", (e) => e.textContent);
    const righe = await s.pagina.$$eval("[data-passo-passo] .celle .nome", (e) => e.map((x) => x.textContent));
    assert.deepEqual([h, p.n, p.parole, righe], [titolo, n, d0, nomi], `riga ${riga}`);
    await s.passi.tasto("Escape");
    assert.equal(await s.passi.passo(), null);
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
  await s.passi.apri_i_passi();
  await s.pagina.click("[data-passo-passo] .testa button:nth-of-type(2)");
  assert.equal(await s.pagina.$$eval("#stampa-passi .passo", (p) => p.length), 10);
  await s.passi.tasto("Escape");
  assert.equal(await s.passi.passo(), null);
  // Asked, and told no: the result stays.
  await s.pagina.click("#nuova-sessione");
  assert.equal(dialoghi.length, 1);
  assert.match(dialoghi[0], /non sono stati salvati/);
  assert.equal((await s.passi.risultati()).length, 1);
  // The session printed: a new one starts without asking.
  await s.pagina.click("#stampa-sessione");
  await s.pagina.click("#nuova-sessione");
  await s.passi.aspetta_risultati(0);
  assert.equal(dialoghi.length, 1);
  await s.contesto.close();
});

test("un collegamento al passo 5, e i passi sulla carta", async () => {
  const s = await nuova();
  await calcolo(s, "r 1 2 3 4");
  const indirizzo = await s.passi.copia_il_collegamento();
  await s.contesto.close();

  const c = await nuova(`${indirizzo}&passo=5`);
  await c.passi.aspetta_il_passo(5);
  // S0 of the line through (1, 2), (3, 4): y·1·1.
  assert.deepEqual(await c.passi.passo(), {
    k: 5, n: 13, contatore: "passo 5 di 13", diagonale: "S0", accese: ["0,4", "1,3", "2,2"],
    parole: "S0, diagonale secondaria: y per 1 per 1, dà il termine y",
  });

  // On paper: the exercise, then every step in order, each with its
  // worksheet, several to a page.
  await c.pagina.evaluate(() => {
    window.print = () => {};
  });
  await c.pagina.click("[data-passo-passo] .testa button:nth-of-type(2)");
  await c.pagina.emulateMediaType("print");
  const disegni = await c.pagina.evaluate(() => [...document.querySelectorAll("#stampa-passi .passo")].map((p) => ({
    celle: [...p.querySelectorAll("[data-cella]")].filter((e) => e.getBoundingClientRect().height > 0).length,
    freccia: p.querySelector("line")?.getBoundingClientRect().height > 0,
  })));
  assert.deepEqual(disegni, [...Array(13).keys()].map((i) => ({ celle: 15, freccia: i >= 1 && i <= 7 })));
  const file = path.join(cartella, "passi.pdf");
  writeFileSync(file, await c.pagina.pdf({ format: "A4" }));
  const carta = execFileSync("pdftotext", ["-enc", "UTF-8", file, "-"]).toString("utf8").replace(/\s+/g, " ");
  assert.ok(carta.trim().startsWith("Retta per P1 (1 , 2) e P2 (3 , 4) passo 1 di 13"), carta);
  const dove = [...Array(13).keys()].map((k) => carta.indexOf(`passo ${k + 1} di 13`));
  assert.ok(dove.every((d, i) => d >= 0 && (i === 0 || d > dove[i - 1])), `i passi in ordine: ${dove}`);
  for (const t of ["x per 2 per 1, dà il termine 2x", "a = 2 − 4 = -2", "c = −(4 − 6) = 2", "-2x +2y = 2"]) {
    assert.ok(carta.includes(t), t);
  }
  // The session's own blocks stay off the paper.
  assert.ok(!carta.includes("Procedimento"), carta);
  const pagine = execFileSync("pdfinfo", [file]).toString().match(/Pages:\s+(\d+)/)[1];
  assert.ok(Number(pagine) <= 5, `${pagine} pagine per 13 passi`);
  await c.contesto.close();
});

// A link's step, from 1: 0 opens nothing, 1 the first step, and past the
// last of the line's 13 steps, the last. The walk-through opens in the
// frame that draws the replayed result, before the page brings it into
// view: once it is in view, whatever was to open is open.
test("un collegamento al passo 0, 1 e 14", async () => {
  const s = await nuova();
  await calcolo(s, "r 1 2 3 4");
  const indirizzo = await s.passi.copia_il_collegamento();
  await s.contesto.close();
  // Opened at the last step, the focus is on «Indietro», the way there is to go.
  for (const [k, atteso] of [[0, null], [1, { k: 1, contatore: "passo 1 di 13", diagonale: "", fuoco: "Avanti" }],
                             [14, { k: 13, contatore: "passo 13 di 13", diagonale: "", fuoco: "Indietro" }]]) {
    const c = await nuova(`${indirizzo}&passo=${k}`);
    await c.passi.aspetta_in_vista(1);
    const p = await c.passi.passo();
    const fuoco = await c.pagina.evaluate(() => document.activeElement.textContent);
    assert.deepEqual(p && { k: p.k, contatore: p.contatore, diagonale: p.diagonale, fuoco }, atteso, `passo=${k}`);
    await c.contesto.close();
  }
});
