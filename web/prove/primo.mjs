// The page's first screen, in headless Chromium, with xterm.js held back
// on its way (so that the page's own drawing of the menu is all there is):
// the drawing is the terminal's menu to the pixel, on a desktop, on a
// phone and on a narrow window, and when the terminal takes over nothing
// moves or flashes; a screen reader hears the menu once; keys typed and
// pasted on the drawing reach the program, all of them, in their order.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { KnownDevices } from "puppeteer-core";
import { apri, aspetta_tasti, contesto_nuovo, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { SPAZIO } from "../moduli/terminale/riempimento.js";

const { sito } = luogo;
const { base, browser, chiudi } = await apri(sito);

const profili = [
  ["un desktop", (p) => p.setViewport({ width: 1000, height: 900 })],
  ["un telefono", (p) => p.emulate(KnownDevices["Pixel 5"])],
  ["una finestra stretta", (p) => p.setViewport({ width: 600, height: 800 })],
];

// A fresh page whose xterm.js arrives only when `rilascia()` is called.
async function trattenuta(prepara) {
  const contesto = await contesto_nuovo(browser);
  const s = await scheda(browser, contesto);
  await prepara(s.pagina);
  // The cursor steady, for pictures to compare.
  await s.pagina.evaluateOnNewDocument(() => document.addEventListener("DOMContentLoaded", () => {
    const st = document.createElement("style");
    st.textContent = ".xterm-cursor-blink { animation: none !important; }";
    document.head.appendChild(st);
  }));
  await s.pagina.setRequestInterception(true);
  let rilascia;
  const trattenuto = new Promise((r) => (rilascia = r));
  s.pagina.on("request", async (r) => {
    if (r.url().endsWith("/xterm.js")) await trattenuto;
    r.continue();
  });
  s.errori = [];
  s.pagina.on("pageerror", (e) => s.errori.push(String(e)));
  await s.pagina.goto(base, { waitUntil: "domcontentloaded" });
  await s.pagina.waitForSelector("#primo-schermo");
  return { ...s, contesto, rilascia };
}

const riquadro = (pagina) => pagina.evaluate(() => {
  const r = document.getElementById("terminale").getBoundingClientRect();
  return { x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height };
});
// How many times the menu's last line is in what a screen reader gets:
// the innermost nodes that hold it (a row's name is its text's too). The
// terminal itself has it twice: in its rows, and in what it says.
async function letto(pagina) {
  const conta = (n) => {
    const dentro = (n.children ?? []).reduce((t, c) => t + conta(c), 0);
    return dentro > 0 ? dentro : (n.name ?? "").includes(menu) ? 1 : 0;
  };
  return conta(await pagina.accessibility.snapshot({ interestingOnly: false }));
}

after(async () => {
  await chiudi();
});

test("il primo schermo disegnato dalla pagina", async (t) => {
  // Each check on its own: a failure is said with its name, and the next one still runs.
  const prova = (nome, f) => t.test(nome, f);
  for (const [nome, prepara] of profili) {
    await prova(`il primo schermo su ${nome}`, async () => {
      const { pagina, attendi, contesto, rilascia, errori } = await trattenuta(prepara);
      assert.ok((await pagina.evaluate(() => document.getElementById("primo-schermo").innerText)).includes(menu));
      assert.equal(await letto(pagina), 0, "the drawing is not read out");
      const prima = await riquadro(pagina);
      const foto_prima = await pagina.screenshot({ clip: prima, captureBeyondViewport: true });
      rilascia();
      await attendi(menu);
      await pagina.waitForFunction(() => !document.getElementById("primo-schermo"), { timeout: 5000 });
      const dopo = await riquadro(pagina);
      assert.deepEqual(dopo, prima, "the terminal's box has not moved");
      const foto_dopo = await pagina.screenshot({ clip: dopo, captureBeyondViewport: true });
      assert.ok(Buffer.compare(foto_prima, foto_dopo) === 0, "the terminal draws the same pixels");
      // What the terminal says as it writes: the menu, once.
      await pagina.waitForFunction((t) => document.querySelector(".xterm .live-region")?.textContent.includes(t),
                                   { timeout: 5000 }, menu);
      // Once the program waits with all it wrote parsed, the terminal's rows
      // for a screen reader drawn again say all it has to say: its live
      // region is filled in the same step.
      await aspetta_tasti(pagina);
      await pagina.evaluate(() => new Promise((fatto, errore) => {
        const t = window.sarrus.terminale;
        const o = new MutationObserver(() => {
          o.disconnect();
          fatto();
        });
        o.observe(document.querySelector(".xterm-accessibility-tree"), { subtree: true, childList: true, characterData: true });
        t.refresh(0, t.rows - 1);
        setTimeout(() => errore(new Error("the terminal drew nothing")), 5000);
      }));
      assert.equal(await pagina.evaluate((t) => document.querySelector(".xterm .live-region").textContent.split(t).length - 1, menu),
                   1, "the menu is said once");
      assert.deepEqual(errori, []);
      await contesto.close();
    });
  }

  // «r» and Enter the moment the menu shows: the drawing answers with the
  // line's screen, which the terminal then draws to the pixel.
  for (const [nome, prepara] of profili.slice(0, 2)) {
    await prova(`la scelta battuta sul menu disegnato, su ${nome}`, async () => {
      const { pagina, attendi, contesto, rilascia, errori } = await trattenuta(prepara);
      if (await pagina.$eval("#riga", (r) => !r.hidden)) await pagina.type("#digita", "r");
      else await pagina.keyboard.type("r");
      await pagina.keyboard.press("Enter");
      const prima = await riquadro(pagina);
      const foto_prima = await pagina.screenshot({ clip: prima, captureBeyondViewport: true });
      rilascia();
      await attendi("inserisci il valore di x :");
      await pagina.waitForFunction(() => !document.getElementById("primo-schermo"), { timeout: 5000 });
      assert.deepEqual(await riquadro(pagina), prima, "the terminal's box has not moved");
      const foto_dopo = await pagina.screenshot({ clip: prima, captureBeyondViewport: true });
      assert.ok(Buffer.compare(foto_prima, foto_dopo) === 0, "the terminal draws the same pixels");
      assert.deepEqual(errori, []);
      await contesto.close();
    });
  }

  await prova("i tasti battuti prima del terminale", async () => {
    const { pagina, attendi, contesto, rilascia, errori } = await trattenuta(profili[0][1]);
    await pagina.keyboard.type("r");
    await pagina.keyboard.press("Enter");
    await pagina.keyboard.type("9");
    await pagina.keyboard.press("Backspace");
    await pagina.keyboard.type("1\r");
    // A paste, as the browser hands one to the page.
    await pagina.evaluate(() => {
      const e = new Event("paste", { bubbles: true, cancelable: true });
      Object.defineProperty(e, "clipboardData", { value: { getData: () => "2\n3\n4\n" } });
      document.body.dispatchEvent(e);
    });
    // «r» sent alone answers the menu with the program's next screen,
    // which the lines after it follow.
    const disegno = await pagina.evaluate(() => document.getElementById("primo-schermo").innerText);
    assert.ok(disegno.includes("Calcolo dell'equazione di una retta") && !disegno.includes(menu), `the line's screen:\n${disegno}`);
    assert.ok(disegno.includes("inserisci il valore di x : 1\n2\n3\n4\n"), `the drawing echoes the keys:\n${disegno}`);
    rilascia();
    await attendi(pausa);
    await pagina.keyboard.press("q");
    await attendi("L'equazione della retta e' : -2x +2y = 2");
    const uscita = await pagina.evaluate(() => window.uscitaDelProgramma);
    assert.ok(uscita.includes(`${menu} r\r\n`), "the menu's echo");
    assert.ok(uscita.includes("\tinserisci il valore di x : 9\b \b1\r\n\tinserisci il valore di y : 2\r\n"), "the echo, in order");
    assert.match(await pagina.evaluate((spazio) => document.querySelector(".xterm-rows").innerText.split(spazio).join(" "), SPAZIO),
                 /P1 \(1 , 2\) +P2 \(3 , 4\)/);
    assert.deepEqual(errori, []);
    await contesto.close();
  });
  await prova("un telefono risponde al menu disegnato, nel campo", async () => {
    const { pagina, attendi, contesto, rilascia, errori } = await trattenuta(profili[1][1]);
    assert.equal(await pagina.$eval("#riga", (r) => r.hidden), false, "the field is there with the drawn menu");
    const campo = async (t, invio = true) => {
      await pagina.type("#digita", t);
      if (invio) await pagina.keyboard.press("Enter");
    };
    await campo("r");
    await campo("1");
    // Typed, not yet sent, when the terminal takes over: it stays the line.
    await campo("2", false);
    const disegno = await pagina.evaluate(() => document.getElementById("primo-schermo").innerText);
    assert.ok(disegno.includes("inserisci il valore di x : 1\n"), `the drawing echoes the lines sent:\n${disegno}`);
    rilascia();
    await attendi("inserisci il valore di y : 2");
    await pagina.keyboard.press("Enter");
    await attendi("Coordinate del punto P2");
    const uscita = await pagina.evaluate(() => window.uscitaDelProgramma);
    assert.ok(uscita.includes(`${menu} r\r\n`), "the menu's echo");
    assert.ok(uscita.includes("\tinserisci il valore di x : 1\r\n\tinserisci il valore di y : "), "the lines in order");
    assert.equal(await pagina.$eval("#digita", (c) => c.value), "");
    assert.deepEqual(errori, []);
    await contesto.close();
  });
  await prova("nessun menu disegnato per un programma che non parte", async () => {
    const contesto = await contesto_nuovo(browser);
    const { pagina } = await scheda(browser, contesto);
    await pagina.setRequestInterception(true);
    pagina.on("request", (r) => (r.url().endsWith("/sarrus.wasm") ? r.respond({ status: 404, body: "" }) : r.continue()));
    await pagina.goto(base, { waitUntil: "domcontentloaded" });
    await pagina.waitForFunction(() => !document.getElementById("guasto").hidden, { timeout: 10000 });
    assert.deepEqual(await pagina.evaluate(() => [document.getElementById("primo-schermo"), document.getElementById("terminale").style.height]),
                     [null, ""]);
    await contesto.close();
  });
});

