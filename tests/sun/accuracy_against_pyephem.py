#!/usr/bin/python3
"""The Sun's events of velunor-calc held against PyEphem, an independent ephemeris.

Runs `velunor-calc sun --batch` on place-days drawn with a fixed seed (latitudes of every
kind, polar ones among them; dates of 1800-2200; zones with half-hour, 45-minute and
daylight-saving offsets and across the date line) and compares every event with PyEphem's
(sunrise and sunset by the upper limb with 34' of refraction and no atmosphere, the
twilights and h by the Sun's centre), in the zone's clock time from Python's zoneinfo.

Fails unless: every event is within 60 s at |latitude| <= 65 in 1900-2100; the same at higher
latitudes up to 89 where both give a time and the Sun's extreme altitude lies more than 0.2
degrees from the event's level; and the same state (the Sun above or below a level all day, or
crossing it) on at least 99.9 % of place-day levels. Within a degree of the poles the Sun's
altitude changes by less than 0.2 degrees an hour, so the theory's 0.01 degree is minutes
there: those events, the grazing ones and those before 1900 and after 2100 are measured and
printed, not held to the minute.

Usage: accuracy_against_pyephem.py VELUNOR_CALC [CASES]
"""

import datetime
import math
import random
import signal
import subprocess
import sys
from zoneinfo import ZoneInfo

import ephem

ZONES = ["UTC", "Europe/Prague", "Asia/Kolkata", "Pacific/Chatham", "America/St_Johns",
         "Pacific/Kiritimati", "Pacific/Apia", "America/Anchorage", "Europe/Oslo",
         "Antarctica/McMurdo", "America/Sao_Paulo", "Australia/Lord_Howe"]

# Each level: its batch columns (rising, setting, state), the horizon PyEphem takes, and
# whether PyEphem measures it at the Sun's centre.
H = -0.85
LEVELS = [
    ("sunrise", "sunset", "sun_state", "-0:34", False, -50 / 60),
    ("civil_dawn", "civil_dusk", "civil_state", "-6", True, -6.0),
    ("nautical_dawn", "nautical_dusk", "nautical_state", "-12", True, -12.0),
    ("astronomical_dawn", "astronomical_dusk", "astronomical_state", "-18", True, -18.0),
    ("h_rising", "h_setting", "h_state", str(H), True, H),
]


def place_days(count, seed=20261215):
    rng = random.Random(seed)
    cases = []
    for i in range(count):
        # A third of the places beyond the polar circles, where the states come.
        if i % 3 == 0:
            lat = rng.choice([-1, 1]) * rng.uniform(60, 90)
        else:
            lat = rng.uniform(-65, 65)
        lon = rng.uniform(-180, 180)
        # Mostly 1900-2100, where the targets are; some of 1800-1900 and 2100-2200 to show
        # what happens there.
        first, last = (1900, 2100) if i % 5 else (1800, 2200)
        ordinal = rng.randint(datetime.date(first, 1, 1).toordinal(),
                              datetime.date(last, 12, 31).toordinal())
        date = datetime.date.fromordinal(ordinal)
        zone = ZONES[i % len(ZONES)]
        cases.append((date, round(lat, 4), round(lon, 4), zone))
    return cases


def day_bounds(date, zone):
    """The UT instants the local date begins and ends: the first instant whose clock reads
    the date, and the first of the next date."""
    tz = ZoneInfo(zone)

    def start(d):
        # Midnight may be skipped by a change of offset: then the date begins at the change,
        # the first instant whose clock reads the date. Found by search from a safe earlier
        # instant, minute by minute being enough for the tz database's changes.
        local = datetime.datetime(d.year, d.month, d.day, tzinfo=tz)
        utc = local.astimezone(datetime.timezone.utc)
        # fold=0 gives the earlier instant of an ambiguous midnight.
        back = utc - datetime.timedelta(hours=3)
        t = back
        while t.astimezone(tz).date() < d:
            t += datetime.timedelta(minutes=1)
        return min(t, utc) if utc.astimezone(tz).date() == d else t

    return start(date), start(date + datetime.timedelta(days=1))


