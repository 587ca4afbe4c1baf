/*
 * Gives access to a document's groups by count and index: first the groups themselves, then the
 * members of each. A member that is itself a group can be opened with the same calls, so a caller
 * walks nested groups by recursion.
 */
#pragma once

#include "korm/base/export.h"
#include "korm/exchange/representation.h"

// Serves a document's groups. A member is a body or another group.
class KORM_API KORMDocumentFeatureExporter : public KORMExportRepresentation {
 public:
  using KORMExportRepresentation::KORMExportRepresentation;

  // open_exporters asks a document for this type and then casts to this class, so an exporter of
  // this type that is not derived from it ends in Unexpected.
  KORMRepType GetType() const override { return korm::rep_type::document_feature; }

  virtual KORIResult GetNumberOfAssociativeGroups(int& count) = 0;
  virtual KORIResult GetIthAssociativeGroup(int index, KORMIdentifier& group) = 0;
  virtual KORIResult GetNoEntitiesForAssociativeGroup(const KORMIdentifier& group, int& count) = 0;
  virtual KORIResult GetIthEntityFromAssociativeGroup(const KORMIdentifier& group, int index,
                                                      KORMIdentifier& member) = 0;
  virtual bool IsAssociativeGroup(const KORMIdentifier& item) = 0;
};

class KORM_API KORMDocumentFeatureImporter : public KORMImportRepresentation {
 public:
  using KORMImportRepresentation::KORMImportRepresentation;

  KORMRepType GetType() const override { return korm::rep_type::document_feature; }
};
