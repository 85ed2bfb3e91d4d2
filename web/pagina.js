// The page's glue, bundled with the modules it imports: key data from the
// terminal to the program, the program's bytes to the terminal, each
// result drawn beside it, and the note and button when it ends.
import { annuncia, da_file, incorporato, segnala, spiega } from "./moduli/avvisi.js";
import { decodifica, nuova_corsa } from "./moduli/collegamento.js";
import "./moduli/conserva.js";
import { carica, esegui, invia, ricomincia, scritture } from "./moduli/ponte.js";
import { aggiungi, mostra_l_ultimo, prepara, segna_schermo } from "./moduli/risultati.js";
import { azzera, segui } from "./moduli/sessione.js";
import { apri_terminale, terminale } from "./moduli/terminale.js";
import { a_chi_scrive, al_terminale, dopo_la_scrittura, nuova_riga } from "./moduli/tocco.js";

window.sarrusPagina = true;
const $ = (id) => document.getElementById(id);

// A result comes from the program just before the screen that shows it:
// the first write after it. It is drawn in the animation frame that paints
// that screen, after the terminal has put its text in place: the two reach
// the screen together, and the figure never holds the program's own text
// back.
let da_disegnare = 0; // that write's number, or 0
// The drawing code is warmed (see prepara) a while after the first screen,
// and never on the way to it.
let preparato = false;
const quando_libero = window.requestIdleCallback ? (f) => requestIdleCallback(f) : (f) => f();
function disegna_dopo_la_scrittura(n) {
  dopo_la_scrittura();
  via_il_primo_schermo();
  if (!preparato) {
    preparato = true;
    setTimeout(() => quando_libero(prepara), 500);
  }
  if (da_disegnare === 0 || n < da_disegnare) return;
  da_disegnare = 0;
  segna_schermo();
  requestAnimationFrame(() => annuncia(mostra_l_ultimo()));
}

// The page drew the program's first screen before the terminal was there
// (primo.js): it goes once the terminal has drawn what the program wrote,
// in the same frame, so that nothing flashes or moves.
let primo_schermo = window.sarrusPrimi;
function via_il_primo_schermo() {
  if (!primo_schermo) return;
  const p = primo_schermo;
  primo_schermo = null;
  const d = terminale.onRender(() => {
    d.dispose();
    p.togli();
  });
}

// A link's keys are for the first run of the visit; a link that cannot be
// read, or holds too many, is said, and the program starts with none.
let dal_collegamento = null;
if (location.hash.length > 1) {
  const { richieste, errore } = decodifica(location.hash.slice(1));
  if (errore) {
    $("nota-collegamento").textContent = errore;
    $("nota-collegamento").hidden = false;
    annuncia(errore);
  } else {
    dal_collegamento = richieste;
  }
}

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
    const t = apri_terminale(invia, (aperto) => {
      al_terminale(aperto);
      segui(aperto);
    });
    azzera(t);
    nuova_corsa(dal_collegamento);
    dal_collegamento = null;
    a_chi_scrive();
    // Keys typed before the terminal was there come first, in their order.
    window.sarrusPrimi?.passa(invia);
    await esegui(binario, t, {
      scritto: disegna_dopo_la_scrittura,
      risultato(calcolo, valori, testi) {
        aggiungi(calcolo, valori, testi);
        da_disegnare = scritture() + 1;
      },
      riga_presa: nuova_riga,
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
