// The line and the area as the school book writes them, worked out exactly
// from the coordinates as the student typed them: the implicit form with
// integer coefficients, the explicit form with reduced fractions, the
// vertical line x = k, where the line crosses the axes, and a note where
// single precision moved a result the screen shows. Exact rationals on
// BigInt, never floating point. These numbers are the page's own, not the
// screen's: they are written as integers and fractions (and, in the note,
// as exact decimals, or to six digits), never through a formatter of the
// program's numbers.

// A typed number's decimal order of magnitude must lie within ±60: the
// BigInt work stays small whatever was typed ("1e999999999" is a number to
// the reader, and infinite in single precision anyway).
export const ORDINE_MASSIMO = 60;

// --- Rationals: { n, d } with d > 0 and no common factor ----------------
function mcd(a, b) {
  if (a < 0n) a = -a;
  if (b < 0n) b = -b;
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
}
export function razionale(n, d = 1n) {
  if (d === 0n) throw new Error("razionale: denominatore zero");
  if (d < 0n) {
    n = -n;
    d = -d;
  }
  const g = mcd(n, d);
  return g > 1n ? { n: n / g, d: d / g } : { n, d };
}
const zero = razionale(0n);
const piu = (x, y) => razionale(x.n * y.d + y.n * x.d, x.d * y.d);
const meno = (x, y) => razionale(x.n * y.d - y.n * x.d, x.d * y.d);
const per = (x, y) => razionale(x.n * y.n, x.d * y.d);
const diviso = (x, y) => razionale(x.n * y.d, x.d * y.n);
const opposto = (x) => ({ n: -x.n, d: x.d });
const assoluto = (x) => (x.n < 0n ? opposto(x) : x);
const uguale = (x, y) => x.n === y.n && x.d === y.d;

// A rational as text, "-1/2", "3", "0": the form of the markup's data.
export function frazione(x) {
  return x.d === 1n ? String(x.n) : `${x.n}/${x.d}`;
}
// Its value as a JavaScript number, for an attribute or a position.
export function numero(x) {
  return Number(x.n) / Number(x.d);
}

// A number in the parts the program's scanner gives it (the record's
// coordinates and the texts of its results): { negativo, cifre,
// esponente, altre_cifre } for (−1)^negativo × 0.cifre × 10^esponente, as
// { valore, ordine } (ordine: the power of ten of its first significant
// digit; 0 for zero), or { fuori: true } when that order is beyond
// ±ORDINE_MASSIMO, or { troppe: true } when the program kept only the first
// of its digits; null for no number (a text the screen writes for a NaN or
// an infinity).
export function dal_decimale(d) {
  if (!d) return null;
  if (d.cifre === "") return { valore: zero, ordine: 0 };
  const ordine = d.esponente - 1;
  if (!(Math.abs(ordine) <= ORDINE_MASSIMO)) return { fuori: true };
  if (d.altre_cifre) return { troppe: true };
  const scala = d.esponente - d.cifre.length;
  const intero = BigInt(d.cifre) * (d.negativo ? -1n : 1n);
  const valore = scala >= 0 ? razionale(intero * 10n ** BigInt(scala)) : razionale(intero, 10n ** BigInt(-scala));
  return { valore, ordine };
}

// A finite binary32 (or any double) as the rational it is exactly.
export function dal_reale(v) {
  let e = 0n;
  while (!Number.isInteger(v)) {
    v *= 2; // exact: a binary32 value has at most 24 bits after its point
    e += 1n;
  }
  return razionale(BigInt(v), 2n ** e);
}

// A rational whose denominator has no factor but 2 and 5, as its exact
// decimal text, in the exponent form below 1e-4 and from 1e6 up, as the
// screen writes such numbers ("5e-07"); null for any other rational.
export function decimale(x) {
  let d = x.d;
  let k = 0n;
  while (d % 10n === 0n) [d, k] = [d / 10n, k + 1n];
  while (d % 2n === 0n) [d, k] = [d / 2n, k + 1n];
  while (d % 5n === 0n) [d, k] = [d / 5n, k + 1n];
  if (d !== 1n) return null;
  const segno = x.n < 0n ? "-" : "";
  let intero = (x.n < 0n ? -x.n : x.n) * 10n ** k / x.d; // |x| × 10^k, an integer
  let scala = -Number(k);
  if (intero === 0n) return "0";
  // Its last digit not a zero.
  for (; intero % 10n === 0n; scala += 1) intero /= 10n;
  const cifre = String(intero);
  const ordine = cifre.length - 1 + scala;
  if (ordine < -4 || ordine >= 6) {
    const mantissa = cifre.length > 1 ? `${cifre[0]}.${cifre.slice(1)}` : cifre;
    const esponente = String(Math.abs(ordine)).padStart(2, "0");
    return `${segno}${mantissa}e${ordine < 0 ? "-" : "+"}${esponente}`;
  }
  if (scala >= 0) return segno + cifre + "0".repeat(scala);
  const intera = cifre.length + scala;
  return intera > 0
    ? `${segno}${cifre.slice(0, intera)}.${cifre.slice(intera)}`
    : `${segno}0.${"0".repeat(-intera)}${cifre}`;
}

