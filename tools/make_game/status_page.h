// The game's status page: the window the game library opens while it starts and shows while
// the player holds the status key. The body panel's sleep and rest buttons are its hotspots,
// placed where the library writes their words; the panels' backgrounds are its hidden images,
// each with the labels of what the library draws over it (panel_labels.h).
#pragma once

#include <string>

#include "tools/make_game/game_names.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// The mid grey of the plate under the body panel's time-of-day words and clock.
inline constexpr uint8_t kTimeOfDayPlateIndex = sample::kGreyRamp + 18;

// 640 x 368: a release-button hotspot for each of the names' hotspots (the sleep and rest
// buttons where the library writes "Sleep" and "Rest", any other below them) and a hidden
// full-window picture for each of its images.
pubwriter::Page StatusPage(const std::string& name, const PageNames& names,
                           const std::string& fontFile);

}  // namespace gamepub
