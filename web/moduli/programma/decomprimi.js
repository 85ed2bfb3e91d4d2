// Raw DEFLATE (RFC 1951) undone: the single file carries the program
// compressed, in base64, which takes a quarter less of the page's own
// compressed size than its bare bytes in base64 would. A browser's
// DecompressionStream would do it too, but not in every browser the page
// runs in (Safari only from 16.4), and not synchronously.

// The lengths and distances of RFC 1951, 3.2.5: a base and extra bits.
const BASI_LUNGHEZZA = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
const EXTRA_LUNGHEZZA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
const BASI_DISTANZA = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073,
  4097, 6145, 8193, 12289, 16385, 24577];
const EXTRA_DISTANZA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
// The order in which a dynamic block gives the code lengths' own lengths.
const ORDINE = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

// A canonical Huffman code from its code lengths, for decoding a bit at a
// time: how many codes of each length, and the symbols in code order.
function codice(lunghezze) {
  const quanti = new Uint16Array(16);
  for (const l of lunghezze) quanti[l]++;
  quanti[0] = 0;
  const inizio = new Uint16Array(16);
  for (let l = 1; l < 16; ++l) inizio[l] = inizio[l - 1] + quanti[l - 1];
  const simboli = new Uint16Array(lunghezze.length);
  lunghezze.forEach((l, s) => {
    if (l) simboli[inizio[l]++] = s;
  });
  return { quanti, simboli };
}

const FISSO_LETTERALI = codice([...Array(144).fill(8), ...Array(112).fill(9), ...Array(24).fill(7), ...Array(8).fill(8)]);
const FISSO_DISTANZE = codice(Array(30).fill(5));

// The bytes `dati` (raw DEFLATE) expand to, `lunghezza` of them if known.
export function decomprimi(dati, lunghezza = 0) {
  let uscita = new Uint8Array(lunghezza || dati.length * 4);
  let n = 0;
  let pos = 0; // the next byte of `dati`
  let bit = 0; // bits held, from the least significant
  let tenuti = 0;

  function bits(k) {
    while (tenuti < k) {
      if (pos >= dati.length) throw new Error("decomprimi: dati finiti");
      bit |= dati[pos++] << tenuti;
      tenuti += 8;
    }
    const v = bit & ((1 << k) - 1);
    bit >>>= k;
    tenuti -= k;
    return v;
  }
  function simbolo({ quanti, simboli }) {
    let cod = 0;
    let primo = 0;
    let indice = 0;
    for (let l = 1; l < 16; ++l) {
      cod |= bits(1);
      const q = quanti[l];
      if (cod - primo < q) return simboli[indice + cod - primo];
      indice += q;
      primo = (primo + q) << 1;
      cod <<= 1;
    }
    throw new Error("decomprimi: codice non valido");
  }
  function spazio(k) {
    if (n + k <= uscita.length) return;
    const piu = new Uint8Array(Math.max(uscita.length * 2, n + k));
    piu.set(uscita.subarray(0, n));
    uscita = piu;
  }

  for (let ultimo = 0; !ultimo;) {
    ultimo = bits(1);
    const tipo = bits(2);
    if (tipo === 0) {
      bit = 0;
      tenuti = 0;
      const len = dati[pos] | (dati[pos + 1] << 8);
      pos += 4; // LEN and its complement
      spazio(len);
      uscita.set(dati.subarray(pos, pos + len), n);
      pos += len;
      n += len;
      continue;
    }
    let letterali = FISSO_LETTERALI;
    let distanze = FISSO_DISTANZE;
    if (tipo === 2) {
      const hlit = bits(5) + 257;
      const hdist = bits(5) + 1;
      const hclen = bits(4) + 4;
      const delle_lunghezze = new Array(19).fill(0);
      for (let i = 0; i < hclen; ++i) delle_lunghezze[ORDINE[i]] = bits(3);
      const cl = codice(delle_lunghezze);
      const lunghezze = [];
      while (lunghezze.length < hlit + hdist) {
        const s = simbolo(cl);
        if (s < 16) lunghezze.push(s);
        else if (s === 16) lunghezze.push(...Array(3 + bits(2)).fill(lunghezze.at(-1)));
        else if (s === 17) lunghezze.push(...Array(3 + bits(3)).fill(0));
        else lunghezze.push(...Array(11 + bits(7)).fill(0));
      }
      letterali = codice(lunghezze.slice(0, hlit));
      distanze = codice(lunghezze.slice(hlit));
    } else if (tipo === 3) {
      throw new Error("decomprimi: blocco non valido");
    }
    for (;;) {
      const s = simbolo(letterali);
      if (s < 256) {
        spazio(1);
        uscita[n++] = s;
      } else if (s === 256) {
        break;
      } else {
        const k = s - 257;
        const len = BASI_LUNGHEZZA[k] + bits(EXTRA_LUNGHEZZA[k]);
        const d = simbolo(distanze);
        const dist = BASI_DISTANZA[d] + bits(EXTRA_DISTANZA[d]);
        spazio(len);
        // Byte by byte: a copy may overlap what it writes.
        for (let i = 0; i < len; ++i, ++n) uscita[n] = uscita[n - dist];
      }
    }
  }
  return n === uscita.length ? uscita : uscita.slice(0, n);
}
