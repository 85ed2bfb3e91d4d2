// The visit kept in the browser's storage, under node with stand-ins for
// the storage: where each copy of the site keeps it, the words that offer
// it to a new tab, what is let go past the bound, storage refused, what
// the run keeps of what the program was given, and the keys that make
// each result of the list again.
import assert from "node:assert/strict";
import { test } from "node:test";
import { leggi } from "../moduli/sessione/collegamento.js";
import { crea_registro } from "../moduli/sessione/registro.js";
import { chiave_di, corsa_vuota, crea_visita, da_testo, entro, ha_qualcosa, in_parole, MESSAGGIO_RIFIUTATA,
         MESSAGGIO_TAGLIATA } from "../moduli/sessione/visita.js";

const utf8 = new TextEncoder();
const P = (punto, t, pausa = false) => ({ punto, byte: utf8.encode(t), pausa });
const pezzi = (eventi) => eventi.map((e) => `${e.punto}${e.pausa ? "p" : ""} ${new TextDecoder().decode(e.byte)}`);
const record = (n) => ({ calcolo: "A", testo: String(n), riga: "x".repeat(100) });

test("ogni copia del sito la sua visita", () => {
  const casi = [
    ["https://scuola.it/sarrus/", "https://scuola.it/sarrus/index.html?x=1#sessione=AQ", true],
    // A link's parameters may hold a slash: still the same copy.
    ["https://scuola.it/sarrus/", "https://scuola.it/sarrus/#sessione=AQ&da=a/b", true],
    ["https://scuola.it/sarrus/", "https://scuola.it/sarrus/prova/", false],
    ["https://scuola.it/sarrus/", "https://scuola.it/sarrus-prova/", false],
    ["file:///home/a/sarrus.html", "file:///home/a/sarrus.html#sessione=AQ", true],
    ["file:///home/a/sarrus.html", "file:///home/b/sarrus.html", false],
  ];
  for (const [a, b, stessa] of casi) assert.equal(chiave_di(a) === chiave_di(b), stessa, `${a} ${b}`);
});

test("la visita offerta a una scheda nuova, in parole", () => {
  const visita = (inizio, quanti) => ({ inizio, corse: [{ ...corsa_vuota(), risultati: quanti.slice(0, 1) }, { ...corsa_vuota(), risultati: quanti.slice(1) }] });
  const casi = [
    ["2026-12-17T08:00:00", "2026-12-17T23:59:00", [1, 2], "Riprendi la sessione di oggi, 2 risultati"],
    ["2026-12-31T23:30:00", "2027-01-01T00:10:00", [1], "Riprendi la sessione di ieri, 1 risultato"],
    ["2026-12-15T10:00:00", "2026-12-17T10:00:00", [], "Riprendi la sessione del 15 dicembre, senza risultati"],
    ["2026-12-30T10:00:00", "2027-01-02T10:00:00", [1, 2, 3], "Riprendi la sessione del 30 dicembre 2026, 3 risultati"],
  ];
  for (const [inizio, adesso, quanti, atteso] of casi) {
    assert.equal(in_parole(visita(new Date(inizio).toISOString(), quanti), new Date(adesso)), atteso);
  }
});

test("la visita offerta dopo il cambio dell'ora, in Italia", (t) => {
  // The tests run in UTC, where every day has 24 hours: here the clock
  // goes on an hour on 29 March 2026 (a day of 23 hours) and back on 25
  // October (25 hours). Days are counted between midnights, rounded.
  const zona = process.env.TZ;
  process.env.TZ = "Europe/Rome";
  t.after(() => {
    if (zona === undefined) delete process.env.TZ;
    else process.env.TZ = zona;
  });
  assert.equal(new Date(2026, 2, 30) - new Date(2026, 2, 29), 23 * 3600000, "the zone is Italy's");
  const visita = (inizio) => ({ inizio: inizio.toISOString(), corse: [{ ...corsa_vuota(), risultati: [1] }] });
  const casi = [
    [new Date(2026, 2, 29, 10, 0), new Date(2026, 2, 30, 9, 0), "Riprendi la sessione di ieri, 1 risultato"],
    [new Date(2026, 2, 28, 23, 30), new Date(2026, 2, 30, 0, 30), "Riprendi la sessione del 28 marzo, 1 risultato"],
    [new Date(2026, 2, 29, 0, 10), new Date(2026, 2, 29, 23, 50), "Riprendi la sessione di oggi, 1 risultato"],
    [new Date(2026, 9, 25, 10, 0), new Date(2026, 9, 26, 9, 0), "Riprendi la sessione di ieri, 1 risultato"],
    [new Date(2026, 9, 24, 23, 30), new Date(2026, 9, 26, 0, 30), "Riprendi la sessione del 24 ottobre, 1 risultato"],
  ];
  for (const [inizio, adesso, atteso] of casi) assert.equal(in_parole(visita(inizio), adesso), atteso, `${inizio} ${adesso}`);
});

