// A decimal comma typed in a coordinate, in headless Chromium, on a desktop
// (typing on the terminal) and on a phone (typing in the page's field,
// which gives the program its whole line at every change): the words that
// point it out, where they show and what the live region says; the first
// Enter, which makes the comma a point and sends nothing, and the second,
// which sends the line as it then reads. A comma at the menu, and a link
// made before the page did so, are read as the program always read them.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, ascolta, guida, KnownDevices, luogo, scheda, schermate, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito } = luogo;
const { base, browser, chiudi } = await apri(sito);
after(chiudi);
const testi = schermate();

// On the terminal, with the driver's steps.
const desktop = {
  prepara: (pagina) => pagina.setViewport({ width: 1280, height: 900 }),
  scrivi: (pagina, t) => guida(pagina).scrivi(t),
  cancella: (pagina) => guida(pagina).scrivi("\b"),
  invio: (pagina) => guida(pagina).scrivi("\n"),
  tasto: (pagina) => guida(pagina).finisci_la_pausa(),
};

// A character at a time, as an on-screen keyboard types.
function telefono() {
  let cdp = null;
  const tasto = async (k) => {
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...k });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...k });
  };
  return {
    async prepara(pagina) {
      await pagina.emulate(KnownDevices["Pixel 5"]);
      cdp = await pagina.createCDPSession();
    },
    async scrivi(pagina, t) {
      for (const c of t) await cdp.send("Input.insertText", { text: c });
    },
    cancella: () => tasto({ windowsVirtualKeyCode: 8, key: "Backspace", code: "Backspace" }),
    invio: () => tasto({ windowsVirtualKeyCode: 13, key: "Enter", code: "Enter", text: "\r" }),
    tasto: (pagina) => pagina.tap("#continua"),
  };
}

const PUNTO = "Per i decimali si usa il punto: ";
const RISCRITTA = (riga) => `${PUNTO}ora c'è scritto ${riga}. Invio per mandarlo`;

// The note as a person sees it: its text and where it shows (beside the
// row being typed, the terminal's box and the phone's field), null when
// hidden.
const nota = (pagina) => pagina.evaluate(() => {
  const n = document.getElementById("virgola");
  if (n.hidden || n.getClientRects().length === 0) return null;
  const r = n.getBoundingClientRect();
  const t = window.sarrus.terminale;
  const riga = document.querySelector(".xterm-rows").children[t.buffer.active.cursorY].getBoundingClientRect();
  const terminale = document.getElementById("terminale").getBoundingClientRect();
  return { testo: n.textContent, alto: r.top, basso: r.bottom, sinistra: r.left, destra: r.right,
           riga: { alto: riga.top, basso: riga.bottom }, terminale: { alto: terminale.top, basso: terminale.bottom },
           campo: document.getElementById("digita").getBoundingClientRect().bottom,
           altezza: visualViewport.height, larghezza: innerWidth };
});
const attendi_nota = (pagina, testo) => pagina.waitForFunction((t) => {
  const n = document.getElementById("virgola");
  return t === null ? n.hidden : !n.hidden && n.textContent === t;
}, { polling: "mutation", timeout: 5000 }, testo);
const attendi_detto = (pagina, parte) =>
  pagina.waitForFunction((p) => window.detto.some((t) => t.includes(p)), { timeout: 5000 }, parte);
// What the live region has said so far, and how many times `parole`.
const detti = (pagina) => pagina.evaluate(() => window.detto);
const volte = (tutti, parole) => tutti.join(" ").split(parole).length - 1;

const in_vista = (n) => n.alto >= 0 && n.basso > n.alto && n.basso <= n.altezza && n.sinistra >= 0 && n.destra <= n.larghezza;

