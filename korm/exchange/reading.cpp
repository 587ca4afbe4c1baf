#include "korm/exchange/reading.h"

#include "korm/exchange/assembly.h"
#include "korm/exchange/document_feature.h"
#include "korm/kernel/brep_exporter.h"

namespace korm {
namespace {

template <class Exporter>
KORIResult open_exporter(KORMDocument& document, const KORMRepType& type, Exporter*& exporter) {
  KORMExportRepresentation* representation = nullptr;
  KORIResult result = document.GetExportRep(type, representation);
  if (result.IsFailure()) return result;
  exporter = dynamic_cast<Exporter*>(representation);
  if (!exporter) return KORIResult::Unexpected;

  result &= exporter->GetRequiredOptions(exporter->GetOptions());
  exporter->GetOptions().AddOptions(document.GetOptions());
  return result &= exporter->ProcessUserOptions();
}

// The preferred types are a guess from the header: a file that looks like an assembly may place none of its
// definitions, and a part's groups may be read as assemblies. So every type is opened that the document supports.
KORIResult load(KORMDocument& document, KORMRepTypes& types) {
  KORIResult result = document.DoLoadHeader();
  if (result.IsSuccess()) result &= document.DoLoad();
  if (result.IsSuccess()) result &= document.GetPreferredExportRepTypes(types);
  if (result.IsSuccess()) result &= document.GetSupportedExportRepTypes(types);
  return result;
}

// A definition without bodies has nothing to get ready, and would take that as a call to load its file.
bool is_empty_definition(KORMBRepExporter& brep) {
  int bodies = 0;
  return !brep.GetDocument()->GetFileHandle() && brep.GetNumberOfBodies(bodies).IsSuccess() && bodies == 0;
}

bool has_roots(KORMAssemblyExporter& assembly) {
  int roots = 0;
  return assembly.GetRootComponentCount(roots).IsSuccess() && roots > 0;
}

bool holds_loose_bodies(KORMAssemblyExporter& assembly) {
  KORMOption* option = nullptr;
  assembly.GetUserOption("AddTopNodeForFreeParts", option);
  return KORMOptionUtils::GetBoolValue(option);
}

}  // namespace

KORIResult open_exporters(KORMDocument& document, Exporters& exporters) {
  exporters = {};
  KORMRepTypes types;
  KORIResult result = document.GetFileHandle() ? load(document, types) : types.Add(rep_type::brep);
  const auto open = [&](const KORMRepType& type, auto*& exporter) {
    if (result.IsSuccess() && types.DoesContain(type)) result &= open_exporter(document, type, exporter);
  };
  open(rep_type::brep, exporters.brep);
  open(rep_type::assembly, exporters.assembly);
  open(rep_type::document_feature, exporters.features);
  return result;
}

KORIResult preprocess(Exporters& exporters) {
  if (exporters.brep && is_empty_definition(*exporters.brep)) return KORIResult::NothingToTranslate;
  KORIResult result;
  // An exporter that failed or found nothing has read the file for the others too.
  const auto run = [&](KORMExportRepresentation* exporter) {
    if (exporter && (result == KORIResult::Ok || result == KORIResult::Partial)) result &= exporter->DoPreProcess();
  };
  run(exporters.brep);
  run(exporters.assembly);
  run(exporters.features);

  if (exporters.assembly && !has_roots(*exporters.assembly)) exporters.assembly = nullptr;
  if (exporters.assembly && holds_loose_bodies(*exporters.assembly)) exporters.brep = nullptr;
  return result;
}

KORIResult read(KORMDocument& document, Exporters& exporters) {
  KORIResult result = open_exporters(document, exporters);
  return result.IsFailure() ? result : result &= preprocess(exporters);
}

KORIResult visit_part(KORMAssemblyExporter& assembly, const KORMIdentifier& part, KORMConverter& context,
                      const std::function<void(KORMBRepExporter&)>& visit) {
  KORMDocumentHandle document;
  Exporters exporters;
  KORIResult result = assembly.CreateDefinitionEmptyDocument(part, &context, document);
  if (result.IsSuccess()) result &= assembly.FillDefinitionDocument(part, document);
  if (result.IsSuccess()) result &= open_exporters(*document, exporters);
  if (result.IsSuccess()) result &= preprocess(exporters);
  if (result.IsSuccess()) visit(*exporters.brep);
  return result &= assembly.ReleaseDefinitionDocument(document);
}

}  // namespace korm
