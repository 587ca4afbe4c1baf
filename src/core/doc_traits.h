#pragma once

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/handle.h"

class Gk_Envelope;
class IGES_BodyTag;

// What the kernel asks about the translator's documents.
class KRIGES_API IGES_DocTraits {
 public:
  // The name under which the translator reports its progress.
  static const char* componentName();
  // The envelope of each body, in the same order.
  static KORMDynamicArray<Handle<Gk_Envelope>> getEnvelope(KORMDynamicArray<Handle<IGES_BodyTag>> bodies);
};
