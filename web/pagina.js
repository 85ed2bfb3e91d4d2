// The page's composition root, bundled with the modules it imports: the
// one place that finds the page's elements, makes the objects and wires
// them together. Key data from the terminal (or the phone's field) to the
// program, the program's bytes to the terminal, each result drawn beside
// it, the session kept, and the note and button when it ends.
//
// The page's scripts meet through one object of its own on `window`,
// `sarrus`: the first script (primo.js) leaves there its drawing of the
// first screen (`primi`) and, in the single file, the program in base64
// (`wasm_base64`); the page's own inline script the message for a browser
// too old (`troppo_vecchio`); this script says that it started (`pagina`).
// A test may set `sarrus.prove` before the page loads or, where its driver
// cannot run a script that early (WebDriver), open the page with `?prove`
// in its address, which the site never gives a person: the terminal is
// then left at `sarrus.terminale` for it to read, `sarrus.fermo()` says
// whether the program waits for keys with nothing left to write,
// `sarrus.da_dire()` whether words are still to reach the live region, and
// `sarrus.in_vista` counts the results the page has brought into view.
import { crea_avvio, riprende_la_scheda } from "./moduli/sessione/avvio.js";
import { crea_avvisi, spiega } from "./moduli/voce/avvisi.js";
import { crea_coda } from "./moduli/programma/coda.js";
import { collegamento_al_passo, con_frammento } from "./moduli/sessione/collegamento.js";
import { crea_conserva } from "./moduli/sessione/conserva.js";
import { crea_elenco, prepara } from "./moduli/risultati/elenco.js";
import { crea_passo_passo } from "./moduli/sviluppo/passo_passo.js";
import { crea_programma } from "./moduli/programma/programma.js";
import { crea_registro } from "./moduli/sessione/registro.js";
import { fin_dove } from "./moduli/sessione/ripresa.js";
import { crea_trascrizione } from "./moduli/terminale/trascrizione.js";
import { crea_stampa } from "./moduli/risultati/stampa.js";
import { crea_terminale } from "./moduli/terminale/terminale.js";
import { crea_tocco } from "./moduli/terminale/tocco.js";
import { crea_tenuta } from "./moduli/sessione/tenuta.js";
import { crea_virgola } from "./moduli/terminale/virgola.js";
import { chiave_di, crea_visita, ha_qualcosa, in_parole } from "./moduli/sessione/visita.js";
import { crea_voce } from "./moduli/voce/voce.js";

const sarrus = window.sarrus;
sarrus.pagina = true;
if (new URLSearchParams(location.search).has("prove")) sarrus.prove = true;
const $ = (id) => document.getElementById(id);
const primi = sarrus.primi ?? null;

const da_file = location.protocol === "file:";
const incorporato = typeof sarrus.wasm_base64 === "string" ? sarrus.wasm_base64 : null;

const avvisi = crea_avvisi(
  { annuncio: $("annuncio"), guasto: $("guasto"), messaggio: $("messaggio"), conclusione: $("conclusione"), riavvia: $("riavvia") },
  () => primi?.togli());
const voce = crea_voce(avvisi.annuncia);
const registro = crea_registro();
const coda = crea_coda({ registro, in_pausa: (si) => {
  $("continua").hidden = !si;
  tieni.in_pausa(si);
}, attende: () => {
  voce.attende();
  via_il_primo_schermo(true);
  tieni.attende();
} });
const programma = crea_programma({
  incorporato, lavoratore: navigator.serviceWorker ?? null, scarica: (u) => fetch(u), crea: (o) => window.creaSarrus(o),
  gia_compilato: sarrus.compilato ?? null,
});
const terminale = crea_terminale({ contenitore: $("terminale"), Terminal: window.Terminal, griglia: primi?.griglia ?? null,
                                   in_volo: programma.in_volo, schermata: programma.schermata, trattieni: coda.trattieni });
// A−/A+ scale the terminal's text, and the figure's and the working's
// with it (the page's styles read --scala; the figure is drawn again).
const in_scala = (f) => () => {
  f();
  document.documentElement.style.setProperty("--scala", String(terminale.scala()));
  elenco.ridisegna();
};
$("piu-piccolo").addEventListener("click", in_scala(terminale.piu_piccolo));
$("piu-grande").addEventListener("click", in_scala(terminale.piu_grande));
window.addEventListener("resize", terminale.riadatta);
const virgola = crea_virgola({ nota: $("virgola"), contenitore: $("terminale") }, avvisi.annuncia, terminale);
const tocco = crea_tocco({ contenitore: $("terminale"), continua: $("continua"), riga: $("riga"), campo: $("digita"), nota: $("virgola") },
                         coda, terminale);
