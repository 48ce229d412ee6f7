#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# A build of its own without the tests and benchmarks, whose packages the program does not need.
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_BUILD_TESTS=OFF \
  -DVELUNOR_BUILD_BENCH=OFF
cmake --build build-app -j"$(nproc)" --target velunor velunor-calc
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "velunor needs a display and there is none (DISPLAY and WAYLAND_DISPLAY are empty); under Xvfb start it with: Xvfb :99 -screen 0 1280x1024x24 -nolisten tcp & DISPLAY=:99 build-app/ui/app/velunor" >&2
  exit 1
fi
exec build-app/ui/app/velunor
