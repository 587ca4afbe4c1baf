#pragma once

#include <stdexcept>
#include <string>

#include "korm/base/options.h"

namespace host {

class Plugin;

enum class ExitStatus { Done = 0, Failed = 1, Usage = 2, InPart = 3 };

// Ends a command early. Its text is the one line that the user sees.
class Stop : public std::runtime_error {
 public:
  Stop(ExitStatus status, const std::string& subject, const std::string& reason)
      : std::runtime_error(subject + ": " + reason), status_(status) {}

  ExitStatus status() const { return status_; }

 private:
  ExitStatus status_;
};

// What the command line asks for.
struct Request {
  std::string input, output;
  KORMOptions read_options, write_options;
  bool json = false;
};

// Writes out what a command has printed to standard output. Throws Stop when it cannot, unless nobody reads it any
// more.
void flush_results();

// Each writes its results to standard output, and throws Stop unless it did all that it was asked. A command that
// writes OUT prints its results before OUT is replaced, to standard error where OUT is standard output.
void scan(const Request& request, const Plugin& plugin);
void copy(const Request& request, const Plugin& plugin);
void inspect(const Request& request, const Plugin& plugin);
void translate(const Request& request, const Plugin& plugin);

}  // namespace host
