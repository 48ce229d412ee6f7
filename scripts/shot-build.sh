# Sourced by the screenshot scripts, from the project root: installs what they need and builds
# the target they show. Sets `root` and `build` (BUILD_DIR, default build).
root=$PWD
build=${BUILD_DIR:-build}

build_for_shots() {  # TARGET
  scripts/install-deps.sh shots
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" --target "$1"
}
