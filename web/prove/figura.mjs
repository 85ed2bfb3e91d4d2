// Every result drawn on the page, in headless Chromium, on a desktop and on
// a phone (393 px, typing through the page's field): one table of
// sessions, each typed as a person would, and for each the figure read
// back as a test would read any SVG. The circles must fall where the drawn
// axes put their coordinates, the line must pass through them from edge
// to edge, the triangle's corners must be the circles, the units equal or
// said to differ, the caption the terminal's own result, the working
// table's products those worked out by hand, and no NaN anywhere. Each
// line has the school book's forms worked out by hand, and its crossings
// of the axes; the axes are named, with O where they meet.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, chi_risponde, luogo, scheda, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { SPAZIO } from "../moduli/terminale/riempimento.js";

const { sito } = luogo;
const foto_desktop = luogo.foto("figura.png");
const foto_telefono = luogo.foto("telefono-figura.png");

// punti: [name, x as the program writes it, y] for each circle drawn.
// prodotti: D0, D1, D2, S0, S1, S2, worked out from the cells by hand.
// forme: each [data-forma] with its data; intercette: each crossing's
// data-x and data-y.
const righe = [
  { nome: "una retta", tasti: ["r", "1", "2", "3", "4"], risultato: "-2x +2y = 2",
    punti: [["P1", "1", "2"], ["P2", "3", "4"]], prodotti: ["2", "3", "4", "1", "4", "6"], retta: true, assi: [true, true],
    forme: ["implicita 1 -1 1", "esplicita 1 1"], intercette: ["-1 0", "0 1"] },
  { nome: "una retta verticale", tasti: ["r", "1", "1", "1", "5"], risultato: "-4x 0y = -4",
    punti: [["P1", "1", "1"], ["P2", "1", "5"]], prodotti: ["1", "1", "5", "1", "5", "1"], retta: true, assi: [true, true],
    forme: ["implicita 1 0 -1", "verticale 1"], intercette: ["1 0"] },
  { nome: "una retta orizzontale", tasti: ["r", "2", "3", "7", "3"], risultato: "0x +5y = 15",
    punti: [["P1", "2", "3"], ["P2", "7", "3"]], prodotti: ["3", "7", "6", "2", "3", "21"], retta: true, assi: [true, true],
    forme: ["implicita 0 1 -3", "esplicita 0 3"], intercette: ["0 3"] },
  { nome: "una retta per l'origine", tasti: ["r", "0", "0", "2", "2"], risultato: "-2x +2y = -0",
    punti: [["P1", "0", "0"], ["P2", "2", "2"]], prodotti: ["0", "2", "0", "0", "2", "0"], retta: true, assi: [true, true],
    forme: ["implicita 1 -1 0", "esplicita 1 0"], intercette: ["0 0"] },
  // x + 2y − 2.5 = 0: 2x + 4y − 5 = 0, y = −1/2 x + 5/4.
  { nome: "una retta con i decimali", tasti: ["r", "0.5", "1", "2.5", "0"], risultato: "1x +2y = 2.5",
    punti: [["P1", "0.5", "1"], ["P2", "2.5", "0"]], prodotti: ["1", "2.5", "0", "0.5", "0", "2.5"], retta: true, assi: [true, true],
    forme: ["implicita 2 4 -5", "esplicita -1/2 5/4"], intercette: ["2.5 0", "0 1.25"] },
  { nome: "un triangolo", tasti: ["a", "0", "0", "4", "0", "0", "3"], risultato: "6", foto: true,
    punti: [["V1", "0", "0"], ["V2", "4", "0"], ["V3", "0", "3"]], prodotti: ["0", "0", "12", "0", "0", "0"], triangolo: true, assi: [true, true] },
  { nome: "vertici allineati", tasti: ["a", "0", "0", "1", "1", "2", "2"], risultato: "0",
    punti: [["V1", "0", "0"], ["V2", "1", "1"], ["V3", "2", "2"]], prodotti: ["0", "0", "2", "0", "0", "2"], segmento: ["V1", "V3"], assi: [true, true],
    note: [/allineati/] },
  { nome: "lo stesso punto due volte", tasti: ["r", "3", "3", "3", "3"], risultato: "0",
    punti: [["P1", "3", "3"], ["P2", "3", "3"]], prodotti: ["3", "3", "9", "3", "3", "9"], assi: [true, true], note: [/coincidono/] },
  // Long y labels, and both crossings beyond the view: x = 1/200 and
  // y = 1/400, where the view with the origin ends near 0.0034 and 0.0024.
  { nome: "una retta con numeri piccoli", tasti: ["r", "0.001", "0.002", "0.003", "0.001"], risultato: "0.001x +0.002y = 5e-06",
    punti: [["P1", "0.001", "0.002"], ["P2", "0.003", "0.001"]], prodotti: ["0.002", "0.003", "1e-06", "0.001", "0.001", "6e-06"],
    retta: true, assi: [true, true], forme: ["implicita 200 400 -1", "esplicita -1/2 1/400"], intercette: [],
    fuori: "Fuori dal disegno, la retta taglia l'asse x in (1/200 , 0) e l'asse y in (0 , 1/400)." },
  // 1e39 is read as inf: P1 is not drawn, nor the line.
  { nome: "una coordinata infinita", tasti: ["r", "1e39", "2", "3", "4"], risultato: "-2x -infy = -inf",
    punti: [["P2", "3", "4"]], prodotti: ["2", "3", "inf", "inf", "4", "6"], assi: [true, true], forma_assente: /non è un numero finito/, note: [/x di P1 .*\(inf\)/, /coefficiente b vale -inf/, /coefficiente c vale -inf/, /non è disegnata/] },
  { nome: "un triangolo piatto, unità diverse", tasti: ["a", "0", "0", "1000", "0", "500", "1"], risultato: "500",
    punti: [["V1", "0", "0"], ["V2", "1000", "0"], ["V3", "500", "1"]], prodotti: ["0", "0", "1000", "0", "0", "0"], triangolo: true,
    diverse: true, assi: [true, true], note: [/unità dei due assi sono diverse/] },
  // 2.000001 is held as 2 + 2^-20: det = 2^-20, the area half of it.
  { nome: "un triangolo quasi piatto", tasti: ["a", "0", "0", "1", "1", "2", "2.000001"], risultato: "4.76837e-07",
    punti: [["V1", "0", "0"], ["V2", "1", "1"], ["V3", "2", "2"]], prodotti: ["0", "0", "2", "0", "0", "2"], triangolo: true, assi: [true, true],
    nota: "2.000001 in precisione singola vale 2.00000095367431640625: per questo l'area è 4.76837e-07 e non 5e-07." },
];

