// One calculation as the program hands it over (its JSON record, built by
// the program's geometry), read by name into what the figure, the working
// table and the list draw. Every number arrives as its binary32 bits with
// the program's own text of it: the page never formats a result, and never
// works out a rule of the screens (which products combine, which cells a
// diagonal crosses, where a "+" goes); JavaScript writes numbers otherwise
// (1234565 is 1.23456e+06 on the screen, 1.23457e+6 from toPrecision).

import { dal_libro } from "./libro.js";

const bit = new Uint32Array(1);
const reale = new Float32Array(bit.buffer);

// With its sign bit apart, a NaN's too, which a JavaScript number loses.
function numero(n) {
  bit[0] = n.bit;
  return { valore: reale[0], testo: n.testo, negativo: bit[0] >= 0x80000000 };
}

// A product, or a term of the line's collected form, as the book writes
// it: its sign apart from the program's text of its magnitude, and whether
// it is exactly 1 in size, by its bits (-1.0000001 reads "-1"). A record
// kept from before the program wrote magnitudes has only the whole text:
// in brackets where negative, after a plus.
function termine(n) {
  const { valore, testo, negativo } = numero(n);
  return n.modulo === undefined
    ? { negativo: false, modulo: negativo ? `(${testo})` : testo, uno: false }
    : { negativo, modulo: n.modulo, uno: Math.abs(valore) === 1 };
}

// A number's parts (libro.js's dal_decimale), where the record has them: a
// record made by hand, to draw, may leave them out.
const parti = (p) => p ?? null;

export function leggi_resoconto(j) {
  if (j.calcolo !== "R" && j.calcolo !== "A") throw new Error(`resoconto: calcolo ${j.calcolo}`);
  const foglio = j.foglio.map((riga) => riga.map((c) => ({ ...numero(c), simbolo: c.simbolo ?? "" })));
  // For the area, each product with its group's sum so far.
  const prodotti = j.prodotti.map((p) => ({ nome: p.nome, tipo: p.tipo, celle: p.celle, termine: p.termine, ...numero(p.valore),
                                             libro: termine(p.valore), somma: p.somma ? numero(p.somma) : null }));
  // Each coordinate with the text the reader took and its parts as the
  // scanner took them; each result with its text's parts.
  const punti = j.punti.map((p, i) => ({
    nome: p.nome,
    riga: p.riga,
    x: { ...numero(j.foglio[p.riga][0]), letto: p.letti[0], preso: parti(j.presi?.[i][0]) },
    y: { ...numero(j.foglio[p.riga][1]), letto: p.letti[1], preso: parti(j.presi?.[i][1]) },
  }));
  const combinazioni = j.risultati.map((v) => ({
    nome: v.nome, regola: v.regola, sviluppo: v.sviluppo, testo: v.testo, tra: v.tra ?? null,
    valore: v.valore ? { ...numero(v.valore), scritto: parti(j.scritti?.[v.nome]) } : null,
  }));
  const risultati = Object.fromEntries(combinazioni.filter((v) => v.valore).map((v) => [v.nome, v.valore]));
  // For the line, the program's verdict that its two points are one; a
  // record kept from before it said so gives it as its screen did, by
  // three coefficients of zero.
  const stesso_punto = j.calcolo === "R" && (j.stesso_punto ?? ["a", "b", "c"].every((n) => risultati[n].valore === 0));
  const r = { calcolo: j.calcolo, foglio, prodotti, punti, risultati, combinazioni, raccolti: j.raccolti?.map(termine) ?? null,
              stesso_punto, testo: j.testo, riga: j.riga };
  // The school book's forms and the single-precision note, once (libro.js).
  return Object.assign(r, dal_libro(r));
}
