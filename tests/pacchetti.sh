#!/bin/sh
# Checks of what is built, installed and packaged, run by ctest:
#   pacchetti.sh manuale PAGE           the manual page renders with no warning
#   pacchetti.sh statico PROGRAM        no shared library, no dynamic loader
#   pacchetti.sh deb BUILD ARCH         the .deb for Debian architecture ARCH:
#                                       contents, no Depends, lintian clean
#   pacchetti.sh tgz BUILD NAME         the .tar.gz NAME.tar.gz and its contents
#   pacchetti.sh rpm BUILD RPMLINTRC    the .rpm: information, files, rpmlint
#   pacchetti.sh riproducibile BUILD    every package made twice, a few seconds
#                                       apart, is the same to the byte
#   pacchetti.sh installa BUILD TEST... an installed sarrus passes the
#                                       transcripts of the test program TEST
#                                       (started by the words before it)
#   pacchetti.sh radice PROGRAM TEST... the program alone in an empty root,
#                                       with an empty environment, passes the
#                                       transcripts
# With SARRUS_CON_PAGINA set, every package carries the web page's single
# file too.
# Exit status 77: the check cannot be made here.
set -eu
pagina=${SARRUS_CON_PAGINA:+share/sarrus/sarrus.html}
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT

# cpack BUILD GENERATOR OUT: the package of one kind, made into OUT.
fai() {
  cpack --config "$1/CPackConfig.cmake" -G "$2" -B "$3" > "$3.log" 2>&1 || { cat "$3.log"; exit 1; }
}

# contiene LIST PATH...: each path is a line of the listing.
contiene() {
  elenco=$1
  shift
  for f in "$@"; do
    grep -q " $f\$" "$elenco" || { echo "manca $f"; cat "$elenco"; exit 1; }
  done
}

case "$1" in
manuale)
  avvisi=$(groff -man -ww -z "$2" 2>&1)
  if [ -n "$avvisi" ]; then
    echo "$avvisi"
    exit 1
  fi
  ;;
statico)
  readelf -d "$2" > "$lavoro/dinamica"
  readelf -lW "$2" > "$lavoro/segmenti"
  if grep -q '(NEEDED)' "$lavoro/dinamica"; then
    echo "$2 chiede librerie condivise:"
    grep '(NEEDED)' "$lavoro/dinamica"
    exit 1
  fi
  if grep -q 'INTERP' "$lavoro/segmenti"; then
    echo "$2 chiede un caricatore dinamico:"
    grep -A1 'INTERP' "$lavoro/segmenti"
    exit 1
  fi
  grep -E '^Elf file type' "$lavoro/segmenti"
  ;;