const trascrizione = crea_trascrizione();
// A result's determinant step by step, over the page: opened from beside
// the working table, from the list, or by a link's `passo`. A step's link
// is its run's, with the result's number among that run's own.
const passo_passo = crea_passo_passo({ radice: $("passo-passo"), carta: $("stampa-passi") }, {
  annuncia: avvisi.annuncia, parla_in: avvisi.parla_in, stampa: () => window.print(), appunti: () => navigator.clipboard,
  collegamento(r, passo) {
    const { eventi, risultato } = tieni.del_risultato(elenco.risultati.indexOf(r));
    const c = collegamento_al_passo(eventi, passo, risultato);
    return c.perche ? c : { indirizzo: con_frammento(location.href, c.frammento) };
  },
});
const elenco = crea_elenco({ attesa: $("attesa-figura"), figura: $("figura"), sviluppo: $("sviluppo"), perche: $("perche"), lista: $("risultati"),
                             sessione: $("sessione"), esito: $("esito-figura"), passi: $("apri-passi") }, trascrizione.quanti, avvisi.annuncia,
                           terminale.scala, (r, b) => passo_passo.apri(r, 1, b));
$("apri-passi").addEventListener("click", () => passo_passo.apri(elenco.mostrato(), 1, $("apri-passi")));
// The working table fitted to its box whenever the page is laid out anew.
terminale.dopo_ogni_adattamento(elenco.adatta);
// For a test only: the program is waiting for keys and all it wrote has
// reached the terminal, so nothing more comes until a key does; words set
// to be said that the live region has yet to show.
if (sarrus.prove) {
  sarrus.fermo = () => coda.aspetta_tasti() && !programma.in_volo();
  sarrus.da_dire = () => avvisi.in_sospeso();
}

// The blocks for paper are made when the page is about to be printed
// (by the browser's own command too), never on the way to a result.
const aggiorna_stampa = crea_stampa($("stampa"), trascrizione.schermo, trascrizione.pausa);
const per_la_stampa = () => aggiorna_stampa(elenco.risultati);
window.addEventListener("beforeprint", per_la_stampa);
matchMedia("print").addEventListener?.("change", (e) => {
  if (e.matches) per_la_stampa();
});
// The results of this run are kept once the session is downloaded, printed
// (not one result's steps) or its link copied (see avvio.js).
window.addEventListener("beforeprint", () => document.documentElement.classList.contains("stampa-passi") || avvio.conservata());
crea_conserva(
  { scarica_sessione: $("scarica-sessione"), stampa_sessione: $("stampa-sessione"), copia: $("copia-collegamento"),
    campo: $("collegamento"), con_collegamento: $("con-collegamento"), esito: $("esito-conserva") },
  { testo: trascrizione.testo, frammento: registro.collegamento, indirizzo: () => location.href, stampa: () => window.print(),
    appunti: () => navigator.clipboard, conservata: () => avvio.conservata(), annuncia: avvisi.annuncia });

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
  tocco.dopo_la_scrittura();
  virgola.dopo_la_scrittura();
  via_il_primo_schermo();
  if (!preparato) {
    preparato = true;
    setTimeout(() => quando_libero(prepara), 500);
  }
  if (da_disegnare === 0 || n < da_disegnare) return;
  da_disegnare = 0;
  elenco.segna_schermo();
  requestAnimationFrame(() => {
    voce.figura(elenco.mostra_l_ultimo());
    const al_passo = avvio.passo_da_aprire(elenco.risultati.length);
    if (al_passo) passo_passo.apri(elenco.risultati[al_passo.indice], al_passo.passo, $("apri-passi"));
    // Once painted: measured now, the page would be laid out twice.
    setTimeout(() => {
      porta_in_vista();
      // For a test only: how many results the page has brought into view.
      if (sarrus.prove) sarrus.in_vista = (sarrus.in_vista ?? 0) + 1;
    }, 0);
  });
}

// Where the figure is under the terminal, on a screen too short for both
// (a laptop zoomed past 1024 px of page), the page scrolls so that the
// figure's top shows, as far as the result's row and the prompt's stay in
// view. A phone keeps its own scrolling, to the field.
const telefono = matchMedia("(max-width: 599px)");
function porta_in_vista() {
  if (telefono.matches) return;
  const f = $("figura").getBoundingClientRect();
  if (f.top < $("colonna").getBoundingClientRect().bottom - 1 || f.top < innerHeight - 120) return;
  const t = terminale.aperto();
  if (!t) return;
  // The result's row stays in view too: the last row written above the
  // prompt's, a few empty ones up.
  const b = t.buffer.active;
  let su = b.cursorY;
  for (let y = b.cursorY - 1; y >= Math.max(0, b.cursorY - 6); --y) {
    if (b.getLine(b.viewportY + y)?.translateToString(true).trim()) {
      su = y;
      break;
    }
  }
  const r = terminale.riga_sullo_schermo(su);
  if (!r) return;
  const voluto = f.top - innerHeight + Math.min(innerHeight * 0.4, 300);
  const d = Math.min(voluto, r.sopra - 8);
  if (d > 0) scrollBy({ top: d, behavior: "instant" });
}

