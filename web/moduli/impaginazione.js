// Where text lands on the terminal's grid, and what keys make of a line
// before the program is there to take them: the page draws the program's
// first screen with these, and the phone's field sends its text by them.
// The program's own line mode (its C++ one, in the WebAssembly) does the
// same once it runs: a test holds the two side by side.

// What separates words on the screen: blanks, line ends, other control
// characters, and the no-break spaces that fill a row.
const BIANCO = /[\x00-\x20\x7f\u00a0]/;

// Where a tab at `colonna` takes the cursor: the next stop, or the last
// column.
const tabulata = (colonna, colonne, tabulazione) => Math.min(colonne - 1, (Math.floor(colonna / tabulazione) + 1) * tabulazione);

// A row that the terminal wrapped into the next, without the no-break
// spaces `disponi` filled its end with: the program's own text.
export const senza_riempimento = (riga) => riga.replace(/\u00a0+$/, "");

// The program's text as the page's screen shows it, on `colonne` columns
// with tab stops every `tabulazione`: a word that would not fit in what is
// left of its row, though a row holds it, starts the next row, the rest of
// the row filled with no-break spaces. The terminal still wraps the row
// itself, so that the program's line stays one line in its buffer. The
// program's line mode lays its writes out the same way (its C++
// Disciplina::scritto); the page uses this for what it draws before the
// program runs, and when a new width lays the screen out again.
export function disponi(testo, colonne, tabulazione) {
  let fuori = "";
  let colonna = 0;
  const caratteri = [...testo];
  caratteri.forEach((c, i) => {
    if (c === "\n" || c === "\r") colonna = 0;
    else if (c === "\t") colonna = tabulata(colonna, colonne, tabulazione);
    else if (c >= " ") {
      if (!BIANCO.test(c) && (i === 0 || BIANCO.test(caratteri[i - 1])) && colonna > 0 && colonna < colonne) {
        let w = 0;
        while (i + w < caratteri.length && !BIANCO.test(caratteri[i + w]) && w <= colonne) ++w;
        if (colonna + w > colonne && w <= colonne) {
          fuori += "\u00a0".repeat(colonne - colonna);
          colonna = colonne;
        }
      }
      colonna = colonna >= colonne ? 1 : colonna + 1;
    }
    fuori += c;
  });
  return fuori;
}

// The program's text `testo` (see disponi), and after it what is typed
// (`battuto`), echoed as it comes, as the terminal lays them out: its rows,
// and where the cursor ends up.
export function impagina(testo, colonne, tabulazione, battuto = "") {
  const righe = [[]];
  let colonna = 0;
  for (const c of disponi(testo, colonne, tabulazione) + battuto) {
    if (c === "\n") {
      righe.push([]);
      colonna = 0;
    } else if (c === "\t") {
      colonna = tabulata(colonna, colonne, tabulazione);
    } else {
      if (colonna >= colonne) {
        righe.push([]);
        colonna = 0;
      }
      const r = righe.at(-1);
      while (r.length < colonna) r.push(" ");
      r[colonna++] = c;
    }
  }
  return { righe: righe.map((r) => r.join("")), cursore: { riga: righe.length - 1, colonna: Math.min(colonna, colonne - 1) } };
}

// The lines typed, as the line mode echoes them: Enter ends a line,
// Backspace takes back a character, Ctrl+U the whole line; other control
// keys show nothing; a tab is text, as the line mode takes it. The last
// line is the one being typed.
export function battute(tasti, righe = [""]) {
  for (const c of tasti) {
    if (c === "\r") righe.push("");
    else if (c === "\x7f") righe[righe.length - 1] = [...righe.at(-1)].slice(0, -1).join("");
    else if (c === "\x15") righe[righe.length - 1] = "";
    else if (c >= " " || c === "\t") righe[righe.length - 1] += c;
  }
  return righe;
}

// A paste, as the terminal sends it: every line break one Enter (CR LF is
// one break, as are a lone LF and a lone CR).
export function da_incollare(testo) {
  return testo.replace(/\r?\n/g, "\r");
}

// A paste into the phone's field of one line, its text `valore` with the
// selection from `da` to `a`: the text goes where the caret is, as typing
// would put it, each line break sends the line before it, and what stood
// after the caret ends up in the last line, still in the field, with the
// caret just before it.
export function incolla_nel_campo(valore, da, a, dati) {
  const dopo = valore.slice(a);
  const righe = (valore.slice(0, da) + dati + dopo).split(/\r\n|\r|\n/);
  const ultima = righe.pop();
  return { inviate: righe, valore: ultima, cursore: ultima.length - dopo.length };
}
