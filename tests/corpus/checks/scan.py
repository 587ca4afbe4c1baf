"""Every sound file scans, and every broken one is refused."""

from harness import FAILED, Check, expect


def scans_with_its_census(bench, sample):
    rows = [line.split() for line in bench.host("scan", sample.path).stdout.splitlines()]
    listed = {int(row[0]): int(row[1]) for row in rows if row and row[0].isdigit()}
    expect(listed == sample.census, f"census {listed}, not {dict(sample.census)}")


def is_refused(bench, sample):
    target = bench.scratch / "target.igs"
    target.write_text("as it was")
    for command in (["scan"], ["inspect"], ["copy", target], ["translate", target]):
        error = bench.host(command[0], sample.path, *command[1:], status=FAILED).stderr
        expect(len(error.splitlines()) == 1 and sample.path.name in error, f"{command[0]} says {error!r}")
    expect(target.read_text() == "as it was" and len(list(bench.scratch.iterdir())) == 1, "the target was touched")


CHECKS = [
    Check("scan", lambda sample: not sample.is_broken, scans_with_its_census),
    Check("refuse", lambda sample: sample.is_broken, is_refused),
]
