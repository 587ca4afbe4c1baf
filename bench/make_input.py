#!/usr/bin/env python3
"""Write a large IGES file to measure with: make_input.py KIND COUNT FILE.

faces     COUNT trimmed bicubic patches, side by side
solid     one solid, a faceted torus, of about COUNT faces
assembly  about COUNT placed parts, in subassemblies of ten; every tenth has a shape of its own
wires     COUNT lines and points, half of each
holes     one plate of about COUNT flat B-spline cells, one in four with a hole through it on a closed B-spline
          surface, its loops without parameter-space curves
repeats   one solid whose shell lists each of its faces 100 times, and which names that shell COUNT times as a void
references  COUNT references to a file beside FILE of 70 references to a third, a composite curve that doubles 12 times
bosses    one plate of about COUNT flat B-spline cells, one in four with a boss on it: a wall on a closed B-spline
          surface and a dome on one that shrinks to a pole, its loops without parameter-space curves
relisted  one trimmed patch whose face lists one boundary of 100 lines COUNT times as a hole
shared    COUNT trimmed patches that share one boundary of 1,500 lines
dear      COUNT trimmed patches of degree 63 that share one boundary of 100 lines in their parameters
turns     a ruled surface between two closed splines, and a trimmed patch bounded by one, each running COUNT times round
listed    COUNT placed definitions that each list the same 100 trimmed patches, which share one boundary of 100 lines
"""

import math
import os
import random
import shutil
import sys
import tempfile

ROOT, PART, DEFINITION, PARAMETRIC = "00000000", "00010000", "00010200", "00010500"
GLOBAL = ["1H,,1H;,5Hbench,9Hbench.igs,5Hbench,3H1.0,32,38,6,308,15,5Hbench,1.,2,",
          "2HMM,1,1.,15H20240102.030405,1.E-6,0.,,,11,0;"]


def spell(value):
    return f"{value:.12f}".rstrip("0") if isinstance(value, float) else str(value)


class Writer:
    """Lays entities out as they come, so that no file needs to fit in memory."""

    def __init__(self, directory, parameters):
        self.directory, self.parameters = directory, parameters
        self.de, self.lines = -1, 0
        directory.write(f"{'Made for benchmarks':72}S      1\n")
        directory.writelines(f"{line:72}G{number:7}\n" for number, line in enumerate(GLOBAL, 1))

    def add(self, kind, *values, status=PART, form=0, matrix=0):
        self.de += 2
        first = self.lines + 1
        text, start = ",".join(map(spell, (kind, *values))) + ";", 0
        while start < len(text):
            end = len(text) if len(text) - start <= 64 else text.rindex(",", start, start + 64) + 1
            self.lines += 1
            self.parameters.write(f"{text[start:end]:65}{self.de:7}P{self.lines:7}\n")
            start = end
        self.directory.write(f"{kind:8}{first:8}{0:8}{0:8}{0:8}{0:8}{matrix:8}{0:8}{status}D{self.de:7}\n"
                             f"{kind:8}{0:8}{0:8}{self.lines + 1 - first:8}{form:8}{0:32}D{self.de + 1:7}\n")
        return self.de

    def finish(self):
        self.parameters.seek(0)
        shutil.copyfileobj(self.parameters, self.directory)
        self.directory.write(f"S{1:7}G{len(GLOBAL):7}D{self.de + 1:7}P{self.lines:7}{'T':>41}{1:7}\n")


def flat(points):
    return [coordinate for point in points for coordinate in point]


