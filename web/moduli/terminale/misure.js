// The terminal's grid, worked out without the terminal: how its text is
// fitted to the screen, and how xterm.js measures and rounds a cell. The
// page draws the program's first screen with it before xterm.js is there,
// and the terminal then draws the same screen in the same place.

// The widest line of the program's screens takes 84 columns with tab
// stops every 8. Up to that the text shrinks, down to a readable size; on
// a narrower screen the tab stops come closer and lines wrap, as in any
// terminal.
export const COLONNE_PIENE = 84;
export const CARATTERE_NORMALE = 15;
const CARATTERE_MINIMO = 10;
// The terminal opens at this size, and is fitted from there.
export const COLONNE_INIZIALI = 90;
export const RIGHE_PIENE = 32;
export const RIGHE_INIZIALI = RIGHE_PIENE;

// The width the terminal's columns have in its box.
export function larghezza(contenitore) {
  const stile = getComputedStyle(contenitore);
  return contenitore.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight);
}

// The fewest columns the terminal has, however narrow its box.
export const COLONNE_MINIME = 20;

// The distance of the tab stops on `colonne` columns.
export const tabulazione = (colonne) => (colonne >= COLONNE_PIENE ? 8 : colonne >= 48 ? 4 : 2);

// A cell's width per pixel of font as measured, or the usual monospace
// 0.6 where the measure cannot be one (nothing laid out yet, a font that
// did not load).
export const cella_misurata = (misura) => (misura > 0.3 && misura < 1.5 ? misura : 0.6);

// The font size, columns, tab stops and rows for a width of `largo` pixels,
// with cells `cella` pixels wide per pixel of font, at `scala` (A−/A+).
// The size is rounded down to a tenth of a pixel: rounded up, 84 columns
// could be one too wide for the box.
export function adattamento(largo, cella, scala) {
  const dimensione = Math.floor(
    10 * scala * Math.max(CARATTERE_MINIMO, Math.min(CARATTERE_NORMALE, largo / (COLONNE_PIENE * cella))) + 1e-9) / 10;
  const colonne = Math.max(COLONNE_MINIME, Math.floor(largo / (cella * dimensione)));
  // Room for the tallest screen (the triangle's questions answered one by
  // one, and the pause: 30 rows) and a value refused and asked again, with
  // no black rows under it; on a narrower screen, for the rows its wrapped
  // lines add.
  const righe = colonne >= COLONNE_PIENE ? RIGHE_PIENE : 48;
  return { dimensione, colonne, tabulazione: tabulazione(colonne), righe };
}

// The xterm.js whose measures and rounding `griglia` copies: a test fails
// when package-lock.json pins another, so that the copy is checked again.
export const XTERM_COPIATO = "6.0.0";

// xterm.js's own font.
export const CARATTERE = "monospace";

// A character cell as xterm.js measures it: by the canvas's text metrics
// where the browser has them all, otherwise by a line of 32 W in the page.
let tela;
function misura_w(dimensione, dove) {
  if (tela === undefined) {
    try {
      tela = new OffscreenCanvas(100, 100).getContext("2d");
      if (!("fontBoundingBoxAscent" in tela.measureText("W"))) tela = null;
    } catch {
      tela = null;
    }
  }
  if (tela) {
    tela.font = `${dimensione}px ${CARATTERE}`;
    const m = tela.measureText("W");
    return { larga: m.width, alta: m.fontBoundingBoxAscent + m.fontBoundingBoxDescent };
  }
  const s = campione(dimensione, dove);
  const r = { larga: s.offsetWidth / 32, alta: s.offsetHeight };
  s.remove();
  return r;
}
function campione(dimensione, dove) {
  const s = document.createElement("span");
  s.textContent = "W".repeat(32);
  Object.assign(s.style, {
    position: "absolute", left: "-9999em", top: "0", visibility: "hidden", display: "inline-block", lineHeight: "normal",
    whiteSpace: "pre", fontKerning: "none", fontFamily: CARATTERE, fontSize: `${dimensione}px`,
  });
  dove.appendChild(s);
  return s;
}

// The grid the terminal will have in a box `largo` pixels wide (`dove`
// is where to measure), as xterm.js rounds it at `dpr` device pixels per
// pixel: the screen's width and height, a row's height, and the spacing
// that its renderer adds to each character.
export function griglia(largo, dpr, dove) {
  const iniziale = misura_w(CARATTERE_NORMALE, dove);
  const larghezza = (c, n) => Math.round((c.larga * dpr * n) / dpr);
  // The first fit measures the terminal as it opened.
  const misura = larghezza(iniziale, COLONNE_INIZIALI) / COLONNE_INIZIALI / CARATTERE_NORMALE;
  const g = adattamento(largo, cella_misurata(misura), 1);
  const c = g.dimensione === CARATTERE_NORMALE ? iniziale : misura_w(g.dimensione, dove);
  for (let i = 0; i < 3 && larghezza(c, g.colonne) > largo && g.colonne > 20; ++i) --g.colonne;
  const alta = Math.round((Math.floor(Math.ceil(c.alta * dpr)) * g.righe) / dpr);
  const larga = larghezza(c, g.colonne);
  const w = campione(g.dimensione, dove);
  const spaziatura = larga / g.colonne - Math.fround(w.offsetWidth / 32);
  w.remove();
  return { ...g, larga, alta, riga: alta / g.righe, spaziatura };
}
