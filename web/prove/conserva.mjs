// Keeping a session, in headless Chromium: saved as text (downloads go
// to a folder), its figures as SVG and PNG, printed, and sent as a link
// that a fresh browser runs again, from the site and from the single file
// on disk, on a desktop and on a phone; links that are not a session's
// are refused in Italian and start the program with no keys.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { KnownDevices } from "puppeteer-core";
import { LIMITE, MESSAGGIO_NON_VALIDO, MESSAGGIO_TROPPO_LUNGO, codifica } from "../moduli/sessione/collegamento.js";
import { apri, aspetta_tasti, contesto_nuovo, guida, luogo, scheda, schermate, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito, singolo, credito } = luogo;
const { base, browser, chiudi } = await apri(sito);
const cartella = mkdtempSync(path.join(tmpdir(), "sarrus-scaricati-"));
const file_url = pathToFileURL(singolo).href;

// A screen as the terminal shows it, from the program's own texts: tab
// stops every 8 columns, and the columns a tab only moved over at the end
// of a line are not text.
function impaginato(testo) {
  return testo.split("\n").map((riga) => {
    let r = "";
    for (const c of riga) {
      if (c === "\t") r += "\0".repeat(8 - (r.length % 8));
      else r += c;
    }
    return r.replace(/\0+$/, "").replace(/\0/g, " ");
  }).join("\n");
}
const { menu: MENU, pausa: PAUSA, retta_intestazione: TITOLO_RETTA, area_intestazione: TITOLO_AREA, chiedi_x: X, chiedi_y: Y,
        non_valido: NON_VALIDO, congedo: CONGEDO } = schermate(credito);
// The session below, screen by screen, as typed: the echo of what was
// typed is on the screen, the 9 erased by Backspace is not.
const SCHERMI = [
  MENU + "r",
  TITOLO_RETTA + "\tCoordinate del punto P1 :\n\n" + X + "1\n" + Y + "abc\n" +
    NON_VALIDO + Y + "2\n\n" +
    "\tCoordinate del punto P2 :\n\n" + X + "3\n" + Y + "4\n\n" + PAUSA,
  "\n\t\t\tProcedimento :\n\n\t\t P1 (1 , 2) \tP2 (3 , 4)\n\n\n\tCaricamento della matrice : \n\n" +
    "\t\tx\ty\t1\t\n\n\t\t1\t2\t1\t\n\n\t\t3\t4\t1\t\n\n\n\n\tL'equazione della retta e' : -2x +2y = 2\n\n\n\n\t" + PAUSA,
  MENU + "a 0 0 4 0 0 3",
  TITOLO_AREA + [1, 2, 3].map((i) => `\tCoordinate del vertice V${i} :\n\n${X}${Y}\n`).join("") + "\n\n" + PAUSA,
  "\n\t\t\t\tProcedimento :\n\n\t\t V1 (0 , 0) \tV2 (4 , 0) \tV3 (0 , 3)\n\n\n\tCaricamento della matrice : \n\n\n" +
    "\t\t1 \t|  0  0  1  |\n\n\t\t- \t|  4  0  1  |\n\n\t\t2 \t|  0  3  1  |\n\n\n\n\tIl valore dell'area del triangolo e' = 6\n\n" + PAUSA,
  MENU + "e",
  CONGEDO + PAUSA,
];
const SEPARATORE = "\n-------------------- schermo pulito --------------------\n";
const TRASCRIZIONE = "\ufeff" + SCHERMI.map(impaginato).join(SEPARATORE).replace(/\n/g, "\r\n") + "\r\n";

const incolla_in = (pagina, testo) => guida(pagina).incolla(testo);

// The downloads the browser has finished, by the name the page gave them,
// and who waits for one: the browser says when a download is complete,
// and a file found in the folder before that may still be half written.
const finiti = new Map();
const chi_aspetta = [];
function segui_gli_scaricamenti(cdp) {
  const nomi = new Map();
  cdp.on("Browser.downloadWillBegin", (e) => nomi.set(e.guid, e.suggestedFilename));
  cdp.on("Browser.downloadProgress", (e) => {
    if (e.state !== "completed") return;
    finiti.set(nomi.get(e.guid), path.join(cartella, e.guid));
    for (const f of chi_aspetta.splice(0)) f();
  });
}