def faces(out, count):
    size = 8
    knots = [0.0] * 3 + [i / (size - 3) for i in range(size - 2)] + [1.0] * 3
    corners = [(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (1.0, 1.0, 0.0), (0.0, 1.0, 0.0)]
    for n in range(count):
        x, y = n % 100 * 10.0, n // 100 * 10.0
        net = [[(x + i + random.random() / 3, y + j + random.random() / 3, random.random()) for i in range(size)]
               for j in range(size)]
        surface = out.add(128, size - 1, size - 1, 3, 3, 0, 0, 1, 0, 0, *knots, *knots, *[1.0] * size**2,
                          *flat(flat(net)), 0.0, 1.0, 0.0, 1.0)
        sides = [net[0], [row[-1] for row in net], net[-1][::-1], [row[0] for row in net[::-1]]]
        edges = [out.add(126, size - 1, 3, 0, 0, 1, 0, *knots, *[1.0] * size, *flat(side), 0.0, 1.0) for side in sides]
        trims = [out.add(126, 1, 1, 1, 0, 1, 0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, *corners[i], *corners[(i + 1) % 4],
                         0.0, 1.0, 0.0, 0.0, 1.0, status=PARAMETRIC) for i in range(4)]
        loop = out.add(142, 0, surface, out.add(102, 4, *trims, status=PARAMETRIC), out.add(102, 4, *edges), 3)
        out.add(144, surface, 1, 0, loop, status=ROOT)


def add_torus(out, rings, radius, status, listed=1, voids=0):
    """A torus of rings x rings plane faces, its shell listing each of them `listed` times and its solid naming the shell
    as `voids` voids too."""

    def index(i, j):
        return i % rings * rings + j % rings

    def on_torus(major, minor, i, j):
        u, v = 2 * math.pi * i / rings, 2 * math.pi * j / rings
        return ((major + minor * math.cos(v)) * math.cos(u), (major + minor * math.cos(v)) * math.sin(u),
                minor * math.sin(v))

    def direction(a, b):
        return [(q - p) / math.dist(a, b) for p, q in zip(a, b)]

    cells = [(i, j) for i in range(rings) for j in range(rings)]
    points = [on_torus(3 * radius, radius, i, j) for i, j in cells]
    vertices = out.add(502, len(points), *flat(points), form=1)
    ends = [(index(i, j), end) for i, j in cells for end in (index(i + 1, j), index(i, j + 1))]
    rows = [(out.add(110, *points[a], *points[b]), vertices, a + 1, vertices, b + 1) for a, b in ends]
    edges = out.add(504, len(rows), *flat(rows), form=1)
    shell = []
    for i, j in cells:
        corner = points[index(i, j)]
        u, v = direction(corner, points[index(i + 1, j)]), direction(corner, points[index(i, j + 1)])
        normal = direction((0, 0, 0), [u[k - 2] * v[k - 1] - u[k - 1] * v[k - 2] for k in range(3)])
        plane = out.add(190, out.add(116, *corner), out.add(123, *normal, status=DEFINITION),
                        out.add(123, *u, status=DEFINITION), form=1)
        uses = [(2 * index(i, j) + 1, 1), (2 * index(i + 1, j) + 2, 1), (2 * index(i, j + 1) + 1, 0),
                (2 * index(i, j) + 2, 0)]
        loop = out.add(508, 4, *flat((0, edges, edge, forward, 0) for edge, forward in uses), form=1)
        shell += [out.add(510, plane, 1, 1, loop, form=1), 1]
    shell_entity = out.add(514, len(cells) * listed, *shell * listed, form=1)
    return out.add(186, shell_entity, 1, voids, *[shell_entity, 0] * voids, status=status)


def solid(out, count):
    add_torus(out, math.isqrt(items("solid", count)), 1000.0, ROOT)


# A closed circle of four rational quarter arcs about the origin, of radius 1.
QUARTERS = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0)]
QUARTER_WEIGHTS = [1.0, math.sqrt(0.5)] * 4 + [1.0]
QUARTER_KNOTS = [0.0] * 3 + [q / 4 for q in (1, 1, 2, 2, 3, 3)] + [1.0] * 3


