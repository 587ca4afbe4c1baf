/*
 * Converts an IGES file by way of the plug-in's converter and writes the result as IGES again. The
 * writer only sees the staged path, and the real target changes at the commit, after the
 * conversion and the summary have succeeded. A failure before that leaves a regular target as it
 * was.
 */
#include <iostream>
#include <optional>

#include "host/commands.h"
#include "host/plugin.h"
#include "host/staged_file.h"
#include "korm/base/unit.h"
#include "korm/exchange/file_header.h"

namespace host {
namespace {

// The step reached last decides which file is named: the output for a failed save, otherwise the
// input.
Stop failure_of(KORIConverter::Step step, const Request& request) {
  if (step == KORIConverter::Step::Save) return file_failure(request.output, "cannot be written");
  return file_failure(request.input, step == KORIConverter::Step::Read ? "cannot be read" : "cannot be translated");
}

// The resolution that the source file's header gives, in millimetres, where it gives one in a known unit.
std::optional<double> resolution_in_mm(KORMDocument& source) {
  KORMFileHeader* header = nullptr;
  KORMValue value;
  double resolution = 0, metres = 0;
  KORMUnit unit = KORMUnit::Unknown;
  // The order matters: the header is loaded before it is asked for, and each later call relies on
  // what the earlier ones filled in.
  const bool is_known = source.DoLoadHeader().IsSuccess() && source.GetFileHeader(header).IsSuccess() && header &&
                        header->GetValue(KORMFileHeader::TOLERANCE, value).IsSuccess() &&
                        value.GetValue(resolution).IsSuccess() && source.GetUnit(unit).IsSuccess() &&
                        GetUnitScaleFactor(unit, metres).IsSuccess();
  constexpr double millimetres_per_metre = 1000;
  // A resolution of 0.001 in inches, at 0.0254 metres each, gives 0.001 * 0.0254 * 1000 = 0.0254
  // mm.
  return is_known ? std::optional(resolution * metres * millimetres_per_metre) : std::nullopt;
}

void print_summary(std::ostream& results, const Request& request, const KORMDefaultImporterSummary& summary) {
  results << request.input << " -> " << request.output << '\n';
  for (const auto& [name, count] : summary.GetItems())
    if (count > 0) results << "  " << name << ": " << count << '\n';
}

}  // namespace

void translate(const Request& request, const Plugin& plugin) {
  require_readable(request.input);
  StagedFile output(request.output);

  KORIDocument source(plugin.create_reader(request));
  set_write_resolution(request, resolution_in_mm(*source.GetDocument()));
  KORIDocument target;
  target.SetType(Plugin::format);
  target.SetFileHandle(make_handle<KORMFile>(KORMFilePath(output.path())));
  target.GetOptions() = request.write_options;
  // Must follow the assignment above, which would overwrite the folder set here.
  output.hold_temporary_files(target.GetOptions());

  KORIConverter converter(make_handle<KORMConverter>(plugin.factory()));
  const KORIResult result = converter.Convert(source, target);
  if (result.IsFailure()) throw failure_of(converter.GetLastStep(), request);
  // Thrown before the commit, so no output appears and the staged file goes with its object.
  if (result == KORIResult::NothingToTranslate) throw Stop(ExitStatus::InPart, request.input, "nothing to translate");

  // When the output is standard output, the summary would mix with the file's data, so it goes to
  // standard error.
  print_summary(output.is_standard_output() ? std::cerr : std::cout, request, converter.GetSummary());
  // Flushed before the commit, so that results that cannot be written fail the run while the
  // target is still untouched.
  flush_results();
  output.commit();
  // Comes after the commit: the partial file is kept, and only the exit status and message tell of
  // the gap.
  if (result == KORIResult::Partial)
    throw Stop(ExitStatus::InPart, request.input,
               "translated in part: a face, a body or a component could not be written");
}

}  // namespace host
