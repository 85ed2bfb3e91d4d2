#!/usr/bin/env bash
# Builds the web page (preset web) and checks its speed against its goals,
# on a desktop and on a throttled phone (see pagina.mjs): the menu within
# 1 s (desktop) or 2.5 s (phone) of navigation, the result within 100 ms
# of the Enter that ends the pause, its figure and table within 16 ms
# (desktop) or 50 ms (phone) of the result, each the median of RUNS first
# visits.
# Usage: bench/pagina.sh [RUNS]   (RUNS = 5 if not given)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
# The npm packages are in the build folder: registra.mjs finds them.
node --import ./build/web/npm/registra.mjs bench/pagina.mjs build/web/sito "${1:-5}"
