// The visit kept in the browser's storage, for this copy of the site, as
// the student goes: every run's keys in order (in the link's format, with
// no limit but the storage's), a link's unanswered rest apart, and every
// result's record for the list. The tab's own visit is in sessionStorage
// (a reload, Back and Forward, a tab the browser discarded: each tab its
// own), and the latest one also in localStorage, offered to a new tab.
import { codifica_eventi, leggi } from "./collegamento.js";

// What a copy of the site keeps, in characters of JSON.
export const LIMITE_VISITA = 1_000_000;

export const MESSAGGIO_RIFIUTATA =
  "Il browser non lascia conservare la sessione (forse è una finestra privata, o il disco è pieno): se la pagina si ricarica, la sessione ricomincia da capo. Potete sempre scaricarla o stamparla.";
export const MESSAGGIO_TAGLIATA =
  "La sessione è troppo lunga per conservarla tutta: la pagina tiene i calcoli più recenti e l'elenco dei risultati.";

// The key of this copy of the site: its folder's address, so that copies
// nested in one another on one host keep theirs apart.
export const chiave_di = (indirizzo) => "sarrus " + indirizzo.replace(/[?#].*$/, "").replace(/[^/]*$/, "");

// A run as kept: its results' records, its pieces (collegamento.js) and a
// link's rest, the points where a whole calculation ends ({ punto,
// risultati }: the waiting point the menu is at, and how many of the run's
// results come before), and how many of its results are not made again by
// its pieces, since the keys of the calculations before were let go.
const vuota = () => ({ risultati: [], eventi: [], resto: [], confini: [], tolti: 0 });
export const corsa_vuota = vuota;

// Whether a visit holds anything worth taking back.
export const ha_qualcosa = (v) => v !== null && v.corse.some((c) => c.risultati.length > 0 || c.eventi.length > 0);

// The run from its first calculation after confine `c`.
function da_confine(corsa, c) {
  const sposta = (e) => ({ ...e, punto: e.punto - c.punto });
  return {
    risultati: corsa.risultati,
    eventi: corsa.eventi.filter((e) => e.punto >= c.punto).map(sposta),
    resto: corsa.resto.map(sposta),
    confini: corsa.confini.filter((k) => k.punto > c.punto).map((k) => ({ punto: k.punto - c.punto, risultati: k.risultati })),
    tolti: Math.max(corsa.tolti, c.risultati),
  };
}

function in_testo(v) {
  return JSON.stringify({
    id: v.id, inizio: v.inizio,
    corse: v.corse.map((c) => ({ ...c, eventi: codifica_eventi(c.eventi), resto: codifica_eventi(c.resto) })),
  });
}

// The visit as text within `limite`: { testo, tagliata }. Past it, the
// keys of the runs before the last go first; then the last run's oldest
// calculations, whole; then the oldest records.
export function entro(v, limite = LIMITE_VISITA) {
  let testo = in_testo(v);
  if (testo.length <= limite) return { testo, tagliata: false };
  let w = { ...v, corse: v.corse.map((c, i) => (i < v.corse.length - 1
    ? { ...c, eventi: [], resto: [], confini: [], tolti: c.risultati.length } : c)) };
  const ultima = () => w.corse.at(-1);
  for (const c of [null, ...ultima().confini]) {
    const prova = c === null ? w : { ...w, corse: [...w.corse.slice(0, -1), da_confine(ultima(), c)] };
    testo = in_testo(prova);
    if (testo.length <= limite) return { testo, tagliata: true };
  }
  const ultimo = ultima().confini.at(-1);
  w = { ...w, corse: [...w.corse.slice(0, -1), ultimo ? da_confine(ultima(), ultimo) : { ...ultima() }] };
  // Then the oldest records that no kept keys make again, as many as the
  // excess takes.
  let troppo = in_testo(w).length - limite;
  for (const c of w.corse) {
    let via = 0;
    while (troppo > 0 && via < c.tolti) troppo -= JSON.stringify(c.risultati[via++]).length + 1;
    c.risultati = c.risultati.slice(via);
    c.tolti -= via;
  }
  testo = in_testo(w);
  return { testo: testo.length <= limite ? testo : in_testo({ ...w, corse: [vuota()] }), tagliata: true };
}

// The visit from its text, or null.
export function da_testo(testo) {
  try {
    const v = JSON.parse(testo);
    const pezzi = (f) => {
      const l = leggi(f, Infinity);
      if (l.errore) throw new Error(l.errore);
      return l.eventi;
    };
    return { id: String(v.id), inizio: String(v.inizio),
             corse: v.corse.map((c) => ({ risultati: c.risultati, eventi: pezzi(c.eventi), resto: pezzi(c.resto),
                                          confini: c.confini, tolti: c.tolti })) };
  } catch {
    return null;
  }
}

// «Riprendi la sessione di oggi, 2 risultati», for the visit begun at
// `inizio`, seen `adesso`.
export function in_parole(v, adesso) {
  const inizio = new Date(v.inizio);
  const giorno = (d) => new Date(d.getFullYear(), d.getMonth(), d.getDate()).getTime();
  const giorni = Math.round((giorno(adesso) - giorno(inizio)) / 86400000);
  const quando = giorni === 0 ? "di oggi" : giorni === 1 ? "di ieri"
    : `del ${inizio.toLocaleDateString("it-IT", { day: "numeric", month: "long", ...(inizio.getFullYear() === adesso.getFullYear() ? {} : { year: "numeric" }) })}`;
  const n = v.corse.reduce((k, c) => k + c.risultati.length, 0);
  return `Riprendi la sessione ${quando}, ${n === 0 ? "senza risultati" : n === 1 ? "1 risultato" : `${n} risultati`}`;
}

// `sessione` and `locale`: the page's sessionStorage and localStorage, or
// null where the browser gives none; `avvisa(t)` says once that the visit
// is not kept, or not whole.
export function crea_visita({ sessione, locale, chiave, avvisa = () => {} }) {
  let detto_rifiuto = false;
  let detto_taglio = false;
  const leggi_da = (s) => {
    try {
      const t = s?.getItem(chiave);
      return t ? da_testo(t) : null;
    } catch {
      return null;
    }
  };
  return {
    // The tab's own visit, and the latest of any tab.
    della_scheda: () => leggi_da(sessione),
    ultima: () => leggi_da(locale),
    scrivi(v) {
      const { testo, tagliata } = entro(v);
      if (tagliata && !detto_taglio) {
        detto_taglio = true;
        avvisa(MESSAGGIO_TAGLIATA);
      }
      try {
        if (!sessione || !locale) throw new Error("nessuna memoria");
        sessione.setItem(chiave, testo);
        locale.setItem(chiave, testo);
      } catch {
        if (!detto_rifiuto) {
          detto_rifiuto = true;
          avvisa(MESSAGGIO_RIFIUTATA);
        }
      }
    },
    // The visit ends: nothing of it is offered again.
    dimentica(id) {
      try {
        sessione?.removeItem(chiave);
        if (leggi_da(locale)?.id === id) locale.removeItem(chiave);
      } catch {
        // Nothing kept, nothing to forget.
      }
    },
  };
}
