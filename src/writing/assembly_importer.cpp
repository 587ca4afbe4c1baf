/*
 * Import walks the source's root components, translates the definition behind each one and hands
 * the assemblies of the resulting document to the target document. translateDefinition is the
 * centre of the recursion: it sends parts to a stacked conversion and assemblies through their
 * components, which come back to it. Its results stay in translations_, so components that share a
 * definition share one document. Losses are combined on the way up, while whatever could be
 * translated is still placed.
 */
#include "writing/assembly_importer.h"

#include "core/option_doc.h"
#include "document/document_tag.h"
#include "document/seams.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "korm/exchange/events.h"
#include "topology/assemblies/assembly_definition.h"
#include "writing/summary.h"

namespace {

constexpr const char* iges_type = "IGES";

// What the result of one item adds to that of the whole. An item that the source skipped, or that holds nothing,
// is no loss.
KORIResult loss_in(KORIResult result) {
  return result == KORIResult::Skipped || result == KORIResult::NothingToTranslate ? KORIResult() : result;
}

// The result of a query that has to answer an item.
KORIResult require(KORIResult result, const KORMIdentifier& item) {
  // A query may succeed and still leave the identifier invalid. That counts as a failure here, so
  // the next query is not asked about an invalid item.
  return result.IsSuccess() && !item.IsValid() ? KORIResult(KORIResult::Failure) : result;
}

void finish(KORMConversionStageEvent& stage) {
  stage.SetFinished();
  KORCEventBus::Fire(stage);
}

}  // namespace

KORMImportRepresentationHandle kriges::make_assembly_importer(IGES_DocumentTag& document) {
  return make_handle<KORMIgesAssemblyImporter>(&document);
}

IGES_UnitMorph::IGES_UnitMorph(const KORMDocument* target, const KORMDocument* source) {
  // A null document or a failed unit query leaves the default morph in place. Otherwise the factor
  // turns source lengths into target lengths: from inches to millimetres it is 25.4.
  KORMUnit target_code = KORMUnit::Unknown, source_code = KORMUnit::Unknown;
  if (!target || !source || target->GetUnit(target_code).IsFailure() || source->GetUnit(source_code).IsFailure())
    return;
  Gk_Unit target_unit, source_unit;
  GetGkUnitFromKORMUnit(target_code, target_unit);
  GetGkUnitFromKORMUnit(source_code, source_unit);
  morph_ = KORMMorph3D(source_unit.mapTo(target_unit));
}

KORMIgesAssemblyImporter::KORMIgesAssemblyImporter(IGES_DocumentTag* document)
    : KORMDefaultAssemblyImporter(document), document_(document) {}

KORIResult KORMIgesAssemblyImporter::Import(KORMExportRepresentation* source) {
  // The cast gives null for a source that is no assembly exporter, which then ends in Failure. A
  // failed root count is answered like a count of zero.
  source_ = dynamic_cast<KORMAssemblyExporter*>(source);
  if (!source_ || !document_) return KORIResult::Failure;
  int root_count = 0;
  if (source_->GetRootComponentCount(root_count).IsFailure() || root_count < 1) return KORIResult::NothingToTranslate;

  // The parts take the user's scale when their documents are post-processed, so the distances between them must too.
  unit_scale_ = IGES_UnitMorph(document_, source_->GetDocument()).getMorph()->scaleFactor() *
                kriges::setting(IGES_OptionDoc::getReadUserScale);

  KORMConversionStageEvent stage("AssemblyRoot", root_count, 1.0);
  KORCEventBus::Fire(stage);
  KORIResult losses;
  bool transferred = false;
  for (int i = 0; i < root_count; ++i) {
    losses &= import_root(i, transferred);
    KORMStartTranslateEntityEvent::Fire("AssemblyRoot", "Assembly", i + 1);
  }
  finish(stage);

  // With two roots of which one fails and one arrives, the answer is Partial. When none arrives, a
  // failure among the losses is passed on as it is, and anything milder becomes
  // NothingToTranslate.
  if (transferred) return losses == KORIResult::Ok ? KORIResult::Ok : KORIResult::Partial;
  return losses.IsFailure() ? losses : KORIResult(KORIResult::NothingToTranslate);
}

