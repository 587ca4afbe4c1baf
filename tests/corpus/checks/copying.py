"""A copy of a file of curves and points copies to the same entities, and what cannot be copied is refused cleanly."""

import gzip
import math
from pathlib import Path

from harness import FAILED, IN_PART, Check, Sample, expect, lines_of

# What a file of ungrouped curves and points is made of: curves, points, their matrices and colours, and null entities.
CURVES_AND_POINTS = {0, 100, 102, 104, 106, 110, 112, 116, 124, 126, 130, 314}
# Relative. A real is written with enough digits to be read back as it was.
ROUNDING = 1e-12
SOUND = "conformance/126-000.igs"  # a file to spoil


def is_curves_and_points(sample):
    return not sample.is_broken and set(sample.census) <= CURVES_AND_POINTS


def split(record):
    """The parameters of a record that we wrote, a string as one parameter whatever it holds."""
    parameters, i = [], 0
    while i < len(record) and record[i] != ";":
        digits = i
        while record[digits].isdigit():
            digits += 1
        end = digits + 1 + int(record[i:digits]) if record[digits] == "H" and digits > i else digits
        while record[end] not in ",;":
            end += 1
        parameters.append(record[i:end].strip())
        i = end + (record[end] == ",")
    return parameters


def records(path):
    """Each entity's type, form and parameters, in the order of the file."""
    entries, parameters = lines_of(path, b"D"), lines_of(path, b"P")
    result = []
    for first, second in zip(entries[::2], entries[1::2]):
        start, count = int(first[8:16]), int(second[24:32])
        text = b"".join(line[:64] for line in parameters[start - 1:start - 1 + count]).decode("latin-1")
        result.append((int(first[:8]), int(second[32:40] or 0), split(text)))
    return result


def same_parameter(a, b):
    if a == b:
        return True
    try:
        return math.isclose(float(a.replace("D", "E")), float(b.replace("D", "E")), rel_tol=ROUNDING, abs_tol=ROUNDING)
    except ValueError:
        return False


def expect_same_records(first, second):
    before, after = records(first), records(second)
    expect(len(before) == len(after), f"the copy of the copy has {len(after)} entities, not {len(before)}")
    for number, (old, new) in enumerate(zip(before, after)):
        same = old[:2] == new[:2] and len(old[2]) == len(new[2]) and all(map(same_parameter, old[2], new[2]))
        expect(same, f"copying the copy changes DE {2 * number + 1}: {old} becomes {new}")


def copies_again_unchanged(bench, sample):
    """The check "copy" compares the copy with its source; this one copies the copy."""
    target = bench.scratch / "out.igs"
    if not bench.has_geometry(sample.path):
        bench.host("copy", sample.path, target, status=IN_PART)
        expect(not target.exists(), "a file without roots was written")
        return
    written = bench.convert("copy", sample.path)
    expect_same_records(written, bench.convert("copy", written, name="again.igs"))


# Each spoils a sound file, or leaves it out.
SPOILERS = {
    "missing": lambda sound: None,
    "empty": lambda sound: b"",
    "binary": lambda sound: bytes(range(256)) * 40,
    "compressed": gzip.compress,
    # The forms of IGES that column 73 of the first line announces, and that are not read.
    "binary-form": lambda sound: sound[:72] + b"B" + sound[73:],
    "compressed-form": lambda sound: sound[:72] + b"C" + sound[73:],
    "cut": lambda sound: sound[:len(sound) // 2 + 30],
    "not-iges": lambda sound: b"A letter, not a model.\n" * 20,
}
TARGETS = {
    "missing-folder": lambda scratch: scratch / "no such folder" / "out.igs",
    "folder": lambda scratch: scratch,
    "full-disk": lambda scratch: Path("/dev/full"),
}


def sound_file(bench):
    return bench.igescheck.parents[1] / "corpus" / SOUND


def expect_one_line(error, name, command):
    expect(len(error.splitlines()) == 1 and name in error, f"{command} says {error!r}")


def refuses_input(bench, sample):
    spoiled = bench.scratch / sample.path.name
    content = SPOILERS[sample.path.stem](sound_file(bench).read_bytes())
    if content is not None:
        spoiled.write_bytes(content)
    target = bench.scratch / "target.igs"
    target.write_text("as it was")
    for command in (["scan", spoiled], ["copy", spoiled, target]):
        expect_one_line(bench.host(*command, status=FAILED).stderr, spoiled.name, command[0])
    expect(target.read_text() == "as it was", "the target was touched")


def refuses_target(bench, sample):
    target = TARGETS[sample.path.stem](bench.scratch)
    expect_one_line(bench.host("copy", sound_file(bench), target, status=FAILED).stderr, str(target), "copy")
    expect(not list(bench.scratch.iterdir()), "something was left behind")


CHECKS = [
    Check("recopy", is_curves_and_points, copies_again_unchanged),
    Check("refuse-input", lambda _: True, refuses_input, tuple(Sample(Path("inputs", f"{name}.igs")) for name in SPOILERS)),
    Check("refuse-target", lambda _: True, refuses_target, tuple(Sample(Path("targets", f"{name}.igs")) for name in TARGETS)),
]
