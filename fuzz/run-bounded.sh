#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each from its seed corpus, by default for a bounded number of inputs: about a minute in all.
#
#   fuzz/run-bounded.sh                      bounded runs, as the test command does
#   fuzz/run-bounded.sh SECONDS [TARGET...]  each target (or the ones named) for SECONDS,
#                                            keeping what it learns in fuzz/corpus-work/
#
# Exits non-zero on any finding; the input that broke an invariant is kept in
# <build dir>/findings/. Skips with exit status 0 when clang++ or its fuzzer runtime is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${VELUNOR_FUZZ_BUILD:-$root/build-fuzz}

# Inputs per target in a bounded run, each about five seconds on a CI core.
declare -A bounded_runs=(
  [text_to_int]=150000 [text_to_real]=150000 [parse_dms_text]=150000
  [real6_store]=150000 [real_to_text]=100000 [dms_to_text]=100000
  [report_loxodrome]=50000 [report_twilight]=25000 [report_weekday]=100000
  [batch_case]=10000)
# The targets that read a fixed number of bytes: an extended value; a Real6 with width and
# decimals; degrees, minutes and Real6 seconds.
declare -A max_len=([real6_store]=10 [real_to_text]=8 [dms_to_text]=14)
targets=(text_to_int text_to_real parse_dms_text real6_store real_to_text dms_to_text
  report_loxodrome report_twilight report_weekday batch_case)

seconds=""
if [ $# -gt 0 ]; then
  seconds=$1
  shift
  [ $# -gt 0 ] && targets=("$@")
fi

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: skipped, clang++ is not installed (Debian: clang, libclang-rt-14-dev)"
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
  >/dev/null 2>&1; then
  echo "fuzz: skipped, clang++ cannot link libFuzzer with the sanitizers" \
    "(Debian: libclang-rt-14-dev)"
  exit 0
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

findings=$build/findings
mkdir -p "$findings"
status=0
for target in "${targets[@]}"; do
  if [ -n "$seconds" ]; then
    work=$root/fuzz/corpus-work/$target
    limits=(-max_total_time="$seconds")
  else
    work=$build/corpus-work/$target
    rm -rf "$work"
    limits=(-runs="${bounded_runs[$target]}" -max_total_time=20)
  fi
  mkdir -p "$work"
  options=("${limits[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
    -artifact_prefix="$findings/${target}-")
  [ -n "${max_len[$target]:-}" ] && options+=(-max_len="${max_len[$target]}")
  log=$build/$target.log
  # New inputs go to the work directory; the committed seeds are only read.
  if "$build/fuzz_$target" "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target passed, $runs inputs"
  else
    status=1
    echo "fuzz: $target FAILED, see $log:"
    grep -E -A12 'invariant broken|ERROR:|runtime error' "$log" | head -40
  fi
done
exit $status