// The file whose name ends in `fine` once the browser has written it all.
async function scaricato(fine) {
  const trovato = () => [...finiti.entries()].find(([n]) => n?.endsWith(fine));
  let e = trovato();
  const scadenza = setTimeout(() => {
    for (const f of chi_aspetta.splice(0)) f(new Error(`nessun file *${fine} scaricato in ${cartella}`));
  }, 10000);
  while (!e) {
    const errore = await new Promise((s) => chi_aspetta.push(s));
    if (errore) throw errore;
    e = trovato();
  }
  clearTimeout(scadenza);
  return { nome: e[0], dati: readFileSync(e[1]) };
}

// What a session leaves: every byte of the program, and each result with
// its figure's points, shown one at a time from the list.
async function esito(pagina) {
  const g = guida(pagina, { limite_ms: 5000 });
  const risultati = [];
  const quanti = (await g.risultati()).length;
  for (let i = 1; i <= quanti; ++i) {
    await g.sul_risultato(i, "button.mostra");
    risultati.push(await pagina.evaluate(() => ({
      titolo: document.querySelector("#risultati [aria-current] ").textContent,
      punti: [...document.querySelectorAll("#figura circle.punto")].map((c) => `${c.dataset.nome} ${c.dataset.x} ${c.dataset.y}`),
      retta: document.querySelector("#figura line.retta") !== null,
      triangolo: document.querySelector("#figura polygon.triangolo") !== null,
    })));
  }
  return { uscita: await pagina.evaluate(() => window.uscitaDelProgramma), risultati };
}

async function fine_del_programma(pagina) {
  await pagina.waitForFunction(() => !document.getElementById("conclusione").hidden, { timeout: 10000 });
}

// The link the page gives: in the field, whether or not the clipboard took it.
const collegamento = (pagina) => guida(pagina, { limite_ms: 5000 }).copia_il_collegamento();

// The link opened in a browser context of its own: no cache, no storage.
async function apri_collegamento(indirizzo, dispositivo) {
  const contesto = await contesto_nuovo(browser);
  const { pagina, passi, attendi, schermo } = await scheda(browser, contesto);
  if (dispositivo) await pagina.emulate(dispositivo);
  const errori = [];
  pagina.on("pageerror", (e) => errori.push(String(e)));
  await pagina.goto(indirizzo, { waitUntil: "load" });
  return { contesto, pagina, passi, attendi, schermo, errori };
}

after(async () => {
  await chiudi();
  rmSync(cartella, { recursive: true, force: true });
});

