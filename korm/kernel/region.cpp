/*
 * Anchors each class's virtual table here by defining its destructor.
 */
#include "korm/kernel/region.h"

Gk_Jordon::~Gk_Jordon() = default;
Gk_Contour::~Gk_Contour() = default;
Gk_Region::~Gk_Region() = default;
Gk_Envelope::~Gk_Envelope() = default;
