/*
 * Turns the surfaces and loose faces collected as elements into face tags, each held by a shell.
 * build() sends every element that has no face yet to build_element(), which either cuts the
 * surface into several faces or leaves it to createFace(). Faces and shells from elsewhere can
 * also be put in directly, and all these ways end in add_shell(), which drops the two cached
 * lists. The face and edge queries read those lists, which are gathered again at the next request.
 */
#include "topology/bodies/sheet_body.h"

#include "core/diagnostics.h"
#include "entities/iges_surface.h"
#include "geometry/surface_splitters.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/spun_split.h"
#include "topology/lump_tag.h"
#include "topology/topology_mover.h"

namespace {

using Faces = KORMDynamicArray<IGES_FaceTagHandle>;

// One face for each piece of a surface that no single framework surface can present; none for any other entity.
Faces split_into_faces(const iges_entityHandle& entity) {
  // The splitters answer in two forms. Sweeps and ruled surfaces give bare surface pieces, wrapped
  // into faces at the end, while a surface of revolution fills this list itself and leaves
  // `pieces` empty.
  Faces faces;
  KORMDynamicArray<IGES_SurfaceTagHandle> pieces;
  bool split = false;
  switch (entity->entity_id()) {
    case kriges::entity_type::tabulated_cylinder:
      split = IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(entity, pieces);
      break;
    case kriges::entity_type::ruled_surface:
      split = IGES_SurfaceTagUtil::splitRuledWithCompstCurves(entity, pieces);
      break;
    case kriges::entity_type::surface_of_revolution: split = kriges::split_spun_face(entity, faces); break;
  }
  // An empty result is what tells build_element() to make a single face over the whole entity.
  if (!split) return {};
  for (const IGES_SurfaceTagHandle& piece : pieces) faces.add(make_handle<IGES_FaceTag>(piece, entity));
  return faces;
}

}  // namespace

void Iges_SheetBody::addFace(const iges_entityHandle& entity) { elements_.add(entity); }

void Iges_SheetBody::addBaseElement(const iges_entityHandle& entity) { elements_.add(entity); }

void Iges_SheetBody::addFreeSurfaceFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity) {
  if (face) add_shell_of(face);
  // A surface that was split is not recorded here, as build() already found it among the elements.
  if (entity && entity->entity_id() == kriges::entity_type::face) elements_.add(entity);
  free_surface_ = true;
}

// The shells are shared, not copied. The entities of their faces become elements too, yet build()
// does not make them again, because it first marks the entity of every face that a shell already
// holds.
void Iges_SheetBody::addMSBOFace(const IGES_BodyTagHandle& body) {
  if (!body) return;
  for (int i = 0; i < body->getNumberOfLumps(); ++i) {
    const IGES_LumpTagHandle lump = body->getLumpAt(i);
    for (const IGES_ShellTagHandle& shell : lump->shells()) {
      add_shell(shell);
      for (const IGES_FaceTagHandle& face : shell->faces()) elements_.add(face->getIGESEntity());
    }
  }
}

// The elements stay untouched, and the shell is added even when the list is empty, so the shell
// count grows by one in any case.
void Iges_SheetBody::ProcessBadTopol(const Faces& faces) {
  const auto shell = make_handle<IGES_ShellTag>();
  for (const IGES_FaceTagHandle& face : faces) shell->addFace(face);
  add_shell(shell);
}

void Iges_SheetBody::createFace(const iges_entityHandle& entity) {
  kriges::reset_registries();
  const auto face = make_handle<IGES_FaceTag>(entity, true);
  face->InitTrimFace();
  if (!face->isValidFace()) {
    kriges::report_failed_face(entity);
    return;
  }
  // From here on the face is kept. One that failed has returned above, before its entity's data
  // could be released.
  add_shell_of(face);

  // The framework's surface carries the geometry from here on.
  if (const IGES_SurfaceTag* tag = face->surface())
    if (const iges_surfaceHandle surface = tag->getSurface()) surface->ReleaseData();
}

