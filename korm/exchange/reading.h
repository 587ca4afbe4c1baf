#pragma once

#include <functional>

#include "korm/base/export.h"
#include "korm/exchange/document.h"

class KORMAssemblyExporter;
class KORMBRepExporter;
class KORMDocumentFeatureExporter;

namespace korm {

// The exporters of a document that has been read. They are the document's; one that it does not offer is null.
struct Exporters {
  KORMBRepExporter* brep = nullptr;
  KORMAssemblyExporter* assembly = nullptr;
  KORMDocumentFeatureExporter* features = nullptr;
};

// Loads a source document as far as its exporters, and has each take the user's options. A document without a file
// is the definition of a part: it has its content already, and only its bodies are asked for.
KORM_API KORIResult open_exporters(KORMDocument& document, Exporters& exporters);

// Has the exporters get their content ready. Only after this is the document's unit final. Afterwards `assembly` is
// null when it has no root, and `brep` when the assembly holds the loose bodies too.
KORM_API KORIResult preprocess(Exporters& exporters);

// Both steps: all that a host does before it walks a document.
KORM_API KORIResult read(KORMDocument& document, Exporters& exporters);

// Reads a part of an assembly into a document of its own, which lives while `visit` runs.
KORM_API KORIResult visit_part(KORMAssemblyExporter& assembly, const KORMIdentifier& part, KORMConverter& context,
                               const std::function<void(KORMBRepExporter&)>& visit);

}  // namespace korm
