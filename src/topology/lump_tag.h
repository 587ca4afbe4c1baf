#pragma once

#include "topology/shell_tag.h"

namespace kriges {
class TopologyMover;
}

// A manifold solid 186: its outer shell, then its voids.
class KRIGES_API IGES_LumpTag : public IGES_EntityTag, public kriges::LinkTarget {
 public:
  using Shells = KORMDynamicArray<IGES_ShellTagHandle>;

  // Builds everything below it.
  explicit IGES_LumpTag(const iges_msbo_186Handle& entity);

  iges_entityHandle getIGESEntity() const override;
  bool isSolid() const { return true; }

  const Shells& shells() const { return shells_; }
  Shells getShells() const { return shells_; }
  int getNumberOfShells() const { return shells_.count(); }
  IGES_ShellTagHandle getShellAt(int index) const { return shells_.valueAt(index); }

  // Moves every surface, curve and point once. Lumps that share entities share one mover.
  void apply(const KORMMorph3D& morph);
  void apply(kriges::TopologyMover& mover);
  void unHook();
  void dump(KORMStreamFormatter&) const {}

 protected:
  IGES_LumpTag() = default;
  void setShellTagVector();
  iges_msbo_186Handle getEnt() const { return entity_; }

 private:
  void add_shell(const iges_shell_514Handle& entity, bool forward);

  iges_msbo_186Handle entity_;
  Shells shells_;
};
