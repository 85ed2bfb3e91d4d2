// A link to a step of any result, in headless Chromium, as a teacher sends
// one: copied inside the walk-through of a result that is not the last,
// or of a result of an earlier run (before «Avvia di nuovo»), and opened
// in a fresh context, it lands on the same result at the same step; where
// the keys were let go, or the browser has no clipboard, the control says
// so; a link with a step pasted into a tab that already holds results
// opens its walk-through too.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { nel_browser } from "./passi_nel_browser.mjs";
import { codifica_eventi, MESSAGGIO_PASSO_LASCIATO } from "../moduli/sessione/collegamento.js";
import { MESSAGGIO_NON_COPIATO } from "../moduli/sessione/conserva.js";

// A tab at the menu, in a context of its own: `nuova(indirizzo)`.
const { base, nuova, chiudi } = await nel_browser();
after(chiudi);

// Calculations typed at the menu, one line each, every pause ended: the
// program back at the menu with their results in the list. Pauses are
// counted in the program's own output, which no clearing of the screen
// takes away.
const pause_scritte = (s, n) => s.passi.aspetta((t, n) => window.uscitaDelProgramma.split(t).length > n, `non ci sono ${n} pause`,
                                                { a: [pausa, n] });
async function calcoli(s, righe) {
  await s.attendi(menu);
  const prima = await s.pagina.evaluate((t) => window.uscitaDelProgramma.split(t).length - 1, pausa);
  const gia = await s.pagina.evaluate(() => window.sarrus.in_vista ?? 0);
  for (const [i, r] of righe.entries()) {
    await s.passi.aspetta_fermo();
    await s.passi.rispondi(r);
    for (const k of [1, 2]) {
      await pause_scritte(s, prima + 2 * i + k);
      await s.passi.aspetta_fermo();
      await s.passi.finisci_la_pausa();
    }
    await s.passi.aspetta_in_vista(gia + i + 1);
  }
  await s.passi.aspetta_fermo();
}

// The walk-through as a person sees it: its title, its counter and the
// step's words; null while it is closed.
const in_vista = (pagina) => pagina.evaluate(() => {
  const d = document.querySelector("[data-passo-passo]");
  if (d.hidden) return null;
  return { titolo: d.querySelector("h2").textContent, contatore: d.querySelector("[data-passo]").textContent,
           parole: d.querySelector(".parole").textContent };
});
// A page opened with a link loads and replays it first: on a machine busy
// with other work that may take seconds.
const DOPO_IL_RIFACIMENTO = 30000;

// Result `riga`'s walk-through (from 1), opened from the list, at step `k`.
async function dall_elenco(s, riga, k) {
  await s.passi.sul_risultato(riga, "button:last-of-type");
  await s.passi.aspetta_il_passo(1);
  for (let i = 2; i <= k; ++i) {
    await s.passi.tasto("ArrowRight");
    await s.passi.aspetta_il_passo(i);
  }
  return in_vista(s.pagina);
}

// What the control said, on the page and through the live region, and the
// link it left in its field (null where the field is hidden).
async function copiato(s) {
  await s.passi.aspetta_detto();
  await s.pagina.click("[data-passo-passo] .testa button:nth-of-type(3)");
  await s.passi.aspetta(() => document.querySelector(".copia-passo:not([hidden]) span")?.textContent, "il comando non dice nulla");
  await s.passi.aspetta_detto();
  return s.pagina.evaluate(() => {
    const p = document.querySelector(".copia-passo");
    const t = p.querySelector("span").textContent;
    return { parole: t, detto: window.detto.includes(t), campo: p.querySelector("input").hidden ? null : p.querySelector("input").value };
  });
}

// Two runs: a line and an area, E, «Avvia di nuovo», then another line
// and area. The list: 1 the line -2x +2y = 2, 2 the area 6 (the first
// run's), 3 the line -1x +1y = -0, 4 the area 0.5 (this run's).
async function due_corse(s) {
  await calcoli(s, ["r 1 2 3 4", "a 0 0 4 0 0 3"]);
  await s.passi.rispondi("e");
  await s.attendi("Programma terminato");
  await s.passi.aspetta_fermo();
  await s.passi.finisci_la_pausa();
  await s.passi.aspetta(() => !document.getElementById("conclusione").hidden, "il programma non è finito");
  await s.passi.premi("#riavvia");
  await calcoli(s, ["r 5 5 6 6", "a 0 0 1 0 0 1"]);
}

