// Every text of a figure, placed: the ticks' labels, the axes' names, O,
// the crossings' and the points' labels, in the type the figure is drawn
// in, each where it keeps clear of the others (etichette.js); and the
// figure's geometry, with as many ticks as their labels allow.
import { coordinate_scritte } from "../testi/scritti.js";
import { AGIO, ASCENDENTE, DISCENDENTE, disponi, intorno, larghezza_testo, misura, origine_del_testo, scatola_del_testo, si_toccano, SU_UNA_LINEA } from "./etichette.js";
import { ALTO, LARGO, disegno } from "./piano.js";
import { n } from "./svg.js";

// The type, in the drawing's units: drawn no narrower than about 430 px
// (a scale of 0.9), labels come out at 16 px or more, ticks at 13.
export const CORPO_ETICHETTA = 18;
export const CORPO_TACCA = 14.5;

// The marks of the points and of the axes' crossings: the labels keep
// clear of them.
export const RAGGIO_PUNTO = 5;
export const RAGGIO_INTERCETTA = 4;
const larghezza_tacca = (t) => larghezza_testo(t, CORPO_TACCA);

// The figure of record `r`: its geometry (piano.js), with ticks as many as
// their labels in this type allow.
export function figura_di(r) {
  return disegno(r, larghezza_tacca);
}

