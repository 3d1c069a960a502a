// Where a machine takes a held object: only at a place it declares for that use, so that what
// it answers is what its page carries.
#pragma once

#include "game/world/feature.h"
#include "game/world/page_controls.h"

// True when `target` is a place the feature declares for a held object's use.
bool IsOwnUseTarget(const CFeature& feature, const char* target);

// A use target placed over the animation of its page's effects with that id, which alone shows
// it (PageControl::over); left as it is when the page has no such animation.
void LieOverAnimation(PageControl& target, uint16_t effectId);
