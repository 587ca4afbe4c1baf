#include "entities/build_bounds.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/surfaces/support.h"
#include "entities/type_sets.h"
#include "file/iges_scan.h"

namespace kriges {
namespace {

// Coedges that a curve builds, and how many of them a face has built before.
struct Coedges {
  std::int64_t built = 0;
  std::int64_t repeated = 0;

  Coedges& operator+=(const Coedges& more) {
    built += more.built;
    repeated += more.repeated;
    return *this;
  }
};

// The curves that a build meets, and whether each is new to the read: no face that the read admitted has built it,
// nor has this build met it yet. A composite's members that carry its own pointer, as the lines made of copious data
// do, are part of it. The marks of what was met go when the build has been counted.
class CurvesMet {
 public:
  explicit CurvesMet(iges_scan& scan) : scan_(scan) {}
  CurvesMet(const CurvesMet&) = delete;
  CurvesMet& operator=(const CurvesMet&) = delete;
  ~CurvesMet() { set_aside(0); }

  Coedges along(const iges_curve* curve) { return along(curve, 0, false); }
  // How many have been met; those met after the first `count` of them can be set aside, to count another space of
  // a boundary as if they had not been met, and then rejoined.
  std::size_t count() const { return met_.size(); }
  void set_aside(std::size_t from) { mark(from, met_.size(), false); }
  void rejoin(std::size_t from, std::size_t to) { mark(from, to, true); }
  // Those met are built now.
  void keep() const {
    for (const int de : met_) scan_.mark_built(de);
  }

 private:
  Coedges along(const iges_curve* curve, int holder, bool is_holder_new) {
    if (!curve) return {};
    const int de = curve->DE_line();
    const bool is_new = de == holder ? is_holder_new : meets_first(de);
    if (curve->entity_id() != entity_type::composite_curve) return {1, is_new ? 0 : 1};
    Coedges count;
    for (const iges_curveHandle& member : static_cast<const iges_compcur_102&>(*curve).members())
      count += along(member.get(), de, is_new);
    return count;
  }

  // A curve that stands for no entry of the file may be anything, and counts as built before.
  bool meets_first(int de) {
    if (!scan_.IsValidDE(de)) return false;
    ScannedEntry& entry = scan_.entry(de);
    if (entry.is_built || entry.is_met) return false;
    entry.is_met = true;
    met_.push_back(de);
    return true;
  }

  void mark(std::size_t from, std::size_t to, bool is_met) {
    for (std::size_t i = from; i < to; ++i) scan_.entry(met_[i]).is_met = is_met;
  }

  iges_scan& scan_;
  std::vector<int> met_;
};

// What building an entity's faces once more takes of the read.
class BuildCost {
 public:
  explicit BuildCost(iges_scan& scan) : met_(scan) {}

  void add(const iges_entity& entity) {
    switch (entity.entity_id()) {
      case entity_type::trimmed_surface: add(static_cast<const iges_trimsurf_144&>(entity)); break;
      case entity_type::bounded_surface: add(static_cast<const iges_bddsurf_143&>(entity)); break;
      case entity_type::face: add(static_cast<const iges_face_510*>(&entity)); break;
      case entity_type::shell: add(static_cast<const iges_shell_514*>(&entity)); break;
      case entity_type::solid: add(static_cast<const iges_msbo_186&>(entity)); break;
      default: break;
    }
  }

  int faces = 0;
  Coedges coedges;
  std::int64_t evaluations = 0;
  // The curves of what is admitted count as built.
  void keep() const { met_.keep(); }

 private:
  // A boundary builds a coedge for each of its curves in whichever space has more. Each space is met on its own, so
  // that a curve that serves in both counts once.
  Coedges in_larger_space(std::initializer_list<std::span<const iges_curve* const>> spaces) {
    Coedges larger;
    const std::size_t first = met_.count();
    for (const std::span<const iges_curve* const> curves : spaces) {
      const std::size_t from = met_.count();
      Coedges count;
      for (const iges_curve* curve : curves) count += met_.along(curve);
      if (count.built > larger.built || (count.built == larger.built && count.repeated > larger.repeated))
        larger = count;
      met_.set_aside(from);
    }
    met_.rejoin(first, met_.count());
    return larger;
  }

  // For each curve that a face gives only in parameter space, a host fits its image in model space on the surface.
  void add(const iges_trimsurf_144& face) {
    ++faces;
    std::int64_t images = 0;
    const auto add_boundary = [&](const iges_crvparsurf_142Handle& boundary) {
      if (!boundary) return;
      const iges_curve *model = boundary->get_3D_curve().get(), *parameters = boundary->get_2D_curve().get();
      coedges += in_larger_space({{&model, 1}, {&parameters, 1}});
      if (coedges_along(model) == 0) images += coedges_along(parameters);
    };
    add_boundary(face.get_outer_crv());
    for (int i = 0; i < face.get_n_inner_crvs(); ++i) add_boundary(face.get_inner_crv(i));
    evaluations += images * limits::fit_samples * control_points_per_evaluation(*face.get_surface());
  }

