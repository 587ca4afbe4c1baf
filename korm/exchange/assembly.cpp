/*
 * Gives assembly exporters and importers default behaviour: finding the distinct parts below a
 * definition or the roots, turning a component's stored elements into a morph, and creating or
 * releasing the documents and contexts of definitions. The part search goes from component to
 * definition and on to that definition's components, skipping what cannot be read. Creating a
 * document or a context needs an existing context and answers MissingInput without one.
 */
#include "korm/exchange/assembly.h"

#include "korm/base/hash_map.h"
#include "korm/base/transform.h"

namespace {

// Visits each definition once, so that sharing and cycles cost nothing.
struct PartCollector {
  void add_component(const KORMIdentifier& component) {
    if (KORMIdentifier definition; assembly.GetComponentDefinition(component, definition).IsSuccess())
      add_definition(definition);
  }

  void add_definition(const KORMIdentifier& definition) {
    bool is_assembly = false;
    // The definition is marked before its components are visited, so a cycle A, B, A stops at the
    // second A. One whose kind cannot be read stays marked and is not asked again.
    if (!seen.add(definition) || assembly.IsAssemblyDefinition(definition, is_assembly).IsFailure()) return;
    if (!is_assembly) return parts.add(definition);

    // Starts at 0 because the result of the count goes unchecked: if no number arrives, the loop
    // does nothing.
    int components = 0;
    assembly.GetComponentCount(definition, components);
    for (int i = 0; i < components; ++i)
      if (KORMIdentifier component; assembly.GetComponent(definition, i, component).IsSuccess())
        add_component(component);
  }

  // Must stay the first member, since PartCollector{*this} binds it by position.
  KORMAssemblyExporter& assembly;
  KORMHashList<KORMIdentifier> seen;
  KORMIdentifiers parts;
};

}  // namespace

KORMMorph3D KORMAssemblyComponentTransform::GetMorph() const {
  // Elements 0 to 8 hold the matrix column by column and 9 to 11 the translation; triple(1) reads
  // elements 3, 4 and 5, the second column.
  const auto triple = [&](int index) {
    return KORMPoint3D(elements_[3 * index], elements_[3 * index + 1], elements_[3 * index + 2]);
  };
  KORMAffine3D linear;
  for (int column = 0; column < 3; ++column) linear.SetColumn(column, triple(column));
  return KORMMorph3D(linear, triple(3), scale_);
}

const char* const KORMAssemblyExporter::KORMAssemblyTypeComponentDefinition = "ComponentDefinition";

// By default a definition has the type of the assembly's own document, whatever its identifier.
KORIResult KORMAssemblyExporter::GetDefinitionDocumentType(const KORMIdentifier&, KORMString& type) {
  return GetDocument() ? GetDocument()->GetType(type) : KORIResult(KORIResult::Failure);
}

KORIResult KORMAssemblyExporter::GetUniquePartsCount(const KORMIdentifier& definition, int& count) {
  PartCollector collector{*this};
  collector.add_definition(definition);
  count = collector.parts.count();
  return KORIResult::Ok;
}

KORMIdentifiers KORMAssemblyExporter::GetParts() {
  PartCollector collector{*this};
  int roots = 0;
  GetRootComponentCount(roots);
  for (int i = 0; i < roots; ++i)
    if (KORMIdentifier root; GetRootComponent(i, root).IsSuccess()) collector.add_component(root);
  // A member of a local object is not moved implicitly on return, so without std::move the list
  // would be copied.
  return std::move(collector.parts);
}

KORIResult KORMAssemblyExporter::CreateDefinitionEmptyDocument(const KORMIdentifier& definition, KORMConverter* context,
                                                               KORMDocumentHandle& document) {
  if (!context) return KORIResult::MissingInput;
  KORMString type;
  KORIResult result = GetDefinitionDocumentType(definition, type);
  if (result.IsSuccess()) result = context->GetDocumentFactory()->CreateReaderDocument(type, context, document);
  if (result.IsSuccess() && GetDocument()) document->GetOptions() = GetDocument()->GetOptions();
  return result;
}

KORIResult KORMAssemblyExporter::ReleaseDefinitionDocument(KORMDocumentHandle& document) {
  // Detached before the handle is dropped, so that a document kept alive through another handle no
  // longer refers to the context.
  if (document) document->SetTranslationContext(nullptr);
  document.reset();
  return KORIResult::Ok;
}

KORIResult KORMAssemblyImporter::CreateDefinitionContext(KORMConverterHandle& context) {
  KORMConverter* outer = GetTranslationContext();
  if (!outer) return KORIResult::MissingInput;
  context = make_handle<KORMConverter>(*outer->GetDocumentFactory(), outer);
  return KORIResult::Ok;
}

KORIResult KORMAssemblyImporter::ReleaseDefinitionContext(KORMConverterHandle& context) {
  context.reset();
  return KORIResult::Ok;
}

KORIResult KORMDefaultAssemblyImporter::UpdateUnitOf(KORIDocument& target) {
  KORMUnit unit{};
  // The target keeps its unit when the source's cannot be read.
  if (!GetDocument() || GetDocument()->GetUnit(unit).IsFailure()) return KORIResult::Failure;
  target.SetUnit(unit);
  return KORIResult::Ok;
}
