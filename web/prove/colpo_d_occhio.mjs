// The result at a glance, in headless Chromium, as a person sees it at the
// sizes the page is used at: a laptop, a desktop, a classroom projector
// (with and without its browser's toolbars), a page zoomed to 150% and
// 200% (Chromium has no zoom when headless: the viewport divided by the
// factor, at that many device pixels per pixel, is what zoom gives), and
// phones from 320 px. After a line and after an area:
// - from 1024 px up, the terminal's result row and its prompt, the whole
//   figure and its caption are in view together, with no scrolling; the
//   figure is 40% of the window's height or more, its labels 16 px and its
//   ticks 13 px as drawn, and the terminal keeps its 84 columns;
// - no label of the figure overlaps another, or leaves it;
// - nothing of the figure, the forms or the working is cut or scrolls
//   sideways, and no number is broken over two lines;
// - on a phone the worksheet is a grid: its five columns stand in line
//   over its three rows, each cell on one line, in type of 11 px or more;
// - a dark colour scheme gives a dark page whose texts keep 4.5:1, and
//   the saved figure stays black on white.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { SPAZIO } from "../moduli/terminale/riempimento.js";

const { sito, axe } = luogo;
const { base, browser, chiudi } = await apri(sito);
after(chiudi);

// The sessions: what is typed, and the result's line on the terminal.
const retta = { tasti: "r -1 3 2 -3", riga: "L'equazione della retta e' : 6x +3y = 3" };
const area = { tasti: "a 0 0 5 0 0 4", riga: "Il valore dell'area del triangolo e' = 10" };

// A page at `w` × `h` CSS px, zoomed by `zoom`; on a phone, a touch screen.
async function pagina_a(w, h, zoom = 1) {
  const s = await scheda(browser);
  const telefono = w < 600;
  await s.pagina.setViewport({ width: w, height: h, deviceScaleFactor: zoom, isMobile: telefono, hasTouch: telefono });
  await s.pagina.goto(base, { waitUntil: "load" });
  await s.attendi(menu);
  return { ...s, telefono };
}

// One calculation typed whole, its pause ended, until its figure is drawn
// (the list has `n` results) and the page has painted it.
async function calcola(s, { tasti, riga }, n) {
  const { pagina, attendi, telefono } = s;
  const pause = await pagina.evaluate((p) => document.querySelector(".xterm-rows").innerText.split(p).length - 1, pausa);
  if (telefono) {
    await pagina.type("#digita", tasti);
    await pagina.keyboard.press("Enter");
  } else {
    await pagina.keyboard.type(tasti + "\r");
  }
  await attendi(pausa, pause + 1);
  if (telefono) await pagina.tap("#continua");
  else await pagina.keyboard.press("Enter");
  await attendi(riga);
  await attendi(pausa);
  await s.passi.aspetta_risultati(n);
  // Two frames: the figure is drawn in one, and the page scrolls after it.
  await pagina.evaluate(() => new Promise((s) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(s, 0)))));
}

// The pause ended, back at the menu.
async function al_menu(s) {
  const { pagina, attendi, telefono } = s;
  const menu_prima = await pagina.evaluate((m) => document.querySelector(".xterm-rows").innerText.split(m).length - 1, menu);
  if (telefono) await pagina.tap("#continua");
  else await pagina.keyboard.press("Enter");
  await attendi(menu, menu_prima + 1);
}

// ctest runs this file as two tests, one part each (SARRUS_PARTE), so that
// neither nears its bound on a busy machine: "insieme", what is in view
// together at each size and the phone's grid; "intero", nothing cut,
// overlapped or broken at each width, A+ and the dark scheme.
const prova = (parte) => (luogo.parte === parte ? test : () => {});
if (!["insieme", "intero"].includes(luogo.parte)) throw new Error(`parte sconosciuta: ${luogo.parte}`);

