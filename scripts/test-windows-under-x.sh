#!/usr/bin/env bash
# Runs the window tests in a real X window (Xvfb) under the openbox window manager, where
# frames have margins, windows are placed and focused by the window manager, and fonts are
# those of the X server, instead of Qt's offscreen platform that scripts/test.sh uses.
# Usage: scripts/test-windows-under-x.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
display=${TEST_DISPLAY:-:95}
screen=1280x1024x24

scripts/install-deps.sh shots
cmake -S . -B "$build" -G Ninja >/dev/null
tests=(calcwindow_test mainwindow_hints_test mainwindow_test platform_forms_test platform_test)
cmake --build "$build" --target "${tests[@]}"

source scripts/x-session.sh
export QT_QPA_PLATFORM=xcb
failed=0
for test in "${tests[@]}"; do
  if "$build/tests/ui/$test" >"$build/tests/ui/$test.x.log" 2>&1; then
    echo "$test: passed"
  else
    echo "$test: FAILED (see $build/tests/ui/$test.x.log)"
    failed=$((failed + 1))
  fi
done
echo "$(( ${#tests[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]
