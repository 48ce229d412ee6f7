#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the whole test suite again
# under AddressSanitizer + UndefinedBehaviorSanitizer, then bounded fuzzing where clang exists.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

scripts/install-deps.sh build

export QT_QPA_PLATFORM=offscreen

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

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
ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

if [ -x fuzz/run-bounded.sh ]; then
  echo "== bounded fuzzing"
  fuzz/run-bounded.sh
fi
echo "== all tests passed"