// A page at `w` × `h` CSS px zoomed by `zoom`, each of `casi` calculated
// in turn and looked at by `controlla(s, caso)` once its figure is drawn,
// then back to the menu, whatever was found.
function ogni_calcolo(parte, nome, [w, h, zoom = 1], casi_di_prova, controlla) {
  prova(parte)(nome, async (t) => {
    const s = await pagina_a(Math.round(w / zoom), Math.round(h / zoom), zoom);
    let n = 0;
    for (const c of casi_di_prova) {
      await t.test(c.tasti, async () => {
        await calcola(s, c, ++n);
        try {
          await controlla(s, c);
        } finally {
          await al_menu(s);
        }
      });
    }
    await s.pagina.close();
  });
}
const nome_di = ([w, h, zoom = 1]) => `${w} × ${h}${zoom === 1 ? "" : ` al ${zoom * 100}%`}`;

// Where things are in the window, as a person sees them.
const misura = (riga, spazio) => {
  const t = window.sarrus.terminale;
  const b = t.buffer.active;
  const s = document.querySelector("#terminale .xterm-screen").getBoundingClientRect();
  const alta = s.height / t.rows;
  let dove = -1;
  for (let y = 0; y < t.rows; ++y) {
    if (b.getLine(b.viewportY + y)?.translateToString(true).split(spazio).join(" ").includes(riga)) dove = y;
  }
  const rett = (e) => {
    const r = e.getBoundingClientRect();
    return { sopra: r.top, sotto: r.bottom, sinistra: r.left, destra: r.right, alto: r.height, largo: r.width };
  };
  const svg = document.querySelector("#figura svg");
  const scala = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
  const corpo = (q) => [...svg.querySelectorAll(q)].map((e) => parseFloat(getComputedStyle(e).fontSize) * scala);
  return {
    finestra: { alto: innerHeight, largo: document.documentElement.clientWidth },
    colonne: t.cols,
    risultato: dove < 0 ? null : { sopra: s.top + dove * alta, sotto: s.top + (dove + 1) * alta },
    prompt: { sopra: s.top + b.cursorY * alta, sotto: s.top + (b.cursorY + 1) * alta },
    figura: rett(svg),
    didascalia: rett(document.querySelector("#figura figcaption")),
    etichette: corpo(".etichetta, .nome-asse, .origine"),
    tacche: corpo(".tacca"),
  };
};

function in_vista(m, nome, r) {
  assert.ok(r, `${nome}: non c'è`);
  assert.ok(r.sopra >= -0.5 && r.sotto <= m.finestra.alto + 0.5,
            `${nome}: da ${Math.round(r.sopra)} a ${Math.round(r.sotto)} px, la finestra è alta ${m.finestra.alto}`);
  if (r.destra !== undefined) assert.ok(r.sinistra >= -0.5 && r.destra <= m.finestra.largo + 0.5, `${nome}: fuori dai lati`);
}

// The desktop and projector sizes, and zoom where the viewport it leaves
// is still 1024 px wide or more.
const schermi = [
  [1024, 768], [1024, 650], [1280, 720], [1366, 768], [1440, 900], [1920, 1080], [1920, 1080, 1.5], [1366, 768, 1.25],
];
for (const schermo of schermi) {
  ogni_calcolo("insieme", `${nome_di(schermo)}: il risultato, il prompt, la figura e la didascalia insieme`, schermo, [retta, area],
               async (s, c) => controlla_la_vista(await s.pagina.evaluate(misura, c.riga, SPAZIO)));
}

// Zoomed past 1024 px of page, the figure goes under the terminal: the
// page still keeps the result's row and the prompt in view.
for (const schermo of [[1366, 768, 1.5], [1920, 1080, 2], [1366, 768, 2]]) {
  ogni_calcolo("insieme", `${nome_di(schermo)}: il risultato e il prompt in vista`, schermo, [retta, area], async (s, c) => {
    const m = await s.pagina.evaluate(misura, c.riga, SPAZIO);
    in_vista(m, "la riga del risultato", m.risultato);
    in_vista(m, "il prompt", m.prompt);
  });
}

