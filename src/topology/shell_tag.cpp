#include "topology/shell_tag.h"

#include "core/diagnostics.h"
#include "entities/brep/iges_shell_514.h"
#include "topology/lump_tag.h"

namespace {

using Faces = IGES_ShellTag::Faces;

template <class Visit>
void for_each_coedge(const Faces& faces, Visit visit) {
  for (const IGES_FaceTagHandle& face : faces)
    for (const IGES_LoopTagHandle& loop : face->loops())
      for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) visit(*coedge);
}

// Empty when the face cannot be built. Whatever was built of it then dies, and leaves the shared edges as they were.
// The shell says nothing of it: the solid's topology check judges what is left.
IGES_FaceTagHandle build_face(const iges_entityHandle& entity, bool sense) {
  auto face = make_handle<IGES_FaceTag>(entity, sense);
  face->leave_sense_check_to_shell();
  if (!kriges::try_dropping([&] { face->InitTrimFace(); })) return {};
  return face->isValidFace() ? face : IGES_FaceTagHandle();
}

int count_repeated_senses(const Faces& faces) {
  int count = 0;
  for_each_coedge(faces, [&](const IGES_CoedgeTag& coedge) { count += coedge.repeats_partner_sense(); });
  return count;
}

// IGES runs every loop with the surface's normal, the framework with the face's. Some files hold the loops of their
// reversed faces the framework's way already; they show it by fitting their neighbours better as they are.
void run_loops_with_faces(const Faces& reversed, const Faces& all) {
  if (reversed.empty()) return;
  const auto turn_loops = [&] {
    for (const IGES_FaceTagHandle& face : reversed) face->reverse_loops();
  };
  const int conflicts_as_read = count_repeated_senses(all);
  turn_loops();
  if (count_repeated_senses(all) > conflicts_as_read) turn_loops();
}

}  // namespace

IGES_ShellTag::IGES_ShellTag(const iges_shell_514Handle& entity, IGES_LumpTag* lump) : IGES_ShellTag() {
  entity_ = entity;
  lump_ = lump;
  kriges::reset_registries();
  if (entity_) setFaceTagVector();
  // Nothing else will share these edges, and those that only a failed face used must go.
  kriges::reset_registries();
}

IGES_ShellTag::~IGES_ShellTag() { kriges::reset_registries(); }

void IGES_ShellTag::setFaceTagVector() {
  Faces reversed;
  faces_.reserve(entity_->no_of_faces());
  for (int i = 0; i < entity_->no_of_faces(); ++i) {
    Gk_ErrMgr::checkAbort();
    const bool forward = entity_->get_orientation_flag(i) != 0;
    const IGES_FaceTagHandle face = build_face(entity_->get_face(i), forward);
    if (!face) continue;
    faces_.add(face);
    if (!forward) reversed.add(face);
  }

  run_loops_with_faces(reversed, faces_);
  for_each_coedge(faces_, [](const IGES_CoedgeTag& coedge) {
    if (coedge.repeats_partner_sense()) coedge.warn_of_repeated_sense();
  });
}

IGES_LumpTagHandle IGES_ShellTag::getLump() const { return lump_.get(); }

KORMDynamicArray<IGES_EdgeTagHandle> IGES_ShellTag::getEdges() const {
  KORMHashList<IGES_EdgeTag*> distinct;
  for_each_coedge(faces_, [&](const IGES_CoedgeTag& coedge) {
    if (coedge.edge()) distinct.add(coedge.edge());
  });
  return KORMDynamicArray<IGES_EdgeTagHandle>(distinct.begin(), distinct.end());
}

void IGES_ShellTag::reverse() {
  for (const IGES_FaceTagHandle& face : faces_) {
    face->setSense(!face->isForward());
    face->reverse_loops();
  }
}

void IGES_ShellTag::unHook() {
  lump_.reset();
  for (const IGES_FaceTagHandle& face : faces_) face->unHook();
}
