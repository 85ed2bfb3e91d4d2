// The walk-through as its browser tests drive it (passo_passo.mjs and
// passo_passo_vista.mjs): a tab of its own at the menu, one calculation
// whose result is drawn and said, and what of the dialog is in view. A
// step itself is the driver's (guida.mjs: `passo`, `aspetta_il_passo`,
// `apri_i_passi`).
import { apri, ascolta, contesto_nuovo, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

// The site in a browser: `nuova(indirizzo, prima)` a tab at the menu, in a
// context of its own, `prima(pagina)` before it loads; `chiudi()`.
export async function nel_browser() {
  const { base, browser, chiudi } = await apri(luogo.sito);
  async function nuova(indirizzo = base, prima = (p) => p.setViewport({ width: 1024, height: 768 })) {
    const contesto = await contesto_nuovo(browser);
    const s = await scheda(browser, contesto);
    await prima(s.pagina);
    await s.pagina.evaluateOnNewDocument(ascolta);
    await s.pagina.goto(indirizzo);
    return { ...s, contesto };
  }
  return { base, nuova, chiudi };
}

// One calculation typed on the terminal, its result drawn beside it.
export async function calcolo(s, tasti) {
  await s.attendi(menu);
  await s.incolla(tasti + "\n");
  await s.attendi(pausa);
  await s.passi.finisci_la_pausa();
  await s.passi.aspetta(() => document.querySelector("#apri-passi:not([hidden])") !== null, "«Passo passo» non appare");
  await s.attendi(pausa);
  // The result said before the walk-through opens: its words never mix
  // with the first step's.
  await s.passi.aspetta_detto();
}

// Whether each of `selettori` in the walk-through is in view: in the
// window, and in the part of the step's box that shows (it scrolls where
// it must); null where there is none.
export const in_vista = (pagina, selettori) => pagina.evaluate((q) => {
  const d = document.querySelector("[data-passo-passo]");
  const v = d.querySelector(".dove").getBoundingClientRect();
  return q.map((s) => {
    const e = d.querySelector(s);
    if (!e) return null;
    const r = e.getBoundingClientRect();
    const nel_passo = !e.closest(".dove") || (r.top >= v.top - 0.5 && r.bottom <= v.bottom + 0.5);
    return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth && nel_passo;
  });
}, selettori);
