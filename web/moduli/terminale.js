// The terminal: opened once, and fitted to the screen. The widest line of
// the program's screens takes 84 columns with tab stops every 8. Up to
// that the text shrinks, down to a readable size; on a narrower screen the
// tab stops come closer and lines wrap, as in any terminal. A−/A+ scale
// the text, and the terminal is fitted again.
const contenitore = document.getElementById("terminale");

export let terminale = null;

const colonne_piene = 84;
const carattere_normale = 15;
const carattere_minimo = 10;
let scala = 1;

let adattato = ""; // the width and scale the terminal was last fitted to
function adatta() {
  if (!terminale) return;
  const stile = getComputedStyle(contenitore);
  const largo = contenitore.clientWidth - parseFloat(stile.paddingLeft) - parseFloat(stile.paddingRight);
  // Not laid out at this moment (hidden, or between two layouts): a fit
  // to no width would squeeze the screen to nothing, and rewrap it.
  if (!(largo > 0)) return;
  // A resize that leaves the width as it was (a phone's keyboard opening,
  // a screenshot of the whole page) changes nothing here.
  const chiave = largo + "/" + scala;
  if (chiave === adattato) return;
  adattato = chiave;
  const schermo = contenitore.querySelector(".xterm-screen");
  // The width of a cell per pixel of font, as the terminal draws it now.
  const misura = schermo && terminale.cols > 0 ? schermo.offsetWidth / terminale.cols / terminale.options.fontSize : 0;
  const cella = misura > 0.3 && misura < 1.5 ? misura : 0.6;
  const dimensione = Math.round(
    10 * scala * Math.max(carattere_minimo, Math.min(carattere_normale, largo / (colonne_piene * cella)))) / 10;
  const colonne = Math.max(20, Math.floor(largo / (cella * dimensione)));
  if (terminale.options.fontSize !== dimensione) terminale.options.fontSize = dimensione;
  const tabulazione = colonne >= colonne_piene ? 8 : colonne >= 48 ? 4 : 2;
  if (terminale.options.tabStopWidth !== tabulazione) terminale.options.tabStopWidth = tabulazione;
  // Room for the tallest screen, and for the rows its wrapped lines add.
  const righe = colonne >= colonne_piene ? 42 : 48;
  if (colonne !== terminale.cols || righe !== terminale.rows) terminale.resize(colonne, righe);
  // The measure is the terminal's own: never wider than its box (a
  // column or two, from rounding the cells to the screen's pixels).
  for (let i = 0; i < 3 && schermo && schermo.offsetWidth > largo && terminale.cols > 20; ++i) {
    terminale.resize(terminale.cols - 1, righe);
  }
}

// What else follows a refit (on a touch screen, the row in view).
const dopo = [];
export function dopo_ogni_adattamento(f) {
  dopo.push(f);
}

let adattamento = 0;
export function riadatta() {
  cancelAnimationFrame(adattamento);
  adattamento = requestAnimationFrame(() => {
    adatta();
    for (const f of dopo) f();
  });
}
window.addEventListener("resize", riadatta);
document.getElementById("piu-piccolo").addEventListener("click", () => {
  scala = Math.max(0.6, scala / 1.15);
  riadatta();
});
document.getElementById("piu-grande").addEventListener("click", () => {
  scala = Math.min(3, scala * 1.15);
  riadatta();
});

// The terminal, opened the first time: key data goes to `invia`, and
// `aperto(t)` is called once it is there.
export function apri_terminale(invia, aperto) {
  if (terminale) return terminale;
  Terminal.strings.promptLabel = "Risposta al programma";
  Terminal.strings.tooMuchOutput = "Troppo testo da leggere: scorrete le righe del terminale per leggerlo";
  terminale = new Terminal({
    convertEol: true, // the program writes "\n", as to any terminal
    cursorBlink: true,
    cols: 90,
    rows: 42,
    fontSize: carattere_normale,
    screenReaderMode: true,
  });
  terminale.open(contenitore);
  window.sarrusTerminale = terminale; // for the page's tests, and anyone curious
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
