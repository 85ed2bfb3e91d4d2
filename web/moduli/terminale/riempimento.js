// The no-break spaces (U+00A0) with which the program's line mode fills
// the end of a row, before a word that it carries whole to the next row:
// the program says where it puts them (a piece of kind "riempimento", see
// programma.js), and this is the one place of the page that knows how they
// look. Elsewhere the page takes the program's pieces, or these functions.

export const SPAZIO = "\u00a0";

// A row of the terminal that it wrapped into the next, without the fill at
// its end: the program's own text. The terminal's buffer holds the fill as
// written, and only there does the page read the screen back.
export function senza_riempimento(riga) {
  let fine = riga.length;
  while (fine > 0 && riga[fine - 1] === SPAZIO) --fine;
  return riga.slice(0, fine);
}

// Where the fill goes in a text laid out as `pezzi` (each { genere, testo }):
// [index in the text without it, how many spaces], in order.
export function riempimenti(pezzi) {
  const dove = [];
  let i = 0;
  for (const { genere, testo } of pezzi) {
    if (genere === "riempimento") dove.push([i, testo.length]);
    else i += testo.length;
  }
  return dove;
}

// `testo` with the fill put back where `dove` (riempimenti) says.
export function riempito(testo, dove) {
  let fuori = "";
  let da = 0;
  for (const [i, n] of dove) {
    fuori += testo.slice(da, i) + SPAZIO.repeat(n);
    da = i;
  }
  return fuori + testo.slice(da);
}