  void add(const iges_bddsurf_143& face) {
    ++faces;
    for (int b = 0; b < face.get_no_of_boundaries(); ++b)
      for (const iges_141_dataHandle& entry : face.get_boundary(b)->curves()) {
        const iges_curve* model = entry->model_curve.get();
        std::vector<const iges_curve*> images;
        for (const iges_curveHandle& image : entry->parameter_curves) images.push_back(image.get());
        coedges += in_larger_space({{&model, 1}, images});
      }
  }

  // An edge along a composite builds the curve of all its members, as a loop of them would; one without a curve
  // still builds its coedge.
  void add(const iges_face_510* face) {
    if (!face) return;
    ++faces;
    for (const iges_loop_508Handle& loop : face->loops())
      for (int i = 0; loop && i < loop->no_of_edges(); ++i) {
        if (!loop->isEdge(i)) continue;
        const Coedges count = met_.along(loop->get_EdgeCurve(i).get());
        coedges += count.built > 0 ? count : Coedges{1, 1};
      }
  }

  void add(const iges_shell_514* shell) {
    if (!shell) return;
    for (const iges_514_dataHandle& use : shell->face_uses()) add(use->face.get());
  }

  void add(const iges_msbo_186& solid) {
    add(solid.getShell().get());
    for (int i = 0; i < solid.get_n_void_shells(); ++i) add(solid.get_void_shell(i).get());
  }

  CurvesMet met_;
};

void report_faces(const char* what, int de) {
  log_line("Ignoring a ", what, " that takes the file past ", limits::faces_per_entity,
           " faces for each entity. DE: ", de);
}

void report_coedges(const char* what, int de) {
  log_line("Ignoring a ", what, " that takes the file past ", limits::coedges_per_entity,
           " coedges for each entity. DE: ", de);
}

void report_evaluations(const char* what, int de) {
  log_line("Ignoring a ", what, " whose surface the file would evaluate too often. DE: ", de);
}

}  // namespace

std::int64_t coedges_along(const iges_curve* curve) {
  if (!curve) return 0;
  if (curve->entity_id() != entity_type::composite_curve) return 1;
  std::int64_t count = 0;
  for (const iges_curveHandle& member : static_cast<const iges_compcur_102&>(*curve).members())
    count += coedges_along(member.get());
  return count;
}

int faces_of(const iges_entity& entity) {
  switch (entity.entity_id()) {
    case entity_type::trimmed_surface:
    case entity_type::bounded_surface:
    case entity_type::face: return 1;
    case entity_type::shell: return static_cast<const iges_shell_514&>(entity).no_of_faces();
    case entity_type::solid: return static_cast<const iges_msbo_186&>(entity).face_count();
    default: return 0;
  }
}

bool admit_build(iges_scan& scan, const iges_entity& entity, const char* what) {
  BuildCost cost(scan);
  cost.add(entity);
  Expansions& budgets = scan.build_budgets();
  const int de = entity.DE_line();
  if (!budgets.faces.admits(cost.faces)) {
    report_faces(what, de);
    return false;
  }
  if (!budgets.coedges.admits(cost.coedges.repeated)) {
    report_coedges(what, de);
    return false;
  }
  if (!budgets.evaluations.admits(cost.evaluations)) {
    report_evaluations(what, de);
    return false;
  }
  budgets.faces.taken += cost.faces;
  budgets.coedges.taken += cost.coedges.repeated;
  budgets.coedges_built += cost.coedges.built;
  budgets.evaluations.taken += cost.evaluations;
  cost.keep();
  return true;
}

bool admit_faces(iges_scan& scan, int count, const char* what, int de) {
  if (count >= 0 && scan.build_budgets().faces.take(count)) return true;
  report_faces(what, de);
  return false;
}

bool admit_coedges(iges_scan& scan, std::int64_t count, const char* what, int de) {
  Expansions& budgets = scan.build_budgets();
  if (count < 0 || !budgets.coedges.take(count)) {
    report_coedges(what, de);
    return false;
  }
  budgets.coedges_built += count;
  return true;
}

bool admit_evaluations(iges_scan& scan, std::int64_t count, const char* what, int de) {
  if (count >= 0 && scan.build_budgets().evaluations.take(count)) return true;
  report_evaluations(what, de);
  return false;
}

}  // namespace kriges