// The tallest screen, whole on the terminal from its title to its pause:
// the triangle's answers one by one, one of them refused and asked again.
prova("insieme")("la schermata più alta, intera nel terminale", async () => {
  const s = await pagina_a(1280, 720);
  for (const v of ["a", "0", "0", "5", "x", "0", "0", "4"]) await s.pagina.keyboard.type(v + "\r");
  await s.attendi(pausa);
  const righe = await s.pagina.evaluate((spazio) => {
    const t = window.sarrus.terminale;
    const b = t.buffer.active;
    return Array.from({ length: t.rows }, (_, y) => b.getLine(b.viewportY + y).translateToString(true).split(spazio).join(" "));
  }, SPAZIO);
  assert.ok(righe.some((r) => r.includes("Calcolo dell'ara di un triangolo")), `il titolo non si vede:\n${righe.join("\n")}`);
  assert.ok(righe.some((r) => r.includes(pausa)), "la pausa non si vede");
  await s.pagina.close();
});

// A+ and A−: the figure's caption and the working grow and shrink with the
// terminal's text, not the terminal alone.
prova("insieme")("A+ e A− anche per la didascalia e lo sviluppo", async () => {
  const s = await pagina_a(1280, 720);
  await calcola(s, retta, 1);
  const corpi = () => s.pagina.evaluate(() => ({
    terminale: window.sarrus.terminale.options.fontSize,
    didascalia: parseFloat(getComputedStyle(document.querySelector("#figura .risultato")).fontSize),
    sviluppo: parseFloat(getComputedStyle(document.querySelector("#sviluppo caption")).fontSize),
  }));
  const prima = await corpi();
  for (const pulsante of ["#piu-grande", "#piu-piccolo", "#piu-piccolo"]) {
    const ora = (await corpi()).terminale;
    await s.pagina.click(pulsante);
    await s.pagina.waitForFunction((t) => window.sarrus.terminale.options.fontSize !== t, { timeout: 5000 }, ora);
    const dopo = await corpi();
    const k = dopo.terminale / prima.terminale;
    for (const parte of ["didascalia", "sviluppo"]) {
      const q = dopo[parte] / prima[parte];
      assert.ok(Math.abs(q - k) < 0.02, `${pulsante}: ${parte} per ${q.toFixed(3)}, il terminale per ${k.toFixed(3)}`);
    }
  }
  await s.pagina.close();
});

// Everything of the result in view together, and of the size it must be.
function controlla_la_vista(m) {
  assert.ok(m.colonne >= 84, `${m.colonne} colonne`);
  in_vista(m, "la riga del risultato", m.risultato);
  in_vista(m, "il prompt", m.prompt);
  in_vista(m, "la figura", m.figura);
  in_vista(m, "la didascalia", m.didascalia);
  assert.ok(m.figura.alto >= 0.4 * m.finestra.alto, `la figura è alta ${Math.round(m.figura.alto)} px su ${m.finestra.alto}`);
  assert.ok(Math.min(...m.etichette) >= 16 - 0.05, `etichette di ${Math.min(...m.etichette).toFixed(1)} px`);
  assert.ok(Math.min(...m.tacche) >= 13 - 0.05, `tacche di ${Math.min(...m.tacche).toFixed(1)} px`);
}

