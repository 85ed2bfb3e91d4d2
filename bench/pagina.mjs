// The page's speed, checked against its goals: from navigation to the menu,
// and from the Enter that ends a pause to the result on the screen, each the
// median of several loads in headless Chromium on 127.0.0.1.
// Usage: node bench/pagina.mjs SITE_FOLDER [RUNS]   (see bench/pagina.sh)
import { apri, scheda, testo_menu, testo_pausa } from "../web/prove/pagina.mjs";

const [sito, giri = "5"] = process.argv.slice(2);
const obiettivi = { menu_ms: 1500, risultato_ms: 100 };
const misure = { menu_ms: [], risultato_ms: [] };

const { base, browser, chiudi } = await apri(sito);
try {
  for (let i = 0; i < Number(giri); ++i) {
    const { pagina, attendi, incolla } = await scheda(browser);
    const inizio = Date.now();
    await pagina.goto(base, { waitUntil: "domcontentloaded" });
    await attendi(testo_menu);
    misure.menu_ms.push(Date.now() - inizio);
    await incolla("a 0 0 4 0 0 3\n");
    await attendi(testo_pausa);
    const prima = await pagina.evaluate(() => performance.now());
    await pagina.keyboard.press("Enter");
    await attendi("Il valore dell'area del triangolo e' = 6");
    misure.risultato_ms.push(Math.round((await pagina.evaluate(() => performance.now())) - prima));
    await pagina.close();
  }
} finally {
  await chiudi();
}

const mediana = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];
let raggiunti = true;
for (const [nome, limite] of Object.entries(obiettivi)) {
  const m = mediana(misure[nome]);
  const bene = m <= limite;
  raggiunti &&= bene;
  console.log(`${nome}: mediana ${m} ms di ${misure[nome].join(", ")}; obiettivo <= ${limite} ms: ${bene ? "raggiunto" : "NON raggiunto"}`);
}
process.exit(raggiunti ? 0 : 1);
