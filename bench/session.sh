#!/usr/bin/env bash
# Measures whole sessions of the program, side by side with what bounds them:
#   - a session of N calculations (half lines, half triangles, coordinates with
#     two decimals) piped in and out, against cat copying its transcript, in
#     turns, the median of each;
#   - the peak resident memory of that session and of a session of one;
#   - the start-up, `echo e | sarrus`, against a C program writing the same
#     texts with one write.
# Usage: bench/session.sh [N]   (N = 1000000 if not given)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-1000000}

cmake --preset bench >/dev/null
cmake --build --preset bench --target sarrus sarrus_riferimento sarrus_cronometro sarrus_bench >/dev/null
programma=build/bench/src/sarrus
riferimento=build/bench/bench/sarrus_riferimento
cronometro=build/bench/bench/sarrus_cronometro

lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

genera() {
  awk -v n="$1" '
    function c() { return rand() * 200 - 100 }
    BEGIN {
      srand(2026)
      for (i = 0; i < n; i++) {
        if (i % 2 == 0) printf "r %.2f %.2f %.2f %.2f\n", c(), c(), c(), c()
        else printf "a %.2f %.2f %.2f %.2f %.2f %.2f\n", c(), c(), c(), c(), c(), c()
      }
      print "e"
    }'
}
genera "$n" > "$lavoro/sessione"
genera 1 > "$lavoro/uno"
echo e > "$lavoro/e"
"$programma" < "$lavoro/sessione" > "$lavoro/trascrizione"

# The median seconds of each of two shell pipelines, run in turns (a, b, a,
# b, ...) after one run of each to warm up, so that a busy moment of the
# machine does not land on one side only.
mediane() {
  local giri=$1 a=$2 b=$3 i t0 t1
  : > "$lavoro/tempi-a"
  : > "$lavoro/tempi-b"
  bash -c "$a"
  bash -c "$b"
  for ((i = 0; i < giri; i++)); do
    t0=$(date +%s%N); bash -c "$a"; t1=$(date +%s%N)
    echo $((t1 - t0)) >> "$lavoro/tempi-a"
    t0=$(date +%s%N); bash -c "$b"; t1=$(date +%s%N)
    echo $((t1 - t0)) >> "$lavoro/tempi-b"
  done
  for f in a b; do
    sort -n "$lavoro/tempi-$f" | awk '{ v[NR] = $1 } END { printf "%.6f\n", v[int((NR + 1) / 2)] / 1e9 }'
  done
}

{ read -r t_sessione; read -r t_cat; } < <(mediane 11 "$programma < $lavoro/sessione | cat > /dev/null" \
                                               "cat $lavoro/trascrizione | cat > /dev/null")

# Start-up and memory without a shell in between: alternate the two programs
# a few times and keep the best mean of each, so a busy moment of the machine
# does not land on one side only.
t_avvio=""; t_rif=""
for ((i = 0; i < 5; i++)); do
  read -r a _ < <("$cronometro" 200 "$lavoro/e" "$programma")
  read -r r _ < <("$cronometro" 200 "$lavoro/e" "$riferimento")
  t_avvio=$(awk -v a="$a" -v b="$t_avvio" 'BEGIN { print (b == "" || a < b) ? a : b }')
  t_rif=$(awk -v a="$r" -v b="$t_rif" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
read -r _ m_sessione < <("$cronometro" 1 "$lavoro/sessione" "$programma")
read -r _ m_uno < <("$cronometro" 1 "$lavoro/uno" "$programma")

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
echo "macchina: ${cpu:-?}, $(nproc) core; la pipe: mediana di 11 giri alternati"
echo "trascrizione: $(wc -c < "$lavoro/trascrizione") byte per $n calcoli"
echo
awk -v ts="$t_sessione" -v tc="$t_cat" -v ta="$t_avvio" -v tr="$t_rif" -v ms="$m_sessione" -v mu="$m_uno" -v n="$n" 'BEGIN {
  printf "%-28s %12s %12s %9s %10s\n", "", "sarrus", "confronto", "rapporto", "obiettivo"
  printf "%-28s %10.3f s %10.3f s %9.2f %10s\n", n " calcoli in una pipe", ts, tc, ts / tc, "<= 1.5"
  printf "%-28s %9.2f ms %9.2f ms %9.2f %10s\n", "avvio (echo e)", ta * 1000, tr * 1000, ta / tr, "<= 1.0"
  printf "%-28s %9.1f MB %9.1f MB %9.2f %10s\n", "memoria di picco", ms / 1024, mu / 1024, ms / mu, "< 8 MB"
  print ""
  print "confronto: cat che copia la trascrizione; il programma C di una sola write; la sessione di un calcolo"
}'
echo
build/bench/bench/sarrus_bench --benchmark_min_time=0.2 2>/dev/null | sed -n '/^Benchmark/,$p'
