// What the page says aloud of the program, through its one live region:
// each question that waits for the student, the menu with its prompt, the
// pause, and a result by its line and its figure, each once. The words are
// the program's own, from its writes and its record; what it wrote before a
// line it took (a question answered by keys typed ahead, or by a link) is
// never said, nor its echo of what is being typed, which a screen reader
// says itself.

// The program's text as one line to be spoken: no control codes or escape
// sequences, blanks (no-break spaces too) and line ends as single spaces.
export function in_una_riga(t) {
  return t
    .replace(/\x1b\[[0-9;?]*[ -\/]*[@-~]/g, " ")
    .replace(/\x1b./g, " ")
    .replace(/[\x00-\x1f\x7f]/g, " ")
    .replace(/[ \u00a0]+/g, " ")
    .trim();
}

// The words for a stretch of the program's output that ends waiting for a
// key: all of it, or, on a result's screen, its result line (`riga`), the
// figure's words and what follows the line (the pause).
export function da_dire(scritto, riga = null, figura = "") {
  const tutto = in_una_riga(scritto);
  if (riga === null) return tutto;
  const r = in_una_riga(riga);
  const i = tutto.lastIndexOf(r);
  const dopo = i >= 0 ? tutto.slice(i + r.length).trim() : "";
  return [r, figura, dopo].filter(Boolean).join(" ");
}

// `annuncia(testo)` speaks through the page's live region (avvisi.js).
export function crea_voce(annuncia) {
  const testo = new TextDecoder();
  let scritto = "";
  let riga = null; // the result line of the screen being written, if any
  let figura = null; // its figure's words, once drawn
  let in_attesa = false; // a stretch waits for its figure to be spoken
  let prima = ""; // words to say before the next stretch

  // A new stretch of the program's output begins.
  function da_capo() {
    scritto = "";
    riga = null;
    figura = null;
  }
  function di() {
    const parole = [prima, da_dire(scritto, riga, figura ?? "")].filter(Boolean).join(" ");
    da_capo();
    prima = "";
    if (parole) annuncia(parole, "programma");
  }

  return {
    // Bytes the program wrote; `eco` when they echo what is typed.
    scritto(byte, eco) {
      if (!eco) scritto += testo.decode(byte, { stream: true });
    },
    // The program took a line: what it asked before is answered.
    riga_letta: da_capo,
    // A result's record: its screen is being written.
    risultato(r) {
      riga = r.riga;
      figura = null;
    },
    // The result's figure is drawn; `parole` sum it up.
    figura(parole) {
      if (riga === null) return;
      figura = parole;
      if (in_attesa) {
        in_attesa = false;
        di();
      }
    },
    // Said first, the next time the program waits.
    prima_di_tutto(parole) {
      prima = parole;
    },
    // The program waits for the student, with no key queued: what it wrote
    // since its last line is said, a result's once its figure is drawn.
    attende() {
      if (riga === null || figura !== null) return di();
      in_attesa = true;
      // A figure that could not be drawn holds nothing back for long.
      setTimeout(() => {
        if (in_attesa) {
          in_attesa = false;
          di();
        }
      }, 1000);
    },
    ricomincia() {
      testo.decode();
      da_capo();
      in_attesa = false;
      prima = "";
    },
  };
}
