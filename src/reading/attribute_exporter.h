#pragma once

#include "core/export.h"
#include "korm/exchange/attribute_exporter.h"

// Answers for an item, whose object is an IGES_EntityTag, from the Directory Entry of the tag's entity. A face shows
// the colour, name and line attributes of the surface under it.
class KRIGES_API KORMIgesAttributeExporter : public KORMOVLAttributeExporter {
 public:
  KORIResult GetColor(const KORMIdentifier& item, Color& color) override;
  KORIResult GetLayer(const KORMIdentifier& item, int& layer) override;
  KORIResult GetName(const KORMIdentifier& item, KORMString& name) override;
  KORIResult GetLineWeight(const KORMIdentifier& item, double& weight) override;
  KORIResult GetLineWeightNumber(const KORMIdentifier& item, int& weight) override;
  KORIResult GetVisibility(const KORMIdentifier& item, bool& visible) override;
  KORIResult GetStringId(const KORMIdentifier& item, KORMString& id) override;
  // Sets the line type even when it has no answer, and never the pattern.
  KORIResult GetLineStyle(const KORMIdentifier& item, int& line_type, DashPattern& pattern) override;
  KORIResult GetIsBSplineSurface(const KORMIdentifier& item, bool& is_bspline) override;
};
