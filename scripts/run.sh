#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# A build of its own without the tests and benchmarks, whose packages the program does not need.
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_BUILD_TESTS=OFF \
  -DVELUNOR_BUILD_BENCH=OFF
cmake --build build-app -j"$(nproc)" --target velunor velunor-calc
# Without a display the program itself says so, with the command that starts it under Xvfb.
exec build-app/ui/app/velunor