for (const [nome, chi, sul_telefono] of [["desktop", desktop, false], ["telefono", telefono(), true]]) {
  test(`una virgola nei decimali: ${nome}`, async () => {
    const { pagina, passi, attendi, schermo } = await scheda(browser);
    await chi.prepara(pagina);
    await pagina.evaluateOnNewDocument(ascolta);
    await pagina.goto(base, { waitUntil: "load" });
    // The program itself waits at its menu once the menu is said.
    await attendi_detto(pagina, menu);

    // At the menu the program reads a choice, not a real: no words, and
    // the line is sent as typed, each of its characters a wrong choice.
    await chi.scrivi(pagina, "1,5");
    await attendi(`${menu} 1,5`);
    assert.equal(await nota(pagina), null);
    await chi.invio(pagina);
    const sbagliate = (n) => passi.aspetta((s, k) => window.uscitaDelProgramma.split(s).length - 1 === k && window.sarrus.fermo(),
                                           `la scelta sbagliata numero ${n}`, { a: [testi.scelta_non_consentita, n], ogni_quadro: true });
    for (let i = 1; i <= 3; ++i) {
      await sbagliate(i);
      await chi.tasto(pagina);
    }
    // Back at the menu, no pause, no fourth.
    await passi.aspetta(() => window.sarrus.fermo() && document.getElementById("continua").hidden, "il menu", { ogni_quadro: true });
    await sbagliate(3);
    await chi.scrivi(pagina, "r");
    await chi.invio(pagina);
    await passi.aspetta_la_domanda("inserisci il valore di x :");

    // «1,» is not yet a decimal; «1,5» is, said once as it appears.
    await passi.aspetta_detto();
    await chi.scrivi(pagina, "1,");
    await attendi("inserisci il valore di x : 1,");
    assert.equal(await nota(pagina), null);
    await chi.scrivi(pagina, "5");
    await attendi_nota(pagina, PUNTO + "1.5");
    await attendi_detto(pagina, PUNTO + "1.5");
    const n = await nota(pagina);
    assert.ok(in_vista(n), `in vista: ${JSON.stringify(n)}`);
    if (sul_telefono) {
      assert.ok(n.alto >= n.campo - 1, `sotto il campo: ${JSON.stringify(n)}`);
    } else {
      // Just under the answer, never over it, in the terminal's box.
      assert.ok(n.alto >= n.riga.basso - 1 && n.alto - n.riga.basso < 10, `sotto la riga: ${JSON.stringify(n)}`);
      assert.ok(n.basso <= n.terminale.basso, `nel terminale: ${JSON.stringify(n)}`);
    }
    // The same number, typed on and back: the words follow it, and are
    // not said again.
    await chi.scrivi(pagina, "2");
    await attendi_nota(pagina, PUNTO + "1.52");
    await chi.cancella(pagina);
    await attendi_nota(pagina, PUNTO + "1.5");

    // The first Enter sends nothing: the line reads 1.5, on the terminal
    // and in the phone's field, and the words say so, once.
    await passi.aspetta_detto();
    await chi.invio(pagina);
    await attendi_nota(pagina, RISCRITTA("1.5"));
    await passi.aspetta_detto();
    assert.equal((await detti(pagina)).at(-1), RISCRITTA("1.5"));
    await passi.aspetta_fermo();
    const visto = await schermo();
    assert.match(visto, /inserisci il valore di x : 1\.5 *$/m);
    assert.ok(!visto.includes("inserisci il valore di y"), visto);
    if (sul_telefono) assert.equal(await pagina.evaluate(() => document.getElementById("digita").value), "1.5");
    const r = await nota(pagina);
    assert.ok(in_vista(r), `in vista: ${JSON.stringify(r)}`);

    // The second sends it, as it reads.
    await chi.invio(pagina);
    await passi.aspetta_la_domanda("inserisci il valore di y :");
    assert.equal(await nota(pagina), null);

    // Another number: said again. Its comma taken back: the words go.
    await passi.aspetta_detto();
    await chi.scrivi(pagina, "-2,75");
    await attendi_nota(pagina, PUNTO + "-2.75");
    await attendi_detto(pagina, PUNTO + "-2.7");
    for (let i = 0; i < 3; ++i) await chi.cancella(pagina);
    await attendi_nota(pagina, null);
    await chi.invio(pagina);
    await attendi("Coordinate del punto P2 :");
    await chi.scrivi(pagina, "3 4");
    await chi.invio(pagina);
    await attendi(pausa);
    await chi.tasto(pagina);
    await attendi("L'equazione della retta e' :");

    const fine = await schermo();
    assert.ok(fine.includes("P1 (1.5 , -2)"), fine);
    assert.ok(fine.includes("P2 (3 , 4)"), fine);
    // Every question asked once: nothing refused.
    const uscita = await pagina.evaluate(() => window.uscitaDelProgramma);
    assert.equal(uscita.split(testi.chiedi_y).length - 1, 2);
    assert.ok(!uscita.includes(PUNTO), "never in the program's output");
    const tutti = await detti(pagina);
    // Each said as it appeared: «-2,7» as typed, then its 5 not again.
    for (const [parole, n] of [[PUNTO + "1.5", 1], [PUNTO + "1.52", 0], [RISCRITTA("1.5"), 1], [PUNTO + "-2.7", 1]]) {
      assert.equal(volte(tutti, parole), n, `${parole}: ${JSON.stringify(tutti)}`);
    }
    assert.equal(await nota(pagina), null);
    await pagina.close();
  });
}

