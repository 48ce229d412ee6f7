#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each from its seed corpus with its dictionary of number tokens, by default for a bounded
# number of inputs: about a minute in all.
#
#   fuzz/run-bounded.sh                      bounded runs, as the test command does
#   fuzz/run-bounded.sh SECONDS [TARGET...]  each target (or the ones named) for SECONDS,
#                                            keeping what it learns in fuzz/corpus-work/
#   VELUNOR_FUZZ_RUNS=N fuzz/run-bounded.sh [TARGET...]
#                                            each target (or the ones named) for N inputs
#
# Exits non-zero on any finding; the input that broke an invariant is kept in
# <build dir>/findings/. Installs clang++ and its fuzzer runtime from Debian's packages where
# they are missing, and fails with one line where that is not possible.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${VELUNOR_FUZZ_BUILD:-$root/build-fuzz}

# Inputs per target in a bounded run, each a few seconds on a CI core, at most 15 on a busy one.
declare -A bounded_runs=(
  [text_to_int]=150000 [text_to_real]=100000 [parse_dms_text]=150000
  [real6_store]=150000 [real_to_text]=100000 [fixed_text]=100000 [dms_to_text]=100000
  [report_loxodrome]=50000 [report_twilight]=25000 [report_weekday]=100000
  [sun_day]=20000 [zone_day]=100000 [sun_iso_text]=200000 [report_route]=20000 [json_string]=200000)
# The targets that read a value's bytes take longer inputs only to build the value from parts:
# an extended value (10 bytes); a Real6 with width and decimals (8); degrees, minutes and Real6
# seconds (14).
declare -A max_len=([real6_store]=24 [real_to_text]=20 [fixed_text]=24 [dms_to_text]=28
  [sun_day]=12 [zone_day]=6 [sun_iso_text]=115)
# Each target's dictionary: the token lists (fuzz/dict/*.dict) of the inputs it reads.
declare -A dictionaries=(
  [text_to_int]="int_text" [text_to_real]="real_text" [parse_dms_text]="masked_text int_text"
  [real6_store]="extended_bytes" [real_to_text]="real6_bytes" [fixed_text]=""
  [dms_to_text]="whole_bytes real6_bytes"
  [report_loxodrome]="report_fields real_text masked_text"
  [report_twilight]="report_fields real_text masked_text"
  [report_weekday]="report_fields int_text" [sun_day]="" [zone_day]="" [sun_iso_text]=""
  [report_route]="route_fields real_text" [json_string]="json_text")
targets=(text_to_int text_to_real parse_dms_text real6_store real_to_text fixed_text dms_to_text
  report_loxodrome report_twilight report_weekday sun_day zone_day sun_iso_text report_route json_string)

seconds=""
runs=${VELUNOR_FUZZ_RUNS:-}
if [ -z "$runs" ] && [ $# -gt 0 ]; then
  seconds=$1
  shift
fi
[ $# -gt 0 ] && targets=("$@")

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
fuzzer_links() {
  command -v clang++ >/dev/null 2>&1 &&
    clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
      >/dev/null 2>&1
}
if ! fuzzer_links; then
  echo "fuzz: clang++ with libFuzzer is missing, installing it"
  scripts/install-deps.sh test || true
  if ! fuzzer_links; then
    echo "fuzz: FAILED, clang++ cannot link libFuzzer with the sanitizers and could not be" \
      "installed (Debian: clang, libclang-rt-14-dev)" >&2
    exit 1
  fi
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

findings=$build/findings
mkdir -p "$findings" "$build/dict"
status=0
for target in "${targets[@]}"; do
  if [ -n "$seconds" ]; then
    work=$root/fuzz/corpus-work/$target
    limits=(-max_total_time="$seconds")
  else
    work=$build/corpus-work/$target
    rm -rf "$work"
    if [ -n "$runs" ]; then
      limits=(-runs="$runs")
    else
      limits=(-runs="${bounded_runs[$target]}" -max_total_time=15)
    fi
  fi
  mkdir -p "$work"
  dictionary=$build/dict/$target.dict
  for list in ${dictionaries[$target]}; do cat "fuzz/dict/$list.dict"; done >"$dictionary"
  options=("${limits[@]}" -timeout=10 -rss_limit_mb=2048
    -print_final_stats=1 -artifact_prefix="$findings/${target}-")
  # A target that reads bytes, not texts, has no dictionary.
  [ -s "$dictionary" ] && options+=(-dict="$dictionary")
  [ -n "${max_len[$target]:-}" ] && options+=(-max_len="${max_len[$target]}")
  log=$build/$target.log
  # New inputs go to the work directory; the committed seeds are only read.
  if "$build/fuzz_$target" "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    elapsed=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
    echo "fuzz: $target passed, $executed inputs in ${elapsed:-?} s"
  else
    status=1
    echo "fuzz: $target FAILED, see $log:"
    grep -E -A12 'invariant broken|ERROR:|runtime error' "$log" | head -40
  fi
done
exit $status
