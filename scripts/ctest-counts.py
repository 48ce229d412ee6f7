#!/usr/bin/env python3
"""Reads ctest's JUnit report (ctest --output-junit FILE) and prints two lines: the numbers of
test cases passed, failed and skipped (none of each when there is no report), then each skipped case with the reason it gave
("NAME (why); NAME (why)"), empty when none was skipped.

   scripts/ctest-counts.py REPORT
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

counts = {"run": 0, "fail": 0, "skipped": 0}
skipped = []
try:
    cases = list(ElementTree.parse(sys.argv[1]).getroot().iter("testcase"))
except (OSError, ElementTree.ParseError):  # ctest stopped before it wrote the report
    cases = []
for case in cases:
    status = case.get("status")
    if status in ("run", "fail"):
        counts[status] += 1
        continue
    counts["skipped"] += 1
    # A GoogleTest skip writes "FILE:LINE: Skipped" and its message before "[  SKIPPED ]".
    output = case.findtext("system-out") or ""
    found = re.search(r": Skipped\n(.*?)\n\[  SKIPPED \]", output, re.S)
    why = " ".join(found.group(1).split()) if found else ""
    if not why:
        marker = case.find("skipped")
        why = marker.get("message", "") if marker is not None else status or ""
    skipped.append(f"{case.get('name')} ({why or 'no reason given'})")
print(counts["run"], counts["fail"], counts["skipped"])
print("; ".join(skipped))
