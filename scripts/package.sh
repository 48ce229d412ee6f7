#!/usr/bin/env bash
# Builds the Debian package build-deb/velunor_<version>_<arch>.deb with Debian's compiler and
# linker flags (dpkg-buildflags: -O2, hardening, _FORTIFY_SOURCE), as a packager would.
# VELUNOR_WERROR=ON makes warnings errors (the CI build does so); a user's build leaves it off.
# Usage: scripts/package.sh      then: sudo apt install ./build-deb/velunor_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package

# All of Debian's hardening, binding at load time (-z now) too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no CPPFLAGS: they go with the compiler's flags.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
cxxflags=$(dpkg-buildflags --get CXXFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
# A build type of None adds no flags of CMake's own to Debian's.
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DVELUNOR_BUILD_TESTS=OFF -DVELUNOR_BUILD_BENCH=OFF -DVELUNOR_WERROR="${VELUNOR_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build build-deb -j"$(nproc)"
rm -f build-deb/velunor_*.deb
(cd build-deb && cpack -G DEB)
ls build-deb/velunor_*.deb
