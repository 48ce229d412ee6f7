#!/usr/bin/env bash
# Builds velunor-calc as a build without the windows makes it (-DVELUNOR_BUILD_UI=OFF, into
# build-noqt/; only that program, the rest comes from ccache) and checks that it links no Qt,
# still runs a case, and answers --svg that it cannot draw (usage status 2, nothing written).
# Prints one line "no-qt: NAME passed" or "no-qt: NAME FAILED" per check; exits non-zero on a
# failure. Run by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VELUNOR_NOQT_BUILD:-build-noqt}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_BUILD_UI=OFF \
  -DVELUNOR_BUILD_TESTS=OFF -DVELUNOR_BUILD_BENCH=OFF -DVELUNOR_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target velunor-calc >/dev/null
calc=$build/cli/velunor-calc

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
check() {  # NAME, then the command that must succeed
  local name=$1
  shift
  if "$@"; then
    echo "no-qt: $name passed"
  else
    echo "no-qt: $name FAILED"
    status=1
  fi
}

links_no_qt() {
  ldd "$calc" >"$work/ldd.txt" || return 1
  ! grep -i 'qt' "$work/ldd.txt"
}

runs_a_case() {
  [ "$("$calc" weekday 2000 1 1)" = "$(printf '\n Den je  sobota ')" ]
}

refuses_svg() {
  local rc=0
  "$calc" loxodrome --svg "$work/route.svg" 50 14 40 -74 >"$work/out" 2>"$work/err" || rc=$?
  [ "$rc" -eq 2 ] && [ ! -s "$work/out" ] && [ ! -e "$work/route.svg" ] &&
    grep -q -- '--svg is not available: this velunor-calc was built without Qt' "$work/err" ||
    { echo "exit $rc, stderr: $(cat "$work/err")"; return 1; }
}

check "velunor-calc links no Qt" links_no_qt
check "velunor-calc runs a case" runs_a_case
check "velunor-calc refuses --svg" refuses_svg
exit "$status"
