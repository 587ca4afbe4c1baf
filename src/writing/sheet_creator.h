#pragma once

#include "korm/kernel/region.h"
#include "writing/creator.h"

// Writes the faces of one source body, or the regions of an envelope, as separate trimmed or bounded surfaces.
class KRIGES_API KORMIgesSheetCreator : public kriges::Creator {
 public:
  using Creator::Creator;

  // Each answers whether it added a face. One that cannot be written is left out, and counted.
  bool createFacesOf2DShells(KORMBRepExporter* source, const KORMIdentifier& body);
  bool createFacesOf3DLumps(KORMBRepExporter* source, const KORMIdentifier& body);
  bool createFacesOfEnvelope(const Gk_EnvelopeHandle& envelope);
  // The faces or regions offered so far that are not in the body.
  int left_out() const { return left_out_; }

  // A 144 or 143 with one boundary on a plane 108 becomes that plane, bounded; any other entity stays.
  static iges_entityHandle convertToBoundedPlane(const iges_entityHandle& entity);
  // Empty for an entity that is no 144 or 143.
  static iges_entityHandle getUntrimmedSurface(const iges_entityHandle& entity);

 private:
  class FaceStage;

  int left_out_ = 0;
};