class Plate:
    """A solid plate of n x n square cells, its faces and edges read from 510s, 508s and one 504. The vertices are the
    corners of the cells, top and bottom, and then `extra` points; each line between two of them is made once."""

    def __init__(self, out, n, cell, depth, extra):
        self.out, self.n = out, n
        self.points = [(i * cell, j * cell, depth if top else 0.0) for top in (True, False) for j in range(n + 1)
                       for i in range(n + 1)]
        self.first_extra = len(self.points)
        self.points += extra
        self.vertices = out.add(502, len(self.points), *flat(self.points), form=1)
        self.rows, self.lines = [], {}
        self.bounded = []  # each surface with its loops of (edge, forward), written once every edge is known

    def corner(self, i, j, top):
        return (0 if top else (self.n + 1) ** 2) + j * (self.n + 1) + i

    def edge(self, curve, start, end):
        self.rows.append((curve, self.vertices, start + 1, self.vertices, end + 1))
        return len(self.rows)

    def line(self, a, b):
        """The edge between two vertices, made once, and whether it runs from a to b."""
        if (b, a) in self.lines:
            return self.lines[b, a], 0
        if (a, b) not in self.lines:
            self.lines[a, b] = self.edge(self.out.add(110, *self.points[a], *self.points[b]), a, b)
        return self.lines[a, b], 1

    def ring(self, x, y, z, radius, seam):
        """A closed edge round the vertical through (x, y), of quarter arcs, from and to the vertex `seam`."""
        ring_points = [(x + radius * cx, y + radius * cy, z) for cx, cy in QUARTERS]
        curve = self.out.add(126, 8, 2, 1, 1, 0, 0, *QUARTER_KNOTS, *QUARTER_WEIGHTS, *flat(ring_points), 0.0, 1.0,
                             0.0, 0.0, 1.0)
        return self.edge(curve, seam, seam), ring_points

    def flat_patch(self, corners):
        """A flat bilinear B-spline surface over four corners, in the order of a loop about its normal."""
        ends = [0.0, 0.0, 1.0, 1.0]
        return self.out.add(128, 1, 1, 1, 1, 0, 0, 1, 0, 0, *ends, *ends, *[1.0] * 4,
                            *flat(self.points[corner] for corner in (corners[0], corners[1], corners[3], corners[2])),
                            0.0, 1.0, 0.0, 1.0)

    def outline(self, corners):
        return [self.line(a, b) for a, b in zip(corners, corners[1:] + corners[:1])]

    def top(self, i, j):
        return [self.corner(i, j, True), self.corner(i + 1, j, True), self.corner(i + 1, j + 1, True),
                self.corner(i, j + 1, True)]

    def bottom(self, i, j):
        return [self.corner(i, j, False), self.corner(i, j + 1, False), self.corner(i + 1, j + 1, False),
                self.corner(i + 1, j, False)]

    def add_face(self, surface, loops):
        self.bounded.append((surface, loops))

    def add_patch(self, corners, *holes):
        """A flat face over four corners, with the loops of `holes` inside it."""
        self.add_face(self.flat_patch(corners), [self.outline(corners), *holes])

    def finish(self):
        """The four sides, each from outside (bottom left, bottom right, top right, top left), then the solid."""
        n = self.n
        for k in range(n):
            for a, b in (((k, 0), (k + 1, 0)), ((n, k), (n, k + 1)), ((n - k, n), (n - k - 1, n)),
                         ((0, n - k), (0, n - k - 1))):
                self.add_patch([self.corner(*a, False), self.corner(*b, False), self.corner(*b, True),
                                self.corner(*a, True)])
        out = self.out
        edges = out.add(504, len(self.rows), *flat(self.rows), form=1)
        shell = []
        for surface, loops in self.bounded:
            shell += [out.add(510, surface, len(loops), 1,
                              *[out.add(508, len(uses), *flat((0, edges, edge, forward, 0) for edge, forward in uses),
                                        form=1) for uses in loops], form=1), 1]
        out.add(186, out.add(514, len(shell) // 2, *shell, form=1), 1, 0, status=ROOT)


def holes(out, count):
    """A plate of n x n cells, one in four with a round hole through it, so that about one face in nine runs along a
    seam, as in a cast part. Each hole is a closed rational B-spline surface that turns once about its axis, from the
    top of the plate down, so that its normal points into the hole; its loop runs down one side of its seam and up the
    other."""
    n, cell, radius, depth = math.isqrt(items("holes", count)), 10.0, 3.0, 5.0
    holed = [(i, j) for j in range(0, n, 2) for i in range(0, n, 2)]
    plate = Plate(out, n, cell, depth,
                  [((i + 0.5) * cell + radius, (j + 0.5) * cell, z) for i, j in holed for z in (depth, 0.0)])
    holes_at = {cell: index for index, cell in enumerate(holed)}
    for j in range(n):
        for i in range(n):
            top, bottom = plate.top(i, j), plate.bottom(i, j)
            if (i, j) not in holes_at:
                plate.add_patch(top)
                plate.add_patch(bottom)
                continue
            x, y, index = (i + 0.5) * cell, (j + 0.5) * cell, holes_at[i, j]
            top_seam, bottom_seam = plate.first_extra + 2 * index, plate.first_extra + 2 * index + 1
            top_ring, top_points = plate.ring(x, y, depth, radius, top_seam)
            bottom_ring, bottom_points = plate.ring(x, y, 0.0, radius, bottom_seam)
            seam, _ = plate.line(top_seam, bottom_seam)
            hole = out.add(128, 8, 1, 2, 1, 1, 0, 0, 0, 0, *QUARTER_KNOTS, 0.0, 0.0, 1.0, 1.0, *QUARTER_WEIGHTS * 2,
                           *flat(top_points + bottom_points), 0.0, 1.0, 0.0, 1.0)
            plate.add_face(hole, [[(top_ring, 1), (seam, 1), (bottom_ring, 0), (seam, 0)]])
            plate.add_patch(top, [(top_ring, 0)])
            plate.add_patch(bottom, [(bottom_ring, 1)])
    plate.finish()


def bosses(out, count):
    """A plate of n x n cells, one in four with a round boss on it: a wall, a rational B-spline surface that turns once
    about its axis, and on it a dome that turns likewise and shrinks to a pole at its top. The loop of a wall runs along
    both sides of its seam, that of a dome up its seam to the pole and back. The circles of the edges are made of four
    arcs where the surfaces turn in three, so that the edges do not run evenly with the surfaces' parameters, as where
    one system made the surfaces and another the edges."""
    n, cell, radius, depth, height = math.isqrt(items("bosses", count)), 10.0, 3.0, 5.0, 4.0
    corner = math.sqrt(0.5)
    # A circle of three arcs: the middle control point of each lies twice as far out as its ends.
    thirds = [(math.cos(math.pi * k / 3) * (1 + k % 2), math.sin(math.pi * k / 3) * (1 + k % 2)) for k in range(7)]
    third_weights = [1.0, 0.5] * 3 + [1.0]
    third_knots = [0.0] * 3 + [q / 3 for q in (1, 1, 2, 2)] + [1.0] * 3

    bossed = [(i, j) for j in range(0, n, 2) for i in range(0, n, 2)]
    plate = Plate(out, n, cell, depth,
                  [p for i, j in bossed for p in (((i + 0.5) * cell + radius, (j + 0.5) * cell, depth),
                                                  ((i + 0.5) * cell + radius, (j + 0.5) * cell, depth + height),
                                                  ((i + 0.5) * cell, (j + 0.5) * cell, depth + height + radius))])

    def turned(x, y, profile, profile_weights, profile_knots):
        """A rational B-spline surface that turns `profile`, of (distance from the axis, height), once about the
        vertical through (x, y): u the turn, v along the profile."""
        net = [(x + r * cx, y + r * cy, z) for r, z in profile for cx, cy in thirds]
        weights = [w * pw for pw in profile_weights for w in third_weights]
        return out.add(128, 6, len(profile) - 1, 2, len(profile) - 1, 1, 0, 0, 0, 0, *third_knots, *profile_knots,
                       *weights, *flat(net), 0.0, 1.0, 0.0, 1.0)

    bosses_at = {cell: index for index, cell in enumerate(bossed)}
    for j in range(n):
        for i in range(n):
            top = plate.top(i, j)
            plate.add_patch(plate.bottom(i, j))
            if (i, j) not in bosses_at:
                plate.add_patch(top)
                continue
            x, y, index = (i + 0.5) * cell, (j + 0.5) * cell, bosses_at[i, j]
            foot, rim, pole = (plate.first_extra + 3 * index + k for k in range(3))
            foot_ring, _ = plate.ring(x, y, depth, radius, foot)
            rim_ring, _ = plate.ring(x, y, depth + height, radius, rim)
            seam, _ = plate.line(foot, rim)
            arc = plate.edge(out.add(126, 2, 2, 1, 0, 0, 0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, corner, 1.0,
                                     *plate.points[rim], x + radius, y, depth + height + radius, *plate.points[pole],
                                     0.0, 1.0, 0.0, -1.0, 0.0), rim, pole)
            wall = turned(x, y, [(radius, depth), (radius, depth + height)], [1.0, 1.0], [0.0, 0.0, 1.0, 1.0])
            top_of_dome = depth + height + radius
            dome = turned(x, y, [(radius, depth + height), (radius, top_of_dome), (0.0, top_of_dome)],
                          [1.0, corner, 1.0], [0.0, 0.0, 0.0, 1.0, 1.0, 1.0])
            plate.add_patch(top, [(foot_ring, 0)])
            plate.add_face(wall, [[(foot_ring, 1), (seam, 1), (rim_ring, 0), (seam, 0)]])
            plate.add_face(dome, [[(rim_ring, 1), (arc, 1), (arc, 0)]])
    plate.finish()


def assembly(out, count):
    def define(name, depth, members):
        return out.add(308, depth, f"{len(name)}H{name}", len(members), *members, status=DEFINITION)

    def place(definition, x, y, status=PART):
        angle = random.uniform(0, math.tau)
        c, s = math.cos(angle), math.sin(angle)
        matrix = out.add(124, c, -s, 0.0, x, s, c, 0.0, y, 0.0, 0.0, 1.0, 0.0)
        return out.add(408, definition, 0.0, 0.0, 0.0, 1.0, status=status, matrix=matrix)

    parts, units = [], []
    for n in range(max(count // 10, 1)):
        parts.append(define(f"part{n}", 0, [add_torus(out, 3, 1 + random.random(), PART)]))
        members = [place(part, 20.0 * i, 0.0) for i, part in enumerate([parts[-1], *random.choices(parts, k=9)])]
        units.append(place(define(f"unit{n}", 1, members), n % 100 * 400.0, n // 100 * 400.0))
    place(define("whole", 2, units), 0.0, 0.0, ROOT)


def wires(out, count):
    for n in range(count):
        kind, numbers = (116, 3) if n % 2 else (110, 6)
        out.add(kind, *(random.uniform(-1000, 1000) for _ in range(numbers)), status=ROOT)


def repeats(out, count):
    add_torus(out, 3, 10.0, ROOT, listed=100, voids=count)


def references(out, count, path):
    """Each file names the next by its bare name, which is looked for beside the file that names it."""
    stem = os.path.splitext(path)[0]
    parts, curve = f"{stem}-parts.igs", f"{stem}-curve.igs"

    def refer(out, name, times):
        members = [out.add(416, f"{len(name)}H{name}", form=1, status="00010000") for _ in range(times)]
        definition = out.add(308, 0, "4Hrefs", len(members), *members, status=DEFINITION)
        out.add(408, definition, 0.0, 0.0, 0.0, 1.0, status=ROOT)

    def doubling(out):
        member = out.add(110, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, status="00010000")
        for level in range(12):
            member = out.add(102, 2, member, member, status=ROOT if level == 11 else "00010000")

    write(curve, doubling)
    write(parts, lambda out: refer(out, os.path.basename(curve), 70))
    refer(out, os.path.basename(parts), count)


def patch(out, degree):
    """A flat square patch of the given degree over [0, 1]², which a face leaves to its parameter-space curves."""
    size = degree + 1
    knots = [0.0] * size + [1.0] * size
    net = [(i / degree, j / degree, 0.0) for j in range(size) for i in range(size)]
    return out.add(128, degree, degree, degree, degree, 0, 0, 1, 0, 0, *knots, *knots, *[1.0] * size**2, *flat(net),
                   0.0, 1.0, 0.0, 1.0, status="00010000")


def polygon(out, sides, centre, radius, status=PARAMETRIC):
    corners = [(centre + radius * math.cos(2 * math.pi * i / sides), centre + radius * math.sin(2 * math.pi * i / sides),
                0.0) for i in range(sides)]
    lines = [out.add(110, *corners[i], *corners[(i + 1) % sides], status=status) for i in range(sides)]
    return out.add(102, sides, *lines, status=status)


def boundary(out, surface, sides, centre, radius):
    return out.add(142, 0, surface, polygon(out, sides, centre, radius), 0, 1, status=PARAMETRIC)


def relisted(out, count):
    surface = patch(out, 1)
    outer, hole = boundary(out, surface, 4, 0.5, 0.7), boundary(out, surface, 100, 0.5, 0.25)
    out.add(144, surface, 1, count, outer, *[hole] * count, status=ROOT)


def shared(out, count, degree=1, sides=1_500):
    surface = patch(out, degree)
    loop = boundary(out, surface, sides, 0.5, 0.5)
    for _ in range(count):
        out.add(144, surface, 1, 0, loop, status=ROOT)


def dear(out, count):
    shared(out, count, degree=63, sides=100)


def closed_square(out, count, corners, status):
    """A closed linear spline round four corners, its range running round it `count` times from half way."""
    knots = [0.0, 0.0, 0.25, 0.5, 0.75, 1.0, 1.0]
    return out.add(126, 4, 1, 1, 1, 0, 0, *knots, *[1.0] * 5, *flat(corners + corners[:1]), 0.5, count + 0.5, 0.0,
                   0.0, 1.0, status=status)


def turns(out, count):
    def square(z, size=1.0, at=0.0):
        return [(at, at, z), (at + size, at, z), (at + size, at + size, z), (at, at + size, z)]

    out.add(118, closed_square(out, count, square(0.0), PART), closed_square(out, count, square(1.0), PART), 0, 0,
            status=ROOT)
    surface = patch(out, 1)
    loop = out.add(142, 0, surface, closed_square(out, count, square(0.0, 0.5, 0.25), PARAMETRIC), 0, 1,
                   status=PARAMETRIC)
    out.add(144, surface, 1, 0, loop, status=ROOT)


def listed(out, count):
    surface = patch(out, 1)
    loop = boundary(out, surface, 100, 0.5, 0.5)
    faces = [out.add(144, surface, 1, 0, loop, status=PART) for _ in range(100)]
    for n in range(count):
        definition = out.add(308, 0, f"{len(str(n)) + 3}Hdef{n}", len(faces), *faces, status=DEFINITION)
        out.add(408, definition, 10.0 * n, 0.0, 0.0, 1.0, status=ROOT)


def items(kind, count):
    """How many faces, placed parts, or lines and points an input of COUNT holds."""
    return max(math.isqrt(count), 3)**2 if kind == "solid" else max(math.isqrt(count), 1)**2 if kind in ("holes", "bosses") else max(count // 10, 1) * 10 if kind == "assembly" else count


def write(path, make):
    with open(path, "w", newline="") as directory, tempfile.TemporaryFile("w+", newline="") as parameters:
        out = Writer(directory, parameters)
        make(out)
        out.finish()


def main():
    kinds = {make.__name__: make for make in (faces, solid, holes, bosses, assembly, wires, repeats, relisted, shared,
                                                 dear, turns, listed)}
    if len(sys.argv) != 4 or sys.argv[1] not in [*kinds, "references"]:
        sys.exit(__doc__)
    random.seed(1)
    kind, count, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    write(path, lambda out: references(out, count, path) if kind == "references" else kinds[kind](out, count))


if __name__ == "__main__":
    main()
