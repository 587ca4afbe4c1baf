#pragma once

#include "core/export.h"
#include "korm/base/result.h"

class KORMExportRepresentation;
class KORMImportRepresentation;
class KORMOptions;

// The bridge from the user's options to the translator's settings; docs/options.md lists them. An option that is
// absent, or holds a value of another type, leaves its setting as it was.

// Adds what the reader asks of the translator that receives its bodies.
KRIGES_API KORIResult addReadOptionDefaults(KORMOptions& options);
// Always replaces both entity masks.
KRIGES_API KORIResult applyReadOptions(KORMExportRepresentation* representation);

KRIGES_API KORIResult applyWriteOptions(KORMImportRepresentation* representation);
// Tells the exporter of the source document how the writer wants its bodies.
KRIGES_API KORIResult setWritePreprocessOptions(KORMExportRepresentation* exporter);
