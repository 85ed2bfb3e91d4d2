// The same session in every browser engine, a row at a time: the menu,
// typed input with a correction, a pause, the line's figure, a pasted
// calculation, E, the session and a figure saved, and the session's link
// opened again.
// Each row says what it does and what the screen must then show.
// Run by corri.mjs, with the engine in `luogo.motore`.
import { after, test } from "node:test";
import { servi } from "./comune.mjs";
import { guida, in_prova, luogo, righe as righe_di, schermate, testo_menu as menu, testo_pausa as pausa } from "./guida.mjs";
import { motore } from "./motori.mjs";

// The screens' texts, from the tests' own copy of them.
const s = schermate(luogo.credito);
const chiedi_x = s.chiedi_x.trim();
const chiedi_y = s.chiedi_y.trim();

const righe = [
  {
    // The page as a person opens it tells nothing to a test; with `?prove`
    // in its address it does.
    nome: "senza ?prove, nessun gancio per le prove",
    azioni: [["apri", false], ["attendi", menu], ["terminale"]],
    ganci: [],
  },
  {
    nome: "il menu", azioni: [["apri", true], ["attendi", menu]], attesi: righe_di(s.menu),
    ganci: ["prove", "terminale", "fermo", "da_dire"],
  },
  {
    nome: "la retta, scritta con una correzione",
    azioni: [["digita", "r\n"], ["domanda", chiedi_x], ["digita", "9\b1\n"],
             ["domanda", chiedi_y], ["digita", "2\n3\n4\n"], ["attendi", pausa]],
    attesi: [`${chiedi_x} 1`, pausa],
    assenti: [`${chiedi_x} 9`, "Procedimento"],
  },
  { nome: "la pausa attende un tasto", azioni: [["fermo"]], attesi: [pausa], assenti: ["Procedimento"] },
  {
    nome: "un tasto la chiude",
    azioni: [["digita", "q"], ["attendi", "L'equazione della retta e' :"]],
    attesi: ["P1 (1 , 2)", "P2 (3 , 4)", "L'equazione della retta e' : -2x +2y = 2"],
    assenti: [menu],
  },
  {
    nome: "la figura della retta",
    azioni: [["figura"]],
    figura: { punti: "P1 1 2,P2 3 4", retta: true, didascalia: "-2x +2y = 2", prodotti: "2 3 4 1 4 6" },
  },
  {
    nome: "un'area incollata",
    azioni: [["attendi", pausa], ["digita", "q"], ["attendi", menu], ["incolla", "a 0 0 4 0 0 3\n"], ["attendi", pausa],
             ["digita", "\n"], ["attendi", "Il valore dell'area del triangolo e' ="]],
    attesi: ["V3 (0 , 3)", "Il valore dell'area del triangolo e' = 6"],
    foto: true,
  },
  {
    nome: "E",
    azioni: [["attendi", pausa], ["digita", "q"], ["attendi", menu], ["digita", "e\n"], ["attendi", righe_di(s.congedo)[0]],
             ["attendi", pausa], ["digita", "k"], ["nota"]],
    attesi: righe_di(s.congedo),
    nota: "Il programma è terminato.",
  },
  {
    // What the page saves, caught on its way to the download.
    nome: "la sessione e una figura come file",
    azioni: [["file"]],
    file: { bom: true, righe_crlf: true, fine: true, controlli: false, separatori: 7, retta: true, area: true,
            svg: "P1 1 2,P2 3 4", png: "image/png 960x816" },
  },
  {
    // Copied by a script, with no click of a person: no clipboard, so
    // the link is in its field.
    nome: "il collegamento rifà la sessione",
    // It stops at its last result's pause, on that screen; a key goes on.
    azioni: [["collegamento"], ["attendi", "Il valore dell'area del triangolo e' = 6"], ["attendi", pausa], ["digita", "q"],
             ["attendi", menu]],
    attesi: [menu],
    risultati: ["Retta: -2x +2y = 2 (y = x + 1)", "Area: 6"],
  },
];

const nome = luogo.motore;
const foto = luogo.foto(`${nome}.png`);
const { base, chiudi } = await servi(luogo.sito);
let m = null;
let g = null;
after(async () => {
  if (m) await m.chiudi();
  await chiudi();
});


// Field by field: a WebDriver hands an object back in its own key order.
function uguali(cosa, avuto, atteso) {
  for (const k of Object.keys(atteso)) {
    if (avuto[k] !== atteso[k]) throw new Error(`${cosa}, ${k}: ${JSON.stringify(avuto[k])}, atteso ${JSON.stringify(atteso[k])}`);
  }
}

