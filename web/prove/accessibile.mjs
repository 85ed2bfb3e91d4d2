// What assistive technology gets from the page, in headless Chromium: the
// accessibility tree holds the result line and Italian names for every
// control, a keyboard user can leave the terminal with Esc then Tab, and
// axe-core finds no serious or critical fault on the menu, on a result
// screen with its figure, with the link to the session shown, and after
// the program ends.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito, axe } = luogo;
const { base, browser, chiudi } = await apri(sito);

function nodi(albero, f, trovati = []) {
  if (!albero) return trovati;
  if (f(albero)) trovati.push(albero);
  for (const c of albero.children ?? []) nodi(c, f, trovati);
  return trovati;
}

async function controlla_axe(pagina, dove) {
  await pagina.addScriptTag({ path: axe });
  const violazioni = await pagina.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ["violations"] });
    return r.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(violazioni, [], `axe-core, ${dove}`);
}

after(chiudi);

test("ciò che arriva a un lettore di schermo, e le regole di axe-core", async () => {
  const { pagina, passi, attendi, incolla } = await scheda(browser);
  await pagina.goto(base, { waitUntil: "load" });
  await attendi(menu);
  await controlla_axe(pagina, "al menu");

  await incolla("a 0 0 4 0 0 3\n");
  await attendi(pausa);
  // The live region checked below says the result alone: what it still
  // had to say of the screens before is said first.
  await passi.aspetta_detto();
  await pagina.keyboard.press("Enter");
  await attendi("Il valore dell'area del triangolo e' = 6");
  // The screen reader's copy of the rows follows the screen a moment later.
  await pagina.waitForFunction(() => document.querySelector(".xterm-accessibility-tree")?.textContent
    .includes("Il valore dell'area del triangolo e' = 6"), { timeout: 5000 });
  const albero = await pagina.accessibility.snapshot({ interestingOnly: false });
  assert.ok(nodi(albero, (n) => (n.name ?? "").includes("Il valore dell'area del triangolo e' = 6")).length > 0,
            "the result line is in the accessibility tree");
  const campi = nodi(albero, (n) => n.role === "textbox").map((n) => n.name);
  assert.ok(campi.includes("Risposta al programma"), `text inputs: ${JSON.stringify(campi)}`);
  const bottoni = nodi(albero, (n) => n.role === "button").map((n) => n.name);
  for (const b of [/^A− ?: testo più piccolo$/, /^A\+ ?: testo più grande$/, /^Continua$/]) {
    assert.ok(bottoni.some((n) => b.test(n)), `button ${b}: ${bottoni}`);
  }
  // The figure: an image with an Italian name and description; the live
  // region says the result's line, the figure's summary and the pause.
  const figure = nodi(albero, (n) => n.role === "image" && n.name === "Figura: il triangolo dati tre vertici");
  assert.equal(figure.length, 1, "the figure's name is in the tree");
  assert.match(figure[0].description ?? "", /^Piano cartesiano con i vertici V1 \(0 , 0\), V2 \(4 , 0\) e V3 \(0 , 3\)/);
  assert.ok(nodi(albero, (n) => n.role === "table" && /Sviluppo del determinante/.test(n.name ?? "")).length === 1,
            "the working table, by its caption");
  await passi.aspetta(() => !window.sarrus.da_dire() && document.getElementById("annuncio").textContent.includes("area"),
                      "il risultato non è detto", { ogni_quadro: true });
  assert.equal(await pagina.evaluate(() => document.getElementById("annuncio").textContent),
               "Il valore dell'area del triangolo e' = 6 Figura: il triangolo V1 V2 V3. Premere un tasto per continuare . . .");
  await controlla_axe(pagina, "al risultato, con la figura");

  // The controls that keep the session, with the link in its field.
  await passi.copia_il_collegamento();
  const comandi = nodi(await pagina.accessibility.snapshot({ interestingOnly: false }), (n) => n.role === "button" || n.role === "textbox")
    .map((n) => n.name.replace(" :", ":"));  // the words for readers are a box of their own
  for (const c of ["Scarica la sessione", "Stampa", "Copia il collegamento", "Collegamento alla sessione",
                   "SVG: scarica la figura del risultato 1 come SVG", "PNG: scarica la figura del risultato 1 come immagine PNG"]) {
    assert.ok(comandi.includes(c), `${c}: ${JSON.stringify(comandi)}`);
  }
  await controlla_axe(pagina, "con i comandi per conservare la sessione");
  await pagina.click("#terminale");

  // Esc, then Tab, takes the focus out of the terminal; Esc reaches no pause.
  await pagina.keyboard.press("Escape");
  await pagina.keyboard.press("Tab");
  assert.ok(await pagina.evaluate(() => !document.activeElement.classList.contains("xterm-helper-textarea")),
            "the focus left the terminal");
  assert.ok((await pagina.evaluate(() => document.querySelector(".xterm-rows").innerText)).includes(pausa),
            "still at the pause");
  await pagina.click("#continua");
  await attendi(menu);

  await pagina.click("#terminale");
  await pagina.keyboard.type("e");
  await pagina.keyboard.press("Enter");
  await attendi("Programma terminato");
  await passi.aspetta_detto();
  await pagina.keyboard.press("Enter");
  await pagina.waitForFunction(() => document.getElementById("annuncio").textContent === "Il programma è terminato.",
                               { timeout: 5000 });
  const fine = await pagina.accessibility.snapshot({ interestingOnly: false });
  assert.ok(nodi(fine, (n) => n.role === "button" && n.name === "Avvia di nuovo").length === 1);
  assert.ok(nodi(fine, (n) => n.role === "status").some((n) => nodi(n, (c) => (c.name ?? "").includes("terminato")).length > 0),
            "the end is in a live region");
  await controlla_axe(pagina, "alla fine");
});
