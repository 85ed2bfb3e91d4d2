// A decimal comma in a coordinate being typed, pointed out before the line
// is sent. The program's reader takes «1,5» as 1 and leaves «,5» to the
// next question, which finds no number there: a rule of the program, which
// the page leaves as it is and only warns of. What is being typed, and
// whether a real is read at it, the page learns from the program's line
// mode (its sarrusRiga), never from the screen.

// The line's items, between blanks.
const voci = (riga) => riga.match(/[^ \t\n\v\f\r]+/g) ?? [];

// The last item of `riga` (the one being typed) with a comma between two
// digits, with a point in the place of each such comma, and which of the
// line's items it is; null where there is none. «1,» and «,5» are not yet
// a decimal written with a comma.
export function con_il_punto(riga) {
  const v = voci(riga);
  for (let i = v.length - 1; i >= 0; --i) {
    if (/\d,\d/.test(v[i])) return { voce: i, testo: v[i].replace(/(\d),(?=\d)/g, "$1.") };
  }
  return null;
}

const parole = (numero) => `Per i decimali si usa il punto: ${numero}`;

// `nota`: the element that shows the words, inside the terminal's box
// (`contenitore`) or, on a touch screen, under the page's field;
// `annuncia(testo, chi)`, the page's live region (avvisi.js); `terminale`,
// the page's (terminale.js).
export function crea_virgola({ nota, contenitore }, annuncia, terminale) {
  // The item the words were said for, while they stay: the same number,
  // typed on digit by digit, is not said again at every key; another item
  // of the line, or the comma typed again once gone, is.
  let detta = null;
  function via() {
    nota.hidden = true;
    nota.textContent = "";
    detta = null;
  }
  // In the terminal's box, the words go just under the row being typed,
  // where the eyes are: the rows under a question are empty, as the screen
  // was cleared before it. On the last row, just over it.
  function al_suo_posto() {
    if (nota.hidden || nota.parentElement !== contenitore) return;
    const t = terminale.aperto();
    const y = t?.buffer.active.cursorY ?? 0;
    const r = t && terminale.riga_sullo_schermo(y);
    if (!r) return;
    const da = contenitore.getBoundingClientRect().top;
    const alto = y + 1 < t.rows ? r.sotto - da + 2 : r.sopra - da - nota.offsetHeight - 2;
    nota.style.top = `${Math.round(alto)}px`;
  }
  return {
    // The program's line being typed, and whether it waits for a real.
    riga(testo, reale) {
      const v = reale ? con_il_punto(testo) : null;
      if (v === null) return via();
      nota.textContent = parole(v.testo);
      nota.hidden = false;
      al_suo_posto();
      if (detta !== v.voce) {
        detta = v.voce;
        annuncia(nota.textContent, "virgola");
      }
    },
    via,
    // Once the echo has reached the terminal: a line that ran on to the
    // next row takes the words with it.
    dopo_la_scrittura: al_suo_posto,
  };
}
