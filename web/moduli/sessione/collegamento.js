// A run of the program as a link: the codec, with no state (the run's
// record and its replay are registro.js).
//
// Version 2, the one the page makes: the key data the student gave, each
// piece tagged with the waiting point it reached the program at, where a
// waiting point is the n-th time the program waited for the student (at a
// question or at a pause), counted from the program's own requests for
// keys; a piece that ended a pause is marked so. What the program found
// when it only looked for keys typed ahead (an answer that may be nothing)
// is not kept as such: it was typed at the latest waiting point, and is
// kept there. Given back at the same waiting points, the same keys bring
// out the same screens, pauses, results and figures, however often the
// program looks for keys on its way between two of them.
//
// In the address the log is the fragment, which a browser never sends to a
// server: "#sessione=", then in base64url the version, each piece as two
// LEB128 numbers, the waiting points since the previous piece and
// (bytes × 2, + 1 when it ended a pause), then its bytes; and an FNV-1a
// hash of all that, 4 bytes, most significant first. Parameters may follow
// the payload ("&passo=5&risultato=2"): they are kept apart, and are never
// keys.
//
// Version 1, what the page made before, is read forever, by converting it
// (converti): each request for keys the program made, with what it got,
// as a LEB128 number (bytes × 2, + 1 when the program did not wait) and
// its bytes. Nothing of a link reaches the page but as keys for the program.

// The most key data a link may carry: some fifty calculations typed on a
// phone's field (which sends the whole line again after every change),
// some two hundred on a keyboard.
export const LIMITE = 5000;
// No answer is longer: the program asks for at most this many bytes.
const MASSIMO_PER_RICHIESTA = 4096;
const VERSIONE = 1;
const VERSIONE_EVENTI = 2;
export const PREFISSO = "sessione=";

export const MESSAGGIO_NON_VALIDO =
  "Questo collegamento non contiene una sessione leggibile (forse è stato copiato solo in parte): il programma parte da capo, senza tasti.";
export const MESSAGGIO_TROPPO_LUNGO =
  `Questo collegamento contiene più di ${LIMITE} tasti, più di quanti la pagina ne accetti: il programma parte da capo, senza tasti.`;

export const MESSAGGIO_VERSIONE =
  "Questo collegamento è di una versione della pagina più nuova di questa, che non sa leggerlo: il programma parte da capo, senza tasti. Apritelo con la pagina aggiornata.";

// Why a result's step has no link.
export const MESSAGGIO_PASSO_LASCIATO =
  "Questo passo non ha un collegamento: la sessione era troppo lunga per conservarla tutta, e i tasti di questo calcolo non ci sono più. Potete stampare i passi.";
export const MESSAGGIO_PASSO_TROPPO_LUNGO =
  `Questo passo non ha un collegamento: il calcolo viene da una sessione con più di ${LIMITE} tasti, più di quanti un collegamento ne porti. Potete stampare i passi.`;

function fnv1a(byte) {
  let h = 0x811c9dc5;
  for (const b of byte) h = Math.imul(h ^ b, 0x01000193) >>> 0;
  return h;
}

function leb128(uscita, n) {
  while (n >= 0x80) {
    uscita.push((n & 0x7f) | 0x80);
    n = Math.floor(n / 0x80);
  }
  uscita.push(n);
}

