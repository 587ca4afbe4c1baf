#pragma once

#include <optional>
#include <string>

#include "host/commands.h"
#include "korm/exchange/converter.h"

namespace host {

// The started plug-in, and the factory of its documents.
class Plugin {
 public:
  static constexpr const char* format = "IGES";

  Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  ~Plugin();

  const KORMDocumentFactory& factory() const { return factory_; }
  // A reader document for the request's input, with its read options.
  KORMDocumentHandle create_reader(const Request& request) const;

 private:
  KORMDocumentFactory factory_;
};

// The failure of the plug-in's last scan, read or write of `file`, with the reason that it gave.
Stop file_failure(const std::string& file, const char* fallback);

// Sets the resolution that the file written records: the one that the user gave, or else `source_in_mm`, the source
// file's own, so that a receiver takes the features of a small part as finely as they were sent.
void set_write_resolution(const Request& request, std::optional<double> source_in_mm);

// Throws Stop, with the reason, unless `file` is a regular file that can be opened for reading.
void require_readable(const std::string& file);

}  // namespace host
