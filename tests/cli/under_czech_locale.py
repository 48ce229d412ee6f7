"""velunor-calc under the locale of a Czech desktop (LANG and LC_ALL cs_CZ.UTF-8, whose decimal
separator is a comma) writes the same bytes as under the C locale: single cases of each report
and input kind, their pictures (--svg starts Qt, which takes the locale from the environment),
one --batch of each report in each format, --days, and a route written as GPX and read back. Fails, rather than passes on the C
locale, where the machine cannot set cs_CZ.UTF-8. --no-pictures leaves the pictures out, for a
velunor-calc built without Qt.

   under_czech_locale.py VELUNOR_CALC [--no-pictures]
"""
import os
import subprocess
import sys
import tempfile

calc = sys.argv[1]
pictures = "--no-pictures" not in sys.argv[2:]

# Field texts of a few cases for each report and input kind, a bad text among them; the Sun's
# fourth field is its zone (--tz in the single form).
CASES = {
    ("loxodrome",): [["50", "14", "40", "-74"], ["-33.8688", "151.2093", "35.6762", "139.6503"],
                     ["0", "0", "0", "180"], ["49,5", "14", "40", "-74"]],
    ("loxodrome", "--dms"): [["50:5", "14:25:12", "-40:30", "-74:0:30"], ["90", "0", "-90", "0"],
                             ["12,5", "0", "0", "0"]],
    ("twilight",): [["50", "-23.44", "-0.833"], ["78.5", "20", "-0.833"], ["1e5", "0", "0"]],
    ("twilight", "--dms"): [["50:5", "-23:26", "-0:50"], ["-65:30", "23:26:12", "-6"],
                            ["5,5", "0", "0"]],
    ("weekday",): [["2026", "12", "15"], ["1584", "1", "1"], ["1583", "1", "1"], ["x", "1", "1"]],
    ("sun",): [["2026-12-15", "50.0875", "14.4214", "Europe/Prague"],
               ["2026-06-21", "78.2232", "15.6267", "Arctic/Longyearbyen"],
               ["2026-03-29", "-33.8688", "151.2093", "Australia/Sydney"],
               ["2026-12-15", "50,1", "14", "UTC"]],
    ("sun", "--dms"): [["15.12.2026", "50:5:15", "14:25:17", "+01:00"],
                       ["2026-01-01", "-89:59", "0", "UTC"]],
    # A route's batch line is one leg; its positions are navigators' texts.
    ("route",): [["50.08", "14.42", "40.71", "-74.01"],
                 ["38°42.000'N", "9°25.2'W", "N 40 42.0", "W 074 00.6"],
                 ["-33.86", "151.21", "-33.9", "18.42"], ["91", "0", "0", "0"]],
    ("route", "--sphere"): [["50.08", "14.42", "40.71", "-74.01"], ["0", "0", "0", "180"]],
    ("route", "--every", "300nm", "--limit", "50", "--speed", "12.5", "--depart",
     "2026-03-28 22:30", "--tz", "Europe/Lisbon"): [["38.7N", "9.42W", "40.7N", "74W"],
                                                     ["50,1", "14", "40", "-74"]],
}
# Single cases that only the single form takes: a route through more than two positions.
SINGLE_ONLY = [["route", "--parts", "4", "50.08", "14.42", "51.5", "-0.13", "40.71", "-74.01"]]


def environment(locale_name):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("LC_") and k not in ("LANG", "LANGUAGE")}
    env["LC_ALL"] = locale_name
    if locale_name != "C":
        env["LANG"] = locale_name
    env["TZ"] = "Europe/Prague"
    return env


C = environment("C")
CZECH = environment("cs_CZ.UTF-8")

decimal_point = subprocess.run(["locale", "decimal_point"], env=CZECH, capture_output=True,
                               text=True).stdout.strip()
if decimal_point != ",":
    sys.exit("no cs_CZ.UTF-8 locale on this machine (scripts/install-deps.sh test generates it)")

failures = 0


def compare(what, command, input_bytes=None, files=()):
    """Runs the command under both locales; the outputs, the exit status and the bytes of the
    named files must be the same."""
    global failures
    runs = []
    for env in (C, CZECH):
        run = subprocess.run([calc] + command, env=env, input=input_bytes, capture_output=True)
        written = []
        for name in files:
            if os.path.exists(name):
                with open(name, "rb") as file:
                    written.append(file.read())
                os.remove(name)
            else:
                written.append(None)
        runs.append((run.returncode, run.stdout, run.stderr, written))
    if runs[0] != runs[1]:
        failures += 1
        print(f"differs under cs_CZ.UTF-8: {what}: {command}")
        for name, run in zip(("C", "cs_CZ.UTF-8"), runs):
            print(f"  {name}: status {run[0]}, stdout {run[1][:600]!r}, stderr {run[2][:300]!r}")
    return runs[0]


def single_form(head, fields):
    if head[0] == "sun":
        return list(head) + ["--tz", fields[3]] + fields[:3]
    return list(head) + fields


with tempfile.TemporaryDirectory() as scratch:
    picture = os.path.join(scratch, "picture.svg")
    singles = 0
    for head, cases in CASES.items():
        for fields in cases:
            compare("single case", single_form(head, fields))
            singles += 1
        # The picture of the first case, which every report draws.
        command = single_form(head, cases[0])
        command[len(head):len(head)] = ["--svg", picture]
        if pictures and compare("picture", command, files=[picture])[0] != 0:
            failures += 1
            print(f"no picture: {command}")
        lines = "".join("\t".join(fields) + "\n" for fields in cases).encode()
        for form in ("tsv", "jsonl", "text"):
            compare("batch", list(head) + ["--batch", "--format", form], lines)
    for command in SINGLE_ONLY:
        compare("single case", command)
        singles += 1
    # A route written as GPX (beside its picture, which starts Qt), and read back.
    route = os.path.join(scratch, "route.gpx")
    written = compare("GPX", ["route", "--gpx-out", route, "--every", "5deg"] +
                      (["--svg", picture] if pictures else []) + CASES[("route",)][0],
                      files=[route] + ([picture] if pictures else []))[3][0]
    if written is None:
        failures += 1
        print("no GPX written")
    else:
        with open(route, "wb") as file:
            file.write(written)
        compare("GPX read", ["route", "--gpx-in", route])
    for form in ("tsv", "jsonl", "text"):
        compare("days", ["sun", "--days", "3", "--format", form, "--tz", "America/St_Johns",
                         "2026-03-07", "47.56", "-52.71"])

print(f"velunor-calc under cs_CZ.UTF-8: {singles} single cases, "
      f"{len(CASES) if pictures else 0} pictures, "
      f"{3 * len(CASES)} batches, 3 --days runs and a route's GPX against the C locale, "
      f"{failures} differ")
sys.exit(1 if failures else 0)