// What the page shows, read off its markup.
function leggi_figura() {
  const svg = document.querySelector("#figura svg");
  const num = (e, a) => Number(e.getAttribute(a));
  // Each tick label follows its grid line.
  const tacche = (asse, attributo) => [...svg.querySelectorAll(`text.tacca-${asse}`)]
    .map((t) => ({ valore: Number(t.textContent), pos: num(t.previousElementSibling, attributo) }));
  const linea = (sel) => {
    const l = svg.querySelector(sel);
    return l && { x1: num(l, "x1"), y1: num(l, "y1"), x2: num(l, "x2"), y2: num(l, "y2") };
  };
  const r = svg.querySelector("rect.riquadro");
  const poligono = svg.querySelector("polygon.triangolo");
  return {
    markup: svg.outerHTML,
    nome: svg.getAttribute("aria-labelledby") && document.getElementById(svg.getAttribute("aria-labelledby")).textContent,
    role: svg.getAttribute("role"),
    punti: [...svg.querySelectorAll("circle.punto")].map((c) => ({
      nome: c.dataset.nome, x: c.dataset.x, y: c.dataset.y, cx: num(c, "cx"), cy: num(c, "cy") })),
    tx: tacche("x", "x1"),
    ty: tacche("y", "y1"),
    asse_x: linea("line.asse-x"),
    asse_y: linea("line.asse-y"),
    retta: linea("line.retta"),
    segmento: linea("line.segmento"),
    triangolo: poligono && poligono.getAttribute("points").split(" ").map((p) => p.split(",").map(Number)),
    riquadro: { x0: num(r, "x"), y0: num(r, "y"), x1: num(r, "x") + num(r, "width"), y1: num(r, "y") + num(r, "height") },
    didascalia: document.querySelector("#figura .risultato").textContent,
    note: [...document.querySelectorAll("#figura .note li")].map((l) => l.textContent),
    prodotti: [...document.querySelectorAll("#sviluppo td.prodotto")].map((t) => t.textContent),
    forme: [...document.querySelectorAll("#figura [data-forma]")].filter((e) => e.getClientRects().length > 0).map((e) => {
      const d = e.dataset;
      return [d.forma, ...(d.forma === "implicita" ? [d.a, d.b, d.c] : d.forma === "esplicita" ? [d.m, d.q] : [d.k])].join(" ");
    }),
    forma_assente: document.querySelector("#figura .nota-forme")?.textContent ?? null,
    intercette: [...svg.querySelectorAll("circle.intercetta")].map((c) => `${c.dataset.x} ${c.dataset.y}`),
    nomi_assi: [...svg.querySelectorAll("text.nome-asse, text.origine")].map((t) => t.textContent),
    nota: document.querySelector("#figura .nota-precisione")?.textContent ?? null,
    fuori: document.querySelector("#figura .tagli-fuori")?.textContent ?? null,
    descrizione: document.getElementById(svg.getAttribute("aria-describedby")).textContent,
    // Every text as drawn, in the drawing's units, and the circles.
    scritte: [...svg.querySelectorAll("text")].map((t) => {
      const b = t.getBBox();
      return { testo: t.textContent, x0: b.x, y0: b.y, x1: b.x + b.width, y1: b.y + b.height };
    }),
    cerchi: [...svg.querySelectorAll("circle")].map((c) => {
      const [x, y, r] = ["cx", "cy", "r"].map((a) => num(c, a));
      return { x0: x - r, y0: y - r, x1: x + r, y1: y + r };
    }),
    // The level y labels, as drawn: from the left edge to the plot.
    etichette_y: [...svg.querySelectorAll("text.tacca-y")].map((t) => {
      const b = t.getBBox();
      return { da: b.x, a: b.x + b.width, testo: t.textContent };
    }),
    perche: document.getElementById("sviluppo").getAttribute("aria-describedby") === "perche" ?
      [...document.querySelectorAll("#perche p")].filter((p) => p.getClientRects().length > 0).map((p) => p.textContent) : [],
  };
}