// One visit of two runs, each of its checks on its own (a failure is said
// with its name, and the next one still runs), in order.
test("i collegamenti ai passi dei risultati di una visita", async (t) => {
  const s = await nuova();
  await s.contesto.overridePermissions(base, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await due_corse(s);
  const prova = (nome, f) => t.test(nome, async () => {
    try {
      await f();
    } finally {
      await s.passi.tasto("Escape");
    }
  });

  // Copied inside the walk-through, and opened in a context of its own:
  // the same result's walk-through at the same step, once the replay of
  // its own run (and only that) has stopped at its last result. The third
  // of the visit is the first of its run; the second, the last of the run
  // before.
  const collegamenti = [];
  for (const [nome, riga, k, risultato] of [["un risultato che non è l'ultimo", 3, 4, 1],
                                            ["un risultato di una corsa di prima", 2, 3, 2]]) {
    await prova(nome, async () => {
      const atteso = await dall_elenco(s, riga, k);
      const c = await copiato(s);
      assert.equal(c.parole,
                   "Il collegamento a questo passo è stato copiato: incollatelo dove volete. Aperto, rifà i calcoli e mostra questo passo.");
      assert.ok(c.detto, "non detto");
      assert.equal(await s.pagina.evaluate(() => navigator.clipboard.readText()), c.campo);
      assert.match(c.campo, new RegExp(`#sessione=[A-Za-z0-9_-]+&passo=${k}&risultato=${risultato}$`));
      collegamenti.push({ indirizzo: c.campo, k, atteso });

      const o = await nuova(c.campo);
      await o.passi.aspetta_il_passo(k, { limite: DOPO_IL_RIFACIMENTO });
      assert.deepEqual(await in_vista(o.pagina), atteso);
      assert.equal((await o.passi.risultati()).length, 2);
      await o.contesto.close();
    });
  }

  // The visit's storage past its bound lets the keys of the runs before
  // the last go (visita.js): their results stay in the list, and a step of
  // theirs has no link. Stood in for by the visit as the bound leaves it,
  // then a reload; and the page as a school's server gives it without
  // https, with no clipboard.
  await prova("dove i tasti del calcolo non ci sono più", async () => {
    await s.pagina.evaluate((nessuno) => {
      const k = Object.keys(sessionStorage).find((n) => n.startsWith("sarrus "));
      const v = JSON.parse(sessionStorage.getItem(k));
      v.corse[0] = { ...v.corse[0], eventi: nessuno, resto: nessuno, confini: [], tolti: v.corse[0].risultati.length };
      sessionStorage.setItem(k, JSON.stringify(v));
    }, codifica_eventi([]));
    await s.pagina.evaluateOnNewDocument(() => Object.defineProperty(Navigator.prototype, "clipboard", { get: () => undefined }));
    await s.pagina.reload();
    // The visit back: its 4 results, and the program waiting at the menu.
    await s.passi.aspetta_risultati(4, { limite: DOPO_IL_RIFACIMENTO });
    await s.passi.aspetta_fermo({ limite: DOPO_IL_RIFACIMENTO });
    await dall_elenco(s, 2, 2);
    assert.deepEqual(await copiato(s), { parole: MESSAGGIO_PASSO_LASCIATO, detto: true, campo: null });
    // Another step, and the words go with the link they were about.
    await s.passi.tasto("ArrowRight");
    await s.passi.aspetta_il_passo(3);
    assert.equal(await s.pagina.$eval(".copia-passo", (p) => p.hidden), true);
    await s.passi.tasto("Escape");
    // This run's results still have theirs; with no clipboard, the link
    // waits in the field, selected.
    await dall_elenco(s, 4, 2);
    const c = await copiato(s);
    assert.equal(c.parole, MESSAGGIO_NON_COPIATO);
    assert.match(c.campo, /&passo=2&risultato=2$/);
    assert.ok(c.detto);
    assert.ok(await s.pagina.evaluate(() => {
      const e = document.activeElement;
      return e.closest(".copia-passo") !== null && e.selectionStart === 0 && e.selectionEnd === e.value.length;
    }), "il campo non ha il fuoco, con il collegamento selezionato");
  });

  // The first link pasted into this tab of 4 results: its own 2 come
  // after them, and the first of its own opens at its step, as in a tab of
  // its own (not the first of the list, another line).
  await prova("un collegamento a un passo, messo nella scheda che ha già dei risultati", async () => {
    const { indirizzo, k, atteso } = collegamenti[0];
    s.pagina.on("dialog", (d) => d.accept());
    await s.pagina.evaluate((f) => (location.hash = f), new URL(indirizzo).hash);
    await s.passi.aspetta_il_passo(k, { limite: DOPO_IL_RIFACIMENTO });
    assert.deepEqual(await in_vista(s.pagina), atteso);
    assert.equal((await s.passi.risultati()).length, 6);
  });
  await s.contesto.close();
});
