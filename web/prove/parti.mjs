// A text's parts as the program's scanner gives them in a record
// ((−1)^negativo × 0.cifre × 10^esponente, no leading zeros), for the
// records the node tests build by hand; null for no number.
export function parti(t) {
  const m = /^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?$/.exec(t);
  if (!m || m[2] + (m[3] ?? "") === "") return null;
  const tutte = m[2] + (m[3] ?? "");
  const zeri = tutte.length - tutte.replace(/^0+/, "").length;
  return { negativo: m[1] === "-", cifre: tutte.slice(zeri), esponente: m[2].length - zeri + Number(m[4] ?? 0), altre_cifre: false };
}
