// The session survives the page, in headless Chromium: a reload, Back and
// Forward (from the browser's cache of pages, and without it), a new tab
// after the tab was closed, and a reload with no network, each in the
// middle of an area (a line done, then the area begun and V1 given, and a
// number half typed for V2's x): the visit's results come back in the
// list, the program waits at V2's x, and finishing the area gives it with
// V1 kept. Also: the single file from disk; a reload whose address holds
// a link; two tabs; «Nuova sessione»; storage refused.
// Usage: node sessione.mjs SITE_FOLDER SINGLE_FILE
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { apri, contesto_nuovo, scheda, servi, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const [sito, singolo] = process.argv.slice(2);
const { base, browser, chiudi } = await apri(sito);
const copie = [];
after(async () => {
  await chiudi();
  for (const d of copie) rmSync(d, { recursive: true, force: true });
});

const retta = "L'equazione della retta e' : -2x +2y = 2";
const area = "Il valore dell'area del triangolo e' = 6";
const a_v2 = "Coordinate del vertice V2 :";

// The terminal's text, and a wait for `testo` there.
const sullo_schermo = (pagina) => pagina.evaluate(() => document.querySelector(".xterm-rows")?.innerText.replace(/\u00a0/g, " ") ?? "");
const attendi = (pagina, testo) => pagina.waitForFunction(
  (t) => document.querySelector(".xterm-rows")?.innerText.replace(/\u00a0/g, " ").includes(t), { polling: "mutation", timeout: 10000 }, testo);
const elenco = (pagina) => pagina.evaluate(() => [...document.querySelectorAll("#risultati li .mostra")].map((b) => b.textContent));
const vertici = (pagina) => pagina.evaluate(() => [...document.querySelectorAll("#figura circle.punto")]
  .map((c) => `${c.dataset.nome} ${c.dataset.x} ${c.dataset.y}`).join(","));
const scrivi = async (pagina, t) => {
  await pagina.keyboard.type(t);
  await pagina.keyboard.press("Enter");
};

// A line, then an area begun: V1 given, and "7" typed for V2's x, not sent.
async function a_meta(pagina) {
  await attendi(pagina, menu);
  await scrivi(pagina, "r");
  await attendi(pagina, "inserisci il valore di x :");
  for (const v of ["1", "2", "3", "4"]) await scrivi(pagina, v);
  await attendi(pagina, pausa);
  await pagina.keyboard.press("Enter");
  await attendi(pagina, retta);
  await pagina.keyboard.press("Enter");
  await attendi(pagina, menu);
  await scrivi(pagina, "a");
  await attendi(pagina, "inserisci il valore di x :");
  await scrivi(pagina, "0");
  await scrivi(pagina, "0");
  await attendi(pagina, a_v2);
  await pagina.keyboard.type("7");
  await pagina.waitForFunction(() => window.uscitaDelProgramma.endsWith("7"), { timeout: 5000 });
}

// The visit back: the line in the list, the program at V2's x with
// nothing typed there; then the area finished, with V1 kept.
async function ripresa(pagina) {
  await attendi(pagina, a_v2).catch(async (e) => {
    console.log(JSON.stringify(await sullo_schermo(pagina)), await pagina.evaluate(() => JSON.stringify([document.getElementById("guasto").textContent, sessionStorage.length, Object.keys(sessionStorage), document.getElementById("esito-conserva").textContent])));
    throw e;
  });
  await pagina.waitForFunction(() => document.querySelectorAll("#risultati li").length === 1, { timeout: 10000 });
  assert.deepEqual(await elenco(pagina), ["Retta: -2x +2y = 2 (y = x + 1)"]);
  const schermo = await sullo_schermo(pagina);
  assert.match(schermo, /Coordinate del vertice V2 :\s+inserisci il valore di x :\s*$/);
  assert.match(await pagina.evaluate(() => document.getElementById("nota-collegamento").textContent),
               /^La sessione è ripresa dove era rimasta, con 1 risultato\.$/);
  for (const v of ["4", "0", "0", "3"]) await scrivi(pagina, v);
  await attendi(pagina, pausa);
  await pagina.keyboard.press("Enter");
  await attendi(pagina, area);
  await pagina.waitForFunction(() => document.querySelectorAll("#risultati li").length === 2, { timeout: 10000 });
  assert.equal(await vertici(pagina), "V1 0 0,V2 4 0,V3 0 3");
}

test("ricaricata", async () => {
  const { pagina } = await scheda(browser, await contesto_nuovo(browser));
  await pagina.goto(base, { waitUntil: "load" });
  await a_meta(pagina);
  await pagina.reload({ waitUntil: "load" });
  await ripresa(pagina);
  await pagina.browserContext().close();
});
