/*
 * Runs a conversion from one document to another in three steps: read, import, save. Convert makes
 * the documents that are missing, gives them options and files, and hands them to a Translation,
 * which ties both to the context for as long as it lives. Reading readies the exporters and builds
 * the bodies; importing then sets the unit and takes bodies, assembly and groups in that order.
 * Failures in reading or in setting up an importer end the run, while an importer's own failure
 * only lowers the result to Partial.
 */
#include "korm/base/errors.h"
#include "korm/base/progress.h"
#include "korm/exchange/assembly.h"
#include "korm/exchange/converter.h"
#include "korm/exchange/document_feature.h"
#include "korm/exchange/events.h"
#include "korm/exchange/reading.h"
#include "korm/exchange/rep_linker.h"
#include "korm/kernel/forwarding_exporter.h"

namespace {

// Failures are passed over here, since the bodies are only being built ahead of their import.
void preprocess_bodies(KORMBRepExporter& brep) {
  int bodies = 0;
  brep.GetNumberOfBodies(bodies);
  for (int i = 0; i < bodies; ++i) {
    KORMCallbackShared::IsAborted();
    // The importer asks again, and reports a body that fails.
    if (KORMIdentifier body; brep.GetBody(i, body).IsSuccess()) brep.PreprocessBody(body);
  }
}

// A null exporter, a failed count and a count of zero all mean that there is nothing to import.
bool has_bodies(KORMBRepExporter* brep) {
  int bodies = 0;
  return brep && brep->GetNumberOfBodies(bodies).IsSuccess() && bodies > 0;
}

bool has_groups(KORMDocumentFeatureExporter* features) {
  int groups = 0;
  return features && features->GetNumberOfAssociativeGroups(groups).IsSuccess() && groups > 0;
}

// Tells a linker what the importers make of each source body. Faces are not linked: they do not outlive their body.
KORCEventBus::Listener link_bodies(KORMRepLinker& linker) {
  // The listener holds the linker by reference, so the linker must outlive it.
  return KORCEventBus::Listener([&linker](const KORCEvent& event) {
    if (const auto* ended = event_cast<KORMEndTranslateEntityEvent>(event)) {
      if (ended->source.GetType() == KORMBRepExporter::KORMBRepTypeBody)
        linker.AddLink({ended->source, KORMIdentifiers(ended->targets.begin(), ended->targets.end())});
    } else if (const auto* made = event_cast<KORMEntityMadeEvent>(event)) {
      // This event carries bare pointers, so both ends are wrapped as body identifiers; the
      // const_cast only serves the identifier's constructor.
      const auto body = [](const void* object) {
        return KORMIdentifier(const_cast<void*>(object), KORMBRepExporter::KORMBRepTypeBody);
      };
      // Events of other phases are ignored, as their objects would be filed wrongly as bodies.
      if (made->phase.name.ends_with("TplgyBody")) linker.AddLink({body(made->source), {body(made->target)}});
    }
  });
}

}  // namespace

// One run of Convert. While it lives, the two documents and their context know each other.
class KORIConverter::Translation {
 public:
  // The converter's context is dereferenced here, so it must be set; Convert checks that
  // beforehand.
  Translation(KORIConverter& converter, KORMDocument& source, KORMDocument& target)
      : converter_(converter), context_(*converter.context_), source_(source), target_(target) {
    context_.SetDocuments(&source_, &target_);
    source_.SetTranslationContext(&context_);
    target_.SetTranslationContext(&context_);
  }
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;
  // Undoes the constructor's ties on every way out of the run, an exception included, so that
  // neither document keeps a pointer to a context that it no longer belongs to.
  ~Translation() {
    source_.SetTranslationContext(nullptr);
    target_.SetTranslationContext(nullptr);
    context_.SetDocuments(nullptr, nullptr);
  }

  KORIResult run(std::optional<KORMUnit> unit) {
    converter_.step_ = Step::Read;
    KORIResult result = read();
    // NothingToTranslate is no failure, but it too ends the run before the target gets a unit,
    // content or a file.
    if (result.IsFailure() || result == KORIResult::NothingToTranslate) return result;

    converter_.step_ = Step::Import;
    // The unit comes after the reading, which makes the source's unit final, and before the first
    // importer writes anything.
    result &= set_unit(unit);
    if (result.IsSuccess()) result &= import_all();
    if (result.IsSuccess()) result &= target_.DoPostProcess();
    // A target without a file handle is complete at this point and stays in memory.
    if (result.IsFailure() || !target_.GetFileHandle()) return result;

    converter_.step_ = Step::Save;
    const KORIResult saved = target_.DoSave();
    // A save that went well must not hide an earlier shortfall: Partial from the import and Ok
    // from the save give Partial.
    return saved == KORIResult::Ok ? result : saved;
  }

 private:
  // Only the B-rep importer applies the write options, so it is made even for a source without bodies.
  KORIResult read() {
    KORIResult result = korm::open_exporters(source_, exporters_);
    // This goes before preprocess, so that the exporter has the importer's wishes when it gets its
    // content ready. Without a B-rep exporter the importer is still opened, and only the wishes
    // are skipped.
    if (result.IsSuccess()) result &= open_importer(korm::rep_type::brep, exporters_.brep, brep_importer_);
    if (result.IsSuccess()) result &= korm::preprocess(exporters_);
    if (result.IsFailure()) return result;

    // A translator may build bodies differently once it has begun to write, so all are built before the first import.
    if (exporters_.brep) preprocess_bodies(*exporters_.brep);
    if (exporters_.assembly) preprocess_parts(*exporters_.assembly);
    return result;
  }