// Answers the loss.
KORIResult KORMIgesAssemblyImporter::import_root(int index, bool& transferred) {
  KORMIdentifier root, definition;
  KORIResult result = require(source_->GetRootComponent(index, root), root);
  if (result.IsSuccess()) result = require(source_->GetComponentDefinition(root, definition), definition);
  if (result.IsFailure()) return loss_in(result);

  // Restarted for each root, because the progress events count against this root's own number of
  // parts. A part already translated under an earlier root comes from translations_ and does not
  // advance it.
  parts_translated_ = 0;
  int part_count = 0;
  source_->GetUniquePartsCount(definition, part_count);
  KORMConversionStageEvent stage("AssemblyRootPart", part_count, 1.0);
  if (part_count > 0) KORCEventBus::Fire(stage);

  const Translation translation = translateDefinition(definition);
  result = loss_in(translation.result);
  if (translation.document) {
    KORMString name;
    source_->GetDefinitionName(definition, name);
    // A document without assembly definitions, such as that of a bare part, gives false here, and
    // the root then counts as a partial loss.
    if (append_root(*translation.document, name))
      transferred = true;
    else
      result &= KORIResult::Partial;
  }

  if (part_count > 0) finish(stage);
  return result;
}

bool KORMIgesAssemblyImporter::append_root(const IGES_DocumentTag& root, const KORMString& name) {
  const IGES_DocumentTag::Assemblies definitions = root.GetAssemblies();
  for (const IGES_AssemblyDefinitionHandle& definition : definitions) {
    // An empty name is not passed on, so the subfigure keeps the name it already has.
    if (!name.empty() && definition->getSubFigDef()) definition->getSubFigDef()->setName(name);
    document_->appendAssembly(definition);
  }
  return !definitions.empty();
}

KORMIgesAssemblyImporter::Translation KORMIgesAssemblyImporter::translateDefinition(const KORMIdentifier& definition) {
  if (const Translation* known = translations_.find(definition)) return *known;
  // A failure stands in meanwhile, which is what the component that closes a cycle finds.
  translations_[definition] = {};

  Translation translation;
  bool is_assembly = false;
  translation.result = source_->IsAssemblyDefinition(definition, is_assembly);
  if (translation.result.IsSuccess() && is_assembly) {
    translation = translate_assembly(definition);
  } else if (translation.result.IsSuccess()) {
    translation = translatePartStacked(definition);
    // Fired only for a part that is really converted, not for one found in translations_. The
    // number passed is the one before the increment, so the first part of a root reports 0.
    KORMStartTranslateEntityEvent::Fire("AssemblyRootPart", "Assembly", parts_translated_++);
  }
  return translations_[definition] = translation;
}

KORMIgesAssemblyImporter::Translation KORMIgesAssemblyImporter::translate_assembly(const KORMIdentifier& definition) {
  Translation assembly;
  int count = 0;
  assembly.result = source_->GetComponentCount(definition, count);
  // One failed component does not stop the loop; its loss is merged and the others are still
  // added. If none can be placed, the document stays null and the parent leaves this assembly out
  // in turn.
  for (int i = 0; i < count; ++i) assembly.result &= loss_in(add_component(definition, i, assembly.document));
  return assembly;
}

// Makes the assembly's document along with its first component.
KORIResult KORMIgesAssemblyImporter::add_component(const KORMIdentifier& assembly, int index,
                                                   Handle<IGES_DocumentTag>& document) {
  KORMIdentifier component, definition;
  KORIResult result = require(source_->GetComponent(assembly, index, component), component);
  if (result.IsSuccess()) result = require(source_->GetComponentDefinition(component, definition), definition);
  if (result.IsFailure()) return result;

  const Translation content = translateDefinition(definition);
  // Content that has a document is placed even when its result reports a loss. Without a document
  // there is nothing to place, and its result alone is passed up.
  if (content.result == KORIResult::Skipped || !content.document) return content.result;

  KORMAssemblyComponentTransform::Elements elements{};
  double scale = 1.0;
  result = source_->GetComponentTransform(component, elements, scale);
  // The document is made only once a component has both content and a transform, so an assembly
  // with nothing to place never gets an empty one.
  if (result.IsSuccess() && !document) result = make_assembly_document(document);
  if (result.IsFailure()) return result;

  KORMAssemblyComponentTransform placement;
  placement.Set(elements);
  placement.SetScale(scale);
  KORMString component_name, definition_name;
  source_->GetComponentName(component, component_name);
  source_->GetDefinitionName(definition, definition_name);
  // Starts again from the content's result, so that a loss deeper down reaches the parent even
  // when the placement itself succeeds. The name queries above are not checked: a missing name is
  // no loss.
  result = content.result;
  return result &= document->AddAssemblyComponent(content.document, placement, nullptr, component_name, definition_name,
                                                  unit_scale_);
}