class Unsettled(Exception):
    """PyEphem's search for a rising or setting went round without end."""


def _unsettled(signum, frame):
    raise Unsettled()


def bounded(call, *args, **kwargs):
    """PyEphem's search has no bound on its steps, and where the Sun grazes the level it may
    step to and fro for ever: give each search a second."""
    previous = signal.signal(signal.SIGALRM, _unsettled)
    signal.setitimer(signal.ITIMER_REAL, 1.0)
    try:
        return call(*args, **kwargs)
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, previous)


def ephem_events(lat, lon, begin, end, horizon, centre):
    """PyEphem's risings and settings in [begin, end); None where its search did not settle."""
    observer = ephem.Observer()
    observer.lat = str(lat)
    observer.lon = str(lon)
    observer.pressure = 0
    observer.elevation = 0
    observer.horizon = horizon
    result = {}
    for kind, method in (("rising", observer.next_rising), ("setting", observer.next_setting)):
        times = []
        observer.date = ephem.Date(begin.replace(tzinfo=None))
        while observer.date < ephem.Date(end.replace(tzinfo=None)):
            try:
                t = bounded(method, ephem.Sun(), use_center=centre)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                # PyEphem judges only the Sun's next cycle; a later one of the date may
                # still cross.
                observer.date += 0.5
                continue
            except Unsettled:
                return None
            when = t.datetime().replace(tzinfo=datetime.timezone.utc)
            if when >= end:
                break
            times.append(when)
            observer.date = t + ephem.minute
        result[kind] = times
    return result


def sun_altitude(lat, lon, when):
    observer = ephem.Observer()
    observer.lat = str(lat)
    observer.lon = str(lon)
    observer.pressure = 0
    observer.elevation = 0
    observer.date = ephem.Date(when.replace(tzinfo=None))
    sun = ephem.Sun(observer)
    return math.degrees(sun.alt), math.degrees(sun.radius)


def extremes(lat, lon, begin, end):
    """The Sun's highest and lowest altitudes over the date and a little around it, from
    PyEphem's transits and antitransits."""
    observer = ephem.Observer()
    observer.lat = str(lat)
    observer.lon = str(lon)
    observer.pressure = 0
    altitudes = []
    for method in ("next_transit", "next_antitransit"):
        observer.date = ephem.Date((begin - datetime.timedelta(hours=13)).replace(tzinfo=None))
        while True:
            t = getattr(observer, method)(ephem.Sun())
            when = t.datetime().replace(tzinfo=datetime.timezone.utc)
            if when > end + datetime.timedelta(hours=13):
                break
            altitudes.append(sun_altitude(lat, lon, when)[0])
            observer.date = t + ephem.minute
    return max(altitudes), min(altitudes)


def parse_times(text):
    if not text:
        return []
    return [datetime.datetime.fromisoformat(part) for part in text.split(";")]


