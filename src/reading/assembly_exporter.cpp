/*
 * Turns a loaded IGES document into a tree of components and definitions that is walked through
 * identifiers. DoPreProcess loads the document and fills the list of roots; the root queries read
 * that list, while the component and definition queries start from the object inside the
 * identifier they are given. A walk goes from a root component to its definition, from an assembly
 * definition to its components, and so on down to the parts. ProcessUserOptions has to run before
 * DoPreProcess, because it stores the free-parts choice in a process-wide option that the loading
 * step reads.
 */
#include "reading/assembly_exporter.h"

#include "core/option_doc.h"
#include "document/document_tag.h"
#include "document/option_transfer.h"
#include "document/seams.h"
#include "korm/base/errors.h"
#include "reading/attribute_exporter.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/assemblies/assembly_tag.h"
#include "topology/assemblies/part_definition.h"
#include "topology/assemblies/part_tag.h"

namespace {

// Relies on `identify` having stored an IGES_InstanceTag. Callers test IsValid first, since they
// use the result without a null check.
IGES_InstanceTag* tag_of(const KORMIdentifier& component) { return component.As<IGES_InstanceTag>(); }

KORMIgesAssemblyComponentDefinition* definition_of(const KORMIdentifier& definition) {
  return definition.As<KORMIgesAssemblyComponentDefinition>();
}

// By its kind rather than by a cast, which is slow, and asked at every component of every walk over the tree.
IGES_AssemblyDefinition* assembly_of(const KORMIdentifier& definition) {
  KORMIgesAssemblyComponentDefinition* held = definition_of(definition);
  // Null stands both for a missing object and for a part, so callers need one test to refuse
  // either. The static cast holds because the kind has just been compared.
  return held && held->getType() == IGES_EntityTag::Assembly ? static_cast<IGES_AssemblyDefinition*>(held) : nullptr;
}

// A root has no subfigure instance in the file behind it, hence the empty instance handle.
IGES_InstanceTagHandle place_at_origin(const IGES_AssemblyDefinitionHandle& definition) {
  return make_handle<IGES_AssemblyTag>(definition, iges_subfiginst_408Handle(), nullptr);
}

// Bodies cannot hang directly under an assembly here: they go into a part definition, the part
// into a placement, and the placement into the new node.
IGES_AssemblyDefinitionHandle make_free_parts_node(const IGES_DocumentTag::Bodies& bodies) {
  const auto part = make_handle<IGES_PartDefinition>(bodies);
  part->SetName("FreeParts");
  // A scale of 0 is the framework's way to say that there is none.
  const auto placement = make_handle<IGES_PartTag>(KORMMorph3D(0.0), "KORMFreeParts", part, nullptr);
  auto node = make_handle<IGES_AssemblyDefinition>();
  node->addPartPlacement(placement);
  return node;
}

}  // namespace

KORMExportRepresentationHandle kriges::make_assembly_exporter(IGES_DocumentTag& document) {
  return make_handle<KORMIgesAssemblyExporter>(&document);
}

KORMIgesAssemblyExporter::KORMIgesAssemblyExporter(IGES_DocumentTag* document)
    : KORMDefaultAssemblyExporter(document),
      document_(document),
      attribute_exporter_(std::make_unique<KORMIgesAttributeExporter>()) {}

KORMIgesAssemblyExporter::~KORMIgesAssemblyExporter() = default;

