"""A file moved whole by one more matrix: each root gets a new 124, which acts first and hands on to the root's own."""

import math

# Entities that place, describe or gather shapes rather than being one.
NOT_SHAPES = frozenset({0, 124, 314, 402, 406})


def rotation(axis, degrees):
    """The matrix (rows) that turns by `degrees` about `axis`."""
    length = math.sqrt(sum(c * c for c in axis))
    x, y, z = (c / length for c in axis)
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return [[c + x * x * (1 - c), x * y * (1 - c) - z * s, x * z * (1 - c) + y * s],
            [y * x * (1 - c) + z * s, c + y * y * (1 - c), y * z * (1 - c) - x * s],
            [z * x * (1 - c) - y * s, z * y * (1 - c) + x * s, c + z * z * (1 - c)]]


def mirror(normal):
    """The reflection in the plane through the origin across `normal`."""
    length2 = sum(c * c for c in normal)
    return [[(i == j) - 2 * normal[i] * normal[j] / length2 for j in range(3)] for i in range(3)]


def motion(linear, shift, scale=1.0):
    """A 3x4 matrix: the linear part times `scale`, then the shift."""
    return [[scale * value for value in row] + [offset] for row, offset in zip(linear, shift)]


def determinant(matrix):
    (a, b, c), (d, e, f), (g, h, i) = (row[:3] for row in matrix)
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)


def _delimiters(globals_text):
    """The parameter and record delimiters that open the Global section."""
    text = globals_text.lstrip()
    comma, rest = (text[2:3], text[4:]) if text.startswith("1H") else (",", text[1:])
    rest = rest.lstrip()
    return comma or ",", rest[2:3] if rest.startswith("1H") and rest[2:3] else ";"


def _roots(directory, parameters, comma, semicolon):
    """The DE numbers of the entities that stand on their own, whatever their use and whether shown: the independent
    ones, and faces and shells that no shell or solid holds, which some senders mark dependent all the same."""
    entries = {de: (directory[de - 1][:8], directory[de - 1][64:72].replace(" ", "0"))
               for de in range(1, len(directory), 2)}
    records = {}
    for line in parameters:
        records.setdefault(int(line[64:72]), []).append(line[:64])
    held = set()
    for de, lines in records.items():
        tokens = [token.strip() for token in "".join(lines).split(semicolon)[0].split(comma)]
        if tokens[0] == "514":  # its faces, each with a sense
            held.update(int(face) for face in tokens[2:2 + 2 * int(tokens[1]):2])
        elif tokens[0] == "186":  # its outer shell, then each void, each with a sense
            held.update(int(shell) for shell in [tokens[1], *tokens[4:4 + 2 * int(tokens[3]):2]])

    def stands_alone(de, kind, status):
        return kind not in NOT_SHAPES and (status[2:4] in ("00", "02") or (kind in (510, 514) and de not in held))

    return [de for de, (kind, status) in entries.items() if stands_alone(de, int(kind), status)]


def _wrap(tokens, comma, semicolon, width=64):
    """Free-format lines of numbers, broken between tokens."""
    lines, line = [], ""
    for item in [token + comma for token in tokens[:-1]] + [tokens[-1] + semicolon]:
        if line and len(line) + len(item) > width:
            lines.append(line)
            line = ""
        line += item
    return [*lines, line]


def place(source, target, matrix):
    """Writes `source` to `target` with every root moved by `matrix` (3x4), which acts before the root's own matrix.

    The Directory and Parameter entries keep their numbers; the new 124s follow them, one for each matrix pointer that
    roots held, and each points to the matrix it stands in front of."""
    text = source.read_bytes().decode("latin-1").splitlines()
    sections = {letter: [line[:80].ljust(80) for line in text if line[72:73] == letter] for letter in "SGDPT"}
    directory, parameters = sections["D"], sections["P"]
    comma, semicolon = _delimiters("".join(line[:72] for line in sections["G"]))
    values = [f"{value:.15E}" for row in matrix for value in row]
    form = int(determinant(matrix) < 0)

    new_matrices = {}
    for de in _roots(directory, parameters, comma, semicolon):
        first = directory[de - 1]
        own = int(first[48:56].strip() or 0)
        if own not in new_matrices:
            number, lines = len(directory) + 1, _wrap(["124", *values], comma, semicolon)
            new_matrices[own] = number
            directory += [f"{124:8d}{len(parameters) + 1:8d}{0:8d}{0:8d}{0:8d}{0:8d}{own:8d}{0:8d}00000000D{number:7d}",
                          f"{124:8d}{0:8d}{0:8d}{len(lines):8d}{form:8d}{'':32}D{number + 1:7d}"]
            parameters += [f"{line:64}{number:8d}P{len(parameters) + n:7d}" for n, line in enumerate(lines, 1)]
        directory[de - 1] = f"{first[:48]}{new_matrices[own]:8d}{first[56:]}"

    counts = f"S{len(sections['S']):7d}G{len(sections['G']):7d}D{len(directory):7d}P{len(parameters):7d}"
    lines = [*sections["S"], *sections["G"], *directory, *parameters, f"{counts:72}T{1:7d}"]
    target.write_text("".join(line[:80] + "\n" for line in lines), encoding="latin-1")
    return target
