// What the walk-through shows, in headless Chromium, as a person sees it:
// the arrows between the numbers and never over a digit, a sign or a
// decimal point, on screen and on paper; a projector's full screen at
// 1024 × 768 and 1920 × 1080; the dark scheme; a phone of 320 × 568, its
// buttons in view and nothing broken over two lines.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { chi_risponde, luogo, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { calcolo, in_vista, nel_browser } from "./passi_nel_browser.mjs";

const { base, nuova, chiudi } = await nel_browser();
after(chiudi);

// Whatever the arrows of the steps in `selettore` touch, as the browser
// lays them out: each line of an arrow, as wide as it is drawn, and its
// head (within five widths of its end) against the box of every glyph of
// the worksheet (each character of its 15 cells and of the rows' names),
// and each arrow's sign against them. On a diagonal's step the arrow runs
// within its three lit cells, from the first one's top corner, and ends
// below the worksheet. Returns the faults, and the arrows seen per step.
function sulle_cifre(selettore) {
  // Liang and Barsky: whether segment (x1, y1)–(x2, y2) meets box `r` grown by `w`.
  const incontra = ([x1, y1, x2, y2], r, w) => {
    let [t0, t1] = [0, 1];
    for (const [p, q] of [[x1 - x2, x1 - r.left + w], [x2 - x1, r.right + w - x1], [y1 - y2, y1 - r.top + w], [y2 - y1, r.bottom + w - y1]]) {
      if (p === 0) {
        if (q < 0) return false;
      } else if (p < 0) {
        t0 = Math.max(t0, q / p);
      } else {
        t1 = Math.min(t1, q / p);
      }
    }
    return t0 <= t1;
  };
  const dentro = ([x, y], r) => x >= r.left - 1 && x <= r.right + 1 && y >= r.top - 1 && y <= r.bottom + 1;
  const male = [];
  const viste = [];
  for (const [k, passo] of [...document.querySelectorAll(selettore)].entries()) {
    const glifi = [];
    for (const c of passo.querySelectorAll(".celle span")) {
      const t = c.firstChild;
      for (let i = 0; i < t.length; ++i) {
        const g = document.createRange();
        g.setStart(t, i);
        g.setEnd(t, i + 1);
        if (t.data[i] !== " ") glifi.push({ dove: `«${t.data[i]}» di ${c.dataset.cella ?? t.data}`, r: g.getBoundingClientRect() });
      }
    }
    const accese = [...passo.querySelectorAll("[data-acceso]")].map((c) => c.getBoundingClientRect());
    const griglia = passo.querySelector(".celle").getBoundingClientRect();
    const svg = passo.querySelector(".celle svg");
    const s = svg?.getBoundingClientRect();
    const frecce = [...(svg?.querySelectorAll("[data-freccia]") ?? [])];
    viste.push(frecce.map((f) => f.querySelector("text").textContent));
    for (const f of frecce) {
      const nome = `passo ${k + 1}, ${f.dataset.freccia}`;
      const linee = [...f.querySelectorAll("line")].map((l) => ({
        w: parseFloat(getComputedStyle(l).strokeWidth),
        p: ["x1", "y1", "x2", "y2"].map((a, i) => (i % 2 ? s.top : s.left) + l[a].baseVal.value),
      }));
      const fine = linee.at(-1).p.slice(2);
      const tratti = [...linee.map((l) => [l.p, l.w / 2]), [[...fine, ...fine], 5 * linee.at(-1).w]];
      for (const [t, w] of tratti) {
        for (const g of glifi) if (incontra(t, g.r, w)) male.push(`${nome} su ${g.dove}`);
      }
      const segno = f.querySelector("text").getBoundingClientRect();
      for (const g of glifi) {
        const x = Math.min(segno.right, g.r.right) - Math.max(segno.left, g.r.left);
        const y = Math.min(segno.bottom, g.r.bottom) - Math.max(segno.top, g.r.top);
        if (x > 0 && y > 0) male.push(`il segno di ${nome} su ${g.dove}`);
      }
      if (frecce.length === 1) {
        const punti = linee.flatMap((l) => [l.p.slice(0, 2), l.p.slice(2)]).slice(0, -1);
        if (!punti.every((q) => accese.some((r) => dentro(q, r)))) male.push(`${nome} esce dalle sue celle`);
        const [x, y] = punti[0];
        if (Math.min(Math.abs(x - accese[0].left), Math.abs(x - accese[0].right)) > 1.5 || Math.abs(y - accese[0].top) > 1.5) {
          male.push(`${nome} non parte dall'angolo della sua prima cella`);
        }
        if (!(fine[1] > griglia.bottom)) male.push(`${nome} finisce dentro il foglio`);
      }
    }
  }
  return { male, viste };
}

