#include "host/plugin.h"

#include <cerrno>
#include <cstring>

#include "core/option_doc.h"
#include "file/last_error.h"
#include "korm/base/errors.h"
#include "plugin/entry_points.h"

namespace host {

Plugin::Plugin() {
  factory_.RegisterFormat(format, KORMIgesCreateReaderDocument, KORMIgesCreateWriterDocument);
  KORMIgesLoader();
}

Plugin::~Plugin() { KORMIgesUnloader(); }

KORMDocumentHandle Plugin::create_reader(const Request& request) const {
  KORMDocumentHandle document;
  if (factory_.CreateReaderDocument(format, nullptr, document).IsFailure()) throw KORMAllocException();
  document->SetFileHandle(make_handle<KORMFile>(KORMFilePath(request.input)));
  document->GetOptions() = request.read_options;
  // The name of the receiving system is an internal option, which no option transfer sets.
  if (const KORMOption* processor = request.read_options.GetOption("ReadProcessor"))
    IGES_OptionDoc::setReadProcessor(KORMOptionUtils::GetStringValue(processor).utf8().c_str());
  return document;
}

Stop file_failure(const std::string& file, const char* fallback) {
  KORMCallbackShared::IsAborted();  // a load reports an abort as a failure
  const std::string& reason = kriges::last_file_error();
  return {ExitStatus::Failed, file, reason.empty() ? fallback : reason};
}

void set_write_resolution(const Request& request, std::optional<double> source_in_mm) {
  constexpr std::string_view option = "WriteTolInMm";
  const KORMOption* given = request.write_options.GetOption(option);
  const std::optional<double> resolution = given ? KORMOptionUtils::GetDoubleValue(given) : source_in_mm;
  if (given && *resolution <= 0) throw Stop(ExitStatus::Usage, std::string(option), "takes a number above 0");
  // The writer's option is internal, and no option transfer sets it.
  if (resolution && *resolution > 0) IGES_OptionDoc::setWriteTolInMM(*resolution);
}

void require_readable(const std::string& file) {
  const KORMFilePath path(file);
  // Opening a FIFO waits for a writer, and a device or a directory holds no file to read, let alone twice.
  if (path.DoesFileExist() && !path.IsRegularFile())
    throw Stop(ExitStatus::Failed, file, "cannot be read: not a regular file");
  if (!korm::OwnedStream(path.OpenFile("rb")))
    throw Stop(ExitStatus::Failed, file, std::string("cannot be read: ") + std::strerror(errno));
}

}  // namespace host
