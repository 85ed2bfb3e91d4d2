// The program's share of the page, gzip-compressed: sarrus.wasm and
// sarrus.js together at most 60 KB (xterm.js not counted).
// Usage: node peso.mjs SITE_FOLDER
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";

const limite = 60 * 1024;
const [sito] = process.argv.slice(2);
let totale = 0;
for (const nome of ["sarrus.wasm", "sarrus.js"]) {
  const dati = readFileSync(path.join(sito, nome));
  const compresso = gzipSync(dati, { level: 9 }).length;
  totale += compresso;
  console.log(`${nome}: ${dati.length} byte, ${compresso} compressi`);
}
const bene = totale <= limite;
console.log(`insieme: ${totale} byte compressi (limite ${limite})`);
console.log(bene ? "1 passed, 0 failed" : "0 passed, 1 failed");
process.exit(bene ? 0 : 1);
