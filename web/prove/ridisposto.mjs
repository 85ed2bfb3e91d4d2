// A new width in the middle of a long answer, in headless Chromium: the
// window made wider or narrower, once or several times, with the answer
// wrapped over rows and corrected after. The answer's rows show exactly
// what the program then reads, on a desktop and on a phone turned.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, guida, KnownDevices, luogo, scheda } from "./comune.mjs";

const { sito } = luogo;
const { base, browser, chiudi } = await apri(sito);
after(chiudi);

const DOMANDA = "inserisci il valore di x : ";
const cifre = "1234567890".repeat(6);

// The terminal's columns, and the line on its screen that holds the
// question (its rows joined, as the terminal wrapped them), as shown.
const la_domanda_a_capo = (pagina) => pagina.evaluate((domanda) => {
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
  const prima = (await la_domanda_a_capo(pagina)).colonne;
  await pagina.setViewport(vista);
  await guida(pagina).aspetta((c) => window.sarrus.terminale.cols !== c, "il terminale ha le sue colonne di prima",
                              { a: [prima], ogni_quadro: true });
  await guida(pagina).aspetta_fermo();
  return (await la_domanda_a_capo(pagina)).colonne;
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
    const { pagina } = await scheda(browser);
    await pagina.setViewport(c.vista);
    const g = guida(pagina);
    await g.apri(base);
    await g.aspetta_fermo();
    await g.scrivi("r\n");
    await g.aspetta_la_domanda(DOMANDA.trim());
    await g.scrivi(cifre);
    await g.attendi(cifre.slice(-10));
    await g.aspetta_fermo();
    for (const vista of c.poi) {
      const colonne = await a_misura(pagina, vista);
      assert.equal((await la_domanda_a_capo(pagina)).linea, DOMANDA + cifre, `a ${colonne} colonne`);
    }
    await g.scrivi("\b".repeat(45));
    await g.aspetta_fermo();
    assert.equal((await la_domanda_a_capo(pagina)).linea, DOMANDA + "123456789012345");
    // What the program read: the working writes it back.
    await g.scrivi("\n");
    await g.aspetta_la_domanda("inserisci il valore di y");
    await g.scrivi("0\n1\n1\n");
    await g.aspetta_la_domanda("Premere un tasto");
    await g.finisci_la_pausa();
    await g.attendi("P1 (1.23457e+14 , 0)");
  });
}

test("una risposta lunga e il telefono girato due volte", async () => {
  const { pagina } = await scheda(browser);
  await pagina.emulate(KnownDevices["Pixel 5"]);
  const g = guida(pagina, { chi: "telefono" });
  await g.apri(base);
  await g.aspetta_fermo();
  await g.rispondi("r");
  await g.aspetta_la_domanda(DOMANDA.trim());
  // Typed in the page's field, which sends its line at every change.
  await pagina.focus("#digita");
  await pagina.keyboard.type(cifre);
  await g.attendi(cifre.slice(-10));
  await g.aspetta_fermo();
  const prima = (await la_domanda_a_capo(pagina)).colonne;
  for (const vista of [girato, telefono]) {
    const colonne = await a_misura(pagina, vista);
    assert.equal((await la_domanda_a_capo(pagina)).linea, DOMANDA + cifre, `a ${colonne} colonne`);
  }
  assert.equal((await la_domanda_a_capo(pagina)).colonne, prima);
  for (let i = 0; i < 45; ++i) await pagina.keyboard.press("Backspace");
  await g.aspetta_fermo();
  assert.equal((await la_domanda_a_capo(pagina)).linea, DOMANDA + "123456789012345");
});