KORIResult KORMIgesAssemblyExporter::ProcessUserOptions() {
  applyReadOptions(this);

  KORMOption* option = nullptr;
  // Stays false when the lookup succeeds without handing out an option, and that false is then
  // written over the value of an earlier run.
  bool add_top_node = false;
  KORIResult result = GetUserOption("AddTopNodeForFreeParts", option);
  if (option) result &= option->GetValue(add_top_node);
  if (result.IsSuccess() && IGES_OptionDoc::AddTopNodeForFreeParts)
    IGES_OptionDoc::AddTopNodeForFreeParts->SetValue(add_top_node);
  // `result` decides only whether the free-parts choice is stored; a failed lookup does not stop
  // the translation.
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetRequiredOptions(KORMOptions& options) {
  options.AddOption("HealAssemBodiesAfterCompleteTranslation", true);
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetAttributeExporter(KORMAttributeExporter*& exporter) {
  // The exporter keeps ownership, so the pointer is good only as long as this object lives.
  exporter = attribute_exporter_.get();
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::DoPreProcess() {
  if (!document_) return KORIResult::Failure;
  // Without this a second run would add its roots to those of the first.
  roots_.clear();
  const KORIResult result = document_->preProcess();
  // A failed load is reported but not final here: roots are still made from the assemblies the
  // document holds, and the failure is returned at the end.
  if (result.IsFailure()) KORMError::Printf("PreProcess failed.");

  for (const IGES_AssemblyDefinitionHandle& definition : document_->GetAssemblies())
    roots_.add(place_at_origin(definition));

  // With 2 assemblies and 3 loose bodies, `roots_` first holds 2 tags; the new node then takes one
  // part placement with the 3 bodies plus the 2 tags, and `roots_` ends with 1 entry. With no
  // loose bodies the 2 roots stay as they are.
  if (KORMOptionUtils::GetBoolValue(IGES_OptionDoc::AddTopNodeForFreeParts) && document_->GetNumberOfSolids() > 0) {
    const IGES_AssemblyDefinitionHandle top_node = make_free_parts_node(document_->getSolids());
    for (const IGES_InstanceTagHandle& root : roots_) top_node->addSubReferences(root);
    // Must follow the loop above: the assignment drops the old roots from the list, so the node
    // has to have received them already.
    roots_ = {place_at_origin(top_node)};
  }
  return result;
}

// Hands on the bare pointer; for a root the handle itself stays in `roots_`. Naming this exporter
// as the representation ties the identifier to the object that can answer for it.
KORIResult KORMIgesAssemblyExporter::identify(const IGES_InstanceTagHandle& tag, KORMIdentifier& component) const {
  component.SetNativeObject(tag.get());
  component.SetRepresentation(this);
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetRootComponentCount(int& count) {
  // `count` is left untouched on failure, so a caller must look at the result before using it.
  if (roots_.empty()) return KORIResult::Failure;
  count = roots_.count();
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetRootComponent(int index, KORMIdentifier& component) {
  if (!roots_.hasIndex(index)) return KORIResult::Failure;
  return identify(roots_[index], component);
}

KORIResult KORMIgesAssemblyExporter::GetComponentCount(const KORMIdentifier& definition, int& count) {
  const IGES_AssemblyDefinition* assembly = assembly_of(definition);
  // A part definition ends here too: it fails instead of answering a count of 0.
  if (!assembly) return KORIResult::Failure;
  count = assembly->GetNumberOfComponents();
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetComponent(const KORMIdentifier& definition, int index,
                                                  KORMIdentifier& component) {
  const IGES_AssemblyDefinition* assembly = assembly_of(definition);
  if (!assembly) return KORIResult::Failure;
  return identify(assembly->GetComponentAt(index), component);
}

KORIResult KORMIgesAssemblyExporter::GetComponentName(const KORMIdentifier& component, KORMString& name) {
  if (!component.IsValid()) return KORIResult::Failure;
  return tag_of(component)->GetName(name);
}

KORIResult KORMIgesAssemblyExporter::GetComponentTransform(const KORMIdentifier& component,
                                                           KORMAssemblyComponentTransform::Elements& elements,
                                                           double& scale) {
  if (!component.IsValid()) return KORIResult::Failure;
  tag_of(component)->GetTransform(elements.data());
  scale = tag_of(component)->getMorph().scaleFactor();
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetComponentDefinition(const KORMIdentifier& component,
                                                            KORMIdentifier& definition) {
  // The validity test has to come first, since the second test already reaches into the tag.
  if (!component.IsValid() || !tag_of(component)->GetDefinition()) return KORIResult::Failure;
  definition = KORMIdentifier(tag_of(component)->GetDefinition(), KORMAssemblyTypeComponentDefinition, this);
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::IsAssemblyDefinition(const KORMIdentifier& definition, bool& is_assembly) {
  if (!definition.IsValid()) return KORIResult::Failure;
  is_assembly = definition_of(definition)->IsAssembly();
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyExporter::GetDefinitionName(const KORMIdentifier& definition, KORMString& name) {
  if (!definition.IsValid()) return KORIResult::Failure;
  return definition_of(definition)->GetName(name);
}

KORIResult KORMIgesAssemblyExporter::GetDefinitionStoragePath(const KORMIdentifier& definition, KORMString& path) {
  if (!definition.IsValid()) return KORIResult::Failure;
  return definition_of(definition)->GetStoragePath(path);
}

KORIResult KORMIgesAssemblyExporter::FillDefinitionDocument(const KORMIdentifier& definition,
                                                            KORMDocumentHandle document) {
  // The cast leaves `target` null for a document of another kind, which the next test turns into a
  // failure.
  const auto target = handle_cast<IGES_DocumentTag>(document);
  if (!definition.IsValid() || !target || !document_) return KORIResult::Failure;

  // The unit is passed on only when the source document can name one; otherwise the target keeps
  // the unit it has.
  if (KORMUnit unit = KORMUnit::Unknown; document_->GetUnit(unit).IsSuccess()) target->SetUnit(unit);
  // A part gives its bodies one by one and succeeds even when it has none. Any other definition is
  // taken as an assembly, and there the target's answer decides the result.
  if (const auto* part = dynamic_cast<const IGES_PartDefinition*>(definition_of(definition))) {
    for (const IGES_BodyTagHandle& body : part->GetPartDefinitions()) target->appendSolid(body);
    return KORIResult::Ok;
  }
  return target->appendAssembly(assembly_of(definition)) ? KORIResult::Ok : KORIResult::Failure;
}
