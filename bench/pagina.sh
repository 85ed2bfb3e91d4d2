#!/usr/bin/env bash
# Builds the web page (preset web) and checks its speed (see pagina.mjs):
# the menu within 1.5 times the network's floor, measured beside it in the
# same run, on a desktop and on a throttled phone, on a first visit, on a
# repeat visit and from the single file on disk; the result within 100 ms
# of the Enter that ends the pause, its figure and table within 16 ms
# (desktop) or 50 ms (phone) of the result; each the median of RUNS runs.
# Usage: bench/pagina.sh [RUNS]   (RUNS = 7 if not given)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
# The npm packages are in the build folder: registra.mjs finds them.
node --import ./build/web/npm/registra.mjs bench/pagina.mjs build/web/sito build/web/sarrus.html "${1:-7}"
