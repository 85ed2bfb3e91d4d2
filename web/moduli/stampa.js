// What goes on paper: the session's results, one block each, with the
// screen that showed the result, its figure and its working table. The
// blocks are made just before printing, those of earlier results kept,
// and their screens read again (the last one may still have been on the
// terminal).
import { disegna } from "./figura.js";
import { spiega, sviluppa } from "./sviluppo.js";

// `stampa` is the section for paper; `schermo(i)` the text of screen i.
export function crea_stampa(stampa, schermo) {
  const blocchi = []; // { r, testo }, one per result
  const spiegati = new Set(); // the calculations whose working is explained

  function blocco(r, i) {
    const articolo = document.createElement("article");
    articolo.className = "blocco";
    const titolo = document.createElement("h2");
    titolo.textContent = `${i + 1}. ${r.calcolo === "R" ? "Retta" : "Area"}: ${r.testo}`;
    const testo = document.createElement("pre");
    const figura = document.createElement("figure");
    disegna(figura, r, `stampa-${i + 1}`);
    const tabella = document.createElement("table");
    sviluppa(tabella, r);
    // Nothing on paper takes the focus.
    for (const e of tabella.querySelectorAll("[tabindex]")) e.removeAttribute("tabindex");
    const parti = document.createElement("div");
    parti.className = "parti";
    parti.append(figura, tabella);
    articolo.append(titolo, testo, parti);
    // Why the working goes so, once on paper for each calculation.
    if (!spiegati.has(r.calcolo)) {
      spiegati.add(r.calcolo);
      const perche = document.createElement("div");
      perche.className = "perche";
      perche.id = `stampa-perche-${i + 1}`;
      spiega(perche, tabella, r.calcolo);
      articolo.appendChild(perche);
    }
    stampa.appendChild(articolo);
    return { r, testo };
  }

  // Blocks for every result in `elenco`, each with its screen as it stands.
  return function aggiorna(elenco) {
    for (let i = blocchi.length; i < elenco.length; ++i) blocchi.push(blocco(elenco[i], i));
    for (const b of blocchi) b.testo.textContent = schermo(b.r.schermo);
    stampa.querySelector(".vuota").hidden = blocchi.length > 0;
  };
}
