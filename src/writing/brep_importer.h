#pragma once

#include <optional>

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/kernel/brep_importer.h"
#include "topology/bodies/handles.h"
#include "writing/write_settings.h"

class IGES_DocumentTag;

// The writing side's B-rep representation: decides what each source body becomes, has the creators build it and
// hands the resulting body tags to the document.
class KRIGES_API KORMIgesBRepImporter : public KORMDefaultBRepImporter {
 public:
  explicit KORMIgesBRepImporter(IGES_DocumentTag* document);

  KORIResult ProcessUserOptions() override;
  KORIResult SetExporterOptions(KORMExportRepresentation* source) override;
  KORIResult Import(KORMExportRepresentation* source) override;
  // The counts are those of all writes since the engine started.
  KORIResult FillSummary() override;

  KORIResult AddBodyToDocument(void* body_tag) override;
  // Partial when some body yields nothing to write, unless the user's own switches left out what it offered, or when a
  // face that a body offered cannot be written.
  KORIResult ImportBodies(KORMExportRepresentation* source, Gk_ImportContext* context) override;
  KORIResult ImportBody(KORMBRepExporter* source, const Id& body, Gk_ImportContext* context) override;
  KORIResult ImportLumps(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;
  // A solid that does not come out closed is written as trimmed faces instead.
  KORIResult ImportLumpsAsSolid(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;
  KORIResult ImportLumpsAsTrim(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;
  KORIResult ImportLumpsAsWire(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;
  KORIResult ImportSheets(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;
  KORIResult ImportWires(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;
  KORIResult ImportAcorns(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) override;

  // In the order of their making; null outside the list.
  IGES_BodyTag* getBodyTagAt(int index) const;

 private:
  enum class Faces { OfLumps, OfSheets };
  class Importing;

  KORIResult import_faces(Faces which, const Id& body, KORMBRepExporter* source, Gk_ImportContext* context);
  void import_edges(const KORMIdentifiers& edges, const Id& body, KORMBRepExporter& source, Gk_ImportContext& context);
  // `chosen` for a body tag that a switch of the user leaves empty.
  void keep(const IGES_BodyTagHandle& made, const Id& body, const KORMBRepExporter& source, bool chosen = false);
  void note(const IGES_BodyTag& made, bool chosen = false);
  // Those of the import that runs. The framework calls the entry points with signatures that leave no room for them:
  // one that a host calls on its own, outside an import, reads the options as they stand.
  kriges::WriteSettings settings() const { return importing_ ? *importing_ : kriges::WriteSettings::read(); }

  // What became of the source body being imported.
  struct Outcome {
    bool written = false;   // some body tag holds an entity
    bool left_out = false;  // a switch of the user left some of it out
    bool lost = false;      // some body tag meant to hold entities holds none
    bool cut = false;       // some face that the body offered could not be written
    bool in_full() const { return !cut && (written || (left_out && !lost)); }
  };

  IGES_DocumentTag* document_;
  std::optional<kriges::WriteSettings> importing_;  // read once, when ImportBodies begins
  KORMDynamicArray<IGES_BodyTagHandle> created_;
  KORMIdentifiers wire_edges_;  // of the body being imported, in a list kept from body to body
  Outcome outcome_;
};