test("oltre il limite: prima i tasti delle corse di prima, poi i calcoli più vecchi, interi, poi i record più vecchi", () => {
  // A run before (2 results), and the last: three calculations, each of
  // 3 waiting points from the menu, the third begun.
  const prima = { ...corsa_vuota(), risultati: [record(1), record(2)], eventi: [P(0, "r 1 2 3 4\r"), P(1, "\r", true)] };
  const ultima = {
    risultati: [record(3), record(4)],
    eventi: [P(0, "a 0 0 4 0 0 3\r"), P(1, "\r", true), P(2, "\r", true), P(3, "r 1 2 3 4\r"), P(4, "\r", true), P(5, "\r", true),
             P(6, "a"), P(7, "\r")],
    resto: [], confini: [{ punto: 3, risultati: 1 }, { punto: 6, risultati: 2 }], tolti: 0,
  };
  const v = { id: "1", inizio: "2026-01-05T10:00:00.000Z", corse: [prima, ultima] };
  const intera = entro(v, 1e6);
  assert.equal(intera.tagliata, false);
  const corse = (testo) => da_testo(testo).corse.map((c) => ({ risultati: c.risultati.map((r) => r.testo), eventi: pezzi(c.eventi),
                                                               tolti: c.tolti }));
  const gradi = [
    // The keys of the run before go, its records stay.
    [{ risultati: ["1", "2"], eventi: [], tolti: 2 }, { risultati: ["3", "4"], eventi: pezzi(ultima.eventi), tolti: 0 }],
    // The last run from its first whole calculation's end, its waiting
    // points counted from there, its first result not made again.
    [{ risultati: ["1", "2"], eventi: [], tolti: 2 },
     { risultati: ["3", "4"], eventi: ["0 r 1 2 3 4\r", "1p \r", "2p \r", "3 a", "4 \r"], tolti: 1 }],
    [{ risultati: ["1", "2"], eventi: [], tolti: 2 }, { risultati: ["3", "4"], eventi: ["0 a", "1 \r"], tolti: 2 }],
    // Then the oldest records.
    [{ risultati: ["2"], eventi: [], tolti: 1 }, { risultati: ["3", "4"], eventi: ["0 a", "1 \r"], tolti: 2 }],
  ];
  // Each at its exact edge, and the next just past it.
  let limite = intera.testo.length - 1;
  for (const [i, atteso] of gradi.entries()) {
    const { testo, tagliata } = entro(v, limite);
    assert.ok(tagliata && testo.length <= limite, `grado ${i}`);
    assert.deepEqual(corse(testo), atteso, `grado ${i}`);
    assert.deepEqual(corse(entro(v, testo.length).testo), atteso, `grado ${i}, al limite esatto`);
    limite = testo.length - 1;
  }
  // The calculation under way is kept while it fits; when nothing fits,
  // nothing is kept.
  assert.deepEqual(corse(entro(v, 300).testo), [{ risultati: [], eventi: [], tolti: 0 }, { risultati: [], eventi: ["0 a", "1 \r"], tolti: 0 }]);
  assert.deepEqual(corse(entro(v, 100).testo), [{ risultati: [], eventi: [], tolti: 0 }]);
  assert.deepEqual(v.corse[1].risultati.map((r) => r.testo), ["3", "4"], "the visit itself is untouched");
});

test("la memoria rifiutata si dice una volta; scritta, si rilegge; dimenticata, non si offre più", () => {
  const memoria = () => {
    const m = new Map();
    return { getItem: (k) => m.get(k) ?? null, setItem: (k, t) => m.set(k, t), removeItem: (k) => m.delete(k), m };
  };
  const detti = [];
  const piena = { getItem: () => null, setItem() { throw new Error("QuotaExceededError"); }, removeItem() {} };
  const rifiutata = crea_visita({ sessione: piena, locale: memoria(), chiave: "k", avvisa: (t) => detti.push(t) });
  const v = { id: "a", inizio: "2026-01-05T10:00:00.000Z", corse: [{ ...corsa_vuota(), risultati: [record(1)], eventi: [P(0, "r"), P(2, "\r", true)] }] };
  rifiutata.scrivi(v);
  rifiutata.scrivi(v);
  assert.deepEqual(detti, [MESSAGGIO_RIFIUTATA]);
  const nessuna = crea_visita({ sessione: null, locale: null, chiave: "k", avvisa: (t) => detti.push(t) });
  nessuna.scrivi(v);
  assert.equal(nessuna.della_scheda(), null);
  assert.deepEqual(detti, [MESSAGGIO_RIFIUTATA, MESSAGGIO_RIFIUTATA]);

  const sessione = memoria();
  const locale = memoria();
  const buona = crea_visita({ sessione, locale, chiave: "k", avvisa: (t) => detti.push(t) });
  buona.scrivi(v);
  const letta = buona.della_scheda();
  assert.deepEqual(pezzi(letta.corse[0].eventi), ["0 r", "2p \r"]);
  assert.equal(ha_qualcosa(letta), true);
  assert.equal(buona.ultima().id, "a");
  // Another tab's visit, later, is the latest; this one forgets only its own.
  locale.setItem("k", locale.getItem("k").replace('"id":"a"', '"id":"b"'));
  buona.dimentica("a");
  assert.equal(buona.della_scheda(), null);
  assert.equal(buona.ultima().id, "b");
  buona.dimentica("b");
  assert.equal(buona.ultima(), null);
  // What is not a visit is none.
  sessione.setItem("k", "{");
  assert.equal(buona.della_scheda(), null);
  assert.equal(ha_qualcosa({ corse: [corsa_vuota()] }), false);
  assert.deepEqual(detti.filter((t) => t === MESSAGGIO_TAGLIATA), []);
});

