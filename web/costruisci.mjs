// Build steps of the web page, run by CMake:
//   node costruisci.mjs xterm IN OUT
//       xterm.js from its ES module build (IN, lib/xterm.mjs), bundled and
//       minified by the esbuild that package-lock.json pins into a classic
//       script that leaves Terminal on the window, lowered to what the
//       oldest browsers the page serves can parse (Safari 16.0: no class
//       static blocks)
//   node costruisci.mjs pagina ENTRY OUT
//       the page's script: its ES modules (and the d3 functions they use)
//       bundled into one classic script, which a page opened from a disk
//       can run too (browsers load no module script from file://)
//   node costruisci.mjs servizio TEMPLATE OUT SITE FILE...
//       the service worker, with the site's files and a fingerprint of
//       their contents
//   node costruisci.mjs indice TEMPLATE FIRST.js SITE OUT
//       the site's index.html: its styles written inside, and the script
//       that draws the program's first screen (the program's own output
//       before it first reads, taken from the build in SITE) and starts
//       the others
//   node costruisci.mjs singolo SITE OUT
//       one self-contained page: the site's index.html with its scripts
//       and the program (sarrus.wasm, in base64) written inside
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { deflateRawSync } from "node:zlib";
import { build, buildSync, transformSync } from "esbuild";
import { COLONNE_MINIME, COLONNE_PIENE, tabulazione } from "./moduli/terminale/misure.js";
import { pezzi_di, ridisposto } from "./moduli/programma/programma.js";
import { riempimenti } from "./moduli/terminale/riempimento.js";

const bersagli = ["safari16", "firefox115", "chrome100"];

const [passo, ...argomenti] = process.argv.slice(2);

function xterm(entrata, uscita) {
  buildSync({
    stdin: { contents: `import { Terminal } from ${JSON.stringify(entrata)};\nwindow.Terminal = Terminal;\n`, resolveDir: path.dirname(entrata) },
    bundle: true, format: "iife", target: bersagli, minify: true, charset: "utf8", legalComments: "eof", logLevel: "warning",
    outfile: uscita,
  });
}

// The packages are in the build folder's node_modules, not beside the
// sources.
const nodePaths = process.env.SARRUS_NPM ? [path.join(process.env.SARRUS_NPM, "node_modules")] : [];
const insieme = { bundle: true, format: "iife", target: bersagli, minify: true, nodePaths, charset: "utf8", legalComments: "none",
                  logLevel: "warning" };

