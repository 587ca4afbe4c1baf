#pragma once

#include "korm/base/result.h"
#include "writing/creator.h"

// Writes the free vertices of a source body as points 116.
class KRIGES_API KORMIgesAcornCreator : public kriges::Creator {
 public:
  using Creator::Creator;

  // Fails while free points are switched off.
  KORIResult createPoints(const KORMIdentifier& body);
};
