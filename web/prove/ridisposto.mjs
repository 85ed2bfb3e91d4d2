// A new width in the middle of a long answer, in headless Chromium: the
// window made wider or narrower, once or several times, with the answer
// wrapped over rows and corrected after. The answer's rows show exactly
// what the program then reads, on a desktop and on a phone turned.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, aspetta_tasti, KnownDevices, luogo, scheda } from "./comune.mjs";

const { sito } = luogo;
const { base, browser, chiudi } = await apri(sito);
after(chiudi);

const DOMANDA = "inserisci il valore di x : ";
const cifre = "1234567890".repeat(6);

// The terminal's columns, and the line on its screen that holds the
// question (its rows joined, as the terminal wrapped them), as shown.
const sullo_schermo = (pagina) => pagina.evaluate((domanda) => {
  const t = window.sarrus.terminale;
  const b = t.buffer.active;
  const linee = [];
  for (let y = 0; y < b.length; ++y) {
    const r = b.getLine(y);
    const s = r.translateToString(true);
    if (r.isWrapped && linee.length > 0) linee[linee.length - 1] += s;
    else linee.push(s);
  }
  return { colonne: t.cols, linea: (linee.findLast((l) => l.includes(domanda)) ?? "").trim() };
}, DOMANDA);

// A new size for the window, until the terminal has other columns and
// the program waits with all it wrote on the screen.
async function a_misura(pagina, vista) {
  const prima = (await sullo_schermo(pagina)).colonne;
  await pagina.setViewport(vista);
  await pagina.waitForFunction((c) => window.sarrus.terminale.cols !== c, { polling: "raf", timeout: 5000 }, prima);
  await aspetta_tasti(pagina);
  return (await sullo_schermo(pagina)).colonne;
}

const stretto = { width: 340, height: 800 };
const largo = { width: 1280, height: 800 };
const telefono = KnownDevices["Pixel 5"].viewport;
const girato = { ...telefono, width: telefono.height, height: telefono.width, isLandscape: true };

const casi = [
  { nome: "da stretto a largo", vista: stretto, poi: [largo] },
  { nome: "da largo a stretto", vista: largo, poi: [stretto] },
  { nome: "più volte", vista: stretto, poi: [largo, stretto, largo, stretto] },
];

for (const c of casi) {
  test(`una risposta lunga e una larghezza nuova: ${c.nome}`, async () => {
    const { pagina, attendi } = await scheda(browser);
    await pagina.setViewport(c.vista);
    await pagina.goto(base, { waitUntil: "load" });
    await aspetta_tasti(pagina);
    await pagina.keyboard.type("r");
    await pagina.keyboard.press("Enter");
    await attendi(DOMANDA.trim());
    await pagina.keyboard.type(cifre);
    await attendi(cifre.slice(-10));
    await aspetta_tasti(pagina);
    for (const vista of c.poi) {
      const colonne = await a_misura(pagina, vista);
      assert.equal((await sullo_schermo(pagina)).linea, DOMANDA + cifre, `a ${colonne} colonne`);
    }
    for (let i = 0; i < 45; ++i) await pagina.keyboard.press("Backspace");
    await aspetta_tasti(pagina);
    assert.equal((await sullo_schermo(pagina)).linea, DOMANDA + "123456789012345");
    // What the program read: the working writes it back.
    await pagina.keyboard.press("Enter");
    await attendi("inserisci il valore di y");
    await pagina.keyboard.type("0\r1\r1\r");
    await attendi("Premere un tasto");
    await pagina.keyboard.press("Enter");
    await attendi("P1 (1.23457e+14 , 0)");
  });
}

test("una risposta lunga e il telefono girato due volte", async () => {
  const { pagina, attendi } = await scheda(browser);
  await pagina.emulate(KnownDevices["Pixel 5"]);
  await pagina.goto(base, { waitUntil: "load" });
  await aspetta_tasti(pagina);
  const campo = async (t) => {
    await pagina.focus("#digita");
    await pagina.keyboard.type(t);
  };
  await campo("r");
  await pagina.keyboard.press("Enter");
  await attendi(DOMANDA.trim());
  await campo(cifre);
  await attendi(cifre.slice(-10));
  const prima = (await sullo_schermo(pagina)).colonne;
  for (const vista of [girato, telefono]) {
    const colonne = await a_misura(pagina, vista);
    assert.equal((await sullo_schermo(pagina)).linea, DOMANDA + cifre, `a ${colonne} colonne`);
  }
  assert.equal((await sullo_schermo(pagina)).colonne, prima);
  for (let i = 0; i < 45; ++i) await pagina.keyboard.press("Backspace");
  await aspetta_tasti(pagina);
  assert.equal((await sullo_schermo(pagina)).linea, DOMANDA + "123456789012345");
});
