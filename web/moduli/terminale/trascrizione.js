// The session's screens, as the student saw them. The terminal's own
// buffer is the truth: erased characters are gone from it, and a tab is the
// blanks it moved over. Each time the program clears the screen (and when
// it starts again) the screen that goes is kept as text; the one on the
// terminal now is read when it is asked for. The page reads the terminal's
// text here only.
import { senza_riempimento } from "./riempimento.js";

// The screens already cleared are kept up to this many, the latest ones,
// so that a paste of thousands of calculations does not fill the memory (a
// lesson's session has a few hundred).
export const MASSIMO = 5000;

// The line written where the program cleared the screen.
export const SEPARATORE = "-".repeat(20) + " schermo pulito " + "-".repeat(20);

// The text of `buffer` (a terminal's, as xterm.js has it) from row `da` on:
// rows that the terminal wrapped are one line again, blanks at the end of a
// line and empty rows at the end of the screen are left out.
export function leggi(buffer, da) {
  const righe = [];
  let riga = "";
  for (let y = Math.max(0, da); y < buffer.length; ++y) {
    const continua = buffer.getLine(y + 1)?.isWrapped === true;
    // A row the terminal wrapped is whole: the no-break spaces that fill
    // its end, before a word carried to the next row, are the page's, not
    // the program's.
    const r = buffer.getLine(y).translateToString(!continua);
    riga += continua ? senza_riempimento(r) : r;
    if (!continua) {
      righe.push(riga);
      riga = "";
    }
  }
  while (righe.length > 0 && righe.at(-1) === "") righe.pop();
  return righe.join("\n");
}

export function crea_trascrizione() {
  let terminale = null;
  let inizio = null; // where the screen on the terminal begins in its buffer
  let schermi = [];
  let tolti = 0; // the screens no longer kept, the first ones
  // For each screen kept, and the one on the terminal: the line of its text
  // where its pause's prompt was written, or -1.
  let pause = [];
  let pausa = -1;

  const da_dove = () => (inizio && !inizio.isDisposed && inizio.line >= 0 ? inizio.line : 0);
  const attuale = () => leggi(terminale.buffer.normal, da_dove());

  // A new screen begins at the top of the terminal's view (the program
  // moves the cursor there before it clears).
  function nuovo_schermo() {
    inizio?.dispose();
    inizio = terminale.registerMarker(-terminale.buffer.normal.cursorY);
  }

  // The screen on the terminal is over: kept, and a new one begins.
  function chiudi_schermo() {
    if (!terminale) return;
    schermi.push(attuale());
    pause.push(pausa);
    pausa = -1;
    if (schermi.length > 2 * MASSIMO) {
      tolti += schermi.length - MASSIMO;
      schermi = schermi.slice(-MASSIMO);
      pause = pause.slice(-MASSIMO);
    }
    nuovo_schermo();
  }

  // The line of the screen's text on which the cursor stands: the rows
  // from the screen's start that begin a line, but the first.
  function riga_del_cursore() {
    const b = terminale.buffer.normal;
    let riga = 0;
    for (let y = da_dove() + 1; y <= b.baseY + b.cursorY; ++y) if (b.getLine(y)?.isWrapped !== true) ++riga;
    return riga;
  }

  // How many screens there have been so far: the one on the terminal is
  // number `quanti()`, counting from 0.
  const quanti = () => tolti + schermi.length;

  // Screen number `i`'s text, or "" for one no longer kept.
  function schermo(i) {
    const k = i - tolti;
    if (k < 0) return "";
    if (k < schermi.length) return schermi[k];
    return terminale && k === schermi.length ? attuale() : "";
  }

  return {
    chiudi_schermo,
    quanti,
    schermo,
    // Screen number `i`'s line where its pause's prompt is, or -1.
    pausa(i) {
      const k = i - tolti;
      return k >= 0 && k < pause.length ? pause[k] : k === pause.length ? pausa : -1;
    },
    // Pieces the program is about to write (programma.js): where a pause's
    // prompt is among them, its line is where the cursor stands once all
    // written before it is on the terminal.
    scritto(pezzi) {
      if (terminale && pezzi.some((p) => p.genere === "pausa")) terminale.write("", () => (pausa = riga_del_cursore()));
    },
    // The terminal emptied for a new run of the program: the screen it
    // showed is kept first.
    azzera(t) {
      chiudi_schermo();
      t.reset();
      nuovo_schermo();
    },
    // Follows terminal `t` from now on: its clears (erase in display, all)
    // close a screen, just before the terminal empties it.
    segui(t) {
      terminale = t;
      nuovo_schermo();
      t.parser.registerCsiHandler({ final: "J" }, (parametri) => {
        if (parametri[0] === 2) chiudi_schermo();
        return false; // the terminal clears it as ever
      });
    },
    // The whole session as a text file: every screen that showed anything,
    // in order, with a separator where the screen was cleared. UTF-8 with a
    // byte order mark and CR LF line ends, so that any Notepad and TextEdit
    // open it as it is, and a line end after the last line.
    testo() {
      const pieni = [];
      if (tolti > 0) pieni.push(`(Le prime ${tolti} schermate della sessione non sono più conservate.)`);
      for (let i = tolti; i <= quanti(); ++i) {
        const s = schermo(i);
        if (s !== "") pieni.push(s);
      }
      return "\ufeff" + pieni.join("\n" + SEPARATORE + "\n").replace(/\n/g, "\r\n") + "\r\n";
    },
  };
}
