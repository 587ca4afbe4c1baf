/*
 * Carries groups over in two steps. Import walks the source's associative groups and lets a
 * GroupBuilder turn them into groups of body tags and nested groups; FillSummary then appends the
 * collected groups to the document. Members are matched to bodies through the source document's
 * linker and the target's solids, and the builder reads both when it is constructed, so the bodies
 * have to be in the document before Import runs.
 */
#include "writing/feature_importer.h"

#include "document/document_tag.h"
#include "document/seams.h"
#include "korm/exchange/rep_linker.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"
#include "writing/summary.h"

namespace {

// Lives for one Import, so a nested group that several parents share is built once and is the same
// object in each of them.
class GroupBuilder {
 public:
  GroupBuilder(KORMDocumentFeatureExporter& source, const IGES_DocumentTag& target) : source_(source) {
    // Asks for a linker that exists already. Without one linker_ stays null, no member leads to a
    // body, and the groups come out empty.
    if (source.GetDocument()) source.GetDocument()->GetRepLinker(linker_, /*create=*/false);
    for (const IGES_BodyTagHandle& body : target.getSolids()) bodies_[body.get()] = body;
  }

  // Empty when no member has become anything.
  KORMIGESGroupHandle build(const KORMIdentifier& source_group) {
    int count = 0;
    if (source_.GetNoEntitiesForAssociativeGroup(source_group, count).IsFailure()) return {};

    const auto group = make_handle<KORMIGESGroup>();
    // Marked before its members are read and unmarked after the last, so the list works as a stack
    // of the groups now under construction.
    unfinished_.add(source_group);
    for (int i = 0; i < count; ++i) {
      KORMIdentifier member;
      if (source_.GetIthEntityFromAssociativeGroup(source_group, i, member).IsFailure() || !member.IsValid()) continue;
      group->appendEntity(source_.IsAssociativeGroup(member) ? nested_group(member) : body_made_of(member));
    }
    unfinished_.pop_back();
    return group->getNumberOfEntities() > 0 ? group : KORMIGESGroupHandle();
  }

 private:
  IGES_EntityTagHandle nested_group(const KORMIdentifier& source_group) {
    // Cuts cycles, which would otherwise recurse without end: if A holds B and B holds A, building
    // A asks for B, and B finds A unfinished and gets an empty handle for it.
    if (unfinished_.contains(source_group)) return {};
    if (const KORMIGESGroupHandle* known = nested_groups_.find(source_group)) return *known;
    const KORMIGESGroupHandle group = build(source_group);
    // An empty result is stored as well, so a nested group of which nothing was made is not walked
    // again.
    return nested_groups_[source_group] = group;
  }

  // The linker owns nothing, so what it names counts only if the document holds it.
  IGES_EntityTagHandle body_made_of(const KORMIdentifier& member) const {
    KORMIdentifiers made;
    if (!linker_ || linker_->GetLinkedItems(member, made).IsFailure() || made.empty()) return {};
    // Only the first linked item counts. Its address serves as a key and is not dereferenced.
    const IGES_BodyTagHandle* body = bodies_.find(made.front().GetNativeObject());
    return body ? *body : IGES_BodyTagHandle();
  }

  KORMDocumentFeatureExporter& source_;
  KORMRepLinker* linker_ = nullptr;
  KORMHashMap<const void*, IGES_BodyTagHandle> bodies_;
  KORMHashMap<KORMIdentifier, KORMIGESGroupHandle> nested_groups_;
  KORMIdentifiers unfinished_;  // the group being built and those around it
};

}  // namespace

KORMImportRepresentationHandle kriges::make_feature_importer(IGES_DocumentTag& document) {
  return make_handle<KORMIgesDocFeatureImporter>(&document);
}

KORMIgesDocFeatureImporter::KORMIgesDocFeatureImporter(IGES_DocumentTag* document)
    : KORMDocumentFeatureImporter(document), document_(document) {}

KORIResult KORMIgesDocFeatureImporter::Import(KORMExportRepresentation* source) {
  auto* features = dynamic_cast<KORMDocumentFeatureExporter*>(source);
  int count = 0;
  // A source that offers no document features, or cannot count its groups, simply has none to
  // bring over; that is no failure.
  if (!document_ || !features || features->GetNumberOfAssociativeGroups(count).IsFailure()) return KORIResult::Ok;

  GroupBuilder builder(*features, *document_);
  for (int i = 0; i < count; ++i) {
    KORMIdentifier source_group;
    if (features->GetIthAssociativeGroup(i, source_group).IsFailure() || !source_group.IsValid()) continue;
    if (const KORMIGESGroupHandle group = builder.build(source_group)) groups_.add(group);
  }
  return KORIResult::Ok;
}

KORIResult KORMIgesDocFeatureImporter::FillSummary() {
  for (const KORMIGESGroupHandle& group : groups_) document_->AppendGroup(group);
  if (KORMDefaultImporterSummary* summary = kriges::summary_of(*this)) summary->AddItem("Groups", groups_.count());
  return KORIResult::Ok;
}