// Every text of figure `f`, placed: the ticks' labels where their grid
// lines are, then the axes' names, O, the crossings' and the points'
// labels, each where it keeps clear of all the others (etichette.js).
// Each is { classe, testo, corpo, x, y, ancora, scatola, dati }, and a
// placed label also { guida } (a leader line, or null).
export function testi(f, scala = 1) {
  const corpo = CORPO_ETICHETTA * scala;
  const { sinistra, destra, alto, basso } = f.riquadro;
  const vista = { x0: 1, y0: 1, x1: LARGO - 1, y1: ALTO - 1 };
  const tacche = { x: [], y: [] };
  const fissa = (lista, classe, testo, x, y, ancora) => {
    const scatola = scatola_del_testo(x, y, testo, CORPO_TACCA, ancora);
    // A label that would touch the one before it is left out: its grid
    // line stays, and the ticks either side say its value.
    const prima = lista.findLast(Boolean);
    lista.push(prima && si_toccano(prima.scatola, scatola) ? null : { classe, testo, corpo: CORPO_TACCA, x, y, ancora, scatola });
  };
  // Under the plot, clear of the y labels' lowest place.
  const sotto = basso + 22;
  for (const t of f.tacche_x) {
    const meta = larghezza_testo(t.testo, CORPO_TACCA) / 2 + 3;
    fissa(tacche.x, "tacca tacca-x", t.testo, Math.min(LARGO - meta, Math.max(meta, t.pos)), sotto, "middle");
  }
  // Level, as a book prints them, with their grid lines, but never so low
  // as to meet the x labels.
  const piu_in_basso = sotto - (ASCENDENTE + DISCENDENTE) * CORPO_TACCA - 2 * AGIO;
  for (const t of f.tacche_y) {
    const y = Math.min(piu_in_basso, Math.max(ASCENDENTE * CORPO_TACCA + 3, t.pos + CORPO_TACCA * 0.35));
    fissa(tacche.y, "tacca tacca-y", t.testo, sinistra - 6, y, "end");
  }
  const in_vista = (v) => v.filter(Boolean);
  const ostacoli = [...in_vista(tacche.x), ...in_vista(tacche.y)].map((t) => t.scatola);
  const cerchio = (c, r) => ({ x0: c.x - r, y0: c.y - r, x1: c.x + r, y1: c.y + r });
  for (const p of f.punti) ostacoli.push(cerchio(p, RAGGIO_PUNTO));
  for (const c of f.intercette) ostacoli.push(cerchio(c, RAGGIO_INTERCETTA));
  // A label would rather leave the axes clear, and the line or the
  // triangle's sides, which its pale ground would cut, still more.
  const linee = [f.asse_x, f.asse_y].filter(Boolean);
  for (const l of [f.retta, f.segmento].filter(Boolean)) linee.push({ ...l, peso: 2 * SU_UNA_LINEA });
  if (f.triangolo) f.triangolo.forEach((a, i) => {
    const b = f.triangolo[(i + 1) % 3];
    linee.push({ x1: a[0], y1: a[1], x2: b[0], y2: b[1], peso: 2 * SU_UNA_LINEA });
  });

  const etichette = [];
  const aggiungi = (classe, testo, candidati_per, punto = null, raggio = 0, dati = {}) => {
    const { w, h } = misura(testo, corpo);
    etichette.push({ classe, testo, dati, w, h, punto, raggio, candidati: candidati_per(w, h) });
  };
  // Points on one spot share one label.
  const stessi = new Map();
  for (const p of f.punti) {
    const chiave = `${n(p.x)},${n(p.y)}`;
    const e = stessi.get(chiave);
    if (e) e.nomi.push(p.nome);
    else stessi.set(chiave, { p, nomi: [p.nome] });
  }
  for (const { p, nomi } of stessi.values()) {
    aggiungi("etichetta", `${nomi.join(" = ")} ${coordinate_scritte(p.testo_x, p.testo_y)}`, (w, h) => intorno(p, RAGGIO_PUNTO, w, h, vista), p, RAGGIO_PUNTO);
  }
  // O says the crossing at the origin.
  for (const c of f.intercette.filter((c) => !(c.valore_x === 0 && c.valore_y === 0))) {
    aggiungi("etichetta etichetta-intercetta", c.testo, (w, h) => intorno(c, RAGGIO_INTERCETTA, w, h, vista), c, RAGGIO_INTERCETTA);
  }
  // The axes, named at their positive ends (over the x axis, right of the
  // y axis, then along them), and O where they meet (below on its left).
  if (f.asse_x) {
    const y = f.asse_x.y1;
    aggiungi("nome-asse", "x", (w, h) => Array.from({ length: 8 }, (_, k) => [
      { x0: destra - 3 - w - 22 * k, y0: y - 3 - h, costo: 2 * k, guida: null },
      { x0: destra - 3 - w - 22 * k, y0: y + 3, costo: 2 * k + 1, guida: null },
    ]).flat(), null, 0, { asse: "x" });
  }
  if (f.asse_y) {
    const x = f.asse_y.x1;
    aggiungi("nome-asse", "y", (w, h) => Array.from({ length: 8 }, (_, k) => [
      { x0: x + 4, y0: alto + 2 + 20 * k, costo: 2 * k, guida: null },
      { x0: x - 4 - w, y0: alto + 2 + 20 * k, costo: 2 * k + 1, guida: null },
    ]).flat(), null, 0, { asse: "y" });
  }
  if (f.origine) {
    const o = f.origine;
    aggiungi("origine", "O", (w, h) => [4, 12].flatMap((d, k) => [[-1, 1], [1, 1], [-1, -1], [1, -1]].map(([sx, sy], i) => ({
      x0: sx < 0 ? o.x - d - w : o.x + d, y0: sy > 0 ? o.y + d : o.y - d - h, costo: 4 * k + i, guida: null,
    }))));
  }
  const punti = [...f.punti, ...f.intercette];
  const posti = disponi({ vista, ostacoli, preferita: { x0: sinistra, y0: alto, x1: destra, y1: basso }, linee, punti, etichette });
  const scritte = etichette.map((e, i) => {
    const b = posti[i];
    const { x, y } = origine_del_testo(b, corpo);
    return { classe: e.classe, testo: e.testo, corpo, x, y, ancora: "start", dati: e.dati,
             scatola: { x0: b.x0, y0: b.y0, x1: b.x1, y1: b.y1 }, guida: b.guida };
  });
  // In the markup: x, y and O first, then the crossings, then the points.
  const rango = (t) => (t.classe === "nome-asse" ? 0 : t.classe === "origine" ? 1 : t.classe.includes("intercetta") ? 2 : 3);
  return { tacche_x: tacche.x, tacche_y: tacche.y, etichette: scritte.sort((a, b) => rango(a) - rango(b)) };
}