// What the page saves, caught on its way to the download: the session as
// text and the first result's figure as SVG and PNG.
const leggi_i_file = async () => {
  // WPE's cog, headless, reads no Blob at all, not even a new one,
  // and shows a download in place of the page: there the row is
  // not run.
  try {
    await new Blob(["x"]).arrayBuffer();
  } catch {
    return { saltata: true };
  }
  const presi = [];
  const crea = URL.createObjectURL;
  // The files are caught here: the download itself is not made, where an
  // engine (WPE now and then) would show it in place of the page, and end
  // this very script.
  const clic = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.hasAttribute("download")) clic.call(this);
  };
  // The three files, as the page hands the last of them over (the PNG
  // once its image is drawn), or what came in 5 s.
  const tutti = new Promise((fatto) => {
    URL.createObjectURL = (b) => {
      presi.push(b);
      if (presi.length === 3) fatto();
      return crea.call(URL, b);
    };
    setTimeout(fatto, 5000);
  });
  document.getElementById("scarica-sessione").click();
  document.querySelector("#risultati li:nth-child(1) button:nth-of-type(2)").click();
  document.querySelector("#risultati li:nth-child(1) button:nth-of-type(3)").click();
  await tutti;
  URL.createObjectURL = crea;
  HTMLAnchorElement.prototype.click = clic;
  const [testo, svg, png] = presi;
  const byte = new Uint8Array(await testo.arrayBuffer());
  const t = new TextDecoder("utf-8", { ignoreBOM: true }).decode(byte);
  const d = new DOMParser().parseFromString(await svg.text(), "image/svg+xml");
  const v = new DataView(await png.arrayBuffer());
  return {
    bom: t.startsWith("\ufeff"), righe_crlf: !/[^\r]\n/.test(t), fine: t.endsWith("\r\n"),
    controlli: /[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]/.test(t),
    separatori: t.split("-------------------- schermo pulito --------------------").length - 1,
    retta: t.includes("L'equazione della retta e' : -2x +2y = 2"), area: t.includes("Il valore dell'area del triangolo e' = 6"),
    svg: [...d.querySelectorAll("circle.punto")].map((c) => `${c.getAttribute("data-nome")} ${c.getAttribute("data-x")} ${c.getAttribute("data-y")}`).join(","),
    png: `${png.type} ${v.getUint32(16)}x${v.getUint32(20)}`,
  };
};

// What a row's actions do, by name; `r` is the row.
const azioni = {
  apri: (con_prove) => (con_prove ? g.apri(base) : m.apri(base)),
  // The page's own drawing of the menu has given way to the terminal.
  terminale: () => g.aspetta(() => document.getElementById("primo-schermo") === null, "il primo schermo è ancora lì"),
  digita: (testo) => g.scrivi(testo),
  incolla: (testo) => g.incolla(testo),
  attendi: (testo) => g.attendi(testo),
  // On the screen, and the program waiting for its answer.
  domanda: (testo) => g.aspetta_la_domanda(testo),
  // The program waits for a key, with all it wrote on the screen.
  fermo: () => g.aspetta_fermo(),
  figura: () => g.aspetta_la_figura(),
  async file(_, r) {
    const f = await m.esegui(leggi_i_file);
    if (f.saltata) console.log("  (questo motore non legge i Blob né salva file: la riga non si fa)");
    else uguali("file", f, r.file);
  },
  async collegamento() {
    const link = await g.copia_il_collegamento();
    // The page's own address (the test's, with `?prove`) and the session.
    if (!link.startsWith(in_prova(base) + "#sessione=")) throw new Error(`collegamento ${link}`);
    // Away first: the same address with another fragment would not load the page again.
    await m.apri("about:blank");
    await g.apri(link);
  },
  nota: () => g.aspetta(() => !document.getElementById("conclusione").hidden, "la nota di fine non appare"),
};

// What a row then checks, by the name of its field.
const controlli = {
  // The figure's markup, as any test reads it: the points with the
  // program's texts, the line, the caption and the table's products.
  async figura(atteso) {
    const avuto = await m.esegui(() => ({
      retta: document.querySelector("#figura line.retta") !== null,
      didascalia: document.querySelector("#figura .risultato").textContent,
      prodotti: [...document.querySelectorAll("#sviluppo td.prodotto")].map((t) => t.textContent).join(" "),
      nan: /NaN|Infinity/.test(document.querySelector("#figura svg").outerHTML),
    }));
    uguali("figura", { ...avuto, punti: await g.figura() }, { ...atteso, nan: false });
  },
  // The list, waited for until it holds what it should.
  risultati: (attesi) => g.aspetta_risultati(attesi, { limite: 5000 }),
  // The page's hooks for a test (`window.sarrus`) that are there.
  async ganci(attesi) {
    const ci_sono = await m.esegui(() => ["prove", "terminale", "fermo", "da_dire"].filter((k) => window.sarrus[k] !== undefined));
    if (ci_sono.join() !== attesi.join()) throw new Error(`ganci per le prove: ${JSON.stringify(ci_sono)}, attesi ${JSON.stringify(attesi)}`);
  },
  async attesi(testi) {
    const s = await g.schermo();
    for (const t of testi) if (!s.includes(t)) throw new Error(`manca ${JSON.stringify(t)}\nschermo:\n${s}`);
  },
  async assenti(testi) {
    const s = await g.schermo();
    for (const t of testi) if (s.includes(t)) throw new Error(`c'è ${JSON.stringify(t)}\nschermo:\n${s}`);
  },
  async nota(attesa) {
    const nota = await m.esegui(() => document.getElementById("messaggio").textContent);
    if (nota !== attesa) throw new Error(`nota ${JSON.stringify(nota)}`);
  },
};

test(`la stessa sessione in ${nome}`, async (t) => {
  m = await motore(nome);
  g = guida(m);
  console.log(`motore: ${nome} (${m.versione})`);
  // Each row begins where the one before ended: the first that fails ends the table.
  for (const r of righe) {
    let riuscita = false;
    await t.test(r.nome, async () => {
      for (const [azione, dato] of r.azioni) await azioni[azione](dato, r);
      for (const campo of ["ganci", "figura", "risultati", "attesi", "assenti", "nota"]) {
        if (r[campo] !== undefined) await controlli[campo](r[campo]);
      }
      if (!(await m.esegui(() => document.getElementById("guasto").hidden))) throw new Error("la pagina segnala un guasto");
      // The page's own drawing of the menu has given way to the terminal.
      if (await m.esegui(() => document.getElementById("primo-schermo") !== null)) throw new Error("il primo schermo è ancora lì");
      if (r.foto && foto) await m.foto(foto);
      riuscita = true;
    });
    if (!riuscita) break;
  }
});
