// How a run of the program starts: with the last run of the tab's visit,
// replayed whole to its exact point; with a link, replayed to the pause of
// its last result, where its step's parameters may open the walk-through;
// or with no keys. The page's only state for it is here: what the next run
// starts with, which start is the latest, the walk-through a link opens,
// and how many of the run's results are kept nowhere yet.
import { leggi, passo_del_collegamento } from "./collegamento.js";

const quanti = (n) => (n === 1 ? "1 risultato" : `${n} risultati`);

// What the page says of a visit taken back, and of a link replayed, with
// the results they bring.
export const nota_della_visita = (risultati) =>
  `La sessione è ripresa dove era rimasta, con ${risultati === 0 ? "nessun risultato" : quanti(risultati)}.`;
export const nota_del_collegamento = (risultati) => (risultati === 0
  ? "Questa è una sessione rifatta da un collegamento, senza risultati."
  : `Questa è una sessione rifatta da un collegamento, con ${quanti(risultati)}: il programma si ferma alla pausa dell'ultimo.`);

// Whether a tab loaded as `navigazione` (the Navigation Timing type) with
// fragment `frammento` (with its "#") takes back its own visit. A link
// opened anew (not a reload, nor Back or Forward) is what the student
// asked for; a tab the browser discarded (`scartata`) and loads again is
// the same tab, link or not.
export const riprende_la_scheda = (navigazione, frammento, scartata) => !(navigazione === "navigate" && frammento.length > 1 && !scartata);

// `registro`: the run's (registro.js); `tieni`: what the visit keeps of it
// (tenuta.js); `nell_elenco()`: how many results the list holds already,
// those of a link's run coming after them.
export function crea_avvio({ registro, tieni, nell_elenco }) {
  let prossima = null; // { visita } (tenuta.js's last run) or { eventi, parametri } (a link's)
  let avvio = 0;
  let al_passo = null; // { passo, dopo, indice }: see passo_da_aprire
  let non_salvati = 0;

  return {
    // The next run replays `ultima`, the last run of a visit taken back.
    visita(ultima) {
      prossima = { visita: ultima };
    },
    // The next run replays the link of fragment `frammento` (without its
    // "#"; empty, none): null, or the words that say why it cannot, and the
    // run then starts with no keys.
    collegamento(frammento) {
      prossima = null;
      if (frammento === "") return null;
      const { eventi, parametri, errore } = leggi(frammento);
      if (errore) return errore;
      prossima = { eventi, parametri };
      return null;
    },
    // A run starts, replacing one still starting: whether it is still the
    // latest to start, asked as it goes.
    parte() {
      al_passo = null;
      const n = ++avvio;
      return () => n === avvio;
    },
    // The run, its program loaded, takes its keys; `attuale` is parte's,
    // and `fin_dove(eventi)` resolves to where a link's replay stops
    // (ripresa.js). Resolves to the words that say what the run is (null
    // for one with no keys), or to undefined when another run started
    // meanwhile.
    async comincia(attuale, fin_dove) {
      non_salvati = 0;
      const questa = prossima;
      prossima = null;
      const ripresa = questa?.visita ?? null;
      tieni.comincia(ripresa);
      if (ripresa) {
        // Replayed whole, to the exact point; a link's rest kept apart again.
        registro.riprendi([...ripresa.eventi, ...ripresa.resto], ripresa.resto[0]?.punto ?? Infinity);
        return nota_della_visita(nell_elenco() + ripresa.risultati.length - ripresa.tolti);
      }
      if (questa === null) {
        registro.nuova_corsa();
        return null;
      }
      const fermata = await fin_dove(questa.eventi);
      if (!attuale()) return undefined;
      const dove = passo_del_collegamento(questa.parametri, fermata.risultati);
      const prima = nell_elenco();
      if (dove) al_passo = { passo: dove.passo, dopo: prima + fermata.risultati, indice: prima + dove.risultato - 1 };
      registro.riprendi(questa.eventi, fermata.fino_a);
      return nota_del_collegamento(fermata.risultati);
    },
    // Once the list holds `risultati` results: the walk-through a link's
    // `passo=K` (and `risultato=N`) opens, when the replay has drawn its
    // last result: { indice, passo }, its result's place in the list (from
    // 0) and its step; once, otherwise null.
    passo_da_aprire(risultati) {
      const p = al_passo?.dopo === risultati ? al_passo : null;
      if (p) al_passo = null;
      return p;
    },
    // A result of the run: whether it is the run's own, not given by a
    // replay, whose keys are kept already.
    risultato() {
      if (registro.rifacendo()) return false;
      ++non_salvati;
      return true;
    },
    // The session is kept: downloaded, printed or its link copied.
    conservata() {
      non_salvati = 0;
    },
    // Whether the run has results kept nowhere yet.
    da_conservare: () => non_salvati > 0,
  };
}
