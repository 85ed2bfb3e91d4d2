// What the page says aloud of the program, through its one live region:
// each question that waits for the student, the menu with its prompt, the
// pause, and a result by its line and its figure, each once. The words are
// the program's own, from its writes and its record; what it wrote before a
// line it took (a question answered by keys typed ahead, or by a link) is
// never said, nor its echo of what is being typed, which a screen reader
// says itself.

// The program's text as one line to be spoken: control codes, blanks and
// line ends as single spaces. A no-break space is a blank too: one may come
// with an answer the program quotes back.
export function in_una_riga(t) {
  let fuori = "";
  let bianco = false;
  for (const c of t) {
    const n = c.codePointAt(0);
    if (n <= 0x20 || n === 0x7f || n === 0xa0) bianco = true;
    else {
      if (bianco && fuori !== "") fuori += " ";
      bianco = false;
      fuori += c;
    }
  }
  return fuori;
}

// The words for a stretch of the program's output that ends waiting for a
// key, from its pieces (`scritto`: { genere, testo } each, the program's
// own, the clearing as a blank): all of them, or, on a result's screen
// (`risultato`), its result line, the figure's words and what follows the
// line (the pause).
export function da_dire(scritto, risultato = false, figura = "") {
  const testo = (pezzi) => in_una_riga(pezzi.map((p) => (p.genere === "pulizia" ? " " : p.testo)).join(""));
  if (!risultato) return testo(scritto);
  const dove = scritto.findIndex((p) => p.genere === "risultato");
  if (dove < 0) return figura;
  let fine = dove;
  while (fine < scritto.length && scritto[fine].genere === "risultato") ++fine;
  return [testo(scritto.slice(dove, fine)), figura, testo(scritto.slice(fine))].filter(Boolean).join(" ");
}

// `annuncia(testo)` speaks through the page's live region (avvisi.js).
export function crea_voce(annuncia) {
  const testo = new TextDecoder();
  let scritto = []; // the pieces since the program last took a line
  let resoconto = null; // the result's record, on a result's screen
  let figura = null; // its figure's words, once drawn
  let in_attesa = false; // a stretch waits for its figure to be spoken
  let prima = ""; // words to say before the next stretch

  // A new stretch of the program's output begins.
  function da_capo() {
    scritto = [];
    resoconto = null;
    figura = null;
  }
  function di() {
    const parole = [prima, da_dire(scritto, resoconto !== null, figura ?? "")].filter(Boolean).join(" ");
    da_capo();
    prima = "";
    if (parole) annuncia(parole, "programma");
  }

  return {
    // Pieces the program wrote (programma.js): its own, not the line
    // mode's echo and fill.
    scritto(pezzi) {
      for (const { genere, byte } of pezzi) {
        if (genere !== "eco" && genere !== "riempimento") scritto.push({ genere, testo: testo.decode(byte, { stream: true }) });
      }
    },
    // The program took a line: what it asked before is answered.
    riga_letta: da_capo,
    // A result's record: its screen is being written.
    risultato(r) {
      resoconto = r;
      figura = null;
    },
    // The result's figure is drawn; `parole` sum it up.
    figura(parole) {
      if (resoconto === null) return;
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
      if (resoconto === null || figura !== null) return di();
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
