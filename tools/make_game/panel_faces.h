// The faces of the panels whose gauges and numbers the library writes again at every change: a
// picture under all of them that the library paints before each drawing, so that a new value
// never lands on the old one.
#pragma once

#include <string>

#include "tools/make_game/game_names.h"
#include "tools/make_sample/canvas.h"

namespace gamepub {

// Each probe's panel page gets the pictures its panel paints. The world must be built: a probe
// without power draws no panel, so the pages' walk with the stand-in never names them.
void AddSensorPanelImages(GameNames& names);
// Whether `image` of `page` is a panel's face: a probe panel's background.
bool IsPanelFace(const std::string& page, const std::string& image);
// Whether `image` of `page` is one of the pictures a probe's panel paints over its face: the
// face shows what they would, so they are drawn empty, not as plates over its numbers.
bool IsOnPanelFace(const std::string& page, const std::string& image);
// The face: the whole view, opaque and dark, with the page's name on it.
sample::Canvas PanelFace(const std::string& page, const std::string& fontFile, int32_t width,
                         int32_t height);

}  // namespace gamepub
