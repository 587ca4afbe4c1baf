"""The annotations that a host is handed are those the file holds, with the values and texts of their parameters.

The file is read here on its own, so that what the plug-in delivers is checked against the file and not against itself.
"""

import json
import math
import re

from harness import DONE, IN_PART, Check, expect, lines_of

DELIVERED = (202, 206, 212, 214, 216, 218, 220, 222)
ANNOTATIONS = (*DELIVERED, 210, 228, 230)
WITNESS_FORM = 40
UPRIGHT = math.pi / 2  # an empty slant field


class Drawing:
    """A file's Directory Entries and parameters, as IGES defines them."""

    def __init__(self, path):
        self.entries = {}
        global_text = b"".join(line[:72] for line in lines_of(path, b"G")).decode("latin-1")
        self.delimiter = global_text[2] if global_text.startswith("1H") else ","
        rest = global_text[4:] if global_text.startswith("1H") else global_text[1:]
        self.terminator = rest[2] if rest.startswith("1H") else ";"
        self.parameter_lines = [line[:64].decode("latin-1") for line in lines_of(path, b"P")]
        directory = lines_of(path, b"D")
        for index in range(0, len(directory) - 1, 2):
            first, second = directory[index].decode("latin-1"), directory[index + 1].decode("latin-1")
            self.entries[index + 1] = Entry(first, second)

    def type_of(self, de):
        entry = self.entries.get(de)
        return entry.type if entry else 0

    def text(self, de):
        """The entity's parameters as they stand, up to and with the record delimiter."""
        entry = self.entries[de]
        return "".join(self.parameter_lines[entry.parameter_line - 1:entry.parameter_line - 1 + entry.line_count])

    def parameters(self, de):
        """The fields after the type number, strings as ("H", text)."""
        text, fields, i = self.text(de), [], 0
        while i < len(text):
            hollerith = re.match(r" *(\d+)H", text[i:])
            if hollerith:
                start = i + hollerith.end()
                fields.append(("H", text[start:start + int(hollerith.group(1))]))
                i = start + int(hollerith.group(1))
                end = i
            else:
                end = min(j for j in (text.find(self.delimiter, i), text.find(self.terminator, i), len(text)) if j >= 0)
                fields.append(text[i:end].strip())
            if end >= len(text) or text[end] == self.terminator:
                break
            i = end + 1
        return fields[1:]


class Entry:
    def __init__(self, first, second):
        def field(line, n):
            return line[8 * (n - 1):8 * n].strip()

        def number(line, n):
            return int(field(line, n) or 0)

        self.type = number(first, 1)
        self.parameter_line = number(first, 2)
        self.line_font = number(first, 4)
        self.level = number(first, 5)
        self.xform = number(first, 7)
        status = field(first, 9).rjust(8, "0")
        self.blank, self.subordinate, self.use = int(status[0:2]), int(status[2:4]), int(status[4:6])
        self.line_weight = number(second, 2)
        self.color = number(second, 3)
        self.line_count = number(second, 4)
        self.form = number(second, 5)
        self.label = second[56:64].rstrip() or None


