// Failures and announcements. Whatever stops the program from starting is
// said on the page, in words a student can act on: an empty black box
// tells nobody anything. What the page has to say goes through a live
// region that is already on the page when its text changes: one that
// appears with its text is often not read out.

// `elementi`: the live region, the failure's box, the end note with its
// message and the restart button; `togli_primo()` removes the page's
// drawing of the first screen, if there is one.
export function crea_avvisi({ annuncio, guasto, messaggio, conclusione, riavvia }, togli_primo = () => {}) {
  // Emptied first, so that the same words are said again. Words that come
  // before the last ones are set are said with them, not lost, unless they
  // come from the same source (`chi`): then the newer replace them.
  let da_dire = [];
  // The region that speaks: the page's, or a modal dialog's while the page
  // behind it is inert, and so unheard.
  let regione = annuncio;
  function annuncia(testo, chi = "") {
    if (da_dire.length === 0) {
      regione.textContent = "";
      setTimeout(() => {
        regione.textContent = da_dire.map((d) => d.testo).join(" ");
        da_dire = [];
      }, 100);
    }
    if (chi) da_dire = da_dire.filter((d) => d.chi !== chi);
    da_dire.push({ testo, chi });
  }
  return {
    annuncia,
    // Whether words are set to be said and not yet in the live region.
    in_sospeso: () => da_dire.length > 0,
    // Words set from now on, and those still to be said, go to region `e`
    // (null: the page's own).
    parla_in(e) {
      regione = e ?? annuncio;
      regione.textContent = "";
    },
    segnala(testo) {
      // Never a menu drawn for a program that is not there.
      togli_primo();
      guasto.textContent = testo;
      guasto.hidden = false;
      messaggio.textContent = "Il programma non è partito.";
      conclusione.hidden = false;
      annuncia(testo);
      // As at the program's normal end: the one thing to do next.
      riavvia.focus();
    },
  };
}

// What went wrong, and what to do about it. `pagina` says what the page
// has: { wasm, terminale, programma } (whether WebAssembly, xterm.js and
// the program's script are there), and whether it was opened from a disk
// (`da_file`) and carries the program inside (`incorporato`).
export function spiega(e, { wasm, terminale, programma, da_file, incorporato }) {
  if (e && e.nuova_versione)
    return "Nel frattempo è arrivata una nuova versione della pagina: ricaricatela per usarla.";
  if (!wasm)
    return "Questo browser non esegue WebAssembly, di cui il programma ha bisogno: aggiornatelo, oppure usate un browser recente (Chrome, Firefox, Edge o Safari dalla versione 16).";
  if (!terminale || !programma)
    return "Una parte della pagina non si è caricata, o questo browser è troppo vecchio per eseguirla: ricaricate la pagina, oppure usate un browser recente (Chrome, Firefox, Edge o Safari dalla versione 16).";
  if (da_file && !incorporato)
    return "Aperta come file, questa pagina non può caricare il programma (sarrus.wasm): aprite invece il file sarrus.html, che contiene tutto, oppure pubblicate la cartella su un server web.";
  return "Il programma non si è caricato (" + (e && e.message ? e.message : String(e)) + "): controllate la connessione e premete «Avvia di nuovo».";
}
