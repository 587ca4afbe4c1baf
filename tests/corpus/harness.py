"""What the corpus checks are written with: the files, the programs under test and the yardstick."""

import hashlib
import json
import re
import subprocess
import tempfile
from collections import Counter
from dataclasses import dataclass
from functools import cached_property
from pathlib import Path
from typing import Callable

from placing import place

DONE, FAILED, USAGE, IN_PART = range(4)  # the exit statuses of iges-host
TIME_LIMIT = 300  # seconds, only so that a hang ends


class Difference(Exception):
    """A result that is not the expected one. known-differences.txt may excuse it."""


class Crash(Exception):
    """A program that died, hung or tripped a sanitizer. Nothing excuses it."""


def expect(condition, message):
    if not condition:
        raise Difference(message)


@dataclass(frozen=True)
class Sample:
    """A file of the corpus."""

    path: Path

    @property
    def folder(self):
        return self.path.parent.name

    @property
    def name(self):
        return f"{self.folder}/{self.path.name}"

    @property
    def is_broken(self):
        return self.folder == "broken"

    @cached_property
    def census(self):
        return census(self.path)

    def holds(self, *types):
        return any(kind in self.census for kind in types)


@dataclass(frozen=True)
class Check:
    """One row of the table: `run(bench, sample)` raises Difference for a sample that `applies` selects."""

    name: str
    applies: Callable[[Sample], bool]
    run: Callable
    samples: tuple = ()  # for a check that brings its own, in place of the corpus


def lines_of(path, section):
    return [line for line in path.read_bytes().splitlines() if line[72:73] == section]


def census(path):
    """How many entities of each type the Directory Entry section lists."""
    return Counter(int(line[:8].strip() or 0) for line in lines_of(path, b"D")[::2])


def without_time_stamps(path):
    """The file's content, less what differs from one run to the next."""
    header = b"".join(line[:72] for line in lines_of(path, b"G"))
    return b"\n".join([re.sub(rb"\d{6,8}\.\d{6}", b"", header), *lines_of(path, b"D"), *lines_of(path, b"P")])


class Bench:
    """The tools of one check on one sample, with a scratch folder that dies with it."""

    def __init__(self, binaries, igescheck, cache, scratch):
        self.binaries, self.igescheck, self.cache, self.scratch = binaries, igescheck, cache, scratch

    def run(self, program, *arguments):
        """Runs one of our programs and answers its CompletedProcess."""
        try:
            done = subprocess.run([self.binaries / program, *map(str, arguments)], capture_output=True, text=True,
                                  errors="replace", timeout=TIME_LIMIT, cwd=self.scratch)
        except subprocess.TimeoutExpired:
            raise Crash(f"{program} hangs") from None
        if not DONE <= done.returncode <= IN_PART or re.search("Sanitizer|runtime error:", done.stderr):
            raise Crash(f"{program} ended with status {done.returncode}\n{done.stderr[-3000:]}")
        return done

    def host(self, *arguments, status=DONE):
        """Runs iges-host, expects `status` and answers its CompletedProcess."""
        done = self.run("iges-host", *arguments)
        expect(done.returncode == status, f"{arguments[0]}: status {done.returncode}, not {status}: {done.stderr[:300]}")
        return done

    def convert(self, command, source, *options, name="out.igs"):
        """Runs `copy` or `translate` into the scratch folder and answers the file written."""
        self.host(command, source, self.scratch / name, *options)
        return self.scratch / name

    def inspect(self, source, *options):
        return json.loads(self.host("inspect", source, "--json", *options).stdout)

    def measure(self, path):
        return json.loads(self._yardstick("measure", [path], "--json")["output"].splitlines()[0])

    def has_geometry(self, path):
        measured = self.measure(path)
        return any(measured[kind] for kind in ("faces", "curves", "points"))

    def lint(self, path):
        self._expect_content(self._yardstick("lint", [path]))

    def compare(self, original, result):
        self._expect_content(self._yardstick("compare", [original, result]))

    def tile(self, source, copies, *options):
        tiled = self.scratch / "tiled.igs"
        subprocess.run([self.igescheck, "tile", *options, source, tiled, str(copies)], check=True, capture_output=True)
        return tiled

    def place(self, source, matrix):
        """`source` with every root moved by `matrix` (3x4) ahead of its own matrix, in the scratch folder."""
        return place(source, self.scratch / "placed.igs", matrix)

    @staticmethod
    def _expect_content(answer):
        expect(answer["status"] == 0, "\n".join(answer["output"].splitlines()[:8]))

    def _yardstick(self, command, files, *options):
        """Runs igescheck. It is slow and many checks write the same file, so its answers are kept by content."""
        question = [command, *options, str(self.igescheck.stat().st_mtime)]
        contents = [path.read_bytes() if command == "lint" else without_time_stamps(path) for path in files]
        kept = self.cache / hashlib.sha256(b"\0".join([" ".join(question).encode(), *contents])).hexdigest()
        if not kept.exists():
            done = subprocess.run([self.igescheck, command, *options, *files], capture_output=True, text=True)
            if done.returncode < 0:
                raise Crash(f"igescheck was killed by signal {-done.returncode}")
            with tempfile.NamedTemporaryFile("w", dir=self.cache, delete=False) as answer:
                json.dump({"status": done.returncode, "output": done.stdout + done.stderr}, answer)
            Path(answer.name).replace(kept)
        return json.loads(kept.read_text())
