#!/usr/bin/python3
"""Holds ClockZone against Python's zoneinfo on every zone of the system, 1800-2200.

zoneinfo reads the same tz files as CCTZ, the rule string at their end included, by code of
its own. For each zone: a date of each year at random (fixed seed), and the dates on either
side of each change of its offset. For each date, what zone_days prints is checked instant by
instant against zoneinfo's offsets: the date begins at the first instant whose clock reads it,
ends after the last, each stretch keeps its offset and reads the date from its first second to
its last, and the clock reads another date between two stretches.

Usage: days_against_zoneinfo.py ZONE_DAYS_PROGRAM
"""

import datetime
import random
import subprocess
import sys
import zoneinfo

DAY = 86400
FIRST_YEAR, LAST_YEAR = 1800, 2200
EPOCH = datetime.date(1970, 1, 1)
# zoneinfo lists these too; they are the database's own files, not zones one names.
NOT_ZONES = {"Factory", "localtime", "posixrules"}


def run(program, args, text=""):
    done = subprocess.run([program, *args], input=text, capture_output=True, text=True,
                          check=True)
    return done.stdout.splitlines()


def main():
    program = sys.argv[1]
    names = run(program, ["--names"])
    expected = sorted(set(zoneinfo.available_timezones()) - NOT_ZONES)
    problems = []
    if names != expected:
        missing = sorted(set(expected) - set(names))[:10]
        extra = sorted(set(names) - set(expected))[:10]
        problems.append(f"names differ: zoneinfo only {missing}, ClockZone only {extra}")

    zones = {name: zoneinfo.ZoneInfo(name) for name in names}
    offsets = {}

    def offset(name, instant):
        key = (name, instant)
        if key not in offsets:
            moment = datetime.datetime.fromtimestamp(instant, datetime.timezone.utc)
            offsets[key] = int(moment.astimezone(zones[name]).utcoffset().total_seconds())
        return offsets[key]

    def day_of(name, instant):
        """The local date the clock reads at an instant, as days since 1970."""
        return (instant + offset(name, instant)) // DAY

    transitions = {}
    for line in run(program, ["--transitions"], "".join(n + "\n" for n in names)):
        name, *instants = line.split()
        transitions[name] = [int(t) for t in instants]

    rng = random.Random(20270101)
    first_day = (datetime.date(FIRST_YEAR, 1, 1) - EPOCH).days
    last_day = (datetime.date(LAST_YEAR, 12, 31) - EPOCH).days
    requests = []
    for name in names:
        days = set()
        for year in range(FIRST_YEAR, LAST_YEAR + 1):
            start = (datetime.date(year, 1, 1) - EPOCH).days
            days.add(start + rng.randrange(365))
        for instant in transitions[name]:
            for local in (day_of(name, instant - 1), day_of(name, instant)):
                days.update((local - 1, local, local + 1))
        for day in sorted(days):
            if first_day <= day <= last_day:
                date = EPOCH + datetime.timedelta(days=day)
                requests.append(f"{name} {date.isoformat()}\n")

    checked = 0
    broken = 0
    for line in run(program, [], "".join(requests)):
        words = line.split()
        name, date = words[0], words[1]
        where = f"{name} {date}"
        if words[2:] == ["unknown"]:
            problems.append(f"{where}: unknown to ClockZone")
            continue
        begin, end, midday_offset, *rest = (int(w) for w in words[2:])
        stretches = [tuple(rest[i:i + 3]) for i in range(0, len(rest), 3)]
        day = (datetime.date.fromisoformat(date) - EPOCH).days
        checked += 1
        if any(a[1] != b[0] for a, b in zip(stretches, stretches[1:])):
            broken += 1

        def reads(instant):
            return day_of(name, instant) == day

        found = []
        if not stretches:
            # A skipped date: the clock jumps over it at `begin`.
            if begin != end or day_of(name, begin - 1) >= day or day_of(name, begin) <= day:
                found.append("no stretch, but the clock does not skip the date")
        else:
            if begin != stretches[0][0] or end != stretches[-1][1]:
                found.append("the stretches do not span the date")
            if not reads(begin) or day_of(name, begin - 1) >= day:
                found.append(f"begins at {begin}, not at the first instant of the date")
            if not reads(end - 1) or reads(end):
                found.append(f"ends at {end}, not after the last instant of the date")
            if offset(name, begin + 12 * 3600) != midday_offset:
                found.append(f"offset at midday {midday_offset}, zoneinfo "
                             f"{offset(name, begin + 12 * 3600)}")
            for i, (start, until, off) in enumerate(stretches):
                for instant in (start, until - 1):
                    if offset(name, instant) != off:
                        found.append(f"offset {off} at {instant}, zoneinfo "
                                     f"{offset(name, instant)}")
                    if not reads(instant):
                        found.append(f"the clock reads another date at {instant}")
                if i + 1 < len(stretches):
                    following = stretches[i + 1][0]
                    if following == until:
                        if stretches[i + 1][2] == off:
                            found.append(f"two stretches of one offset meet at {until}")
                    elif reads(until) or reads(following - 1):
                        found.append(f"the clock reads the date between {until} and "
                                     f"{following}")
        problems.extend(f"{where}: {p}" for p in found)

    print(f"{len(names)} zones, {checked} dates (1800-2200), {broken} of them broken by a clock "
          f"gone back across midnight; {len(problems)} problems")
    for problem in problems[:40]:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
