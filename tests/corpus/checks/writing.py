"""A translated file is well formed and holds the shape of its source, in every form of output."""

import json
import math
from pathlib import Path

from harness import DONE, IN_PART, Check, Sample, census, expect, without_time_stamps
from placing import mirror, motion, rotation

SUBFIGURES = (308, 408, 412, 414)
SOLID = 186

FORMS = {"144": [], "143": ["TranslateSheetsAsBoundedSurface=true"], "186": ["TranslateSolidBodies=true"]}
VARIANTS = {
    **{f"preference{number}": [f"TrimCurveWritePreference={number}"] for number in (0, 1, 2, 4, 5)},
    "both-spaces": ["TrimCurveWritePreference=1", "2DCurvePreference=1", "CloseParametricLoop=true"],
    "spline-curves": ["ConvertAnalyticalCurvesToSpline=true"],
    "spline-surfaces": ["ConvertAnalyticalSurfacesToSpline=true", "TrimCurveWritePreference=2"],
    "splines": ["ConvertAnalyticalSurfacesAndCurvesToSpline=true", "TrimCurveWritePreference=2"],
    **{f"flavor{number}": [f"Flavor={number}"] for number in (1, 2, 3)},
    "inches": ["WriteUnit=IN"],
    "planes": ["TranslatePlaneAsSweep=false", "TranslateSolidSurfsAsParametricSurf=false"],
    # Curves in parameter space on surfaces written without their reference directions, and on planes written as 108s.
    "plain-pcurves": ["TranslateSolidSurfsAsParametricSurf=false", "2DCurvePreference=1"],
    **{f"planes-preference{number}": ["TranslatePlaneAsSweep=false", "2DCurvePreference=1",
                                      f"TrimCurveWritePreference={number}"] for number in (0, 1)},
    "bounded-planes": ["TranslatePlanarSheetsAsBoundedPlanes=true"],
    "attributes": ["TranslateAttributes=true", "TranslateLayersAndFilters=true"],
}

# The modes that change how faces are written: in which space a face is bounded, on which surface, as what. Every
# model file that has faces is written in each of them (in parameter space too by translate-pcurves), the primitives
# in every variant of every form.
FACE_MODES = {
    *(("144", variant) for variant in ("preference0", "preference1", "preference2", "preference4", "spline-surfaces",
                                       "splines", "bounded-planes", "planes-preference0", "planes-preference1")),
    ("143", "both-spaces"),
    ("186", "both-spaces"),
    ("186", "plain-pcurves"),
}

# write_model builds these by hand, so they do not pass through our reader.
MODELS = tuple(Sample(Path("models", name)) for name in ("bracket", "lumps", "pawn", "sheets", "mixture", "everything"))
MEASURE_TOLERANCE = 1e-4  # relative

# Moves that turn a face's parameters round or stretch them, each with a shift; a scale is uniform, since the yardstick
# measures nothing under another.
PLACEMENTS = {
    "mirrored": motion(mirror([1, 0, 0]), [40, -15, 7]),
    "scaled": motion(rotation([1, 2, 3], 50), [-20, 30, 10], scale=2.5),
    "mirrored-scaled": motion(mirror([0.3, -0.5, 1]), [5, 12, -8], scale=2.5),
}
# The face modes that a move may upset: faces bounded in model space, in both spaces, as solids, as bounded surfaces,
# and each mode that changes how faces are written. A mirror turns every face's loops round, so it meets the first
# four; a scale meets the two that bound faces alone; a mirror with a scale meets every mode that writes faces.
PLACED_MODES = {"144": FORMS["144"], "pcurves": VARIANTS["both-spaces"], "186": FORMS["186"], "143": FORMS["143"],
                **{f"{form}-{variant}": FORMS[form] + VARIANTS[variant] for form, variant in sorted(FACE_MODES)}}
PLACED = {"mirrored": ("144", "pcurves", "186", "143"), "scaled": ("144", "186"),
          "mirrored-scaled": ("pcurves", "143", *(f"{form}-{variant}" for form, variant in sorted(FACE_MODES)))}


def write_options(options):
    return [word for option in options for word in ("--write", option)]


def keeps_solids(options):
    """The JAMA flavour has no solids."""
    return "TranslateSolidBodies=true" in options and "Flavor=3" not in options


def writes_parameter_curves(options):
    """Whether the options ask for curves in parameter space beyond those that a seam needs."""
    return "2DCurvePreference=1" in options or any(
        option.startswith("TrimCurveWritePreference=") and option != "TrimCurveWritePreference=3" for option in options)


