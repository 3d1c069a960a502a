// The hotspots of a page other than a site's view laid out: a machine's or an object's page,
// a panel, a paper. They lie in a grid under the page's horizon, smaller and over more of the
// page when there are many, never one over another or under a movie the library plays there.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

// The page's hotspots placed, in its names' order; `horizon` the row the page's ground begins.
std::vector<PlacedHotspot> LayOutPageHotspots(const PageNames& page, int32_t horizon);

struct PageLayout {
    std::vector<PlacedHotspot> hotspots;
    // Where the page's named pictures lie, one box each in turn; fewer than asked when the
    // page holds no more.
    std::vector<ViewBox> pictures;
};
// The hotspots and `pictures` named pictures placed, none over another: the pictures in rows
// above the hotspots where they fit there, else all in the page's one grid.
PageLayout LayOutPage(const PageNames& page, int32_t horizon, size_t pictures);

}  // namespace gamepub
