// The session's results: the latest one in the figure and the working
// table, and every one of the visit in a list under them, one line each
// with its caption and its figure to save, as SVG or PNG; choosing one
// shows its figure and table again. The list is the page's, not the
// program's: starting the program again keeps it.
import { quando, scarica } from "../sessione/file.js";
import { png_da_salvare, svg_da_salvare } from "../figura/esporta.js";
import { disegna } from "../figura/figura.js";
import { leggi_resoconto, VERSIONE } from "../resoconto/resoconto.js";
import { a_parole } from "../testi/parole.js";
import { forma_esplicita } from "../testi/scritti.js";
import { adatta, spiega, sviluppa } from "../sviluppo/sviluppo.js";

// `elementi`: the note shown before any result, the figure, the working
// table and the sentences that say why, the list, the section around it and
// the line that says a figure was saved; `quanti()` is the number of the
// screen on the terminal now (trascrizione.js); `annuncia(t)` speaks.
// `scala()` the size of the figure's labels (A−/A+); `passo_passo(r, b)`
// opens record r's walk-through from button b («Passo passo» beside the
// table, `passi`, and in the list).
export function crea_elenco({ attesa, figura, sviluppo, perche, lista, sessione, esito, passi }, quanti, annuncia = () => {},
                            scala = () => 1, passo_passo = () => {}) {
  const elenco = [];
  let mostrato = -1;

  function titolo(r) {
    if (r.calcolo === "A") return `Area: ${r.testo}`;
    // The line by its explicit form (or x = k) too, as the book names it.
    const libro = forma_esplicita(r);
    return `Retta: ${r.testo}${libro ? ` (${libro})` : ""}`;
  }

  function mostra(i) {
    const r = elenco[i];
    mostrato = i;
    attesa.hidden = true;
    const riassunto = disegna(figura, r, "figura", scala());
    sviluppa(sviluppo, r);
    spiega(perche, sviluppo, r.calcolo);
    figura.hidden = false;
    sviluppo.hidden = false;
    perche.hidden = false;
    if (passi) passi.hidden = false;
    adatta(sviluppo, sviluppo.parentNode);
    aggiorna_elenco();
    return riassunto;
  }

  // A button for the list, with words for a screen reader after its text.
  function bottone(testo, per_i_lettori, azione) {
    const b = document.createElement("button");
    b.type = "button";
    a_parole(b, testo);
    if (per_i_lettori) {
      const s = document.createElement("span");
      s.className = "per-i-lettori";
      s.textContent = per_i_lettori;
      b.appendChild(s);
    }
    b.addEventListener("click", azione);
    return b;
  }

  function salva(i, formato) {
    const r = elenco[i];
    const nome = `sarrus-${quando()}-figura-${i + 1}.${formato}`;
    const fatto = () => {
      const t = `La figura del risultato ${i + 1} è stata scaricata come ${formato === "svg" ? "SVG" : "immagine PNG"}: ${nome}.`;
      esito.textContent = t;
      annuncia(t);
    };
    if (formato === "svg") {
      scarica(nome, new Blob([svg_da_salvare(r)], { type: "image/svg+xml" }));
      fatto();
    } else {
      png_da_salvare(r).then((b) => {
        scarica(nome, b);
        fatto();
      }).catch(() => {
        esito.textContent = "La figura non è stata salvata come PNG: provate come SVG.";
        annuncia(esito.textContent);
      });
    }
  }

  function aggiorna_elenco() {
    lista.replaceChildren(...elenco.map((r, i) => {
      const li = document.createElement("li");
      const b = bottone(titolo(r), "", () => mostra(i));
      b.className = "mostra";
      if (i === mostrato) b.setAttribute("aria-current", "true");
      const figura_n = `: scarica la figura del risultato ${i + 1}`;
      const passi_n = bottone("Passo passo", `: il risultato ${i + 1}`, () => passo_passo(r, passi_n));
      li.append(b, " ", bottone("SVG", figura_n + " come SVG", () => salva(i, "svg")),
                " ", bottone("PNG", figura_n + " come immagine PNG", () => salva(i, "png")), " ", passi_n);
      return li;
    }));
    sessione.hidden = elenco.length === 0;
  }

  return {
    risultati: elenco,
    // A record from the program (its JSON, read by name), kept in the list.
    aggiungi(json) {
      elenco.push(leggi_resoconto(json));
    },
    // The latest result is on the terminal's screen now: that screen is
    // its own, on paper.
    segna_schermo() {
      elenco.at(-1).schermo = quanti();
    },
    // The latest result shown. Returns the words that sum up its figure,
    // for the live region.
    mostra_l_ultimo: () => mostra(elenco.length - 1),
    // The result shown in the figure and the table.
    mostrato: () => elenco[mostrato],
    // The table fitted again to its box, which is now of another width.
    adatta: () => adatta(sviluppo, sviluppo.parentNode),
    // The result shown drawn again, its labels at the new scale.
    ridisegna() {
      if (mostrato >= 0) mostra(mostrato);
    },
    // A new visit: no result, and the note that waits for the first.
    svuota() {
      elenco.length = 0;
      mostrato = -1;
      attesa.hidden = false;
      figura.hidden = true;
      sviluppo.hidden = true;
      perche.hidden = true;
      if (passi) passi.hidden = true;
      aggiorna_elenco();
    },
  };
}

// The first drawing of a visit runs code the browser has not compiled yet,
// and takes several times as long as the next. Done once, while the page is
// idle after its first screen, on elements that are never shown, it makes
// the first real result as quick to draw as the others.
export function prepara() {
  const numero = (i) => ({ bit: 0x3f800000 + i * 0x100000, testo: String(i) });
  // A coordinate typed as one digit, in the scanner's parts (a zero has none).
  const coordinata = (v) => ({ letto: String(v), preso: { negativo: false, cifre: v === 0 ? "" : String(v), esponente: v === 0 ? 0 : 1, altre_cifre: false } });
  for (const calcolo of ["R", "A"]) {
    const righe = calcolo === "R" ? [1, 2] : [0, 1, 2];
    const r = leggi_resoconto({
      versione: VERSIONE,
      calcolo,
      foglio: [0, 1, 2].map((i) => [0, 1, 2].map((j) => ({ ...numero(i * 5 + j), ...(righe.includes(i) && j < 2 ? coordinata(j === 0 ? i : 2 * i + 1) : {}) }))),
      punti: righe.map((riga) => ({ nome: `P${riga}`, riga })),
      prodotti: ["D0", "D1", "D2", "S0", "S1", "S2"].map((nome, k) => ({
        nome, tipo: k < 3 ? "principale" : "secondaria", celle: [[0, k % 3], [1, 1], [2, 2]], valore: numero(k), termine: "",
      })),
      risultati: (calcolo === "R" ? ["a", "b", "c"] : ["det", "area"]).map((nome, i) => ({
        nome, ...(calcolo === "R" ? { tra: [i, 5 - i] } : {}), valore: numero(i),
      })),
      testo: "3",
      riga: "",
    });
    disegna(document.createElement("figure"), r, "prova");
    sviluppa(document.createElement("table"), r);
  }
}
