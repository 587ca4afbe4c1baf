/*
 * Answers the framework's questions about associative groups from the groups of an IGES document.
 * A host asks for the number of groups, fetches one by index as an identifier, then hands that
 * identifier back to count and fetch the entities in it. The first two steps read the document,
 * and the later ones find the group through the identifier alone.
 */
#include "reading/feature_exporter.h"

#include "document/document_tag.h"
#include "document/seams.h"
#include "topology/bodies/group.h"

namespace {

const KORMIGESGroup* group_of(const KORMIdentifier& item) {
  return dynamic_cast<const KORMIGESGroup*>(item.As<IGES_EntityTag>());
}

}  // namespace

KORMExportRepresentationHandle kriges::make_feature_exporter(IGES_DocumentTag& document) {
  return make_handle<KORMIgesDocFeatureExporter>(&document);
}

KORMIgesDocFeatureExporter::KORMIgesDocFeatureExporter(IGES_DocumentTag* document)
    : KORMDocumentFeatureExporter(document), document_(document) {}

KORIResult KORMIgesDocFeatureExporter::GetNumberOfAssociativeGroups(int& count) {
  count = document_ ? document_->GetNumberOfGroups() : 0;
  return count > 0 ? KORIResult::Ok : KORIResult::Failure;
}

KORIResult KORMIgesDocFeatureExporter::GetIthAssociativeGroup(int index, KORMIdentifier& group) {
  if (!document_) return KORIResult::Failure;
  return identify(document_->GetGroupAt(index), group);
}

KORIResult KORMIgesDocFeatureExporter::GetNoEntitiesForAssociativeGroup(const KORMIdentifier& group, int& count) {
  // This test must come before group_of is dereferenced below. When it fails, count keeps its old
  // value.
  if (!IsAssociativeGroup(group)) return KORIResult::Failure;
  count = group_of(group)->getNumberOfEntities();
  return count > 0 ? KORIResult::Ok : KORIResult::Failure;
}

KORIResult KORMIgesDocFeatureExporter::GetIthEntityFromAssociativeGroup(const KORMIdentifier& group, int index,
                                                                        KORMIdentifier& member) {
  if (!IsAssociativeGroup(group)) return KORIResult::Failure;
  return identify(group_of(group)->getEntityAt(index), member);
}

bool KORMIgesDocFeatureExporter::IsAssociativeGroup(const KORMIdentifier& item) { return group_of(item) != nullptr; }

// Groups and members get the same type text, so IsAssociativeGroup tells them apart by a cast. A
// null tag leaves item as it was.
KORIResult KORMIgesDocFeatureExporter::identify(IGES_EntityTag* tag, KORMIdentifier& item) const {
  if (!tag) return KORIResult::Failure;
  item = KORMIdentifier(tag, "KORMDocumentFeatureExporter::KORMDocumentFeatureTypeAssociativeGroup", this,
                        "KORMIGESGroup");
  return KORIResult::Ok;
}
