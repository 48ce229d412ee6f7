#!/usr/bin/env bash
# Checks the built Debian package as a user would meet it: lintian finds no error; it holds
# what the README says it holds; apt can install it; unpacked into a scratch root, its
# programs run a case and tell their version, its manual pages render without warnings, and
# its desktop entry and AppStream metadata are valid, and velunor without a display says so
# in one line. One line per check, "package: NAME
# passed" or "package: NAME FAILED"; the exit status is 1 when any failed.
# Usage: scripts/check-package.sh [DEB]   (default: the one scripts/package.sh built)
set -uo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls build-deb/velunor_*.deb 2>/dev/null | head -n 1)}
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "package: build FAILED (no package; scripts/package.sh builds it)"
  exit 1
fi
deb=$(realpath "$deb")
version=$(dpkg-deb -f "$deb" Version)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
failed=0

# check NAME COMMAND...: runs the command, its output shown only when it fails.
check() {
  local name=$1 output
  shift
  if output=$("$@" 2>&1); then
    echo "package: $name passed"
  else
    echo "package: $name FAILED"
    printf '%s\n' "$output" | sed 's/^/    /'
    failed=1
  fi
}

lintian_clean() {
  local report
  report=$(lintian --fail-on error --display-info "$deb" 2>&1)
  local rc=$?
  printf '%s\n' "$report" >"$scratch/lintian.txt"
  [ $rc -eq 0 ] || { printf '%s\n' "$report"; return 1; }
}

