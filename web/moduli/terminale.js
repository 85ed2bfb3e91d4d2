// The terminal: opened once in its box, and fitted to the screen (see
// misure.js); A−/A+ scale the text, and the terminal is fitted again.
import { disponi, senza_riempimento } from "./impaginazione.js";
import { adattamento, CARATTERE_NORMALE, COLONNE_INIZIALI, larghezza, RIGHE_INIZIALI } from "./misure.js";

// `contenitore` is the terminal's box; `Terminal` xterm.js's class; `griglia`
// the grid the page's first screen was drawn on, if it was; `in_volo()`
// whether the program has written what the terminal has not yet taken.
export function crea_terminale({ contenitore, Terminal, griglia = null, in_volo = () => false }) {
  let terminale = null;
  let scala = 1;
  let adattato = ""; // the width and scale the terminal was last fitted to
  let ridisponendo = false; // the screen is being laid out again
  let di_nuovo = null; // a fit asked for meanwhile: its `poi`

  // `poi` once the terminal has its new size.
  function adatta(poi = () => {}) {
    if (!terminale) return poi();
    if (ridisponendo) {
      di_nuovo = poi;
      return;
    }
    const largo = larghezza(contenitore);
    // Not laid out at this moment (hidden, or between two layouts): a fit
    // to no width would squeeze the screen to nothing, and rewrap it.
    if (!(largo > 0)) return poi();
    // A resize that leaves the width as it was (a phone's keyboard opening,
    // a screenshot of the whole page) changes nothing here.
    const chiave = largo + "/" + scala;
    if (chiave === adattato) return poi();
    adattato = chiave;
    const schermo = contenitore.querySelector(".xterm-screen");
    // The width of a cell per pixel of font, as the terminal draws it now.
    const misura = schermo && terminale.cols > 0 ? schermo.offsetWidth / terminale.cols / terminale.options.fontSize : 0;
    const cella = misura > 0.3 && misura < 1.5 ? misura : 0.6;
    const { dimensione, colonne, tabulazione, righe } = adattamento(largo, cella, scala);
    if (terminale.options.fontSize !== dimensione) terminale.options.fontSize = dimensione;
    if (terminale.options.tabStopWidth !== tabulazione) terminale.options.tabStopWidth = tabulazione;
    const ridimensiona = () => {
      if (colonne !== terminale.cols || righe !== terminale.rows) terminale.resize(colonne, righe);
      // The measure is the terminal's own: never wider than its box (a
      // column or two, from rounding the cells to the screen's pixels).
      for (let i = 0; i < 3 && schermo && schermo.offsetWidth > largo && terminale.cols > 20; ++i) {
        terminale.resize(terminale.cols - 1, righe);
      }
    };
    if (colonne !== terminale.cols) return ridisponi(ridimensiona, poi);
    ridimensiona();
    poi();
  }

  // A new width: the program's lines in view are written again, laid out
  // for it (impaginazione.js), rather than left to the terminal, which
  // would wrap them inside words and keep the blanks that ended the old
  // rows. Once what is written so far has reached the screen, the lines
  // from the first that starts in view up to the cursor are read, the
  // terminal takes its new size (`ridimensiona`), and they are written
  // again from where they begin, before anything the program writes next;
  // then `poi`. The program's writes still on their way were laid out for
  // the old width: the terminal takes them first. Not when something
  // stands after the cursor, or the lines' start has left the view: the
  // terminal's own wrapping stays.
  function ridisponi(ridimensiona, poi) {
    const t = terminale;
    ridisponendo = true;
    const fatto = () => {
      ridisponendo = false;
      poi();
      if (di_nuovo) {
        const f = di_nuovo;
        di_nuovo = null;
        adatta(f);
      }
    };
    const quando_fermo = (f) => t.write("", () => (in_volo() ? quando_fermo(f) : f()));
    quando_fermo(() => {
      const b = t.buffer.active;
      const cursore = b.baseY + b.cursorY;
      let inizio = b.baseY;
      while (inizio < cursore && b.getLine(inizio)?.isWrapped) ++inizio;
      let dopo = b.getLine(cursore)?.translateToString(true, b.cursorX) ?? "";
      for (let y = cursore + 1; y < b.length; ++y) dopo += b.getLine(y).translateToString(true);
      if (dopo !== "" || b.getLine(inizio)?.isWrapped) {
        ridimensiona();
        return fatto();
      }
      let testo = "";
      for (let y = inizio; y <= cursore; ++y) {
        const r = b.getLine(y);
        const continua = y < cursore && b.getLine(y + 1).isWrapped;
        const riga = y === cursore ? r.translateToString(false, 0, b.cursorX) : r.translateToString(!continua);
        testo += (y > inizio && !r.isWrapped ? "\n" : "") + (continua ? senza_riempimento(riga) : riga);
      }
      const segno = t.registerMarker(inizio - cursore);
      ridimensiona();
      const dove = segno?.line ?? -1;
      segno?.dispose();
      const ora = t.buffer.active;
      if (dove < ora.baseY) return fatto();
      const su = ora.baseY + ora.cursorY - dove;
      t.write("\r" + (su > 0 ? `\x1b[${su}A` : "") + "\x1b[J" + disponi(testo, t.cols, t.options.tabStopWidth), fatto);
    });
  }

  // What else follows a refit (on a touch screen, the row in view).
  const dopo = [];
  let in_attesa = 0;
  function riadatta() {
    cancelAnimationFrame(in_attesa);
    in_attesa = requestAnimationFrame(() => adatta(() => {
      for (const f of dopo) f();
    }));
  }

  // The terminal, opened the first time: key data goes to `invia`, and
  // `aperto(t)` is called once it is there.
  function apri(invia, aperto) {
    if (terminale) return terminale;
    Terminal.strings.promptLabel = "Risposta al programma";
    Terminal.strings.tooMuchOutput = "Troppo testo da leggere: scorrete le righe del terminale per leggerlo";
    // The grid the page's first screen was drawn on is the fit for this
    // width (misure.js works it out as the fit below does): the terminal
    // opens on it at once, rather than at its first size to be fitted then,
    // which on a slow phone cost a second measure and drawing of it all.
    const g = griglia;
    const pronta = g && scala === 1 && g.largo === larghezza(contenitore) ? g : null;
    terminale = new Terminal({
      convertEol: true, // the program writes "\n", as to any terminal
      cursorBlink: true,
      cols: pronta ? pronta.colonne : COLONNE_INIZIALI,
      rows: pronta ? pronta.righe : RIGHE_INIZIALI,
      fontSize: pronta ? pronta.dimensione : CARATTERE_NORMALE,
      tabStopWidth: pronta ? pronta.tabulazione : 8,
      screenReaderMode: true,
    });
    if (pronta) adattato = pronta.largo + "/" + scala;
    terminale.open(contenitore);
    // The page says aloud what the program asks and answers (voce.js):
    // xterm.js's own live region, which reads out whole screens or "too
    // much to read", and keeps the last one on a phone, stays silent. Its
    // rows are still there for a screen reader to read line by line.
    const sua = contenitore.querySelector(".live-region");
    if (sua) {
      sua.setAttribute("aria-live", "off");
      sua.setAttribute("aria-hidden", "true");
    }
    // Esc, then Tab, leaves the terminal; Esc alone is kept from the
    // program, where it would do nothing but end a pause.
    let fuga = false;
    terminale.attachCustomKeyEventHandler((e) => {
      if (e.type !== "keydown") return !fuga;
      if (e.key === "Escape") {
        fuga = true;
        return false;
      }
      if (fuga && e.key === "Tab") {
        fuga = false;
        return false; // the browser moves the focus
      }
      if (fuga && (e.key === "Shift" || e.key === "Control" || e.key === "Alt" || e.key === "Meta")) return false;
      fuga = false;
      return true;
    });
    terminale.onData(invia);
    aperto(terminale);
    adatta();
    return terminale;
  }

  return {
    apri,
    riadatta,
    dopo_ogni_adattamento: (f) => dopo.push(f),
    // The terminal, once it is open (null before).
    aperto: () => terminale,
    // The scale A−/A+ have set (1 at first).
    scala: () => scala,
    // Where row `y` of the screen in view is on the page ({ sopra, sotto },
    // as getBoundingClientRect measures), or null before it is drawn.
    riga_sullo_schermo(y) {
      const schermo = contenitore.querySelector(".xterm-screen");
      if (!terminale || !schermo || terminale.rows === 0) return null;
      const s = schermo.getBoundingClientRect();
      const alta = s.height / terminale.rows;
      return { sopra: s.top + y * alta, sotto: s.top + (y + 1) * alta };
    },
    piu_piccolo() {
      scala = Math.max(0.6, scala / 1.15);
      riadatta();
    },
    piu_grande() {
      scala = Math.min(3, scala * 1.15);
      riadatta();
    },
  };
}
