// Build steps of the web page, run by CMake:
//   node costruisci.mjs xterm IN OUT
//       xterm.js lowered, by the esbuild that package-lock.json pins, to
//       what the oldest browsers the page serves can parse (Safari 16.0:
//       no class static blocks)
//   node costruisci.mjs pagina ENTRY OUT
//       the page's script: its ES modules (and the d3 functions they use)
//       bundled into one classic script, which a page opened from a disk
//       can run too (browsers load no module script from file://)
//   node costruisci.mjs servizio TEMPLATE OUT SITE FILE...
//       the service worker, with the site's files and a fingerprint of
//       their contents
//   node costruisci.mjs singolo SITE OUT
//       one self-contained page: the site's index.html with its styles,
//       scripts and the program (sarrus.wasm, in base64) written inside
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { buildSync, transformSync } from "esbuild";

const bersagli = ["safari16", "firefox115", "chrome100"];

const [passo, ...argomenti] = process.argv.slice(2);

function xterm(entrata, uscita) {
  const r = transformSync(readFileSync(entrata, "utf8"), { target: bersagli, minify: true, charset: "utf8" });
  writeFileSync(uscita, r.code);
}

function pagina(entrata, uscita) {
  // The packages are in the build folder's node_modules, not beside the
  // sources.
  const nodePaths = process.env.SARRUS_NPM ? [path.join(process.env.SARRUS_NPM, "node_modules")] : [];
  buildSync({ entryPoints: [entrata], outfile: uscita, bundle: true, format: "iife", target: bersagli, minify: true, nodePaths,
              charset: "utf8", legalComments: "none", logLevel: "warning" });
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

// Scripts and styles, smaller: in one file nothing is fetched apart, so
// every byte is in the one download.
function minimo(nome, testo) {
  const loader = nome.endsWith(".css") ? "css" : "js";
  return transformSync(testo, { loader, target: bersagli, minify: true, charset: "utf8" }).code;
}

function singolo(sito, uscita) {
  const leggi = (nome) => minimo(nome, readFileSync(path.join(sito, nome), "utf8"));
  let pagina = readFileSync(path.join(sito, "index.html"), "utf8");
  const sostituisci = (re, f) => {
    if (!re.test(pagina)) throw new Error("index.html: manca " + re);
    pagina = pagina.replace(re, f);
  };
  // Nothing to install from a file, and no other file to fetch.
  sostituisci(/<link rel="(manifest|icon|apple-touch-icon|preload)"[^>]*>\n/g, "");
  sostituisci(/<link rel="stylesheet" href="([^"]+)">/g, (_, f) => "<style>\n" + dentro(leggi(f), "style") + "\n</style>");
  const wasm = readFileSync(path.join(sito, "sarrus.wasm")).toString("base64");
  sostituisci(/<script src="([^"]+)"><\/script>/g, (_, f) =>
    (f === "pagina.js" ? '<script>window.sarrusWasmBase64 = "' + wasm + '";</script>\n' : "") +
    "<script>\n" + dentro(leggi(f), "script") + "\n</script>");
  writeFileSync(uscita, pagina);
}

if (passo === "xterm") xterm(...argomenti);
else if (passo === "pagina") pagina(...argomenti);
else if (passo === "servizio") servizio(argomenti[0], argomenti[1], argomenti[2], argomenti.slice(3));
else if (passo === "singolo") singolo(...argomenti);
else {
  console.error("uso: node costruisci.mjs xterm|pagina|servizio|singolo ...");
  process.exit(2);
}
