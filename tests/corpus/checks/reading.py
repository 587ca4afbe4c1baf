"""What a host is served of a file is what the file holds, and it holds together no worse than the file does."""

import json

from harness import DONE, IN_PART, Check, expect

SUBFIGURES = (308, 408, 412, 414)

# The yardstick samples other points of the curves than we do, and either may miss the very worst one.
SAMPLING = 1.25
# In millimetres: the distance within which two points are one vertex, for a file in millimetres.
RESOLUTION = 2e-6
# Of the largest extent of the yardstick's box: how far each side of the bodies' box may lie from its side.
BOX_SLACK = 0.01


def has_its_census(bench, sample):
    done = bench.run("iges-host", "inspect", sample.path, "--json")
    expect(done.returncode in (DONE, IN_PART), f"status {done.returncode}: {done.stderr[:300]}")
    served, measured = json.loads(done.stdout), bench.measure(sample.path)
    wrong = [f"{served[kind]} {kind}, not {measured[kind]}" for kind in ("solids", "faces", "points")
             if served[kind] != measured[kind]]
    expect(not wrong, "; ".join(wrong))


def holds_together(bench, sample):
    done = bench.run("measure_brep", sample.path)
    expect(done.returncode == DONE, f"status {done.returncode}")
    served, measured = json.loads(done.stdout), bench.measure(sample.path)

    wrong = [f"{served[fault]} {fault}" for fault in ("broken_links", "unpaired_edges") if served[fault]]
    for distance in ("gap", "off_surface", "disagreement"):
        own = measured[f"max_{distance}"]
        if not served[distance] <= SAMPLING * own + RESOLUTION * max(1, measured["mm_per_unit"]):
            wrong.append(f"{distance} {served[distance]} at face {served[distance + '_face']}, in the file {own:.3g}")
    expect(not wrong, "; ".join(wrong))


def holds_its_topology(bench, sample):
    measured = bench.measure(sample.path)
    # The reader's curves may lie as far off their surfaces as the file's own do.
    off_surface = (SAMPLING * measured["max_off_surface"] + RESOLUTION * max(1, measured["mm_per_unit"]))
    done = bench.run("check_topology", sample.path, str(off_surface / measured["mm_per_unit"]))
    expect(done.returncode == DONE, f"status {done.returncode}: {done.stderr[:300]}")
    found = json.loads(done.stdout)
    expect(not found["faults"], f"{found['faults']} faults: " + "; ".join(found["told"]))


def bounds_its_bodies(bench, sample):
    """The box of the bodies holds what the yardstick measures, and reaches beyond it by little."""
    measured = bench.measure(sample.path)
    if not measured["box"]:
        return
    done = bench.run("check_topology", sample.path)
    expect(done.returncode == DONE, f"status {done.returncode}: {done.stderr[:300]}")
    found = json.loads(done.stdout)
    # What the reader leaves out is the census's to tell: a file that serves no body has no box.
    if not found["bodies"]:
        return
    served = found["box"]
    expect(served is not None, "no box")
    own = [side * measured["mm_per_unit"] for side in served]
    theirs = measured["box"]
    slack = BOX_SLACK * max(high - low for low, high in zip(theirs[:3], theirs[3:]))
    wrong = [f"{'xyz'[axis % 3]} {('low', 'high')[axis // 3]} {own[axis]:.6g}, measured {theirs[axis]:.6g}"
             for axis in range(6) if abs(own[axis] - theirs[axis]) > slack]
    expect(not wrong, "; ".join(wrong))


def builds_its_geometry(bench, sample):
    done = bench.run("build_geometry", sample.path)
    expect(done.returncode == DONE, f"status {done.returncode}: {done.stderr[:300]}")
    missing = json.loads(done.stdout)["missing"]
    expect(not missing, f"no framework geometry for {len(missing)}: {', '.join(missing[:8])}")


CHECKS = [
    Check("census", lambda sample: not sample.is_broken and not sample.holds(*SUBFIGURES), has_its_census),
    Check("brep", lambda sample: not sample.is_broken, holds_together),
    Check("geometry", lambda sample: not sample.is_broken, builds_its_geometry),
    Check("topology", lambda sample: not sample.is_broken, holds_its_topology),
    # Instances place their parts in the yardstick's box, while a body's box stays in its definition.
    Check("box", lambda sample: not sample.is_broken and not sample.holds(*SUBFIGURES), bounds_its_bodies),
]
