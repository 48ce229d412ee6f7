#!/bin/sh
# velunor without a display (DISPLAY and WAYLAND_DISPLAY empty, QT_QPA_PLATFORM unset): one
# line on stderr that it needs one and how to start it under Xvfb, status 1, nothing on stdout;
# --version and --help still answer with status 0. A display that is named but not there:
# status 1 and a line that names it, not Qt's abort.
#
#   tests/dist/without_display_test.sh VELUNOR
velunor=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
failed=0
fail() { echo "$*"; failed=1; }

bare "$velunor" >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1"
[ ! -s "$scratch/out" ] || fail "stdout: $(cat "$scratch/out")"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "stderr is not one line: $(cat "$scratch/err")"
grep -q "^velunor needs a display .*Xvfb :99 .* DISPLAY=:99 $velunor\$" "$scratch/err" ||
  fail "stderr: $(cat "$scratch/err")"
# An empty variable is no display either.
bare_status=$(
  env -u QT_QPA_PLATFORM DISPLAY= WAYLAND_DISPLAY= "$velunor" >/dev/null 2>&1
  echo $?
)
[ "$bare_status" -eq 1 ] || fail "with DISPLAY and WAYLAND_DISPLAY empty: status $bare_status"

# A display number no server listens on.
number=77
while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number" "$velunor" >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 1 ] || fail "with DISPLAY=:$number unreachable: status $status, not 1"
[ ! -s "$scratch/out" ] || fail "with DISPLAY=:$number unreachable, stdout: $(cat "$scratch/out")"
grep -q "^velunor: the display could not be opened (DISPLAY=:$number)" "$scratch/err" ||
  fail "with DISPLAY=:$number unreachable, stderr: $(cat "$scratch/err")"

for option in --version --help; do
  bare "$velunor" "$option" >"$scratch/out" 2>"$scratch/err" ||
    fail "$option: status $?: $(cat "$scratch/err")"
  [ -s "$scratch/out" ] || fail "$option printed nothing"
done
exit $failed
