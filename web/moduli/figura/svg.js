// The figure's SVG markup: its elements, and its numbers as their
// attributes write them.
const SVG = "http://www.w3.org/2000/svg";

// A number for an attribute: never NaN or Infinity, which the geometry
// rules out; should one come all the same, the figure is not drawn.
export function n(v) {
  if (!Number.isFinite(v)) throw new Error("coordinata non finita nella figura");
  return String(Math.round(v * 100) / 100);
}

// An SVG element, its numbers written as attributes.
export function elemento(nome, attributi = {}, testo) {
  const e = document.createElementNS(SVG, nome);
  for (const [k, v] of Object.entries(attributi)) e.setAttribute(k, typeof v === "number" ? n(v) : v);
  if (testo !== undefined) e.textContent = testo;
  return e;
}

