// The session survives the page, in headless Chromium: a reload, Back and
// Forward (from the browser's cache of pages, and without it), a new tab
// after the tab was closed, and a reload with no network, each in the
// middle of an area (a line done, then the area begun and V1 given, and a
// number half typed for V2's x): the visit's results come back in the
// list, the program waits at V2's x, and finishing the area gives it with
// V1 kept. Also: the single file from disk; a reload whose address holds
// a link; two tabs; «Nuova sessione»; storage refused.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { apri, ascolta, chi_risponde, contesto_nuovo, guida, luogo, scheda, servi, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito, singolo } = luogo;
const { base, browser, chiudi } = await apri(sito);
const copie = [];
after(async () => {
  await chiudi();
  for (const d of copie) rmSync(d, { recursive: true, force: true });
});

const retta = "L'equazione della retta e' : -2x +2y = 2";
const area = "Il valore dell'area del triangolo e' = 6";
const a_v2 = "Coordinate del vertice V2 :";

// The driver's steps on a tab, as `chi` answers ("desktop" types on the
// terminal, "telefono" uses the page's field and «Continua»).
const guidata = (pagina, chi = "desktop") => guida(pagina, { chi });
const attendi = (pagina, testo) => guidata(pagina).attendi(testo);
const scrivi = (pagina, t) => guidata(pagina).rispondi(t);
const elenco = (pagina) => guidata(pagina).risultati();

// A line, then an area begun: V1 given, and "7" typed for V2's x, not sent
// (on a phone, left in the page's field).
async function a_meta(pagina, chi = "desktop") {
  const g = guidata(pagina, chi);
  await g.attendi(menu);
  await g.rispondi("r");
  await g.attendi("inserisci il valore di x :");
  for (const v of ["1", "2", "3", "4"]) await g.rispondi(v);
  await g.attendi(pausa);
  await g.finisci_la_pausa();
  await g.attendi(retta);
  await g.finisci_la_pausa();
  await g.attendi(menu);
  await g.rispondi("a");
  await g.attendi("inserisci il valore di x :");
  await g.rispondi("0");
  await g.rispondi("0");
  await g.attendi(a_v2);
  if (chi === "telefono") await pagina.type("#digita", "7");
  else await g.scrivi("7");
  await g.aspetta(() => window.uscitaDelProgramma.endsWith("7"), "il 7 non è arrivato al programma", { limite: 5000, ogni_quadro: true });
}

// The visit back: the line in the list, the program at V2's x with
// nothing typed there (on a phone, nor in its field); then the area
// finished, with V1 kept. A page the browser kept whole (`intera`) is the
// one the student left, "7" and all.
async function ripresa(pagina, { intera = false, chi = "desktop" } = {}) {
  const g = guidata(pagina, chi);
  await g.attendi(a_v2).catch(async (e) => {
    console.log(JSON.stringify(await g.schermo()), await pagina.evaluate(() => JSON.stringify([document.getElementById("guasto").textContent, sessionStorage.length, Object.keys(sessionStorage), document.getElementById("esito-conserva").textContent])));
    throw e;
  });
  await g.aspetta_risultati(1);
  assert.deepEqual(await g.risultati(), ["Retta: -2x +2y = 2 (y = x + 1)"]);
  if (intera) {
    await g.scrivi("\b");
  } else {
    assert.equal(await pagina.evaluate(() => document.getElementById("nota-collegamento").textContent),
                 "La sessione è ripresa dove era rimasta, con 1 risultato.");
  }
  await g.attendi(/Coordinate del vertice V2 :\s+inserisci il valore di x :\s*$/);
  if (chi === "telefono") assert.equal(await pagina.evaluate(() => document.getElementById("digita").value), "");
  for (const v of ["4", "0", "0", "3"]) await g.rispondi(v);
  await g.attendi(pausa);
  await g.finisci_la_pausa();
  await g.attendi(area);
  await g.aspetta_risultati(2);
  assert.equal(await g.figura(), "V1 0 0,V2 4 0,V3 0 3");
}

