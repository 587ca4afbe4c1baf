#pragma once

#include "korm/base/handle.h"

class IGES_DocumentTag;
class KORMExportRepresentation;
class KORMImportRepresentation;

// The representations of a document, each defined beside its class in reading/ or writing/.
namespace kriges {

Handle<KORMExportRepresentation> make_brep_exporter(IGES_DocumentTag& document);
Handle<KORMExportRepresentation> make_assembly_exporter(IGES_DocumentTag& document);
Handle<KORMExportRepresentation> make_feature_exporter(IGES_DocumentTag& document);

Handle<KORMImportRepresentation> make_brep_importer(IGES_DocumentTag& document);
Handle<KORMImportRepresentation> make_assembly_importer(IGES_DocumentTag& document);
Handle<KORMImportRepresentation> make_feature_importer(IGES_DocumentTag& document);

}  // namespace kriges
