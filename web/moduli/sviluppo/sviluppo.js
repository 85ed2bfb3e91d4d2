// The working in full, as a table: the 3×5 worksheet as the program filled
// it (columns 3 and 4 repeat 0 and 1), the six diagonals of Sarrus's rule
// with their cells and products, and how the products combine into the
// result, all as the program's record gives them. Focusing or pointing at
// a diagonal marks its three cells in the worksheet.
import { a_parole } from "../testi/parole.js";
import { testo_cella } from "../testi/scritti.js";

// The table's rows, as text: the worksheet, the diagonals (name, kind, the
// texts of their cells, product, the term it is part of) and the results.
export function righe_dello_sviluppo(r) {
  return {
    foglio: [0, 1, 2].map((i) => [0, 1, 2, 3, 4].map((j) => testo_cella(r, i, j))),
    diagonali: r.prodotti.map((p) => ({
      nome: p.nome, tipo: p.tipo, celle: p.celle, testi: p.celle.map(([i, j]) => testo_cella(r, i, j)), prodotto: p.testo,
      termine: p.termine ? `termine in ${p.termine}` : "",
    })),
    combinazioni: r.combinazioni.map((v) => [v.nome, v.regola, v.sviluppo, v.testo]),
  };
}

// A data cell's text is in words that never break: a number alone too,
// which would break after "e-" where the cell may wrap.
function cella(tipo, testo, attributi = {}) {
  const e = document.createElement(tipo);
  if (tipo === "td" && testo !== "") a_parole(e, testo);
  else e.textContent = testo;
  for (const [k, v] of Object.entries(attributi)) e.setAttribute(k, v);
  return e;
}

// A worksheet heading whose word ("col. ", "riga ") a narrow table leaves
// to screen readers, and whose rest after the number (" = 0") it drops.
function intestazione(parola, numero, resto, attributi) {
  const e = document.createElement("th");
  const p = document.createElement("span");
  p.className = "lungo";
  p.textContent = parola;
  e.append(p, numero);
  if (resto) {
    const u = document.createElement("span");
    u.className = "uguale";
    u.textContent = resto;
    e.append(u);
  }
  for (const [k, v] of Object.entries(attributi)) e.setAttribute(k, v);
  return e;
}

function riga(...celle) {
  const tr = document.createElement("tr");
  tr.append(...celle);
  return tr;
}

export function sviluppa(tabella, r) {
  const righe = righe_dello_sviluppo(r);
  const didascalia = cella("caption", "Sviluppo del determinante con la regola di Sarrus");
  const foglio = document.createElement("tbody");
  foglio.className = "foglio";
  foglio.appendChild(riga(cella("td", ""), ...[0, 1, 2, 3, 4]
    .map((j) => intestazione("col. ", String(j), j >= 3 ? ` = ${j - 3}` : "", { scope: "col" }))));
  const celle = [];
  righe.foglio.forEach((testi, i) => {
    celle.push(testi.map((t, j) => {
      const td = cella("td", t, { "data-cella": `${i},${j}` });
      if (j >= 3) {
        // Its number, or where the table is narrow the column it repeats.
        td.classList.add("ripetuta");
        td.firstChild.classList.add("ripetuto");
        td.dataset.fonte = `= col. ${j - 3}`;
      }
      return td;
    }));
    foglio.appendChild(riga(intestazione("riga ", String(i), "", { scope: "row" }), ...celle[i]));
  });

  const diagonali = document.createElement("tbody");
  diagonali.className = "diagonali";
  diagonali.appendChild(riga(...["diagonale", "riga 0", "riga 1", "riga 2", "prodotto"].map((t) => cella("th", t, { scope: "col" })),
                             cella("td", "")));
  for (const d of righe.diagonali) {
    const tr = riga(
      cella("th", d.nome, { scope: "row" }),
      ...d.testi.map((t) => cella("td", t)),
      cella("td", d.prodotto, { class: "prodotto" }),
      cella("td", d.termine));
    tr.className = `diagonale ${d.tipo}`;
    tr.tabIndex = 0;
    tr.setAttribute("aria-label", `${d.nome}, diagonale ${d.tipo}: ${d.testi.join(" per ")} dà ${d.prodotto}`);
    const segna = (si) => {
      for (const [i, j] of d.celle) celle[i][j].classList.toggle(`segnata-${d.tipo}`, si);
    };
    tr.addEventListener("mouseenter", () => segna(true));
    tr.addEventListener("mouseleave", () => segna(false));
    tr.addEventListener("focus", () => segna(true));
    tr.addEventListener("blur", () => segna(false));
    diagonali.appendChild(tr);
  }

  const risultato = document.createElement("tbody");
  risultato.className = "combinazioni";
  for (const [nome, regola, numeri, valore] of righe.combinazioni) {
    risultato.appendChild(riga(cella("th", nome, { scope: "row" }), cella("td", regola, { colspan: "2" }),
                               cella("td", numeri, { colspan: "2" }), cella("td", valore, { class: "valore" })));
  }
  tabella.replaceChildren(didascalia, foglio, diagonali, risultato);
}