// Value to drawing along one axis, from its first and last tick.
function scala(tacche) {
  assert.ok(tacche.length >= 2, `tacche: ${JSON.stringify(tacche)}`);
  const [a, b] = [tacche[0], tacche.at(-1)];
  const k = (b.pos - a.pos) / (b.valore - a.valore);
  return { k, da: (v) => a.pos + (v - a.valore) * k };
}

function controlla(r, f, risultato_sullo_schermo) {
  assert.ok(!/NaN|Infinity/.test(f.markup), "NaN o Infinity nella figura");
  assert.equal(f.role, "img");
  assert.match(f.nome, /^Figura: /);
  assert.equal(f.didascalia, risultato_sullo_schermo, "la didascalia è il risultato sullo schermo");
  assert.equal(f.didascalia, r.risultato);
  assert.deepEqual(f.prodotti, r.prodotti, "i prodotti della tabella");
  assert.deepEqual(f.punti.map((p) => [p.nome, p.x, p.y]), r.punti);
  const sx = scala(f.tx);
  const sy = scala(f.ty);
  // Each circle where the ticks put its coordinates, to a unit of the drawing.
  for (const p of f.punti) {
    assert.ok(Math.abs(p.cx - sx.da(Number(p.x))) <= 1, `${p.nome}: cx ${p.cx}, dalle tacche ${sx.da(Number(p.x))}`);
    assert.ok(Math.abs(p.cy - sy.da(Number(p.y))) <= 1, `${p.nome}: cy ${p.cy}, dalle tacche ${sy.da(Number(p.y))}`);
  }
  // Equal units: as many units of the drawing per unit of x as of y
  // (the y axis points up, the drawing's down); otherwise the words.
  const uguali = Math.abs(sx.k + sy.k) <= 0.01 * Math.abs(sx.k);
  assert.equal(uguali, !r.diverse, `unità: x ${sx.k}, y ${-sy.k}`);
  const [ax, ay] = r.assi ?? [false, false];
  assert.equal(f.asse_x !== null, ax, "l'asse x");
  assert.equal(f.asse_y !== null, ay, "l'asse y");
  if (f.asse_x) assert.ok(Math.abs(f.asse_x.y1 - sy.da(0)) <= 1, "l'asse x a y = 0");
  if (f.asse_y) assert.ok(Math.abs(f.asse_y.x1 - sx.da(0)) <= 1, "l'asse y a x = 0");
  const q = f.riquadro;
  const sul_bordo = (x, y) => [Math.abs(x - q.x0), Math.abs(x - q.x1), Math.abs(y - q.y0), Math.abs(y - q.y1)].some((d) => d <= 0.02);
  assert.equal(f.retta !== null, r.retta === true, "la retta");
  if (f.retta) {
    const { x1, y1, x2, y2 } = f.retta;
    assert.ok(sul_bordo(x1, y1) && sul_bordo(x2, y2), `la retta va da bordo a bordo: ${JSON.stringify(f.retta)}`);
    const lungo = Math.hypot(x2 - x1, y2 - y1);
    for (const p of f.punti) {
      const d = Math.abs((x2 - x1) * (p.cy - y1) - (y2 - y1) * (p.cx - x1)) / lungo;
      assert.ok(d <= 1, `${p.nome} a ${d} dalla retta`);
    }
  }
  assert.equal(f.triangolo !== null, r.triangolo === true, "il triangolo");
  if (f.triangolo) {
    f.triangolo.forEach(([x, y], i) => assert.ok(Math.abs(x - f.punti[i].cx) <= 0.02 && Math.abs(y - f.punti[i].cy) <= 0.02,
                                                  `angolo ${i} sul cerchio ${f.punti[i].nome}`));
  }
  assert.equal(f.segmento !== null, r.segmento !== undefined, "il segmento");
  if (f.segmento) {
    const [a, b] = r.segmento.map((n) => f.punti.find((p) => p.nome === n));
    assert.deepEqual([f.segmento.x1, f.segmento.y1, f.segmento.x2, f.segmento.y2], [a.cx, a.cy, b.cx, b.cy]);
  }
  const note = r.note ?? [];
  assert.equal(f.note.length, note.length, `note: ${f.note.join(" | ")}`);
  note.forEach((re, i) => assert.match(f.note[i], re));
  assert.deepEqual(f.forme, r.forme ?? [], "le forme del libro");
  if (r.forma_assente) assert.match(f.forma_assente, r.forma_assente);
  else assert.equal(f.forma_assente, null);
  assert.deepEqual(f.intercette, r.intercette ?? [], "le intersezioni con gli assi");
  assert.deepEqual(f.nomi_assi, [...(ax ? ["x"] : []), ...(ay ? ["y"] : []), ...(ax && ay ? ["O"] : [])], "i nomi degli assi");
  assert.equal(f.nota, r.nota ?? null, "la nota della precisione singola");
  // A crossing beyond the drawing, said under the forms and in the words.
  assert.equal(f.fuori, r.fuori ?? null, "le intersezioni fuori dal disegno");
  assert.equal(f.descrizione.includes("fuori dal disegno"), r.fuori !== undefined, f.descrizione);
  // No text on another or on a circle, none past the drawing's edge.
  const toccano = (a, b) => a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  for (const [i, a] of f.scritte.entries()) {
    assert.ok(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= 480 && a.y1 <= 360, `${a.testo} tagliato: ${JSON.stringify(a)}`);
    for (const b of f.scritte.slice(i + 1)) assert.ok(!toccano(a, b), `${a.testo} su ${b.testo}`);
    for (const c of f.cerchi) assert.ok(!toccano(a, c), `${a.testo} su un cerchio`);
  }
  for (const e of f.etichette_y) assert.ok(e.da >= 0 && e.a <= f.riquadro.x0, `l'etichetta ${e.testo} da ${e.da} a ${e.a}`);
  // The sentences that say why, for this calculation.
  assert.match(f.perche.join(" "), r.tasti[0] === "r" ? /P\(x, y\) sta sulla retta/ : /doppio dell'area/);
  assert.match(f.perche.join(" "), /si ricopiano le colonne 0 e 1/);
}

// The terminal's result, as the screen writes it after its label.
const risultato_del_terminale = (pagina) => pagina.evaluate((spazio) => {
  const t = document.querySelector(".xterm-rows").innerText.split(spazio).join(" ");
  const m = t.match(/L'equazione della retta e' :(.*)|Il valore dell'area del triangolo e' =(.*)/);
  return m ? (m[1] ?? m[2]).trim() : null;
}, SPAZIO);

const { base, browser, chiudi } = await apri(sito);

// A way to type, a way to end a pause, and what to do once per profile.
const profili = [
  { nome: "desktop", ...chi_risponde("desktop"), foto: foto_desktop },
  { nome: "telefono, 393 px", ...chi_risponde("telefono"), foto: foto_telefono, fullPage: true },
];

after(async () => {
  await chiudi();
  console.log(`schermate: ${foto_desktop}, ${foto_telefono}`);
});

for (const profilo of profili) {
  test(profilo.nome, async (t) => {
    const { pagina, passi, attendi } = await scheda(browser);
    const errori = [];
    pagina.on("pageerror", (e) => errori.push(String(e)));
    await profilo.prepara(pagina);
    await pagina.goto(base, { waitUntil: "load" });
    await attendi(menu);
    let fatti = 0;
    // Each result after the one before: the first that fails ends the page.
    for (const r of righe) {
      let riuscita = false;
      await t.test(r.nome, async () => {
        for (const tasto of r.tasti) await profilo.rispondi(pagina, tasto);
        await attendi(pausa);
        await profilo.tasto(pagina);
        await attendi(r.tasti[0] === "r" ? "L'equazione della retta e' :" : "Il valore dell'area del triangolo e' =");
        await attendi(pausa);
        await passi.aspetta_risultati(++fatti);
        controlla(r, await pagina.evaluate(leggi_figura), await risultato_del_terminale(pagina));
        if (r.foto) await pagina.screenshot({ path: profilo.foto, fullPage: profilo.fullPage === true });
        await profilo.tasto(pagina);
        await attendi(menu);
        riuscita = true;
      });
      if (!riuscita) break;
    }

    await t.test("la tabella, l'elenco dei risultati, la larghezza", async () => {
      // No sideways scroll with the figure and the table shown.
      const largo = await pagina.evaluate(() => Math.max(document.documentElement.scrollWidth, document.body.scrollWidth));
      const vista = await pagina.evaluate(() => window.innerWidth);
      assert.ok(largo <= vista, `${largo} px su ${vista}`);
      // A diagonal's row marks its three cells, in its own colour.
      await pagina.focus("#sviluppo tr.diagonale:nth-of-type(2)");
      const segnate = await pagina.evaluate(() => [...document.querySelectorAll("#sviluppo [data-cella]")]
        .filter((c) => c.className.includes("segnata")).map((c) => `${c.dataset.cella} ${c.className}`));
      assert.deepEqual(segnate, ["0,0 segnata-principale", "1,1 segnata-principale", "2,2 segnata-principale"]);
      // An earlier result, chosen from the list, comes back whole.
      await passi.sul_risultato(1, "button");
      const primo = await pagina.evaluate(leggi_figura);
      controlla(righe[0], primo, righe[0].risultato);
      // A restart keeps the list.
      await profilo.torna(pagina);
      await profilo.rispondi(pagina, "e");
      await attendi("Programma terminato");
      await attendi(pausa);
      await profilo.tasto(pagina);
      await passi.aspetta(() => !document.getElementById("conclusione").hidden, "il programma non è finito");
      await passi.premi("#riavvia");
      await attendi(menu);
      assert.equal((await passi.risultati()).length, righe.length);
      assert.deepEqual(errori, []);
    });
    await pagina.close();
  });
}

// Between a phone and a wide desktop, the figure under the terminal: after
// a result its top is in the first screenful, and so is the prompt's row.
for (const [w, h] of [[1024, 768], [1280, 720], [1100, 700]]) {
  test(`${w} × ${h}: la figura nella prima schermata dopo un risultato`, async () => {
    const { pagina, passi, attendi } = await scheda(browser);
    await pagina.setViewport({ width: w, height: h });
    await pagina.goto(base, { waitUntil: "load" });
    await attendi(menu);
    await passi.scrivi("r 1 2 3 4\n");
    await attendi(pausa);
    await passi.scrivi("\n");
    await attendi("L'equazione della retta e' : -2x +2y = 2");
    await passi.aspetta_risultati(1);
    // Once the page has scrolled for it, and the prompt is written.
    await passi.aspetta_in_vista(1);
    await passi.aspetta_fermo();
    const v = await pagina.evaluate(() => {
      const t = window.sarrus.terminale;
      const s = document.querySelector("#terminale .xterm-screen").getBoundingClientRect();
      const riga = s.height / t.rows;
      return { figura: document.querySelector("#figura svg").getBoundingClientRect().top,
               prompt: s.top + t.buffer.active.cursorY * riga, riga, alto: innerHeight };
    });
    assert.ok(v.figura < v.alto - 40, `la figura comincia a ${v.figura} su ${v.alto}`);
    assert.ok(v.prompt >= 0 && v.prompt + v.riga <= v.alto, `la riga del prompt a ${v.prompt}`);
    await pagina.close();
  });
}

// The note of single precision under the figure at 1366 × 768 zoomed to
// 150% (911 px of page; Chromium has no zoom when headless), for
// V3 (2 , 2.000001): each number of its sentence, as the browser lays it
// out, on one line.
test("la nota della precisione singola a 911 px, nessun numero spezzato", async () => {
  const { pagina, passi, attendi } = await scheda(browser);
  await pagina.setViewport({ width: 911, height: 512, deviceScaleFactor: 1.5 });
  await pagina.goto(base, { waitUntil: "load" });
  await attendi(menu);
  await passi.scrivi("a 0 0 1 1 2 2.000001\n");
  await attendi(pausa);
  await passi.scrivi("\n");
  await passi.aspetta_in_vista(1);
  const { nota, spezzati } = await pagina.evaluate(() => {
    const p = document.querySelector("#figura .nota-precisione");
    const testi = document.createTreeWalker(p, NodeFilter.SHOW_TEXT);
    const male = [];
    for (let t = testi.nextNode(); t; t = testi.nextNode()) {
      for (const m of t.data.matchAll(/\S*\d\S*/g)) {
        const g = document.createRange();
        g.setStart(t, m.index);
        g.setEnd(t, m.index + m[0].length);
        if (new Set([...g.getClientRects()].map((r) => Math.round(r.bottom))).size > 1) male.push(m[0]);
      }
    }
    return { nota: p.textContent, spezzati: male };
  });
  assert.match(nota, /5e-07/);
  assert.deepEqual(spezzati, []);
  await pagina.close();
});
