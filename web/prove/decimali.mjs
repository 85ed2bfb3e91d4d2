// A decimal comma typed in a coordinate, in headless Chromium, on a desktop
// (typing on the terminal) and on a phone (typing in the page's field,
// which gives the program its whole line at every change): the words that
// point it out, where they show and what the live region says, and the
// program reading the line exactly as it always has.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, ascolta, guida, KnownDevices, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito } = luogo;
const { base, browser, chiudi } = await apri(sito);
after(chiudi);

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

for (const [nome, chi, sul_telefono] of [["desktop", desktop, false], ["telefono", telefono(), true]]) {
  test(`una virgola nei decimali: ${nome}`, async () => {
    const { pagina, attendi, schermo } = await scheda(browser);
    await chi.prepara(pagina);
    await pagina.evaluateOnNewDocument(ascolta);
    await pagina.goto(base, { waitUntil: "load" });
    // The program itself waits at its menu once the menu is said.
    await attendi_detto(pagina, menu);

    // At the menu the program reads a choice, not a real.
    await chi.scrivi(pagina, "1,5");
    await attendi(`${menu} 1,5`);
    assert.equal(await nota(pagina), null);
    for (let i = 0; i < 3; ++i) await chi.cancella(pagina);
    await chi.scrivi(pagina, "r");
    await chi.invio(pagina);
    await attendi("inserisci il valore di x :");

    // «1,» is not yet a decimal; «1,5» is, said once as it appears.
    await chi.scrivi(pagina, "1,");
    await attendi("inserisci il valore di x : 1,");
    assert.equal(await nota(pagina), null);
    await chi.scrivi(pagina, "5");
    await attendi_nota(pagina, PUNTO + "1.5");
    await attendi_detto(pagina, PUNTO + "1.5");
    const n = await nota(pagina);
    assert.ok(n.alto >= 0 && n.basso > n.alto && n.basso <= n.altezza && n.sinistra >= 0 && n.destra <= n.larghezza,
              `in vista: ${JSON.stringify(n)}`);
    if (sul_telefono) {
      assert.ok(n.alto >= n.campo - 1, `sotto il campo: ${JSON.stringify(n)}`);
    } else {
      // Just under the answer, never over it, in the terminal's box.
      assert.ok(n.alto >= n.riga.basso - 1 && n.alto - n.riga.basso < 10, `sotto la riga: ${JSON.stringify(n)}`);
      assert.ok(n.basso <= n.terminale.basso, `nel terminale: ${JSON.stringify(n)}`);
    }
    // The same number, typed on: the words follow it, and are not said again.
    await chi.scrivi(pagina, "2");
    await attendi_nota(pagina, PUNTO + "1.52");

    // Sent as it is: the program takes 1, and the next question finds
    // «,52», no number, as it always has.
    await chi.invio(pagina);
    await attendi("Valore non valido");
    assert.equal(await nota(pagina), null);
    await attendi("inserisci il valore di y :", 2);

    // Another number: said again. Its comma taken back: the words go.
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

    const visto = await schermo();
    assert.ok(visto.includes("P1 (1 , -2)"), visto);
    assert.ok(visto.includes("P2 (3 , 4)"), visto);
    const uscita = await pagina.evaluate(() => window.uscitaDelProgramma);
    assert.equal(uscita.split("Valore non valido").length, 2);
    assert.ok(!uscita.includes(PUNTO), "never in the program's output");
    const detti = (await pagina.evaluate(() => window.detto)).join(" ").match(/Per i decimali si usa il punto: \S+/g);
    // Each said as it appeared: «-2,7» as typed, then its 5 not again.
    assert.deepEqual(detti, [PUNTO + "1.5", PUNTO + "-2.7"]);
    assert.equal(await nota(pagina), null);
    await pagina.close();
  });
}
