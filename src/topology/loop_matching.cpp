// A trimming loop pairs its model-space and parameter-space curves by position only. This finds the true pairs.
//
// Each coedge is first held against its own edge: one whose parameter-space curve runs along the edge keeps it, with
// its direction set right, and the others are listed with the edges that they leave without a fit. The curves of the
// preferred space then stay in place, in their order, and those of the other space move to them: an edge goes to a
// coedge, or a parameter-space curve to an edge, only where the two fit, and a move exchanges the two holders, so that
// every edge stays with one coedge of the loop and every parameter-space curve with one coedge; one that collapses into
// a pole is content with an edge that has no curve. What finds no partner
// loses, while `reject2D_or_3D_curves` holds, the curve that is not preferred, and a coedge without a curve of the
// preferred space leaves the loop.

#include <vector>

#include "core/diagnostics.h"
#include "entities/iges_entity.h"
#include "topology/curve_fit.h"
#include "topology/face_tag.h"

bool IGES_LoopTag::reject2D_or_3D_curves = true;

namespace {

using kriges::Fit;

constexpr const char* new_match = "New Coedge/Edge match done. DE:";
constexpr const char* bad_match = "Bad Coedge/Edge match. DE:";

bool has_edge_curve(const IGES_CoedgeTag& coedge) { return coedge.edge() && coedge.edge()->curve(); }

int de_of(const IGES_EntityTag* tag) {
  const iges_entityHandle entity = tag ? tag->getIGESEntity() : iges_entityHandle();
  return entity ? entity->DE_line() : -1;
}

void logCoedgeEdgeDE(const char* message, const IGES_CoedgeTag* coedge, const IGES_EdgeTag* edge) {
  constexpr auto separator = KORMStreamFormatter::separator;
  kriges::log_line(message, separator, de_of(coedge), separator, de_of(edge));
}

// The coedges whose parameter-space curve does not run along their edge, and the edges that are left without one.
class Matcher {
 public:
  explicit Matcher(KORMCurvePreference preference) : preference_(preference) {}

  // Corrects the direction of a coedge that fits its edge, and lists one that does not.
  void examine(IGES_CoedgeTag& coedge) {
    const kriges::PCurveTrace trace(coedge);
    kriges::EdgeShape shape(coedge.edge());
    const Fit fit = shape.fit(trace);
    if (fit == Fit::Collapsed) {
      coedge.edge()->setCurve({});
    } else if (fit == Fit::None) {
      if (has_edge_curve(coedge) && listed_edges_.add(coedge.edge())) free_edges_.push_back({coedge.getEdge(), shape});
      if (coedge.pcurve() && listed_coedges_.add(&coedge)) unmatched_.push_back({&coedge, trace});
    } else if (kriges::contradicts(fit, coedge.isForward())) {
      if (preference_ == KORMCurvePreference::ModelSpace)
        coedge.pcurve()->reverse();
      else
        coedge.setSense(!coedge.isForward());
    }
  }

  int unmatched_count() const { return static_cast<int>(unmatched_.size()); }

  // The parameter-space curves stay where they are, in their order, and the edges come to them. A curve that
  // collapses into a point, as at a pole, comes last, since the edge that it holds may be another's: it needs none
  // with a curve.
  bool reassignEdgesToCoedges() {
    bool complete = true;
    for (const bool collapsed : {false, true})
      for (Unmatched& entry : unmatched_) {
        if (!entry.coedge || entry.trace.is_collapsed() != collapsed || find_edge_for(entry)) continue;
        if (collapsed && !has_edge_curve(*entry.coedge)) {
          // The edge may have come from another coedge: its vertices are found again, at the pole.
          if (entry.coedge->edge()) entry.coedge->edge()->setCurve({});
          entry.coedge = nullptr;
          continue;
        }
        logCoedgeEdgeDE(bad_match, entry.coedge, entry.coedge->edge());
        complete = false;
      }
    return complete;
  }

  // The edges stay, and the parameter-space curves come to them.
  bool reassignPCurvesToEdges() {
    bool complete = true;
    for (FreeEdge& entry : free_edges_) {
      if (find_pcurve_for(entry)) continue;
      logCoedgeEdgeDE(bad_match, entry.edge->first_coedge(), entry.edge);
      complete = false;
    }
    return complete;
  }

  // Takes from each coedge that is still unmatched the curve that is not preferred.
  void reject_unmatched_curves() {
    for (const Unmatched& entry : unmatched_) {
      if (!entry.coedge) continue;
      if (preference_ == KORMCurvePreference::ModelSpace && has_edge_curve(*entry.coedge))
        entry.coedge->setPCurve({});
      else if (entry.coedge->edge())
        entry.coedge->edge()->setCurve({});
    }
  }

 private:
  // An entry that has been matched keeps its place, with a null tag.
  struct Unmatched {
    IGES_CoedgeTag* coedge;
    kriges::PCurveTrace trace;
  };
  struct FreeEdge {
    IGES_EdgeTagHandle edge;
    kriges::EdgeShape shape;
  };

