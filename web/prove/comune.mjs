// The site served on 127.0.0.1 and opened in Debian's headless Chromium,
// with what the browser test and the page benchmark both need: waiting
// for a text on the terminal, pasting, and every byte the program writes.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { incolla_nella_pagina, lancia } from "./motori.mjs";

// For scripts outside web/, which cannot find the package themselves.
import { KnownDevices } from "puppeteer-core";
export { KnownDevices, PredefinedNetworkConditions } from "puppeteer-core";
export { incolla_nella_pagina };

export const testo_menu = "Digita la scelta e premi invio ...";
export const testo_pausa = "Premere un tasto per continuare . . .";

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

// A new tab (in `contesto`, a browser context, if given) that keeps every byte the program writes in
// window.uscitaDelProgramma, and the helpers that drive it.
export async function scheda(browser, contesto = browser) {
  const pagina = await contesto.newPage();
  await pagina.setViewport({ width: 1000, height: 900 });
  await pagina.evaluateOnNewDocument(() => {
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
        // Its own bytes: without the no-break spaces that carry a word to
        // the next row of a narrow screen.
        opzioni.sarrusScrivi = (fd, byte, ...resto) => {
          window.uscitaDelProgramma += new TextDecoder().decode(byte).replace(/\u00a0/g, "");
          return scrivi(fd, byte, ...resto);
        };
        return crea(opzioni);
      }),
      set: (f) => { crea = f; },
    });
  });
  const schermo = () => pagina.evaluate(() => document.querySelector(".xterm-rows").innerText.replace(/\u00a0/g, " "));
  // Until `testo` shows more than `volte - 1` times on the terminal.
  const attendi = (testo, volte = 1) =>
    pagina.waitForFunction(
      (t, n) => document.querySelector(".xterm-rows")?.innerText.replace(/\u00a0/g, " ").split(t).length > n,
      { polling: "mutation", timeout: 5000 }, testo, volte);
  const incolla = (testo) => pagina.evaluate(`(${incolla_nella_pagina})(${JSON.stringify(testo)})`);
  return { pagina, schermo, attendi, incolla };
}

// Until the program waits for keys with all it wrote on the terminal
// (the page's test hook, `sarrus.prove`): nothing more comes unless a key does.
export const aspetta_tasti = (pagina) =>
  pagina.waitForFunction(() => window.sarrus.fermo?.() === true, { polling: "raf", timeout: 5000 });

// A person answering the program: on a desktop by typing on the terminal;
// on a phone (a Pixel 5) in the page's field, with the on-screen keyboard's
// text and Enter. `prepara(pagina)` before the page loads; `rispondi`
// a line and Enter; `tasto` what ends a pause; `torna` back to the terminal.
export function chi_risponde(dove) {
  if (dove === "desktop") {
    return {
      prepara: (pagina) => pagina.setViewport({ width: 1280, height: 900 }),
      async rispondi(pagina, testo) {
        await pagina.keyboard.type(testo);
        await pagina.keyboard.press("Enter");
      },
      tasto: (pagina) => pagina.keyboard.press("Enter"),
      torna: (pagina) => pagina.click("#terminale"),
    };
  }
  let cdp = null;
  return {
    async prepara(pagina) {
      await pagina.emulate(KnownDevices["Pixel 5"]);
      cdp = await pagina.createCDPSession();
    },
    async rispondi(pagina, testo) {
      await cdp.send("Input.insertText", { text: testo });
      for (const type of ["keyDown", "keyUp"]) {
        await cdp.send("Input.dispatchKeyEvent", { type, windowsVirtualKeyCode: 13, key: "Enter", code: "Enter", text: "\r" });
      }
    },
    tasto: (pagina) => pagina.tap("#continua"),
    torna: (pagina) => pagina.tap("#terminale"),
  };
}