function in_base64(uscita) {
  const h = fnv1a(uscita);
  uscita.push(h >>> 24, (h >>> 16) & 0xff, (h >>> 8) & 0xff, h & 0xff);
  let binario = "";
  for (const b of uscita) binario += String.fromCharCode(b);
  return PREFISSO + btoa(binario).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

// Version 1, from requests as { attesa, byte }: `attesa` when the program
// waited for keys. The page no longer writes it: its tests make the links
// of before with it.
export function codifica(richieste) {
  const uscita = [VERSIONE];
  for (const { attesa, byte } of richieste) {
    leb128(uscita, byte.length * 2 + (attesa ? 0 : 1));
    for (const b of byte) uscita.push(b);
  }
  return in_base64(uscita);
}

// Version 2, from pieces as { punto, byte, pausa } in their order: `punto`
// the waiting point, never going back.
export function codifica_eventi(eventi) {
  const uscita = [VERSIONE_EVENTI];
  let punto = 0;
  for (const e of eventi) {
    leb128(uscita, e.punto - punto);
    leb128(uscita, e.byte.length * 2 + (e.pausa ? 1 : 0));
    for (const b of e.byte) uscita.push(b);
    punto = e.punto;
  }
  return in_base64(uscita);
}

// The fragment of a link to the run of pieces `eventi`, or null when they
// hold more key data than a link carries.
export const collegamento_di = (eventi) => (eventi.reduce((n, e) => n + e.byte.length, 0) > LIMITE ? null : codifica_eventi(eventi));

// `indirizzo` (a page's address) with fragment `frammento` in place of its own.
export const con_frammento = (indirizzo, frammento) => `${indirizzo.replace(/#.*$/, "")}#${frammento}`;

// A link to step `passo` of result `risultato` (both from 1, the result
// counted among those its run's pieces `eventi` make): { frammento }, or
// { perche } where there is none (`eventi` null: the keys were let go).
export function collegamento_al_passo(eventi, passo, risultato) {
  if (eventi === null) return { perche: MESSAGGIO_PASSO_LASCIATO };
  const f = collegamento_di(eventi);
  return f === null ? { perche: MESSAGGIO_PASSO_TROPPO_LUNGO } : { frammento: `${f}&passo=${passo}&risultato=${risultato}` };
}

// Where a link's parameters open the walk-through once its replay has made
// `risultati` results: { passo, risultato }, both from 1, or null. Without
// `risultato`, the last result's; a value that is not a whole number from
// 1 (to the last result), none. A step past the result's last is its last
// (the walk-through's own rule).
export function passo_del_collegamento(parametri, risultati) {
  const intero = (t) => (/^[0-9]+$/.test(t ?? "") ? Number(t) : 0);
  const passo = intero(parametri.get("passo"));
  const risultato = parametri.has("risultato") ? intero(parametri.get("risultato")) : risultati;
  return passo >= 1 && risultato >= 1 && risultato <= risultati ? { passo, risultato } : null;
}

// A log of requests (version 1's, or the run's own) as version 2's pieces,
// by the rules of the page that made version 1 (the program's platform
// file, sistema_web.cpp): every request that waited is a waiting point; a
// request that did not wait took keys typed at the latest one; at a pause
// the program first looks for keys typed ahead until it finds none (an
// empty request that did not wait), then waits for the key that ends it.
// A request that knows whether it was a pause's (`pausa`, the run's own)
// says so itself. Nothing empty is kept.
export function converti(richieste) {
  const eventi = [];
  let punti = 0; // requests that waited, so far
  let dopo_un_vuoto = false;
  for (const r of richieste) {
    const punto = r.attesa ? punti++ : Math.max(0, punti - 1);
    const pausa = r.attesa && (typeof r.pausa === "boolean" ? r.pausa : dopo_un_vuoto);
    dopo_un_vuoto = !r.attesa && r.byte.length === 0;
    if (r.byte.length > 0) eventi.push({ punto, byte: r.byte, pausa });
  }
  return eventi;
}

// The binary payload of a fragment's base64url, or null.
function dal_base64(testo) {
  if (!/^[A-Za-z0-9_-]*$/.test(testo) || testo.length % 4 === 1) return null;
  const binario = atob(testo.replace(/-/g, "+").replace(/_/g, "/"));
  return Uint8Array.from(binario, (c) => c.charCodeAt(0));
}

function con_impronta(byte) {
  if (byte.length < 5) return null;
  const corpo = byte.subarray(0, byte.length - 4);
  const h = byte.subarray(byte.length - 4);
  return fnv1a(corpo) === ((h[0] << 24) | (h[1] << 16) | (h[2] << 8) | h[3]) >>> 0 ? corpo : null;
}

// A LEB128 number at corpo[i]: [n, next i], or null.
function leggi_numero(corpo, i) {
  let n = 0;
  let peso = 1;
  for (;;) {
    if (i >= corpo.length || peso > 2 ** 28) return null;
    const b = corpo[i++];
    n += (b & 0x7f) * peso;
    peso *= 0x80;
    if (b < 0x80) return [n, i];
  }
}

// The records of a payload `corpo` (after its version byte): for version
// 2 pieces, each two numbers then its bytes; for version 1 requests, each
// one number then its bytes. { letti }, or { errore } with the message.
function leggi_corpo(corpo, v2, limite) {
  const non_valido = { errore: MESSAGGIO_NON_VALIDO };
  const letti = [];
  let punto = 0;
  let tasti = 0;
  for (let i = 1; i < corpo.length;) {
    const salto = v2 ? leggi_numero(corpo, i) : [0, i];
    if (!salto) return non_valido;
    const misura = leggi_numero(corpo, salto[1]);
    if (!misura) return non_valido;
    i = misura[1];
    const lunghezza = Math.floor(misura[0] / 2);
    const dispari = misura[0] % 2 === 1;
    // Nothing empty is kept, nor more than the program asks for at once;
    // of version 1, the program never waited and got nothing.
    if ((lunghezza === 0 && (v2 || !dispari)) || lunghezza > MASSIMO_PER_RICHIESTA) return non_valido;
    tasti += lunghezza;
    if (tasti > limite) return { errore: MESSAGGIO_TROPPO_LUNGO };
    if (i + lunghezza > corpo.length) return non_valido;
    punto += salto[0];
    const byte = corpo.slice(i, i + lunghezza);
    letti.push(v2 ? { punto, byte, pausa: dispari } : { attesa: !dispari, byte });
    i += lunghezza;
  }
  return { letti };
}

// A fragment (without its "#") of any version as version 2's pieces:
// { eventi, versione, parametri } (the parameters after the payload, as
// URLSearchParams), or { errore } with the message to show. `limite`: the
// most key data taken (the page's own storage takes more than a link).
export function leggi(frammento, limite = LIMITE) {
  const non_valido = { errore: MESSAGGIO_NON_VALIDO };
  if (!frammento.startsWith(PREFISSO)) return non_valido;
  const [testo, ...dopo] = frammento.slice(PREFISSO.length).split("&");
  const parametri = new URLSearchParams(dopo.join("&"));
  const byte = dal_base64(testo);
  if (byte === null || byte.length === 0) return non_valido;
  if (byte[0] !== VERSIONE && byte[0] !== VERSIONE_EVENTI) return { errore: MESSAGGIO_VERSIONE };
  const corpo = con_impronta(byte);
  if (corpo === null) return non_valido;
  const v1 = byte[0] === VERSIONE;
  const { letti, errore } = leggi_corpo(corpo, !v1, v1 ? LIMITE : limite);
  return errore ? { errore } : { eventi: v1 ? converti(letti) : letti, versione: byte[0], parametri };
}

// The requests of a version-1 fragment (without its "#"), or { errore }
// with the message to show.
export function decodifica(frammento) {
  const non_valido = { errore: MESSAGGIO_NON_VALIDO };
  if (!frammento.startsWith(PREFISSO)) return non_valido;
  const byte = dal_base64(frammento.slice(PREFISSO.length));
  if (byte === null || byte[0] !== VERSIONE) return non_valido;
  const corpo = con_impronta(byte);
  if (corpo === null) return non_valido;
  const { letti, errore } = leggi_corpo(corpo, false, LIMITE);
  return errore ? { errore } : { richieste: letti };
}
