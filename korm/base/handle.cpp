#include "korm/base/handle.h"

KORMReferenceCount::~KORMReferenceCount() = default;

void KORMReferenceCount::destroy() const noexcept { delete this; }
