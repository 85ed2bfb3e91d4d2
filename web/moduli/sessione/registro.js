// The run under way: what the program was given at each of its requests
// for keys, and the keys of a link being replayed (see collegamento.js),
// given back by its pieces, each at its waiting point.
import { collegamento_di, converti } from "./collegamento.js";

const MASSIMO = 4096;

export function crea_registro() {
  let registro = []; // { attesa, byte, pausa } for each request
  let segno = 0; // the requests up to the last line or pause the program took
  // A link's pieces: those not yet given, those given at their waiting
  // point and not yet taken, the waiting points so far, and those after
  // the point where the replay stops: not given, but part of the run's own
  // link until the run goes its way.
  let pezzi = null;
  let prossimo = 0;
  let pronti = [];
  let punti = 0;
  let resto_pezzi = [];
  let ultima_dal_collegamento = false; // the last request was answered by the link

  function da_capo() {
    registro = [];
    segno = 0;
    pezzi = null;
    prossimo = 0;
    pronti = [];
    punti = 0;
    resto_pezzi = [];
  }

  // The next of the pieces for a request: given to the program at the
  // waiting point each reached it at; a request that does not wait finds
  // what is there, or nothing while the link holds keys for later.
  function dai_pezzo(attesa, n) {
    if (attesa) {
      const punto = punti++;
      while (prossimo < pezzi.length && pezzi[prossimo].punto <= punto) pronti.push(pezzi[prossimo++].byte);
    }
    if (pronti.length === 0) {
      // All given, or nothing for this point: from here the keys typed.
      if (attesa || prossimo === pezzi.length) {
        pezzi = null;
        return null;
      }
      return new Uint8Array(0);
    }
    const primo = pronti[0];
    let b = primo;
    if (primo.length <= n) pronti.shift();
    else {
      b = primo.subarray(0, n);
      pronti[0] = primo.subarray(n);
    }
    if (pronti.length === 0 && prossimo === pezzi.length) pezzi = null;
    ultima_dal_collegamento = true;
    return b;
  }

  const pezzi_della_corsa = (fino_a) => converti(registro.slice(0, fino_a));
  const con_il_resto = (eventi) => (resto_pezzi.length > 0 ? [...eventi, ...resto_pezzi] : eventi);
  const della_corsa = () => con_il_resto(pezzi_della_corsa(registro.length));

  return {
    // A new run, kept from nothing, with no link.
    nuova_corsa: da_capo,
    // A new run given a link's pieces (collegamento.js) before the waiting
    // point numbered `fino_a`; the rest is kept apart.
    riprendi(eventi, fino_a = Infinity) {
      da_capo();
      const dentro = eventi.filter((e) => e.punto < fino_a);
      resto_pezzi = eventi.filter((e) => e.punto >= fino_a);
      pezzi = dentro.length > 0 ? dentro : null;
    },
    // Whether a link is being replayed.
    rifacendo: () => pezzi !== null,
    // The answer from the link to the program's next request for at most
    // `n` bytes, or null when the link has none (its keys are all given, or
    // this request is not the one it holds: the program then takes keys as
    // they are typed).
    dal_collegamento(attesa, n = MASSIMO) {
      ultima_dal_collegamento = false;
      return pezzi === null ? null : dai_pezzo(attesa, n);
    },
    // What the program was given at a request, and whether it waited at a
    // pause. Keys typed, not a link's, make the run go its own way.
    annota(attesa, byte, pausa = false) {
      if (!ultima_dal_collegamento && byte.length > 0) resto_pezzi = [];
      registro.push({ attesa, byte: Uint8Array.from(byte), pausa });
    },
    // The line mode took the last request's key data as `byte` (an Enter
    // that turned decimal commas into points): what a replay gives in its
    // place, so that the replay does the same.
    riscritti(byte) {
      registro.at(-1).byte = Uint8Array.from(byte);
    },
    // The program has taken a line, or begun or ended a pause: what it was
    // given so far is no half-typed line.
    segna: () => (segno = registro.length),
    // The run so far as a link's pieces, a link's rest included.
    eventi: della_corsa,
    // The run so far as a link's fragment (version 2), or null when it
    // holds more key data than a link carries.
    collegamento: () => collegamento_di(della_corsa()),
    // How many requests the run has made, and how many of them waited.
    richieste: () => registro.length,
    attese: () => registro.reduce((n, r) => n + (r.attesa ? 1 : 0), 0),
    // What the run keeps, up to its last line or pause taken: its pieces,
    // and a link's rest apart.
    tenuto: () => ({ eventi: pezzi_della_corsa(segno), resto: resto_pezzi }),
  };
}
