// What a screen reader is told, in headless Chromium on a desktop (typing
// on the terminal) and on a phone (typing in the page's field): every
// live region on the page is logged, each time its text changes, through
// a whole session. Each question that waits is said once, in the
// program's words; a question answered by keys typed ahead is not; a
// result is said by its line and its figure, with the pause; the menu with
// its prompt; and never "too much to read".
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, chi_risponde, luogo, scheda, schermate, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito, credito } = luogo;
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

// What the live region says of a screen: its words, each run of blanks one space.
const detto = (t) => t.replace(/\s+/g, " ").trim();
const testi = schermate(credito);
const MENU = detto(testi.menu);
const PAUSA = detto(testi.pausa);
const X = detto(testi.chiedi_x);
const Y = detto(testi.chiedi_y);
const DETTI = [
  MENU,
  `${detto(testi.retta_intestazione)} Coordinate del punto P1 : ${X}`,
  Y,
  `${detto(testi.non_valido)} ${Y}`,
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
  `${detto(testi.congedo)} ${PAUSA}`,
  "Il programma è terminato.",
].map((t) => `annuncio: ${t}`);

const profili = [["desktop", chi_risponde("desktop")], ["telefono", chi_risponde("telefono")]];

// The session: a line typed and sent, or (null) the key that ends a pause.
const PASSI = ["r", "1", "abc", "2", "3", "4", null, null, "a 0 0 4 0 0 3", null, null, "e", null];

for (const [nome, profilo] of profili) {
  test(`ciò che sente un lettore di schermo: ${nome}`, async () => {
    const { pagina, passi, attendi } = await scheda(browser);
    await profilo.prepara(pagina);
    await pagina.evaluateOnNewDocument(ascolta);
    await pagina.goto(base, { waitUntil: "load" });
    await attendi(menu);
    // Each step waits until the page has said what the program asks next.
    const detti = (n) => passi.aspetta((k) => window.detto.length >= k,
                                       async () => `dopo ${n - 1}: ${JSON.stringify(await passi.detto(), null, 1)}`, { a: [n], ogni_quadro: true });
    await detti(1);
    for (const [i, passo] of PASSI.entries()) {
      // Words still on their way would be said with the next step's.
      await passi.aspetta_detto();
      if (passo === null) await profilo.tasto(pagina);
      else await profilo.rispondi(pagina, passo);
      await detti(i + 2);
    }
    await attendi(pausa).catch(() => {});
    // Anything said twice shows before the page can say no more: the
    // program over, and no words of the page still on their way.
    await passi.aspetta(() => !document.getElementById("conclusione").hidden && !window.sarrus.da_dire(),
                        "il programma non è finito, o restano parole da dire", { ogni_quadro: true });
    const tutto = await passi.detto();
    assert.deepEqual(tutto, DETTI);
    assert.ok(!tutto.some((t) => /Troppo testo/.test(t)));
    await pagina.close();
  });
}
