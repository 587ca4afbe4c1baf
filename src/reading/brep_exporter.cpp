// The exporter's frame: options, loading, bodies and the release of memory.

#include "reading/brep_exporter.h"

#include "document/document_tag.h"
#include "document/option_transfer.h"
#include "document/seams.h"
#include "korm/exchange/rep_linker.h"
#include "korm/geometry/geometry_exporter.h"
#include "reading/attribute_exporter.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"
#include "topology/face_tag.h"

namespace {

// Declares the members of groups to the linker, so that an importer can later ask what became of them.
class GroupLinker {
 public:
  GroupLinker(KORMIgesBRepExporter& exporter, KORMRepLinker& linker) : exporter_(exporter), linker_(linker) {}

  // A nested group comes after its own members.
  void linkGroupMembers(const KORMIGESGroup& group) {
    // Entered before the members are walked, so a group that contains itself, directly or through
    // others, ends the recursion here.
    if (!linked_.add(&group)) return;
    for (const IGES_EntityTagHandle& member : group.getGroupEntities()) {
      if (!member) continue;
      // Vertex bodies get no link. Groups are sorted out first, so the cast to a body is tried
      // only on other members.
      if (member->getType() == IGES_EntityTag::Group)
        linkGroupMembers(static_cast<const KORMIGESGroup&>(*member));
      else if (exporter_.IsVertexBody(handle_cast<IGES_BodyTag>(member)))
        continue;
      // The item is linked to itself, which makes it known to the linker under its own identity.
      const KORMIdentifier item(member.get(), "entity", &exporter_, "IGES_EntityTag");
      linker_.AddLink(KORMRepLink(item, {item}));
    }
  }

 private:
  KORMIgesBRepExporter& exporter_;
  KORMRepLinker& linker_;
  KORMHashList<const KORMIGESGroup*> linked_;  // many groups may share a nested one
};

}  // namespace

Handle<KORMExportRepresentation> kriges::make_brep_exporter(IGES_DocumentTag& document) {
  return make_handle<KORMIgesBRepExporter>(&document);
}

KORMIgesBRepExporter::KORMIgesBRepExporter(IGES_DocumentTag* document)
    : KORMDefaultBRepExporter(document),
      document_(document),
      attribute_exporter_(std::make_unique<KORMIgesAttributeExporter>()) {}

KORMIgesBRepExporter::~KORMIgesBRepExporter() = default;

KORMRepType KORMIgesBRepExporter::GetType() const { return korm::rep_type::brep; }

KORIResult KORMIgesBRepExporter::ProcessUserOptions() { return applyReadOptions(this); }

KORIResult KORMIgesBRepExporter::GetRequiredOptions(KORMOptions& options) { return addReadOptionDefaults(options); }

