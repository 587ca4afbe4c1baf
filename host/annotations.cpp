#include "host/annotations.h"

namespace host {

AnnotationLog::AnnotationLog() = default;

AnnotationLog::~AnnotationLog() = default;

}  // namespace host
