/*
 * Walks the faces of a body or the regions of an envelope and adds an entity for each one that can
 * be written. The three public walks differ only in how they gather their items; a FaceStage then
 * writes each with a fresh IGES_SheetBody, may replace the result by its bare surface or a bounded
 * plane, tells the host and adds it to the body. The stage shares the creator's settings, body and
 * count of items left out, so it must not outlive the creator.
 */
#include "writing/sheet_creator.h"

#include "core/diagnostics.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "korm/exchange/attribute_exporter.h"
#include "korm/kernel/brep_utils.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"
#include "topology/face_tag.h"
#include "writing/conversion_stage.h"
#include "writing/face_writer.h"

using namespace kriges;
using Id = KORMIdentifier;

namespace {

// The model-space curve of a face that has no holes.
iges_curveHandle only_boundary_of(const iges_entityHandle& face) {
  // A 144 with holes or without an outer curve falls through to the 143 test, which it cannot
  // pass, and so ends in the empty handle.
  if (const auto trimmed = handle_cast<iges_trimsurf_144>(face); trimmed && trimmed->get_n_inner_crvs() == 0)
    if (const iges_crvparsurf_142Handle outer = trimmed->get_outer_crv()) return outer->get_3D_curve();
  if (const auto bounded = handle_cast<iges_bddsurf_143>(face); bounded && bounded->get_no_of_boundaries() == 1)
    if (const iges_boundary_141Handle boundary = bounded->get_boundary(0); boundary->get_no_of_curves() > 0)
      return boundary->get_3D_curve(0);
  return {};
}

// Asks only a source of the one kind tested here. With no exporter, or when the query fails, the
// face counts as trimmed and keeps its boundaries.
bool is_whole_bspline(KORMAttributeExporter* attributes, const Id& face) {
  bool whole = false;
  return attributes && attributes->IsTarvexExporter() &&
         attributes->GetIsBSplineSurface(face, whole) == KORIResult::Ok && whole;
}

}  // namespace

// One walk over faces or regions: counts them, adds those that can be written to the body and tells the host.
class KORMIgesSheetCreator::FaceStage {
 public:
  // The count has to be known before the first item, as the stage reports progress against it.
  FaceStage(KORMIgesSheetCreator& creator, int count)
      : creator_(creator),
        observer_(Formats(creator.context_).observer_of("TrimFace")),
        stage_("TrimFace", count, 1.0, ConversionStage::Innermost) {}

  void add_face(KORMBRepExporter* source, const Id& face, int index) {
    add(face, face.GetNativeObject(), index,
        [&](IGES_SheetBody& holder) { return holder.writeFaceAsTrimmedSurface(source, face); });
  }

  void add_region(const Gk_RegionHandle& region, int index) {
    // The kernel keeps the source item's native object as a number; it is a key here, never dereferenced.
    void* progenitor =
        region ? reinterpret_cast<void*>(region->getProgenitorId()) : nullptr;  // NOLINT(performance-no-int-to-ptr)
    // A region has no identifier in the source, so an empty one stands in for the face, and the
    // progenitor is what the host gets as its key.
    const iges_entityHandle entity = add(
        Id(), progenitor, index, [&](IGES_SheetBody& holder) { return holder.writeRegionAsTrimmedSurface(region); });
    creator_.attributes_.layer_only(entity, progenitor);
  }

  // Answers for the walk as a whole: one face added is enough for true, and an empty walk gives
  // false.
  bool finish() {
    stage_.finish();
    return added_any_;
  }