// Everything the page shows of a result is whole: the figure's labels are
// clear of each other and inside it; no cell, caption or heading is cut;
// nothing scrolls sideways; no number breaks.
const intero = () => {
  const male = [];
  const w = document.documentElement.clientWidth;
  if (document.documentElement.scrollWidth > w) male.push(`la pagina scorre di lato: ${document.documentElement.scrollWidth} su ${w}`);
  const box = document.getElementById("tabella");
  if (box.scrollWidth > box.clientWidth + 0.5) male.push(`la tabella esce dal suo riquadro: ${box.scrollWidth} su ${box.clientWidth}`);
  const dentro = box.getBoundingClientRect();
  for (const c of document.querySelectorAll("#sviluppo th, #sviluppo td, #sviluppo caption")) {
    const r = c.getBoundingClientRect();
    if (r.width === 0) continue;
    if (r.left < dentro.left - 0.5 || r.right > dentro.right + 0.5) male.push(`fuori dal riquadro: ${c.textContent}`);
    if (c.scrollWidth > c.clientWidth + 1) male.push(`tagliata: ${c.textContent}`);
  }
  for (const p of document.querySelectorAll("#disegno .parola")) {
    if (p.getClientRects().length > 1) male.push(`spezzata: ${p.textContent}`);
  }
  for (const e of document.querySelectorAll("#disegno h2, #disegno h3, #figura figcaption, #figura .forma, #risultati button")) {
    if (e.scrollWidth > e.clientWidth + 1) male.push(`tagliato: ${e.textContent}`);
  }
  // The labels as drawn: each box clear of the others, and inside the figure.
  const svg = document.querySelector("#figura svg");
  const f = svg.getBoundingClientRect();
  const scatole = [...svg.querySelectorAll("text")].map((e) => ({ t: e.textContent, r: e.getBoundingClientRect() }));
  for (const [i, a] of scatole.entries()) {
    if (a.r.left < f.left - 0.5 || a.r.right > f.right + 0.5 || a.r.top < f.top - 0.5 || a.r.bottom > f.bottom + 0.5) {
      male.push(`fuori dalla figura: ${a.t}`);
    }
    for (const b of scatole.slice(i + 1)) {
      const x = Math.min(a.r.right, b.r.right) - Math.max(a.r.left, b.r.left);
      const y = Math.min(a.r.bottom, b.r.bottom) - Math.max(a.r.top, b.r.top);
      if (x > 0.5 && y > 0.5) male.push(`«${a.t}» sopra «${b.t}»`);
    }
  }
  return male;
};

// Cases where labels crowd: an axis name on a vertex's label, two close
// vertices, a crossing near O and a point, long numbers in a narrow
// figure, and the numbers as long as the screen writes them.
const casi = [
  { tasti: "a 0 0 5 0 0 4", riga: "Il valore dell'area del triangolo e' = 10" },
  { tasti: "a 1 0 1.5 0.2 6 4", riga: "Il valore dell'area del triangolo e' =" },
  { tasti: "r -1 3 2 -3", riga: "L'equazione della retta e' : 6x +3y = 3" },
  { tasti: "r 16777217 0.000123456 -3e+07 2.000001", riga: "L'equazione della retta e' :" },
  { tasti: "a -3.40282e+38 -3.40282e+38 3.40282e+38 -3.40282e+38 0 3.40282e+38", riga: "Il valore dell'area del triangolo e' =" },
];
const larghezze = [[320, 640], [360, 740], [393, 851], [1024, 768], [1280, 720], [1920, 1080], [1920, 1080, 1.5], [1920, 1080, 2], [1366, 768, 2]];
for (const schermo of larghezze) {
  ogni_calcolo("intero", `${nome_di(schermo)}: niente tagliato, niente sovrapposto, nessun numero spezzato`, schermo, casi,
               async (s) => assert.deepEqual(await s.pagina.evaluate(intero), []));
}