deb)
  fai "$2" DEB "$lavoro/deb"
  deb=$(ls "$lavoro"/deb/*.deb)
  dpkg-deb -c "$deb" > "$lavoro/contenuto"
  contiene "$lavoro/contenuto" ./usr/bin/sarrus ./usr/share/man/it/man1/sarrus.1.gz \
    ./usr/share/man/man1/sarrus.1.gz ./usr/share/doc/sarrus/copyright \
    ./usr/share/doc/sarrus/changelog.gz ./usr/share/doc/sarrus/LEGGIMI.txt \
    ./usr/share/lintian/overrides/sarrus ${pagina:+./usr/$pagina}
  architettura=$(dpkg-deb -f "$deb" Architecture)
  dipende=$(dpkg-deb -f "$deb" Depends Pre-Depends Recommends)
  echo "Architecture: $architettura"
  if [ "$architettura" != "$3" ]; then
    echo "architettura $architettura invece di $3"
    exit 1
  fi
  # A static program depends on nothing, the C library included.
  if [ -n "$dipende" ]; then
    echo "dipendenze inattese: $dipende"
    exit 1
  fi
  lintian --fail-on error,warning "$deb"
  ;;
tgz)
  fai "$2" TGZ "$lavoro/tgz"
  archivio="$lavoro/tgz/$3.tar.gz"
  [ -f "$archivio" ] || { echo "manca $3.tar.gz:"; ls "$lavoro/tgz"; exit 1; }
  tar tzvf "$archivio" > "$lavoro/contenuto"
  contiene "$lavoro/contenuto" "$3/bin/sarrus" "$3/share/man/man1/sarrus.1.gz" \
    "$3/share/doc/sarrus/LEGGIMI.txt" "$3/share/doc/sarrus/copyright" ${pagina:+"$3/$pagina"}
  if grep -q lintian "$lavoro/contenuto"; then
    echo "l'archivio contiene file per lintian"
    exit 1
  fi
  ;;
rpm)
  fai "$2" RPM "$lavoro/rpm"
  rpm=$(ls "$lavoro"/rpm/*.rpm)
  rpm -qpi "$rpm"
  rpm -qpl "$rpm" > "$lavoro/contenuto"
  sed 's/^/ /' "$lavoro/contenuto" > "$lavoro/elenco"
  contiene "$lavoro/elenco" /usr/bin/sarrus /usr/share/man/man1/sarrus.1.gz \
    /usr/share/doc/sarrus/copyright /usr/share/doc/sarrus/LEGGIMI.txt ${pagina:+/usr/$pagina}
  # Only rpm's own features may be required, no library.
  if rpm -qpR "$rpm" | grep -v '^rpmlib('; then
    echo "dipendenze inattese"
    exit 1
  fi
  rpmlint -r "$3" "$rpm" > "$lavoro/rpmlint" 2>&1 || true
  cat "$lavoro/rpmlint"
  grep -q ' 0 errors' "$lavoro/rpmlint" || exit 1
  ;;
riproducibile)
  generatori=$(sed -n 's/^set(CPACK_GENERATOR "\(.*\)")$/\1/p' "$2/CPackConfig.cmake" | tr ';' ' ')
  for g in $generatori ZIP; do
    fai "$2" "$g" "$lavoro/primo"
  done
  # Far enough apart for a zip's two-second clock.
  sleep 3
  for g in $generatori ZIP; do
    fai "$2" "$g" "$lavoro/secondo"
  done
  for p in "$lavoro"/primo/*.*; do
    n=$(basename "$p")
    case "$n" in *.log) continue ;; esac
    cmp "$p" "$lavoro/secondo/$n" || { echo "$n cambia da una volta all'altra"; exit 1; }
    echo "uguale: $n"
  done
  ;;
installa)
  cmake --install "$2" --prefix "$lavoro/prefisso" > /dev/null
  [ -f "$lavoro/prefisso/share/man/it/man1/sarrus.1.gz" ] || { echo "manuale non installato"; exit 1; }
  shift 2
  SARRUS_PROGRAMMA="$lavoro/prefisso/bin/sarrus" "$@" --gtest_filter='Sessioni/Trascrizione.Programma/*'
  ;;
radice)
  # As root, chroot; otherwise a user namespace in which one is root.
  chroot=$(command -v chroot || echo /usr/sbin/chroot)
  if [ "$(id -u)" = 0 ]; then
    prima=""
  elif unshare -r true 2>/dev/null; then
    prima="$(command -v unshare) -r"
  else
    echo "qui non si puo' entrare in una radice vuota"
    exit 77
  fi
  mkdir "$lavoro/radice"
  cp "$2" "$lavoro/radice/sarrus"
  echo "radice: $(ls -A "$lavoro/radice")"
  # The launcher of the tests: the program's own path comes first, and the
  # root holds its copy.
  cat > "$lavoro/lancia" <<EOF
#!/bin/sh
shift
exec env -i $prima $chroot "$lavoro/radice" /sarrus "\$@"
EOF
  chmod +x "$lavoro/lancia"
  shift 2
  SARRUS_LANCIATORE="$lavoro/lancia" "$@" --gtest_filter='Sessioni/Trascrizione.Programma/*'
  ;;
*)
  echo "uso: pacchetti.sh manuale|statico|deb|tgz|rpm|riproducibile|installa|radice ..." >&2
  exit 2
  ;;
esac
