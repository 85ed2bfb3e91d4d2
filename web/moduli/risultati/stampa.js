// What goes on paper: the session's results, one block each, with the
// screen that showed the result, its figure and its working table. The
// blocks are made just before printing, those of earlier results kept,
// and their screens read again (the last one may still have been on the
// terminal).
import { disegna } from "../figura/figura.js";
import { a_parole } from "../testi/parole.js";
import { spiega, sviluppa } from "../sviluppo/sviluppo.js";

// A result's screen as paper shows it: its working and result, without
// the pause's prompt that ends it (on paper there is no key to press), and
// without its empty lines, so that two results fit on a page. `pausa` is
// the line of `testo` where the pause's prompt was written, or -1: it goes
// where it is the last line that shows anything.
export function schermo_per_la_carta(testo, pausa = -1) {
  const righe = testo.split("\n").map((r, i) => ({ r, i })).filter(({ r }) => r.trim() !== "");
  if (righe.length > 0 && righe.at(-1).i === pausa) righe.pop();
  return righe.map(({ r }) => r).join("\n");
}

// `stampa` is the section for paper; `schermo(i)` the text of screen i and
// `pausa(i)` the line of its pause (trascrizione.js).
export function crea_stampa(stampa, schermo, pausa) {
  const blocchi = []; // { r, testo }, one per result
  const spiegati = new Set(); // the calculations whose working is explained
  const spiegazioni = document.createElement("section");
  spiegazioni.className = "spiegazioni";
  spiegazioni.setAttribute("aria-label", "Perché lo sviluppo va così");

  function blocco(r, i) {
    const articolo = document.createElement("article");
    articolo.className = "blocco";
    const titolo = document.createElement("h2");
    a_parole(titolo, `${i + 1}. ${r.calcolo === "R" ? "Retta" : "Area"}: ${r.testo}`);
    const testo = document.createElement("pre");
    const figura = document.createElement("figure");
    disegna(figura, r, `stampa-${i + 1}`);
    const tabella = document.createElement("table");
    sviluppa(tabella, r);
    // Nothing on paper takes the focus.
    for (const e of tabella.querySelectorAll("[tabindex]")) e.removeAttribute("tabindex");
    // The figure beside the screen and the table: two results to a page.
    const lavoro = document.createElement("div");
    lavoro.className = "lavoro";
    lavoro.append(testo, tabella);
    const parti = document.createElement("div");
    parti.className = "parti";
    parti.append(figura, lavoro);
    articolo.append(titolo, parti);
    // Why the working goes so: once on paper for each calculation, after
    // the results, and named by the first table of that calculation.
    if (!spiegati.has(r.calcolo)) {
      spiegati.add(r.calcolo);
      const perche = document.createElement("div");
      perche.className = "perche";
      perche.id = `stampa-perche-${r.calcolo}`;
      spiega(perche, tabella, r.calcolo, spiegati.size === 1);
      spiegazioni.appendChild(perche);
    }
    stampa.insertBefore(articolo, spiegazioni.parentNode === stampa ? spiegazioni : null);
    if (spiegazioni.parentNode !== stampa) stampa.appendChild(spiegazioni);
    return { r, testo };
  }

  // Blocks for every result in `elenco`, each with its screen as it stands.
  return function aggiorna(elenco) {
    for (let i = blocchi.length; i < elenco.length; ++i) blocchi.push(blocco(elenco[i], i));
    for (const b of blocchi) b.testo.textContent = schermo_per_la_carta(schermo(b.r.schermo), pausa(b.r.schermo));
    stampa.querySelector(".vuota").hidden = blocchi.length > 0;
  };
}