  void preprocess_parts(KORMAssemblyExporter& assembly) {
    for (const KORMIdentifier& part : assembly.GetParts())
      korm::visit_part(assembly, part, context_, preprocess_bodies);
  }

  KORIResult open_importer(const KORMRepType& type, KORMExportRepresentation* exporter,
                           KORMImportRepresentationHandle& importer) {
    KORIResult result = target_.GetTarvexImportRep(type, importer);
    if (result.IsFailure()) return result;
    // An Ok without an importer would otherwise end in a null dereference below.
    if (!importer) return KORIResult::Unexpected;
    // Required options go in before the user's are processed, and the exporter is told last, when
    // the importer's own settings are complete.
    result &= importer->SetRequiredOptions();
    result &= importer->ProcessUserOptions();
    return exporter ? result &= importer->SetExporterOptions(exporter) : result;
  }

  KORIResult set_unit(std::optional<KORMUnit> unit) {
    // If the caller named no unit, emplace() puts one in place for GetDefaultUnit to fill, and it
    // is read only if that succeeds.
    KORIResult result = unit ? KORIResult() : target_.GetDefaultUnit(unit.emplace());
    return result.IsSuccess() ? target_.SetUnit(*unit) : result;
  }

  // Groups come last, as they refer to what the other importers made.
  KORIResult import_all() {
    KORIResult result;
    // Asked before the bodies are imported, because links can only be recorded while that import
    // runs.
    const bool grouped = has_groups(exporters_.features);
    // Results are gathered without stopping, so a Partial from the bodies does not keep the
    // assembly or the groups from being tried.
    if (has_bodies(exporters_.brep)) result &= import_bodies(grouped);
    if (exporters_.assembly) result &= open_and_import(*exporters_.assembly, assembly_importer_);
    if (grouped) result &= open_and_import(*exporters_.features, feature_importer_);
    return result;
  }

  KORIResult import_bodies(bool link) {
    korm::ForwardingBRepExporter forwarded(*exporters_.brep);
    if (!link) return import(*brep_importer_, forwarded);

    KORMRepLinker* linker = nullptr;
    source_.GetRepLinker(linker, /*create=*/true);
    // The listener needs a name: as a temporary it would be gone before the import starts. It ends
    // with this function, so the later importers add no links through it.
    const KORCEventBus::Listener linking = link_bodies(*linker);
    return import(*brep_importer_, forwarded);
  }

  KORIResult open_and_import(KORMExportRepresentation& exporter, KORMImportRepresentationHandle& importer) {
    const KORIResult result = open_importer(exporter.GetType(), &exporter, importer);
    return result.IsSuccess() ? import(*importer, exporter) : result;
  }

  // An importer goes on past an item that fails, so whatever it answers, what it did make is worth saving.
  KORIResult import(KORMImportRepresentation& importer, KORMExportRepresentation& exporter) {
    // Anything but Ok, even an outright failure, becomes Partial, which lets the run go on to the
    // save.
    KORIResult result = importer.Import(&exporter) == KORIResult::Ok ? KORIResult::Ok : KORIResult::Partial;
    result &= importer.FillSummary();
    if (KORMDefaultImporterSummary* summary = nullptr; importer.GetSummary(summary).IsSuccess() && summary)
      for (const auto& [name, count] : summary->GetItems()) converter_.summary_.AddItem(name, count);
    return result;
  }

  KORIConverter& converter_;
  KORMConverter& context_;
  KORMDocument& source_;
  KORMDocument& target_;
  korm::Exporters exporters_;
  // They hold what they made until it is saved.
  KORMImportRepresentationHandle brep_importer_, assembly_importer_, feature_importer_;
};

KORIResult KORIConverter::Convert(KORIDocument& source, KORIDocument& target) {
  // A converter can run more than once, so nothing of the previous run may show in its summary or
  // step.
  summary_ = {};
  step_ = Step::Read;
  if (!context_) return KORIResult::MissingInput;

  const KORMDocumentFactory& factory = *context_->GetDocumentFactory();
  KORIResult result;
  // A document that the caller already supplied is kept; only a missing one is made from its type.
  if (!source.document_) result &= factory.CreateReaderDocument(source.type_, nullptr, source.document_);
  if (!target.document_) result &= factory.CreateDocument(target.type_, nullptr, target.document_);
  if (result.IsFailure()) return result;

  const KORMConverter* outer = context_->GetParent();
  // In a nested conversion the target starts from the outer target's options. The assignment
  // replaces the whole set, so it has to come before the target's own options are added below.
  if (outer && outer->GetOutputDocument()) target.document_->GetOptions() = outer->GetOutputDocument()->GetOptions();
  for (KORIDocument* side : {&source, &target}) {
    side->document_->GetOptions().AddOptions(side->options_);
    if (side->file_) side->document_->SetFileHandle(side->file_);
  }
  // The Translation is a temporary that lives to the end of this statement, so the documents are
  // released from the context before Convert returns.
  return Translation(*this, *source.document_, *target.document_).run(target.unit_);
}