// The table whole in its box `contenitore`, at the first of these that
// fits: as it is, in smaller type, its rows as lines that wrap between
// cells (the worksheet kept a grid), and last with the copied columns
// naming their source. Where even that is too wide, the box scrolls.
const MODI = ["", "piccola", "a-righe", "a-righe piccola", "a-righe piccola compatta"];
export function adatta(tabella, contenitore) {
  if (tabella.hidden) return;
  for (const modo of MODI) {
    tabella.className = modo;
    if (contenitore.scrollWidth <= contenitore.clientWidth + 0.5) return;
  }
}

// Why the working goes as it does, in a teacher's words: what the
// determinant has to do with the result, and Sarrus's rule itself (left
// out with `sarrus` false, where it is already said).
export function perche(calcolo, sarrus = true) {
  const calcolo_stesso = calcolo === "R"
    ? [
        "Il punto P(x, y) sta sulla retta per P1 e P2 esattamente quando i tre punti sono allineati, cioè quando vale zero il determinante che ha per righe (x, y, 1), (x1, y1, 1) e (x2, y2, 1).",
        "Sviluppando il determinante con la regola di Sarrus, i prodotti che passano per la x danno il coefficiente a, quelli che passano per la y danno b, e gli altri danno il termine noto c, portato a destra dell'uguale: a·x + b·y = c.",
      ]
    : [
        "Il valore assoluto del determinante che ha per righe (x1, y1, 1), (x2, y2, 1) e (x3, y3, 1) è il doppio dell'area del triangolo: per questo l'area è la metà del suo valore assoluto.",
        "Il segno del determinante dice soltanto l'ordine dei vertici: è positivo se V1, V2 e V3 si susseguono in senso antiorario, negativo se in senso orario.",
        "Se il determinante vale zero, i tre vertici sono allineati e il triangolo non c'è.",
      ];
  if (!sarrus) return calcolo_stesso;
  return [
    ...calcolo_stesso,
    "La regola di Sarrus vale per i determinanti 3×3: si ricopiano le colonne 0 e 1 a destra, come colonne 3 e 4, così che ognuna delle sei diagonali attraversi tre celle, una per riga.",
    "Si sommano i prodotti delle tre diagonali principali (D0, D1 e D2, dall'alto a sinistra verso il basso a destra) e si sottraggono quelli delle tre secondarie (S0, S1 e S2, dall'alto a destra verso il basso a sinistra).",
  ];
}

// The sentences into their element, which the table names as its
// description.
export function spiega(contenitore, tabella, calcolo, sarrus = true) {
  contenitore.replaceChildren(...perche(calcolo, sarrus).map((t) => {
    const p = document.createElement("p");
    p.textContent = t;
    return p;
  }));
  if (contenitore.id) tabella.setAttribute("aria-describedby", contenitore.id);
}
