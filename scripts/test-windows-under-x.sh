#!/usr/bin/env bash
# Runs the window tests in a real X window (Xvfb) under the openbox window manager, where
# frames have margins, windows are placed and focused by the window manager, and fonts are
# those of the X server, instead of Qt's offscreen platform that scripts/test.sh uses; then the
# calculation windows' and the scaled drawing's tests on X screens of 144 and 192 dpi.
# Usage: scripts/test-windows-under-x.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
display=${TEST_DISPLAY:-:95}
screen=1280x1024x24

scripts/install-deps.sh shots
cmake -S . -B "$build" -G Ninja >/dev/null
tests=(calcwindow_test mainwindow_hints_test mainwindow_test platform_forms_test platform_test
  accessibility_test scaled_screen_test position_table_test route_window_test
  sun_window_test)
# Run again on screens of 144 and 192 dpi, which a desktop announces through the X resource
# Xft.dpi and Qt turns into 1.5 and 2 device pixels to a pixel.
scaled_tests=(calcwindow_test scaled_screen_test route_window_test sun_window_test)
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
runs=${#tests[@]}
for dpi in 144 192; do
  xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:"$'\t'"$dpi"
  for test in "${scaled_tests[@]}"; do
    runs=$((runs + 1))
    if "$build/tests/ui/$test" >"$build/tests/ui/$test.x$dpi.log" 2>&1; then
      echo "$test at $dpi dpi: passed"
    else
      echo "$test at $dpi dpi: FAILED (see $build/tests/ui/$test.x$dpi.log)"
      failed=$((failed + 1))
    fi
  done
done
echo "$((runs - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