test("una sessione conservata, come testo, figure, carta e collegamento", async (t) => {
  // Each check on its own: a failure is said with its name, and the next one still runs.
  const prova = (nome, f) => t.test(nome, f);
  const { pagina, passi: g, attendi, incolla } = await scheda(browser);
  const errori = [];
  pagina.on("pageerror", (e) => errori.push(String(e)));
  const cdp = await pagina.createCDPSession();
  segui_gli_scaricamenti(cdp);
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: cartella, eventsEnabled: true });
  // The session, a step at a time: a line typed and Enter, single keys,
  // a paste, a wait for a text on the screen.
  const passi = [
    ["attendi", menu], ["riga", "r"], ["attendi", "inserisci il valore di x :"], ["tasti", "9", "Backspace"], ["riga", "1"],
    ["attendi", "inserisci il valore di y :"], ["riga", "abc"], ["attendi", "Valore non valido"], ["riga", "2"],
    ["riga", "3"], ["riga", "4"], ["attendi", pausa], ["tasti", "q"], ["attendi", "L'equazione della retta e' : -2x +2y = 2"],
    ["attendi", pausa], ["tasti", "q"], ["attendi", menu], ["incolla", "a 0 0 4 0 0 3\n"], ["attendi", pausa],
    ["tasti", "Enter"], ["attendi", "Il valore dell'area del triangolo e' = 6"], ["attendi", pausa], ["tasti", " "],
    ["attendi", menu], ["riga", "e"], ["attendi", "Programma terminato"], ["attendi", pausa], ["tasti", "k"],
  ];
  const azioni = {
    attendi: (testo) => attendi(testo),
    incolla: (testo) => incolla(testo),
    riga: (testo) => pagina.keyboard.type(testo + "\r"),
    async tasti(...tasti) {
      for (const k of tasti) await pagina.keyboard.press(k);
    },
  };
  await pagina.goto(base, { waitUntil: "load" });
  for (const [passo, ...dati] of passi) await azioni[passo](...dati);
  await fine_del_programma(pagina);
  const originale = await esito(pagina);

  await prova("la sessione come testo", async () => {
    await pagina.click("#scarica-sessione");
    const { nome, dati } = await scaricato(".txt");
    assert.match(nome, /^sarrus-\d{4}-\d\d-\d\d-\d{4}\.txt$/);
    assert.equal(dati.toString("utf8"), TRASCRIZIONE);
  });

  await prova("una figura in SVG e in PNG", async () => {
    await g.sul_risultato(1, "button:nth-of-type(2)");
    const svg = (await scaricato("-figura-1.svg")).dati.toString("utf8");
    // Read by an XML parser on its own, not as part of the page.
    const letto = await pagina.evaluate((testo) => {
      const d = new DOMParser().parseFromString(testo, "image/svg+xml");
      return {
        errore: d.querySelector("parsererror") !== null,
        radice: d.documentElement.localName,
        punti: [...d.querySelectorAll("circle.punto")].map((c) => `${c.dataset.nome} ${c.getAttribute("data-x")} ${c.getAttribute("data-y")}`),
        stile: d.querySelector("style")?.textContent.includes(".punto") === true,
        fuori: [...d.querySelectorAll("*")].some((e) => e.hasAttribute("href") || e.hasAttribute("xlink:href")),
        dimensioni: `${d.documentElement.getAttribute("width")}×${d.documentElement.getAttribute("height")}`,
        // Pasted into a worksheet, it says what it shows.
        didascalia: [...d.querySelectorAll("text.didascalia")].map((t) => t.textContent),
        assi: [...d.querySelectorAll("text.nome-asse, text.origine")].map((t) => t.textContent),
      };
    }, svg);
    // Its styles applied, as any program that opens it applies them: no
    // text has a stroke.
    const tratti = await pagina.evaluate((testo) => {
      const d = document.createElement("div");
      d.innerHTML = testo.replace(/^<\?xml[^>]*>/, "");
      document.body.appendChild(d);
      const con_tratto = [...d.querySelectorAll("text")].filter((t) => getComputedStyle(t).stroke !== "none").map((t) => t.textContent);
      const quanti = d.querySelectorAll("text.etichetta").length;
      d.remove();
      return { con_tratto, quanti };
    }, svg);
    assert.deepEqual(tratti, { con_tratto: [], quanti: 4 });
    // Under the 480 × 360 drawing, two lines of 20 units and a margin of 8.
    assert.deepEqual(letto, { errore: false, radice: "svg", punti: ["P1 1 2", "P2 3 4"], stile: true, fuori: false,
                              dimensioni: "480×408",
                              didascalia: ["L'equazione della retta: -2x +2y = 2", "x − y + 1 = 0; y = x + 1"],
                              assi: ["x", "y", "O"] });
    await g.sul_risultato(2, "button:nth-of-type(3)");
    const png = (await scaricato("-figura-2.png")).dati;
    assert.equal(png.subarray(1, 4).toString("latin1"), "PNG");
    // The header's width and height: twice the area's 480 × (360 + 20 + 8).
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [960, 776]);
  });

  await prova("la stampa", async () => {
    await pagina.emulateMediaType("print");
    await pagina.waitForFunction(() => document.querySelectorAll("#stampa .blocco").length === 2, { timeout: 5000 });
    const stampato = await pagina.evaluate(() => {
      const visibile = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
      return {
        comandi: [...document.querySelectorAll("button, input, #aiuto, #terminale")].filter(visibile).map((e) => e.id || e.textContent),
        figure: [...document.querySelectorAll("#stampa .blocco")].map((b) => visibile(b.querySelector("figure svg")) &&
          visibile(b.querySelector("table")) && b.querySelector("pre").textContent.includes("Procedimento")),
        nero: getComputedStyle(document.querySelector("#stampa pre")).color,
        // The line's school-book forms under its figure; why the working
        // goes so, once for each calculation.
        forme: [...document.querySelectorAll("#stampa [data-forma]")].filter(visibile).map((e) => e.dataset.forma),
        perche: [...document.querySelectorAll("#stampa .perche p")].filter(visibile).map((p) => p.textContent),
        pausa: document.getElementById("stampa").textContent.includes("Premere un tasto"),
      };
    });
    // The line's two sentences, the area's three, Sarrus's rule's two: each once.
    assert.equal(stampato.perche.length, 7);
    assert.equal(new Set(stampato.perche).size, 7);
    delete stampato.perche;
    assert.deepEqual(stampato, { comandi: [], figure: [true, true], nero: "rgb(0, 0, 0)", forme: ["implicita", "esplicita"],
                                 pausa: false });
    const pdf = Buffer.from(await pagina.pdf({ format: "A4" })).toString("latin1");
    const pagine = pdf.match(/\/Type\s*\/Page[^s]/g).length;
    assert.ok(pagine <= 2, `${pagine} pagine per 2 risultati`);
    await pagina.emulateMediaType("screen");
  });

  await prova("quattro risultati su due pagine A4", async () => {
    const c = await apri_collegamento(base);
    await c.attendi(menu);
    const calcoli = ["r 1 2 3 4", "a 0 0 4 0 0 3", "r 0.5 1 2.5 0", "a 0 0 1 1 2 2.000001"];
    for (const [i, k] of calcoli.entries()) {
      await incolla_in(c.pagina, k + "\n");
      await c.attendi(pausa);
      await c.pagina.keyboard.press("Enter");
      await c.passi.aspetta_risultati(i + 1);
      await c.attendi(pausa);
      await c.pagina.keyboard.press("Enter");
      await c.attendi(menu);
    }
    await c.pagina.emulateMediaType("print");
    await c.pagina.waitForFunction(() => document.querySelectorAll("#stampa .blocco").length === 4, { timeout: 5000 });
    const pdf = Buffer.from(await c.pagina.pdf({ format: "A4" })).toString("latin1");
    const pagine = pdf.match(/\/Type\s*\/Page[^s]/g).length;
    assert.ok(pagine <= 2, `${pagine} pagine per 4 risultati`);
    await c.contesto.close();
  });

  await prova("il testo copiato dalla carta", async () => {
    // A PDF writes a stroked text twice, stroked and filled, and a text
    // copied from it reads "P1 (-1 ,, 3)": a label's halo is a shape.
    const c = await apri_collegamento(base);
    await c.attendi(menu);
    await incolla_in(c.pagina, "r -1 3 2 5\n");
    await c.attendi(pausa);
    await c.pagina.keyboard.press("Enter");
    await c.passi.aspetta_risultati(1);
    await c.pagina.emulateMediaType("print");
    await c.pagina.waitForFunction(() => document.querySelectorAll("#stampa .blocco").length === 1, { timeout: 5000 });
    const { schermo, etichette } = await c.pagina.evaluate(() => ({
      schermo: [...document.querySelectorAll("#stampa pre")].map((p) => p.textContent).join("\n"),
      etichette: [...document.querySelectorAll("#stampa svg text")].map((t) => t.textContent),
    }));
    const file = path.join(cartella, "stampa.pdf");
    writeFileSync(file, await c.pagina.pdf({ format: "A4" }));
    const carta = execFileSync("pdftotext", ["-enc", "UTF-8", file, "-"]).toString("utf8");
    const volte = (t, s) => t.split(s).length - 1;
    // The printed screen writes P1's coordinates as the program does; the
    // figure's label once more, and once only.
    assert.equal(volte(etichette.join("\n"), "P1 (-1 , 3)"), 1);
    assert.equal(volte(carta, "P1 (-1 , 3)"), volte(schermo, "P1 (-1 , 3)") + 1, carta);
    assert.ok(!/,,|\(\(|PP11/.test(carta), carta);
    // The crossing beyond the drawing, said under the forms.
    assert.match(carta.replace(/\s+/g, " "), /Fuori dal disegno, la retta taglia l'asse x in \(−11\/2 , 0\)\./);
    await c.contesto.close();
  });

  const indirizzo = await collegamento(pagina);
  const frammento = indirizzo.slice(indirizzo.indexOf("#"));
  for (const [dove, da] of [["dal sito", base], ["dal file sul disco", file_url]]) {
    await prova(`il collegamento, ${dove}`, async () => {
      assert.equal(indirizzo, base + frammento);
      const c = await apri_collegamento(da + frammento);
      // The replay stops at its last result's pause, on that screen, with
      // every result in the list; the keys after it stay in the link.
      await c.attendi("Il valore dell'area del triangolo e' = 6");
      await c.passi.aspetta_risultati(2);
      const rifatto = await esito(c.pagina);
      assert.deepEqual(rifatto.risultati, originale.risultati);
      const fermo = "Il valore dell'area del triangolo e' = 6\n\nPremere un tasto per continuare . . . ";
      assert.ok(rifatto.uscita.endsWith(fermo), JSON.stringify(rifatto.uscita.slice(-80)));
      assert.ok(originale.uscita.startsWith(rifatto.uscita));
      assert.equal(await c.pagina.evaluate(() => document.getElementById("nota-collegamento").textContent),
                   "Questa è una sessione rifatta da un collegamento, con 2 risultati: il programma si ferma alla pausa dell'ultimo.");
      // Run again, the session gives the same link.
      assert.equal(await collegamento(c.pagina), da + frammento);
      assert.deepEqual(c.errori, []);
      await c.contesto.close();
    });
  }

  await prova("un collegamento messo nella scheda già aperta", async () => {
    const c = await apri_collegamento(base);
    await c.attendi(menu);
    const dialoghi = [];
    let risposta = false;
    c.pagina.on("dialog", (d) => {
      dialoghi.push(d.message());
      return risposta ? d.accept() : d.dismiss();
    });
    // An empty fragment does nothing.
    await c.pagina.evaluate(() => (location.hash = "#"));
    await c.pagina.keyboard.type("r 5 5 6 6\r");
    await c.attendi(pausa);
    await c.pagina.keyboard.press("Enter");
    await c.attendi("L'equazione della retta e' : -1x +1y = -0");
    await c.passi.aspetta_risultati(1);
    // A result not saved: asked first; told no, the address is put back
    // and the run goes on.
    const prima = await c.pagina.evaluate(() => location.href);
    await c.pagina.evaluate((f) => (location.hash = f), frammento);
    await c.pagina.waitForFunction(() => location.hash === "" || location.hash === "#", { timeout: 5000 });
    assert.equal(dialoghi.length, 1);
    assert.match(dialoghi[0], /non sono stati salvati/);
    assert.equal(await c.pagina.evaluate(() => location.href), prima);
    assert.ok((await c.schermo()).includes("-1x +1y = -0"));
    // Told yes, the link runs as if opened anew, and stops at its last
    // result; the visit's list keeps the result before it.
    // What the live region says then is the replay's alone: the words of
    // the run before are said first.
    risposta = true;
    await c.passi.aspetta_detto();
    await c.pagina.evaluate((f) => (location.hash = f), frammento);
    await c.attendi("Il valore dell'area del triangolo e' = 6");
    await c.passi.aspetta_risultati(3);
    await c.passi.aspetta(() => !window.sarrus.da_dire() && document.getElementById("annuncio").textContent.includes("rifatta da un collegamento"),
                          "la ripresa non è detta", { ogni_quadro: true });
    assert.match(await c.pagina.evaluate(() => document.getElementById("annuncio").textContent),
                 /^Questa è una sessione rifatta da un collegamento, con 2 risultati: .* Il valore dell'area del triangolo e' = 6 Figura: /);
    assert.equal(dialoghi.length, 2);
    assert.deepEqual(c.errori, []);
    await c.contesto.close();
  });

  await prova("il collegamento di una sessione su un telefono", async () => {
    const telefono = KnownDevices["Pixel 5"];
    const p = await apri_collegamento(base, telefono);
    await p.attendi(menu);
    // The field sends the whole line again after every change (Ctrl+U
    // first): the link gives back those keys as they came.
    const campo = async (t) => {
      await p.pagina.type("#digita", t);
      await p.pagina.keyboard.press("Enter");
    };
    await campo("r");
    await p.attendi("inserisci il valore di x :");
    await campo("1");
    await p.attendi("inserisci il valore di y :");
    await campo("2 3 4");
    await p.attendi(pausa);
    await p.pagina.tap("#continua");
    await p.attendi("L'equazione della retta e' : -2x +2y = 2");
    await p.attendi(pausa);
    // The session as text, as the phone showed it: tab stops every 4.
    const testo = await p.pagina.evaluate(async () => {
      let preso;
      const crea = URL.createObjectURL;
      URL.createObjectURL = (b) => {
        preso = b;
        return crea.call(URL, b);
      };
      document.getElementById("scarica-sessione").click();
      URL.createObjectURL = crea;
      return new TextDecoder("utf-8", { ignoreBOM: true }).decode(await preso.arrayBuffer());
    });
    assert.ok(testo.startsWith("\ufeff\r\n\r\n    Programma che ricava"), JSON.stringify(testo.slice(0, 40)));
    assert.ok(testo.includes("\r\n    L'equazione della retta e' : -2x +2y = 2\r\n"));
    assert.ok(!/[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]/.test(testo), "no control codes");
    const prima = await esito(p.pagina);
    const link = await collegamento(p.pagina);
    const c = await apri_collegamento(link, telefono);
    await c.attendi("L'equazione della retta e' : -2x +2y = 2");
    await c.attendi(pausa);
    await c.passi.aspetta_risultati(1);
    assert.deepEqual(await esito(c.pagina), prima);
    // Then the program goes on with what is typed.
    await c.pagina.tap("#continua");
    await c.attendi(menu);
    assert.deepEqual([...p.errori, ...c.errori], []);
    await p.contesto.close();
    await c.contesto.close();
  });

  await prova("una sessione troppo lunga per un collegamento", async () => {
    const c = await apri_collegamento(base);
    await c.attendi(menu);
    // Blanks at the menu are skipped: the program still waits for a choice.
    await incolla_in(c.pagina, " ".repeat(LIMITE) + "\n");
    await c.pagina.keyboard.type("x");
    await c.pagina.keyboard.press("Enter");
    await c.attendi("Scelta non consentita");
    await c.passi.premi("#copia-collegamento");
    await c.passi.aspetta(() => document.getElementById("esito-conserva").textContent !== "", "il comando non dice nulla");
    assert.deepEqual(await c.pagina.evaluate(() => [document.getElementById("con-collegamento").hidden,
                                                    document.getElementById("esito-conserva").textContent]),
                     [true, "La sessione è troppo lunga per un collegamento: scaricatela come testo, oppure stampatela."]);
    await c.contesto.close();
  });

  // Nothing of these reaches the page, or runs: the program starts as if
  // the address had no fragment, and takes keys as they are typed.
  const troppi = codifica([{ attesa: true, byte: new Uint8Array(4096).fill(0x31) },
                           { attesa: true, byte: new Uint8Array(LIMITE - 4095).fill(0x32) }]);
  const rifiutati = [
    ["oltre il limite", "#" + troppi, MESSAGGIO_TROPPO_LUNGO],
    ["con <script>", "#sessione=<script>window.eseguito=1</script>", MESSAGGIO_NON_VALIDO],
    ["con <img onerror>", "#sessione=AQJy<img src=x onerror=window.eseguito=1>", MESSAGGIO_NON_VALIDO],
    ["con %00", "#sessione=AQJyAg0%00", MESSAGGIO_NON_VALIDO],
    ["tagliato", frammento.slice(0, -5), MESSAGGIO_NON_VALIDO],
  ];
  for (const [nome, f, messaggio] of rifiutati) {
    for (const [dove, da] of [["dal sito", base], ["dal file sul disco", file_url]]) {
      await prova(`un collegamento ${nome}, ${dove}`, async () => {
        const c = await apri_collegamento(da + f);
        await c.attendi(menu);
        await aspetta_tasti(c.pagina);
        const stato = await c.pagina.evaluate(() => ({
          nota: document.getElementById("nota-collegamento").hidden ? null : document.getElementById("nota-collegamento").textContent,
          eseguito: window.eseguito ?? null,
          estranei: [...document.querySelectorAll("img, script")].filter((e) => e.outerHTML.includes("eseguito")).length,
          uscita: window.uscitaDelProgramma,
        }));
        assert.deepEqual(stato, { nota: messaggio, eseguito: null, estranei: 0, uscita: "\x1b[H\x1b[2J" + MENU });
        // The program takes keys typed now.
        await c.pagina.keyboard.type("e");
        await c.pagina.keyboard.press("Enter");
        await c.attendi("Programma terminato");
        assert.deepEqual(c.errori, []);
        await c.contesto.close();
      });
    }
  }
  assert.deepEqual(errori, []);
});

