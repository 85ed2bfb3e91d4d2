// Module resolution for the page's build scripts and tests: the npm
// packages are installed in the build folder, never in the sources (which
// may be read-only), so a bare name that the usual search does not find is
// looked up there.
import { pathToFileURL } from "node:url";

let cartella;
export async function initialize(dati) {
  cartella = pathToFileURL(`${dati.cartella}/`).href;
}

export async function resolve(nome, contesto, avanti) {
  try {
    return await avanti(nome, contesto);
  } catch (e) {
    if (e?.code !== "ERR_MODULE_NOT_FOUND" || /^(\.|\/|node:|file:|data:)/.test(nome)) throw e;
    return avanti(nome, { ...contesto, parentURL: cartella });
  }
}
