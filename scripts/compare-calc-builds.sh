#!/usr/bin/env bash
# Runs velunor-calc of a git revision and of the working tree over the same few thousand
# random field texts of each report and input kind, bad texts included, and fails on the
# first case whose standard output, standard error or exit status differ. Then runs the same
# cases as one batch per report and input kind in each format, the Sun's batches with twenty
# times as many place-days; there a column (or a JSON value) that only the working tree writes
# is left out of the comparison, so that a new column does not count as a difference. Both run
# under the C locale; the working tree's also runs each single case, and each batch once, under
# the locale of a Czech desktop (cs_CZ.UTF-8, decimal comma), and must write the same bytes.
# Where the revision has the route, its routes (positions in every form, with the options) and
# batches of legs in each format, on the ellipsoid and the sphere, must agree byte for byte.
#
#   scripts/compare-calc-builds.sh REVISION [CASES_PER_KIND] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
revision=${1:?usage: scripts/compare-calc-builds.sh REVISION [CASES_PER_KIND] [SEED]}
count=${2:-2000}
seed=${3:-20261215}

work=$(mktemp -d)
cleanup() {
  git -C "$root" worktree remove --force "$work/old" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

build_calc() {  # source dir, build dir
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNOR_BUILD_UI=OFF \
    -DVELUNOR_BUILD_TESTS=OFF -DVELUNOR_BUILD_BENCH=OFF >/dev/null
  cmake --build "$2" --target velunor-calc >/dev/null
}

git worktree add --detach "$work/old" "$revision" >/dev/null 2>&1
build_calc "$work/old" "$work/old-build"
build_calc "$root" "$work/new-build"

python3 - "$work/old-build/cli/velunor-calc" "$work/new-build/cli/velunor-calc" "$count" "$seed" <<'PY'
import os, random, subprocess, sys

old, new, count, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
rng = random.Random(seed)

def environment(locale_name):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env["LC_ALL"] = locale_name
    if locale_name != "C":
        env["LANG"] = locale_name
    return env

C_LOCALE = environment("C")
CZECH = environment("cs_CZ.UTF-8")
if subprocess.run(["locale", "decimal_point"], env=CZECH, capture_output=True,
                  text=True).stdout.strip() != ",":
    sys.exit("compare: no cs_CZ.UTF-8 locale on this machine (scripts/install-deps.sh test "
             "generates it)")

def run(program, arguments, env=C_LOCALE, **options):
    return subprocess.run([program] + arguments, env=env, capture_output=True, **options)

def number():
    pick = rng.random()
    if pick < 0.5:
        text = f"{rng.uniform(-200, 200):.{rng.randint(0, 12)}f}"
    elif pick < 0.7:
        text = f"{rng.uniform(-1, 1):.3e}".replace("e", rng.choice("eE"))
    elif pick < 0.8:
        text = rng.choice(["", " ", "0", "-0", "+5", "90", "-90", "180", "1e39", "1e5000",
                           "18446744073709551616", "1.8446744073709551616", ".", "e5", "-"])
    else:  # bad texts
        text = rng.choice(["12,5", "abc", "1.5e+x", "--3", "$10", "0x1f", "12 3", "1e", "٣"])
    if rng.random() < 0.1:
        text += " "
    return text

def short_dms():
    sign = rng.choice(["", "+", "-"])
    parts = [str(rng.randint(0, 999))]
    for _ in range(rng.randint(0, 2)):
        parts.append(str(rng.randint(0, 99)))
    return sign + ":".join(parts)

def masked():
    if rng.random() < 0.8:
        return short_dms()
    digits = lambda n: "".join(rng.choice("0123456789 ") for _ in range(n))
    return f" {rng.choice('+- 0123456789')}{digits(3)}* {digits(2)}' {digits(2)}\""

def whole():
    return rng.choice([str(rng.randint(1500, 2300)), str(rng.randint(-40, 40)), "", "x",
                       "$7D0", " 12", "12 ", "2147483648", "-2147483648", "+7"])

ZONES = ["Europe/Prague", "Asia/Kolkata", "Pacific/Chatham", "America/St_Johns", "UTC",
         "America/New_York", "Australia/Sydney", "Pacific/Apia", "Antarctica/Troll", "+05:30",
         "-09:30", "+14:00", "Mars/Olympus", "+15:00", ""]

def sun_date():
    pick = rng.random()
    year, month, day = rng.randint(1790, 2210), rng.randint(1, 12), rng.randint(1, 31)
    if pick < 0.7:
        return f"{year:04d}-{month:02d}-{day:02d}"
    if pick < 0.9:
        return f"{day}.{month}.{year}"
    return rng.choice(["2026-02-30", "2011-12-30", "15.12.26", "2026-1-5", "x", "2026/12/15"])

def sun_fields(angle):
    fields = [sun_date(), angle(), angle()]
    if rng.random() < 0.8:
        fields.append(rng.choice(ZONES))
    return fields

def sun_place():
    return f"{rng.uniform(-90, 90):.4f}", f"{rng.uniform(-180, 180):.4f}"

# A revision from before the Sun's report has no "sun": its cases are then left out.
old_has_sun = run(old, ["sun", "2026-12-15", "50", "14", "--tz", "UTC"]).returncode == 0
if not old_has_sun:
    print("compare: the old velunor-calc has no sun report; the Sun's cases are left out")

single_sun_kinds = ((["sun"], lambda: number() if rng.random() < 0.3 else sun_place()[0]),
                    (["sun", "--dms"], masked)) if old_has_sun else ()
cases = []
for _ in range(count):
    cases.append(["loxodrome"] + [number() for _ in range(4)])
    cases.append(["loxodrome", "--dms"] + [masked() for _ in range(4)])
    cases.append(["twilight"] + [number() for _ in range(3)])
    cases.append(["twilight", "--dms"] + [masked() for _ in range(3)])
    cases.append(["weekday"] + [whole() for _ in range(3)])
    # The Sun's report: its zone is an option in the single form and a fourth field in a batch.
    for head, angle in single_sun_kinds:
        fields = sun_fields(angle)
        zone = ["--tz", fields.pop()] if len(fields) == 4 and fields[3] else []
        cases.append(head + fields + zone)

# The usage lines name every report: a report only the new velunor-calc has adds its line to
# the usage a wrong usage prints, which is left out of the comparison.
def usage_reports(program):
    usage = run(program, ["--help"]).stdout.decode()
    return {line.split()[1] for line in usage.splitlines() if line.startswith("  velunor-calc ")}

new_only_usage = [("  velunor-calc " + name + " ").encode()
                  for name in usage_reports(new) - usage_reports(old)]
if new_only_usage:
    print("compare: usage lines of reports only the new velunor-calc has are left out:",
          b", ".join(line.strip() for line in new_only_usage).decode())

def without_new_usage(stderr):
    return b"".join(line for line in stderr.splitlines(keepends=True)
                    if not any(line.startswith(head) for head in new_only_usage))

for case in cases:
    a = run(old, case)
    for name, env in (("new", C_LOCALE), ("new under cs_CZ.UTF-8", CZECH)):
        b = run(new, case, env)
        b.stderr = without_new_usage(b.stderr)
        if (a.returncode, a.stdout, a.stderr) != (b.returncode, b.stdout, b.stderr):
            print("differ:", case)
            print("old:", a.returncode, a.stdout, a.stderr)
            print(f"{name}:", b.returncode, b.stdout, b.stderr)
            sys.exit(1)
print(f"compare: {len(cases)} cases, old and new velunor-calc agree byte for byte, "
      "the new one under cs_CZ.UTF-8 too")

import json

def tsv_without_new_columns(old_out, new_out):
    old_rows = old_out.decode().split("\n")
    new_rows = new_out.decode().split("\n")
    if not old_rows[0] or not new_rows[0]:
        return new_out
    old_names = old_rows[0].split("\t")
    new_names = new_rows[0].split("\t")
    keep = [i for i, name in enumerate(new_names) if name in old_names]
    rows = ["\t".join(row.split("\t")[i] for i in keep) if row else row for row in new_rows]
    return "\n".join(rows).encode()

def jsonl_without_new_values(old_out, new_out):
    old_records = [json.loads(line) for line in old_out.decode().splitlines()]
    new_records = [json.loads(line) for line in new_out.decode().splitlines()]
    for old_record, new_record in zip(old_records, new_records):
        values = new_record.get("values", {})
        for name in list(values):
            if name not in old_record.get("values", {}):
                del values[name]
    return old_records, new_records

groups = {}
for case in cases:
    if case[0] == "sun":
        continue
    head = case[:2] if case[1:2] == ["--dms"] else case[:1]
    groups.setdefault(tuple(head), []).append(case[len(head):])
# The Sun's batch on place-days as users give them (and some bad ones), many more than the
# single cases: each line is a day solved, and the batch runs them on several threads.
batch_sun_kinds = ((("sun",), lambda: sun_place()[0]),
                   (("sun", "--dms"), masked)) if old_has_sun else ()
for head, angle in batch_sun_kinds:
    rows = groups.setdefault(head, [])
    for _ in range(count * 20):
        if rng.random() < 0.9 and head == ("sun",):
            rows.append([sun_date(), *sun_place(), rng.choice(ZONES[:12])])
        else:
            rows.append(sun_fields(angle))
batches = 0
for head, rows in groups.items():
    text = "".join("\t".join(fields) + "\n" for fields in rows).encode()
    for form in ("tsv", "jsonl", "text"):
        command = list(head) + ["--batch", "--format", form]
        a = run(old, command, input=text)
        b = run(new, command, input=text)
        czech = run(new, command, CZECH, input=text)
        if (czech.returncode, czech.stdout, czech.stderr) != (b.returncode, b.stdout, b.stderr):
            print("batch differs under cs_CZ.UTF-8:", command)
            print("C:", b.returncode, b.stderr, b.stdout[:2000])
            print("cs_CZ.UTF-8:", czech.returncode, czech.stderr, czech.stdout[:2000])
            sys.exit(1)
        if form == "tsv":
            same_out = a.stdout == tsv_without_new_columns(a.stdout, b.stdout)
        elif form == "jsonl":
            old_records, new_records = jsonl_without_new_values(a.stdout, b.stdout)
            # Dumped again, so that the order of the keys counts too.
            same_out = [json.dumps(r) for r in old_records] == [json.dumps(r) for r in new_records]
        else:
            same_out = a.stdout == b.stdout
        if not same_out or (a.returncode, a.stderr) != (b.returncode, b.stderr):
            print("batch differs:", command)
            print("old:", a.returncode, a.stderr, a.stdout[:2000])
            print("new:", b.returncode, b.stderr, b.stdout[:2000])
            sys.exit(1)
        batches += 1
print(f"compare: {batches} batches of those cases agree, new columns aside; the new ones "
      "under cs_CZ.UTF-8 as under C byte for byte")
# The route's cases, where the old velunor-calc has the report: positions in every form a
# navigator writes them (and bad ones), two to five of them, with the options in their forms;
# then batches of legs in each format, on WGS84 and the sphere, with and without waypoints,
# a limit and times, so that the lines a text or jsonl record holds are compared too.
old_has_route = run(old, ["route", "38.70", "-9.42", "13.10", "-59.62"]).returncode == 0
if not old_has_route:
    print("compare: the old velunor-calc has no route report; the route's cases are left out")

def route_angle(latitude):
    bound = 90 if latitude else 180
    letters = "NS" if latitude else "EW"
    value = rng.uniform(-bound, bound)
    magnitude = abs(value)
    letter = letters[0] if value >= 0 else letters[1]
    degrees = int(magnitude)
    minutes = (magnitude - degrees) * 60
    width = 2 if latitude else 3
    pick = rng.random()
    if pick < 0.3:
        return f"{value:.{rng.randint(0, 6)}f}"
    if pick < 0.4:
        return f"{value:.{rng.randint(7, 15)}f}"
    if pick < 0.5:
        text = f"{magnitude:.{rng.randint(0, 4)}f}"
        return rng.choice([text + letter, letter + text, letter + " " + text])
    if pick < 0.6:
        return f"{letter} {degrees:0{width}d} {minutes:.{rng.randint(0, 3)}f}"
    if pick < 0.7:
        return f"{degrees}°{minutes:.3f}'{rng.choice(['', ' '])}{letter}"
    if pick < 0.8:
        seconds = (minutes - int(minutes)) * 60
        return f"{degrees}°{int(minutes):02d}'{seconds:04.1f}\"{letter}"
    if pick < 0.95:
        return rng.choice(["0", "-0", "90", "-90", "180", "-180", "90N", "180W", "89.99999999",
                           "179.999999999999", "0.0000001"])
    return rng.choice(["91", "-180.0001", "1e3", ".5", "5.", "-.25", "12345678901234567",
                       "38°61'N", "38°42'60\"N", "N38W", "38.7E" if latitude else "9.42N",
                       "-38N", "", " ", "abc", "38,70", "+38.7", "38°42.0'N 10"])

def route_options():
    options = []
    if rng.random() < 0.2:
        options.append("--sphere")
    pick = rng.random()
    if pick < 0.15:
        options += ["--every", rng.choice(["5deg", "10deg", "1deg", "0.5deg", "200nm", "300nm",
                                           "1000nm", "0deg", "0nm", "181deg", "x", "5°"])]
    elif pick < 0.3:
        options += ["--parts", rng.choice(["1", "2", "5", "17", "0", "1000", "x", "-3"])]
    if rng.random() < 0.15:
        options += ["--limit", rng.choice(["45N", "50S", "60N", "30S", "-40", "55°30'N",
                                           "0", "90N", "x"])]
    if rng.random() < 0.3:
        options += ["--speed", rng.choice(["12", "12.5", "7", "0", "-3", "x", "30"])]
        if rng.random() < 0.7:
            options += ["--depart", rng.choice(["2027-03-28 00:30", "2027-10-31 01:30",
                                                "2027-01-15 08:00", "15.1.2027 08:00",
                                                "2027-03-14T02:30", "2027-13-01 00:00",
                                                "1799-12-31 12:00", "x"]),
                        "--tz", rng.choice(["Europe/Lisbon", "America/New_York", "UTC",
                                            "Australia/Sydney", "+05:30", "Mars/Olympus"])]
    return options

if old_has_route:
    route_cases = []
    for _ in range(count):
        positions = rng.choice([2, 2, 2, 3, 4, 5])
        texts = [route_angle(i % 2 == 0) for i in range(2 * positions)]
        route_cases.append(["route"] + route_options() + texts)
    for case in route_cases:
        a = run(old, case)
        for name, env in (("new", C_LOCALE), ("new under cs_CZ.UTF-8", CZECH)):
            b = run(new, case, env)
            if (a.returncode, a.stdout, a.stderr) != (b.returncode, b.stdout, b.stderr):
                print("differ:", case)
                print("old:", a.returncode, a.stdout, a.stderr)
                print(f"{name}:", b.returncode, b.stdout, b.stderr)
                sys.exit(1)
    legs = "".join("\t".join(route_angle(i % 2 == 0) for i in range(4)) + "\n"
                   for _ in range(count * 10)).encode()
    route_batches = 0
    for options in ([], ["--sphere"], ["--every", "10deg"], ["--sphere", "--parts", "3"],
                    ["--limit", "50N", "--speed", "12", "--depart", "2027-03-28 00:30",
                     "--tz", "Europe/Lisbon"]):
        for form in ("tsv", "jsonl", "text"):
            command = ["route", "--batch", "--format", form] + options
            a = run(old, command, input=legs)
            b = run(new, command, input=legs)
            czech = run(new, command, CZECH, input=legs)
            for name, other in (("new", b), ("new under cs_CZ.UTF-8", czech)):
                if (a.returncode, a.stdout, a.stderr) != (other.returncode, other.stdout,
                                                          other.stderr):
                    print("route batch differs:", command)
                    print("old:", a.returncode, a.stderr, a.stdout[:2000])
                    print(f"{name}:", other.returncode, other.stderr, other.stdout[:2000])
                    sys.exit(1)
            route_batches += 1
    print(f"compare: {len(route_cases)} route cases and {route_batches} route batches of "
          f"{count * 10} legs, old and new velunor-calc agree byte for byte, the new one under "
          "cs_CZ.UTF-8 too")
PY
