// The page's service worker: the whole site kept on the first visit, so
// that the program opens again with no network. The cache's name carries
// the build's fingerprint: a new build is a new worker, which fetches the
// new files and drops the old ones.
"use strict";
const cache = "sarrus-@IMPRONTA@";
const file = @FILE@;

self.addEventListener("install", (e) => {
  e.waitUntil(
    caches.open(cache)
      .then((c) => c.addAll(file.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(
    caches.keys()
      .then((nomi) => Promise.all(nomi.filter((n) => n.startsWith("sarrus-") && n !== cache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (e) => {
  if (e.request.method !== "GET") return;
  e.respondWith(
    caches.open(cache)
      .then((c) => c.match(e.request, { ignoreSearch: true }))
      .then((r) => r || fetch(e.request)));
});
