// The terminal: opened once in its box, and fitted to the screen (see
// misure.js); A−/A+ scale the text, and the terminal is fitted again.
import { adattamento, CARATTERE_NORMALE, cella_misurata, COLONNE_INIZIALI, larghezza, RIGHE_INIZIALI } from "./misure.js";

// A new width for terminal `t`: what the screen shows is laid out again
// by the program's line mode, which laid it out (`schermata`, programma.js),
// rather than left to the terminal, which would wrap it inside words, and
// whose rows would no longer be where the line mode erases what is typed.
// Once what is written so far has reached the screen (`in_volo()` false),
// and with the keys held back meanwhile (`trattieni`, coda.js), the rows
// from the first line in view down to the cursor are erased, the terminal
// takes its new size (`ridimensiona`), and the line mode writes them again
// from there; then `poi`. Where no line starts in view, the terminal's own
// wrapping stays.
export function ridisponi_lo_schermo(t, { in_volo, schermata, trattieni }, ridimensiona, poi) {
  const quando_fermo = (f) => t.write("", () => (in_volo() ? quando_fermo(f) : f()));
  quando_fermo(() => {
    const lascia = trattieni();
    const su = schermata.su(t.rows);
    if (!(su >= 0 && su <= t.buffer.active.cursorY)) {
      ridimensiona();
      lascia();
      return poi();
    }
    t.write("\r" + (su > 0 ? `\x1b[${su}A` : "") + "\x1b[J", () => {
      ridimensiona();
      t.write(schermata.ridisponi(t.cols, t.options.tabStopWidth, t.rows), () => {
        lascia();
        poi();
      });
    });
  });
}

// `contenitore` is the terminal's box; `Terminal` xterm.js's class; `griglia`
// the grid the page's first screen was drawn on, if it was; `in_volo()`
// whether the program has written what the terminal has not yet taken;
// `schermata` the program's screen laid out again (programma.js), and
// `trattieni()` holds the keys back until the function it gives is called
// (coda.js).
export function crea_terminale({ contenitore, Terminal, griglia = null, in_volo = () => false,
                                 schermata = { su: () => -1 }, trattieni = () => () => {} }) {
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
    const { dimensione, colonne, tabulazione, righe } = adattamento(largo, cella_misurata(misura), scala);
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

  function ridisponi(ridimensiona, poi) {
    ridisponendo = true;
    ridisponi_lo_schermo(terminale, { in_volo, schermata, trattieni }, ridimensiona, () => {
      ridisponendo = false;
      poi();
      if (di_nuovo) {
        const f = di_nuovo;
        di_nuovo = null;
        adatta(f);
      }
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

  // The terminal, opened the first time: key data goes to `invia(dati,
  // di_persona)` (di_persona: an Enter pressed, not pasted), and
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
    // The terminal sends a key's data within its keydown's own handling: the
    // mark lasts until that is over.
    let invio = false;
    terminale.attachCustomKeyEventHandler((e) => {
      if (e.type !== "keydown") return !fuga;
      if (e.key === "Enter") {
        invio = true;
        queueMicrotask(() => (invio = false));
      }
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
    terminale.onData((d) => invia(d, invio && d === "\r"));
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
