// The page on phones, in Chromium's device emulation with touch: input
// arrives the ways on-screen keyboards deliver it (through the DevTools
// protocol), pauses end with a tap, and the page never scrolls sideways.
// A screenshot of the area's result on the 393 px phone is kept.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { KnownDevices } from "puppeteer-core";
import { apri, guida, incolla_nella_pagina, luogo, scheda, schermate, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";
import { SPAZIO } from "../moduli/terminale/riempimento.js";

const { sito } = luogo;
const foto = luogo.foto("telefono.png");
const { base, browser, chiudi } = await apri(sito);

// The lines of the terminal as the program wrote them: rows that the
// terminal wrapped are joined again. Only what is on the screen, not what
// has scrolled out of it.
const righe_sullo_schermo = (pagina) => pagina.evaluate((spazio) => {
  const b = window.sarrus.terminale.buffer.active;
  const righe = [];
  for (let i = 0; i < window.sarrus.terminale.rows; ++i) {
    const r = b.getLine(b.viewportY + i);
    if (!r) break;
    const t = r.translateToString(true);
    // The no-break spaces that fill a row before a word carried to the
    // next are not the program's.
    if (r.isWrapped && righe.length > 0) righe[righe.length - 1] = righe.at(-1).replace(new RegExp(`${spazio}+$`), "") + t;
    else righe.push(t);
  }
  return righe.join("\n");
}, SPAZIO);

// Words broken by a row's end, as "start|rest": a word that runs on from
// one row into the next, though a row would hold it whole. In all the
// terminal holds, or only in the rows in view (`in_vista`).
const parole_spezzate = (pagina, in_vista = false) => pagina.evaluate((in_vista) => {
  const t = window.sarrus.terminale;
  const b = t.buffer.active;
  const spezzate = [];
  for (let y = in_vista ? b.viewportY : 0; y + 1 < b.length; ++y) {
    if (!b.getLine(y + 1).isWrapped) continue;
    const inizio = b.getLine(y).translateToString(false).match(/\S*$/)[0];
    const fine = b.getLine(y + 1).translateToString(false).match(/^\S*/)[0];
    if (inizio !== "" && fine !== "" && inizio.length + fine.length <= t.cols) spezzate.push(`${inizio}|${fine}`);
  }
  return spezzate;
}, in_vista);

// The ways a phone's keyboard types, each followed by the page's field.
function tastiera(cdp) {
  const tasto = async (k) => {
    await cdp.send("Input.dispatchKeyEvent", { type: "keyDown", ...k });
    await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", ...k });
  };
  return {
    // The text inserted at once, as a suggestion or a dictation does.
    testo: (t) => cdp.send("Input.insertText", { text: t }),
    // Composed, then committed (IME).
    async componi(t) {
      await cdp.send("Input.imeSetComposition", { text: t, selectionStart: t.length, selectionEnd: t.length });
      await cdp.send("Input.insertText", { text: t });
    },
    // A keydown with key code 229, then the text, a word at a time: Android.
    async parole(t) {
      for (const parola of t.match(/\S+\s*/g)) {
        await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", windowsVirtualKeyCode: 229, key: "Unidentified" });
        await cdp.send("Input.insertText", { text: parola });
        await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", windowsVirtualKeyCode: 229, key: "Unidentified" });
      }
    },
    cancella: () => tasto({ windowsVirtualKeyCode: 8, key: "Backspace", code: "Backspace" }),
    invio: () => tasto({ windowsVirtualKeyCode: 13, key: "Enter", code: "Enter", text: "\r" }),
  };
}

// Each row: what is typed (how, and what), and what the screen then shows.
// ["tocca", "#id"] taps an element; "terminale" is the terminal.
const righe = [
  {
    nome: "il menu",
    passi: [["attendi", menu]],
    // The menu's lines that start at the first tab stop: its title, the
    // three choices and the question.
    attesi: schermate().menu.split("\n").filter((r) => /^\t[^\t]/.test(r)).map((r) => r.trimEnd()),
  },
  {
    nome: "una retta, con una correzione (testo inserito, Backspace)",
    passi: [["testo", "r"], ["invio"], ["attendi", "inserisci il valore di x :"], ["testo", "19"], ["cancella"],
            ["invio"], ["testo", "2"], ["invio"], ["testo", "3"], ["invio"], ["testo", "4"], ["invio"],
            ["attendi", pausa], ["tocca", "terminale"], ["attendi", "L'equazione della retta e' :"]],
    attesi: ["P1 (1 , 2)", "P2 (3 , 4)", "\tL'equazione della retta e' : -2x +2y = 2"],
    tipi: ["deleteContentBackward"],
  },
  {
    nome: "un'area, una parola alla volta (tasto 229)",
    passi: [["attendi", pausa], ["tocca", "#continua"], ["attendi", menu], ["parole", "a 0 0 4 0 0 3"], ["invio"],
            ["attendi", pausa], ["tocca", "terminale"], ["attendi", "Il valore dell'area del triangolo e' ="]],
    attesi: ["Procedimento :", "V1 (0 , 0)", "V2 (4 , 0)", "V3 (0 , 3)",
             "\tIl valore dell'area del triangolo e' = 6"],
    foto: true,
  },
  {
    nome: "un valore illeggibile (composto, poi confermato)",
    passi: [["attendi", pausa], ["tocca", "terminale"], ["attendi", menu], ["componi", "r"], ["invio"],
            ["attendi", "inserisci il valore di x :"], ["componi", "abc"], ["invio"], ["attendi", "Valore non valido"],
            ["componi", "1"], ["invio"], ["componi", "2"], ["invio"], ["componi", "3"], ["invio"], ["componi", "4"],
            ["invio"], ["attendi", pausa]],
    attesi: [schermate().non_valido.trimEnd(), pausa],
  },
  {
    nome: "una pausa chiusa con un tocco",
    passi: [["tocca", "#continua"], ["attendi", "L'equazione della retta e' :"]],
    attesi: ["\tL'equazione della retta e' : -2x +2y = 2"],
  },
  {
    nome: "E",
    passi: [["attendi", pausa], ["tocca", "terminale"], ["attendi", menu], ["testo", "e"], ["invio"],
            ["attendi", "Programma terminato"], ["attendi", pausa], ["tocca", "terminale"], ["nota"]],
    attesi: ["\t\t\tProgramma terminato"],
  },
];

// Pastes, carets and pauses, each row from the menu of a fresh page: the
// program's line must always be the field's text. "campo" checks the
// field; "cursore" puts the caret at a place in it.
const con_incolla = [
  {
    // The "r" after the last line break, half typed when the pause begins,
    // is the key that ends it, and leaves the field; the next pause ends
    // with the key just typed, and the field keeps what it holds.
    nome: "un incolla di più righe, poi alla pausa un tasto",
    passi: [["testo", "r"], ["invio"], ["attendi", "inserisci il valore di x :"], ["incolla", "1\n2\n3\n4\nr"],
            ["attendi", "L'equazione della retta e' :"], ["attendi", pausa], ["campo", ""], ["testo", "a"], ["attendi", menu],
            ["campo", ""], ["testo", "r"], ["attendi", "Digita la scelta e premi invio ... r"], ["invio"],
            ["attendi", "inserisci il valore di x :"], ["incolla", "1\n2\n3\n4\n"], ["attendi", pausa], ["testo", "e"],
            ["attendi", "L'equazione della retta e' :"], ["campo", ""]],
    attesi: ["\tL'equazione della retta e' : -2x +2y = 2"],
    mai: ["Scelta non consentita", "Valore non valido"],
  },
  {
    nome: "un incolla con il cursore in mezzo al campo",
    passi: [["testo", "r"], ["invio"], ["attendi", "inserisci il valore di x :"], ["testo", "1 4"], ["cursore", 2],
            ["incolla", "2\n3 "], ["campo", "3 4"], ["invio"], ["attendi", pausa], ["tocca", "terminale"],
            ["attendi", "L'equazione della retta e' :"]],
    attesi: ["P1 (1 , 2)", "P2 (3 , 4)", "\tL'equazione della retta e' : -2x +2y = 2"],
  },
  {
    // The screen laid out again for the new width, and the answer still
    // edited where it stands.
    nome: "il telefono girato a metà di una risposta",
    passi: [["testo", "r"], ["invio"], ["attendi", "inserisci il valore di x :"], ["testo", "12"], ["ruota"], ["cancella"],
            ["testo", "5"], ["invio"], ["attendi", "inserisci il valore di y :"], ["ruota"], ["testo", "2"], ["invio"],
            ["testo", "3"], ["invio"], ["testo", "4"], ["invio"], ["attendi", pausa]],
    attesi: ["inserisci il valore di x : 15", "inserisci il valore di y : 2"],
    mai: ["Valore non valido"],
  },
  {
    nome: "Backspace nel campo vuoto chiude la pausa",
    passi: [["incolla", "r 1 2 3 4\n"], ["attendi", pausa], ["cancella"], ["attendi", "L'equazione della retta e' :"],
            ["campo", ""]],
    attesi: ["\tL'equazione della retta e' : -2x +2y = 2"],
  },
  {
    nome: "un carattere fuori dal BMP cancellato, e una risposta che comincia come la precedente",
    passi: [["testo", "r"], ["invio"], ["attendi", "inserisci il valore di x :"], ["testo", "12\u{1F600}"], ["cancella"],
            ["invio"], ["testo", "12"], ["invio"], ["testo", "3"], ["invio"], ["testo", "4"], ["invio"], ["attendi", pausa]],
    attesi: ["inserisci il valore di x : 12", "inserisci il valore di y : 12"],
    mai: ["Valore non valido"],
  },
];

const profili = [["Android, 393 px", KnownDevices["Pixel 5"]], ["iPhone, 390 px", KnownDevices["iPhone 13"]]];
const piccolo = ["iPhone SE, 320 px", KnownDevices["iPhone SE"]];
const larghezze = [piccolo, ...profili];

// The page's width against the device's own: in Chromium's emulation
// innerWidth grows to fit a page that is too wide. At each width the
// screen is laid out again: the same lines, no word broken.
async function larghezza_giusta(pagina, nome, dispositivo) {
  const linee = async () => (await righe_sullo_schermo(pagina)).trimEnd().split("\n").map((l) => l.replace(/\s+/g, " ").trim());
  const prima = await linee();
  const come_prima = async (dove) => {
    await scritto(pagina);
    assert.deepEqual(await parole_spezzate(pagina), [], `${dove}: parole spezzate a fine riga`);
    assert.deepEqual(await linee(), prima, `${dove}: le righe del programma`);
  };
  for (const orizzontale of [false, true]) {
    const v = dispositivo.viewport;
    const vista = orizzontale ? { ...v, width: v.height, height: v.width, isLandscape: true } : v;
    await pagina.setViewport(vista);
    await rifatto(pagina);
    const dove = `${nome}${orizzontale ? ", in orizzontale" : ""}`;
    const largo = await pagina.evaluate(() => Math.max(document.documentElement.scrollWidth, document.body.scrollWidth));
    assert.ok(largo <= vista.width, `${dove}: ${largo} px su ${vista.width}`);
    await come_prima(dove);
  }
  await pagina.setViewport(dispositivo.viewport);
  await rifatto(pagina);
  await come_prima(`${nome}, di nuovo in verticale`);
}

// The page refits on a resize, at the next frame: two frames later it has.
const rifatto = (pagina) => pagina.evaluate(() => new Promise((s) => requestAnimationFrame(() => requestAnimationFrame(s))));
// What a refit writes again reaches the screen: after what was written
// before it, it is written from the terminal's own callback.
const scritto = (pagina) => pagina.evaluate(() => new Promise((s) => {
  const t = window.sarrus.terminale;
  t.write("", () => t.write("", s));
}));

// One check in a page of its own.
function in_una_pagina(nome, prova) {
  test(nome, async () => {
    const { pagina, attendi } = await scheda(browser);
    try {
      await prova(pagina, attendi);
    } finally {
      await pagina.close();
    }
  });
}

// One page on `dispositivo`, the rows typed one after another, each a
// check of `t`'s; the first that fails ends the page.
async function sessione(t, nome, dispositivo, righe_sessione) {
  const { pagina } = await scheda(browser);
  await pagina.emulate(dispositivo);
  // The on-screen keyboard open: half the screen left for the page.
  const v = dispositivo.viewport;
  await pagina.setViewport({ ...v, height: Math.round(v.height / 2) });
  await pagina.evaluateOnNewDocument(() => {
    window.tipiDiInput = [];
    document.addEventListener("input", (e) => window.tipiDiInput.push(e.inputType), true);
  });
  const errori = [];
  pagina.on("pageerror", (e) => errori.push(String(e)));
  pagina.on("console", (m) => { if (m.type() === "error") errori.push(m.text()); });
  const cdp = await pagina.createCDPSession();
  const tasti = tastiera(cdp);
  const passi = guida(pagina);
  await pagina.goto(base, { waitUntil: "load" });
  // The rows read as one text: where a word went to the next row, blanks
  // fill the row's end, and a run of blanks is read as one.
  const attendi = (testo) => pagina.waitForFunction(
    (x, spazio) => document.querySelector(".xterm-rows")?.innerText.replace(/\n/g, "").split(spazio).join(" ").replace(/ +/g, " ").includes(x),
    { timeout: 10000 }, testo.replace(/\n/g, "").replace(/ +/g, " "), SPAZIO);
  // What a row's steps do, by name: the keyboard's keys (tastiera) and these.
  const azioni = {
    ...tasti,
    attendi: (testo) => attendi(testo).catch(async () => {
      throw new Error(`atteso ${JSON.stringify(testo)}; sullo schermo:\n${await righe_sullo_schermo(pagina)}`);
    }),
    tocca: (dove) => passi.tocca(dove === "terminale" ? "#terminale" : dove),
    incolla: (testo) => passi.incolla(testo),
    cursore: (n) => pagina.evaluate((k) => document.getElementById("digita").setSelectionRange(k, k), n),
    campo: (valore) => pagina.waitForFunction((v) => document.getElementById("digita").value === v, { timeout: 3000 }, valore)
      .catch(async () => {
        throw new Error(`nel campo ${JSON.stringify(await pagina.$eval("#digita", (c) => c.value))}, non ${JSON.stringify(valore)}`);
      }),
    nota: () => pagina.waitForFunction(() => !document.getElementById("conclusione").hidden, { timeout: 10000 }),
    // The phone turned on its side, the keyboard still open.
    async ruota() {
      const w = pagina.viewport();
      await pagina.setViewport({ ...w, width: w.height * 2, height: Math.round(w.width / 2), isLandscape: !w.isLandscape });
      await rifatto(pagina);
      await scritto(pagina);
    },
  };
  for (const r of righe_sessione) {
    let riuscita = false;
    await t.test(r.nome, async () => {
      try {
        await pagina.evaluate(() => (window.tipiDiInput = []));
        for (const [passo, dato] of r.passi) await azioni[passo](dato);
        // Tabs are blank columns on the screen: compared without them.
        const s = (await righe_sullo_schermo(pagina)).split("\n").map((l) => l.trim()).join("\n");
        for (const x of r.attesi) assert.ok(s.includes(x.trim()), `manca ${JSON.stringify(x)} in:\n${s}`);
        assert.deepEqual(await parole_spezzate(pagina), [], "parole spezzate a fine riga");
        const tutto = await pagina.evaluate(() => window.uscitaDelProgramma);
        for (const x of r.mai ?? []) assert.ok(!tutto.includes(x), `${JSON.stringify(x)} nell'uscita del programma`);
        for (const x of r.tipi ?? []) {
          assert.ok((await pagina.evaluate(() => window.tipiDiInput)).includes(x), `nessun input di tipo ${x}`);
        }
        // The row the program waits on is in view, above the field.
        await pagina.waitForFunction(() => {
          const t = window.sarrus.terminale;
          const r = document.querySelector(".xterm-rows").children[t.buffer.active.cursorY].getBoundingClientRect();
          const campo = document.getElementById("riga").getBoundingClientRect();
          return r.top >= 0 && r.bottom <= campo.top + 1;
        }, { timeout: 3000 }).catch(() => { throw new Error("la riga del cursore non si vede"); });
        // Keys typed on the phone went through the page's field.
        assert.equal(await pagina.evaluate(() => document.activeElement?.id ?? null),
                     r.nome === "E" ? "riavvia" : "digita");
        if (r.foto && nome.startsWith("Android")) await pagina.screenshot({ path: foto, fullPage: true });
        riuscita = true;
      } catch (e) {
        if (errori.length > 0) console.error(`errori nella pagina: ${errori.join("\n")}`);
        console.error("uscita del programma, la fine: " +
                      JSON.stringify((await pagina.evaluate(() => window.uscitaDelProgramma)).slice(-300)));
        throw e;
      }
    });
    if (!riuscita) break;
  }
  await pagina.close();
}

after(chiudi);
for (const [nome, dispositivo] of [...profili, piccolo]) test(nome, (t) => sessione(t, nome, dispositivo, righe));
for (const r of con_incolla) {
  test(`${profili[0][0]}: ${r.nome}`,
       (t) => sessione(t, profili[0][0], profili[0][1], [{ ...r, passi: [["attendi", menu], ...r.passi] }]));
}
// Tab and Shift+Tab from a tablet's keyboard go all round the page: the
// terminal's own text area, which takes no keys on a touch screen, is
// never where they stop, nor is it read out.
in_una_pagina("Tab e Maiuscole+Tab su uno schermo tattile", async (pagina, attendi) => {
  await pagina.emulate(profili[0][1]);
  await pagina.goto(base, { waitUntil: "load" });
  await attendi(menu);
  await pagina.tap("#terminale");
  const dove = () => pagina.evaluate(() => document.activeElement?.id || document.activeElement?.className);
  assert.equal(await dove(), "digita");
  await pagina.keyboard.down("Shift");
  await pagina.keyboard.press("Tab");
  await pagina.keyboard.up("Shift");
  assert.equal(await dove(), "piu-grande", "Maiuscole+Tab dal campo");
  await pagina.keyboard.press("Tab");
  assert.equal(await dove(), "digita", "Tab da A+");
  const area = await pagina.$eval(".xterm-helper-textarea", (t) => [t.tabIndex, t.getAttribute("aria-hidden")]);
  assert.deepEqual(area, [-1, "true"]);
});
// A computer with a touch screen, used with its keyboard: the keys go to
// the terminal, as on any computer, until the screen is touched.
in_una_pagina("un computer con lo schermo tattile, dalla tastiera", async (pagina, attendi) => {
  await pagina.evaluateOnNewDocument(() => Object.defineProperty(navigator, "maxTouchPoints", { get: () => 10 }));
  await pagina.goto(base, { waitUntil: "load" });
  await attendi(menu);
  assert.equal(await pagina.$eval("#riga", (r) => r.hidden), true, "il campo");
  await pagina.keyboard.type("r");
  await pagina.keyboard.press("Enter");
  await attendi("inserisci il valore di x :");
});
for (const [nome, dispositivo] of larghezze) {
  in_una_pagina(`${nome}: niente da scorrere di lato, anche con A+`, async (pagina, attendi) => {
    await pagina.emulate(dispositivo);
    await pagina.goto(base, { waitUntil: "load" });
    await attendi(menu);
    await larghezza_giusta(pagina, nome, dispositivo);
    // A+ makes the text larger and the terminal narrower, never the page wider.
    const prima = await pagina.evaluate(() => [window.sarrus.terminale.options.fontSize, window.sarrus.terminale.cols]);
    await pagina.tap("#piu-grande");
    await pagina.tap("#piu-grande");
    await rifatto(pagina);
    const dopo = await pagina.evaluate(() => [window.sarrus.terminale.options.fontSize, window.sarrus.terminale.cols]);
    assert.ok(dopo[0] > prima[0] && dopo[1] < prima[1], `A+: ${prima} -> ${dopo}`);
    await scritto(pagina);
    assert.deepEqual(await parole_spezzate(pagina), [], "A+: parole spezzate a fine riga");
    await larghezza_giusta(pagina, `${nome}, A+`, dispositivo);
  });
}

// A new width while the program is still writing: what it wrote for the
// old width reaches the screen first, then the lines in view are laid out
// again for the new one, with no word broken, no filling left inside a
// line, and nothing twice. A+ is pressed, and in the frame that fits the
// terminal anew, before the terminal has taken the new width, a paste
// makes the program write 200 lines. (The lines that have scrolled out of
// view, the terminal wraps as it can: they are not written again.)
in_una_pagina(`${profili[0][0]}: A+ mentre il programma scrive`, async (pagina, attendi) => {
  await pagina.emulate(profili[0][1]);
  await pagina.goto(base, { waitUntil: "load" });
  await attendi(menu);
  const colonne = await pagina.evaluate(() => window.sarrus.terminale.cols);
  const errori = 200;
  await pagina.evaluate(`document.getElementById("piu-grande").click();
    requestAnimationFrame(() => (${incolla_nella_pagina})(${JSON.stringify("r\n" + "abc\n".repeat(errori))}));`);
  await pagina.waitForFunction((n) => window.uscitaDelProgramma.split("Valore non valido").length - 1 === n,
                               { timeout: 10000 }, errori);
  await pagina.waitForFunction((c) => window.sarrus.terminale.cols !== c, { timeout: 5000 }, colonne);
  await scritto(pagina);
  await scritto(pagina);
  assert.deepEqual(await parole_spezzate(pagina, true), [], "parole spezzate a fine riga");
  const linee = (await righe_sullo_schermo(pagina)).trimEnd().split("\n");
  assert.ok(!linee.some((l) => l.includes(SPAZIO)), `un riempimento dentro una riga:\n${linee.join("\n")}`);
  const errore = schermate().non_valido.trim();
  assert.deepEqual(linee.slice(-3).map((l) => l.replace(/\s+/g, " ").trim()),
                   ["inserisci il valore di x : abc", errore, "inserisci il valore di x :"]);
});

// On the narrowest phone the saved session keeps each of the program's
// lines whole, without the blanks that filled its rows' ends on the screen.
in_una_pagina(`${piccolo[0]}: la sessione salvata, una riga per riga del programma`, async (pagina, attendi) => {
  await pagina.emulate(piccolo[1]);
  await pagina.evaluateOnNewDocument(() => {
    const crea = URL.createObjectURL;
    URL.createObjectURL = (b) => ((window.salvato = b), crea(b));
  });
  await pagina.goto(base, { waitUntil: "load" });
  await attendi(menu);
  assert.ok(await pagina.evaluate(() => window.sarrus.terminale.cols) < 60, "la riga più lunga del menu va a capo");
  await pagina.tap("#scarica-sessione");
  await pagina.waitForFunction(() => window.salvato, { timeout: 5000 });
  const testo = await pagina.evaluate(() => window.salvato.text());
  const righe = testo.split("\r\n").map((r) => r.trim());
  assert.ok(righe.includes("Programma che ricava l'equazione di una retta dati due punti"), testo);
  assert.ok(!testo.includes(SPAZIO), "spazi di riempimento nel testo salvato");
});

// The working table on a phone: every cell on the screen, each number on
// one line, the headings whole, and no sideways scroll, with numbers as
// long as the screen writes them.
for (const [nome, dispositivo] of [larghezze[0], profili[0]]) {
  in_una_pagina(`${nome}: la tabella dello sviluppo sta nello schermo`, async (pagina, attendi) => {
    await pagina.emulate(dispositivo);
    await pagina.goto(base, { waitUntil: "load" });
    await attendi(menu);
    const campo = async (t) => {
      await pagina.type("#digita", t);
      await pagina.keyboard.press("Enter");
    };
    await campo("r");
    await attendi("inserisci il valore di x :");
    await campo("16777217 0.000123456 -3e+07 2.000001");
    await attendi(pausa);
    await pagina.tap("#continua");
    await guida(pagina, { limite_ms: 5000 }).aspetta_risultati(1);
    const fuori = await pagina.evaluate(() => {
      const w = document.documentElement.clientWidth;
      const male = [];
      for (const c of document.querySelectorAll("#sviluppo th, #sviluppo td")) {
        const r = c.getBoundingClientRect();
        if (r.width === 0) continue;
        if (r.left < 0 || r.right > w + 0.5) male.push(`fuori: ${c.textContent} ${Math.round(r.left)}-${Math.round(r.right)}`);
        if (c.scrollWidth > c.clientWidth + 1) male.push(`tagliata: ${c.textContent}`);
        for (const p of c.querySelectorAll(".parola")) if (p.getClientRects().length > 1) male.push(`spezzata: ${p.textContent}`);
      }
      for (const h of document.querySelectorAll("h1, h2, h3, caption, #risultati button")) {
        if (h.scrollWidth > h.clientWidth + 1) male.push(`titolo tagliato: ${h.textContent}`);
      }
      if (document.documentElement.scrollWidth > w) male.push(`la pagina scorre: ${document.documentElement.scrollWidth} su ${w}`);
      return male;
    });
    assert.deepEqual(fuori, []);
  });
}