// Each diagonal's arrow alone, then all six: a principal one solid and
// «+», a secondary one dashed and «−». Numbers with a sign, a point and an
// exponent, in columns of every width (0.0009765625 is 0.000976562 on the
// screen, 1099511627776 1.09951e+12); on the screen of a laptop and a
// phone, and on paper.
const SEI = ["+ D0", "+ D1", "+ D2", "− S0", "− S1", "− S2"];
test("le frecce tra i numeri, mai sopra una cifra, sullo schermo e sulla carta", async (t) => {
  for (const [tasti, n, w, h] of [
    ["r -2.5 3 5 -1.25", 13, 1024, 768],
    ["a 1099511627776 0.0009765625 -7 1 0.0009765625 -1", 10, 1024, 768],
    ["a -1 -2 -3.5 4 5 -6", 10, 320, 640],
  ]) {
    await t.test(`${tasti}, ${w} × ${h}`, async () => {
      const s = await nuova(base, (p) => p.setViewport({ width: w, height: h }));
      await calcolo(s, tasti);
      await s.passi.apri_i_passi();
      const viste = [];
      for (let k = 1; k <= n; ++k) {
        if (k > 1) {
          await s.pagina.keyboard.press("ArrowRight");
          await s.passi.aspetta_il_passo(k);
        }
        const v = await s.pagina.evaluate(sulle_cifre, "[data-passo-passo] .passo");
        assert.deepEqual(v.male, [], `passo ${k}`);
        viste.push(...v.viste);
        // Each arrow of the step solid or dashed, as its sign says.
        const tratti = await s.pagina.$$eval("[data-passo-passo] [data-freccia]", (f) => f.map((g) => [
          g.querySelector("text").textContent[0], [...g.querySelectorAll("line")].every((l) => getComputedStyle(l).strokeDasharray === "none")]));
        assert.deepEqual(tratti, tratti.map(([segno]) => [segno, segno === "+"]), `passo ${k}`);
      }
      assert.deepEqual(viste, [[], ...SEI.map((f) => [f]), SEI, [], [], [], [], [], []].slice(0, n));
      // On paper, every step at once.
      await s.pagina.evaluate(() => {
        window.print = () => {};
      });
      await s.pagina.click("[data-passo-passo] .testa button:nth-of-type(2)");
      await s.pagina.emulateMediaType("print");
      const carta = await s.pagina.evaluate(sulle_cifre, "#stampa-passi .passo");
      assert.deepEqual(carta.male, []);
      assert.deepEqual(carta.viste, viste);
      await s.contesto.close();
    });
  }
});

// Full screen on a projector, the line through P1 (2, 3) and P2 (5, -1):
// at every step the worksheet takes 75% of the screen's width or 60% of
// its height, in type of 48 px or more at 1024 × 768, and the whole step
// is in view; the control says how to leave full screen. An unavailable
// «Indietro» or «Avanti» is drawn apart from an available one, not only
// told so.
for (const [w, h] of [[1024, 768], [1920, 1080]]) {
  test(`a schermo intero su un proiettore ${w}×${h}, il foglio grande`, async () => {
    const s = await nuova(base, (p) => p.setViewport({ width: w, height: h }));
    await calcolo(s, "r 2 3 5 -1");
    await s.passi.apri_i_passi();
    const intero = "[data-passo-passo] .testa button:nth-of-type(1)";
    const scritta = () => s.pagina.$eval(intero, (b) => b.textContent);
    assert.equal(await scritta(), "Schermo intero");
    await s.pagina.click(intero);
    await s.pagina.waitForFunction(() => document.fullscreenElement?.hasAttribute("data-passo-passo"), { timeout: 5000 });
    assert.equal(await scritta(), "Esci dallo schermo intero");
    const aspetto = () => s.pagina.$$eval("[data-passo-passo] .piede button", (b) => b.map((e) => {
      const c = getComputedStyle(e);
      return [c.backgroundColor, c.color, c.borderStyle];
    }));
    const [fermo, aperto] = await aspetto();
    for (let i = 0; i < 3; ++i) assert.notEqual(fermo[i], aperto[i], `«Indietro» al primo passo, come «Avanti»: ${fermo}`);
    const n = (await s.passi.passo()).n;
    for (let k = 1; k <= n; ++k) {
      if (k > 1) {
        await s.pagina.keyboard.press("ArrowRight");
        await s.passi.aspetta_il_passo(k);
      }
      const v = await s.pagina.evaluate(() => {
        const f = document.querySelector("[data-passo-passo] .foglio-grande").getBoundingClientRect();
        return { largo: f.width / innerWidth, alto: f.height / innerHeight,
                 tipo: parseFloat(getComputedStyle(document.querySelector("[data-passo-passo] [data-cella]")).fontSize) };
      });
      assert.ok(v.largo >= 0.75 || v.alto >= 0.6, `passo ${k}: il foglio è ${v.largo} della larghezza e ${v.alto} dell'altezza`);
      if (w === 1024) assert.ok(v.tipo >= 48, `passo ${k}: numeri di ${v.tipo} px`);
      const righe = await s.pagina.$$eval("[data-passo-passo] .passo > *", (e) => e.map((_, i) => `.passo > :nth-child(${i + 1})`));
      assert.ok((await in_vista(s.pagina, [...righe, ".piede"])).every(Boolean), `passo ${k}: non tutto in vista`);
    }
    assert.deepEqual((await aspetto()).reverse(), [fermo, aperto], "«Avanti» all'ultimo passo");
    await s.pagina.click(intero);
    await s.pagina.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
    assert.equal(await scritta(), "Schermo intero");
    await s.contesto.close();
  });
}

