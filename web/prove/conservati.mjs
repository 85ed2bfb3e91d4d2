// Records as visits kept them in the browser, in the shapes the program
// wrote before the record had a version (resoconti/*.json): "prima_del_libro"
// from before the products' magnitudes and the line's collected terms,
// "col_libro" with them. Each file holds the records of one session:
// r 2 3 5 -1, r 3 3 3 3, r 0 0 0 5, r 1000.1 1000.1 1000.3 1000.3,
// a 0 0 4 0 0 3, a 0.1 0.2 0.3 0.7 1e7 1.
import { readFileSync } from "node:fs";

export const conservati = (nome) => JSON.parse(readFileSync(new URL(`./resoconti/${nome}.json`, import.meta.url), "utf8"));
