// A figure in words, for its SVG's title and description, the live
// region, and the caption's line on what the drawing leaves out.
import { punto_scritto } from "../testi/scritti.js";

// The figure in words: its name, its description (which points, which
// line or area), and a short summary for the live region, which leaves out
// the numbers that the terminal has just written.
export function descrizione(r, f) {
  const punti = r.punti.map(punto_scritto);
  const nomi = r.punti.map((p) => p.nome);
  const elenco = (v) => `${v.slice(0, -1).join(", ")} e ${v.at(-1)}`;
  if (r.calcolo === "R") {
    let d = `Piano cartesiano con i punti ${elenco(punti)}`;
    let breve = `Figura: i punti ${elenco(nomi)}`;
    if (f.retta) {
      d += `, e la retta ${r.testo} che passa per entrambi, ${pendenza(r)}`;
      breve = `Figura: la retta per ${elenco(nomi)}, ${pendenza(r)}`;
      const detti = tagli_degli_assi(f);
      if (detti) {
        d += `, ${detti}`;
        breve += `, ${detti}`;
      }
    }
    return { nome: "Figura: la retta per due punti", testo: d + ".", breve: breve + "." };
  }
  let d = `Piano cartesiano con i vertici ${elenco(punti)}`;
  let breve = `Figura: i vertici ${elenco(nomi)}`;
  if (f.triangolo) {
    d += `: il triangolo, di area ${r.testo}`;
    breve = `Figura: il triangolo ${nomi.join(" ")}`;
  }
  return { nome: "Figura: il triangolo dati tre vertici", testo: d + ".", breve: breve + "." };
}

// Where the line meets the axes, in words: "taglia l'asse x in (−1 , 0) e
// l'asse y in (0 , 1)", or "passa per l'origine O"; a crossing beyond the
// drawing is given all the same, and said to be: "taglia l'asse x in
// (−40 , 0), fuori dal disegno, e l'asse y in (0 , 1)".
function tagli_degli_assi(f) {
  const tutte = tagli(f);
  if (tutte.length === 0) return "";
  const fuori = (c) => (c.fuori ? ", fuori dal disegno" : "");
  const o = tutte.find((c) => c.valore_x === 0 && c.valore_y === 0);
  if (o) return o.fuori ? `e passa per l'origine ${o.testo}${fuori(o)}` : "e passa per l'origine O";
  // After a crossing said to be outside, the next one is set apart by a comma.
  return "e taglia " + tutte.map((c) => `l'asse ${asse(c)} in ${c.testo}${fuori(c)}`).join(tutte[0].fuori ? ", e " : " e ");
}

// The crossings drawn and those beyond the drawing, the x axis' first.
function tagli(f) {
  return per_asse([...f.intercette.map((c) => ({ ...c, fuori: false })), ...f.intercette_fuori.map((c) => ({ ...c, fuori: true }))]);
}
const asse = (c) => (c.valore_y === 0 ? "x" : "y");
const per_asse = (v) => [...v].sort((a, b) => asse(a).localeCompare(asse(b)));

// Under the forms, the crossings the drawing leaves out: "Fuori dal
// disegno, la retta taglia l'asse x in (−40 , 0)."; "" where there are none.
export function tagli_fuori_dal_disegno(f) {
  const fuori = f.intercette_fuori;
  if (fuori.length === 0) return "";
  if (fuori.some((c) => c.valore_x === 0 && c.valore_y === 0)) return `Fuori dal disegno, la retta passa per l'origine ${fuori[0].testo}.`;
  return `Fuori dal disegno, la retta taglia ${per_asse(fuori).map((c) => `l'asse ${asse(c)} in ${c.testo}`).join(" e ")}.`;
}

function pendenza(r) {
  const [p, q] = r.punti;
  const dx = q.x.valore - p.x.valore;
  const dy = q.y.valore - p.y.valore;
  if (dx === 0) return "verticale";
  if (dy === 0) return "orizzontale";
  return dx * dy > 0 ? "che sale verso destra" : "che scende verso destra";
}