  bool find_edge_for(Unmatched& entry) {
    for (FreeEdge& candidate : free_edges_) {
      const Fit fit = candidate.edge ? candidate.shape.fit(entry.trace) : Fit::None;
      if (fit == Fit::None) continue;
      IGES_CoedgeTag& coedge = *std::exchange(entry.coedge, nullptr);
      if (kriges::contradicts(fit, coedge.isForward())) coedge.setSense(!coedge.isForward());
      if (coedge.edge() != candidate.edge) exchange_edges(coedge, candidate.edge);
      candidate.edge.reset();
      return true;
    }
    return false;
  }

  static void exchange_edges(IGES_CoedgeTag& coedge, const IGES_EdgeTagHandle& edge) {
    logCoedgeEdgeDE(new_match, &coedge, edge);
    IGES_CoedgeTag* const holder = edge->first_coedge();
    const IGES_EdgeTagHandle old_edge = coedge.getEdge();
    if (holder) holder->setEdge(old_edge);
    if (old_edge) old_edge->setCoedge(holder);
    coedge.setEdge(edge);
    edge->setCoedge(&coedge);
  }

  bool find_pcurve_for(FreeEdge& entry) {
    for (Unmatched& candidate : unmatched_) {
      const Fit fit = candidate.coedge ? entry.shape.fit(candidate.trace) : Fit::None;
      if (fit == Fit::None) continue;
      if (kriges::contradicts(fit, candidate.coedge->isForward())) {
        candidate.coedge->pcurve()->reverse();
        candidate.trace.reverse();
      }
      IGES_CoedgeTag* const holder = entry.edge->first_coedge();
      if (candidate.coedge->edge() != entry.edge) {
        logCoedgeEdgeDE(new_match, candidate.coedge, entry.edge);
        if (holder) exchange_pcurves(candidate, *holder);
      }
      if (const int index = listed_coedges_.indexOf(holder); index >= 0) unmatched_[index].coedge = nullptr;
      return true;
    }
    return false;
  }

  static void exchange_pcurves(Unmatched& entry, IGES_CoedgeTag& holder) {
    IGES_CoedgeTag& coedge = *entry.coedge;
    const KORMSequenceBaseCurveHandle pcurve = coedge.getPCurve();
    const bool sense = coedge.isForward();
    coedge.setPCurve(holder.getPCurve());
    coedge.setSense(holder.isForward());
    holder.setPCurve(pcurve);
    holder.setSense(sense);
    entry.trace = kriges::PCurveTrace(coedge);
  }

  KORMCurvePreference preference_;
  std::vector<Unmatched> unmatched_;
  std::vector<FreeEdge> free_edges_;
  KORMHashList<const IGES_CoedgeTag*> listed_coedges_;  // in the order of `unmatched_`
  KORMHashList<const IGES_EdgeTag*> listed_edges_;
};

}  // namespace

bool IGES_LoopTag::correctCoedgeEdgeMatch() {
  const auto has_curve = [](const IGES_CoedgeTagHandle& coedge) { return has_edge_curve(*coedge); };
  const auto has_pcurve = [](const IGES_CoedgeTagHandle& coedge) { return coedge->pcurve() != nullptr; };
  const bool has_curves = std::any_of(coedges_.begin(), coedges_.end(), has_curve);
  // A loop that is given in one space only has nothing to match.
  if (std::none_of(coedges_.begin(), coedges_.end(), has_pcurve)) return true;
  if (!has_curves && std::all_of(coedges_.begin(), coedges_.end(), has_pcurve)) return true;

  Matcher matcher(preference_);
  for (const IGES_CoedgeTagHandle& coedge : coedges_) matcher.examine(*coedge);
  bool complete = true;
  if (matcher.unmatched_count() > 0) {
    complete = preference_ == KORMCurvePreference::ParameterSpace ? matcher.reassignEdgesToCoedges()
                                                                  : matcher.reassignPCurvesToEdges();
    if (!complete && reject2D_or_3D_curves) matcher.reject_unmatched_curves();
  }
  // An edge that lost its curve took its ends from its coedge's parameter-space curve, which may give none.
  for (const IGES_CoedgeTagHandle& coedge : coedges_) coedge->drop_edge_without_ends();
  if (matcher.unmatched_count() == 0) return true;

  keep_coedges_with_preferred_curve();
  return complete && !coedges_.empty();
}

void IGES_LoopTag::keep_coedges_with_preferred_curve() {
  const auto lacks_curve = [&](const IGES_CoedgeTagHandle& coedge) {
    return preference_ == KORMCurvePreference::ModelSpace ? !has_edge_curve(*coedge) : !coedge->pcurve();
  };
  for (const IGES_CoedgeTagHandle& coedge : coedges_)
    if (lacks_curve(coedge)) coedge->detach();
  coedges_.removeIf(lacks_curve);
  if (face_) face_->edges_changed();
}
