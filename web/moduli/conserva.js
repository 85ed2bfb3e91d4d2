// Keeping the session: its screens saved as a text file, printed, or sent
// as a link that runs it again.
import { frammento } from "./collegamento.js";
import { quando, scarica } from "./file.js";
import { testo_della_sessione } from "./sessione.js";

const $ = (id) => document.getElementById(id);
const campo = $("collegamento");
const esito = $("esito-conserva");

function di(testo) {
  esito.textContent = "";
  // Said again even when it is the same words.
  setTimeout(() => (esito.textContent = testo), 50);
}

$("scarica-sessione").addEventListener("click", () => {
  scarica(`sarrus-${quando()}.txt`, new Blob([testo_della_sessione()], { type: "text/plain;charset=utf-8" }));
  di("La sessione è stata scaricata come file di testo.");
});

$("stampa-sessione").addEventListener("click", () => window.print());

// The address of this page (here, on a site or a disk) with the run's keys
// in its fragment; where the clipboard is not allowed, it stays in the
// field, selected, to copy by hand.
$("copia-collegamento").addEventListener("click", async () => {
  const f = frammento();
  if (f === null) {
    $("con-collegamento").hidden = true;
    di("La sessione è troppo lunga per un collegamento: scaricatela come testo, oppure stampatela.");
    return;
  }
  campo.value = location.href.replace(/#.*$/, "") + "#" + f;
  $("con-collegamento").hidden = false;
  try {
    await navigator.clipboard.writeText(campo.value);
    di("Il collegamento è stato copiato: incollatelo dove volete. Aperto, rifà la sessione fin qui.");
  } catch {
    campo.focus();
    campo.select();
    di("Il browser non lascia copiare da qui: il collegamento è nel campo, già selezionato. Copiatelo con Ctrl+C (⌘C sul Mac) o con un tocco lungo.");
  }
});