// d3-array's one file makes its bisectors, blurs and shuffle with calls
// at its top level, which a bundler keeps as if they might do something
// else: marked pure, the ones the page does not use (it takes ticks only)
// are left out with what only they call, 2 KB of the page's script.
const d3_puro = {
  name: "d3-puro",
  setup(b) {
    b.onLoad({ filter: /[\\/]d3-array[\\/]dist[\\/]d3-array\.mjs$/ }, ({ path: file }) => {
      const contents = readFileSync(file, "utf8").replace(/^((?:const|var) \w+ = )(\w+\()/gm, "$1/* @__PURE__ */ $2");
      return { contents, loader: "js" };
    });
  },
};

async function pagina(entrata, uscita) {
  await build({ ...insieme, entryPoints: [entrata], outfile: uscita, plugins: [d3_puro] });
}

// The choices on the menu whose next screen the first script draws, as the
// menu, if one is sent alone on the menu's line before the program is there.
const SCELTE = ["r", "R", "a", "A"];

// The program's screens that the first script draws before the program is
// there, as the program writes them on the page's terminal: its first (the
// menu), and the one after each of SCELTE sent at the menu. A screen is
// what the program clears and writes before it next waits for keys. Each
// is its text, and for every width on which the program's line mode lays
// it out with rows filled before a word (`riempimenti`), where the
// program's line mode says those no-break spaces go: the first script puts
// them there, and lays out nothing itself.
async function schermi(sito) {
  const crea = createRequire(import.meta.url)(path.join(sito, "sarrus.js"));
  const wasmBinary = readFileSync(path.join(sito, "sarrus.wasm"));
  // Pieces (pezzi_di) as texts, read on by `d`.
  const in_testi = (pezzi, d = new TextDecoder()) => pezzi.map(({ genere, byte }) => ({ genere, testo: d.decode(byte, { stream: true }) }));
  // The screen on which the program waits once `righe` have answered it:
  // its text as the program wrote it, and `disposto(c)`, the same screen
  // in pieces as the line mode lays it out again for a terminal `c`
  // columns wide, as it does when the page's terminal takes a new width.
  const schermo = (righe) => new Promise((fatto, errore) => {
    // The program's own text since it last cleared the screen, if it has.
    let proprio = null;
    const d = new TextDecoder();
    const da_dare = [...righe];
    const modulo = {
      wasmBinary,
      sarrusTerminale: true,
      sarrusColonne: () => 1000,
      sarrusScrivi(fd, byte, coppie) {
        if (fd !== 1) return 0;
        for (const { genere, testo } of in_testi(pezzi_di(byte, coppie), d)) {
          if (genere === "pulizia") proprio = "";
          else if (proprio !== null && genere !== "eco" && genere !== "riempimento") proprio += testo;
        }
        return 0;
      },
      async sarrusTasti(n, attendi) {
        if (!attendi) return new Uint8Array(0);
        if (da_dare.length > 0) return new TextEncoder().encode(da_dare.shift() + "\r");
        if (proprio === null) errore(new Error(`il programma non ha pulito lo schermo dopo ${JSON.stringify(righe)}`));
        else fatto({ testo: proprio, disposto });
        return new Promise(() => {}); // the program waits on
      },
      sarrusFine: () => errore(new Error(`il programma è finito dopo ${JSON.stringify(righe)}`)),
    };
    // With rows enough for the whole screen, it is laid out from where the
    // program cleared it.
    const disposto = (c) => in_testi(ridisposto(modulo, c, tabulazione(c), 1000).pezzi);
    crea(modulo);
  });
  // The columns a line takes with tab stops every `passo`.
  const colonne_della_riga = (riga, passo) => [...riga].reduce((c, k) => (k === "\t" ? (Math.floor(c / passo) + 1) * passo : c + 1), 0);
  // Every width the page's terminal can have, up to one that holds the
  // screen's longest line with the widest tab stops: no wider one fills
  // any row.
  const per_ogni_larghezza = async (righe) => {
    const { testo, disposto } = await schermo(righe);
    const piu_lunga = Math.max(COLONNE_PIENE, ...testo.split("\n").map((r) => colonne_della_riga(r, tabulazione(COLONNE_PIENE))));
    const per_colonne = {};
    for (let c = COLONNE_MINIME; c <= piu_lunga; ++c) {
      const r = riempimenti(disposto(c));
      if (r.length > 0) per_colonne[c] = r;
    }
    return { testo, riempimenti: per_colonne };
  };
  // Choices that lead to the same screen (as a choice and its capital
  // do) share it: each screen once, and for each choice which it is.
  const dopo = { scelte: {}, schermi: [] };
  for (const s of SCELTE) {
    const schermo = JSON.stringify(await per_ogni_larghezza([s]));
    const i = dopo.schermi.indexOf(schermo);
    dopo.scelte[s] = i >= 0 ? i : dopo.schermi.push(schermo) - 1;
  }
  dopo.schermi = dopo.schermi.map((j) => JSON.parse(j));
  return { primo: await per_ogni_larghezza([]), dopo };
}

async function indice(modello, primo, sito, uscita) {
  let testo = readFileSync(modello, "utf8");
  const sostituisci = (re, f) => {
    if (!re.test(testo)) throw new Error(`${modello}: manca ${re}`);
    testo = testo.replace(re, f);
  };
  // Styles inside: nothing to wait for before the first screen shows.
  sostituisci(/<link rel="stylesheet" href="([^"]+)">/g, (_, f) =>
    "<style>\n" + dentro(minimo(f, readFileSync(path.join(sito, f), "utf8")), "style") + "\n</style>");
  const { primo: menu, dopo } = await schermi(sito);
  const r = buildSync({ ...insieme, entryPoints: [primo], write: false,
                        define: { PRIMO_SCHERMO: JSON.stringify(menu), SCHERMI_DOPO: JSON.stringify(dopo) } });
  sostituisci(/<script src="primo.js"><\/script>/, () => "<script>\n" + dentro(r.outputFiles[0].text, "script") + "\n</script>");
  writeFileSync(uscita, testo);
}

