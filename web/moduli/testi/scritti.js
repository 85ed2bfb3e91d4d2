// A result's texts as the screens and the school book write them, for
// every view of it (the figure, the list, the working table, the walk-
// through): each composed here once, from the record's own texts
// (resoconto.js) and the book's forms (libro.js).
import { testo as testo_forma } from "../resoconto/libro.js";

// A point as the screens write it, "P1 (1 , 2)": its coordinates' texts
// in their brackets, and the point of a record with its name.
export const coordinate_scritte = (x, y) => `(${x} , ${y})`;
export const punto_scritto = (p) => `${p.nome} ${coordinate_scritte(p.x.testo, p.y.testo)}`;

// A cell as the screen shows it: a symbol (x, y for the line) or a number.
export function testo_cella(r, riga, colonna) {
  const c = r.foglio[riga][colonna];
  return c.simbolo || c.testo;
}

// The forms as plain text, for a file and the list: the explicit form or
// x = k ("y = x + 1"), and the forms in a list (["x − y + 1 = 0",
// "y = x + 1"]), a form once where two read the same (the y axis, "x = 0"),
// or joined on one line; empty where there are none.
export function forma_esplicita(r) {
  const fm = r.forme;
  return fm && !fm.perche ? testo_forma((fm.esplicita ?? fm.verticale).pezzi) : "";
}
export function forme_del_libro(r) {
  const e = forma_esplicita(r);
  if (!e) return [];
  const i = testo_forma(r.forme.implicita.pezzi);
  return i === e ? [i] : [i, e];
}
export const forme_in_breve = (r) => forme_del_libro(r).join("; ");