// The page drew the program's first screen before the terminal was there
// (primo.js): it goes once the terminal has drawn what the program wrote,
// in the same frame, so that nothing flashes or moves. Where it drew the
// screen after the menu, the program's choice answered, it waits until the
// program waits for the student (`in_attesa`), having written that screen
// too, and the terminal has it all; or until the program ends (`fine`), if
// the keys typed on the drawing took it that far.
let primo_schermo = primi;
function via_il_primo_schermo(in_attesa = false, fine = false) {
  if (!primo_schermo || !terminale.aperto()) return;
  const oltre = primo_schermo.oltre_il_menu();
  if (oltre !== in_attesa && !fine) return;
  const p = primo_schermo;
  primo_schermo = null;
  const t = terminale.aperto();
  const al_disegno = () => {
    let tolto = false;
    const togli = () => {
      if (tolto) return;
      tolto = true;
      d.dispose();
      p.togli();
    };
    const d = t.onRender(togli);
    // A page not in view draws no frames.
    if (oltre) setTimeout(togli, 250);
  };
  if (oltre) t.write("", al_disegno);
  else al_disegno();
}

// The visit, kept in the browser's storage as the student goes
// (visita.js): the runs before this one, and this one's results, where its
// whole calculations end, and how many of its results its keys do not make
// again. Written whenever the program takes a line or a pause begins or
// ends, so that a half-typed line is never kept, and at each result.
const memoria = (nome) => {
  try {
    return window[nome] ?? null;
  } catch {
    return null; // storage refused outright
  }
};
const conservata = crea_visita({ sessione: memoria("sessionStorage"), locale: memoria("localStorage"), chiave: chiave_di(location.href),
                                 avvisa: (t) => {
                                   $("esito-conserva").textContent = t;
                                   avvisi.annuncia(t);
                                 } });
const tieni = crea_tenuta({ registro, in_pausa: () => coda.in_pausa(), scrivi: conservata.scrivi });
const avvio = crea_avvio({ registro, tieni, nell_elenco: () => elenco.risultati.length });
// The note above the terminal, with words or hidden.
function nota(t) {
  $("nota-collegamento").textContent = t ?? "";
  $("nota-collegamento").hidden = !t;
}
// The tab's own visit comes back at once (a reload, Back and Forward, a
// tab the browser discarded), and its last run is replayed to where it
// was; a new tab is offered the latest visit kept, and starts at the menu.
function riprendi_la_visita(v, id) {
  const ripresa = tieni.riprendi(v, id);
  avvio.visita(ripresa.ultima);
  for (const r of ripresa.elenco) elenco.aggiungi(r);
  if (elenco.risultati.length > 0) elenco.mostra_l_ultimo();
}
const aperta = performance.getEntriesByType?.("navigation")[0]?.type ?? "navigate";
const della_scheda = riprende_la_scheda(aperta, location.hash, document.wasDiscarded) ? conservata.della_scheda() : null;
const torna = ha_qualcosa(della_scheda);
if (torna) riprendi_la_visita(della_scheda);
const offerta = torna ? null : conservata.ultima();
if (ha_qualcosa(offerta)) {
  $("riprendi").textContent = in_parole(offerta, new Date());
  $("offerta").hidden = false;
  $("riprendi").addEventListener("click", () => {
    $("offerta").hidden = true;
    tieni.nuova();
    elenco.svuota();
    riprendi_la_visita(offerta, tieni.id());
    avvia();
  });
}
// «Nuova sessione» ends the visit: nothing of it is kept or offered again.
$("nuova-sessione").addEventListener("click", () => {
  if (avvio.da_conservare() && !window.confirm(
    "I risultati di questa sessione non sono stati salvati (né scaricati, né stampati, né copiati in un collegamento). Cominciare una nuova sessione e lasciarli?")) {
    return;
  }
  conservata.dimentica(tieni.id());
  tieni.nuova();
  $("offerta").hidden = true;
  nota(null);
  elenco.svuota();
  avvia();
});