KORIResult KORMIgesAssemblyImporter::make_assembly_document(Handle<IGES_DocumentTag>& document) const {
  KORMConverter* context = GetTranslationContext();
  if (!context) return KORIResult::Failure;
  KORMDocumentHandle made;
  const KORIResult result = context->GetDocumentFactory()->CreateDocument(iges_type, context, made);
  document = handle_cast<IGES_DocumentTag>(made);
  // The cast also gives null when the factory made a document of another type, so a missing
  // document is a failure even if the factory reported success.
  if (!document) return result.IsFailure() ? result : KORIResult(KORIResult::Failure);

  document->SetNativeDocumentCaptive(false);
  document->SetTranslationContext(nullptr);
  return result;
}

KORMIgesAssemblyImporter::Translation KORMIgesAssemblyImporter::translatePartStacked(const KORMIdentifier& definition) {
  KORMConversionStageEvent stage("KORMStackedTranslationStage", 1, 1.0);
  KORCEventBus::Fire(stage);
  KORMString source_type;
  if (source_->GetDefinitionDocumentType(definition, source_type).IsFailure()) source_type = "UNKNOWN";
  KORMStartTranslationTaskEvent::Fire(KORMStringAsciiCharUtil(source_type).str(), iges_type, /*stacked=*/true, nullptr,
                                      {}, {});

  KORMConverterHandle context;
  // The part starts with the result of making the context, which is what the caller gets when
  // there is none. No early return is taken here, because the start events above need their end
  // events below, and the context has to live until the conversion is over.
  Translation part{CreateDefinitionContext(context), {}};
  if (context) part = convert_part(definition, context);
  ReleaseDefinitionContext(context);

  KORMEndTranslationTaskEvent::Fire(KORIResult::Ok, /*stacked=*/true);
  finish(stage);
  return part;
}

KORMIgesAssemblyImporter::Translation KORMIgesAssemblyImporter::convert_part(const KORMIdentifier& definition,
                                                                             const KORMConverterHandle& context) {
  KORMDocumentHandle content;
  Translation part{source_->CreateDefinitionEmptyDocument(definition, context, content), {}};
  // Without a document there is nothing to release. From here on every path has to reach
  // ReleaseDefinitionDocument, even when filling or converting fails.
  if (!content) return part;

  part.result = source_->FillDefinitionDocument(definition, content);
  if (part.result.IsSuccess()) {
    KORIDocument from(content), to;
    to.SetType(iges_type);
    UpdateUnitOf(to);
    part.result &= KORIConverter(context).Convert(from, to);
    // Detached before the wrapper goes out of scope, as `content` is given back to the source
    // separately below.
    from.DetachDocument();
    // A part of which nothing was written is not placed: a 308 without members is no valid entity. Its document is
    // kept all the same, because a writer document that dies forgets which parts have been written.
    const auto written = handle_cast<IGES_DocumentTag>(to.DetachDocument());
    // The result is left alone in both branches, so a part of which nothing was written counts as
    // a loss only if the conversion said so.
    if (written && written->GetNumberOfSolids() > 0)
      part.document = written;
    else if (written)
      unplaced_.add(written);
  }
  part.result &= source_->ReleaseDefinitionDocument(content);
  return part;
}

KORIResult KORMIgesAssemblyImporter::FillSummary() {
  if (!document_) return KORIResult::Failure;
  // A missing summary is no error; the answer is Ok all the same.
  if (KORMDefaultImporterSummary* summary = kriges::summary_of(*this))
    summary->AddItem("Assemblies", document_->GetAssemblies().count());
  return KORIResult::Ok;
}