// --- Writing a form as a book does --------------------------------------
// A form is a list of pieces: text, or { frazione } for a rational to
// typeset (always positive: its sign is in the text before it). The text
// uses the proper minus sign, U+2212.
export const MENO = "\u2212";

// The pieces of Σ coefficient·name (+ constant), with no "+ −", no "1x"
// and no "0y": `termini` is [[coefficient, name], …], name "" for the
// constant.
function somma(termini) {
  const pezzi = [];
  for (const [c, nome] of termini) {
    if (c.n === 0n) continue;
    const negativo = c.n < 0n;
    const modulo = assoluto(c);
    pezzi.push(pezzi.length === 0 ? (negativo ? MENO : "") : negativo ? ` ${MENO} ` : " + ");
    if (nome === "" || !uguale(modulo, razionale(1n))) pezzi.push(modulo.d === 1n ? String(modulo.n) : { frazione: modulo });
    if (nome !== "") pezzi.push(modulo.d === 1n ? nome : ` ${nome}`);
  }
  return pezzi.length === 0 ? ["0"] : pezzi;
}

// A number's pieces: "−", then its magnitude; "0" for zero.
export function numero_pezzi(x) {
  return somma([[x, ""]]);
}

// A form's plain text: "y = −1/2 x + 3/2".
export function testo(pezzi) {
  return pezzi.map((p) => (typeof p === "string" ? p : frazione(p.frazione))).join("");
}

// --- The line -------------------------------------------------------------
const nomi_delle_coordinate = ["x", "y"];

// The typed coordinates of a record's points as rationals, from their
// parts as the program's scanner took them, or the words for why there are
// none: { coordinate: [[x, y], …] } or { perche }.
function coordinate(r) {
  const tutte = [];
  for (const p of r.punti) {
    const c = [];
    for (const [i, k] of [p.x, p.y].entries()) {
      const dove = `la coordinata ${nomi_delle_coordinate[i]} di ${p.nome}`;
      if (!Number.isFinite(k.valore)) return { perche: `${dove} non è un numero finito in precisione singola (${k.testo})` };
      const l = dal_decimale(k.preso);
      if (l === null) return { perche: `${dove} non è stata letta` };
      if (l.fuori) return { perche: `${dove}, ${k.letto}, è fuori dall'intervallo da 1e${MENO}${ORDINE_MASSIMO} a 1e${ORDINE_MASSIMO} in cui la pagina fa i conti esatti` };
      if (l.troppe) return { perche: `${dove} ha più cifre significative di quante il programma ne tenga` };
      c.push(l.valore);
    }
    tutte.push(c);
  }
  return { coordinate: tutte };
}

// The program's own line a·x + b·y = c through the typed points, exactly:
// P(x, y) is on it when det[(x, y, 1), (x1, y1, 1), (x2, y2, 1)] = 0, that
// is (y1 − y2)·x + (x2 − x1)·y = x2·y1 − x1·y2.
function retta_esatta([[x1, y1], [x2, y2]]) {
  return { a: meno(y1, y2), b: meno(x2, x1), c: meno(per(x2, y1), per(x1, y2)) };
}

// The book's forms and the single-precision note of a record, from its
// typed coordinates read once.
export function dal_libro(r) {
  const letti = coordinate(r);
  return { forme: r.calcolo === "R" ? forme_della_retta(r, letti) : null, nota: nota_della_precisione(r, letti) };
}

