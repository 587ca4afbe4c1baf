#pragma once

#include <string>
#include <string_view>

#include "korm/base/progress.h"
#include "korm/kernel/brep_exporter.h"

// The two documents of a translation; either may be null.
class KORM_API Gk_ImportContext {
 public:
  Gk_ImportContext(KORMDocument* target, KORMDocument* source);

  KORMDocument* target() const noexcept { return target_; }
  KORMDocument* source() const noexcept { return source_; }

 private:
  KORMDocument* target_;
  KORMDocument* source_;
};

// Decides, for a target and a source format, what each kind of content becomes. The stand-in goes by the internal
// options alone, whatever the formats.
struct KORM_API Gk_ImportMachine {
  using Format = std::string_view;

  // Solids stay solids, or else become trimmed faces, or else wires.
  static bool filterForTplgy(Format target, Format source);
  static bool adapterForTplgyToTrim(Format target, Format source);
  static bool adapterForTplgyToWire(Format target, Format source);
  static bool filterForWire(Format target, Format source);
  static bool filterForPoint(Format target, Format source);

  // Whom to tell what the items of a kind have become: the observable "/Import/kind". Those of bodies always exist,
  // since groups are linked through them; the others once the host, or a call with `create`, has added them.
  static Gk_ObsWraper fetchCallbackForEntity(std::string_view kind, Format target, Format source, bool create);
};

// Takes the bodies of another document's B-rep into its own.
class KORM_API KORMBRepImporter : public KORMImportRepresentation {
 public:
  using Id = KORMIdentifier;

  KORMRepType GetType() const override { return korm::rep_type::brep; }

  // `body` is one of the importer's own making.
  virtual KORIResult AddBodyToDocument(void* body) = 0;
  // Makes a context of its own when given none.
  virtual KORIResult ImportBodies(KORMExportRepresentation* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportBody(KORMBRepExporter* source, const Id& body, Gk_ImportContext* context) = 0;

  virtual KORIResult ImportLumps(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportLumpsAsSolid(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportLumpsAsTrim(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportLumpsAsWire(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportSheets(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportWires(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportAcorns(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;
  virtual KORIResult ImportOtherItems(const Id& body, KORMBRepExporter* source, Gk_ImportContext* context) = 0;

 protected:
  using KORMImportRepresentation::KORMImportRepresentation;
};

// The base for a translator's importer. A body of the stand-in has nothing but lumps, sheets, wires and acorns.
class KORM_API KORMDefaultBRepImporter : public KORMBRepImporter {
 public:
  KORIResult ImportOtherItems(const Id&, KORMBRepExporter*, Gk_ImportContext*) override { return KORIResult::Ok; }

 protected:
  explicit KORMDefaultBRepImporter(KORMDocument* document) : KORMBRepImporter(document) {}
};
