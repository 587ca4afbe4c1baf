/*
 * Writes the bodies of a source model into the IGES document and reports how fully that went.
 * ImportBodies fixes the settings for the whole run, then ImportBody takes each body through its
 * lumps, sheets, wires and acorns in turn. Those steps hand the work to a creator, put the
 * resulting body tag in `created_` and record in `outcome_` what was written, left out, cut or
 * lost. Lumps go out as solids when these read back closed, and otherwise as faces if the settings
 * allow it. The document receives the bodies after the loop over them has ended.
 */
#include "writing/brep_importer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/iges_def.h"
#include "core/option_doc.h"
#include "document/document_tag.h"
#include "document/option_transfer.h"
#include "document/seams.h"
#include "entities/iges_entity.h"
#include "korm/base/errors.h"
#include "korm/kernel/brep_utils.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"
#include "topology/coedge_tag.h"
#include "topology/edge_tag.h"
#include "writing/acorn_creator.h"
#include "writing/brep_creator.h"
#include "writing/conversion_stage.h"
#include "writing/sheet_creator.h"
#include "writing/summary.h"
#include "writing/wire_creator.h"

using namespace kriges;

namespace {

void begin_phase() {
  IGES_Def::current_status = IGES_Def::Writing;
  IGES_OptionDoc::ImportPhase.setMax(Gk_ObsWraper::no_total);
}

void end_surface_phases() {
  IGES_OptionDoc::ImportSurfacePhase.setOver();
  IGES_OptionDoc::ImportPhase.setOver();
}

// An edge without a coedge, without a partner, or with a coedge that is its own partner has one
// side at most. The border edge of an open shell fails this way.
bool has_two_sides(const IGES_EdgeTagHandle& edge) {
  const IGES_CoedgeTagHandle coedge = edge->getCoedge();
  const IGES_CoedgeTagHandle partner = coedge ? coedge->getPartner() : IGES_CoedgeTagHandle();
  return partner && partner.get() != coedge.get();
}

// Reads the written solid back, as a receiver would.
bool is_closed(IGES_BodyTag& solid) {
  // The edges are asked for after preprocessing, and a failed preprocessing counts as not closed.
  // all_of is true for an empty list, so a solid without edges passes the edge test.
  solid.Preprocess();
  const KORMDynamicArray<IGES_EdgeTagHandle> edges = solid.getEdges();
  return !solid.preprocess_failed() && std::all_of(edges.begin(), edges.end(), has_two_sides);
}

}  // namespace

// While it lives, the importer writes with the settings that the options give when the import begins, in the unit of
// the file.
class KORMIgesBRepImporter::Importing {
 public:
  // Puts the new settings in place and keeps the earlier ones, which the destructor restores. An
  // import started within another thus gives the outer one its settings back.
  Importing(KORMIgesBRepImporter& importer, const Gk_ImportContext& context)
      : importer_(importer), outer_(std::exchange(importer.importing_, settings_of(importer, context))) {}
  // A copy would restore the settings a second time, at the end of its own life.
  Importing(const Importing&) = delete;
  Importing& operator=(const Importing&) = delete;
  ~Importing() { importer_.importing_ = outer_; }

 private:
  static WriteSettings settings_of(const KORMIgesBRepImporter& importer, const Gk_ImportContext& context) {
    WriteSettings settings = WriteSettings::read();
    // Without a document or a source document, the scale stays as WriteSettings::read gave it.
    if (importer.document_ && context.source())
      settings.unit_scale = importer.document_->scale_from_unit_of(*context.source());
    return settings;
  }

  KORMIgesBRepImporter& importer_;
  // Empty when no import was running before this one.
  std::optional<WriteSettings> outer_;
};

Handle<KORMImportRepresentation> kriges::make_brep_importer(IGES_DocumentTag& document) {
  return make_handle<KORMIgesBRepImporter>(&document);
}

