#!/bin/sh
# Checks of what is installed and packaged, run by ctest:
#   pacchetti.sh manuale PAGE          the manual page renders with no warning
#   pacchetti.sh deb BUILD [ARCH]      the .deb holds the program and its pages,
#                                      for Debian architecture ARCH if given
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
  architettura=$(dpkg-deb -f "$deb" Architecture)
  echo "Architecture: $architettura"
  echo "Depends: $dipende"
  # The C library by its Debian name, never a host's cross-compilation
  # package. A cross build links the C++ runtime in and needs nothing else.
  case "$dipende" in *-cross*) echo "dipendenze sbagliate"; exit 1 ;; esac
  echo "$dipende" | tr ',' '\n' | sed 's/^ *//' | grep -Eqx 'libc6 \(>= [0-9]+(\.[0-9]+)+\)' ||
    { echo "dipendenze sbagliate"; exit 1; }
  if [ -n "${3:-}" ]; then
    echo "$dipende" | grep -Eqx 'libc6 \(>= [0-9]+(\.[0-9]+)+\)' || { echo "dipendenze sbagliate"; exit 1; }
    if [ "$architettura" != "$3" ]; then
      echo "architettura $architettura invece di $3"
      exit 1
    fi
  fi
  ;;
installa)
  cmake --install "$2" --prefix "$lavoro/prefisso" > /dev/null
  [ -f "$lavoro/prefisso/share/man/it/man1/sarrus.1.gz" ] || { echo "manuale non installato"; exit 1; }
  # The test program runs under SARRUS_LANCIATORE too (an emulator), if set.
  SARRUS_PROGRAMMA="$lavoro/prefisso/bin/sarrus" ${SARRUS_LANCIATORE:-} "$3" --gtest_filter='Sessioni/Trascrizione.Programma/*'
  ;;
*)
  echo "uso: pacchetti.sh manuale PAGINA | deb BUILD [ARCH] | installa BUILD TEST" >&2
  exit 2
  ;;
esac
