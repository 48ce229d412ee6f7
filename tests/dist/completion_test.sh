#!/usr/bin/env bash
# Drives velunor-calc's bash completion as bash does on Tab, with Debian's bash-completion
# loaded, and holds what it offers against a table of cases and against the reports and
# options that velunor-calc --help lists, so that a report or option added to the program
# and not to the completion is caught. Usage: completion_test.sh COMPLETION VELUNOR_CALC
set -uo pipefail
completion=$(realpath "$1")
calc=$(realpath "$2")
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=/dev/null
source "$completion"
failures=0

# What Tab offers after the words given (the last one is the word being completed), sorted.
offered() {
  COMP_WORDS=(velunor-calc "$@")
  COMP_CWORD=$#
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _velunor_calc velunor-calc "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort -u | paste -sd ' '
}

expect() {
  local want=$1 got
  shift
  got=$(offered "$@")
  if [ "$got" != "$want" ]; then
    echo "FAILED: velunor-calc $*<Tab> offers \"$got\", not \"$want\""
    failures=$((failures + 1))
  fi
}

cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT
touch route.svg notes.txt plan.gpx
mkdir pictures

# want                          words typed
expect "--help --version loxodrome route sun twilight weekday" ""
expect "loxodrome" lox
expect "--batch --dms --svg" loxodrome ""
expect "--batch --svg" weekday ""
expect "--dms --format" twilight --batch ""
expect "--format" loxodrome --dms --batch ""
expect "jsonl text tsv" loxodrome --batch --format ""
expect "--dms" loxodrome --svg x.svg ""
expect "pictures route.svg" loxodrome --svg ""
expect "" loxodrome 50 ""
expect "" loxodrome --batch --format jsonl 50 ""
expect "" nosuch ""
expect "Europe/Prague" sun --tz Europe/Pra
expect "--batch --days --dms --h --svg --tz" sun ""
expect "--dms --h --tz" sun --svg x.svg ""
expect "--dms --format --h --tz" sun --days 3 ""
expect "--dms --format --h --tz" sun --batch ""
# The Sun's report takes its options after its three fields too, not between them.
expect "--days --dms --h --svg --tz" sun 2027-01-01 50 14 --
expect "--days --dms --h --svg" sun --tz UTC 2027-01-01 50 14 ""
expect "--dms --format --h" sun 2027-01-01 50 14 --days 3 --tz UTC ""
expect "Europe/Prague" sun 2027-01-01 50 14 --tz Europe/Pra
expect "" sun 2027-01-01 50 ""
expect "" sun 2027-01-01 50 14 15 ""
expect "" loxodrome 50 14 40 -74 ""
expect "--batch --depart --every --gpx-in --gpx-out --limit --parts --speed --sphere --svg --tz" route ""
expect "--depart --every --format --limit --parts --speed --sphere --tz" route --batch ""
expect "--depart --every --gpx-out --limit --parts --speed --svg --tz" route --sphere --gpx-in a.gpx ""
expect "pictures plan.gpx" route --gpx-out ""

# Every report of the help's usage lines, and every option of its option list, is offered.
reports=$("$calc" --help | sed -n 's/^  velunor-calc \([a-z][a-z-]*\) .*/\1/p' | sort -u | paste -sd ' ')
first=$(offered "" | tr ' ' '\n' | grep -v '^--' | paste -sd ' ')
if [ -z "$reports" ] || [ "$reports" != "$first" ]; then
  echo "FAILED: the help lists the reports \"$reports\", the completion offers \"$first\""
  failures=$((failures + 1))
fi
options=$("$calc" --help | grep -o '^--[a-z-]*' | grep -v -x -e --help -e --version | sort -u)
for report in $reports; do
  offered "$report" ""
  offered "$report" --batch ""
done | tr ' ' '\n' | sort -u | grep . >"offered-options"
if [ "$options" != "$(cat offered-options)" ]; then
  echo "FAILED: the help's options and those the completion offers differ:"
  diff <(echo "$options") offered-options
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "completion: all cases passed"
exit $((failures > 0))
