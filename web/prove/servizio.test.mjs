// The service worker's caches, under node: the built servizio.js run with
// stand-ins for the worker's scope and the origin's caches. One host may
// serve copies of the page inside each other (/sarrus/ and /sarrus/prova/):
// a copy's new build drops its own older caches and never another's.
// SARRUS_SITO names the built site.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";

const codice = readFileSync(path.join(process.env.SARRUS_SITO, "servizio.js"), "utf8");
const impronta = /"([0-9a-f]{16})"/.exec(codice)[1];

// The caches left once the worker of the copy at `scope` activates, from
// `cache` ({ name: [addresses kept in it] }).
async function dopo_l_attivazione(scope, cache) {
  const c = new Map(Object.entries(cache).map(([n, indirizzi]) => [n, new Set(indirizzi)]));
  const caches = {
    keys: async () => [...c.keys()],
    open: async (n) => {
      if (!c.has(n)) c.set(n, new Set());
      return { match: async (u) => (c.get(n).has(String(u)) ? {} : undefined), addAll: async () => {} };
    },
    delete: async (n) => c.delete(n),
  };
  const eventi = {};
  const self = { registration: { scope }, addEventListener: (tipo, f) => (eventi[tipo] = f), skipWaiting() {},
                 clients: { claim: async () => {} } };
  vm.runInNewContext(codice, { self, caches, Request: class {}, fetch() {} });
  let fatto;
  eventi.activate({ waitUntil: (p) => (fatto = p) });
  await fatto;
  return [...c.keys()].sort();
}

test("le cache di copie una dentro l'altra", async (t) => {
  const A = "http://127.0.0.1:8000/sarrus/";
  const B = "http://127.0.0.1:8000/sarrus/prova/";
  const nuova = (s) => `sarrus ${s} ${impronta}`;
  const vecchia = (s) => `sarrus ${s} 0123456789abcdef`;
  const tutte = {
    [nuova(A)]: [A], [vecchia(A)]: [A], [vecchia(B)]: [B], [nuova(B)]: [B],
    // Named as before the scope was in the name: whose it is, is told by the page it holds.
    "sarrus-00000000000000aa": [A], "sarrus-00000000000000bb": [B],
    "sarrus http://127.0.0.1:8000/altro/ fedcba9876543210": [], "un'altra applicazione": [],
  };
  const casi = [
    { nome: "la copia esterna", scope: A, tolte: [vecchia(A), "sarrus-00000000000000aa"] },
    { nome: "la copia interna", scope: B, tolte: [vecchia(B), "sarrus-00000000000000bb"] },
  ];
  for (const c of casi) {
    await t.test(c.nome, async () => {
      const attese = Object.keys(tutte).filter((n) => !c.tolte.includes(n)).sort();
      assert.deepEqual(await dopo_l_attivazione(c.scope, tutte), attese);
    });
  }
});