KORMIgesBRepImporter::KORMIgesBRepImporter(IGES_DocumentTag* document)
    : KORMDefaultBRepImporter(document), document_(document) {}

KORIResult KORMIgesBRepImporter::ProcessUserOptions() { return applyWriteOptions(this); }

KORIResult KORMIgesBRepImporter::SetExporterOptions(KORMExportRepresentation* source) {
  return setWritePreprocessOptions(source);
}

KORIResult KORMIgesBRepImporter::Import(KORMExportRepresentation* source) {
  if (!source) return KORIResult::Unexpected;
  if (document_) document_->SetUnitString();
  // The null context has ImportBodies build one from the two documents.
  return ImportBodies(source, nullptr);
}

KORIResult KORMIgesBRepImporter::FillSummary() {
  if (!document_) return KORIResult::Failure;
  // An importer without such a summary is no failure; there is just nothing to fill.
  if (KORMDefaultImporterSummary* summary = kriges::summary_of(*this)) {
    // Counts solids 186, one for each volume written, not source bodies: a body with two lumps of
    // one volume each adds 2.
    summary->AddItem("Solid Bodies", iges_options::iw_cmsbo);
    summary->AddItem("Sheet Bodies", iges_options::iw_cface);
    summary->AddItem("Wire Bodies", iges_options::iw_ccurve);
    summary->AddItem("Acorn Bodies", iges_options::iw_cpt);
  }
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepImporter::AddBodyToDocument(void* body_tag) {
  return document_ && document_->AddBody(body_tag) ? KORIResult::Ok : KORIResult::Failure;
}

IGES_BodyTag* KORMIgesBRepImporter::getBodyTagAt(int index) const { return created_.valueAt(index); }

KORIResult KORMIgesBRepImporter::ImportBodies(KORMExportRepresentation* representation, Gk_ImportContext* context) {
  // The cast gives null for a null representation as well as for one of another kind, so one test
  // covers both.
  auto* source = dynamic_cast<KORMBRepExporter*>(representation);
  if (!source || source->GetType() != korm::rep_type::brep) return KORIResult::Failure;
  // Declared outside the block below because `context` may point into it until the function
  // returns.
  std::optional<Gk_ImportContext> own_context;
  if (!context) {
    if (!document_ || !source->GetDocument()) return KORIResult::Failure;
    context = &own_context.emplace(document_, source->GetDocument());
  }
  const KnownFormats known_formats(context);
  // Needs its name: an unnamed object would end with this statement, and the settings would be
  // gone before the first body is written.
  const Importing importing(*this, *context);

  int count = 0;
  // An int, so that the results of the bodies can be joined with `|`. A failed body is remembered
  // here and does not stop those after it.
  int total = source->GetNumberOfBodies(count);
  bool all_written = true;
  ConversionStage stage("Body", count, 1.0, ConversionStage::HasStages);
  // The max keeps a negative count from making the reserved size smaller than what is there.
  created_.reserve(created_.size() + std::max(count, 0));
  for (int i = 0; i < count; ++i) {
    Id body;
    source->GetBodyAt(i, body);
    // The steps below only set flags, so what one body left must be cleared before the next.
    outcome_ = {};
    total |= ImportBody(source, body, context);
    all_written &= outcome_.in_full();
    stage.item_done(i);
    KORMCallbackShared::IsAborted();
  }
  stage.finish();

  // Runs before the result is looked at: bodies that were made reach the document even when
  // another one failed.
  if (document_) document_->reserveSolids(created_.count());
  for (const IGES_BodyTagHandle& made : created_) AddBodyToDocument(made.get());
  // An error outranks the other answers. If three bodies raise no error but one of them was not
  // written in full, the answer is Partial.
  if (total != KORIResult::Ok) return total;
  if (count <= 0) return KORIResult::NothingToTranslate;
  return all_written ? KORIResult::Ok : KORIResult::Partial;
}

KORIResult KORMIgesBRepImporter::ImportBody(KORMBRepExporter* source, const Id& body, Gk_ImportContext* context) {
  if (!source || !context) return KORIResult::Failure;
  // The results are joined instead of returned early, so a failure with the lumps still lets the
  // sheets, wires and acorns be written, and PostprocessBody is still called.
  int result = source->PreprocessBody(body);
  result |= ImportLumps(body, source, context);
  result |= ImportSheets(body, source, context);
  result |= ImportWires(body, source, context);
  result |= ImportAcorns(body, source, context);
  result |= ImportOtherItems(body, source, context);
  return result | source->PostprocessBody(body);
}

KORIResult KORMIgesBRepImporter::ImportLumps(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) {
  if (!source) return KORIResult::Failure;
  // Stays -1 if the call does not set it, which reads as no lumps.
  int count = -1;
  const KORIResult result = source->GetNumberOfLumpsFromBody(body, count);
  if (count <= 0) return KORIResult::Ok;
  if (result.IsFailure()) return result;

  // The richest form that the context accepts wins: solids, then faces, then wires. If it accepts
  // none, the lumps are noted as left out, which is not an error.
  const Formats formats(context);
  if (formats.ask(Gk_ImportMachine::filterForTplgy)) return ImportLumpsAsSolid(body, source, context);
  if (formats.ask(Gk_ImportMachine::adapterForTplgyToTrim)) return ImportLumpsAsTrim(body, source, context);
  if (formats.ask(Gk_ImportMachine::adapterForTplgyToWire)) return ImportLumpsAsWire(body, source, context);
  outcome_.left_out = true;
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepImporter::ImportLumpsAsSolid(const Id& body, KORMBRepExporter* source,
                                                    Gk_ImportContext* context) {
  begin_phase();
  KORMIgesBRepCreator creator(source, context, settings());
  creator.createBody(body);
  const IGES_BodyTagHandle solids = creator.getBodyTag();
  // The creator raised iw_cmsbo once for each entity it added, so this is the amount to take back
  // if the solids are dropped.
  const int counted = solids->getNumEnt();
  KORIResult result = KORIResult::Ok;
  // is_complete goes first: a gap already known spares reading the solid back. Neither test
  // replaces the other, since a solid that lacks a part can still have two sides at every edge.
  if (creator.is_complete() && is_closed(*solids)) {
    created_.add(solids);
    note(*solids);
  } else {
    iges_options::iw_cmsbo -= counted;  // they are not written after all
    if (!settings().writes_faces) return KORIResult::Failure;
    // Starts again from the source body; nothing of the rejected solids is used, and they do not
    // enter `created_`.
    result = ImportLumpsAsTrim(body, source, context);
  }
  end_surface_phases();
  return result;
}

KORIResult KORMIgesBRepImporter::ImportLumpsAsTrim(const Id& body, KORMBRepExporter* source,
                                                   Gk_ImportContext* context) {
  return import_faces(Faces::OfLumps, body, source, context);
}

KORIResult KORMIgesBRepImporter::ImportSheets(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) {
  // Without this, a body that has no sheets would be noted as having lost them, or left them out,
  // and an empty body tag would be kept. A null source goes on to import_faces.
  if (source && korm::BRepWalk(*source).sheets(body).count() == 0) return KORIResult::Ok;
  return import_faces(Faces::OfSheets, body, source, context);
}

KORIResult KORMIgesBRepImporter::import_faces(Faces which, const Id& body, KORMBRepExporter* source,
                                              Gk_ImportContext* context) {
  // Faces that the settings exclude are noted as left out; the call itself succeeds.
  if (!settings().writes_faces) {
    outcome_.left_out = true;
    return KORIResult::Ok;
  }
  if (!source || !context) return KORIResult::Failure;
  begin_phase();
  KORMIgesSheetCreator creator(source, context, settings());
  if (which == Faces::OfLumps)
    creator.createFacesOf3DLumps(source, body);
  else
    creator.createFacesOf2DShells(source, body);
  for (const iges_entityHandle& face : creator.getBodyTag()->getElements()) creator.attributes().with_layer(face, body);
  // Uses `|=` because one body can come here twice, for its lumps and for its sheets, and a cut in
  // the first must survive the second.
  outcome_.cut |= creator.left_out() > 0;
  keep(creator.getBodyTag(), body, *source);
  end_surface_phases();
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepImporter::ImportWires(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) {
  begin_phase();
  if (!source || !context) return KORIResult::Failure;
  const korm::BRepWalk walk(*source);
  const korm::BRepItems wires = walk.wires(body);
  if (wires.count() == 0) return KORIResult::Ok;
  if (!Formats(context).ask(Gk_ImportMachine::filterForWire)) {
    outcome_.left_out = true;
    return KORIResult::Ok;
  }

  // A member, so the edges of the previous body have to go first. The edges of all the body's
  // wires are then written together into one body tag.
  wire_edges_.clear();
  for (const Id& wire : wires)
    for (const Id& edge : walk.edges(wire)) wire_edges_.add(edge);
  import_edges(wire_edges_, body, *source, *context);
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepImporter::ImportLumpsAsWire(const Id& body, KORMBRepExporter* source,
                                                   Gk_ImportContext* context) {
  begin_phase();
  if (!source || !context) return KORIResult::Failure;
  KORMBRepExporterUtils::Items edges, vertices;
  // The helper gives the vertices too, but the wires are made from the edges alone.
  KORMBRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(source, body, edges, vertices);
  import_edges(KORMIdentifiers(edges.begin(), edges.end()), body, *source, *context);
  return KORIResult::Ok;
}

void KORMIgesBRepImporter::import_edges(const KORMIdentifiers& edges, const Id& body, KORMBRepExporter& source,
                                        Gk_ImportContext& context) {
  // No edges, no body tag: neither `created_` nor `outcome_` changes.
  if (edges.empty()) return;
  KORMIgesWireCreator creator(&source, &context, settings());
  creator.createWires(edges);
  creator.adopt(body, "WireBody");
  keep(creator.getBodyTag(), body, source);
  IGES_OptionDoc::ImportPhase.setOver();
}

KORIResult KORMIgesBRepImporter::ImportAcorns(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) {
  if (!source) return KORIResult::Failure;
  begin_phase();
  if (!context) return KORIResult::Failure;
  if (korm::BRepWalk(*source).acorns(body).count() == 0) return KORIResult::Ok;
  if (!Formats(context).ask(Gk_ImportMachine::filterForPoint)) {
    outcome_.left_out = true;
    return KORIResult::Ok;
  }

  KORMIgesAcornCreator creator(source, context, settings());
  creator.createPoints(body);
  // An empty result is noted as left out by choice unless `free_points` is 1; with 1 it is noted
  // as lost.
  keep(creator.getBodyTag(), body, *source, /*chosen=*/settings().free_points != 1);
  IGES_OptionDoc::ImportPhase.setOver();
  return KORIResult::Ok;
}

void KORMIgesBRepImporter::keep(const IGES_BodyTagHandle& made, const Id& body, const KORMBRepExporter& source,
                                bool chosen) {
  // The handle in `created_` keeps the tag alive past the creator. The event gets `target` by
  // address, so it is valid for listeners only during the call.
  created_.add(made);
  note(*made, chosen);
  const Id target(made.get(), KORMBRepExporter::KORMBRepTypeBody, &source, "IGES_BodyTag");
  KORCEventBus::Fire(KORMEndTranslateEntityEvent(KORIResult::Ok, body, {&target, 1}));
}

void KORMIgesBRepImporter::note(const IGES_BodyTag& made, bool chosen) {
  // Flags are set here and not cleared, so a body whose wires were written and whose sheets came
  // out empty carries both marks. `chosen` picks which of the two flags an empty result sets.
  if (!made.isEmpty())
    outcome_.written = true;
  else
    (chosen ? outcome_.left_out : outcome_.lost) = true;
}