test("una virgola sull'ultima riga del terminale", async () => {
  const { pagina, passi } = await scheda(browser);
  await desktop.prepara(pagina);
  await pagina.goto(base, { waitUntil: "load" });
  await passi.aspetta_la_domanda(menu);
  await passi.scrivi("r\n");
  await passi.aspetta_la_domanda("inserisci il valore di x :");
  // Empty lines, which the reader waits through, down to the last row.
  const riga = () => pagina.evaluate(() => {
    const t = window.sarrus.terminale;
    return { y: t.buffer.active.cursorY, ultima: t.rows - 1 };
  });
  for (let r = await riga(); r.y < r.ultima; r = await riga()) {
    await passi.scrivi("\n");
    await passi.aspetta((y) => window.sarrus.terminale.buffer.active.cursorY > y, "una riga più giù", { a: [r.y], ogni_quadro: true });
  }
  // There the words go just over the row, still in the terminal's box.
  for (const [tasti, parole] of [["1,5", PUNTO + "1.5"], ["\n", RISCRITTA("1.5")]]) {
    await passi.scrivi(tasti);
    await attendi_nota(pagina, parole);
    const n = await nota(pagina);
    assert.ok(in_vista(n), `in vista: ${JSON.stringify(n)}`);
    assert.ok(n.basso <= n.riga.alto + 1 && n.alto >= n.terminale.alto, `sopra la riga, nel terminale: ${JSON.stringify(n)}`);
  }
  const scritta = await pagina.evaluate(() => {
    const b = window.sarrus.terminale.buffer.active;
    return b.getLine(b.baseY + b.cursorY).translateToString(true);
  });
  assert.equal(scritta.trim(), "1.5");
  await pagina.close();
});

test("un collegamento fatto prima che l'Invio facesse i punti", async () => {
  // Made by the page of version 1, typed: «1,5» and Enter at P2's x. It
  // gives x = 1 as it did, and leaves «,5» to y, refused, then 4.
  const { pagina, attendi } = await scheda(browser);
  await desktop.prepara(pagina);
  await pagina.goto(`${base}#sessione=AQJyAg0COQJ_AjECDQJhAmICYwINAjcCNwIVAjICDQIxAiwCNQINAjQCDQEGG1tBAd-JOQ8`, { waitUntil: "load" });
  const visto = await attendi("L'equazione della retta e' : -2x 0y = -2");
  assert.ok(visto.includes("P2 (1 , 4)"), visto);
  const uscita = await pagina.evaluate(() => window.uscitaDelProgramma);
  assert.equal(uscita.split(testi.chiedi_y).length - 1, 4, "y asked again after «abc» and after «,5»");
  await pagina.close();
});