 private:
  // Common path of faces and regions; `write` is the only part that differs. Returns the entity
  // that went into the body, or an empty handle if none did.
  template <class Write>
  iges_entityHandle add(const Id& face, const void* source_object, int index, Write write) {
    // Counts what is offered, iw_cface what is added, and left_out_ takes the rest: of ten faces
    // with eight added, iw_nface grows by ten, iw_cface by eight and left_out_ by two.
    ++iges_options::iw_nface;
    IGES_SheetBody holder(creator_.settings_);
    // Set only when the write returns, so an attempt that breaks off before that is still
    // unwritten.
    bool written = false;
    try_item([&] { written = write(holder); }, [] {});
    if (!written) {  // the face writer has nothing to say of a face that it refuses, the count does
      ++creator_.left_out_;
      return {};
    }

    // A whole B-spline surface is never a plane 108, so at most one of the two applies.
    iges_entityHandle entity = holder.getEntity();
    // The face covers its whole surface, so the boundaries say nothing more and the bare surface
    // goes into the body in place of the 144 or 143.
    if (is_whole_bspline(creator_.attributes_.exporter(), face))
      entity = getUntrimmedSurface(entity);
    else if (creator_.settings_.planar_sheets_as_bounded_planes)
      entity = convertToBoundedPlane(entity);

    if (entity) {
      // The host hears of the final entity, after any replacement above, and before the body
      // receives it.
      announce(source_object, entity);
      creator_.body_->addEnt(entity);
      added_any_ = true;
      ++iges_options::iw_cface;
    } else {
      ++creator_.left_out_;
      log_line("Trim face create failed");
    }
    stage_.item_done(index);
    return entity;
  }

  // A face tag reads its whole surface back, so it is made only for a host that listens.
  void announce(const void* source_object, const iges_entityHandle& entity) const {
    if (observer_.name().empty()) return;
    const auto tag = make_handle<IGES_FaceTag>();
    tag->setIGESEnttity(entity);
    observer_.setEntityCallback(source_object, tag.get());
  }

  KORMIgesSheetCreator& creator_;
  Gk_ObsWraper observer_;
  ConversionStage stage_;
  bool added_any_ = false;
};

bool KORMIgesSheetCreator::createFacesOf2DShells(KORMBRepExporter* source, const Id& body) {
  if (!source || !verify(body_)) return false;
  int count = 0;
  // Counts over all sheets of the body, since one stage spans the walk through every shell.
  KORMBRepExporterUtils::GetNumberOfFacesIn2DShellsFromBody(source, body, count);
  FaceStage stage(*this, count);
  const korm::BRepWalk walk(*source);
  for (const Id& shell : walk.sheets(body)) {
    const korm::BRepItems faces = walk.faces(shell);
    for (int i = 0; i < faces.count(); ++i) stage.add_face(source, faces.at(i), i);
  }
  return stage.finish();
}

bool KORMIgesSheetCreator::createFacesOf3DLumps(KORMBRepExporter* source, const Id& body) {
  if (!source || !verify(body_)) return false;
  KORMIdentifiers faces;
  // Gathers the faces of all lumps into one list first, so its length is the stage's total and the
  // index runs on from lump to lump.
  KORMBRepExporterUtils::GetFacesFrom3DLumpsInBody(source, body, faces);
  FaceStage stage(*this, faces.count());
  for (int i = 0; i < faces.count(); ++i) stage.add_face(source, faces[i], i);
  return stage.finish();
}

bool KORMIgesSheetCreator::createFacesOfEnvelope(const Gk_EnvelopeHandle& envelope) {
  if (!envelope || !verify(body_)) return false;
  const KORMDynamicArray<Gk_RegionHandle> regions = envelope->getRegionList();
  FaceStage stage(*this, regions.count());
  for (int i = 0; i < regions.count(); ++i) stage.add_region(regions[i], i);
  return stage.finish();
}

// Changes the plane in place: the 108 that the trimmed surface held gets the curve and is
// returned, and the 144 or 143 around it is dropped by the caller. Both parts are looked up before
// anything changes, so an entity that does not qualify comes back untouched. A 144 on a plane with
// one hole, for instance, has no only boundary and stays a 144.
iges_entityHandle KORMIgesSheetCreator::convertToBoundedPlane(const iges_entityHandle& entity) {
  constexpr int bounded_form = 1;
  const auto plane = handle_cast<iges_plane_108>(getUntrimmedSurface(entity));
  const iges_curveHandle boundary = only_boundary_of(entity);
  if (!plane || !boundary) return entity;
  plane->setBoundingCurve(boundary);
  // The form number and the curve belong together: in entity 108, form 1 is what tells a reader
  // that the plane is bounded by its curve.
  plane->set_form(bounded_form);
  return plane;
}

iges_entityHandle KORMIgesSheetCreator::getUntrimmedSurface(const iges_entityHandle& entity) {
  if (const auto trimmed = handle_cast<iges_trimsurf_144>(entity)) return trimmed->get_surface();
  if (const auto bounded = handle_cast<iges_bddsurf_143>(entity)) return bounded->get_surface();
  return {};
}
