#!/usr/bin/env python3
"""same_entities.py A B: fails unless two IGES files hold the same entities, record for record.

The Start section and the Directory Entry and Parameter Data records must match byte for byte; of the Global section
only the dates may differ, since the two files were written at different moments.
"""

import re
import sys
from pathlib import Path

DATE = re.compile(rb"15H\d{8}\.\d{6}|13H\d{6}\.\d{6}")  # a Global date, with a four- or two-digit year


def sections(path):
    """The records of a file by section letter, without sequence numbers and line ends."""
    records = {}
    for line in Path(path).read_bytes().splitlines():
        if len(line) < 73:
            sys.exit(f"{path}: a line of {len(line)} characters: {line[:40]!r}")
        records.setdefault(chr(line[72]), []).append(line[:72])
    return records


def global_section(records):
    return DATE.sub(b"<date>", b"".join(records.get("G", [])))


def first_difference(a, b):
    for section in "SDP":
        for number, (left, right) in enumerate(zip(a.get(section, []), b.get(section, [])), start=1):
            if left != right:
                return f"record {section} {number} differs:\n  {left.decode(errors='replace')}\n  {right.decode(errors='replace')}"
        if len(a.get(section, [])) != len(b.get(section, [])):
            return f"section {section} has {len(a.get(section, []))} records against {len(b.get(section, []))}"
    if global_section(a) != global_section(b):
        return "the Global sections differ beyond their dates"
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    difference = first_difference(sections(sys.argv[1]), sections(sys.argv[2]))
    if difference:
        sys.exit(f"{sys.argv[1]} and {sys.argv[2]}: {difference}")
    print(f"{sys.argv[1]} and {sys.argv[2]} hold the same entities")


if __name__ == "__main__":
    main()