def translates(*options):
    def run(bench, sample):
        if not bench.has_geometry(sample.path):
            done = bench.run("iges-host", "translate", sample.path, bench.scratch / "out.igs", *write_options(options))
            expect(done.returncode == IN_PART, f"status {done.returncode} for a file without geometry")
            return
        written = bench.convert("translate", sample.path, *write_options(options))
        bench.lint(written)
        bench.compare(sample.path, written)
        # Curves in parameter space that a receiver places otherwise than the writer meant show when ours reads the
        # file and writes it again.
        if writes_parameter_curves(options):
            again = bench.convert("translate", written, *write_options(options), name="again.igs")
            bench.compare(sample.path, again)
        # The comparison alone would pass a solid that has become faces.
        if keeps_solids(options):
            served, solids = bench.inspect(sample.path)["solids"], census(written)[SOLID]
            expect(solids == served, f"{solids} solids, not {served}")

    return run


def copies(bench, sample):
    """What api_iges_read gives, written again by api_iges_write in the unit that was read."""
    if not bench.has_geometry(sample.path):
        bench.host("copy", sample.path, bench.scratch / "out.igs", status=IN_PART)
        return
    written = bench.convert("copy", sample.path)
    bench.lint(written)
    bench.compare(sample.path, written)


def copies_placed(bench, sample):
    """Every root placed by a matrix of its own."""
    placed = bench.tile(sample.path, 3)
    written = bench.convert("copy", placed)
    bench.lint(written)
    bench.compare(placed, written)


def translates_placed(matrix, options):
    """Every root moved by `matrix`, ahead of its own matrix."""
    def run(bench, sample):
        placed = bench.place(sample.path, matrix)
        written = bench.convert("translate", placed, *write_options(options))
        bench.lint(written)
        bench.compare(placed, written)

    return run


def is_stable(*options):
    def run(bench, sample):
        first = bench.convert("translate", sample.path, *write_options(options))
        content = without_time_stamps(first)
        bench.compare(first, bench.convert("translate", first, *write_options(options), name="again.igs"))
        repeated = bench.convert("translate", sample.path, *write_options(options))
        expect(without_time_stamps(repeated) == content, "two runs differ")

    return run


def measures_as_built(*options):
    def run(bench, model):
        written = bench.scratch / "model.igs"
        done = bench.run("write_model", model.path.name, written, *options)
        expect(done.returncode == DONE, f"status {done.returncode}")
        bench.lint(written)
        expected, measured = json.loads(done.stdout), bench.measure(written)
        if not keeps_solids(options):
            expected.update(solids=0)
            expected.pop("volume", None)
        wrong = [f"{name} {measured[name]}, not {value}" for name, value in {**expected, "unmeasured": 0}.items()
                 if not math.isclose(measured[name] or 0, value, rel_tol=MEASURE_TOLERANCE)]
        # Where the two descriptions of a boundary differ, the yardstick goes by the one in model space.
        if "parameter curves set aside" in measured["face_notes"]:
            wrong.append("parameter curves miss their model-space curves")
        expect(not wrong, "; ".join(wrong))

    return run


def is_flat_file(sample):
    return not sample.is_broken and not sample.holds(*SUBFIGURES)


def is_model_file(sample):
    return is_flat_file(sample) and sample.folder in ("primitives", "exports")


def is_primitive(sample):
    return sample.folder == "primitives"


def has_faces(sample):
    return is_model_file(sample) and sample.holds(143, 144, 186)


CHECKS = [
    Check("copy", lambda sample: not sample.is_broken, copies),
    Check("copy-placed", is_model_file, copies_placed),
    # As unplaced, the modes that change how faces are written meet only the files that have faces.
    *(Check(f"placed-{mode}-{placement}", is_model_file if mode in PLACED["mirrored"] else has_faces,
            translates_placed(PLACEMENTS[placement], PLACED_MODES[mode]))
      for placement, modes in PLACED.items() for mode in modes),
    Check("translate-144", is_flat_file, translates(*FORMS["144"])),
    Check("translate-186", is_flat_file, translates(*FORMS["186"])),
    Check("translate-143", is_model_file, translates(*FORMS["143"])),
    Check("translate-pcurves", is_model_file, translates(*VARIANTS["both-spaces"])),
    *(Check(f"translate-{form}-{variant}", has_faces if (form, variant) in FACE_MODES else is_primitive,
            translates(*FORMS[form], *VARIANTS[variant]))
      for form in FORMS for variant in VARIANTS),
    *(Check(f"retranslate-{form}", is_model_file, is_stable(*FORMS[form])) for form in ("144", "186")),
    *(Check(f"model-{form}-{variant}", lambda _: True, measures_as_built(*FORMS[form], *options), MODELS)
      for form in FORMS for variant, options in {"plain": [], **VARIANTS}.items()),
]
