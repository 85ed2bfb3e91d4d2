// The page's speed, checked against its goals: from navigation to the
// menu, from the Enter that ends a pause to the result on the screen, and
// from the result on the screen to its figure and working table (both
// timed in the page, when each is there to be drawn),
// each the median of several first visits (a fresh browser context each:
// no cache, no service worker) in headless Chromium, with the site served
// gzip-compressed on 127.0.0.1 as static hosts serve it. Two profiles: a
// desktop, and a phone with its processor slowed 4x on a "Fast 3G" network.
// Usage: node bench/pagina.mjs SITE_FOLDER [RUNS]   (see bench/pagina.sh)
import { apri, KnownDevices, scheda, testo_menu, testo_pausa } from "../web/prove/pagina.mjs";

const [sito, giri = "5"] = process.argv.slice(2);
const profili = [
  { nome: "desktop", obiettivi: { menu_ms: 1000, risultato_ms: 100, figura_ms: 16 } },
  {
    nome: "telefono (CPU 4x più lenta, Fast 3G)",
    dispositivo: KnownDevices["Pixel 5"],
    cpu: 4,
    // "Fast 3G" as DevTools long defined it: 1.6 Mbit/s down, 750 kbit/s
    // up, 150 ms of latency.
    rete: { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 },
    obiettivi: { menu_ms: 2500, risultato_ms: 100, figura_ms: 50 },
  },
];

const { base, browser, chiudi } = await apri(sito, { gzip: true });
let raggiunti = true;
try {
  for (const p of profili) {
    const misure = { menu_ms: [], risultato_ms: [], figura_ms: [] };
    for (let i = 0; i < Number(giri); ++i) {
      const contesto = await browser.createBrowserContext();
      const { pagina, attendi, incolla } = await scheda(browser, contesto);
      if (p.dispositivo) await pagina.emulate(p.dispositivo);
      if (p.cpu) await pagina.emulateCPUThrottling(p.cpu);
      if (p.rete) await pagina.emulateNetworkConditions(p.rete);
      const inizio = Date.now();
      await pagina.goto(base, { waitUntil: "domcontentloaded", timeout: 60000 });
      await attendi(testo_menu);
      misure.menu_ms.push(Date.now() - inizio);
      // A person reads the menu before answering it: the page uses that
      // second to get its drawing code ready.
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
      // The figure only where the page has one.
      await pagina.waitForFunction(() => window.tempiDelRisultato.schermo &&
        (window.tempiDelRisultato.figura || !document.getElementById("sviluppo")), { timeout: 10000 });
      const t = await pagina.evaluate(() => window.tempiDelRisultato);
      misure.risultato_ms.push(Math.round(t.schermo - prima));
      if (t.figura) misure.figura_ms.push(Math.round(t.figura - t.schermo));
      await contesto.close();
    }
    const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
    for (const [nome, limite] of Object.entries(p.obiettivi)) {
      if (misure[nome].length === 0) continue;
      const m = mediana(misure[nome]);
      const bene = m <= limite;
      raggiunti &&= bene;
      console.log(`${p.nome}, ${nome}: mediana ${m} ms di ${misure[nome].join(", ")}; ` +
                  `obiettivo <= ${limite} ms: ${bene ? "raggiunto" : "NON raggiunto"}`);
    }
  }
} finally {
  await chiudi();
}
process.exit(raggiunti ? 0 : 1);
