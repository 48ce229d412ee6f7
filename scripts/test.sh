#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the whole test suite again
# under AddressSanitizer + UndefinedBehaviorSanitizer, then bounded fuzzing where clang exists.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

scripts/install-deps.sh build

export QT_QPA_PLATFORM=offscreen

# Runs ctest and adds its counts to a closing summary line, so that the result of both suites
# reads in one place at the end.
passed=0
failed=0
run_ctest() {
  local log rc total fails
  log=$(mktemp)
  set +e
  ctest "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  set -e
  total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
  fails=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -n 1)
  rm -f "$log"
  passed=$((passed + ${total:-0} - ${fails:-0}))
  failed=$((failed + ${fails:-0}))
  if [ "$rc" -ne 0 ]; then
    [ "$failed" -gt 0 ] || failed=1
    echo "summary: $passed passed, $failed failed"
    exit "$rc"
  fi
}

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
echo "== tests"
run_ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELUNOR_SANITIZE=ON \
  -DVELUNOR_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
echo "== tests under the sanitizers"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [ -f tests/lsan.supp ]; then
  export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
fi
run_ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

if [ -x fuzz/run-bounded.sh ]; then
  echo "== bounded fuzzing"
  fuzz/run-bounded.sh
fi
echo "== all tests passed"
echo "summary: $passed passed, $failed failed"
