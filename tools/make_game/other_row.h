// The row below the part of a machine's page laid out its own way (a dispenser's kinds, a fuse
// box's holders): the page's other controls and pictures, each after the last in the page's
// order, on to a new row where one is full.
#pragma once

#include <cstdint>
#include <string>

#include "tools/make_game/game_names.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

class OtherRow {
public:
    struct Spacing {
        int32_t gap;            // between two places of a row
        int32_t hotspotHeight;  // a hotspot's; a picture's is its plate's
        int32_t rowStep;        // from a row's top to the next one's
    };

    OtherRow(int32_t top, const Spacing& spacing);

    // The place of the page's hotspot `name`: a button wider than the rest, for its words.
    ViewBox Hotspot(const PageNames& page, const std::string& name);
    // The place of a named picture's plate.
    ViewBox Picture();

private:
    ViewBox Next(int32_t width, int32_t height);

    Spacing spacing_;
    int32_t left_;
    int32_t top_;
};

}  // namespace gamepub
