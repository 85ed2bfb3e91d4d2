// The page in headless Chromium, used as a person would: typed and pasted
// input, a correction, an unreadable value, the pause keys, E and the
// restart button. Served on 127.0.0.1 only.
import assert from "node:assert/strict";
import { after, test } from "node:test";
import { apri, luogo, scheda, schermate, testo_menu as menu, testo_pausa as pausa } from "./comune.mjs";

const { sito, credito } = luogo;
const foto = luogo.foto("risultato.png");
const { base, browser, chiudi } = await apri(sito);

const misure = {};
after(chiudi);
after(() => {
  // Printed, never checked here: on a shared machine a time says nothing of a
  // fault. The goals are checked by bench/pagina.sh.
  console.log(`menu visibile dopo ${misure.menu_ms} ms; risultato dopo ${misure.risultato_ms} ms dall'invio`);
  console.log(`schermata: ${foto}`);
});

test("una sessione intera, scritta e incollata, come la usa una persona", async () => {
  const { pagina, passi, schermo, attendi, incolla } = await scheda(browser);
  const altrove = [];
  pagina.on("request", (r) => { if (!r.url().startsWith(base)) altrove.push(r.url()); });
  const errori = [];
  pagina.on("pageerror", (e) => errori.push(String(e)));
  const rispondi = passi.rispondi;  // typed, then Enter
  const fermo = async () => {  // nothing new appears before the program waits for keys again
    const prima = await pagina.evaluate(() => window.uscitaDelProgramma.length);
    await passi.aspetta_fermo();
    return prima === (await pagina.evaluate(() => window.uscitaDelProgramma.length));
  };

  const inizio = Date.now();
  await pagina.goto(base, { waitUntil: "domcontentloaded" });
  await attendi(menu);
  misure.menu_ms = Date.now() - inizio;
  assert.ok(await pagina.evaluate(() => document.activeElement?.classList.contains("xterm-helper-textarea")),
            "the terminal has the focus");
  assert.equal(await pagina.evaluate(() => document.documentElement.lang), "it");

  // The line: typed, with a correction and an unreadable value, then pasted.
  await rispondi("r");
  await attendi("inserisci il valore di x :");
  await pagina.keyboard.type("9");
  await pagina.keyboard.press("Backspace");
  await rispondi("1");
  await attendi("inserisci il valore di y :");
  await rispondi("abc");
  await attendi("Valore non valido");
  await rispondi("2");
  await incolla("3\n4\n");
  await attendi(pausa);
  assert.ok(await fermo(), "the pause waits");
  assert.ok(!(await schermo()).includes("Procedimento"));
  await pagina.keyboard.press("ArrowUp");  // a key of several bytes ends the pause, and is not input
  await attendi("L'equazione della retta e' : -2x +2y = 2");
  const retta = await schermo();
  assert.match(retta, /P1 \(1 , 2\) +P2 \(3 , 4\)/);
  assert.ok(!retta.includes("Digita la scelta"), "the screen was cleared");
  await attendi(pausa);
  await pagina.keyboard.press("q");
  await attendi(menu);
  assert.ok(await fermo(), "the arrow's bytes did not reach the menu");

  // The area, pasted with E after it: each pause takes one key, the rest waits.
  await incolla("a 0 0 4 0 0 3\ne\n");
  await attendi(pausa);
  const prima = await pagina.evaluate(() => performance.now());
  await pagina.keyboard.press("Enter");
  await attendi("Il valore dell'area del triangolo e' = 6");
  misure.risultato_ms = Math.round((await pagina.evaluate(() => performance.now())) - prima);
  await pagina.screenshot({ path: foto });
  await attendi(pausa);
  await pagina.keyboard.press(" ");
  await attendi("Programma terminato");
  assert.ok(await pagina.evaluate(() => document.getElementById("conclusione").hidden), "no end note yet");
  await attendi(pausa);
  await pagina.keyboard.press("k");
  await pagina.waitForFunction(() => !document.getElementById("conclusione").hidden, { timeout: 5000 });
  assert.match(await pagina.evaluate(() => document.getElementById("conclusione").innerText), /terminato/);

  // The program's whole output: screens, cleared before each, the typed
  // echo, and the pause prompts; no error screen anywhere.
  const uscita = await pagina.evaluate(() => window.uscitaDelProgramma);
  const conta = (t) => uscita.split(t).length - 1;
  assert.equal(conta("\x1b[H\x1b[2J"), 8);
  assert.equal(conta(pausa + " "), 5);
  assert.equal(conta("Scelta non consentita"), 0);
  assert.equal(conta(schermate().non_valido), 1);
  assert.ok(uscita.includes("\tinserisci il valore di x : 9\b \b1\r\n"), "echo with the correction");
  assert.ok(uscita.endsWith("\t\t" + credito + "\n\n\n\n\n\t\tPremere un tasto per continuare . . . \n"));

  // Started again without reloading, and with no network.
  await pagina.setOfflineMode(true);
  await pagina.click("#riavvia");
  await attendi(menu);
  assert.ok(await pagina.evaluate(() => document.getElementById("conclusione").hidden));
  assert.ok(!(await schermo()).includes("Programma terminato"));
  // A line half typed when a pause begins is the key that ends it, as in
  // every terminal: the next pause waits, and the menu gets nothing unseen.
  await incolla("r 1 2 3 4\n5");
  await attendi("L'equazione della retta e' : -2x +2y = 2");
  await attendi(pausa);
  assert.ok(await fermo(), "the second pause waits");
  await pagina.keyboard.press("k");
  await attendi(menu);
  assert.ok(await fermo(), "the menu waits");
  assert.ok(!(await pagina.evaluate(() => window.uscitaDelProgramma)).includes("Scelta non consentita"));
  // An input ended (Ctrl+D) in the middle of a calculation: the status and
  // the program's own message, on the page.
  await rispondi("r");
  await attendi("inserisci il valore di x :");
  await rispondi("1");
  await attendi("inserisci il valore di y :");
  await pagina.keyboard.down("Control");
  await pagina.keyboard.press("d");
  await pagina.keyboard.up("Control");
  await pagina.waitForFunction(() => !document.getElementById("conclusione").hidden, { timeout: 5000 });
  assert.equal(await pagina.evaluate(() => document.getElementById("messaggio").textContent),
               "Il programma è terminato (stato 1): sarrus: input terminato prima della fine del calcolo");
  await pagina.click("#riavvia");
  await attendi(menu);
  await rispondi("e");
  await attendi("Programma terminato");

  assert.deepEqual(altrove, [], "nothing is loaded from another host");
  assert.deepEqual(errori, []);
});