// The worksheet on a phone: every column's cells one above the other, every
// row's side by side, left to right, each on one line of 11 px or more.
const griglia = () => {
  const male = [];
  const celle = [0, 1, 2].map((i) => [0, 1, 2, 3, 4].map((j) => document.querySelector(`#sviluppo [data-cella="${i},${j}"]`)));
  const r = celle.map((riga) => riga.map((c) => c.getBoundingClientRect()));
  for (let j = 0; j < 5; ++j) {
    for (let i = 1; i < 3; ++i) {
      if (Math.abs(r[i][j].left - r[0][j].left) > 1 || Math.abs(r[i][j].right - r[0][j].right) > 1) male.push(`colonna ${j} storta alla riga ${i}`);
    }
    for (let i = 0; i < 3; ++i) {
      if (j > 0 && r[i][j].left < r[i][j - 1].right - 1) male.push(`cella ${i},${j} non dopo ${i},${j - 1}`);
      if (j > 0 && Math.abs(r[i][j].top - r[i][0].top) > 1) male.push(`cella ${i},${j} su un'altra riga`);
      const c = celle[i][j];
      const corpo = parseFloat(getComputedStyle(c).fontSize);
      if (corpo < 11) male.push(`cella ${i},${j} a ${corpo} px`);
      const linee = new Set([...c.querySelectorAll(".parola")].flatMap((p) => [...p.getClientRects()].map((q) => Math.round(q.top))));
      if (linee.size > 1) male.push(`cella ${i},${j} su ${linee.size} righe`);
      if (r[i][j].right > document.documentElement.clientWidth + 0.5) male.push(`cella ${i},${j} fuori dallo schermo`);
      // A copied column shows its source's number, or names that column.
      if (j >= 3) {
        const dopo = getComputedStyle(c, "::after").content;
        const si_legge = dopo !== "none" && dopo !== "normal" ? JSON.parse(dopo) : c.innerText.trim();
        if (si_legge !== celle[i][j - 3].innerText.trim() && si_legge !== `= col. ${j - 3}`) male.push(`cella ${i},${j}: «${si_legge}»`);
      }
    }
  }
  return male;
};
for (const telefono of [[320, 640], [360, 740], [393, 851]]) {
  ogni_calcolo("insieme", `${telefono[0]} px: il foglio è una griglia`, telefono, [retta, casi[3], area], async (s) => {
    assert.deepEqual(await s.pagina.evaluate(griglia), []);
    // What a screen reader is told of the headings, however narrow.
    const nomi = [];
    const visita = (n) => {
      if (n.role === "columnheader" || n.role === "rowheader") nomi.push(n.name);
      for (const f of n.children ?? []) visita(f);
    };
    visita(await s.pagina.accessibility.snapshot({ root: await s.pagina.$("#sviluppo .foglio"), interestingOnly: false }));
    assert.deepEqual(nomi.map((t) => t.replace(/ = \d$/, "")),
                     ["col. 0", "col. 1", "col. 2", "col. 3", "col. 4", "riga 0", "riga 1", "riga 2"]);
  });
}

// A+ twice: the terminal's text, the figure's labels and the working's
// type all 1.15² times as large, and still nothing cut or overlapping.
prova("intero")("A+ ingrandisce anche la figura e lo sviluppo", async () => {
  const s = await pagina_a(1280, 720);
  await calcola(s, retta, 1);
  const corpi = () => s.pagina.evaluate(() => {
    const svg = document.querySelector("#figura svg");
    const scala = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    const px = (e) => parseFloat(getComputedStyle(e).fontSize);
    return {
      terminale: window.sarrus.terminale.options.fontSize,
      etichetta: px(svg.querySelector(".etichetta")) * scala,
      tabella: px(document.querySelector("#sviluppo td")),
      didascalia: px(document.querySelector("#figura figcaption")),
    };
  });
  const prima = await corpi();
  for (let i = 0; i < 2; ++i) {
    const { terminale } = await corpi();
    await s.pagina.click("#piu-grande");
    // The terminal takes its new size in the next frame.
    await s.pagina.waitForFunction((f) => window.sarrus.terminale.options.fontSize > f, { timeout: 5000 }, terminale);
  }
  const dopo = await corpi();
  for (const k of Object.keys(prima)) {
    const r = dopo[k] / prima[k];
    assert.ok(Math.abs(r - 1.15 ** 2) < 0.03, `${k}: ${prima[k].toFixed(2)} → ${dopo[k].toFixed(2)} px`);
  }
  assert.deepEqual(await s.pagina.evaluate(intero), []);
  await s.pagina.close();
});

