#pragma once

#include "writing/conversion_stage.h"
#include "writing/creator.h"

// Writes source edges as one polyline 106, as one composite curve 102 or as separate curves.
class KRIGES_API KORMIgesWireCreator : public kriges::Creator {
 public:
  using Creator::Creator;

  // Answers whether there was any edge.
  bool createWires(const KORMIdentifiers& edges);
  // Empty when the edge gives no curve.
  iges_curveHandle createEdgeCurve(const KORMIdentifier& edge) const;
  // Edges without a curve do not count.
  bool allEdgesAreLines(const KORMIdentifiers& edges, int& lines) const;

 private:
  iges_curveHandle polyline_through(const KORMIdentifiers& edges) const;
  void add_curves(const KORMIdentifiers& edges, const kriges::ConversionStage& stage);
};