function servizio(modello, uscita, sito, file) {
  const impronta = createHash("sha256");
  for (const f of file) {
    impronta.update(f + "\0");
    impronta.update(readFileSync(path.join(sito, f)));
  }
  const testo = readFileSync(modello, "utf8")
    .replace("@IMPRONTA@", impronta.digest("hex").slice(0, 16))
    .replace("@FILE@", JSON.stringify(["./", ...file]));
  writeFileSync(uscita, testo);
}

// Text that may sit inside a <script> or <style> element as it is.
function dentro(testo, elemento) {
  return testo.replace(new RegExp("</(" + elemento + ")", "gi"), "<\\/$1").replace(/<!--/g, "<\\!--");
}

// A text carried in the page, in elements of 16 KB that the first script
// joins again: one element of hundreds of KB is one token the browser
// parses in one go, and the page's first screen waited for it (a desktop
// drew the menu from the disk 45 ms later).
function a_pezzi(nome, testo) {
  const pezzi = [];
  for (let i = 0; i < testo.length; i += 16384) {
    pezzi.push(`<script type="text/plain" data-nome="${nome}">${testo.slice(i, i + 16384)}</script>\n`);
  }
  return pezzi.join("");
}

// Scripts and styles, smaller: in one file nothing is fetched apart, so
// every byte is in the one download.
function minimo(nome, testo) {
  const loader = nome.endsWith(".css") ? "css" : "js";
  return transformSync(testo, { loader, target: bersagli, minify: true, charset: "utf8" }).code;
}

// The page's scripts and the program ride at the end of the page as text,
// run by the first script once the first screen is painted (as from the
// site): a script run where it stands would hold that screen back.
function singolo(sito, uscita) {
  const leggi = (nome) => minimo(nome, readFileSync(path.join(sito, nome), "utf8"));
  let pagina = readFileSync(path.join(sito, "index.html"), "utf8");
  const sostituisci = (re, f) => {
    if (!re.test(pagina)) throw new Error("index.html: manca " + re);
    pagina = pagina.replace(re, f);
  };
  // Nothing to install from a file, and no other file to fetch.
  sostituisci(/<link rel="(manifest|icon|apple-touch-icon|preload)"[^>]*>\n/g, "");
  // The program compressed, then in base64: a quarter less of the page's
  // gzip size than the bare bytes in base64 (decomprimi.js undoes it).
  const wasm = deflateRawSync(readFileSync(path.join(sito, "sarrus.wasm")), { level: 9 }).toString("base64");
  const script = ["xterm.js", "sarrus.js", "pagina.js"].map((f) => a_pezzi(f, "\n" + dentro(leggi(f), "script") + "\n")).join("");
  sostituisci(/<\/body>/, () => script + a_pezzi("programma", wasm) + "</body>");
  writeFileSync(uscita, pagina);
}

if (passo === "xterm") xterm(...argomenti);
else if (passo === "pagina") await pagina(...argomenti);
else if (passo === "indice") await indice(...argomenti);
else if (passo === "servizio") servizio(argomenti[0], argomenti[1], argomenti[2], argomenti.slice(3));
else if (passo === "singolo") singolo(...argomenti);
else {
  console.error("uso: node costruisci.mjs xterm|pagina|indice|servizio|singolo ...");
  process.exit(2);
}
