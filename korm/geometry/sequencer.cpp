#include "korm/geometry/sequencer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <tuple>

namespace {

// One end of one of the curves.
struct End {
  int curve;
  bool is_start;
};

// The ends of the curves that are in no chain yet, sorted into cells of twice the tolerance: those near a point then
// lie in its own cell or, along each axis, in one neighbour.
class LooseEnds {
 public:
  LooseEnds(std::vector<std::optional<KORMChainLink>> links, double tolerance)
      : links_(std::move(links)), tolerance_(std::max(tolerance, Gk_Def::FuzzReal)) {
    for (int curve = 0; curve < static_cast<int>(links_.size()); ++curve)
      if (links_[curve])
        for (const End end : {End{curve, true}, End{curve, false}}) entries_.push_back({cell_of(place(end), 0), end});
    std::stable_sort(entries_.begin(), entries_.end());
  }

  // Empty for a curve that has been taken, or has no geometry.
  std::optional<KORMChainLink> take(int curve) { return std::exchange(links_[curve], std::nullopt); }

  // The best end within the tolerance of `point`; `wants_start` is the kind that needs no reversal.
  std::optional<End> find(const KORMPoint& point, bool wants_start) const {
    std::optional<End> best;
    const Cell low = cell_of(point, -tolerance_), high = cell_of(point, tolerance_);
    for (std::int64_t x = low[0]; x <= high[0]; ++x)
      for (std::int64_t y = low[1]; y <= high[1]; ++y) {
        const Entry first{{x, y, low[2]}, {}}, last{{x, y, high[2]}, {}};
        for (auto entry = std::lower_bound(entries_.begin(), entries_.end(), first);
             entry != entries_.end() && !(last < *entry); ++entry) {
          const End end = entry->end;
          if (!links_[end.curve] || !place(end).IsWithinTolerance(point, tolerance_)) continue;
          if (!best || rank(end, point, wants_start) < rank(*best, point, wants_start)) best = end;
        }
      }
    return best;
  }

 private:
  using Cell = std::array<std::int64_t, 3>;
  struct Entry {
    Cell cell;
    End end;
    bool operator<(const Entry& other) const noexcept { return cell < other.cell; }
  };

  const KORMPoint& place(const End& end) const noexcept {
    return end.is_start ? links_[end.curve]->start : links_[end.curve]->end;
  }

  Cell cell_of(const KORMPoint& point, double shift) const noexcept {
    constexpr double farthest = 1e15;
    Cell cell;
    for (int axis = 0; axis < 3; ++axis) {
      const double steps = std::floor((point[axis] + shift) / (2 * tolerance_));
      cell[axis] = static_cast<std::int64_t>(steps < farthest ? std::max(steps, -farthest) : farthest);
    }
    return cell;
  }

  // A curve that comes back to the point goes first, since the chain may not pass here again. Then the nearest, where
  // the distances differ by more than noise; then what keeps the given directions and order.
  std::tuple<bool, double, bool, int> rank(const End& end, const KORMPoint& point, bool wants_start) const noexcept {
    const bool leads_away = !place({end.curve, !end.is_start}).IsWithinTolerance(point, tolerance_);
    return {leads_away, std::max(place(end).DistanceTo(point), tolerance_ / 100), end.is_start != wants_start,
            end.curve};
  }

  std::vector<std::optional<KORMChainLink>> links_;
  double tolerance_;
  std::vector<Entry> entries_;
};

std::optional<KORMChainLink> link_of(const KORMSequenceBaseCurveHandle& curve) {
  if (!curve) return std::nullopt;
  const Gk_Domain domain = curve->getDomain();
  const std::unique_ptr<const KORMPoint> start(curve->evaluate(domain.low())), end(curve->evaluate(domain.high()));
  if (!start || !end) return std::nullopt;
  const std::unique_ptr<const KORMChainLink> fresh(curve->initializeCurveSequencer());
  KORMChainLink link = fresh ? *fresh : KORMChainLink();
  link.start = *start;
  link.end = *end;
  return link;
}

void turn(KORMChainLink& link) noexcept {
  std::swap(link.start, link.end);
  link.forward = !link.forward;
}

}  // namespace

double crvChain::getLinklength(int index) const noexcept {
  return getLinkCurve(index) ? links_[index].start.DistanceTo(links_[index].end) : -1;
}

KORMSequenceBaseCurveHandle crvChain::getLinkCurve(int index) const noexcept {
  return index >= 0 && index < static_cast<int>(links_.size()) ? links_[index].curve : KORMSequenceBaseCurveHandle();
}

int KORMCurveSequencer::order() {
  resetCrvDir();
  std::vector<std::optional<KORMChainLink>> links;
  links.reserve(curves_.size());
  for (const KORMSequenceBaseCurveHandle& curve : curves_) links.push_back(link_of(curve));
  LooseEnds loose(std::move(links), tolerance_);

  // Adds links at the end of a chain or, while the list is turned round, before its start.
  const auto extend = [&](std::vector<crvChain::Link>& chain, bool onwards) {
    while (const std::optional<End> next = loose.find(onwards ? chain.back().end : chain.back().start, onwards)) {
      chain.push_back({*loose.take(next->curve), curves_[next->curve]});
      if (next->is_start != onwards) turn(chain.back());
    }
  };

  KORMDynamicArray<crvChainHandle> chains;
  for (int seed = 0; seed < curves_.count(); ++seed) {
    const std::optional<KORMChainLink> link = loose.take(seed);
    if (!link) continue;
    const crvChainHandle chain = make_handle<crvChain>();
    std::vector<crvChain::Link>& members = chain->links_;
    members.push_back({*link, curves_[seed]});
    extend(members, true);
    if (!chains.empty()) {
      std::reverse(members.begin(), members.end());
      extend(members, false);
      // A later chain runs on from the one before it.
      const KORMPoint& reached = chains.back()->endPt();
      if (members.front().end.DistanceTo(reached) + tolerance_ < members.back().start.DistanceTo(reached))
        std::for_each(members.begin(), members.end(), turn);
      else
        std::reverse(members.begin(), members.end());
    }
    chain->closed_ = chain->startPt().IsWithinTolerance(chain->endPt(), tolerance_);
    chains.add(chain);
  }

  chains_ = std::move(chains);
  reverseTurnedCurves();
  return chains_.count();
}

double KORMCurveSequencer::gap() const noexcept {
  double widest = 0;
  for (int i = 0; i < chains_.count(); ++i)
    widest = std::max(widest, chains_[i]->endPt().DistanceTo(chains_[(i + 1) % chains_.count()]->startPt()));
  return widest;
}

auto KORMCurveSequencer::getPosCurve(int first_chain, int count, int first_link) const -> Curves {
  Curves curves;
  for (int index = first_chain; index - first_chain < count && chains_.hasIndex(index); ++index) {
    const std::vector<crvChain::Link>& links = chains_[index]->links_;
    for (std::size_t i = index == first_chain ? first_link : 0; i < links.size(); ++i) curves.add(links[i].curve);
  }
  return curves;
}

void KORMCurveSequencer::resetCrvDir() {
  reverseTurnedCurves();
  chains_.clear();
}

void KORMCurveSequencer::reverseTurnedCurves() const {
  for (const crvChainHandle& chain : chains_)
    for (const crvChain::Link& link : chain->links_)
      if (!link.forward) link.curve->reverse();
}
