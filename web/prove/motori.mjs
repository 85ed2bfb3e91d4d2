// Each browser engine launched in one place, with its flags: Chromium and
// Firefox through puppeteer-core (Firefox over WebDriver BiDi), WebKitGTK
// and WPE through their WebDriver servers, spoken to over plain HTTP.
//
// An engine's page opens an address, types (in `digita`, "\n" is Enter and
// "\b" Backspace), pastes, taps, runs a function in the page, and keeps a
// screenshot: the steps of the tests (guida.mjs) are made of these.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const motori = ["chromium", "firefox", "webkitgtk", "wpe"];

const attesa = (ms) => new Promise((s) => setTimeout(s, ms));

// Chromium or Firefox, headless, with a profile of its own in `profilo`:
// Chromium with nothing that reaches for the network by itself, and without
// its sandbox only when run as root (which it refuses otherwise).
export function lancia(nome, profilo) {
  if (nome === "firefox") {
    return puppeteer.launch({ browser: "firefox", executablePath: process.env.SARRUS_FIREFOX ?? "/usr/bin/firefox-esr",
                              headless: true, userDataDir: profilo });
  }
  return puppeteer.launch({
    executablePath: process.env.SARRUS_CHROMIUM ?? "/usr/bin/chromium", headless: true, userDataDir: profilo,
    args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
}

// A paste as the page receives one from the clipboard, where the keys go:
// the terminal, or on a touch screen the page's own field. The event is
// built by hand: not every engine lets a page construct a ClipboardEvent
// with data in it.
export const incolla_nella_pagina = (t) => {
  const e = new Event("paste", { bubbles: true, cancelable: true });
  Object.defineProperty(e, "clipboardData", { value: { getData: () => t } });
  const campo = document.getElementById("digita");
  (document.activeElement === campo ? campo : document.querySelector(".xterm-helper-textarea")).dispatchEvent(e);
};

// A puppeteer page as an engine's page: what the driver's steps use, and
// the page itself (`pagina`) for what only Chromium's protocol does. One
// for each page, made once.
const gia_fatte = new WeakMap();
export function sulla_pagina(pagina) {
  if (gia_fatte.has(pagina)) return gia_fatte.get(pagina);
  let cdp = null;
  const m = {
    pagina,
    apri: (url) => pagina.goto(url, { waitUntil: "load" }),
    esegui: (f, ...a) => pagina.evaluate(`(${f}).apply(null, ${JSON.stringify(a)})`),
    async digita(testo) {
      for (const c of testo) {
        if (c === "\n") await pagina.keyboard.press("Enter");
        else if (c === "\b") await pagina.keyboard.press("Backspace");
        else await pagina.keyboard.type(c);
      }
    },
    incolla: (t) => pagina.evaluate(`(${incolla_nella_pagina}).apply(null, ${JSON.stringify([t])})`),
    tocca: (selettore) => pagina.tap(selettore),
    // The phone's on-screen keyboard: its text at once, then Enter.
    async nel_campo(testo) {
      cdp ??= await pagina.createCDPSession();
      await cdp.send("Input.insertText", { text: testo });
      for (const type of ["keyDown", "keyUp"]) {
        await cdp.send("Input.dispatchKeyEvent", { type, windowsVirtualKeyCode: 13, key: "Enter", code: "Enter", text: "\r" });
      }
    },
    foto: (file) => pagina.screenshot({ path: file }),
    // Until `condizione(...a)` (its source) holds in the page, looked at
    // again at each change of its document, or at each frame: true, or
    // false after `limite` ms. Puppeteer's own wait, which outlives a
    // navigation.
    async finche(condizione, a, limite, ogni_quadro) {
      try {
        await pagina.waitForFunction(`(${condizione}).apply(null, ${JSON.stringify(a)})`,
                                     { polling: ogni_quadro ? "raf" : "mutation", timeout: limite });
        return true;
      } catch (e) {
        if (e?.name === "TimeoutError") return false;
        throw e;
      }
    },
  };
  gia_fatte.set(pagina, m);
  return m;
}

async function con_puppeteer(nome) {
  const profilo = mkdtempSync(path.join(tmpdir(), `sarrus-${nome}-`));
  const browser = await lancia(nome, profilo);
  const pagina = await browser.newPage();
  await pagina.setViewport({ width: 1000, height: 900 });
  return {
    ...sulla_pagina(pagina),
    versione: await browser.version(),
    async chiudi() {
      await browser.close();
      rmSync(profilo, { recursive: true, force: true });
    },
  };
}

function porta_libera() {
  return new Promise((fatto, errore) => {
    const s = createServer();
    s.on("error", errore);
    s.listen(0, "127.0.0.1", () => {
      const p = s.address().port;
      s.close(() => fatto(p));
    });
  });
}

async function con_webdriver(nome) {
  const [server, capacita] = nome === "wpe"
    ? ["WPEWebDriver", { "wpe:browserOptions": { binary: "/usr/bin/cog", args: ["--automation", "--platform=headless"] } }]
    : ["WebKitWebDriver", { browserName: "MiniBrowser", "webkitgtk:browserOptions": {
        binary: process.env.SARRUS_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser", args: ["--automation"] } }];
  const porta = await porta_libera();
  const processo = spawn(server, [`--port=${porta}`], { stdio: ["ignore", "ignore", "inherit"] });
  const base = `http://127.0.0.1:${porta}`;
  async function wd(metodo, via, corpo) {
    for (let tentativo = 0; ; ++tentativo) {
      let r;
      try {
        r = await fetch(base + via, { method: metodo, headers: { "content-type": "application/json" },
                                      body: corpo === undefined ? undefined : JSON.stringify(corpo) });
      } catch (e) {
        // The server is still starting.
        if (tentativo < 100) { await attesa(100); continue; }
        throw e;
      }
      const j = await r.json();
      if (!r.ok) throw new Error(`${metodo} ${via}: ${JSON.stringify(j.value)}`);
      return j.value;
    }
  }
  let sessione;
  try {
    sessione = await wd("POST", "/session", { capabilities: { alwaysMatch: capacita } });
  } catch (e) {
    processo.kill();
    throw e;
  }
  const s = `/session/${sessione.sessionId}`;
  const esegui = (f, ...a) => wd("POST", `${s}/execute/sync`, { script: `return (${f}).apply(null, arguments);`, args: a });
  const tasti = { "\n": "\uE007", "\b": "\uE003" };
  return {
    versione: `${sessione.capabilities.browserName} ${sessione.capabilities.browserVersion}`,
    apri: (url) => wd("POST", `${s}/url`, { url }),
    esegui,
    async digita(testo) {
      const azioni = [];
      for (const c of testo) {
        const k = tasti[c] ?? c;
        azioni.push({ type: "keyDown", value: k }, { type: "keyUp", value: k });
      }
      await wd("POST", `${s}/actions`, { actions: [{ type: "key", id: "tastiera", actions: azioni }] });
    },
    incolla: (t) => esegui(incolla_nella_pagina, t),
    tocca: (selettore) => esegui((q) => document.querySelector(q).click(), selettore),
    async foto(file) {
      writeFileSync(file, Buffer.from(await wd("GET", `${s}/screenshot`), "base64"));
    },
    async chiudi() {
      try {
        await wd("DELETE", s);
      } finally {
        processo.kill();
      }
    },
  };
}

export function motore(nome) {
  if (!motori.includes(nome)) throw new Error(`motore sconosciuto: ${nome}`);
  return nome === "chromium" || nome === "firefox" ? con_puppeteer(nome) : con_webdriver(nome);
}
