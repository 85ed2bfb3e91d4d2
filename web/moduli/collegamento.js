// A run of the program as a link: the codec, with no state (the run's
// record and its replay are registro.js). What is kept is
// what the program was given each time it asked for keys, in order: at a
// question, at a pause, or when it looked for keys typed ahead before a
// pause (an answer that may be nothing). The program asks in the same way
// for the same answers, so giving them back one request at a time brings
// out the same screens, pauses, results and figures: whatever was typed
// ahead of a pause, or half typed when one began, stays what it was.
//
// In the address the log is the fragment, which a browser never sends to a
// server: "#sessione=" and then, in base64url, version 1, each request as
// a LEB128 number (bytes × 2, + 1 when the program did not wait) and its
// bytes, and an FNV-1a hash of all that, 4 bytes, most significant first.
// Nothing of a link reaches the page but as keys for the program.

// The most key data a link may carry: some fifty calculations typed on a
// phone's field (which sends the whole line again after every change),
// some two hundred on a keyboard.
export const LIMITE = 5000;
// No answer is longer: the program asks for at most this many bytes.
const MASSIMO_PER_RICHIESTA = 4096;
const VERSIONE = 1;
export const PREFISSO = "sessione=";

export const MESSAGGIO_NON_VALIDO =
  "Questo collegamento non contiene una sessione leggibile (forse è stato copiato solo in parte): il programma parte da capo, senza tasti.";
export const MESSAGGIO_TROPPO_LUNGO =
  `Questo collegamento contiene più di ${LIMITE} tasti, più di quanti la pagina ne accetti: il programma parte da capo, senza tasti.`;

function fnv1a(byte) {
  let h = 0x811c9dc5;
  for (const b of byte) h = Math.imul(h ^ b, 0x01000193) >>> 0;
  return h;
}

// Requests as { attesa, byte }: `attesa` when the program waited for keys.
export function codifica(richieste) {
  const uscita = [VERSIONE];
  for (const { attesa, byte } of richieste) {
    let n = byte.length * 2 + (attesa ? 0 : 1);
    while (n >= 0x80) {
      uscita.push((n & 0x7f) | 0x80);
      n = Math.floor(n / 0x80);
    }
    uscita.push(n);
    for (const b of byte) uscita.push(b);
  }
  const h = fnv1a(uscita);
  uscita.push(h >>> 24, (h >>> 16) & 0xff, (h >>> 8) & 0xff, h & 0xff);
  let binario = "";
  for (const b of uscita) binario += String.fromCharCode(b);
  return PREFISSO + btoa(binario).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// The requests of a fragment (without its "#"), or { errore } with the
// message to show.
export function decodifica(frammento) {
  const non_valido = { errore: MESSAGGIO_NON_VALIDO };
  if (!frammento.startsWith(PREFISSO)) return non_valido;
  const testo = frammento.slice(PREFISSO.length);
  if (!/^[A-Za-z0-9_-]*$/.test(testo) || testo.length % 4 === 1) return non_valido;
  const binario = atob(testo.replace(/-/g, "+").replace(/_/g, "/"));
  const byte = Uint8Array.from(binario, (c) => c.charCodeAt(0));
  if (byte.length < 5 || byte[0] !== VERSIONE) return non_valido;
  const corpo = byte.subarray(0, byte.length - 4);
  const h = byte.subarray(byte.length - 4);
  if (fnv1a(corpo) !== ((h[0] << 24) | (h[1] << 16) | (h[2] << 8) | h[3]) >>> 0) return non_valido;
  const richieste = [];
  let tasti = 0;
  for (let i = 1; i < corpo.length;) {
    let n = 0;
    let peso = 1;
    for (;;) {
      if (i >= corpo.length || peso > 2 ** 28) return non_valido;
      const b = corpo[i++];
      n += (b & 0x7f) * peso;
      peso *= 0x80;
      if (b < 0x80) break;
    }
    const attesa = n % 2 === 0;
    const lunghezza = Math.floor(n / 2);
    // The program never waits and gets nothing, nor gets more than it asked.
    if ((attesa && lunghezza === 0) || lunghezza > MASSIMO_PER_RICHIESTA) return non_valido;
    tasti += lunghezza;
    if (tasti > LIMITE) return { errore: MESSAGGIO_TROPPO_LUNGO };
    if (i + lunghezza > corpo.length) return non_valido;
    richieste.push({ attesa, byte: corpo.slice(i, i + lunghezza) });
    i += lunghezza;
  }
  return { richieste };
}
