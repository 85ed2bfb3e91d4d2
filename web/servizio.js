// The page's service worker: the whole site kept on the first visit, so
// that the program opens again with no network. Caches belong to the whole
// origin, and one host may serve several copies of the page (a class's and
// a test copy, two teachers' pages): so the cache's name carries this
// copy's scope as well as the build's fingerprint, and a new build drops
// only its own copy's older caches, never another copy's.
"use strict";
const sito = `sarrus ${self.registration.scope} `;
const cache = sito + "@IMPRONTA@";
const file = @FILE@;

self.addEventListener("install", (e) => {
  e.waitUntil(
    caches.open(cache)
      .then((c) => c.addAll(file.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

// Before names carried their scope a cache was named "sarrus-" and the
// fingerprint alone: such a cache is this copy's if it holds this copy's
// page.
const nostro_di_prima = (n) => /^sarrus-[0-9a-f]{16}$/.test(n) &&
  caches.open(n).then((c) => c.match(self.registration.scope)).then((r) => r !== undefined);

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches.keys()
      .then((nomi) => Promise.all(nomi.map(async (n) => {
        if ((n.startsWith(sito) && n !== cache) || (await nostro_di_prima(n))) await caches.delete(n);
      })))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(
    caches.open(cache)
      .then((c) => c.match(e.request, { ignoreSearch: true }))
      .then((r) => r || fetch(e.request)));
});
