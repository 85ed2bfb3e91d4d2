// Runs the browser build of sarrus under node, with the process's own
// standard input and output and no terminal: the transcript tests run it
// as they run the native program, and compare the same bytes.
"use strict";
const fs = require("fs");
const path = require("path");

const sito = path.join(__dirname, "sito");
// Errors go to the program by name: its C library numbers them its own way.
const errore = (e) => (typeof e.code === "string" && e.code.startsWith("E") ? e.code : "EIO");

require(path.join(sito, "sarrus.js"))({
  wasmBinary: fs.readFileSync(path.join(sito, "sarrus.wasm")),
  sarrusTerminale: false,
  sarrusLeggi(n) {
    const b = Buffer.alloc(n);
    for (;;) {
      try {
        return b.subarray(0, fs.readSync(0, b, 0, n, null));
      } catch (e) {
        if (e.code !== "EAGAIN" && e.code !== "EINTR") return errore(e);
      }
    }
  },
  sarrusScrivi(fd, byte) {
    try {
      for (let fatti = 0; fatti < byte.length; ) fatti += fs.writeSync(fd, byte, fatti);
      return 0;
    } catch (e) {
      return errore(e);
    }
  },
  sarrusFine(stato) {
    process.exitCode = stato;
  },
});
