// Sarrus's rule told in steps, as a teacher tells it at the blackboard:
// the worksheet, each of the six diagonals in turn, then how the products
// make the result. Every number is the program's own text from its record;
// nothing here adds, multiplies or formats one.
import { forme_in_breve } from "./figura.js";
import { testo_cella } from "./sviluppo.js";

// Where the two terms of a difference read the same in six digits though
// they differ, the words say so: the difference shown from their texts
// would look like zero, and is not.
function nota(nome, x, y, v) {
  const d = v.valore.valore;
  return x === y && Number.isFinite(d) && d !== 0
    ? ` Con sei cifre i due termini si leggono uguali, ${x}, ma non lo sono: il programma li tiene con più cifre di quelle scritte, e ${nome} non è zero.`
    : "";
}

// A line of a step in the pieces it is never broken within: it breaks at
// a blank, but not just after an operator standing alone (so a sign stays
// with its term, "· (-1)", "− (2y"), nor before a symbol standing alone
// (the x of "−1/2 x").
export function in_pezzi(riga) {
  const pezzi = [];
  for (const p of riga.split(" ")) {
    if (pezzi.length > 0 && (/^[−+=/·:×]$/.test(pezzi.at(-1)) || /^[xy]$/.test(p))) pezzi.push(`${pezzi.pop()} ${p}`);
    else pezzi.push(p);
  }
  return pezzi;
}

// A step: { titolo, diagonale ("D0" … "S2", or ""), accese (the lit cells,
// [riga, colonna]), righe (what it writes), pezzi (each line's pieces,
// righe[i] === pezzi[i].join(" ")), parole (what it says), frecce (the
// products whose arrows it draws) }.
const passo = (titolo, righe, parole, diagonale = "", accese = [], frecce = diagonale ? [diagonale] : []) =>
  ({ titolo, diagonale, accese, righe, pezzi: righe.map(in_pezzi), parole, frecce });

// Record `r` (resoconto.js) as its steps.
export function passi(r) {
  const area = r.calcolo === "A";
  const lista = [passo("Il foglio", [],
    "Il foglio: le colonne 3 e 4 ripetono le colonne 0 e 1, così ognuna delle sei diagonali attraversa tre celle, una per riga." +
      (area ? "" : " Nella riga 0, x e y stanno per le coordinate del punto della retta."),
    "", [0, 1, 2].flatMap((i) => [[i, 3], [i, 4]]))];
  for (const p of r.prodotti) {
    const fattori = p.celle.map(([i, j]) => testo_cella(r, i, j));
    const principale = p.tipo === "principale";
    const termine = p.termine ? p.testo + p.termine : p.testo;
    const righe = [`${p.nome} = ${fattori.join(" × ")} = ${area ? p.testo : termine}`];
    let parole = `${p.nome}, diagonale ${p.tipo}: ${fattori.join(" per ")}, dà `;
    if (area) {
      righe.push(`${principale ? "ΣD" : "ΣS"} finora = ${p.somma.testo}`);
      parole += `${p.testo}; somma delle ${principale ? "principali" : "secondarie"} finora: ${p.somma.testo}`;
    } else {
      parole += p.termine ? `il termine ${termine}` : `il termine noto ${p.testo}`;
    }
    lista.push(passo(`${p.nome}, diagonale ${p.tipo}`, righe, parole, p.nome, p.celle));
  }
  const aggiungi = (...a) => lista.push(passo(...a));
  const [primo, secondo, terzo] = r.combinazioni;
  if (area) {
    const sd = r.prodotti[2].somma.testo;
    const ss = r.prodotti[5].somma.testo;
    aggiungi("Il determinante", [`ΣD = ${sd}`, `ΣS = ${ss}`, `det = ΣD − ΣS = ${primo.testo}`],
          `Il determinante: la somma delle principali, ${sd}, meno quella delle secondarie, ${ss}, dà ${primo.testo}.` +
          nota("det", sd, ss, primo));
    aggiungi("L'area", [`area = ${secondo.regola}`, `= ${secondo.sviluppo}`, `= ${secondo.testo}`, r.riga],
          `L'area è la metà del valore assoluto del determinante, ${primo.testo}: ${secondo.testo}.`);
    return lista;
  }
  // Where a difference's terms read alike, its numbers are left out.
  const note = [primo, secondo, terzo].map((v) => nota(v.nome, ...v.tra.map((k) => r.prodotti[k].testo), v));
  aggiungi("I termini raccolti", [primo, secondo, terzo].map((v, i) => `${v.nome} = ${v.regola} = ${note[i] ? "" : `${v.sviluppo} = `}${v.testo}`),
        `I termini raccolti: a, dai termini in x, è ${primo.testo}; b, dai termini in y, è ${secondo.testo}; ` +
        `c, il termine noto portato a destra dell'uguale, è ${terzo.testo}.${note.join("")}`);
  aggiungi("L'equazione", ["a·x + b·y = c", r.testo], `L'equazione: ${r.testo}.`);
  const forme = r.forme?.perche ?? forme_in_breve(r);
  if (forme) aggiungi("Le forme del libro", forme.split("; "), `Le forme del libro: ${forme}`);
  return lista;
}
