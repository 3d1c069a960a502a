// Where a machine takes a held object: only at a place it declares for that use, so that what
// it answers is what its page carries.
#pragma once

#include "game/world/feature.h"

// True when `target` is a place the feature declares for a held object's use.
bool IsOwnUseTarget(const CFeature& feature, const char* target);