test("una riga battuta a metà non si tiene; il resto di un collegamento, fino a un tasto battuto", () => {
  const r = crea_registro();
  // A link's rest from waiting point 2: not given, but kept.
  r.riprendi([P(0, "r"), P(1, "\r"), P(2, "5"), P(3, "\r")], 2);
  const chiedi = (attesa, tasti = null) => {
    const b = r.dal_collegamento(attesa) ?? utf8.encode(tasti ?? "");
    r.annota(attesa, b, false);
  };
  chiedi(true);
  chiedi(true);
  r.segna(); // the menu's answer read
  assert.deepEqual(pezzi(r.tenuto().eventi), ["0 r", "1 \r"]);
  assert.deepEqual(pezzi(r.tenuto().resto), ["2 5", "3 \r"]);
  // A look for keys typed ahead finds none: the run has not gone its way.
  chiedi(false);
  assert.deepEqual(pezzi(r.tenuto().resto), ["2 5", "3 \r"]);
  // A key typed: the rest goes, and the key, not sent, is not kept.
  chiedi(true, "7");
  assert.deepEqual(r.tenuto(), { eventi: r.tenuto().eventi, resto: [] });
  assert.deepEqual(pezzi(r.tenuto().eventi), ["0 r", "1 \r"]);
  chiedi(true, "\r");
  r.segna();
  assert.deepEqual(pezzi(r.tenuto().eventi), ["0 r", "1 \r", "2 7", "3 \r"]);
  assert.equal(leggi(r.collegamento()).eventi.length, 4);
});

// A registro as the run's, for what tenuta.js asks of it.
function registro_finto() {
  let richieste = 0;
  let attese = 0;
  return {
    chiedi(attesa) {
      ++richieste;
      if (attesa) ++attese;
    },
    richieste: () => richieste,
    attese: () => attese,
    rifacendo: () => false,
    segna() {},
    tenuto: () => ({ eventi: [], resto: [] }),
  };
}

test("una visita ripresa: i risultati che la corsa rifà non contano due volte", async () => {
  const { crea_tenuta } = await import("../moduli/sessione/tenuta.js");
  // The visit kept: the runs before the last with their results, and the
  // last with its results, the first `tolti` of which its keys, cut at a
  // whole calculation's end, no longer make. Taken back, the last run is
  // replayed and makes the others again; once the program waits, the
  // visit is kept anew, and offered with as many results as before.
  const casi = [
    { nome: "un risultato, rifatto", prima: [], ultima: ["1"], tolti: 0, elenco: [], atteso: "1 risultato" },
    { nome: "due, il primo lasciato", prima: [], ultima: ["1", "2"], tolti: 1, elenco: ["1"], atteso: "2 risultati" },
    { nome: "una corsa di prima", prima: [["1"]], ultima: ["2", "3"], tolti: 0, elenco: ["1"], atteso: "3 risultati" },
  ];
  for (const c of casi) {
    let rifacendo = false;
    const registro = { ...registro_finto(), rifacendo: () => rifacendo };
    const scritte = [];
    const t = crea_tenuta({ registro, in_pausa: () => false, scrivi: (v) => scritte.push(v) });
    const corsa = (testi, tolti = testi.length) => ({ ...corsa_vuota(), risultati: testi.map(record), tolti });
    const v = { id: "a", inizio: new Date().toISOString(), corse: [...c.prima.map((r) => corsa(r)), corsa(c.ultima, c.tolti)] };
    const ripresa = t.riprendi(v);
    assert.deepEqual(ripresa.elenco.map((r) => r.testo), c.elenco, c.nome);
    rifacendo = true;
    t.comincia(ripresa.ultima);
    for (const r of c.ultima.slice(c.tolti)) t.risultato(record(r));
    rifacendo = false;
    t.letto();
    assert.equal(in_parole(scritte.at(-1), new Date()), `Riprendi la sessione di oggi, ${c.atteso}`, c.nome);
  }
});

