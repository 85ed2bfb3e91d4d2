// The page's speed against the network's floor, in headless Chromium, the
// site served gzip-compressed on 127.0.0.1 as static hosts serve it.
//
// The floor is a plain HTML page of the same gzip size as a first visit to
// the site (random base64 in a comment), served by the same server, that
// shows the menu's last line as text after it. Floor and page alternate,
// each in a fresh browser context (no cache, no service worker), and for
// each the time from navigation to the frame that first shows the menu's
// last line is taken in the page itself. Then, in the same context, the
// repeat visit: the page served by its service worker, the floor by the
// server again. And the same for sarrus.html opened from the disk, against
// a file of its size. Two profiles: a desktop, and a phone with its
// processor slowed 4x on a "Fast 3G" network. The goal is a ratio, taken
// in one run: absolute times change from one machine, and one hour, to the
// next.
//
// The answer: in a visit of its own, a choice typed the moment the drawn
// menu shows («r», Enter: on the phone, in the page's field), timed from
// navigation until the program's line screen shows (drawn by the page,
// before the program is there, or on the terminal), against the same
// floor; within 1.25 times it, on a first and a repeat visit. Beside it,
// with no goal, when the program itself has written it on the terminal.
//
// The result after the Enter that ends a pause, and the figure and table
// after the result, are timed in the page too, against their goals.
// Usage: node bench/pagina.mjs SITE_FOLDER SINGLE_FILE [RUNS]   (see bench/pagina.sh)
import { randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { apri, contesto_nuovo, KnownDevices, scheda, testo_menu, testo_pausa } from "../web/prove/comune.mjs";

const [sito, singolo, giri = "7"] = process.argv.slice(2);
const RAPPORTO = 1.5;
const RAPPORTO_RISPOSTA = 1.25;
const profili = [
  { nome: "desktop", obiettivi: { risultato_ms: 100, figura_ms: 16 } },
  {
    nome: "telefono (CPU 4x più lenta, Fast 3G)",
    dispositivo: KnownDevices["Pixel 5"],
    cpu: 4,
    // "Fast 3G" as DevTools long defined it: 1.6 Mbit/s down, 750 kbit/s
    // up, 150 ms of latency.
    rete: { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 },
    obiettivi: { risultato_ms: 100, figura_ms: 50 },
  },
];

// The floor: `misura(html)` bytes of it as served, by random base64 in a
// comment, the menu's last line after it.
function pavimento(voluti, misura) {
  const pagina = (n) => "<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\">" +
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>pavimento</title></head><body>" +
    `<!-- ${randomBytes(n).toString("base64")} -->\n<pre>\t${testo_menu} </pre></body></html>\n`;
  let n = voluti;
  for (let i = 0; i < 20; ++i) {
    const d = voluti - misura(pagina(n));
    if (Math.abs(d) < voluti / 1000) break;
    n = Math.max(0, n + Math.round(d * 0.75));
  }
  return Buffer.from(pagina(n));
}

const cartella = mkdtempSync(path.join(tmpdir(), "sarrus-pavimento-"));
const dimensione_del_file = statSync(singolo).size;
const pavimento_su_disco = path.join(cartella, "pavimento.html");
writeFileSync(pavimento_su_disco, pavimento(dimensione_del_file, (t) => Buffer.byteLength(t)));

// The site's first visit, as sent: the files the page itself asks for,
// each compressed as the server sends it (not the worker's copies).
let inviati_del_sito = 0;
{
  const { base, browser, chiudi } = await apri(sito, { gzip: true });
  const contesto = await contesto_nuovo(browser);
  const { pagina, attendi } = await scheda(browser, contesto);
  const chiesti = new Set();
  pagina.on("request", (r) => chiesti.add(new URL(r.url()).pathname.replace(/^\//, "") || "index.html"));
  await pagina.goto(base, { waitUntil: "networkidle0" });
  await attendi(testo_menu);
  for (const f of chiesti) inviati_del_sito += gzipSync(readFileSync(path.join(sito, f))).length;
  console.log(`la prima visita chiede: ${[...chiesti].join(", ")}`);
  await chiudi();
}
const altri = { "pavimento.html": pavimento(inviati_del_sito, (t) => gzipSync(t).length) };
const { base, browser, chiudi } = await apri(sito, { gzip: true, altri });

// From navigation to the first frame that shows the menu's last line, in
// the page's own clock; for the page, whether its service worker served it.
async function prepara(pagina, p, rispondi = false) {
  if (p.dispositivo) await pagina.emulate(p.dispositivo);
  if (p.cpu) await pagina.emulateCPUThrottling(p.cpu);
  if (p.rete) await pagina.emulateNetworkConditions(p.rete);
  await pagina.evaluateOnNewDocument((t, rispondi) => {
    // «r» and Enter, as a person types them: on the drawn menu, or in the
    // phone's field.
    const scelta = () => {
      const modulo = document.getElementById("riga");
      const campo = document.getElementById("digita");
      if (document.body.classList.contains("tocco") && modulo && !modulo.hidden) {
        campo.value = "r";
        modulo.requestSubmit();
      } else {
        for (const key of ["r", "Enter"]) document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
      }
    };
    const guarda = () => {
      if (window.menuVisto === undefined && document.body && document.body.innerText.includes(t)) {
        window.menuVisto = performance.now();
        if (rispondi) scelta();
      }
      const righe = document.querySelector(".xterm-rows")?.innerText ?? "";
      // The line's screen as the page shows it: drawn before the program
      // is there (primo.js), or on the terminal.
      // is there (primo.js), or on the terminal; and when the program has
      // written it on the terminal.
      const mostrato = (document.getElementById("primo-schermo")?.innerText ?? "") + righe;
      const retta = "Calcolo dell'equazione di una retta";
      if (rispondi) {
        if (window.risposta === undefined && mostrato.includes(retta)) window.risposta = performance.now();
        if (righe.includes(retta)) return (window.rispostaDelProgramma = performance.now());
      } else if (righe.includes(t)) {
        // The terminal's own menu: when a key typed now shows at once.
        return (window.terminalePronto = performance.now());
      }
      requestAnimationFrame(guarda);
    };
    requestAnimationFrame(guarda);
  }, testo_menu, rispondi);
}
async function risposta(pagina, indirizzo) {
  await pagina.goto(indirizzo, { waitUntil: "domcontentloaded", timeout: 60000 });
  await pagina.waitForFunction(() => window.rispostaDelProgramma !== undefined, { timeout: 60000, polling: 50 });
  return pagina.evaluate(() => ({ ms: Math.round(window.risposta), programma: Math.round(window.rispostaDelProgramma),
                                  lavoratore: navigator.serviceWorker?.controller != null }));
}
async function visita(pagina, indirizzo, terminale) {
  await pagina.goto(indirizzo, { waitUntil: "domcontentloaded", timeout: 60000 });
  await pagina.waitForFunction((x) => window.menuVisto !== undefined && (!x || window.terminalePronto !== undefined),
                               { timeout: 60000, polling: 50 }, terminale);
  return pagina.evaluate(() => ({ ms: Math.round(window.menuVisto), pronto: Math.round(window.terminalePronto),
                                  lavoratore: navigator.serviceWorker?.controller != null }));
}

// The result and its figure, as before: a second on the menu, as a person
// reads it, then an area.
async function risultato(pagina, attendi, incolla, misure) {
  await attendi(testo_menu);
  await new Promise((r) => setTimeout(r, 1000));
  await incolla("a 0 0 4 0 0 3\n");
  await attendi(testo_pausa);
  const prima = await pagina.evaluate(() => {
    const t = (window.tempiDelRisultato = {});
    const sviluppo = document.getElementById("sviluppo");
    if (sviluppo) new MutationObserver(() => (t.figura ??= performance.now())).observe(sviluppo, { childList: true });
    const righe = document.querySelector(".xterm-rows");
    new MutationObserver(() => {
      if (!t.schermo && righe.innerText.includes("area del triangolo e' = 6")) t.schermo = performance.now();
    }).observe(righe, { childList: true, subtree: true, characterData: true });
    return performance.now();
  });
  await pagina.keyboard.press("Enter");
  await attendi("Il valore dell'area del triangolo e' = 6");
  await pagina.waitForFunction(() => window.tempiDelRisultato.schermo && window.tempiDelRisultato.figura, { timeout: 10000 });
  const t = await pagina.evaluate(() => window.tempiDelRisultato);
  misure.risultato_ms.push(Math.round(t.schermo - prima));
  misure.figura_ms.push(Math.round(t.figura - t.schermo));
}

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
let raggiunti = true;
const righe = [];
// A page's median time against the floor's, as a line of the report, and
// whether their ratio is within `limite`; `dettagli` follow on lines of their own.
function contro_il_pavimento(titolo, pagina, pavimento, limite, dettagli) {
  const a = mediana(pagina);
  const b = mediana(pavimento);
  const rapporto = a / b;
  const bene = rapporto <= limite;
  raggiunti &&= bene;
  righe.push(`${titolo}: ${a} ms contro ${b} ms del pavimento, rapporto ${rapporto.toFixed(2)}; ` +
             `obiettivo <= ${limite}: ${bene ? "raggiunto" : "NON raggiunto"}\n${dettagli}`);
}
try {
  console.log(`sito, prima visita: ${inviati_del_sito} byte compressi; pavimento: ${gzipSync(altri["pavimento.html"]).length}`);
  console.log(`sarrus.html: ${dimensione_del_file} byte; pavimento su disco: ${statSync(pavimento_su_disco).size}`);
  for (const p of profili) {
    const misure = { pagina: [], pavimento: [], pagina_ritorno: [], pavimento_ritorno: [], file: [], pavimento_file: [],
                     terminale: [], terminale_ritorno: [], terminale_file: [], risultato_ms: [], figura_ms: [],
                     risposta: [], risposta_ritorno: [], programma: [], programma_ritorno: [] };
    for (let i = 0; i < Number(giri); ++i) {
      for (const chi of ["pavimento", "pagina"]) {
        const contesto = await contesto_nuovo(browser);
        const { pagina, attendi, incolla } = await scheda(browser, contesto);
        await prepara(pagina, p);
        const indirizzo = chi === "pagina" ? base : base + "pavimento.html";
        const v = await visita(pagina, indirizzo, chi === "pagina");
        misure[chi].push(v.ms);
        if (chi === "pagina") misure.terminale.push(v.pronto);
        if (chi === "pagina") {
          await risultato(pagina, attendi, incolla, misure);
          // The worker has kept the whole site once it is ready.
          await pagina.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        }
        const ritorno = await contesto.newPage();
        await prepara(ritorno, p);
        const r = await visita(ritorno, indirizzo, chi === "pagina");
        if (chi === "pagina") misure.terminale_ritorno.push(r.pronto);
        if (chi === "pagina" && !r.lavoratore) throw new Error("la seconda visita non viene dal service worker");
        misure[chi + "_ritorno"].push(r.ms);
        await contesto.close();
      }
      {
        // The answer, first and repeat visit (the worker ready in between).
        const contesto = await contesto_nuovo(browser);
        const { pagina } = await scheda(browser, contesto);
        await prepara(pagina, p, true);
        const r1 = await risposta(pagina, base);
        misure.risposta.push(r1.ms);
        misure.programma.push(r1.programma);
        await pagina.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        const ritorno = await contesto.newPage();
        await prepara(ritorno, p, true);
        const r = await risposta(ritorno, base);
        if (!r.lavoratore) throw new Error("la seconda visita non viene dal service worker");
        misure.risposta_ritorno.push(r.ms);
        misure.programma_ritorno.push(r.programma);
        await contesto.close();
      }
      for (const [chi, file] of [["pavimento_file", pavimento_su_disco], ["file", singolo]]) {
        const contesto = await contesto_nuovo(browser);
        const { pagina } = await scheda(browser, contesto);
        await prepara(pagina, { ...p, rete: undefined });
        const v = await visita(pagina, pathToFileURL(file).href, chi === "file");
        misure[chi].push(v.ms);
        if (chi === "file") misure.terminale_file.push(v.pronto);
        await contesto.close();
      }
    }
    for (const [nome, pagina, pav, term] of [["prima visita", "pagina", "pavimento", "terminale"],
                                              ["visita successiva", "pagina_ritorno", "pavimento_ritorno", "terminale_ritorno"],
                                              ["sarrus.html dal disco", "file", "pavimento_file", "terminale_file"]]) {
      contro_il_pavimento(`${p.nome}, menu, ${nome}`, misure[pagina], misure[pav], RAPPORTO,
                          `    pagina: ${misure[pagina].join(", ")}; pavimento: ${misure[pav].join(", ")}\n` +
                          `    il terminale con il menu (nessun obiettivo): mediana ${mediana(misure[term])} ms di ${misure[term].join(", ")}`);
    }
    for (const [nome, misura, pav, prog] of [["prima visita", "risposta", "pavimento", "programma"],
                                              ["visita successiva", "risposta_ritorno", "pavimento_ritorno", "programma_ritorno"]]) {
      contro_il_pavimento(`${p.nome}, la risposta a «r» battuta sul menu disegnato, ${nome}`, misure[misura], misure[pav],
                          RAPPORTO_RISPOSTA,
                          `    risposta: ${misure[misura].join(", ")}\n` +
                          `    la stessa schermata scritta dal programma sul terminale (nessun obiettivo): mediana ${mediana(misure[prog])} ms ` +
                          `di ${misure[prog].join(", ")}`);
    }
    for (const [nome, limite] of Object.entries(p.obiettivi)) {
      const m = mediana(misure[nome]);
      const bene = m <= limite;
      raggiunti &&= bene;
      righe.push(`${p.nome}, ${nome}: mediana ${m} ms di ${misure[nome].join(", ")}; ` +
                 `obiettivo <= ${limite} ms: ${bene ? "raggiunto" : "NON raggiunto"}`);
    }
    console.log(righe.splice(0).join("\n"));
  }
} finally {
  await chiudi();
  rmSync(cartella, { recursive: true, force: true });
}
process.exit(raggiunti ? 0 : 1);