class Parameters:
    """Typed access by number, 1 the first after the type: what lies beyond the record reads as 0."""

    def __init__(self, fields):
        self.fields = fields
        self.count = len(fields)

    def raw(self, n):
        return self.fields[n - 1] if 1 <= n <= self.count else None

    def real(self, n):
        value = self.raw(n)
        if not value or isinstance(value, tuple):
            return 0.0
        return float(re.sub("[DdEe]", "e", value))

    def integer(self, n):
        value = self.raw(n)
        return int(float(value)) if value and not isinstance(value, tuple) else 0

    def string(self, n):
        value = self.raw(n)
        return value[1][:255] if isinstance(value, tuple) else "Unknown"

    def items(self, n, per_item, first=None):
        """The count in `n`, never negative and never more than the items that start inside the record."""
        first = n + 1 if first is None else first
        return 0 if first > self.count else max(0, min(self.integer(n), (self.count - first) // per_item + 1))


def matrix(drawing, de):
    """The rows of a 124 placed by its own parents, and its form."""
    entry, p = drawing.entries[de], Parameters(drawing.parameters(de))
    own = [[p.real(4 * row + column + 1) for column in range(4)] for row in range(3)] + [[0, 0, 0, 1]]
    if entry.xform:
        parent, _ = matrix(drawing, entry.xform)
        own = [[sum(parent[r][k] * own[k][c] for k in range(4)) for c in range(4)] for r in range(4)]
    return own, entry.form


def base(drawing, de, type_=None, form=None):
    entry = drawing.entries[de]
    record = {"type": type_ or entry.type, "de": de, "form": entry.form if form is None else form,
              "level": entry.level, "blank": entry.blank, "subordinate": entry.subordinate, "use": entry.use,
              "label": entry.label, "color": entry.color if 0 <= entry.color <= 8 else 0,
              "line_font": entry.line_font, "line_weight": entry.line_weight, "transform": None, "rgb": None}
    if entry.xform > 0:
        rows, matrix_form = matrix(drawing, entry.xform)
        record["transform"] = {"form": matrix_form, "rows": rows}
    if entry.color < 0 and drawing.type_of(-entry.color) == 314:
        colour = Parameters(drawing.parameters(-entry.color))
        record["rgb"] = [colour.real(1), colour.real(2), colour.real(3)]
    return record


def note(drawing, de):
    p = Parameters(drawing.parameters(de))
    record, blocks = base(drawing, de), []
    for k in range(p.items(1, 12, 2)):
        b = 3 + 12 * k
        text = p.string(b + 10)
        slant = UPRIGHT if p.raw(b + 3) == "" else p.real(b + 3)
        blocks.append({"chars": len(text), "box": [p.real(b), p.real(b + 1)], "font": p.integer(b + 2),
                       "slant": slant, "rotation": p.real(b + 4), "mirror": p.integer(b + 5),
                       "vertical": p.integer(b + 6), "start": [p.real(b + 7), p.real(b + 8), p.real(b + 9)],
                       "text": text})
    return {**record, "strings": len(blocks), "blocks": blocks}


def leader(drawing, de):
    p = Parameters(drawing.parameters(de))
    tail = []
    for i in range(p.items(1, 2, 7)):
        tail += [p.real(7 + 2 * i), p.real(8 + 2 * i)]
    return {**base(drawing, de), "segments": len(tail) // 2, "arrow": [p.real(2), p.real(3)], "z": p.real(4),
            "head": [p.real(5), p.real(6)], "tail": tail}


def witness(drawing, de):
    entry = drawing.entries.get(de)
    if not entry or entry.type != 106 or entry.form != WITNESS_FORM:
        return None
    p = Parameters(drawing.parameters(de))
    points = []
    for i in range(p.items(2, 2, 4)):
        points += [p.real(4 + 2 * i), p.real(5 + 2 * i)]
    return {**base(drawing, de, form=WITNESS_FORM), "interpretation": 1, "z": p.real(3), "points": points}


def part(drawing, de, kind):
    """A note or leader: a sound one only when the pointer names one. Answers it and the entries it marks read."""
    wanted, make = {"note": (212, note), "leader": (214, leader)}[kind]
    expect(drawing.type_of(de) == wanted, f"a {kind} pointer of {de} names a {drawing.type_of(de)}")
    return make(drawing, de), {de}


def dimension(drawing, de):
    entry, p = drawing.entries[de], Parameters(drawing.parameters(de))
    record, read = base(drawing, de), set()

    def sub(kind, n, optional=True):
        pointer = p.integer(n)
        if optional and pointer == 0:
            return None
        made, marked = part(drawing, pointer, kind)
        read.update(marked)
        return made

    record["note"] = sub("note", 1, optional=False)
    if entry.type == 202:
        record.update(vertex=[p.real(4), p.real(5)], radius=p.real(6), leaders=[sub("leader", 7), sub("leader", 8)],
                      witnesses=[witness(drawing, p.integer(2)), witness(drawing, p.integer(3))])
    elif entry.type in (206, 222):
        centre = 4 if entry.type == 206 else 3
        second = sub("leader", 3) if entry.type == 206 else (
            sub("leader", 5) if entry.form == 1 and p.integer(5) > 0 else None)
        first = sub("leader", 2, optional=entry.type == 206)
        record.update(center=[p.real(centre), p.real(centre + 1)], leaders=[first, second], witnesses=[])
    elif entry.type == 216:
        record.update(leaders=[sub("leader", 2), sub("leader", 3)],
                      witnesses=[witness(drawing, p.integer(4)), witness(drawing, p.integer(5))])
    elif entry.type == 218:
        is_leader = drawing.type_of(p.integer(2)) == 214
        record.update(leaders=[sub("leader", 2) if is_leader else None],
                      witnesses=[None if is_leader else witness(drawing, p.integer(2))])
    elif entry.type == 220:
        curve = p.integer(3)
        text = drawing.text(curve).split(drawing.terminator)[0] + drawing.delimiter if curve else None
        record.update(leaders=[sub("leader", 2, optional=False)], witnesses=[], curves=[text])
    return record, read


def expected_records(drawing):
    """In the order of the file: what the read pass offers, which is all that no dimension before it has read."""
    read, records = set(), []
    for de in sorted(drawing.entries):
        kind = drawing.type_of(de)
        if kind not in DELIVERED or de in read:
            continue
        if kind == 212:
            records.append(note(drawing, de))
        elif kind == 214:
            records.append(leader(drawing, de))
        else:
            record, marked = dimension(drawing, de)
            read |= marked
            records.append(record)
    return records


def differences(expected, served, where=""):
    if isinstance(expected, dict) and isinstance(served, dict):
        keys = list(expected) + [key for key in served if key not in expected]
        return [line for key in keys for line in differences(expected.get(key, "(missing)"),
                                                             served.get(key, "(missing)"), f"{where}.{key}")]
    if isinstance(expected, list) and isinstance(served, list):
        if len(expected) != len(served):
            return [f"{where}: {len(served)} items, not {len(expected)}"]
        return [line for i, pair in enumerate(zip(expected, served)) for line in differences(*pair, f"{where}[{i}]")]
    if isinstance(expected, float) or isinstance(served, float):
        if isinstance(served, (int, float)) and isinstance(expected, (int, float)) and math.isclose(
                expected, served, rel_tol=1e-12, abs_tol=1e-12):
            return []
    elif expected == served:
        return []
    return [f"{where}: {served!r}, not {expected!r}"]


def text_of(record):
    note_record = record if record["type"] == 212 else record.get("note")
    return "\n".join(block["text"] for block in note_record["blocks"]) if note_record else ""


def delivers_what_the_file_holds(bench, sample):
    drawing = Drawing(sample.path)
    expected = expected_records(drawing)
    done = bench.run("iges-host", "inspect", sample.path, "--json")
    expect(done.returncode in (DONE, IN_PART), f"status {done.returncode}: {done.stderr[:300]}")
    served = json.loads(done.stdout)["annotations"]
    order = [(a["type"], a["de"]) for a in served]
    wanted = [(e["type"], e["de"]) for e in expected]
    expect(order == wanted, f"delivered {order[:12]}..., not {wanted[:12]}...")
    wrong = [f"DE {e['de']}{line}" for e, s in zip(expected, served) for line in differences(e, s["record"])]
    wrong += [f"DE {e['de']}: text {s['text']!r}" for e, s in zip(expected, served) if s["text"] != text_of(e)]
    expect(not wrong, "\n".join(wrong[:10]) + (f"\n... {len(wrong)} in all" if len(wrong) > 10 else ""))


CHECKS = [
    Check("annotations", lambda sample: not sample.is_broken and sample.holds(*ANNOTATIONS),
          delivers_what_the_file_holds),
]
