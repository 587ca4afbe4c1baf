#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace host {

struct Annotation {
  int type = 0;
  int de = 0;
  std::string text;               // UTF-8; the blocks of a note, or of a dimension's note, one to a line
  nlohmann::ordered_json record;  // every value of the record, its note, leaders and witness lines among them
};

// Keeps the annotations that the plug-in reads while it lives. There is one at a time.
class AnnotationLog {
 public:
  AnnotationLog();
  AnnotationLog(const AnnotationLog&) = delete;
  AnnotationLog& operator=(const AnnotationLog&) = delete;
  ~AnnotationLog();

  const std::vector<Annotation>& records() const { return records_; }

 private:
  std::vector<Annotation> records_;
};

}  // namespace host