// Dark, where the system asks for it: the dialog and its lit cells, by
// axe-core's rule of contrast, at a diagonal's step and at the last one.
test("scuro, quando il sistema lo chiede", async () => {
  const s = await nuova(base, async (p) => {
    await p.setViewport({ width: 1024, height: 768 });
    await p.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  });
  await calcolo(s, "r 2 3 5 -1");
  await s.passi.apri_i_passi();
  await s.pagina.addScriptTag({ path: luogo.axe });
  for (const tasto of ["ArrowRight", "End"]) {
    await s.pagina.keyboard.press(tasto);
    await s.passi.aspetta_il_passo(tasto === "End" ? (await s.passi.passo()).n : 2);
    const v = await s.pagina.evaluate(async () => {
      const d = document.querySelector("[data-passo-passo]");
      const r = await window.axe.run(d, { runOnly: ["color-contrast"], resultTypes: ["violations"] });
      return { fondo: getComputedStyle(d).backgroundColor, accese: d.querySelectorAll("[data-acceso]").length,
               male: r.violations.flatMap((x) => x.nodes.map((n) => `${n.target.join(" ")}: ${n.failureSummary}`)) };
    });
    const [rosso, verde, blu] = v.fondo.match(/\d+/g).map(Number);
    assert.ok(Math.max(rosso, verde, blu) < 48, `la finestra è chiara: ${v.fondo}`);
    assert.deepEqual(v.male, [], tasto);
    if (tasto === "ArrowRight") assert.equal(v.accese, 3);
  }
  await s.contesto.close();
});

// A phone of 320 × 568: «Indietro» and «Avanti» in view at every step, with
// no scrolling, and not a number, a bracketed factor or a term broken over
// two lines, in the title, the lines or the words (a line breaks only
// between its pieces); the page never scrolls sideways.
test("su un telefono di 320 × 568, i pulsanti in vista e niente spezzato", async () => {
  const telefono = chi_risponde("telefono");
  const s = await nuova(base, (p) => p.setViewport({ width: 320, height: 568, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }));
  await s.attendi(menu);
  for (const t of ["r", "2", "3", "5", "-1.25"]) await telefono.rispondi(s.pagina, t);
  await s.attendi(pausa);
  await telefono.tasto(s.pagina);
  await s.pagina.waitForSelector("#apri-passi:not([hidden])", { timeout: 5000 });
  await s.passi.aspetta_detto();
  await s.pagina.tap("#apri-passi");
  await s.passi.aspetta_il_passo(1);
  const n = (await s.passi.passo()).n;
  for (let k = 1; k <= n; ++k) {
    if (k > 1) {
      await s.pagina.tap("[data-passo-passo] .piede button:last-of-type");
      await s.passi.aspetta_il_passo(k);
    }
    assert.deepEqual(await in_vista(s.pagina, [".piede button:first-of-type", ".piede button:last-of-type"]), [true, true], `passo ${k}`);
    const male = await s.pagina.evaluate(() => {
      const d = document.querySelector("[data-passo-passo]");
      const righe = (e) => {
        const g = document.createRange();
        g.selectNodeContents(e);
        return new Set([...g.getClientRects()].map((r) => Math.round(r.bottom))).size;
      };
      const spezzati = [...d.querySelectorAll(".parola, [data-cella]")].filter((e) => righe(e) > 1).map((e) => e.textContent);
      return d.scrollWidth > innerWidth || document.documentElement.scrollWidth > innerWidth ? [...spezzati, "di lato"] : spezzati;
    });
    assert.deepEqual(male, [], `passo ${k}`);
  }
  await s.contesto.close();
});

