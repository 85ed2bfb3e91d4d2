// The working in full, as a table: the 3×5 worksheet as the program filled
// it (columns 3 and 4 repeat 0 and 1), the six diagonals of Sarrus's rule
// with their cells and products, and how the products combine into the
// result. Every number is the program's own text. Focusing or pointing at
// a diagonal marks its three cells in the worksheet.
import { equazione } from "./risultato.js";

// The cells of each diagonal, row 0 first.
export const DIAGONALI = [
  { nome: "D0", tipo: "principale", celle: [[0, 0], [1, 1], [2, 2]] },
  { nome: "D1", tipo: "principale", celle: [[0, 1], [1, 2], [2, 3]] },
  { nome: "D2", tipo: "principale", celle: [[0, 2], [1, 3], [2, 4]] },
  { nome: "S0", tipo: "secondaria", celle: [[0, 4], [1, 3], [2, 2]] },
  { nome: "S1", tipo: "secondaria", celle: [[0, 3], [1, 2], [2, 1]] },
  { nome: "S2", tipo: "secondaria", celle: [[0, 2], [1, 1], [2, 0]] },
];

// A cell as the screen shows it: for the line, row 0 holds the symbols.
export function testo_cella(r, riga, colonna) {
  if (r.calcolo === "R" && riga === 0) return ["x", "y", "1", "x", "y"][colonna];
  return r.foglio[riga][colonna].testo;
}

// For the line, the symbol whose coefficient a diagonal's product is.
function simbolo(r, d) {
  if (r.calcolo !== "R") return "";
  const [, c] = d.celle[0];
  return c === 0 || c === 3 ? "x" : c === 1 || c === 4 ? "y" : "";
}

function cella(tipo, testo, attributi = {}) {
  const e = document.createElement(tipo);
  e.textContent = testo;
  for (const [k, v] of Object.entries(attributi)) e.setAttribute(k, v);
  return e;
}

function riga(...celle) {
  const tr = document.createElement("tr");
  tr.append(...celle);
  return tr;
}

// The combination of the products, in the program's texts.
export function combinazioni(r) {
  const [d0, d1, d2] = r.principali.map((p) => p.testo);
  const [s0, s1, s2] = r.secondari.map((p) => p.testo);
  const tra = (t) => (t.startsWith("-") ? `(${t})` : t);
  if (r.calcolo === "R") {
    const { a, b, c } = r.risultati;
    return [
      ["a", "D0 − S1", `${d0} − ${tra(s1)}`, a.testo],
      ["b", "D1 − S0", `${d1} − ${tra(s0)}`, b.testo],
      ["c", "−(D2 − S2)", `−(${d2} − ${tra(s2)})`, c.testo],
      ["equazione", "a·x + b·y = c", "", equazione(a, b, c)],
    ];
  }
  const { determinante, area } = r.risultati;
  return [
    ["det", "(D0 + D1 + D2) − (S0 + S1 + S2)", `(${d0} + ${tra(d1)} + ${tra(d2)}) − (${s0} + ${tra(s1)} + ${tra(s2)})`, determinante.testo],
    ["area", "|det| / 2", `|${determinante.testo}| / 2`, area.testo],
  ];
}

export function sviluppa(tabella, r) {
  const didascalia = cella("caption", "Sviluppo del determinante con la regola di Sarrus");
  const foglio = document.createElement("tbody");
  foglio.className = "foglio";
  foglio.appendChild(riga(cella("td", ""), ...["col. 0", "col. 1", "col. 2", "col. 3 = 0", "col. 4 = 1"]
    .map((t) => cella("th", t, { scope: "col" }))));
  const celle = [];
  for (let i = 0; i < 3; ++i) {
    celle.push([]);
    const tds = [0, 1, 2, 3, 4].map((j) => {
      const td = cella("td", testo_cella(r, i, j), { "data-cella": `${i},${j}` });
      if (j >= 3) td.classList.add("ripetuta");
      celle[i].push(td);
      return td;
    });
    foglio.appendChild(riga(cella("th", `riga ${i}`, { scope: "row" }), ...tds));
  }

  const diagonali = document.createElement("tbody");
  diagonali.className = "diagonali";
  diagonali.appendChild(riga(...["diagonale", "riga 0", "riga 1", "riga 2", "prodotto"].map((t) => cella("th", t, { scope: "col" })),
                             cella("td", "")));
  DIAGONALI.forEach((d, k) => {
    const p = d.tipo === "principale" ? r.principali[k] : r.secondari[k - 3];
    const s = simbolo(r, d);
    const tr = riga(
      cella("th", d.nome, { scope: "row" }),
      ...d.celle.map(([i, j]) => cella("td", testo_cella(r, i, j))),
      cella("td", p.testo, { class: "prodotto" }),
      cella("td", s ? `termine in ${s}` : ""));
    tr.className = `diagonale ${d.tipo}`;
    tr.tabIndex = 0;
    tr.setAttribute("aria-label", `${d.nome}, diagonale ${d.tipo}: ${d.celle.map(([i, j]) => testo_cella(r, i, j)).join(" per ")} dà ${p.testo}`);
    const segna = (si) => {
      for (const [i, j] of d.celle) celle[i][j].classList.toggle(`segnata-${d.tipo}`, si);
    };
    tr.addEventListener("mouseenter", () => segna(true));
    tr.addEventListener("mouseleave", () => segna(false));
    tr.addEventListener("focus", () => segna(true));
    tr.addEventListener("blur", () => segna(false));
    diagonali.appendChild(tr);
  });

  const risultato = document.createElement("tbody");
  risultato.className = "combinazioni";
  for (const [nome, regola, numeri, valore] of combinazioni(r)) {
    risultato.appendChild(riga(cella("th", nome, { scope: "row" }), cella("td", regola, { colspan: "2" }),
                               cella("td", numeri, { colspan: "2" }), cella("td", valore, { class: "valore" })));
  }
  tabella.replaceChildren(didascalia, foglio, diagonali, risultato);
}