// A link's keys are for the run that starts with it: the first of the
// visit, or the one a link set into the open tab starts. A link that cannot
// be read, holds too many or is of a later version, is said, and the
// program starts with none.
function leggi_il_collegamento() {
  const errore = avvio.collegamento(location.hash.slice(1));
  nota(errore);
  if (errore) avvisi.annuncia(errore);
}
// A reload whose address still holds a link takes back the visit, not the link.
if (!torna) leggi_il_collegamento();

// A link pasted into the open tab runs as if opened anew; a run with
// results not yet kept asks first, and keeps its address if told no.
window.addEventListener("hashchange", (e) => {
  if (location.hash.length <= 1) return;
  if (avvio.da_conservare() && !window.confirm(
    "I risultati di questa sessione non sono stati salvati (né scaricati, né stampati, né copiati in un collegamento). Aprire il nuovo collegamento e lasciarli?")) {
    history.replaceState(null, "", e.oldURL);
    return;
  }
  leggi_il_collegamento();
  avvia();
});

// The terminal's stand-in for a run of the program that shows nothing.
const senza_schermo = (t) => ({ write: (b, f) => f?.(), cols: t.cols, options: { tabStopWidth: t.options.tabStopWidth } });

// A run started while another is still starting (a tap on «Riprendi» as
// the program loads) replaces it: the older stops at its next step.
async function avvia() {
  const attuale = avvio.parte();
  $("guasto").hidden = true;
  $("conclusione").hidden = true;
  $("annuncio").textContent = "";
  tieni.chiudi();
  coda.ricomincia();
  voce.ricomincia();
  virgola.via();
  tocco.nuova_riga();
  const c = { wasm: typeof WebAssembly === "object", terminale: typeof window.Terminal === "function",
              programma: typeof window.creaSarrus === "function" };
  try {
    if (!c.wasm || !c.terminale || !c.programma) throw new Error("mancante");
    const binario = await programma.carica();
    if (!attuale()) return;
    const t = terminale.apri(coda.invia, (aperto) => {
      tocco.al_terminale(aperto);
      trascrizione.segui(aperto);
      if (sarrus.prove) sarrus.terminale = aperto;
    });
    trascrizione.azzera(t);
    // A replayed visit or link is said for what it is, in words and aloud.
    const detto = await avvio.comincia(attuale, (eventi) => fin_dove(eventi, (c, g) => programma.esegui(binario, senza_schermo(t), c, g)));
    if (detto === undefined) return;
    if (detto) {
      nota(detto);
      voce.prima_di_tutto(detto);
    }
    tocco.a_chi_scrive();
    // Keys typed before the terminal was there come first, in their order,
    // then the phone's field is the terminal's.
    primi?.passa(coda.invia);
    tocco.prendi_il_campo();
    await programma.esegui(binario, t, coda, {
      scritto: disegna_dopo_la_scrittura,
      uscita(pezzi) {
        trascrizione.scritto(pezzi);
        voce.scritto(pezzi);
      },
      riga_letta() {
        voce.riga_letta();
        tieni.letto();
      },
      risultato(json) {
        // The tab has a session of its own now.
        if (avvio.risultato()) $("offerta").hidden = true;
        tieni.risultato(json);
        elenco.aggiungi(json);
        voce.risultato(json);
        da_disegnare = programma.scritture() + 1;
      },
      riga_presa() {
        tocco.nuova_riga();
        tieni.salva();
      },
      riga(testo, reale, col_punto, riscritta) {
        virgola.riga(testo, col_punto, riscritta);
        if (riscritta) tocco.riscritta(testo);
      },
      fine(codice, motivo) {
        tieni.salva();
        via_il_primo_schermo(true, true);
        virgola.via();
        $("messaggio").textContent =
          codice === 0
            ? "Il programma è terminato."
            : "Il programma è terminato (stato " + codice + ")" + (motivo ? ": " + motivo : ".");
        $("conclusione").hidden = false;
        // Said in place of the last pause's words, if they are still to come.
        avvisi.annuncia($("messaggio").textContent, "programma");
        $("riavvia").focus();
      },
      guasto(perche) {
        avvisi.segnala("Il programma si è fermato per un errore (" + perche + "): premete «Avvia di nuovo».");
      },
    });
  } catch (e) {
    avvisi.segnala(spiega(e, { ...c, da_file, incorporato: incorporato !== null }));
  }
}

$("riavvia").addEventListener("click", avvia);

// Offline and installable when served; a file on disk has no worker.
// Each visit with network asks for a new build at once, rather than
// whenever the browser next looks.
if (!da_file && incorporato === null && "serviceWorker" in navigator) {
  navigator.serviceWorker.register("servizio.js").then((r) => r.update()).catch(() => {});
}
avvia();
