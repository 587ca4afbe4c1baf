/*
 * Builds the shell tags of a solid as it is constructed, and passes moves and unhooking down to
 * them. The outer shell is added first, so it stays at index 0 with the voids after it.
 */
#include "topology/lump_tag.h"

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "entities/brep/iges_msbo_186.h"
#include "topology/topology_mover.h"

IGES_LumpTag::IGES_LumpTag(const iges_msbo_186Handle& entity) : entity_(entity) {
  if (entity_) setShellTagVector();
}

void IGES_LumpTag::setShellTagVector() {
  add_shell(entity_->getShell(), entity_->orientation() != 0);
  // A void whose shell cannot be built is left out, so there may be fewer shells than voids plus
  // one; a failure in the outer shell ends the construction.
  for (const iges_186_voidHandle& cavity : entity_->voids())
    kriges::try_dropping([&] { add_shell(cavity->shell, cavity->orientation != 0); });
}

void IGES_LumpTag::add_shell(const iges_shell_514Handle& entity, bool forward) {
  const auto shell = make_handle<IGES_ShellTag>(entity, this);
  if (!forward) shell->reverse();
  shells_.add(shell);
}

iges_entityHandle IGES_LumpTag::getIGESEntity() const { return entity_; }

// This mover lasts for one call, so lumps that share entities need the other overload.
void IGES_LumpTag::apply(const KORMMorph3D& morph) {
  kriges::TopologyMover mover(morph);
  apply(mover);
}

void IGES_LumpTag::apply(kriges::TopologyMover& mover) {
  for (const IGES_ShellTagHandle& shell : shells_)
    for (const IGES_FaceTagHandle& face : shell->faces()) mover.move(*face);

  // A vertex tag has a point of its own, so the points that will be written have not moved yet.
  if (IGES_Def::current_status != IGES_Def::Writing || !entity_) return;
  for (int i = 0; i < entity_->get_no_of_vertices(); ++i)
    if (const iges_genpoint3Handle point = entity_->getVertex(i)) mover.move(*point);
}

void IGES_LumpTag::unHook() {
  for (const IGES_ShellTagHandle& shell : shells_) shell->unHook();
}
