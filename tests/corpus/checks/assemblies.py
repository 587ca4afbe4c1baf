"""Subfigures, arrays and groups come through a translation with every shape in its place."""

from harness import Check, census, expect, lines_of

PLACEMENTS = (308, 408, 412, 414)
STRUCTURE = (124, 308, 408)  # what placing a part more often may add to
# One row per variant, so that a difference in one leaves the others checked.
VARIANTS = {f"{unit_name}{top_name}": [*unit, *top_node]
            for unit_name, unit in (("", []), ("-inches", ["--write", "WriteUnit=IN"]))
            for top_name, top_node in (("", []), ("-top-node", ["--read", "AddTopNodeForFreeParts=true"]))}
COPIES = 5


def translates(options):
    def run(bench, sample):
        written = bench.convert("translate", sample.path, *options)
        bench.lint(written)
        bench.compare(sample.path, written)

    return run


def tiled_translates(options):
    def run(bench, sample):
        tiled = bench.tile(sample.path, COPIES, "--instances")
        written = bench.convert("translate", tiled, *options)
        bench.lint(written)
        bench.compare(tiled, written)

    return run


def is_written_once_however_often_placed(bench, sample):
    tiled = bench.tile(sample.path, COPIES, "--instances")
    expect(bench.inspect(tiled)["instances"] == COPIES, "the part is not placed once for each copy")

    alone = census(bench.convert("translate", sample.path))
    placed = census(bench.convert("translate", tiled, name="placed.igs"))
    copied = {kind: f"{placed[kind]}, not {alone[kind]}" for kind in alone.keys() | placed.keys()
              if kind not in STRUCTURE and placed[kind] != alone[kind]}
    expect(not copied, f"entities of the part written again: {copied}")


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


def has_placements(sample):
    return not sample.is_broken and sample.holds(*PLACEMENTS)


def is_tiled(sample):
    return sample.folder == "primitives" or sample.name == "exports/halter.igs"


def has_groups(sample):
    return not sample.is_broken and any(line[:8] == b"     402" and line[32:40].strip() in (b"1", b"7", b"14", b"15")
                                        for line in lines_of(sample.path, b"D")[1::2])


CHECKS = [
    *(Check(f"assembly{name}", has_placements, translates(options)) for name, options in VARIANTS.items()),
    Check("instances", is_tiled, is_written_once_however_often_placed),
    *(Check(f"instances{name}", is_tiled, tiled_translates(options)) for name, options in VARIANTS.items()),
    Check("copy-instances", is_tiled, is_copied_with_every_instance),
    Check("groups", has_groups, keeps_its_groups),
]
