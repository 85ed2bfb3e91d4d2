// Sarrus's rule told in steps, as a teacher tells it at the blackboard:
// the worksheet, each of the six diagonals in turn and then all six, then
// how the products make the result; for the line as the book writes it,
// the determinant set to zero, its terms collected, a, b and c, and the
// program's equation. Every number is the program's own text from its
// record; nothing here adds, multiplies or formats one.
import { forme_del_libro, testo_cella } from "../testi/scritti.js";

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

// Term `t` of a sum (a product's or a coefficient's `libro`, resoconto.js)
// with symbol `s`: its sign before it where it comes first ("-x"), as an
// operator after ("− x"), turned where it is `tolto` (a secondary product
// out of its brackets), and no coefficient of size 1 before a symbol.
function termine(t, s, primo, tolto = false) {
  const negativo = t.negativo !== tolto;
  const m = (t.uno && s ? "" : t.modulo) + s;
  return primo ? (negativo ? "-" : "") + m : `${negativo ? "−" : "+"} ${m}`;
}

// Record `r` (resoconto.js) as its steps.
export function passi(r) {
  const area = r.calcolo === "A";
  const lista = [passo("Il foglio", [],
    "Il foglio: le colonne 3 e 4 ripetono le colonne 0 e 1, così ognuna delle sei diagonali attraversa tre celle, una per riga." +
      (area ? "" : " Nella riga 0, x e y stanno per le coordinate del punto della retta."),
    "", [0, 1, 2].flatMap((i) => [[i, 3], [i, 4]]))];
  const aggiungi = (...a) => lista.push(passo(...a));
  // A product of the line is its term: the symbol of its row 0, none
  // where it is zero (x · 0 · 1 = 0).
  const simbolo = (p) => (p.valore === 0 ? "" : p.termine);
  const scritto = (p) => (area ? p.testo : termine(p.libro, simbolo(p), true));
  for (const p of r.prodotti) {
    const testi = p.celle.map(([i, j]) => testo_cella(r, i, j));
    // Each factor as the record writes it, in brackets where negative.
    const fattori = p.celle.map(([i, j], k) => (r.foglio[i][j].negativo ? `(${testi[k]})` : testi[k]));
    const principale = p.tipo === "principale";
    const righe = [`${p.nome} = ${fattori.join(" · ")} = ${scritto(p)}`];
    let parole = `${p.nome}, diagonale ${p.tipo}: ${testi.join(" per ")}, dà `;
    if (area) {
      righe.push(`${principale ? "ΣD" : "ΣS"} finora = ${p.somma.testo}`);
      parole += `${p.testo}; somma delle ${principale ? "principali" : "secondarie"} finora: ${p.somma.testo}`;
    } else {
      parole += `il termine ${p.termine ? "" : "noto "}${scritto(p)}`;
      // Where six digits make it read 1 in size, the words say why it stays.
      if (p.termine && p.libro.modulo === "1" && !p.libro.uno) {
        parole += `. Con sei cifre si legge ${p.testo}, ma non è esattamente ${p.testo}: per questo il coefficiente resta scritto`;
      }
    }
    aggiungi(`${p.nome}, diagonale ${p.tipo}`, righe, parole, p.nome, p.celle);
  }
  // The rule's whole picture: the three products added, the three taken away.
  const gruppi = ["principale", "secondaria"].map((tipo) => r.prodotti.filter((p) => p.tipo === tipo));
  const elenchi = gruppi.map((g) => g.map((p) => `${p.nome} = ${scritto(p)}`).join(", "));
  aggiungi("Le sei diagonali", elenchi,
           `Le sei diagonali insieme: si sommano i prodotti delle principali, ${elenchi[0]}, e si sottraggono quelli delle secondarie, ${elenchi[1]}.`,
           "", [], r.prodotti.map((p) => p.nome));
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
  const coefficienti = [primo, secondo, terzo];
  // The determinant set to zero: the principal products, less the
  // secondary ones in brackets.
  const nomi = gruppi.map((g) => g.map((p) => p.nome).join(" + "));
  const somme = gruppi.map((g) => g.map((p, i) => termine(p.libro, simbolo(p), i === 0)).join(" "));
  const sviluppo = `${somme[0]} − (${somme[1]}) = 0`;
  aggiungi("Lo sviluppo", [`${nomi[0]} − (${nomi[1]}) = 0`, sviluppo],
           `Lo sviluppo del determinante, posto uguale a zero: i prodotti delle principali, meno quelli delle secondarie tra parentesi: ${sviluppo}.`);
  // Out of the brackets each secondary product changes sign; then side by
  // side the two of each coefficient (the record's `tra`, the second taken
  // away): the terms in x, in y, the numbers. Then the collected form, with
  // the program's a, b and D2 − S2.
  const fila = coefficienti.flatMap((v, i) => v.tra.map((k, j) => termine(r.prodotti[k].libro, simbolo(r.prodotti[k]), i + j === 0, j === 1)));
  const raccolti = [`${fila.join(" ")} = 0`];
  if (r.raccolti) raccolti.push(`${r.raccolti.map((t, i) => termine(t, r.prodotti[coefficienti[i].tra[0]].termine, i === 0)).join(" ")} = 0`);
  aggiungi("I termini raccolti", raccolti,
           `I termini raccolti: tolta la parentesi, ogni prodotto secondario cambia segno; in fila i termini in x, quelli in y e i numeri: ${raccolti.join(", cioè ")}.`);
  // Where a difference's terms read alike, its numbers are left out.
  const note = coefficienti.map((v) => nota(v.nome, ...v.tra.map((k) => r.prodotti[k].testo), v));
  aggiungi("I coefficienti", coefficienti.map((v, i) => `${v.nome} = ${note[i] ? "" : `${v.sviluppo} = `}${v.testo}`),
           `I coefficienti: a, dai termini in x, è ${primo.testo}; b, dai termini in y, è ${secondo.testo}; ` +
           `c, il termine noto portato a destra dell'uguale, è ${terzo.testo}.${note.join("")}`);
  aggiungi("L'equazione", ["a·x + b·y = c", r.testo], `L'equazione: ${r.testo}.`);
  const forme = r.forme?.perche ? [r.forme.perche] : forme_del_libro(r);
  if (forme.length > 0) aggiungi("Le forme del libro", forme, `Le forme del libro: ${forme.join("; ")}`);
  return lista;
}
