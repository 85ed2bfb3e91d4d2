// Touch screens. An on-screen keyboard types into a field of the page's
// own, never into the terminal: such keyboards send words, corrections and
// compositions in ways that differ from one to the next, and a terminal
// that works out what was typed from them gets it wrong. The field is the
// one truth for the line being typed: after each change the program's line
// is erased (Ctrl+U) and given the field's whole text again, so whatever
// it held before, it ends up equal to what the student sees, and its echo
// shows in the terminal as it is typed. Enter sends it.
import { incolla_nel_campo } from "./impaginazione.js";

// `elementi`: the terminal's box, «Continua», the field's form, the
// field, and a note on what is typed in it (`nota`, optional); `coda`
// takes the keys (coda.js); `terminale` is the page's (terminale.js).
export function crea_tocco({ contenitore, continua, riga, campo, nota = null }, coda, terminale, finestra = window) {
  let tocco = false;
  // The field is the first screen's (primo.js) until the terminal takes
  // the keys: its lines reach the program before any typed later.
  let mio = false;

  // On a touch screen the terminal only shows: its own text area takes no
  // keys, is left out of the tab order and out of what a screen reader
  // reads, and the field is where the keys go (from a keyboard attached to
  // a tablet too).
  function terminale_che_mostra(t) {
    t.options.disableStdin = true;
    t.textarea.tabIndex = -1;
    t.textarea.setAttribute("aria-hidden", "true");
  }
  function al_tocco() {
    if (tocco) return;
    tocco = true;
    finestra.document.body.classList.add("tocco");
    riga.hidden = false;
    // "Continua" beside the field, where the thumb is, never under it.
    riga.appendChild(continua);
    // A note on the line, under the field, above the on-screen keyboard.
    if (nota) riga.appendChild(nota);
    const t = terminale.aperto();
    if (t) terminale_che_mostra(t);
    terminale.riadatta();
  }

  // The focus where the keys go.
  function a_chi_scrive() {
    if (tocco) campo.focus();
    else terminale.aperto()?.focus();
  }

  // The program's line made equal to the field's text.
  const allinea = () => coda.invia("\x15" + campo.value);
  // The field emptied: a line was sent, or the program starts again.
  const nuova_riga = () => {
    campo.value = "";
  };

  // The field's text as it stood before the latest change: at a pause the
  // key just typed ends the pause, as in a terminal, and the field goes
  // back to it.
  let prima = "";
  campo.addEventListener("beforeinput", () => {
    prima = campo.value;
  });
  // The field's events from now on; what it holds is the program's line.
  function prendi_il_campo() {
    if (mio) return;
    mio = true;
    if (campo.value !== "") allinea();
  }
  // The key an input event stands for: its first character, Backspace for
  // any deletion, Enter for anything else.
  function tasto_di(e) {
    const primo = e.data ? Array.from(e.data)[0] : undefined;
    if (primo !== undefined) return primo;
    return e.inputType?.startsWith("delete") ? "\x7f" : "\r";
  }
  campo.addEventListener("input", (e) => {
    if (!mio) return;
    if (coda.in_pausa() && coda.chiudi_pausa(tasto_di(e))) {
      campo.value = prima;
      return;
    }
    allinea();
  });
  // A Backspace in an empty field changes nothing, so no input event comes:
  // at a pause it still ends the pause.
  campo.addEventListener("keydown", (e) => {
    if (!mio) return;
    if (e.key === "Backspace" && campo.value === "" && coda.chiudi_pausa("\x7f")) e.preventDefault();
  });
  // A paste of several lines is several answers (a field of one line
  // would drop the breaks).
  campo.addEventListener("paste", (e) => {
    if (!mio) return;
    let dati = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
    if (!dati) return;
    e.preventDefault();
    // At a pause the first character is the key that ends it.
    const primo = Array.from(dati)[0];
    if (coda.chiudi_pausa(primo)) dati = dati.slice(primo.length);
    const n = campo.value.length;
    const fatto = incolla_nel_campo(campo.value, campo.selectionStart ?? n, campo.selectionEnd ?? n, dati);
    for (const r of fatto.inviate) {
      campo.value = r;
      allinea();
      coda.invia("\r");
    }
    campo.value = fatto.valore;
    campo.setSelectionRange(fatto.cursore, fatto.cursore);
    allinea();
  });
  riga.addEventListener("submit", (e) => {
    e.preventDefault();
    if (!mio) return;
    if (coda.chiudi_pausa()) return;
    allinea();
    coda.invia("\r", true);
    nuova_riga();
    campo.focus();
  });
  continua.addEventListener("click", () => {
    coda.chiudi_pausa();
    a_chi_scrive();
  });
  contenitore.addEventListener("click", () => {
    if (tocco) coda.chiudi_pausa();
    a_chi_scrive();
  });

  // With an on-screen keyboard open, the field sits just above it, and the
  // row the program waits on just above the field.
  function mostra_riga() {
    const t = terminale.aperto();
    const vv = finestra.visualViewport;
    if (!tocco || !t || !vv) return;
    const sotto = Math.max(0, finestra.innerHeight - vv.height - vv.offsetTop);
    finestra.document.body.style.setProperty("--tastiera", String(sotto));
    const righe = contenitore.querySelector(".xterm-rows");
    const r = righe && righe.children[t.buffer.active.cursorY];
    if (!r) return;
    const dove = r.getBoundingClientRect();
    const alto = vv.offsetTop;
    const basso = vv.offsetTop + vv.height - riga.getBoundingClientRect().height;
    if (dove.bottom > basso) finestra.scrollBy(0, dove.bottom - basso);
    else if (dove.top < alto) finestra.scrollBy(0, dove.top - alto);
  }
  terminale.dopo_ogni_adattamento(mostra_riga);
  if (finestra.visualViewport) {
    finestra.visualViewport.addEventListener("resize", mostra_riga);
    finestra.visualViewport.addEventListener("scroll", mostra_riga);
  }
  let in_vista = 0;

  // A touch screen as the main way in (phones, tablets) from the start; a
  // computer that also has one (a touch laptop, used with its keyboard)
  // only once it is touched.
  if (finestra.matchMedia("(pointer: coarse)").matches) al_tocco();
  finestra.addEventListener("touchstart", al_tocco, { passive: true, once: true });

  return {
    a_chi_scrive,
    prendi_il_campo,
    // The field emptied for a new line; the first screen's field keeps
    // what was typed in it until the terminal takes it.
    nuova_riga: () => {
      if (mio) nuova_riga();
    },
    // Where the keys go, once the terminal is open.
    al_terminale(t) {
      if (tocco) terminale_che_mostra(t);
      // A tap on the terminal focuses its text area: on a touch screen the
      // keys belong to the field. Never by Tab, which does not stop there.
      t.textarea.addEventListener("focus", () => {
        if (tocco) campo.focus();
      });
    },
    // The program's line, its decimal commas just made points by the Enter
    // (see virgola.js): the field shows it as the terminal does, for the
    // next Enter to send.
    riscritta(testo) {
      if (mio && tocco) campo.value = testo;
    },
    dopo_la_scrittura() {
      if (!tocco || in_vista) return;
      in_vista = requestAnimationFrame(() => {
        in_vista = 0;
        mostra_riga();
      });
    },
  };
}
