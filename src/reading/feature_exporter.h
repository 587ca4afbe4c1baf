#pragma once

#include "core/export.h"
#include "korm/exchange/document_feature.h"

class IGES_DocumentTag;
class IGES_EntityTag;

// Serves the groups of a read file. The object of every identifier is an IGES_EntityTag: a group or a body.
// A count of 0 is written, and answered as a failure.
class KRIGES_API KORMIgesDocFeatureExporter : public KORMDocumentFeatureExporter {
 public:
  explicit KORMIgesDocFeatureExporter(IGES_DocumentTag* document);

  KORIResult GetNumberOfAssociativeGroups(int& count) override;
  KORIResult GetIthAssociativeGroup(int index, KORMIdentifier& group) override;
  KORIResult GetNoEntitiesForAssociativeGroup(const KORMIdentifier& group, int& count) override;
  KORIResult GetIthEntityFromAssociativeGroup(const KORMIdentifier& group, int index, KORMIdentifier& member) override;
  bool IsAssociativeGroup(const KORMIdentifier& item) override;

 private:
  KORIResult identify(IGES_EntityTag* tag, KORMIdentifier& item) const;

  IGES_DocumentTag* document_;
};
