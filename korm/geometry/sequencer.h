#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "korm/base/array.h"
#include "korm/base/export.h"
#include "korm/base/handle.h"
#include "korm/base/interval.h"
#include "korm/base/point.h"

// A curve's place in a chain: its ends as it runs now, and whether that is the way it ran when it came.
struct KORMChainLink {
  KORMPoint start, end;
  bool forward = true;
};
// The ends of a curve of the plane have z = 0, so one kind of link serves both.
using Link2D = KORMChainLink;
using Link3D = KORMChainLink;

// What the sequencer needs of a curve. It is an interface: the count is that of the object that implements it.
class KORM_API KORMSequenceBaseCurve {
 public:
  // A new point that the caller owns; null for a curve without geometry.
  virtual KORMPoint* evaluate(double t) const = 0;
  virtual void reverse() = 0;
  // A fresh link for the sequencer to fill, which it owns.
  virtual KORMChainLink* initializeCurveSequencer() const = 0;
  virtual Gk_Domain getDomain() const = 0;

 protected:
  ~KORMSequenceBaseCurve() = default;
};

// One share in a counted object that is a KORMSequenceBaseCurve.
class KORMSequenceBaseCurveHandle : public KORMReferenceHandle {
 public:
  KORMSequenceBaseCurveHandle() noexcept = default;
  template <std::derived_from<KORMSequenceBaseCurve> Curve>
  KORMSequenceBaseCurveHandle(Curve* curve) noexcept : KORMReferenceHandle(curve), curve_(curve) {}
  template <std::derived_from<KORMSequenceBaseCurve> Curve>
  KORMSequenceBaseCurveHandle(const Handle<Curve>& curve) noexcept : KORMSequenceBaseCurveHandle(curve.get()) {}

  KORMSequenceBaseCurve* get() const noexcept { return IsValid() ? curve_ : nullptr; }
  KORMSequenceBaseCurve* operator->() const noexcept { return get(); }
  KORMSequenceBaseCurve& operator*() const noexcept { return *get(); }
  explicit operator bool() const noexcept { return IsValid(); }

 private:
  KORMSequenceBaseCurve* curve_ = nullptr;
};

// Curves that follow each other end to end.
class KORM_API crvChain : public KORMReferenceCount {
 public:
  bool closed() const noexcept { return closed_; }
  const KORMPoint& startPt() const noexcept { return links_.front().start; }
  const KORMPoint& endPt() const noexcept { return links_.back().end; }
  // The distance between the ends of a link; -1 past the last.
  double getLinklength(int index) const noexcept;
  // Empty past the last link.
  KORMSequenceBaseCurveHandle getLinkCurve(int index) const noexcept;

 private:
  friend class KORMCurveSequencer;
  struct Link : KORMChainLink {
    KORMSequenceBaseCurveHandle curve;
  };

  std::vector<Link> links_;
  bool closed_ = false;
};
using crvChainHandle = Handle<crvChain>;

// Orders curves of the plane or of space into chains, reversing them in place where it must. The first chain starts
// with the first curve, which keeps its direction. A curve without geometry is in no chain.
class KORM_API KORMCurveSequencer {
 public:
  using Curves = KORMDynamicArray<KORMSequenceBaseCurveHandle>;

  KORMCurveSequencer(Curves curves, double tolerance) noexcept : curves_(std::move(curves)), tolerance_(tolerance) {}

  // Forms the chains and answers how many there are.
  int order();
  // The widest gap from the end of a chain to the start of the next, and from the last back to the first.
  double gap() const noexcept;
  // Empty past the last chain.
  crvChainHandle chain(int index) const { return chains_.valueAt(index); }
  // The curves of `count` chains as one list; all of them, or from one link of the first of them on.
  Curves getFlatSeq(int first_chain, int count) const { return getPosCurve(first_chain, count, 0); }
  Curves getPosCurve(int first_chain, int count, int first_link) const;
  // Gives every curve its own direction back; that is the end of the chains.
  void resetCrvDir();

 private:
  void reverseTurnedCurves() const;

  Curves curves_;
  double tolerance_;
  KORMDynamicArray<crvChainHandle> chains_;
};
