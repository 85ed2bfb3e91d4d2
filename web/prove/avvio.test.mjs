// How a run starts, under node with the run's own record: which run
// starts (the tab's visit, a link, or none), with which keys at which
// waiting points and where the replay stops, the words that say it, the
// walk-through a link's step opens, a start replaced by a later one, and
// when leaving the run would lose results.
import assert from "node:assert/strict";
import { test } from "node:test";
import { crea_avvio, riprende_la_scheda } from "../moduli/sessione/avvio.js";
import { codifica, codifica_eventi, MESSAGGIO_NON_VALIDO } from "../moduli/sessione/collegamento.js";
import { crea_registro } from "../moduli/sessione/registro.js";

const utf8 = new TextEncoder();
const testo = (b) => new TextDecoder().decode(b);
const P = (punto, t, pausa = false) => ({ punto, byte: utf8.encode(t), pausa });
const W = (t) => ({ attesa: true, byte: utf8.encode(t) });
const D = (t = "") => ({ attesa: false, byte: utf8.encode(t) });
const pezzi = (eventi) => eventi.map((e) => `${e.punto}${e.pausa ? "p" : ""} ${testo(e.byte)}`);

// A start-up with the run's record, `gia` results in the list, and a
// stand-in for what the visit keeps: the run each start begins with.
function banco(gia = 0) {
  const registro = crea_registro();
  const cominciate = [];
  const avvio = crea_avvio({ registro, tieni: { comincia: (r) => cominciate.push(r) }, nell_elenco: () => gia });
  // What the program gets at each of `n` waiting points (null: the keys typed).
  const date = (n) => Array.from({ length: n }, () => {
    const b = registro.dal_collegamento(true);
    if (b !== null) registro.annota(true, b);
    return b && testo(b);
  });
  return { registro, cominciate, avvio, date };
}

// A link of a line and an area, each ended at its pause.
const retta_e_area = [P(0, "r 1 2 3 4\r"), P(1, "\r", true), P(2, "a 0 0 4 0 0 3\r"), P(3, "\r", true)];
const visita = { eventi: [P(0, "r"), P(1, "1 2 3 4\r")], resto: [P(2, "\r", true), P(3, "q")], risultati: [{}, {}], tolti: 1, confini: [] };

test("quale corsa parte, con quali tasti, e che cosa dice la nota", async (t) => {
  const casi = [
    { nome: "nessun tasto", date: 1, attese: [null], nota: null },
    // Two results in the list; the run's two records, one its keys no
    // longer make: four in all. Its rest is not given, but kept.
    { nome: "la visita della scheda, fino al suo punto esatto", gia: 3, visita, date: 3, attese: ["r", "1 2 3 4\r", null],
      resto: ["2p \r", "3 q"], nota: "La sessione è ripresa dove era rimasta, con 4 risultati." },
    { nome: "un collegamento, fino alla pausa dell'ultimo risultato", collegamento: codifica_eventi(retta_e_area),
      fermata: { fino_a: 3, risultati: 2 }, trovati: pezzi(retta_e_area), date: 4, attese: ["r 1 2 3 4\r", "\r", "a 0 0 4 0 0 3\r", null], resto: ["3p \r"],
      nota: "Questa è una sessione rifatta da un collegamento, con 2 risultati: il programma si ferma alla pausa dell'ultimo." },
    { nome: "un collegamento della versione 1, senza risultati", collegamento: codifica([W("r"), W("\r"), D(), W("q")]),
      fermata: { fino_a: Infinity, risultati: 0 }, trovati: ["0 r", "1 \r", "2p q"], date: 4, attese: ["r", "\r", "q", null], resto: [],
      nota: "Questa è una sessione rifatta da un collegamento, senza risultati." },
    { nome: "un collegamento con un risultato", collegamento: codifica_eventi(retta_e_area.slice(0, 2)), fermata: { fino_a: Infinity, risultati: 1 },
      trovati: pezzi(retta_e_area.slice(0, 2)), date: 3, attese: ["r 1 2 3 4\r", "\r", null], resto: [],
      nota: "Questa è una sessione rifatta da un collegamento, con 1 risultato: il programma si ferma alla pausa dell'ultimo." },
    { nome: "un collegamento illeggibile: nessun tasto", collegamento: "sessione=AQ", errore: MESSAGGIO_NON_VALIDO, date: 1, attese: [null],
      nota: null },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const { registro, cominciate, avvio, date } = banco(c.gia);
      if (c.visita) avvio.visita(c.visita);
      if (c.collegamento) assert.equal(avvio.collegamento(c.collegamento), c.errore ?? null);
      const trovate = [];
      const nota = await avvio.comincia(avvio.parte(), async (eventi) => {
        trovate.push(pezzi(eventi));
        return c.fermata;
      });
      assert.equal(nota, c.nota);
      assert.deepEqual(cominciate, [c.visita ?? null]);
      // Where the replay stops is found once, with all the link's keys.
      assert.deepEqual(trovate, c.trovati ? [c.trovati] : []);
      assert.deepEqual(date(c.date), c.attese);
      if (c.resto) assert.deepEqual(pezzi(registro.tenuto().resto), c.resto);
      assert.equal(registro.rifacendo(), false);
    });
  }
});

