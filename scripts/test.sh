#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (-O2), velunor-calc built without the
# windows (no Qt), then the whole test suite again under AddressSanitizer +
# UndefinedBehaviorSanitizer, then the Debian package (built with Debian's -O2 flags) and its
# checks, then bounded fuzzing. Warnings are errors in every build. Closes with one line,
# "summary: N passed, N failed", over both suites, the build without Qt, the package checks and
# the fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/install-deps.sh test

export QT_QPA_PLATFORM=offscreen

passed=0
failed=0
skipped=0
skipped_why=""  # "NAME (why); ..." of every skipped test case
summary() {
  [ -z "$skipped_why" ] || echo "skipped: $skipped_why"
  echo "summary: $passed passed, $failed failed, $skipped skipped"
}

# Runs ctest and adds its test cases to the counts, read from its JUnit report, and the skipped
# ones with their reasons to skipped_why; the verdict is ctest's exit status.
run_ctest() {
  local report rc counts run fail skip why
  report=$(mktemp)
  set +e
  ctest "$@" --output-junit "$report"
  rc=$?
  set -e
  counts=$(scripts/ctest-counts.py "$report")
  read -r run fail skip <<<"$(head -n 1 <<<"$counts")"
  why=$(tail -n +2 <<<"$counts")
  passed=$((passed + run))
  failed=$((failed + fail))
  skipped=$((skipped + skip))
  [ -z "$why" ] || skipped_why=${skipped_why:+$skipped_why; }$why
  rm -f "$report"
  if [ "$rc" -ne 0 ]; then
    [ "$failed" -gt 0 ] || failed=1
    summary
    exit "$rc"
  fi
}

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_WERROR=ON
cmake --build build -j"$jobs"
echo "== tests"
run_ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== velunor-calc without the windows: no Qt"
set +e
scripts/check-calc-without-qt.sh | tee build/noqt.log
rc=${PIPESTATUS[0]}
set -e
passed=$((passed + $(grep -c '^no-qt: .* passed' build/noqt.log || true)))
failed=$((failed + $(grep -c '^no-qt: .* FAILED' build/noqt.log || true)))
if [ "$rc" -ne 0 ]; then
  [ "$failed" -gt 0 ] || failed=1
  summary
  exit "$rc"
fi

echo "== the program through the accessibility bus, in a real X window"
if scripts/test-accessibility-under-x.sh; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
  summary
  exit 1
fi

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELUNOR_SANITIZE=ON \
  -DVELUNOR_BUILD_BENCH=OFF -DVELUNOR_WERROR=ON
cmake --build build-asan -j"$jobs"
echo "== tests under the sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
unset ASAN_OPTIONS UBSAN_OPTIONS

echo "== Debian package"
VELUNOR_WERROR=ON scripts/package.sh
echo "== package checks"
set +e
scripts/check-package.sh | tee build/package.log
rc=${PIPESTATUS[0]}
set -e
passed=$((passed + $(grep -c '^package: .* passed' build/package.log || true)))
failed=$((failed + $(grep -c '^package: .* FAILED' build/package.log || true)))
if [ "$rc" -ne 0 ]; then
  [ "$failed" -gt 0 ] || failed=1
  summary
  exit "$rc"
fi

echo "== bounded fuzzing"
set +e
fuzz/run-bounded.sh | tee build/fuzz.log
rc=${PIPESTATUS[0]}
set -e
passed=$((passed + $(grep -c '^fuzz: .* passed' build/fuzz.log || true)))
failed=$((failed + $(grep -c '^fuzz: .* FAILED' build/fuzz.log || true)))
if [ "$rc" -ne 0 ]; then
  [ "$failed" -gt 0 ] || failed=1
  summary
  exit "$rc"
fi
echo "== all tests passed"
summary
