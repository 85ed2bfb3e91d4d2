// Where text lands on the terminal's grid, and what keys make of a line
// before the program is there to take them: the page draws the program's
// first screen with these, and the phone's field sends its text by them.
// The program's own line mode (its C++ one, in the WebAssembly) lays out
// the program's text, and echoes and edits what is typed once it runs: a
// test holds the two side by side.

// Where a tab at `colonna` takes the cursor: the next stop, or the last
// column.
const tabulata = (colonna, colonne, tabulazione) => Math.min(colonne - 1, (Math.floor(colonna / tabulazione) + 1) * tabulazione);

// The program's text `testo`, as its line mode laid it out for these
// columns, and after it what is typed (`battuto`), echoed as it comes, as
// the terminal places them: its rows, and where the cursor ends up.
export function impagina(testo, colonne, tabulazione, battuto = "") {
  const righe = [[]];
  let colonna = 0;
  for (const c of testo + battuto) {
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
