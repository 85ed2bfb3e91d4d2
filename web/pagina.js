// The page's glue, bundled with the modules it imports: key data from the
// terminal to the program, the program's bytes to the terminal, each
// result drawn beside it, and the note and button when it ends.
import { annuncia, da_file, incorporato, segnala, spiega } from "./moduli/avvisi.js";
import { carica, esegui, invia, ricomincia } from "./moduli/ponte.js";
import { nuovo_risultato } from "./moduli/risultati.js";
import { apri_terminale } from "./moduli/terminale.js";
import { a_chi_scrive, al_terminale, dopo_la_scrittura, nuova_riga } from "./moduli/tocco.js";

window.sarrusPagina = true;
const $ = (id) => document.getElementById(id);

async function avvia() {
  $("guasto").hidden = true;
  $("conclusione").hidden = true;
  $("annuncio").textContent = "";
  ricomincia();
  nuova_riga();
  try {
    if (typeof WebAssembly !== "object" || typeof Terminal !== "function" || typeof creaSarrus !== "function")
      throw new Error("mancante");
    const binario = await carica();
    const t = apri_terminale(invia, al_terminale);
    t.reset();
    a_chi_scrive();
    await esegui(binario, t, {
      scritto: dopo_la_scrittura,
      risultato(calcolo, valori, testi) {
        annuncia(nuovo_risultato(calcolo, valori, testi));
      },
      fine(codice, motivo) {
        $("messaggio").textContent =
          codice === 0
            ? "Il programma è terminato."
            : "Il programma è terminato (stato " + codice + ")" + (motivo ? ": " + motivo : ".");
        $("conclusione").hidden = false;
        annuncia($("messaggio").textContent);
        $("riavvia").focus();
      },
      guasto(perche) {
        segnala("Il programma si è fermato per un errore (" + perche + "): premete «Avvia di nuovo».");
      },
    });
  } catch (e) {
    segnala(spiega(e));
  }
}

$("riavvia").addEventListener("click", avvia);

// Offline and installable when served; a file on disk has no worker.
// Each visit with network asks for a new build at once, rather than
// whenever the browser next looks.
if (!da_file && !incorporato && "serviceWorker" in navigator) {
  navigator.serviceWorker.register("servizio.js").then((r) => r.update()).catch(() => {});
}
avvia();
