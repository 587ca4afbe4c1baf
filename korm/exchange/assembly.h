#pragma once

#include <array>

#include "korm/base/export.h"
#include "korm/base/text.h"
#include "korm/exchange/converter.h"
#include "korm/exchange/representation.h"

class KORMMorph3D;

// The placement of a component in its assembly: p' = scale · (A p) + T.
class KORM_API KORMAssemblyComponentTransform {
 public:
  // The columns of A, then T.
  using Elements = std::array<double, 12>;

  void Set(const Elements& elements) noexcept { elements_ = elements; }
  // A scale of 0 stands for none.
  void SetScale(double scale) noexcept { scale_ = scale == 0 ? 1 : scale; }
  KORMMorph3D GetMorph() const;

 private:
  Elements elements_ = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  double scale_ = 1;
};

// Serves an assembly: components, each of which places a definition, which is a part or again a list of components.
// A part's content travels in a document of its own.
class KORM_API KORMAssemblyExporter : public KORMExportRepresentation {
 public:
  static const char* const KORMAssemblyTypeComponentDefinition;

  using KORMExportRepresentation::KORMExportRepresentation;

  KORMRepType GetType() const override { return korm::rep_type::assembly; }
  virtual KORMRepType GetAssemblyRepType() const { return korm::rep_type::assembly; }

  virtual KORIResult GetRootComponentCount(int& count) = 0;
  virtual KORIResult GetRootComponent(int index, KORMIdentifier& component) = 0;
  virtual KORIResult GetComponentCount(const KORMIdentifier& definition, int& count) = 0;
  virtual KORIResult GetComponent(const KORMIdentifier& definition, int index, KORMIdentifier& component) = 0;

  virtual KORIResult GetComponentName(const KORMIdentifier& component, KORMString& name) = 0;
  virtual KORIResult GetComponentTransform(const KORMIdentifier& component,
                                           KORMAssemblyComponentTransform::Elements& elements, double& scale) = 0;
  virtual KORIResult GetComponentDefinition(const KORMIdentifier& component, KORMIdentifier& definition) = 0;

  virtual KORIResult IsAssemblyDefinition(const KORMIdentifier& definition, bool& is_assembly) = 0;
  virtual KORIResult GetDefinitionName(const KORMIdentifier& definition, KORMString& name) = 0;
  virtual KORIResult GetDefinitionStoragePath(const KORMIdentifier& definition, KORMString& path) = 0;
  // By default the format of the exporter's own document.
  virtual KORIResult GetDefinitionDocumentType(const KORMIdentifier& definition, KORMString& type);
  virtual KORIResult FillDefinitionDocument(const KORMIdentifier& definition, KORMDocumentHandle document) = 0;

  // How many distinct parts there are in or below a definition.
  KORIResult GetUniquePartsCount(const KORMIdentifier& definition, int& count);
  // The definitions of the distinct parts below all roots, depth first.
  KORMIdentifiers GetParts();

  // A reader document without a file, for FillDefinitionDocument. It has the user options of the exporter's own.
  KORIResult CreateDefinitionEmptyDocument(const KORMIdentifier& definition, KORMConverter* context,
                                           KORMDocumentHandle& document);
  KORIResult ReleaseDefinitionDocument(KORMDocumentHandle& document);
};

class KORM_API KORMDefaultAssemblyExporter : public KORMAssemblyExporter {
 public:
  using KORMAssemblyExporter::KORMAssemblyExporter;
};

class KORM_API KORMAssemblyImporter : public KORMImportRepresentation {
 public:
  using KORMImportRepresentation::KORMImportRepresentation;

  KORMRepType GetType() const override { return korm::rep_type::assembly; }

  // A converter for one part, inside the importer's own translation. Fails when there is none.
  KORIResult CreateDefinitionContext(KORMConverterHandle& context);
  KORIResult ReleaseDefinitionContext(KORMConverterHandle& context);
};

class KORM_API KORMDefaultAssemblyImporter : public KORMAssemblyImporter {
 public:
  using KORMAssemblyImporter::KORMAssemblyImporter;

  // Gives a part's target the unit of the importer's own document.
  KORIResult UpdateUnitOf(KORIDocument& target);
};
