// The page away from a plain web server, in headless Chromium:
//   - the single file opened from disk runs a whole session;
//   - the site folder's index.html opened from disk says what to do;
//   - a site without sarrus.wasm says so in Italian, and "Avvia di nuovo"
//     starts the program once the file is back;
//   - after one visit the site opens and computes with no network, and a
//     new build replaces the cached one on the next visit with network;
//   - two copies of two builds on one host both open with no network.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, renameSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { apri, luogo, scheda, servi, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito, singolo, costruisci, servizio: modello } = luogo;
const { browser, chiudi } = await apri(sito);
const copie = [];
// A copy of the site that a test may change.
const copia = () => {
  const d = mkdtempSync(path.join(tmpdir(), "sarrus-sito-"));
  cpSync(sito, d, { recursive: true });
  copie.push(d);
  return d;
};
const guasto = (pagina) => pagina.evaluate(() => {
  const g = document.getElementById("guasto");
  return g.hidden ? null : g.textContent;
});

// Site folder `d` made into another build: a changed file, and the worker
// made again from the files, as the build makes it.
const nuova_versione = (d) => {
  appendFileSync(path.join(d, "pagina.js"), "\nwindow.sarrusNuovaVersione = true;\n");
  const file = readdirSync(d).filter((f) => f !== "servizio.js");
  execFileSync(process.execPath, [...process.execArgv, costruisci, "servizio", modello, path.join(d, "servizio.js"), d, ...file]);
};

