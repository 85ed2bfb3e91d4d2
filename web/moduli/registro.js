// The run under way, as a link will carry it: what the program was given
// at each of its requests for keys, and the requests of a link being
// replayed, answered one by one in their order (see collegamento.js).
import { codifica, LIMITE } from "./collegamento.js";

export function crea_registro() {
  let registro = [];
  let tasti = 0;
  let da_ridare = null; // the requests of a link not yet answered
  let ridate = 0;
  // The link's requests after the point where its replay stops: not
  // answered, but part of the run's own link until the run goes its way.
  let resto = [];
  let ultima_dal_collegamento = false; // the last request was answered by the link
  return {
    // A new run: kept from nothing, and given `richieste` first, if any, up
    // to the request numbered `fino_a`.
    nuova_corsa(richieste = null, fino_a = richieste?.length ?? 0) {
      registro = [];
      tasti = 0;
      da_ridare = richieste && fino_a > 0 ? richieste.slice(0, fino_a) : null;
      resto = richieste ? richieste.slice(fino_a) : [];
      ridate = 0;
    },
    // Whether a link is being replayed.
    rifacendo: () => da_ridare !== null,
    // The answer from the link to the program's next request, or null when
    // the link has none (its requests are all answered, or this one is not
    // the one it holds: the program then takes keys as they are typed).
    dal_collegamento(attesa) {
      ultima_dal_collegamento = false;
      if (da_ridare === null) return null;
      const r = da_ridare[ridate];
      if (r.attesa !== attesa) {
        da_ridare = null;
        return null;
      }
      if (++ridate === da_ridare.length) da_ridare = null;
      ultima_dal_collegamento = true;
      return r.byte;
    },
    // What the program was given at a request. Past the limit the run has
    // no link, and nothing more is kept.
    annota(attesa, byte) {
      if (!ultima_dal_collegamento) resto = [];
      if (registro === null) return;
      tasti += byte.length;
      if (tasti > LIMITE) registro = null;
      else registro.push({ attesa, byte: Uint8Array.from(byte) });
    },
    // The run so far as a fragment, or null when it holds more key data
    // than a link carries.
    frammento: () => (registro === null ? null : codifica(resto.length > 0 ? [...registro, ...resto] : registro)),
  };
}