test("dove finisce un calcolo intero", async () => {
  const { crea_tenuta } = await import("../moduli/sessione/tenuta.js");
  // What the program does, in order: "w" a request that waits, "d" one that
  // does not, "p+"/"p-" a pause begins/ends, "r" a result, "l" a screen
  // read an answer, "a" it waits for the student (no key queued; "A" at a
  // pause).
  const casi = [
    ["al menu dopo la pausa di un risultato", "w w d p+ A w p- r d p+ A w p- a w", [{ punto: 4, risultati: 1 }]],
    // A line typed ahead answers the menu: no wait there, nor a whole calculation.
    ["una riga scritta prima, presa dal menu", "w w d p+ A w p- r d p+ A w p- l a w", []],
    ["una richiesta tra la pausa e l'attesa", "w w d p+ A w p- r d p+ A w p- w a w", []],
    ["una pausa senza risultato (una scelta sbagliata)", "w d p+ A w p- a w", []],
    ["due calcoli", "w d p+ w p- r d p+ w p- a w d p+ w p- r d p+ w p- a w",
      [{ punto: 3, risultati: 1 }, { punto: 6, risultati: 2 }]],
  ];
  for (const [nome, passi, attesi] of casi) {
    const registro = registro_finto();
    let pausa = false;
    const scritte = [];
    const t = crea_tenuta({ registro, in_pausa: () => pausa, scrivi: (v) => scritte.push(v) });
    t.comincia();
    for (const p of passi.split(" ")) {
      if (p === "w" || p === "d") registro.chiedi(p === "w");
      else if (p === "p+" || p === "p-") t.in_pausa((pausa = p === "p+"));
      else if (p === "r") t.risultato({ calcolo: "R" });
      else if (p === "l") t.letto();
      else t.attende();
    }
    assert.deepEqual(scritte.at(-1).corse.at(-1).confini, attesi, nome);
  }
});

// Each result of the list made again by its own run's keys, as its
// number among that run's results: the list's order is that of the visit
// taken back (the runs before, then the last one's results that its keys
// do not make again), then this run's.
test("i tasti che rifanno ciascun risultato dell'elenco", async () => {
  const { crea_tenuta } = await import("../moduli/sessione/tenuta.js");
  const a = [P(0, "r 1 2 3 4\r"), P(1, "\r", true), P(2, "\r", true), P(3, "a 0 0 4 0 0 3\r"), P(4, "\r", true), P(5, "\r", true)];
  const b = [P(0, "a 0 0 1 0 0 1\r"), P(1, "\r", true), P(2, "\r", true)];
  const v = {
    id: "v", inizio: "2026-01-05T10:00:00.000Z",
    corse: [
      // Its keys let go past the bound: its results stay, made by nothing.
      { ...corsa_vuota(), risultati: [record(1)], tolti: 1 },
      { ...corsa_vuota(), risultati: [record(2), record(3)], eventi: a, resto: [P(6, "e")] },
      // The last: its first calculation let go, its pieces from the end of it.
      { ...corsa_vuota(), risultati: [record(4), record(5)], eventi: b, confini: [{ punto: 3, risultati: 2 }], tolti: 1 },
    ],
  };
  const della_corsa = [P(0, "r 5 5 6 6\r")];
  const registro = { ...registro_finto(), eventi: () => della_corsa };
  const t = crea_tenuta({ registro, in_pausa: () => false, scrivi() {} });
  const ripresa = t.riprendi(v);
  t.comincia(ripresa.ultima);
  // The replay makes the last run's second result again; then a result of
  // this run's own.
  t.risultato(record(5));
  t.risultato(record(6));
  const elenco = [...ripresa.elenco, record(5), record(6)];
  const attesi = [
    [1, null],
    [2, { eventi: pezzi([...a, P(6, "e")]), risultato: 1 }],
    [3, { eventi: pezzi([...a, P(6, "e")]), risultato: 2 }],
    [4, null],
    [5, { eventi: pezzi(della_corsa), risultato: 1 }],
    [6, { eventi: pezzi(della_corsa), risultato: 2 }],
  ];
  assert.deepEqual(elenco.map((r) => Number(r.testo)), attesi.map(([n]) => n));
  for (const [i, [n, atteso]] of attesi.entries()) {
    const d = t.del_risultato(i);
    assert.deepEqual(d.eventi === null ? null : { eventi: pezzi(d.eventi), risultato: d.risultato }, atteso, `risultato ${n}`);
  }
  assert.equal(t.del_risultato(attesi.length).eventi, null, "oltre l'ultimo");
});
