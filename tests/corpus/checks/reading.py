"""What a host is served of a file is what the file holds, and it holds together no worse than the file does."""

import json

from harness import DONE, IN_PART, Check, expect

SUBFIGURES = (308, 408, 412, 414)

# The yardstick samples other points of the curves than we do, and either may miss the very worst one.
SAMPLING = 1.25
# In millimetres: the distance within which two points are one vertex, for a file in millimetres.
RESOLUTION = 2e-6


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
]