void Iges_SheetBody::build() {
  // Starting from the entities that already have faces lets build() run again after more elements
  // come in. With elements A, B, A and a face over A already in a shell, only B is built. An
  // element that fails is tried once in this run, and again in the next, since it left no face
  // behind.
  KORMHashList<iges_entityHandle> built;
  for (const IGES_FaceTagHandle& face : shell_faces()) built.add(face->getIGESEntity());

  // By index, as adding a face can add an element.
  for (int i = 0; i < elements_.count(); ++i) {
    // A handle of its own, not a reference into the list, which may move its storage when an
    // element is added.
    const iges_entityHandle element = elements_[i];
    if (!element || !built.add(element)) continue;
    kriges::try_item([&] { build_element(element); }, [&] { kriges::report_failed_face(element); });
  }
}

void Iges_SheetBody::build_element(const iges_entityHandle& entity) {
  // Pieces share their edges' vertices with each other, and not with whatever was built before.
  kriges::reset_registries();
  // Each valid piece gets its own shell and marks the body as a free surface. One bad piece is
  // reported without holding back the others.
  const Faces pieces = split_into_faces(entity);
  if (pieces.empty()) createFace(entity);
  for (const IGES_FaceTagHandle& piece : pieces) {
    if (piece->isValidFace())
      addFreeSurfaceFace(piece, entity);
    else
      kriges::report_failed_face(entity);
  }
}

IGES_ShellTagHandle Iges_SheetBody::GetShellFromBodyAt(int index) const { return shells_.valueAt(index); }

Faces Iges_SheetBody::getTrimFaces() const { return kriges::each_once(shell_faces()); }

int Iges_SheetBody::getNumberOfTrimFaces() const { return shell_faces().count(); }

IGES_FaceTagHandle Iges_SheetBody::getTrimFaceAt(int index) const { return shell_faces().valueAt(index); }

KORMDynamicArray<IGES_EdgeTagHandle> Iges_SheetBody::getEdges() const { return distinct_edges(); }

int Iges_SheetBody::getNumberOfEdges() const { return distinct_edges().count(); }

IGES_EdgeTagHandle Iges_SheetBody::getEdgeAt(int index) const { return distinct_edges().valueAt(index); }

// The shells are unhooked but stay listed, so their count does not change.
void Iges_SheetBody::unHook() {
  for (const IGES_ShellTagHandle& shell : shells_) shell->unHook();
  drop_elements();
}

// Answers whether there was a face to move.
bool Iges_SheetBody::move_tags(kriges::TopologyMover& mover) {
  for (const IGES_FaceTagHandle& face : shell_faces()) mover.move(*face);
  return !shell_faces().empty();
}

// The one place where `shells_` grows. Adding a shell anywhere else would leave both cached lists
// out of date.
void Iges_SheetBody::add_shell(const IGES_ShellTagHandle& shell) {
  shells_.add(shell);
  shell_faces_.reset();
  distinct_edges_.reset();
}

void Iges_SheetBody::add_shell_of(const IGES_FaceTagHandle& face) {
  const auto shell = make_handle<IGES_ShellTag>();
  shell->addFace(face);
  add_shell(shell);
}

// An unset optional means not gathered yet, which an empty list could not tell apart from a body
// without faces. The reference holds until the next add_shell().
const Faces& Iges_SheetBody::shell_faces() const {
  if (!shell_faces_) {
    Faces faces;
    for (const IGES_ShellTagHandle& shell : shells_) faces.append(shell->faces());
    shell_faces_ = std::move(faces);
  }
  return *shell_faces_;
}

// Unlike the faces, edges are cached with repeats already removed. Two faces of four edges that
// share one give 7 here, not 8.
const KORMDynamicArray<IGES_EdgeTagHandle>& Iges_SheetBody::distinct_edges() const {
  if (!distinct_edges_) {
    KORMDynamicArray<IGES_EdgeTagHandle> edges;
    for (const IGES_FaceTagHandle& face : shell_faces()) edges.append(face->edges());
    distinct_edges_ = kriges::each_once(edges);
  }
  return *distinct_edges_;
}
