// What the visit keeps of the run under way, as the program goes: its
// results, where its whole calculations end, and how many of its results
// its keys do not make again; and the runs before it (visita.js keeps it
// all in the browser's storage).
import { corsa_vuota } from "./visita.js";

// `registro`: the run's (registro.js); `in_pausa()` whether the program
// waits at a pause; `scrivi(visita)` keeps the visit (visita.js).
export function crea_tenuta({ registro, in_pausa, scrivi, adesso = () => new Date() }) {
  const nuova = () => ({ id: `${adesso().getTime()}-${Math.random().toString(36).slice(2)}`, inizio: adesso().toISOString(), corse: [] });
  let visita = nuova();
  let corsa = null;
  let dopo_un_risultato = false;
  let fine_calcolo = -1; // the requests made when a result's pause ended
  const com_e = () => ({ ...corsa, ...registro.tenuto() });

  function salva() {
    // Not while a replay gives the program what was kept: that is still
    // kept as it was.
    if (corsa === null || registro.rifacendo()) return;
    registro.segna();
    scrivi({ ...visita, corse: [...visita.corse, com_e()] });
  }

  return {
    id: () => visita.id,
    // A visit of its own, with nothing yet.
    nuova() {
      visita = nuova();
      corsa = null;
    },
    // Visit `v` taken back: the records for the list, those of its runs
    // before the last and those of the last that its keys do not make
    // again; and the last run, to replay.
    riprendi(v, id = v.id) {
      visita = { ...v, id, corse: v.corse.slice(0, -1) };
      corsa = null;
      const ultima = v.corse.at(-1);
      return { elenco: [...visita.corse.flatMap((c) => c.risultati), ...ultima.risultati.slice(0, ultima.tolti)], ultima };
    },
    // A run begins: new, or the last one taken back, to be replayed.
    comincia(ripresa = null) {
      corsa = corsa_vuota();
      dopo_un_risultato = false;
      fine_calcolo = -1;
      if (ripresa) Object.assign(corsa, { risultati: ripresa.risultati.slice(0, ripresa.tolti), tolti: ripresa.tolti, confini: ripresa.confini });
    },
    // The run that ends, kept before the next.
    chiudi() {
      if (corsa && (corsa.risultati.length > 0 || registro.richieste() > 0)) {
        registro.segna();
        visita.corse.push(com_e());
      }
      corsa = null;
    },
    // Kept whenever the program takes a line, or a pause begins or ends, so
    // that a half-typed line is never kept; and at each result.
    salva,
    // The program has read an answer: after a result's pause, a line typed
    // ahead that the menu took.
    letto() {
      fine_calcolo = -1;
      salva();
    },
    in_pausa(si) {
      if (!si && dopo_un_risultato) fine_calcolo = registro.richieste();
      salva();
    },
    risultato(json) {
      if (corsa === null) return;
      corsa.risultati.push(json);
      dopo_un_risultato = true;
      salva();
    },
    // What makes result `i` of the visit again (from 0, in the order of the
    // list: the runs before, then this one): its run's pieces, a link's
    // rest included, and its number among the results they make (from 1);
    // or { eventi: null } where its calculation's keys were let go.
    del_risultato(i) {
      const corse = corsa ? [...visita.corse, { ...corsa, eventi: registro.eventi(), resto: [] }] : visita.corse;
      for (const c of corse) {
        if (i < c.risultati.length) {
          return i < c.tolti ? { eventi: null } : { eventi: [...c.eventi, ...c.resto], risultato: i - c.tolti + 1 };
        }
        i -= c.risultati.length;
      }
      return { eventi: null };
    },
    // The program waits, not at a pause, right after a result's pause,
    // having asked for nothing and read nothing since: it is at the menu
    // with no line typed ahead, and a whole calculation ends here.
    attende() {
      if (corsa === null || in_pausa()) return;
      if (dopo_un_risultato && fine_calcolo === registro.richieste()) {
        corsa.confini.push({ punto: registro.attese(), risultati: corsa.risultati.length });
      }
      dopo_un_risultato = false;
      fine_calcolo = -1;
    },
  };
}
