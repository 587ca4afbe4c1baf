#pragma once

#include <memory>

#include "core/export.h"
#include "korm/exchange/assembly.h"
#include "topology/assemblies/handles.h"

class IGES_DocumentTag;
class KORMIgesAttributeExporter;

// Serves the subfigures of a read file as an assembly. The object of a component is an IGES_InstanceTag, and that of
// a definition a KORMIgesAssemblyComponentDefinition.
class KRIGES_API KORMIgesAssemblyExporter : public KORMDefaultAssemblyExporter {
 public:
  explicit KORMIgesAssemblyExporter(IGES_DocumentTag* document);
  ~KORMIgesAssemblyExporter() override;

  KORIResult ProcessUserOptions() override;
  KORIResult GetRequiredOptions(KORMOptions& options) override;
  KORIResult GetAttributeExporter(KORMAttributeExporter*& exporter) override;
  // Loads the file. With the option AddTopNodeForFreeParts, loose bodies and assemblies go under one new root.
  KORIResult DoPreProcess() override;

  // Fails when there is no root.
  KORIResult GetRootComponentCount(int& count) override;
  KORIResult GetRootComponent(int index, KORMIdentifier& component) override;
  KORIResult GetComponentCount(const KORMIdentifier& definition, int& count) override;
  KORIResult GetComponent(const KORMIdentifier& definition, int index, KORMIdentifier& component) override;

  KORIResult GetComponentName(const KORMIdentifier& component, KORMString& name) override;
  KORIResult GetComponentTransform(const KORMIdentifier& component, KORMAssemblyComponentTransform::Elements& elements,
                                   double& scale) override;
  KORIResult GetComponentDefinition(const KORMIdentifier& component, KORMIdentifier& definition) override;

  KORIResult IsAssemblyDefinition(const KORMIdentifier& definition, bool& is_assembly) override;
  KORIResult GetDefinitionName(const KORMIdentifier& definition, KORMString& name) override;
  KORIResult GetDefinitionStoragePath(const KORMIdentifier& definition, KORMString& path) override;
  // `document` must be an IGES document.
  KORIResult FillDefinitionDocument(const KORMIdentifier& definition, KORMDocumentHandle document) override;

 private:
  KORIResult identify(const IGES_InstanceTagHandle& tag, KORMIdentifier& component) const;

  IGES_DocumentTag* document_;
  KORMDynamicArray<IGES_InstanceTagHandle> roots_;
  std::unique_ptr<KORMIgesAttributeExporter> attribute_exporter_;
};
