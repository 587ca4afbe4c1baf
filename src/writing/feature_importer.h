#pragma once

#include "core/export.h"
#include "korm/exchange/document_feature.h"
#include "topology/bodies/handles.h"

class IGES_DocumentTag;

// Rebuilds the groups of a source document over the bodies that the B-rep importer has made of their members.
class KRIGES_API KORMIgesDocFeatureImporter : public KORMDocumentFeatureImporter {
 public:
  explicit KORMIgesDocFeatureImporter(IGES_DocumentTag* document);

  // Leaves out a member of which nothing was made, and a group that is left with none. Always succeeds.
  KORIResult Import(KORMExportRepresentation* source) override;
  // It is this that hands the groups to the document.
  KORIResult FillSummary() override;

 private:
  IGES_DocumentTag* document_;
  KORMDynamicArray<KORMIGESGroupHandle> groups_;
};
