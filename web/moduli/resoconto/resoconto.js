// One calculation as the program hands it over (its JSON record, built by
// the program's geometry), read by name into what the figure, the working
// table and the list draw. Every number arrives as its binary32 bits with
// the program's own text of it: the page never formats a result, and never
// works out a rule of the screens (which products combine, which cells a
// diagonal crosses, where a "+" goes); JavaScript writes numbers otherwise
// (1234565 is 1.23456e+06 on the screen, 1.23457e+6 from toPrecision).
//
// The record's shape has a version: 3, each number once, where it belongs.
// A record kept in a visit from before has none, and is read in the shape
// it was kept in (resoconto_conservato).

import { dal_libro } from "./libro.js";

export const VERSIONE = 3;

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

const cella = (c) => ({ ...numero(c), simbolo: c.simbolo ?? "" });
// For the area, each product with its group's sum so far.
const prodotto = (p) => ({ nome: p.nome, tipo: p.tipo, celle: p.celle, termine: p.termine, ...numero(p.valore),
                           libro: termine(p.valore), somma: p.somma ? numero(p.somma) : null });
// The line's equation beside its coefficients, in the working table's rows.
const equazione = (testo) => ({ nome: "equazione", regola: "a·x + b·y = c", sviluppo: "", testo, tra: null, valore: null });

// A term's text after an operator, in brackets where it is negative.
const dopo = (n) => (n.negativo ? `(${n.testo})` : n.testo);

// Version 3: each coordinate a cell of its point's row, with the text the
// reader took and its parts; the worksheet's columns 0 to 2 (3 and 4 are
// their copies, as Sarrus's rule makes them); each result with its text's
// parts and, for the line, the products it is the difference of. The
// rules' texts are written here from those indices.
function resoconto_di_ora(j) {
  const righe = j.foglio.map((riga) => riga.map((c) => ({ ...cella(c), letto: c.letto, preso: parti(c.preso) })));
  const foglio = righe.map((riga) => [...riga, riga[0], riga[1]].map(({ letto, preso, ...c }) => c));
  const prodotti = j.prodotti.map(prodotto);
  const punti = j.punti.map((p) => {
    const [x, y] = righe[p.riga].map(({ simbolo, ...c }) => c);
    return { nome: p.nome, riga: p.riga, x, y };
  });
  const valore = (v) => ({ ...numero(v.valore), scritto: parti(v.valore.scritto) });
  let combinazioni;
  if (j.calcolo === "R") {
    combinazioni = j.risultati.map((v) => {
      const [piu, meno] = v.tra.map((k) => prodotti[k]);
      const [regola, sviluppo] = [`${piu.nome} − ${meno.nome}`, `${piu.testo} − ${dopo(meno)}`].map((t) => (v.opposto ? `−(${t})` : t));
      return { nome: v.nome, regola, sviluppo, testo: v.valore.testo, tra: v.tra, valore: valore(v) };
    });
    combinazioni.push(equazione(j.testo));
  } else {
    const [det, area] = j.risultati;
    const gruppi = ["principale", "secondaria"].map((tipo) => prodotti.filter((p) => p.tipo === tipo));
    const tra_parentesi = (f) => gruppi.map((g) => `(${g.map(f).join(" + ")})`).join(" − ");
    combinazioni = [
      { nome: det.nome, regola: tra_parentesi((p) => p.nome), sviluppo: tra_parentesi((p, i) => (i === 0 ? p.testo : dopo(p))),
        testo: det.valore.testo, tra: null, valore: valore(det) },
      { nome: area.nome, regola: "|det| / 2", sviluppo: `|${det.valore.testo}| / 2`, testo: area.valore.testo, tra: null, valore: valore(area) },
    ];
  }
  // a, b and D2 − S2, the opposite of c, to the bit.
  const raccolti = j.calcolo === "R"
    ? j.risultati.map((v) => {
        const t = termine(v.valore);
        return v.opposto ? { ...t, negativo: !t.negativo } : t;
      })
    : null;
  return { foglio, prodotti, punti, combinazioni, raccolti, stesso_punto: j.stesso_punto === true };
}

// A record kept from before the version: its worksheet whole, each point
// by its row with the texts read beside it and their parts in a list
// beside the points; each result with the texts of its rule, and its
// text's parts by its name. From before «Passo passo» wrote the book's
// terms, without the products' magnitudes and the collected terms; and the
// same point twice said only by three coefficients of zero.
function resoconto_conservato(j) {
  const foglio = j.foglio.map((riga) => riga.map(cella));
  const prodotti = j.prodotti.map(prodotto);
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
  const zero = (nome) => numero(j.risultati.find((v) => v.nome === nome).valore).valore === 0;
  return { foglio, prodotti, punti, combinazioni, raccolti: j.raccolti?.map(termine) ?? null,
           stesso_punto: j.calcolo === "R" && ["a", "b", "c"].every(zero) };
}

export function leggi_resoconto(j) {
  if (j.calcolo !== "R" && j.calcolo !== "A") throw new Error(`resoconto: calcolo ${j.calcolo}`);
  if (j.versione !== undefined && j.versione !== VERSIONE) throw new Error(`resoconto: versione ${j.versione}`);
  const letto = j.versione === VERSIONE ? resoconto_di_ora(j) : resoconto_conservato(j);
  const risultati = Object.fromEntries(letto.combinazioni.filter((v) => v.valore).map((v) => [v.nome, v.valore]));
  const r = { calcolo: j.calcolo, ...letto, risultati, testo: j.testo, riga: j.riga };
  // The school book's forms and the single-precision note, once (libro.js).
  return Object.assign(r, dal_libro(r));
}
