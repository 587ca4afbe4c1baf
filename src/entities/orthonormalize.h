#pragma once

#include "core/export.h"
#include "korm/base/transform.h"

// The rotation or reflection that `matrix` stands for. One of determinant 1 is taken at its word.
KRIGES_API KORMAffine3D orthonormalizeAffine(const KORMAffine3D& matrix);
