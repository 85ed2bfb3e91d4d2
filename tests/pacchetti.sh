#!/bin/sh
# Checks of what is installed and packaged, run by ctest:
#   pacchetti.sh manuale PAGE          the manual page renders with no warning
#   pacchetti.sh deb BUILD             the .deb holds the program and its pages
#   pacchetti.sh installa BUILD TEST   an installed sarrus passes the transcripts
set -eu
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

case "$1" in
manuale)
  avvisi=$(groff -man -ww -z "$2" 2>&1)
  if [ -n "$avvisi" ]; then
    echo "$avvisi"
    exit 1
  fi
  ;;
deb)
  cpack --config "$2/CPackConfig.cmake" -G DEB -B "$lavoro" > "$lavoro/cpack.log" || { cat "$lavoro/cpack.log"; exit 1; }
  deb=$(ls "$lavoro"/*.deb)
  dpkg-deb -c "$deb" > "$lavoro/contenuto"
  for f in ./usr/bin/sarrus ./usr/share/man/it/man1/sarrus.1.gz ./usr/share/man/man1/sarrus.1.gz; do
    grep -q " $f\$" "$lavoro/contenuto" || { echo "manca $f in $deb"; cat "$lavoro/contenuto"; exit 1; }
  done
  dipende=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $dipende"
  case "$dipende" in *libc6*) ;; *) echo "dipendenze non calcolate"; exit 1 ;; esac
  ;;
installa)
  cmake --install "$2" --prefix "$lavoro/prefisso" > /dev/null
  [ -f "$lavoro/prefisso/share/man/it/man1/sarrus.1.gz" ] || { echo "manuale non installato"; exit 1; }
  SARRUS_PROGRAMMA="$lavoro/prefisso/bin/sarrus" "$3" --gtest_filter='Sessioni/Trascrizione.Programma/*'
  ;;
*)
  echo "uso: pacchetti.sh manuale PAGINA | deb BUILD | installa BUILD TEST" >&2
  exit 2
  ;;
esac
