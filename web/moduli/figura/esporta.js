// A figure as a file of its own, to save: SVG, or PNG at twice its size.
import { forme_in_breve } from "../testi/scritti.js";
import { che_cosa } from "./didascalia.js";
import { disegna } from "./figura.js";
import { ALTO, LARGO } from "./piano.js";
import { elemento } from "./svg.js";

// Record `r`'s figure as an SVG file of its own: its styles inside, a
// white ground, and the size it has on a screen.
export function svg_da_salvare(r) {
  const f = document.createElement("figure");
  disegna(f, r, "sarrus-figura");
  const svg = f.querySelector("svg");
  // Under the drawing, what it shows: the result, the book's forms, the note.
  const righe = [che_cosa(r) + r.testo];
  const brevi = forme_in_breve(r);
  if (brevi) righe.push(brevi);
  const fuori = f.querySelector(".tagli-fuori");
  if (fuori) righe.push(...a_capo(fuori.textContent, 62));
  if (r.nota) righe.push(...a_capo(r.nota, 62));
  const alto = ALTO + righe.length * 20 + 8;
  righe.forEach((t, i) => svg.appendChild(elemento("text", { class: "didascalia", x: 10, y: ALTO + 16 + i * 20 }, t)));
  svg.setAttribute("viewBox", `0 0 ${LARGO} ${alto}`);
  svg.setAttribute("width", String(LARGO));
  svg.setAttribute("height", String(alto));
  svg.insertBefore(elemento("rect", { width: LARGO, height: alto, fill: "#fff" }), svg.querySelector("style").nextSibling);
  return '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg) + "\n";
}

// A sentence in lines of at most `n` characters, broken at blanks.
function a_capo(t, n) {
  const righe = [];
  let riga = "";
  for (const parola of t.split(" ")) {
    if (riga && riga.length + 1 + parola.length > n) {
      righe.push(riga);
      riga = parola;
    } else riga = riga ? `${riga} ${parola}` : parola;
  }
  if (riga) righe.push(riga);
  return righe;
}

// The same as a PNG image, at twice that size: sharp on a screen with
// dense pixels, and in a document that takes no SVG.
export async function png_da_salvare(r) {
  const immagine = new Image();
  immagine.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg_da_salvare(r));
  await immagine.decode();
  const tela = document.createElement("canvas");
  tela.width = 2 * LARGO;
  tela.height = 2 * (immagine.naturalHeight || ALTO);
  tela.getContext("2d").drawImage(immagine, 0, 0, tela.width, tela.height);
  return new Promise((fatto, errore) =>
    tela.toBlob((b) => (b ? fatto(b) : errore(new Error("immagine PNG non creata"))), "image/png"));
}
