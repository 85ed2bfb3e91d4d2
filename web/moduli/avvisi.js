// Failures and announcements. Whatever stops the program from starting is
// said on the page, in words a student can act on: an empty black box
// tells nobody anything. What the page has to say goes through a live
// region that is already on the page when its text changes: one that
// appears with its text is often not read out.
const $ = (id) => document.getElementById(id);

export const da_file = location.protocol === "file:";
// The single file carries the program with it, in base64.
export const incorporato = typeof window.sarrusWasmBase64 === "string";

export function annuncia(testo) {
  const annuncio = $("annuncio");
  annuncio.textContent = "";
  setTimeout(() => (annuncio.textContent = testo), 100);
}

export function segnala(testo) {
  // Never a menu drawn for a program that is not there.
  window.sarrusPrimi?.togli();
  const guasto = $("guasto");
  guasto.textContent = testo;
  guasto.hidden = false;
  $("messaggio").textContent = "Il programma non è partito.";
  $("conclusione").hidden = false;
  annuncia(testo);
  // As at the program's normal end: the one thing to do next.
  $("riavvia").focus();
}

// What went wrong, and what to do about it.
export function spiega(e) {
  if (e && e.nuova_versione)
    return "Nel frattempo è arrivata una nuova versione della pagina: ricaricatela per usarla.";
  if (typeof WebAssembly !== "object")
    return "Questo browser non esegue WebAssembly, di cui il programma ha bisogno: aggiornatelo, oppure usate un browser recente (Chrome, Firefox, Edge o Safari dalla versione 16).";
  if (typeof Terminal !== "function" || typeof creaSarrus !== "function")
    return "Una parte della pagina non si è caricata, o questo browser è troppo vecchio per eseguirla: ricaricate la pagina, oppure usate un browser recente (Chrome, Firefox, Edge o Safari dalla versione 16).";
  if (da_file && !incorporato)
    return "Aperta come file, questa pagina non può caricare il programma (sarrus.wasm): aprite invece il file sarrus.html, che contiene tutto, oppure pubblicate la cartella su un server web.";
  return "Il programma non si è caricato (" + (e && e.message ? e.message : String(e)) + "): controllate la connessione e premete «Avvia di nuovo».";
}