// The contrast of two colours, by WCAG's relative luminance.
function contrasto(a, b) {
  const l = (c) => {
    const [r, g, bl] = c.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
      const s = Number(v) / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [x, y] = [l(a), l(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

prova("intero")("scuro, quando il sistema lo chiede", async () => {
  const s = await scheda(browser);
  const { pagina } = s;
  await pagina.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  await pagina.setViewport({ width: 1280, height: 720 });
  await pagina.goto(base, { waitUntil: "load" });
  await s.attendi(menu);
  await calcola({ ...s, telefono: false }, retta, 1);
  const colori = await pagina.evaluate(() => {
    const c = (e, p) => getComputedStyle(e)[p];
    const svg = document.querySelector("#figura svg");
    return {
      pagina: c(document.body, "backgroundColor"),
      testo: c(document.body, "color"),
      figura: c(svg, "backgroundColor"),
      riquadro: c(svg.querySelector(".riquadro"), "fill"),
      scritte: [...svg.querySelectorAll("text")].map((e) => [e.textContent, c(e, "fill")]),
      // A stroke over a glyph eats its thin strokes (the italic x, y and O).
      contorni: [...svg.querySelectorAll("text")].filter((e) => c(e, "stroke") !== "none").map((e) => e.textContent),
      tabella: c(document.getElementById("sviluppo"), "backgroundColor"),
      celle: [...document.querySelectorAll("#sviluppo td, #sviluppo th")].map((e) => [e.textContent, c(e, "color")]),
    };
  });
  assert.ok(contrasto(colori.pagina, "rgb(0, 0, 0)") < 1.5, `la pagina è chiara: ${colori.pagina}`);
  assert.ok(contrasto(colori.testo, colori.pagina) >= 4.5, "il testo della pagina");
  assert.ok(contrasto(colori.riquadro, "rgb(0, 0, 0)") < 1.5, `la figura è chiara: ${colori.riquadro}`);
  for (const [t, c] of colori.scritte) assert.ok(contrasto(c, colori.riquadro) >= 4.5, `nella figura, «${t}» (${c})`);
  assert.deepEqual(colori.contorni, [], "nessuna scritta della figura ha un contorno");
  for (const [t, c] of colori.celle) assert.ok(contrasto(c, colori.tabella) >= 4.5, `nella tabella, «${t}» (${c})`);
  // Everything else on the page, by axe-core's rule.
  await pagina.addScriptTag({ path: axe });
  const contrasti = () => pagina.evaluate(async () => {
    const r = await window.axe.run(document, { runOnly: ["color-contrast"], resultTypes: ["violations"] });
    return r.violations.flatMap((v) => v.nodes.map((n) => n.target.join(" ")));
  });
  assert.deepEqual(await contrasti(), []);
  // And a caption with the note of single precision.
  const d = { ...s, telefono: false };
  await al_menu(d);
  await calcola(d, { tasti: "a 0 0 1 1 2 2.000001", riga: "Il valore dell'area del triangolo e' = 4.76837e-07" }, 2);
  assert.deepEqual(await contrasti(), []);

  // The saved figure, drawn as an image: white ground, dark text, as on
  // paper. Its colours are its own, whatever the page's scheme.
  await pagina.evaluate(() => {
    const crea = URL.createObjectURL;
    URL.createObjectURL = (b) => {
      window.salvata = b;
      URL.createObjectURL = crea;
      return crea(b);
    };
  });
  await s.passi.sul_risultato(1, "button:nth-of-type(2)");
  await pagina.waitForFunction(() => window.salvata, { timeout: 5000 });
  const pixel = await pagina.evaluate(async () => {
    const i = new Image();
    i.src = URL.createObjectURL(window.salvata);
    await i.decode();
    const tela = document.createElement("canvas");
    tela.width = i.naturalWidth;
    tela.height = i.naturalHeight;
    const g = tela.getContext("2d");
    g.drawImage(i, 0, 0);
    // The plot's corner, inside its frame, and the darkest pixel of all.
    const angolo = [...g.getImageData(40, 14, 1, 1).data];
    const tutti = g.getImageData(0, 0, tela.width, tela.height).data;
    let scuro = 255;
    for (let k = 0; k < tutti.length; k += 4) scuro = Math.min(scuro, tutti[k] + tutti[k + 1] + tutti[k + 2]);
    return { angolo, scuro };
  });
  assert.deepEqual(pixel.angolo.slice(0, 3), [255, 255, 255], "il fondo della figura salvata");
  assert.ok(pixel.scuro < 100, "il testo della figura salvata è scuro");
  // On paper too.
  await pagina.emulateMediaType("print");
  const carta = await pagina.evaluate(() => getComputedStyle(document.body).backgroundColor);
  assert.equal(carta, "rgb(255, 255, 255)");
  await pagina.close();
});