const prove = {
  async "il file unico, aperto dal disco"() {
    const { pagina, attendi, incolla, schermo } = await scheda(browser);
    const altrove = [];
    pagina.on("request", (r) => { if (!r.url().startsWith("file:") && !r.url().startsWith("data:")) altrove.push(r.url()); });
    await pagina.goto(pathToFileURL(singolo).href, { waitUntil: "load" });
    await attendi(menu);
    // A calculation pasted, its result, its figure and the line's forms,
    // and back to the menu.
    for (const [incollato, risultato, punti, forme] of [
      ["r 1 2 3 4\n", "L'equazione della retta e' : -2x +2y = 2", "P1 1 2,P2 3 4", "implicita 1 -1 1,esplicita 1 1"],
      ["a 0 0 4 0 0 3\n", "Il valore dell'area del triangolo e' = 6", "V1 0 0,V2 4 0,V3 0 3", ""]]) {
      await incolla(incollato);
      await attendi(pausa);
      await pagina.keyboard.press("Enter");
      await attendi(risultato);
      await attendi(pausa);
      assert.equal(await pagina.evaluate(() => [...document.querySelectorAll("#figura circle.punto")]
        .map((c) => `${c.dataset.nome} ${c.dataset.x} ${c.dataset.y}`).join(",")), punti);
      assert.equal(await pagina.evaluate(() => [...document.querySelectorAll("#figura [data-forma]")]
        .map((e) => [e.dataset.forma, ...(e.dataset.forma === "implicita" ? [e.dataset.a, e.dataset.b, e.dataset.c] : [e.dataset.m, e.dataset.q])].join(" "))
        .join(",")), forme);
      await pagina.keyboard.press("Enter");
      await attendi(menu);
    }
    await pagina.keyboard.type("e");
    await pagina.keyboard.press("Enter");
    await attendi("Programma terminato");
    await pagina.keyboard.press("Enter");
    await pagina.waitForFunction(() => !document.getElementById("conclusione").hidden, { timeout: 5000 });
    assert.equal(await guasto(pagina), null);
    assert.ok(!(await schermo()).includes("Scelta non consentita"));
    assert.deepEqual(altrove, [], "nothing fetched");
    assert.equal(await pagina.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    await pagina.close();
  },

  async "la cartella, aperta dal disco"() {
    const { pagina } = await scheda(browser);
    await pagina.goto(pathToFileURL(path.join(sito, "index.html")).href, { waitUntil: "load" });
    // It runs, or it says what to do: never a silent box.
    await pagina.waitForFunction((m) => !document.getElementById("guasto").hidden ||
                                        document.querySelector(".xterm-rows")?.innerText.includes(m),
                                 { timeout: 10000 }, menu);
    const g = await guasto(pagina);
    if (g !== null) assert.match(g, /sarrus\.html/);
    await pagina.close();
  },

  async "senza sarrus.wasm, poi di nuovo con"() {
    const d = copia();
    renameSync(path.join(d, "sarrus.wasm"), path.join(d, "sarrus.wasm.via"));
    const servito = await servi(d);
    try {
      const { pagina, attendi } = await scheda(browser);
      await pagina.goto(servito.base, { waitUntil: "load" });
      await pagina.waitForFunction(() => !document.getElementById("guasto").hidden, { timeout: 10000 });
      assert.match(await guasto(pagina), /^Il programma non si è caricato \(sarrus\.wasm: 404\)/);
      assert.ok(await pagina.evaluate(() => !document.getElementById("riavvia").closest("[hidden]")));
      renameSync(path.join(d, "sarrus.wasm.via"), path.join(d, "sarrus.wasm"));
      await pagina.click("#riavvia");
      await attendi(menu);
      assert.equal(await guasto(pagina), null);
      await pagina.close();
    } finally {
      await servito.chiudi();
    }
  },

  // What stops the program from starting, each said in Italian.
  async "un browser a cui manca qualcosa"() {
    const casi = [
      { nome: "senza WebAssembly", prima: () => { delete window.WebAssembly; }, atteso: /non esegue WebAssembly/ },
      { nome: "senza xterm.js", togli: "xterm.js", atteso: /Una parte della pagina non si è caricata/ },
      { nome: "senza sarrus.js", togli: "sarrus.js", atteso: /Una parte della pagina non si è caricata/ },
      { nome: "senza pagina.js", togli: "pagina.js", atteso: /^Questo browser non riesce ad avviare il programma/ },
    ];
    for (const c of casi) {
      const d = copia();
      if (c.togli) rmSync(path.join(d, c.togli));
      const servito = await servi(d);
      try {
        const { pagina } = await scheda(browser);
        if (c.prima) await pagina.evaluateOnNewDocument(c.prima);
        await pagina.goto(servito.base, { waitUntil: "load" });
        await pagina.waitForFunction(() => !document.getElementById("guasto").hidden, { timeout: 10000 });
        assert.match(await guasto(pagina), c.atteso, c.nome);
        // Where the page's script runs, the focus goes to «Avvia di nuovo».
        if (c.togli !== "pagina.js") {
          assert.equal(await pagina.evaluate(() => document.activeElement?.id), "riavvia", `${c.nome}: il fuoco`);
        }
        await pagina.close();
      } finally {
        await servito.chiudi();
      }
    }
  },

  // Two copies of the page on one host, of two builds (a class's page and
  // a test copy): each keeps its own files, and both open with no network.
  // A cache named as before names carried their scope goes with its own
  // copy's first visit, and only with it.
  async "due copie sullo stesso sito, senza rete"() {
    const radice = mkdtempSync(path.join(tmpdir(), "sarrus-radice-"));
    copie.push(radice);
    const nomi = ["sarrus", "sarrus-prova"];
    for (const n of nomi) cpSync(sito, path.join(radice, n), { recursive: true });
    const prova = path.join(radice, "sarrus-prova");
    nuova_versione(prova);
    const servito = await servi(radice);
    const indirizzo = (n) => `${servito.base}${n}/`;
    const di_prima = ["sarrus-0123456789abcdef", "sarrus-fedcba9876543210"];
    try {
      const { pagina, attendi } = await scheda(browser);
      await pagina.goto(`${indirizzo("sarrus")}manifest.webmanifest`);
      await pagina.evaluate(async (vecchi, pagine) => {
        for (let i = 0; i < 2; ++i) await (await caches.open(vecchi[i])).put(pagine[i], new Response("di prima"));
      }, di_prima, nomi.map(indirizzo));
      const chiavi = () => pagina.evaluate(() => caches.keys());
      const visita = async (n) => {
        await pagina.goto(indirizzo(n), { waitUntil: "load" });
        await attendi(menu);
        await pagina.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
      };
      await visita("sarrus");
      let c = await chiavi();
      assert.ok(!c.includes(di_prima[0]) && c.includes(di_prima[1]), `dopo la prima copia: ${c}`);
      await visita("sarrus-prova");
      c = await chiavi();
      assert.equal(c.length, 2, `dopo la seconda copia: ${c}`);
      for (const n of nomi) assert.ok(c.some((k) => k.startsWith(`sarrus ${indirizzo(n)} `)), `la cache di ${n}: ${c}`);

      servito.rete(false);
      for (const n of nomi) {
        await pagina.goto(indirizzo(n), { waitUntil: "load" });
        await attendi(menu);
        assert.equal(await guasto(pagina), null, n);
        assert.equal(await pagina.evaluate(() => window.sarrusNuovaVersione === true), n === "sarrus-prova", `${n}: i suoi file`);
      }
      await pagina.close();
    } finally {
      await servito.chiudi();
    }
  },

  // A page that an older build's worker served, still open when a newer
  // build's worker takes over, never runs a file of the newer build: a load
  // it tries again asks for a reload instead.
  async "una pagina aperta mentre arriva una nuova versione"() {
    const d = copia();
    const servito = await servi(d);
    try {
      const prima = await scheda(browser);
      await prima.pagina.goto(servito.base, { waitUntil: "load" });
      await prima.attendi(menu);
      await prima.pagina.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
      // Open again, controlled, with its program's first load failing.
      const vecchia = await scheda(browser);
      await vecchia.pagina.evaluateOnNewDocument(() => {
        const originale = window.fetch;
        let volte = 0;
        window.fetch = (r, ...resto) => (String(r).endsWith("sarrus.wasm") && volte++ === 0
          ? Promise.reject(new TypeError("rete")) : originale(r, ...resto));
      });
      await vecchia.pagina.goto(servito.base, { waitUntil: "load" });
      await vecchia.pagina.waitForFunction(() => !document.getElementById("guasto").hidden, { timeout: 10000 });
      assert.equal(await vecchia.pagina.evaluate(() => navigator.serviceWorker.controller !== null), true);

      nuova_versione(d);
      const cambiato = vecchia.pagina.evaluate(() => new Promise((s) =>
        navigator.serviceWorker.addEventListener("controllerchange", () => s(true), { once: true })));
      await prima.pagina.reload({ waitUntil: "load" });
      assert.equal(await cambiato, true);
      await vecchia.pagina.click("#riavvia");
      await vecchia.pagina.waitForFunction(() => /nuova versione/.test(document.getElementById("guasto").textContent),
                                           { timeout: 10000 });
      assert.equal(await vecchia.pagina.evaluate(() => document.getElementById("conclusione").hidden), false);
      await prima.pagina.close();
      await vecchia.pagina.close();
    } finally {
      await servito.chiudi();
    }
  },

  async "senza rete dopo una visita, e una nuova versione"() {
    const d = copia();
    const servito = await servi(d);
    try {
      const { pagina, attendi, incolla } = await scheda(browser);
      await pagina.goto(servito.base, { waitUntil: "load" });
      await attendi(menu);
      await pagina.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
      const primo = await pagina.evaluate(() => caches.keys());
      assert.equal(primo.length, 1);
      // Installable as an app: the browser's own verdict on the manifest.
      const cdp = await pagina.createCDPSession();
      const manifest = await cdp.send("Page.getAppManifest");
      assert.deepEqual(manifest.errors, [], "manifest");
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, [], "installable");
      await cdp.detach();
      // What the worker did not keep still comes from the network.
      writeFileSync(path.join(d, "altro.txt"), "dalla rete");
      assert.equal(await pagina.evaluate(() => fetch("altro.txt").then((r) => r.text())), "dalla rete");

      servito.rete(false);
      await pagina.reload({ waitUntil: "load" });
      await attendi(menu);
      await incolla("a 0 0 4 0 0 3\n");
      await attendi(pausa);
      await pagina.keyboard.press("Enter");
      await attendi("Il valore dell'area del triangolo e' = 6");
      servito.rete(true);

      // Another build.
      nuova_versione(d);
      // The next visit finds the new build; the worker's swap follows it.
      await pagina.reload({ waitUntil: "load" });
      await pagina.waitForFunction(async (vecchia) => {
        const k = await caches.keys();
        return k.length === 1 && k[0] !== vecchia;
      }, { polling: "raf", timeout: 10000 }, primo[0]).catch(() => {});
      const dopo = await pagina.evaluate(() => caches.keys());
      assert.equal(dopo.length, 1, `caches: ${dopo}`);
      assert.notEqual(dopo[0], primo[0]);
      await pagina.reload({ waitUntil: "load" });
      // The session kept comes back, at the area's result.
      await attendi("Il valore dell'area del triangolo e' = 6");
      assert.equal(await pagina.evaluate(() => window.sarrusNuovaVersione), true, "the new build's files");
      await pagina.close();
    } finally {
      await servito.chiudi();
    }
  },
};

after(async () => {
  await chiudi();
  for (const d of copie) rmSync(d, { recursive: true, force: true });
});
for (const [nome, f] of Object.entries(prove)) test(nome, f);
