#include <iostream>

#include "api/api_iges.h"
#include "core/options.h"
#include "entities/iges_entity.h"
#include "file/header_info.h"
#include "host/commands.h"
#include "host/plugin.h"
#include "host/staged_file.h"

namespace host {
namespace {

// The procedural interface has switches, not user options; a representation's option hook sets the one from the other.
void apply_options(const Request& request, const KORMOptions& write_options, const Plugin& plugin) {
  KORMExportRepresentation* exporter = nullptr;
  const KORMDocumentHandle reader = plugin.create_reader(request);
  if (reader->GetExportRep(korm::rep_type::brep, exporter).IsSuccess()) exporter->ProcessUserOptions();

  KORMDocumentHandle writer;
  KORMImportRepresentationHandle importer;
  if (plugin.factory().CreateDocument(Plugin::format, nullptr, writer).IsFailure()) throw std::bad_alloc();
  writer->GetOptions() = write_options;
  if (writer->GetTarvexImportRep(korm::rep_type::brep, importer).IsSuccess()) importer->ProcessUserOptions();
}

// Flag 3 says that only the name tells the unit. The file's numbers are copied as they are, so their unit must be too.
int unit_flag_of(const KORMIgesHeaderInfo& header) {
  if (iges_unit_name_from_code(header.GetUnitId())) return header.GetUnitId();
  return iges_unit_code_from_name(getIgesUnitId(header.GetUnitString()));
}

}  // namespace

void copy(const Request& request, const Plugin& plugin) {
  require_readable(request.input);
  StagedFile output(request.output);
  KORMOptions write_options = request.write_options;
  output.hold_temporary_files(write_options);
  apply_options(request, write_options, plugin);

  KORMDynamicArray<iges_entityHandle> roots;
  KORMIgesHeaderInfo header;
  if (api_iges_read(KORMFilePath(request.input), roots, &header) != 1)
    throw file_failure(request.input, "not an IGES file");
  if (roots.empty()) throw Stop(ExitStatus::InPart, request.input, "nothing to copy");

  iges_options::set_iw_write_unit(unit_flag_of(header));
  set_write_resolution(request, header.GetResolution() * get_ScaleFactor_From_IGESUnit(unit_flag_of(header)));
  int written = 0;
  if (api_iges_write(output.path().c_str(), roots, written) != 1)
    throw file_failure(request.output, "cannot be written");

  (output.is_standard_output() ? std::cerr : std::cout)
      << request.output << ": " << written << " root entities written\n";
  flush_results();
  output.commit();
}

}  // namespace host
