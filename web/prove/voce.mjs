// What a screen reader is told, in headless Chromium on a desktop (typing
// on the terminal) and on a phone (typing in the page's field): every
// live region on the page is logged, each time its text changes, through
// a whole session. Each question that waits is said once, in the
// program's words; a question answered by keys typed ahead is not; a
// result is said by its line and its figure, with the pause; the menu with
// its prompt; and never "too much to read".
// Usage: node voce.mjs SITE_FOLDER CREDIT_LINE
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { KnownDevices } from "puppeteer-core";
import { apri, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const [sito, credito] = process.argv.slice(2);
const { base, browser, chiudi } = await apri(sito);
after(chiudi);

// Every element that is a live region, now or later, and what it says:
// logged as "region: text" whenever its text changes to something.
function ascolta() {
  window.detto = [];
  const vive = (e) => e.nodeType === 1 && (e.hasAttribute("aria-live") || ["status", "alert", "log"].includes(e.getAttribute("role")));
  const nome = (e) => e.id || e.className || e.tagName;
  const ultimo = new Map();
  new MutationObserver(() => {
    for (const e of document.querySelectorAll("[aria-live], [role=status], [role=alert], [role=log]")) {
      if (!vive(e) || e.getAttribute("aria-live") === "off" || e.closest("[aria-hidden=true]")) continue;
      const t = e.textContent.replace(/\s+/g, " ").trim();
      if (t !== "" && t !== ultimo.get(e)) window.detto.push(`${nome(e)}: ${t}`);
      ultimo.set(e, t);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

const MENU = "Programma che ricava l'equazione di una retta dati due punti e l'area di un triangolo dati tre vertici " +
  "utilizzando il determinante della matrice Menu' principale - R - Equazione della retta - A - Area del triangolo - E - Esci " +
  "Digita la scelta e premi invio ...";
const PAUSA = "Premere un tasto per continuare . . .";
const X = "inserisci il valore di x :";
const Y = "inserisci il valore di y :";
const DETTI = [
  MENU,
  "Calcolo dell'equazione di una retta dati due punti attraverso il calcolo del determinante. Inserisci le ascisse X e le " +
    `ordinate Y dei due punti seguendo il modello : P (X , Y) Coordinate del punto P1 : ${X}`,
  Y,
  `Valore non valido: scrivi un numero, con il punto per i decimali (es. 2.5) ${Y}`,
  `Coordinate del punto P2 : ${X}`,
  Y,
  PAUSA,
  "L'equazione della retta e' : -2x +2y = 2 Figura: la retta per P1 e P2, che sale verso destra, e taglia l'asse x in " +
    `(−1 , 0) e l'asse y in (0 , 1). ${PAUSA}`,
  MENU,
  // The area's questions were answered by the keys pasted at the menu.
  PAUSA,
  `Il valore dell'area del triangolo e' = 6 Figura: il triangolo V1 V2 V3. ${PAUSA}`,
  MENU,
  `Programma terminato ${credito} ${PAUSA}`,
  "Il programma è terminato.",
].map((t) => `annuncio: ${t}`);

const profili = [
  {
    nome: "desktop",
    prepara: (pagina) => pagina.setViewport({ width: 1280, height: 900 }),
    async scrivi(pagina, testo) {
      await pagina.keyboard.type(testo);
      await pagina.keyboard.press("Enter");
    },
    tasto: (pagina) => pagina.keyboard.press("Enter"),
  },
  {
    nome: "telefono",
    async prepara(pagina) {
      await pagina.emulate(KnownDevices["Pixel 5"]);
      this.cdp = await pagina.createCDPSession();
    },
    async scrivi(pagina, testo) {
      await this.cdp.send("Input.insertText", { text: testo });
      for (const type of ["keyDown", "keyUp"]) {
        await this.cdp.send("Input.dispatchKeyEvent", { type, windowsVirtualKeyCode: 13, key: "Enter", code: "Enter", text: "\r" });
      }
    },
    tasto: (pagina) => pagina.tap("#continua"),
  },
];

for (const profilo of profili) {
  test(`ciò che sente un lettore di schermo: ${profilo.nome}`, async () => {
    const { pagina, attendi } = await scheda(browser);
    await profilo.prepara(pagina);
    await pagina.evaluateOnNewDocument(ascolta);
    await pagina.goto(base, { waitUntil: "load" });
    await attendi(menu);
    // Each step waits until the page has said what the program asks next.
    const detti = (n) => pagina.waitForFunction((k) => window.detto.length >= k, { timeout: 5000 }, n)
      .catch(async () => assert.fail(`dopo ${n - 1}: ${JSON.stringify(await pagina.evaluate(() => window.detto), null, 1)}`));
    let n = 1;
    await detti(n);
    for (const t of ["r", "1", "abc", "2", "3", "4"]) {
      await profilo.scrivi(pagina, t);
      await detti(++n);
    }
    await profilo.tasto(pagina);
    await detti(++n);
    await profilo.tasto(pagina);
    await detti(++n);
    await profilo.scrivi(pagina, "a 0 0 4 0 0 3");
    await detti(++n);
    await profilo.tasto(pagina);
    await detti(++n);
    await profilo.tasto(pagina);
    await detti(++n);
    await profilo.scrivi(pagina, "e");
    await detti(++n);
    await profilo.tasto(pagina);
    await detti(++n);
    await attendi(pausa).catch(() => {});
    // A moment for anything said twice to show.
    await new Promise((s) => setTimeout(s, 600));
    const tutto = await pagina.evaluate(() => window.detto);
    assert.deepEqual(tutto, DETTI);
    assert.ok(!tutto.some((t) => /Troppo testo/.test(t)));
    await pagina.close();
  });
}
