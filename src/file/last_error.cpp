/*
 * Keeps one reason for the whole process, built on first use; a reference handed out earlier shows
 * later changes.
 */
#include "file/last_error.h"

#include <utility>

namespace kriges {
namespace {

std::string& reason_of_last_failure() {
  static std::string reason;
  return reason;
}

}  // namespace

const std::string& last_file_error() { return reason_of_last_failure(); }

void set_file_error(std::string reason) { reason_of_last_failure() = std::move(reason); }

}  // namespace kriges