// Reloaded in the middle of an area: on a desktop, and on a phone, whose
// browser discards a tab in the background on its own.
for (const chi of ["desktop", "telefono"]) {
  test(chi === "desktop" ? "ricaricata" : "su un telefono, ricaricata", async () => {
    const { pagina } = await scheda(browser, await contesto_nuovo(browser));
    if (chi === "telefono") await chi_risponde(chi).prepara(pagina);
    await pagina.goto(base, { waitUntil: "load" });
    await a_meta(pagina, chi);
    await pagina.reload({ waitUntil: "load" });
    await ripresa(pagina, { chi });
    await pagina.browserContext().close();
  });
}

// Away and back through the history, each way. Chromium keeps a page
// whole in its cache of pages where it can; a page with an unload handler
// it never keeps, and loads again.
for (const [nome, tenuta] of [["dalla cache delle pagine", true], ["caricata di nuovo", false]]) {
  for (const verso of ["indietro", "avanti"]) {
    test(`${verso}, ${nome}`, async () => {
      const { pagina } = await scheda(browser, await contesto_nuovo(browser));
      await pagina.goto(base, { waitUntil: "load" });
      await a_meta(pagina);
      if (!tenuta) await pagina.evaluate(() => window.addEventListener("unload", () => {}));
      await pagina.evaluate(() => (window.lasciata = true));
      if (verso === "indietro") {
        await pagina.goto("about:blank");
        await pagina.goBack({ waitUntil: "load" });
      } else {
        await pagina.goBack();
        await pagina.goForward({ waitUntil: "load" });
      }
      const intera = await pagina.evaluate(() => window.lasciata === true);
      if (!tenuta) assert.equal(intera, false, "loaded again");
      else console.log(`${verso}: ${intera ? "dalla cache delle pagine" : "caricata di nuovo"}`);
      await ripresa(pagina, { intera });
      await pagina.browserContext().close();
    });
  }
}

test("una scheda nuova, dopo aver chiuso la scheda", async () => {
  const contesto = await contesto_nuovo(browser);
  const prima = await scheda(browser, contesto);
  await prima.pagina.goto(base, { waitUntil: "load" });
  await a_meta(prima.pagina);
  await prima.pagina.close({ runBeforeUnload: true });
  const { pagina } = await scheda(browser, contesto);
  await pagina.goto(base, { waitUntil: "load" });
  // The menu, and the visit offered in words, until the student takes it.
  await attendi(pagina, menu);
  await guidata(pagina).aspetta(() => !document.getElementById("offerta").hidden, "la visita non è offerta", { limite: 5000 });
  assert.equal(await pagina.evaluate(() => document.getElementById("riprendi").textContent),
               "Riprendi la sessione di oggi, 1 risultato");
  assert.deepEqual(await elenco(pagina), []);
  // Taken, the terminal has the focus again.
  await guidata(pagina).premi("#riprendi");
  await ripresa(pagina);
  assert.equal(await pagina.evaluate(() => document.getElementById("offerta").hidden), true);
  await contesto.close();
});

test("ricaricata senza rete", async () => {
  const d = mkdtempSync(path.join(tmpdir(), "sarrus-sito-"));
  copie.push(d);
  cpSync(sito, d, { recursive: true });
  const servito = await servi(d);
  try {
    const { pagina } = await scheda(browser, await contesto_nuovo(browser));
    await pagina.goto(servito.base, { waitUntil: "load" });
    await guidata(pagina).aspetta(() => navigator.serviceWorker.controller !== null, "il servizio non controlla la pagina", { ogni_quadro: true });
    servito.rete(false);
    await a_meta(pagina);
    await pagina.reload({ waitUntil: "load" });
    await ripresa(pagina);
    await pagina.browserContext().close();
  } finally {
    await servito.chiudi();
  }
});

