"""What callers outside the library are offered: a read solid seen as the kernel's regions and written again region by
region, and the repair of a solid's topology."""

import json

from harness import DONE, Check, expect

SOLID = 186
# The region view gives a face its surface's span, which a face on an unbounded or analytic surface does not fill:
# only solids over spline surfaces come through it whole.
REGIONS = {"144": "exports/cube_solid.igs", "143": "exports/halter.igs"}


def writes_regions(form):
    def run(bench, sample):
        written = bench.scratch / "regions.igs"
        done = bench.run("write_regions", sample.path, written, form)
        expect(done.returncode == DONE, f"write_regions: status {done.returncode}: {done.stderr[:300]}")
        bench.lint(written)
        bench.compare(sample.path, written)

    return run


def mends(bench, sample):
    done = bench.run("repair_solids", sample.path)
    expect(done.returncode == DONE, f"repair_solids: status {done.returncode}: {done.stderr[:300]}")
    answers = json.loads(done.stdout)
    wrong = [name for name, answer in answers.items() if answer is False]
    expect(not wrong, f"{', '.join(wrong)} failed: {done.stderr[:300]}")


CHECKS = [
    *(Check(f"regions-{form}", lambda sample, name=name: sample.name == name, writes_regions(form))
      for form, name in REGIONS.items()),
    Check("repair", lambda sample: not sample.is_broken and sample.holds(SOLID), mends),
]
