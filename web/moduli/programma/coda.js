// The keys on their way to the program: what was typed or pasted, queued
// until the program asks; its pauses, which a key, a tap or «Continua»
// ends; and each of its requests answered, by a link being replayed
// first, then by the queue, and written down for the run's own link.
const utf8 = new TextEncoder();

// `registro` is the run's (registro.js); `in_pausa(si)` is told when a pause
// begins and ends; `attende()` when the program is about to wait for the
// student, with no key queued and no link to answer it; `attesa()` is the
// moment given to each screen a link fills, as when typed.
export function crea_coda({ registro, in_pausa = () => {}, attende = () => {}, attesa = () => new Promise((s) => setTimeout(s, 0)) }) {
  let coda = []; // key data not yet taken by the program: { byte, di_persona }
  // The last key data taken was typed by a person, with none queued behind it.
  let di_persona = false;
  let sveglia = null; // wakes a request waiting for keys
  let pausa = false;
  // Keys held back from the program, until this is settled.
  let trattenuti = null;
  // The run the requests belong to: a request of a run that has been
  // replaced is never answered, so that its program stays where it is.
  let corsa = 0;
  const mai = () => new Promise(() => {});

  // `di_persona`: typed by a person, on the keyboard or in the phone's
  // field, rather than pasted; marked where the program makes something
  // of it, on Enter (see Disciplina::tasti).
  function invia(dati, persona = false) {
    if (dati === "") return;
    coda.push({ byte: utf8.encode(dati), di_persona: persona });
    if (sveglia) {
      const s = sveglia;
      sveglia = null;
      s();
    }
  }

  // Up to n bytes of key data; what does not fit stays first in the queue.
  function prendi(n) {
    const { byte, di_persona: persona } = coda[0];
    if (byte.length <= n) coda.shift();
    else coda[0] = { byte: byte.subarray(n), di_persona: persona };
    di_persona = persona && coda.length === 0;
    return byte.subarray(0, n);
  }

  function metti_pausa(si) {
    pausa = si;
    in_pausa(si);
  }

  return {
    invia,
    in_pausa: () => pausa,
    // Whether a request of the program is waiting for keys right now.
    aspetta_tasti: () => sveglia !== null,
    pausa: metti_pausa,
    // Once the key is sent the pause is over, whatever the program has yet
    // to say: a second tap is not a stray Enter for the next question.
    chiudi_pausa(tasto = "\r") {
      if (!pausa) return false;
      metti_pausa(false);
      invia(tasto);
      return true;
    },
    // Keys typed from now on wait, as does the program, until `lascia()`:
    // the screen is being laid out again, and what it echoes would land
    // on it half done.
    trattieni() {
      let lascia;
      const questa = new Promise((s) => (lascia = s));
      trattenuti = questa;
      return () => {
        if (trattenuti === questa) trattenuti = null;
        lascia();
      };
    },
    // A new run starts with no key data and no pause.
    ricomincia() {
      coda = [];
      sveglia = null;
      ++corsa;
      metti_pausa(false);
    },
    // Whether the key data of the program's last request was typed by a
    // person, with nothing typed after it yet.
    di_persona: () => di_persona,
    // The program took that key data as `byte`, which do the same when
    // replayed: the run's record keeps those.
    riscritti: (byte) => registro.riscritti(byte),
    // The program's request for at most n bytes of keys: waiting for them
    // when `attendi`, otherwise whatever is there (possibly nothing). Keys
    // typed while a link is replayed wait behind it.
    async richiesta(n, attendi) {
      const mia = corsa;
      di_persona = false;
      while (trattenuti) await trattenuti;
      let b = registro.dal_collegamento(attendi, n);
      if (b !== null) {
        if (attendi) await attesa();
        if (mia !== corsa) return mai();
      } else if (coda.length > 0) {
        b = prendi(n);
      } else if (!attendi) {
        b = new Uint8Array(0);
      } else {
        attende();
        await new Promise((s) => (sveglia = s));
        while (trattenuti) await trattenuti;
        if (mia !== corsa) return mai();
        b = prendi(n);
      }
      registro.annota(attendi, b, attendi && pausa);
      return b;
    },
  };
}
