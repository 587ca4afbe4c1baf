#!/usr/bin/env python3
"""Runs the real programs over the corpus of real files, with igescheck as the yardstick.

Each module in checks/ adds the rows of its CHECKS to the table. A result that differs on purpose is listed in
known-differences.txt; an entry there that no longer differs fails the run.
"""

import argparse
import os
import re
import runpy
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from fnmatch import fnmatchcase
from pathlib import Path

sys.dont_write_bytecode = True

from harness import Bench, Crash, Difference, Sample

HERE = Path(__file__).resolve().parent


@dataclass(frozen=True)
class KnownDifference:
    """A line of known-differences.txt: checks, files and what the difference says, each a pattern."""

    line: str
    checks: str
    files: str
    symptom: str

    def covers(self, check, sample):
        return matches(check.name, self.checks) and matches(sample.name, self.files)


def matches(name, patterns):
    return any(fnmatchcase(name, pattern) for pattern in patterns.split(","))


def known_differences():
    lines = (HERE / "known-differences.txt").read_text().splitlines()
    return [KnownDifference(line, *line.split(maxsplit=2)) for line in lines if line and not line.startswith("#")]


def table():
    return [check for module in sorted(HERE.glob("checks/*.py")) for check in runpy.run_path(str(module))["CHECKS"]]


def verdict(check, sample, known, arguments):
    """Answers ("passed" | "known" | "failed", why)."""
    excuses = [entry for entry in known if entry.covers(check, sample)]
    try:
        with tempfile.TemporaryDirectory() as scratch:
            igescheck = arguments.shared / "tools/igescheck"
            check.run(Bench(arguments.binaries, igescheck, arguments.cache, Path(scratch)), sample)
    except Difference as difference:
        excused = any(re.search(entry.symptom, str(difference)) for entry in excuses)
        return "known" if excused else "failed", str(difference)
    except Crash as crash:
        return "failed", str(crash)
    return ("failed", f"no longer differs: {excuses[0].line}") if excuses else ("passed", "")


def parse_arguments():
    def path(text):
        return Path(text).resolve()

    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("binaries", type=path, help="the folder that holds iges-host")
    parser.add_argument("--checks", default="*", help="only the checks that match these patterns")
    parser.add_argument("--files", default="*", help="only the files that match these patterns")
    parser.add_argument("--shared", type=path, default=HERE.parents[2] / "shared", help="holds corpus/ and tools/")
    parser.add_argument("--cache", type=path, default=HERE.parents[1] / "build/igescheck-answers")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    samples = [Sample(path) for path in sorted(arguments.shared.glob("corpus/*/*.igs"))]
    if not samples:
        print(f"corpus: SKIPPED, there is no {arguments.shared / 'corpus'}")
        return 0
    arguments.cache.mkdir(parents=True, exist_ok=True)

    known = known_differences()
    rows = [(check, sample) for check in table() for sample in check.samples or samples if check.applies(sample)]
    failures = [f"{entry.line}\n    covers nothing" for entry in known if not any(entry.covers(*row) for row in rows)]
    rows = [row for row in rows if matches(row[0].name, arguments.checks) and matches(row[1].name, arguments.files)]

    with ThreadPoolExecutor(arguments.jobs) as pool:
        verdicts = list(pool.map(lambda row: verdict(*row, known, arguments), rows))
    failures += [f"{check.name} {sample.name}\n    " + why.strip().replace("\n", "\n    ")
                 for (check, sample), (outcome, why) in zip(rows, verdicts) if outcome == "failed"]

    for failure in failures:
        print("FAILED", failure)
    outcomes = [outcome for outcome, _ in verdicts]
    print(f"{outcomes.count('known')} known differences")
    print(f"corpus: {outcomes.count('passed')} passed, {len(failures)} failed")
    return int(bool(failures))


if __name__ == "__main__":
    sys.exit(main())
