// A decimal comma in a coordinate being typed, pointed out before the line
// is sent. The program's reader takes «1,5» as 1 and leaves «,5» to the
// next question, which finds no number there; so the first Enter a person
// types on such a line does not send it: the program's line mode makes
// each decimal comma a point, and the next Enter sends the line as it then
// reads. What is being typed, whether a real is read at it, the line as
// that Enter would leave it and whether one just did, the page learns from
// the program's line mode (its sarrusRiga), never from the screen.

// The line's items, between blanks.
const voci = (riga) => riga.match(/[^ \t\n\v\f\r]+/g) ?? [];

// Of the line `riga` and the same line with its decimal commas made points
// (`col_punto`, "" where there are none), the last item that differs (the
// one being typed), as it would read, and which of the line's items it is;
// null where none does.
export function con_il_punto(riga, col_punto) {
  const v = voci(riga);
  const p = voci(col_punto);
  for (let i = v.length - 1; i >= 0; --i) {
    if (p[i] !== undefined && p[i] !== v[i]) return { voce: i, testo: p[i] };
  }
  return null;
}

const parole = (numero) => `Per i decimali si usa il punto: ${numero}`;
const riscritte = (riga) => parole(`ora c'è scritto ${riga}. Invio per mandarlo`);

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
  function mostra(testo, per) {
    nota.textContent = testo;
    nota.hidden = false;
    al_suo_posto();
    if (detta !== per) {
      detta = per;
      annuncia(testo, "virgola");
    }
  }
  return {
    // The program's line being typed, the same with its decimal commas
    // made points, and whether an Enter just made them so.
    riga(testo, col_punto, riscritta) {
      if (riscritta) return mostra(riscritte(testo.trim()), "riscritta");
      const v = con_il_punto(testo, col_punto);
      if (v === null) return via();
      mostra(parole(v.testo), v.voce);
    },
    via,
    // Once the echo has reached the terminal: a line that ran on to the
    // next row takes the words with it.
    dopo_la_scrittura: al_suo_posto,
  };
}
