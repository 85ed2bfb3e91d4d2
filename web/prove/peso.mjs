// What a visit downloads, gzip-compressed as static hosts serve it: the
// program's share of the site (sarrus.wasm and sarrus.js, xterm.js not
// counted) at most 60 KB, and the single file, everything in it, at most
// 184 KB (175 until the figure's labels were placed, the visit kept in the
// browser, links made to last and the decimal comma pointed out: 7 KB
// compressed of the page's code and styles between them, of which the
// program's smaller build won back 3; 180 until «Passo passo» followed the
// book, in a modal dialog with its arrows between the numbers).
// Usage: node peso.mjs SITE_FOLDER SINGLE_FILE
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";

const [sito, singolo] = process.argv.slice(2);
const compresso = (file) => {
  const dati = readFileSync(file);
  const n = gzipSync(dati, { level: 9 }).length;
  console.log(`${path.basename(file)}: ${dati.length} byte, ${n} compressi`);
  return n;
};
const limiti = [
  ["il programma", [path.join(sito, "sarrus.wasm"), path.join(sito, "sarrus.js")], 60 * 1024],
  ["il file unico", [singolo], 184 * 1024],
];
let falliti = 0;
for (const [nome, file, limite] of limiti) {
  const totale = file.reduce((t, f) => t + compresso(f), 0);
  const bene = totale <= limite;
  if (!bene) ++falliti;
  console.log(`${nome}: ${totale} byte compressi (limite ${limite})${bene ? "" : ": TROPPI"}`);
}
console.log(`${limiti.length - falliti} passed, ${falliti} failed`);
process.exit(falliti === 0 ? 0 : 1);