KORIResult KORMIgesBRepExporter::GetAttributeExporter(KORMAttributeExporter*& exporter) {
  exporter = attribute_exporter_.get();
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetGeometryExporter(KORMGeometryExporter*& exporter) {
  // Made at the first request and kept, so later calls hand out the same object, still owned by
  // this exporter.
  if (!geometry_exporter_) geometry_exporter_ = std::make_unique<KORMGkGeometryExporter>(GetDocument());
  exporter = geometry_exporter_.get();
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::DoPreProcess() {
  if (!document_) return KORIResult::Failure;
  // The order matters: the document is loaded, then its linker set up, and only then fetched,
  // without creating one. The return on failure also keeps the null `linker` from being used
  // below.
  KORIResult result = document_->preProcess();
  result &= document_->InitializeRepLinker();
  KORMRepLinker* linker = nullptr;
  if (result.IsSuccess()) result &= document_->GetRepLinker(linker, /*create=*/false);
  if (result.IsFailure()) return result;

  // One linker object serves all groups of this load, so a nested group shared by two of them is
  // walked once; the next load starts with an empty record.
  GroupLinker group_linker(*this, *linker);
  for (const KORMIGESGroupHandle& group : document_->GetGroups())
    if (group) group_linker.linkGroupMembers(*group);
  return result;
}

int KORMIgesBRepExporter::GetNumberOfBodies() { return document_ ? document_->GetNumberOfSolids() : 0; }

// Tells a missing document, which fails, from an empty one, which succeeds with 0; the overload
// above answers 0 for both.
KORIResult KORMIgesBRepExporter::GetNumberOfBodies(int& count) {
  if (!document_) return KORIResult::Failure;
  count = GetNumberOfBodies();
  return KORIResult::Ok;
}

void* KORMIgesBRepExporter::GetBody(int index) {
  // Null for an index outside the range from 0 to the count less one; a missing document counts 0
  // bodies, so it is never dereferenced.
  return index >= 0 && index < GetNumberOfBodies() ? document_->GetSolidAt(index) : nullptr;
}

KORIResult KORMIgesBRepExporter::GetBody(int index, Id& body) {
  if (!document_) return KORIResult::Failure;
  // An index out of range still answers Ok, with an identifier made from a null object.
  body = Id(GetBody(index), KORMBRepTypeBody, this, "IGES_BodyTag");
  return KORIResult::Ok;
}

void KORMIgesBRepExporter::PreprocessBody(void* body) {
  if (body) static_cast<IGES_BodyTag*>(body)->Preprocess();
}

KORIResult KORMIgesBRepExporter::PreprocessBody(const Id& body) {
  PreprocessBody(body.GetNativeObject());
  // The body's own flag is read after the call above, because preprocessing itself reports nothing
  // back.
  return body.IsValid() && !body.As<IGES_BodyTag>()->preprocess_failed() ? KORIResult::Ok : KORIResult::Failure;
}

void KORMIgesBRepExporter::PostprocessBody(void* body) {
  // With the memory option off, the body is left as it is.
  if (body && asks_to_save_memory()) static_cast<IGES_BodyTag*>(body)->Postprocess();
}

KORIResult KORMIgesBRepExporter::PostprocessBody(const Id& body) {
  PostprocessBody(body.GetNativeObject());
  // An invalid body fails only while memory is to be saved; with the option off there is nothing
  // to do, and the answer is Ok.
  return body.IsValid() || !asks_to_save_memory() ? KORIResult::Ok : KORIResult::Failure;
}

// `kind` must name the real class of `item`, since the casts from a void pointer cannot check it.
// Unlike PostprocessBody, this answers Failure when the memory option is off, so that the caller
// can tell that nothing was released.
KORIResult KORMIgesBRepExporter::ReleaseGeometry(void* item, int kind) {
  if (!item || !asks_to_save_memory()) return KORIResult::Failure;
  switch (kind) {
    case ReleaseFace: static_cast<IGES_FaceTag*>(item)->ReleaseGeometry(); break;
    case ReleaseLoop:
      // For a loop the geometry is released on its coedges, one after another.
      for (const IGES_CoedgeTagHandle& coedge : static_cast<IGES_LoopTag*>(item)->coedges()) coedge->releaseGeometry();
      break;
    case ReleaseCoedge: static_cast<IGES_CoedgeTag*>(item)->releaseGeometry(); break;
    case ReleaseEdge: static_cast<IGES_EdgeTag*>(item)->releaseGeometry(); break;
    case ReleaseVertex: static_cast<IGES_VertexTag*>(item)->releaseGeometry(); break;
    default: return KORIResult::Failure;
  }
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::ReleaseGeometry(const Id& item, int kind) {
  return ReleaseGeometry(item.GetNativeObject(), kind);
}

bool KORMIgesBRepExporter::asks_to_save_memory() {
  // Saving memory is the default when the option cannot be found. It is looked up anew at each
  // call, so a change of the option takes effect at the next release.
  bool on = true;
  KORMOption* option = nullptr;
  if (GetOption("OptimizeMemoryUsage", option).IsSuccess() && option) option->GetValue(on);
  return on;
}
