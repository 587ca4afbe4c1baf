#pragma once

#include "core/export.h"

class KORMDocument;

// What a host finds in the plug-in by name. Each answers the code of a `KORIResult`.
extern "C" {

// Starts the engine. Starts and stops nest.
KRIGES_API int KORMIgesLoader();
KRIGES_API int KORMIgesUnloader();

// The new document has no holder yet: the host takes it into a handle. It is null when there was no memory for it.
KRIGES_API int KORMIgesCreateReaderDocument(KORMDocument** document);
KRIGES_API int KORMIgesCreateWriterDocument(KORMDocument** document);
}