test("il file unico dal disco, ricaricato", async () => {
  const { pagina } = await scheda(browser, await contesto_nuovo(browser));
  await pagina.goto(pathToFileURL(singolo).href, { waitUntil: "load" });
  await a_meta(pagina);
  await pagina.reload({ waitUntil: "load" });
  await ripresa(pagina);
  await pagina.browserContext().close();
});

// A link opened, then the session taken further: a reload with the link
// still in the address gives the session back, not the link again.
test("ricaricata con un collegamento nell'indirizzo", async () => {
  const { pagina } = await scheda(browser, await contesto_nuovo(browser));
  // Version 1, from the table: a line and an area, each key typed.
  const collegamento = "#sessione=AQJyAg0CMQINAjICDQIzAg0CNAINAQINAQINAmECDQIwAg0CMAINAjQCDQIwAg0CMAINAjMCDQECDQGL5971";
  await pagina.goto(base + collegamento, { waitUntil: "load" });
  await attendi(pagina, area);
  await guidata(pagina).aspetta_risultati(2);
  await guidata(pagina).scrivi("\n");
  await attendi(pagina, menu);
  await scrivi(pagina, "r");
  await attendi(pagina, "inserisci il valore di x :");
  await scrivi(pagina, "5");
  await attendi(pagina, "inserisci il valore di y :");
  await pagina.reload({ waitUntil: "load" });
  assert.equal(await pagina.evaluate(() => location.hash), collegamento);
  // Replayed to where it was: at P1's y, x given.
  await attendi(pagina, /Coordinate del punto P1 :\s+inserisci il valore di x : 5\s+inserisci il valore di y :\s*$/);
  assert.equal((await elenco(pagina)).length, 2);
  assert.equal(await pagina.evaluate(() => document.getElementById("nota-collegamento").textContent),
               "La sessione è ripresa dove era rimasta, con 2 risultati.");
  await pagina.browserContext().close();
});

