// Text whose numbers stay whole: 9.53674e-07 broken after "e-" reads as
// two numbers, and "(-1)" broken after its sign as a minus and a one. The
// text goes into its element as pieces (a number, a bracketed factor, a
// term), each one a box that a line never breaks inside while it fits a
// line of its own; the lines break at the blanks between them.

// `pezzi` into element `e`: a list of pieces, or a text whose words are
// its pieces. The element's text is the pieces joined by single blanks,
// as a screen reader reads it and a copy takes it.
export function a_parole(e, pezzi) {
  const lista = typeof pezzi === "string" ? (pezzi === "" ? [] : pezzi.split(" ")) : pezzi;
  e.replaceChildren(...lista.flatMap((p, i) => {
    const s = e.ownerDocument.createElement("span");
    s.className = "parola";
    s.textContent = p;
    return i === 0 ? [s] : [" ", s];
  }));
  return e;
}
