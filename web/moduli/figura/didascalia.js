// The caption under a figure: the program's result, the line's forms as
// the school book typesets them (libro.js), the crossings the drawing
// leaves out and the single-precision note, each sentence's numbers kept
// whole.
import { frazione, numero_pezzi } from "../resoconto/libro.js";
import { a_parole } from "../testi/parole.js";
import { tagli_fuori_dal_disegno } from "./descrizione.js";

// What the result is, before it: on the page and in a saved file.
export const che_cosa = (r) => (r.calcolo === "R" ? "L'equazione della retta: " : "L'area del triangolo: ");

// A <span> of class `classe` (none where ""), with text `testo`.
function parte(classe, testo = "") {
  const e = document.createElement("span");
  if (classe) e.className = classe;
  e.textContent = testo;
  return e;
}

// Record `r`'s caption, for its figure `f`, as a <figcaption>.
export function didascalia_di(r, f) {
  const didascalia = document.createElement("figcaption");
  const etichetta = parte("", che_cosa(r));
  const valore = parte("risultato");
  // The equation breaks between its terms, never inside a number.
  a_parole(valore, r.testo);
  didascalia.append(etichetta, valore);
  if (r.calcolo === "R") didascalia.append(...forme(r));
  const fuori = tagli_fuori_dal_disegno(f);
  if (fuori) didascalia.append(paragrafo("tagli-fuori", fuori));
  if (r.nota) didascalia.append(paragrafo("nota-precisione", r.nota));
  return didascalia;
}

// A sentence under the figure, its numbers kept whole.
function paragrafo(classe, testo) {
  const p = document.createElement("p");
  p.className = classe;
  return a_parole(p, testo);
}

// A form as markup: a fraction stacked, and read "3 fratto 2".
function formula(pezzi) {
  const f = parte("formula");
  for (const p of pezzi) {
    if (typeof p === "string") {
      f.append(p);
      continue;
    }
    const q = parte("frazione");
    q.append(parte("numeratore", String(p.frazione.n)), parte("per-i-lettori", " fratto "), parte("denominatore", String(p.frazione.d)));
    f.append(q);
  }
  return f;
}

// The line's school-book forms under the program's equation, each with
// its numbers in data- attributes; or the words for why there are none.
function forme(r) {
  const fm = r.forme;
  if (!fm) return [];
  if (fm.perche) return [paragrafo("nota-forme", fm.perche)];
  const riga = (forma, dati, prima, pezzi, dopo = "") => {
    const p = document.createElement("p");
    p.className = "forma";
    p.dataset.forma = forma;
    for (const [k, v] of Object.entries(dati)) p.dataset[k] = v;
    p.append(prima, formula(pezzi), dopo);
    return p;
  };
  const { implicita: i, esplicita: e, verticale: v } = fm;
  const parti = [riga("implicita", { a: String(i.a), b: String(i.b), c: String(i.c) }, "Forma implicita: ", i.pezzi)];
  if (e) {
    const m = formula(["m = ", ...numero_pezzi(e.m)]);
    const q = formula(["q = ", ...numero_pezzi(e.q)]);
    const p = riga("esplicita", { m: frazione(e.m), q: frazione(e.q) }, "Forma esplicita: ", e.pezzi, ", con coefficiente angolare ");
    p.append(m, " e ordinata all'origine ", q);
    parti.push(p);
  }
  if (v) parti.push(riga("verticale", { k: frazione(v.k) }, "Retta verticale: ", v.pezzi, ", parallela all'asse y: non ha la forma esplicita"));
  const div = document.createElement("div");
  div.className = "forme";
  div.append(...parti);
  return [div];
}
