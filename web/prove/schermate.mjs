// The screens the tests expect, written by hand once in tests/schermate.json
// (the C++ tests read the same file): every member joined, as the program
// writes it to a pipe, and the lines a test looks for on the terminal.
import { readFileSync } from "node:fs";

const dati = JSON.parse(readFileSync(new URL("../../tests/schermate.json", import.meta.url), "utf8"));
const unito = (v) => (Array.isArray(v) ? v.join("") : v);

// Each screen's text, with `credito` («sarrus VERSION - YEAR») in the farewell.
export function schermate(credito = "{credito}") {
  const s = {};
  for (const [nome, v] of Object.entries(dati)) if (nome !== "_") s[nome] = unito(v).replaceAll("{credito}", credito);
  return s;
}

// A screen's lines as the terminal shows them: each without the tabs and
// blanks around it, the empty ones left out.
export const righe = (testo) => testo.split("\n").map((l) => l.trim()).filter((l) => l !== "");

const s = schermate();
// The menu's last piece is its question; the terminal shows it without
// the tab before it and the blank after it, as it shows the pause.
export const testo_menu = dati.menu.at(-1).trim();
export const testo_pausa = s.pausa.trim();
