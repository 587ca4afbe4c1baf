"""Subfigures, arrays and groups come through a translation with every shape in its place."""

from harness import Check, census, expect, lines_of

PLACEMENTS = (308, 408, 412, 414)
VARIANTS = [(*unit, *top_node)
            for unit in ((), ("--write", "WriteUnit=IN"))
            for top_node in ((), ("--read", "AddTopNodeForFreeParts=true"))]
COPIES = 5


def translates_in_every_variant(bench, source):
    for options in VARIANTS:
        written = bench.convert("translate", source, *options)
        bench.lint(written)
        bench.compare(source, written)


def keeps_its_placements(bench, sample):
    translates_in_every_variant(bench, sample.path)


def is_written_once_however_often_placed(bench, sample):
    tiled = bench.tile(sample.path, COPIES, "--instances")
    expect(bench.inspect(tiled)["instances"] == COPIES, "the part is not placed once for each copy")
    translates_in_every_variant(bench, tiled)

    alone = census(bench.convert("translate", sample.path))
    placed = census(bench.convert("translate", tiled))
    expect(placed[144] == alone[144], f"{placed[144]} faces written, not {alone[144]}")


def is_copied_with_every_instance(bench, sample):
    tiled = bench.tile(sample.path, COPIES, "--instances")
    written = bench.convert("copy", tiled)
    bench.lint(written)
    bench.compare(tiled, written)


def keeps_its_groups(bench, sample):
    as_groups = ("--read", "ReadProcessor=QOMS")
    written = bench.convert("translate", sample.path, *as_groups)
    before, after = (bench.inspect(path, *as_groups)["groups"] for path in (sample.path, written))
    expect(after == before, f"{after} groups, not {before}")
    bench.lint(written)
    bench.compare(bench.convert("translate", sample.path, name="ungrouped.igs"), written)


def has_groups(sample):
    return not sample.is_broken and any(line[:8] == b"     402" and line[32:40].strip() in (b"1", b"7", b"14", b"15")
                                        for line in lines_of(sample.path, b"D")[1::2])


def is_instanced(sample):
    return sample.folder == "primitives" or sample.name == "exports/halter.igs"


CHECKS = [
    Check("assembly", lambda sample: not sample.is_broken and sample.holds(*PLACEMENTS), keeps_its_placements),
    Check("instances", is_instanced, is_written_once_however_often_placed),
    Check("copy-instances", is_instanced, is_copied_with_every_instance),
    Check("groups", has_groups, keeps_its_groups),
]
