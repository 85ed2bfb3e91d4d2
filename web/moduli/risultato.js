// One calculation as the program hands it over: its numbers as binary32
// values with the program's own text of each, in this order: the worksheet
// by rows (15), D0 to D2, S0 to S2, then a, b and c for the line, or the
// determinant and the area for the triangle. The page never formats a
// result: JavaScript writes numbers otherwise (1234565 is 1.23456e+06 on
// the screen, 1.23457e+6 from toPrecision).
export function resoconto(calcolo, valori, testi) {
  if (valori.length !== testi.length || valori.length !== (calcolo === "R" ? 24 : 23)) {
    throw new Error(`resoconto ${calcolo}: ${valori.length} numeri, ${testi.length} testi`);
  }
  const n = (i) => ({ valore: valori[i], testo: testi[i] });
  const foglio = [0, 1, 2].map((r) => [0, 1, 2, 3, 4].map((c) => n(5 * r + c)));
  const principali = [15, 16, 17].map(n);
  const secondari = [18, 19, 20].map(n);
  const punto = (nome, riga) => ({ nome, x: foglio[riga][0], y: foglio[riga][1] });
  if (calcolo === "R") {
    const [a, b, c] = [21, 22, 23].map(n);
    return {
      calcolo, foglio, principali, secondari,
      punti: [punto("P1", 1), punto("P2", 2)],
      risultati: { a, b, c },
      testo: equazione(a, b, c),
    };
  }
  const [determinante, area] = [21, 22].map(n);
  return {
    calcolo, foglio, principali, secondari,
    punti: [punto("V1", 0), punto("V2", 1), punto("V3", 2)],
    risultati: { determinante, area },
    testo: area.testo,
  };
}

// The equation as the line screen writes it: "+" before b only when b is
// greater than zero (a negative b brings its own sign, a zero none), and
// "0" when the three coefficients are all zero (the same point twice).
export function equazione(a, b, c) {
  if (a.valore === 0 && b.valore === 0 && c.valore === 0) return "0";
  return `${a.testo}x ${b.valore > 0 ? "+" : ""}${b.testo}y = ${c.testo}`;
}

// A point as the screens write it: "P1 (1 , 2)".
export function punto_scritto(p) {
  return `${p.nome} (${p.x.testo} , ${p.y.testo})`;
}
