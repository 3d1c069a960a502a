// The words on the game's panel backgrounds: what each gauge and number the game library draws
// over the body status panel and the information panel measures, each placed beside it. The
// whole game's screen test reads them back, so they stand apart from the game library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"

namespace gamepub {

// The body status panel's background; "site_bk" and "plant_bk" are the information panel's.
inline constexpr char kBodyPanelImage[] = "person_bk";
// The labels' pixel height in the publication's font.
inline constexpr int32_t kPanelLabelHeight = 12;

// A word of a panel's background; its box holds it whole.
struct PanelLabel {
    const char* text;
    sample::Box box;
};

// The palette index the labels are drawn in.
uint8_t PanelLabelIndex();

// The labels of a panel background ("person_bk", "site_bk", "plant_bk"); none for another name.
std::vector<PanelLabel> PanelLabels(const std::string& image);

// The body panel's temperature scale, which the library's dot (at y 265 - 2 x the temperature)
// moves along: a line down x from the top (90) to the bottom (20), a tick every ten degrees
// and a longer one at the normal 50.
struct TemperatureScale {
    int32_t x = 286;
    int32_t top = 85, bottom = 225;
    int32_t tickStep = 20;
    int32_t normal = 165;
};
inline constexpr TemperatureScale kTemperatureScale{};

}  // namespace gamepub