// A link whose keys go on past its last result's pause, reloaded as soon
// as it has opened: the visit's run is the link's, with its rest kept
// apart, so the reload stops at that pause again, never at the rest's end.
test("ricaricata appena aperto un collegamento che va oltre il suo ultimo risultato", async () => {
  const { pagina } = await scheda(browser, await contesto_nuovo(browser));
  // Version 1, from the table: a wrong choice, an area, and another begun, V1's x given.
  const collegamento = "#sessione=AQJ4Ag0BAg0CYQINAi0CMQINAjACDQIxAg0CMAINAjACDQIyAi4CNQINAQINAQINAmECDQIwAg07yNzC";
  const alla_pausa = () => attendi(pagina, /area del triangolo e' = 2\.5\s+Premere un tasto per continuare \. \. \.\s*$/);
  await pagina.goto(base + collegamento, { waitUntil: "load" });
  await alla_pausa();
  await pagina.reload({ waitUntil: "load" });
  await alla_pausa();
  assert.equal((await elenco(pagina)).length, 1);
  // Still waiting at that pause: its key brings the menu, which takes E
  // (the rest's question would take neither). Keys typed wait behind a
  // replay, so a screen the replay passes on its way cannot take them.
  await guidata(pagina).scrivi("\n");
  await scrivi(pagina, "e");
  await attendi(pagina, "Programma terminato");
  await pagina.browserContext().close();
});

// Each tab its own session; «Avvia di nuovo» a new run in the visit,
// «Nuova sessione» the end of it.
test("due schede, «Avvia di nuovo» e «Nuova sessione»", async () => {
  const contesto = await contesto_nuovo(browser);
  const una = await scheda(browser, contesto);
  const altra = await scheda(browser, contesto);
  for (const [s, calcolo] of [[una, "r 1 2 3 4\n"], [altra, "a 0 0 4 0 0 3\n"]]) {
    await s.pagina.bringToFront();
    await s.pagina.goto(base, { waitUntil: "load" });
    await attendi(s.pagina, menu);
    await s.incolla(calcolo);
    await attendi(s.pagina, pausa);
    await guidata(s.pagina).scrivi("\n");
    await guidata(s.pagina).aspetta_risultati(1);
    await guidata(s.pagina).scrivi("\n");
    await attendi(s.pagina, menu);
  }
  // E, then «Avvia di nuovo», then an area in the new run.
  await una.pagina.bringToFront();
  await scrivi(una.pagina, "e");
  await attendi(una.pagina, "Programma terminato");
  await guidata(una.pagina).scrivi("\n");
  await guidata(una.pagina).aspetta(() => !document.getElementById("conclusione").hidden, "il programma non è finito", { limite: 5000 });
  await guidata(una.pagina).premi("#riavvia");
  await attendi(una.pagina, menu);
  await una.incolla("a 0 0 4 0 0 3\n");
  await attendi(una.pagina, pausa);
  await guidata(una.pagina).scrivi("\n");
  await guidata(una.pagina).aspetta_risultati(2);
  await altra.pagina.bringToFront();
  await altra.pagina.reload({ waitUntil: "load" });
  await attendi(altra.pagina, menu);
  await guidata(altra.pagina).aspetta_risultati(1);
  assert.deepEqual(await elenco(altra.pagina), ["Area: 6"]);
  await una.pagina.bringToFront();
  await una.pagina.reload({ waitUntil: "load" });
  await attendi(una.pagina, area);
  await guidata(una.pagina).aspetta_risultati(2);
  assert.deepEqual(await elenco(una.pagina), ["Retta: -2x +2y = 2 (y = x + 1)", "Area: 6"]);
  // The visit ends: asked first, since its results are not saved anywhere.
  una.pagina.on("dialog", (d) => d.accept());
  await guidata(una.pagina).premi("#nuova-sessione");
  await guidata(una.pagina).aspetta_risultati(0);
  await attendi(una.pagina, menu);
  await una.pagina.reload({ waitUntil: "load" });
  await attendi(una.pagina, menu);
  assert.deepEqual(await elenco(una.pagina), []);
  assert.equal(await una.pagina.evaluate(() => document.getElementById("nota-collegamento").hidden), true);
  await contesto.close();
});

const AVVISO = "Il browser non lascia conservare la sessione (forse è una finestra privata, o il disco è pieno): " +
               "se la pagina si ricarica, la sessione ricomincia da capo. Potete sempre scaricarla o stamparla.";
test("dove il browser non lascia conservare nulla", async () => {
  const { pagina } = await scheda(browser, await contesto_nuovo(browser));
  await pagina.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = () => {
      throw new DOMException("pieno", "QuotaExceededError");
    };
  });
  const annunci = [];
  await pagina.exposeFunction("annunciato", (t) => annunci.push(t));
  await pagina.evaluateOnNewDocument(() => {
    addEventListener("DOMContentLoaded", () => new MutationObserver(() => window.annunciato(document.getElementById("esito-conserva").textContent))
      .observe(document.getElementById("esito-conserva"), { childList: true, characterData: true, subtree: true }));
  });
  await pagina.evaluateOnNewDocument(ascolta);
  await pagina.goto(base, { waitUntil: "load" });
  await a_meta(pagina);
  // The warning comes as the program takes a line, and the program's own
  // words of that moment are set to be said in the same turn: the warning
  // is said, not lost to them.
  await guidata(pagina).aspetta_detto();
  const detti = await guidata(pagina).detto();
  assert.ok(detti.some((t) => t.includes(AVVISO)), JSON.stringify(detti, null, 1));
  await guidata(pagina).scrivi("\b");
  for (const v of ["4", "0", "0", "3"]) await scrivi(pagina, v);
  await attendi(pagina, pausa);
  await guidata(pagina).scrivi("\n");
  await attendi(pagina, area);
  assert.deepEqual(annunci, [AVVISO]);
  await pagina.browserContext().close();
});