test("la nota di una visita ripresa, a ogni numero di risultati", async () => {
  const casi = [
    [0, 0, 0, "La sessione è ripresa dove era rimasta, con nessun risultato."],
    // Its one record is one its keys no longer make, in the list already.
    [1, 1, 1, "La sessione è ripresa dove era rimasta, con 1 risultato."],
    [1, 0, 0, "La sessione è ripresa dove era rimasta, con 1 risultato."],
    [0, 2, 0, "La sessione è ripresa dove era rimasta, con 2 risultati."],
  ];
  for (const [gia, risultati, tolti, atteso] of casi) {
    const { avvio } = banco(gia);
    avvio.visita({ eventi: [], resto: [], risultati: Array(risultati).fill({}), tolti, confini: [] });
    assert.equal(await avvio.comincia(avvio.parte(), () => assert.fail("a visit is replayed whole")), atteso, `${gia} ${risultati} ${tolti}`);
  }
});

test("il passo che apre un collegamento, dopo i risultati dell'elenco", async (t) => {
  // Two results in the list already; the link's run makes two more, the
  // third and fourth of the list.
  const casi = [
    ["passo=3&risultato=1", [[3, null], [4, { indice: 2, passo: 3 }], [4, null]]],
    ["passo=5", [[4, { indice: 3, passo: 5 }]]],
    ["passo=2&risultato=2", [[3, null], [5, null], [4, { indice: 3, passo: 2 }]]],
    ["passo=0", [[4, null]]],
    ["risultato=1", [[4, null]]],
  ];
  for (const [parametri, aperture] of casi) {
    await t.test(parametri, async () => {
      const { avvio } = banco(2);
      avvio.collegamento(`${codifica_eventi(retta_e_area)}&${parametri}`);
      await avvio.comincia(avvio.parte(), async () => ({ fino_a: 3, risultati: 2 }));
      for (const [risultati, atteso] of aperture) {
        const p = avvio.passo_da_aprire(risultati);
        assert.deepEqual(p && { indice: p.indice, passo: p.passo }, atteso, `${risultati} risultati`);
      }
    });
  }
  // A run started before the step opened: the step is the old run's.
  const { avvio } = banco(2);
  avvio.collegamento(`${codifica_eventi(retta_e_area)}&passo=3`);
  await avvio.comincia(avvio.parte(), async () => ({ fino_a: 3, risultati: 2 }));
  await avvio.comincia(avvio.parte(), () => assert.fail("no link for the second run"));
  assert.equal(avvio.passo_da_aprire(4), null);
});

test("una corsa che ne sostituisce una che sta ancora partendo", async () => {
  // The link's replay is still being found when «Avvia di nuovo» starts
  // another run: that one starts with no keys, and the older gives the
  // program nothing, opens no step and says nothing.
  const { registro, avvio, date } = banco();
  avvio.collegamento(`${codifica_eventi(retta_e_area)}&passo=1`);
  let trovata;
  const prima = avvio.comincia(avvio.parte(), () => new Promise((s) => (trovata = s)));
  const seconda = avvio.parte();
  assert.equal(await avvio.comincia(seconda, () => assert.fail("the link was the first run's")), null);
  trovata({ fino_a: 3, risultati: 2 });
  assert.equal(await prima, undefined);
  assert.equal(registro.rifacendo(), false);
  assert.deepEqual(date(1), [null]);
  assert.equal(avvio.passo_da_aprire(2), null);
});

test("i risultati non ancora conservati", async () => {
  const { registro, avvio, date } = banco();
  avvio.collegamento(codifica_eventi(retta_e_area.slice(0, 2)));
  await avvio.comincia(avvio.parte(), async () => ({ fino_a: Infinity, risultati: 1 }));
  // The link's own result is kept in it.
  date(1);
  assert.equal(registro.rifacendo(), true);
  assert.equal(avvio.risultato(), false);
  assert.equal(avvio.da_conservare(), false);
  date(1);
  assert.equal(avvio.risultato(), true);
  assert.equal(avvio.da_conservare(), true);
  avvio.conservata();
  assert.equal(avvio.da_conservare(), false);
  avvio.risultato();
  // A new run has none of its own.
  await avvio.comincia(avvio.parte(), () => assert.fail("no link"));
  assert.equal(avvio.da_conservare(), false);
});

test("una scheda che riprende la sua visita, o il collegamento nel suo indirizzo", () => {
  const casi = [
    ["navigate", "#sessione=AQ", false, false],
    ["navigate", "", false, true],
    ["navigate", "#", false, true],
    ["reload", "#sessione=AQ", false, true],
    ["back_forward", "#sessione=AQ", false, true],
    // Discarded by the browser and loaded again: the same tab.
    ["navigate", "#sessione=AQ", true, true],
  ];
  for (const [navigazione, frammento, scartata, atteso] of casi) {
    assert.equal(riprende_la_scheda(navigazione, frammento, scartata), atteso, `${navigazione} ${frammento} ${scartata}`);
  }
});