# The files the README's list under "package contents" names, against those in the package.
contents_as_readme_says() {
  local multiarch
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  awk '/<!-- package contents/ { marked = 1; next }
       marked && /^```/ { if (inside) exit; inside = 1; next }
       inside' README.md | sort >"$scratch/readme"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed "s|^\./||; s|/$multiarch/|/<multiarch>/|" |
    sort >"$scratch/package"
  [ -s "$scratch/readme" ] || { echo "README.md has no package contents list"; return 1; }
  diff -u --label README.md --label "$(basename "$deb")" "$scratch/readme" "$scratch/package"
}

# dpkg-shlibdeps named the libraries (CCTZ's among them); the font, the tz files, Qt's Czech
# texts and the coastlines are named by hand.
relations_worked_out() {
  local depends recommends
  depends=$(dpkg-deb -f "$deb" Depends)
  recommends=$(dpkg-deb -f "$deb" Recommends)
  echo "Depends: $depends"
  echo "Recommends: $recommends"
  [[ $depends == *libc6* && $depends == *libqt6gui6* && $depends == *libtbb* &&
    $depends == *libcctz2* && $depends == *tzdata* && $depends != *libdate-tz* &&
    $depends == *fonts-urw-base35* && $depends == *qt6-translations-l10n* &&
    $recommends == *marble-qt-data* ]]
}

changelog_names_the_version() {
  local logged
  logged=$(dpkg-parsechangelog -l dist/changelog -S Version)
  [ "$logged" = "$version" ] || { echo "dist/changelog: $logged, package: $version"; return 1; }
}

apt_would_install() {
  apt-get install --simulate -q "$deb"
}

calc_runs_a_case() {
  local expected
  expected=$(printf '\n Ortodroma: 6601.0485 km \n Loxodroma: 6981.9539 km \n    Rozdíl: -380.9054 km \n Azimut: 80.8359* ')
  [ "$("$root/usr/bin/velunor-calc" loxodrome 50 14 40 -74)" = "$expected" ]
}

# The --svg module is found where the package puts it, beside no build tree.
calc_draws_a_picture() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$root/usr/bin/velunor-calc" loxodrome --svg "$scratch/route.svg" 50 14 40 -74 >/dev/null &&
    grep -q '<svg' "$scratch/route.svg"
}

tells_version() {
  local program=$1 line
  line=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/$program" --version) || return 1
  echo "$line"
  [[ $line =~ ^$program\ ${version//./\\.}(\ \(git\ [0-9a-f]+(-dirty)?\))?$ ]]
}

# Every calculation the program offers, as its descriptions name it, in English and in Czech
# (matched in any case, with blanks and line ends alike).
english_names=("orthodrome" "loxodrome" "twilight" "day of the week" "Sun on a given day"
  "passage")
czech_names=("ortodrom" "loxodrom" "soumrak" "den v týdnu" "Slunce v daný den" "plavební tras")

# names_every_calculation WHAT LANGUAGE: standard input names each calculation of LANGUAGE.
names_every_calculation() {
  local what=$1 text name missing=0
  local -n names=${2}_names
  text=$(tr -s ' \t\n' '   ')
  [ -n "$text" ] || { echo "$what: no text"; return 1; }
  for name in "${names[@]}"; do
    grep -qiF -- "$name" <<<"$text" || { echo "$what does not name \"$name\": $text"; missing=1; }
  done
  return $missing
}

# The package's description, the desktop entry's comments, the AppStream descriptions (in
# Czech where the desktop shows Czech), the manual page and velunor --help.
descriptions_name_every_calculation() {
  local desktop=$root/usr/share/applications/velunor.desktop failed=0
  local metainfo=$root/usr/share/metainfo/org.velunor.velunor.metainfo.xml
  dpkg-deb -f "$deb" Description | names_every_calculation "the package's description" english ||
    failed=1
  sed -n 's/^Comment=//p' "$desktop" | names_every_calculation Comment english || failed=1
  sed -n 's/^Comment\[cs\]=//p' "$desktop" | names_every_calculation "Comment[cs]" czech || failed=1
  for language in english czech; do
    python3 - "$metainfo" "$language" <<'PY' | names_every_calculation "AppStream's $language description" "$language" || failed=1
import sys
import xml.etree.ElementTree as ElementTree
lang = "{http://www.w3.org/XML/1998/namespace}lang"
wanted = "cs" if sys.argv[2] == "czech" else None
description = ElementTree.parse(sys.argv[1]).getroot().find("description")
for element in description.iter():
    if element.tag in ("p", "li") and element.get(lang) == wanted:
        print(" ".join(element.itertext()))
PY
  done
  LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$root/usr/share/man/man1/velunor.1.gz" 2>/dev/null |
    names_every_calculation "man velunor" english || failed=1
  env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/velunor" --help |
    names_every_calculation "velunor --help" english || failed=1
  return $failed
}

man_renders_cleanly() {
  local page=$1 warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page" 2>&1 >"$scratch/page.txt")
  [ -z "$warnings" ] || { echo "$warnings"; return 1; }
  grep -q '^NAME' "$scratch/page.txt"
}

check lintian lintian_clean
check contents contents_as_readme_says
check relations relations_worked_out
check changelog changelog_names_the_version
check apt-install apt_would_install
dpkg -x "$deb" "$root" || { echo "package: unpack FAILED"; exit 1; }
check velunor-calc-case calc_runs_a_case
check velunor-calc-svg calc_draws_a_picture
check velunor-calc-version tells_version velunor-calc
check velunor-version tells_version velunor
check velunor-without-display sh tests/dist/without_display_test.sh "$root/usr/bin/velunor"
check man-velunor-calc man_renders_cleanly velunor-calc.1.gz
check man-velunor man_renders_cleanly velunor.1.gz
check descriptions descriptions_name_every_calculation
check desktop-entry desktop-file-validate "$root/usr/share/applications/velunor.desktop"
check appstream appstreamcli validate --no-net "$root/usr/share/metainfo/org.velunor.velunor.metainfo.xml"
if [ -f "$scratch/lintian.txt" ] && grep -q '^[WI]:' "$scratch/lintian.txt"; then
  echo "lintian's warnings and notes (README.md says why each stays):"
  grep '^[WI]:' "$scratch/lintian.txt" | sed 's/^/    /'
fi
exit $failed