// The book's forms of a line record, with its crossings of the axes:
// { implicita: { a, b, c, pezzi }, esplicita: { m, q, pezzi } | null,
//   verticale: { k, pezzi } | null, intercette: [{ x, y, pezzi }] }, or
// { perche } with the reason there are none, or null when the program
// found the same point twice (the figure says so in its own words).
export function forme_della_retta(r, letti = coordinate(r)) {
  if (r.stesso_punto) return null;
  if (letti.perche) return { perche: `Le forme del libro non sono calcolate: ${letti.perche}.` };
  const esatta = retta_esatta(letti.coordinate);
  let A = esatta.a;
  let B = esatta.b;
  let C = opposto(esatta.c);
  // Integers with no common factor, a > 0 (or a = 0 and b > 0).
  const comune = [A, B, C].reduce((m, v) => (m * v.d) / mcd(m, v.d), 1n);
  let [ia, ib, ic] = [A, B, C].map((v) => (v.n * comune) / v.d);
  const g = mcd(mcd(ia, ib), ic);
  if (g === 0n) return null; // the typed points are one, whatever the values
  [ia, ib, ic] = [ia / g, ib / g, ic / g];
  if (ia < 0n || (ia === 0n && ib < 0n)) [ia, ib, ic] = [-ia, -ib, -ic];
  [A, B, C] = [ia, ib, ic].map((v) => razionale(v));
  const implicita = { a: ia, b: ib, c: ic, pezzi: [...somma([[A, "x"], [B, "y"], [C, ""]]), " = 0"] };
  let esplicita = null;
  let verticale = null;
  if (ib === 0n) {
    const k = diviso(opposto(C), A);
    verticale = { k, pezzi: ["x = ", ...numero_pezzi(k)] };
  } else {
    const m = diviso(opposto(A), B);
    const q = diviso(opposto(C), B);
    esplicita = { m, q, pezzi: ["y = ", ...somma([[m, "x"], [q, ""]])] };
  }
  // Where it crosses each axis: the x axis unless it is horizontal, the y
  // axis unless it is vertical; through the origin, the two are one.
  const intercette = [];
  const punto = (x, y) => ({ x, y, pezzi: ["(", ...numero_pezzi(x), " , ", ...numero_pezzi(y), ")"] });
  if (ia !== 0n) intercette.push(punto(diviso(opposto(C), A), zero));
  if (ib !== 0n && !(ia !== 0n && ic === 0n)) intercette.push(punto(zero, diviso(opposto(C), B)));
  return { implicita, esplicita, verticale, intercette };
}

// --- Single precision, said where it shows --------------------------------
// Whether the screen's text of a result, in its parts `scritto`, is not
// the exact value `x` to six significant digits: as a decimal d, with u the
// unit of its sixth significant digit, when |x − d| > u/2. A zero on the
// screen ("0", "-0") agrees only with an exact zero.
export function si_vede(x, scritto) {
  const d = dal_decimale(scritto);
  if (d === null || d.fuori || d.troppe) return false;
  const scarto = assoluto(meno(x, d.valore));
  if (d.valore.n === 0n) return scarto.n !== 0n;
  // 2·|x − d| > 10^(ordine − 5)
  const e = d.ordine - 5;
  const u = e >= 0 ? razionale(10n ** BigInt(e)) : razionale(1n, 10n ** BigInt(-e));
  return 2n * scarto.n * u.d > u.n * scarto.d;
}

const mezzo = razionale(1n, 2n);

// x to six significant digits (as many as the screen shows), after "circa"
// where that is not x: "circa 0.0100043". A value single precision only
// passes through on its way to a result needs no more, and its thirty exact
// digits would not fit a phone's line.
export function circa(x) {
  if (x.n === 0n) return "0";
  const dieci = razionale(10n);
  // |x|·s in [10^5, 10^6), rounded to an integer, a half away from zero.
  let y = assoluto(x);
  let s = razionale(1n);
  for (; y.n < 100000n * y.d; s = per(s, dieci)) y = per(y, dieci);
  for (; y.n >= 1000000n * y.d; s = diviso(s, dieci)) y = diviso(y, dieci);
  const v = diviso(razionale(((2n * y.n + y.d) / (2n * y.d)) * (x.n < 0n ? -1n : 1n)), s);
  return `${uguale(v, x) ? "" : "circa "}${decimale(v)}`;
}

// The results of a record worked out exactly from coordinates `c` (the
// typed ones, or those single precision holds): [[name, value], …].
function esatti(r, c) {
  if (r.calcolo === "R") return Object.entries(retta_esatta(c));
  const [[x1, y1], [x2, y2], [x3, y3]] = c;
  const det = meno(per(meno(x2, x1), meno(y3, y1)), per(meno(x3, x1), meno(y2, y1)));
  return [["area", per(assoluto(det), mezzo)]];
}

