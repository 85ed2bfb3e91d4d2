// The one runner of the browser tests: `node corri.mjs FILE NAME` runs the
// test file FILE (in this folder) as the test NAME, the one ctest knows as
// Web.NAME. What the test works on comes by name in the environment (see
// `luogo` in guida.mjs), set once for every browser test in
// web/CMakeLists.txt: a new test is a file and one line there.
import path from "node:path";
import { pathToFileURL } from "node:url";

const [file, nome] = process.argv.slice(2);
if (!file || !nome) {
  console.error("uso: node corri.mjs FILE NOME");
  process.exit(2);
}
process.env.SARRUS_PROVA = nome;
await import(pathToFileURL(path.resolve(import.meta.dirname, file)).href);
