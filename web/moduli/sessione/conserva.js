// Keeping the session: its screens saved as a text file, printed, or sent
// as a link that runs it again.
import { con_frammento } from "./collegamento.js";
import { quando, scarica } from "./file.js";

export const MESSAGGIO_NON_COPIATO =
  "Il browser non lascia copiare da qui: il collegamento è nel campo, già selezionato. Copiatelo con Ctrl+C (⌘C sul Mac) o con un tocco lungo.";

// `testo` put in `campo` and copied to the clipboard, `appunti()` (the
// browser's, which may be missing: a page served without https has none).
// Where the browser does not allow it, the field keeps the focus with the
// text selected, to copy by hand. Resolves to whether it was copied.
export async function negli_appunti(testo, campo, appunti) {
  campo.value = testo;
  try {
    await appunti().writeText(testo);
    return true;
  } catch {
    campo.focus();
    campo.select();
    return false;
  }
}

// `elementi`: the three buttons, the link's field and the paragraph that
// holds it, and the status line that says what happened; `testo()` is the
// session as text (trascrizione.js), `frammento()` the run as a link's
// fragment or null (registro.js), `indirizzo()` the page's own address;
// `conservata()` is told when the session has been kept, and `annuncia(t)`
// says what happened through the page's live region.
export function crea_conserva({ scarica_sessione, stampa_sessione, copia, campo, con_collegamento, esito },
                              { testo, frammento, indirizzo, stampa, appunti, conservata = () => {}, annuncia = () => {} }) {
  function di(t) {
    esito.textContent = t;
    annuncia(t);
  }

  scarica_sessione.addEventListener("click", () => {
    scarica(`sarrus-${quando()}.txt`, new Blob([testo()], { type: "text/plain;charset=utf-8" }));
    conservata();
    di("La sessione è stata scaricata come file di testo.");
  });

  stampa_sessione.addEventListener("click", () => stampa());

  // The address of this page (here, on a site or a disk) with the run's
  // keys in its fragment; where the clipboard is not allowed, it stays in
  // the field, selected, to copy by hand.
  copia.addEventListener("click", async () => {
    const f = frammento();
    if (f === null) {
      con_collegamento.hidden = true;
      di("La sessione è troppo lunga per un collegamento: scaricatela come testo, oppure stampatela.");
      return;
    }
    con_collegamento.hidden = false;
    conservata();
    di(await negli_appunti(con_frammento(indirizzo(), f), campo, appunti)
      ? "Il collegamento è stato copiato: incollatelo dove volete. Aperto, rifà la sessione fin qui." : MESSAGGIO_NON_COPIATO);
  });
}
