// The site served on 127.0.0.1 and opened in Debian's headless Chromium,
// with what the browser tests and the page benchmark all need: a tab that
// keeps every byte the program writes, and the driver's steps (guida.mjs)
// under the names the tests have long used.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { guida } from "./guida.mjs";
import { incolla_nella_pagina, lancia } from "./motori.mjs";
import { GENERI } from "../moduli/programma/programma.js";

// For scripts outside web/, which cannot find the package themselves.
import { KnownDevices } from "puppeteer-core";
export { KnownDevices, PredefinedNetworkConditions } from "puppeteer-core";
export { incolla_nella_pagina };
export { guida, luogo } from "./guida.mjs";
// The screens the tests expect (schermate.mjs), and the menu's question
// and the pause as the terminal shows them.
export { schermate, testo_menu, testo_pausa } from "./schermate.mjs";

const tipi = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
               ".webmanifest": "application/manifest+json", ".png": "image/png" };

// The site folder on a port of 127.0.0.1, as a static host serves it
// (gzip-compressed, if asked, for a browser that takes it), with `altri`
// files beside it ({ name: bytes }): `rete(false)` makes it unreachable
// (every connection dropped), `inviati()` counts the bytes of the bodies
// sent so far, `chiudi` stops it.
export async function servi(sito, { gzip = false, altri = {} } = {}) {
  let acceso = true;
  let inviati = 0;
  const server = createServer(async (richiesta, risposta) => {
    if (!acceso) {
      richiesta.socket.destroy();
      return;
    }
    let nome = path.normalize(decodeURIComponent(new URL(richiesta.url, "http://x").pathname)).replace(/^\/+/, "");
    if (nome === "" || nome.endsWith("/")) nome += "index.html";
    try {
      const dati = altri[nome] ?? await readFile(path.join(sito, nome));
      const intestazioni = { "Content-Type": tipi[path.extname(nome)] ?? "application/octet-stream" };
      if (gzip && /\bgzip\b/.test(richiesta.headers["accept-encoding"] ?? "")) {
        intestazioni["Content-Encoding"] = "gzip";
        risposta.writeHead(200, intestazioni);
        const compressi = gzipSync(dati);
        inviati += compressi.length;
        risposta.end(compressi);
        return;
      }
      risposta.writeHead(200, intestazioni);
      inviati += dati.length;
      risposta.end(dati);
    } catch {
      risposta.writeHead(404);
      risposta.end();
    }
  });
  await new Promise((s) => server.listen(0, "127.0.0.1", s));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const chiudi = () => new Promise((s) => {
    server.close(s);
    server.closeAllConnections();
  });
  const rete = (si) => {
    acceso = si;
    if (!si) server.closeAllConnections();
  };
  return { base, chiudi, rete, inviati: () => inviati };
}

// The site served, and a browser: `chiudi` ends both.
export async function apri(sito, opzioni) {
  const { base, chiudi: ferma, inviati } = await servi(sito, opzioni);
  const profilo = mkdtempSync(path.join(tmpdir(), "sarrus-chromium-"));
  const browser = await lancia("chromium", profilo);
  const chiudi = async () => {
    await browser.close();
    await ferma();
    rmSync(profilo, { recursive: true, force: true });
  };
  return { base, browser, chiudi, inviati };
}

// A browser context of its own (no cache, no storage). Chromium now and
// then answers the first request for one, right after another was closed,
// with "Session with given id not found": once it has answered a request
// sent after that one (so has done with the closing), asked again, it
// makes it.
export async function contesto_nuovo(browser) {
  for (let tentativo = 0; ; ++tentativo) {
    try {
      return await browser.createBrowserContext();
    } catch (e) {
      if (tentativo === 2 || !/Session with given id not found/.test(String(e))) throw e;
      await browser.version();
    }
  }
}

// A new tab (in `contesto`, a browser context, if given) that keeps every
// byte the program writes in window.uscitaDelProgramma, and the driver's
// steps on it (`passi`, and a few of them by their own names).
export async function scheda(browser, contesto = browser) {
  const pagina = await contesto.newPage();
  await pagina.setViewport({ width: 1000, height: 900 });
  await pagina.evaluateOnNewDocument((riempimento) => {
    // The page's test hook: its terminal at window.sarrus.terminale.
    window.sarrus = { prove: true };
    window.uscitaDelProgramma = "";
    let crea;
    Object.defineProperty(window, "creaSarrus", {
      configurable: true,
      get: () => crea && ((opzioni) => {
        const scrivi = opzioni.sarrusScrivi;
        // A replay's run with no screen, to find where it stops, is not the session's.
        if (opzioni.sarrusMuto) return crea(opzioni);
        // Its own bytes: without the pieces that fill a row before a word
        // carried to the next row of a narrow screen.
        // (Each piece is 8 bytes: its kind, then its count of bytes in the
        // last four, as pezzi_di reads them.)
        opzioni.sarrusScrivi = (fd, byte, coppie) => {
          const numeri = new DataView(coppie.buffer, coppie.byteOffset, coppie.length);
          for (let i = 0, da = 0; i < coppie.length; i += 8) {
            const n = numeri.getUint32(i + 4, true);
            if (coppie[i] !== riempimento) window.uscitaDelProgramma += new TextDecoder().decode(byte.subarray(da, da + n));
            da += n;
          }
          return scrivi(fd, byte, coppie);
        };
        return crea(opzioni);
      }),
      set: (f) => { crea = f; },
    });
  }, GENERI.indexOf("riempimento"));
  const passi = guida(pagina, { limite_ms: 5000 });
  return { pagina, passi, schermo: passi.schermo, attendi: passi.attendi, incolla: passi.incolla };
}

// Until the program waits for keys with all it wrote on the terminal
// (the page's test hook, `sarrus.prove`): nothing more comes unless a key does.
export const aspetta_tasti = (pagina) => guida(pagina, { limite_ms: 5000 }).aspetta_fermo();

// A person answering the program: on a desktop by typing on the terminal;
// on a phone (a Pixel 5) in the page's field, with the on-screen keyboard's
// text and Enter. `prepara(pagina)` before the page loads; `rispondi`
// a line and Enter; `tasto` what ends a pause; `torna` back to the terminal.
export function chi_risponde(dove) {
  const passi = (pagina) => guida(pagina, { chi: dove });
  return {
    prepara: (pagina) => (dove === "desktop" ? pagina.setViewport({ width: 1280, height: 900 }) : pagina.emulate(KnownDevices["Pixel 5"])),
    rispondi: (pagina, testo) => passi(pagina).rispondi(testo),
    tasto: (pagina) => passi(pagina).finisci_la_pausa(),
    torna: (pagina) => (dove === "desktop" ? pagina.click("#terminale") : passi(pagina).tocca("#terminale")),
  };
}

// A script for a page, before it loads (`evaluateOnNewDocument`): what the
// live region says (the page's, or the walk-through's own while it is
// open), each time its text changes to something, kept in window.detto.
export function ascolta() {
  window.detto = [];
  document.addEventListener("DOMContentLoaded", () => {
    new MutationObserver((cambi) => {
      const regioni = new Set(cambi.map((c) => (c.target.nodeType === 1 ? c.target : c.target.parentElement)?.closest("[role=status]")));
      for (const a of regioni) {
        const t = a?.textContent.trim();
        if (t) window.detto.push(t);
      }
    }).observe(document.body, { childList: true, characterData: true, subtree: true });
  });
}