def main():
    calc = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 500
    cases = place_days(count)
    lines = "".join(f"{d.isoformat()} {lat} {lon} {zone}\n" for d, lat, lon, zone in cases)
    run = subprocess.run([calc, "sun", "--batch"], input=lines.encode(), capture_output=True,
                         check=False)
    if run.returncode not in (0, 3):
        sys.exit(f"velunor-calc failed ({run.returncode}): {run.stderr.decode()}")
    rows = run.stdout.decode().splitlines()
    header = rows[0].split("\t")
    records = [dict(zip(header, row.split("\t"))) for row in rows[1:]]
    if len(records) != len(cases):
        sys.exit(f"{len(records)} records for {len(cases)} cases")

    failures = []
    worst = {"core": 0.0, "high": 0.0, "polar": 0.0, "outer": 0.0, "grazing": 0.0}
    compared = {"core": 0, "high": 0, "polar": 0, "outer": 0, "grazing": 0}
    levels_seen = 0
    state_mismatches = []
    unsettled = []
    for (date, lat, lon, zone), record in zip(cases, records):
        where = f"{date} {lat} {lon} {zone}"
        begin, end = day_bounds(date, zone)
        if record["status"] != "ok":
            if begin == end:
                continue  # a date the zone skipped: the report says so
            failures.append(f"{where}: status {record['status']} {record.get('message')}")
            continue
        high, low = extremes(lat, lon, begin, end)
        tz = ZoneInfo(zone)
        for rising_col, setting_col, state_col, horizon, centre, level in LEVELS:
            levels_seen += 1
            reference = ephem_events(lat, lon, begin, end, horizon, centre)
            if reference is None:
                unsettled.append(f"{where} {state_col}")
                continue
            # The level PyEphem's own events are for, at the Sun's centre.
            centre_level = level
            if not centre:
                centre_level = -34 / 60 - sun_altitude(lat, lon, begin)[1]
            grazing = abs(high - centre_level) <= 0.2 or abs(low - centre_level) <= 0.2
            ours = {"rising": parse_times(record[rising_col]),
                    "setting": parse_times(record[setting_col])}
            if bool(reference["rising"] or reference["setting"]) != (record[state_col] == ""):
                state_mismatches.append(f"{where} {state_col}: ours {record[state_col]!r}, "
                                        f"PyEphem {reference}")
                continue
            if not reference["rising"] and not reference["setting"]:
                # Both say the Sun stays on one side: the same side?
                above = low > centre_level
                expected = "above-all-day" if above else "below-all-day"
                if high > centre_level > low:
                    # PyEphem gave no event though its Sun passes the level: it crosses just
                    # outside the date. Compare the side at the date's middle.
                    middle = begin + (end - begin) / 2
                    above = sun_altitude(lat, lon, middle)[0] > centre_level
                    expected = "above-all-day" if above else "below-all-day"
                if record[state_col] != expected:
                    state_mismatches.append(f"{where} {state_col}: ours {record[state_col]}, "
                                            f"PyEphem {expected}")
                continue
            for kind in ("rising", "setting"):
                theirs = reference[kind]
                if len(ours[kind]) != len(theirs):
                    state_mismatches.append(f"{where} {kind} at {level}: ours {ours[kind]}, "
                                            f"PyEphem {theirs}")
                    continue
                for mine, their in zip(ours[kind], theirs):
                    # The same instant, and the clock and its offset as zoneinfo has them.
                    if mine.utcoffset() != their.astimezone(tz).utcoffset():
                        failures.append(f"{where} {kind} at {level}: offset {mine.isoformat()} "
                                        f"against {their.astimezone(tz).isoformat()}")
                    error = abs((mine - their).total_seconds())
                    if grazing:
                        group = "grazing"
                    elif not 1900 <= date.year <= 2100:
                        group = "outer"
                    elif abs(lat) <= 65:
                        group = "core"
                    elif abs(lat) <= 89:
                        group = "high"
                    else:
                        group = "polar"
                    compared[group] += 1
                    worst[group] = max(worst[group], error)
                    core = abs(lat) <= 65 and 1900 <= date.year <= 2100
                    if error > 60 and (group in ("core", "high") or (core and group == "grazing")):
                        failures.append(f"{where} {kind} at {level}: {mine.isoformat()} against "
                                        f"{their.astimezone(tz).isoformat()}, {error:.0f} s")

    same_state = 1 - len(state_mismatches) / max(1, levels_seen - len(unsettled))
    print(f"{len(cases)} place-days, {levels_seen} levels")
    for group, label in (("core", "|lat| <= 65, 1900-2100"),
                         ("high", "65 < |lat| <= 89, 1900-2100, not grazing"),
                         ("polar", "|lat| > 89, 1900-2100, not grazing"),
                         ("outer", "1800-1900 and 2100-2200, not grazing"),
                         ("grazing", "extreme altitude within 0.2 deg of the level")):
        print(f"  {label}: {compared[group]} events, worst {worst[group]:.1f} s")
    print(f"  same state on {same_state:.2%} of levels ({len(state_mismatches)} differ)")
    print(f"  not compared: {len(unsettled)} levels where PyEphem's search did not settle")
    for level in unsettled:
        print("  unsettled:", level)
    for mismatch in state_mismatches:
        print("  state:", mismatch)
    if same_state < 0.999:
        failures.append(f"the same state on only {same_state:.3%} of levels")
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