// The note for a record, or null, where the screen shows a result other
// than the exact one. Each such result is followed through four stages,
// exactly: from the typed coordinates, from those single precision holds,
// from the program's rounded products, and the program's own value. Each
// step between two stages (the coordinates, the products, the last
// operation) that moved it by a tenth of the whole difference or more is
// named, with its numbers. No note when the results are not finite (the
// figure says so), when there are no exact coordinates, or for a record
// made by hand to draw, without the products of the line's results.
export function nota_della_precisione(r, letti = coordinate(r)) {
  const retta = r.calcolo === "R";
  if (letti.perche || r.stesso_punto) return null;
  const tenute = r.punti.map((p) => [p.x, p.y].map((k) => dal_reale(k.valore)));
  const tenuti = esatti(r, tenute);
  const diversi = [];
  for (const [i, [nome, esatto]] of esatti(r, letti.coordinate).entries()) {
    const s = r.risultati[nome];
    if (!Number.isFinite(s.valore)) return null;
    if (!si_vede(esatto, s.scritto)) continue;
    // The products a result comes from, with the sign each takes: the
    // line's difference of two, the area's principal ones less the
    // secondary ones, halved.
    const tra = retta ? r.combinazioni.find((v) => v.nome === nome).tra : [0, 1, 2, 3, 4, 5];
    if (!tra) return null;
    const somma = assoluto(tra.reduce((t, k, j) => ((retta ? j === 0 : r.prodotti[k].tipo === "principale") ? piu : meno)(t, dal_reale(r.prodotti[k].valore)), zero));
    const modulo = retta ? somma : per(somma, mezzo);
    // The products' stage takes the program's sign: a rounding never
    // changes one.
    const tappe = [esatto, tenuti[i][1], s.valore < 0 ? opposto(modulo) : modulo, dal_reale(s.valore)];
    const tutto = assoluto(meno(tappe[3], esatto));
    const mosse = [0, 1, 2].map((j) => {
      const m = assoluto(meno(tappe[j + 1], tappe[j]));
      return 10n * m.n * tutto.d >= tutto.n * m.d;
    });
    diversi.push({ nome, s, tra, tappe, mosse });
  }
  if (diversi.length === 0) return null;

  const elenco = (v) => (v.length < 2 ? v.join("") : `${v.slice(0, -1).join(", ")} e ${v.at(-1)}`);
  const chi = (nome) => (nome === "area" ? "l'area" : `il coefficiente ${nome}`);
  const per_questo = (v) => `: per questo ${elenco(v.map((x) => `${chi(x.nome)} è ${x.s.testo} e non ${decimale(x.tappe[0])}`))}.`;
  const frasi = [];
  // The coordinates that moved, each typed text once (a text stands in two
  // cells, and may be typed for more than one coordinate).
  if (diversi.some((x) => x.mosse[0])) {
    const scritti = new Map();
    r.punti.forEach((p, i) => [p.x, p.y].forEach((k, j) => {
      if (!uguale(tenute[i][j], letti.coordinate[i][j])) scritti.set(k.letto, tenute[i][j]);
    }));
    const soli = diversi.filter((x) => !x.mosse[1] && !x.mosse[2]);
    const valgono = elenco([...scritti].map(([letto, t], i) => `${letto}${i === 0 ? " in precisione singola" : ""} vale ${decimale(t)}`));
    frasi.push(valgono + (soli.length > 0 ? per_questo(soli) : "."));
  }
  const altri = diversi.filter((x) => x.mosse[1] || x.mosse[2]);
  if (altri.length > 0) {
    // The results that the coordinates as held already move.
    const tenuti_qui = elenco(altri.filter((x) => !uguale(x.tappe[1], x.tappe[0])).map((x) => `${chi(x.nome)} sarebbe ${circa(x.tappe[1])}`));
    const cause = [];
    if (altri.some((x) => x.mosse[1])) {
      // The largest of the products the results come from: where binary32
      // values lie farthest apart, the most any product can move.
      const p = altri.flatMap((x) => (x.mosse[1] ? x.tra : [])).map((k) => r.prodotti[k])
        .reduce((p, q) => (Math.abs(q.valore) > Math.abs(p.valore) ? q : p));
      // Binary32 values from 2^e to 2^(e + 1) are 2^(e − 23) apart, and
      // 2^−149 below 2^−126.
      const passo = 2 ** (Math.max(Math.floor(Math.log2(Math.abs(p.valore))), -126) - 23);
      cause.push(`ogni prodotto si arrotonda in precisione singola, che vicino a ${p.nome} = ${p.testo} va a passi di ${circa(dal_reale(passo))}`);
    }
    if (altri.some((x) => x.mosse[2])) cause.push(`${retta ? "la differenza" : "la somma"} dei prodotti si arrotonda`);
    const f = [tenuti_qui && `con le coordinate in precisione singola ${tenuti_qui}`, cause.join(", e ")].filter(Boolean).join(", ma ") + per_questo(altri);
    frasi.push(f[0].toUpperCase() + f.slice(1));
  }
  return frasi.join(" ");
}
