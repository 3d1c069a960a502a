// What a machine's click and use handling answers: only the hotspots the machine declares on its
// pages, so that every control it answers is one its page carries.
#pragma once

#include <optional>

#include "game/world/feature.h"
#include "game/world/page_controls.h"

// The control the feature declares under that hotspot on any of its pages, without regard to
// case; none when it declares no such hotspot.
std::optional<PageControl> OwnControl(const CFeature& feature, const char* hotspot);
// True when `target` is a place the feature declares for a held object's use.
bool IsOwnUseTarget(const CFeature& feature, const char* target);
