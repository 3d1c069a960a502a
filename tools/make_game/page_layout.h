// The hotspots of a page other than a site's view laid out: a machine's or an object's page,
// a panel, a paper. They lie in a grid under the page's horizon, smaller and over more of the
// page when there are many, never one over another or under a movie the library plays there.
// The page's name and its named pictures' plates lie where none of those lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

// A named picture's plate where the page has room for it.
inline constexpr int32_t kPictureWidth = 96;
inline constexpr int32_t kPictureHeight = 32;
// The horizon line's rows either side of the horizon: no hotspot or picture lies across it.
inline constexpr int32_t kHorizonHalf = 2;

// The page's hotspots placed, in its names' order; `horizon` the row the page's ground begins.
std::vector<PlacedHotspot> LayOutPageHotspots(const PageNames& page, int32_t horizon);

// Where a page's name is written: its words' top left and their height.
struct TitlePlace {
    int32_t x, y, height;
};
// How wide a name is written at a height, by the width the font's widest letters take.
inline int32_t TitleWidth(const std::string& name, int32_t height)
{
    return static_cast<int32_t>(name.size()) * height * 7 / 10 + 4;
}
// The box the name's words take there, with room for what hangs below the line.
inline ViewBox BoxOfTitle(const std::string& name, const TitlePlace& title)
{
    return {title.x, title.y, title.x + TitleWidth(name, title.height),
            title.y + title.height * 3 / 2};
}
// Where every page but a site's view writes its name, whatever else it holds: along its foot,
// clear of the pictures of what the player wears, which the engine draws over every page from
// its top left corner, and of the places the library writes and plays its movies at, which lie
// higher. Nothing else of the page lies there.
inline constexpr ViewBox kTitleBand{8, kViewHeight - 26, kViewWidth - 8, kViewHeight - 2};
// The name's place in the band: at its left, as large as fits left of `right`.
inline TitlePlace TitlePlaceBefore(const std::string& name, int32_t right)
{
    constexpr int32_t kLargest = (kTitleBand.bottom - kTitleBand.top) * 2 / 3;
    for (const int32_t height : {kLargest, 20, 16, 12, 10}) {
        if (kTitleBand.left + TitleWidth(name, height) <= right)
            return {kTitleBand.left, kTitleBand.top, height};
    }
    return {kTitleBand.left, kTitleBand.top, 8};
}
// The same left of the places in `taken` that reach into the band (where the library writes
// across a page's whole right side).
TitlePlace TitlePlaceOf(const std::string& name, const std::vector<ViewBox>& taken);

struct PageLayout {
    std::vector<PlacedHotspot> hotspots;
    TitlePlace title{};
    // Where the page's named pictures lie, one box each in turn; fewer than asked when the
    // page holds no more.
    std::vector<ViewBox> pictures;
    // Pictures that lie beside what they show, by name: these take no box of `pictures`.
    std::map<std::string, ViewBox, NoCaseLess> namedPictures;
    // Among those, small pictures that each count one of something, by name: the few words
    // (a number) and the colour each shows rather than a plate with its name.
    struct Pip {
        std::string words;
        uint8_t fill;
    };
    std::map<std::string, Pip, NoCaseLess> pips;
};
// The hotspots, the name `title` and `pictures` named pictures placed, none over another nor
// over the page's movies and words: the pictures wherever the hotspots leave room, else all
// in the page's one grid with the hotspots.
PageLayout LayOutPage(const PageNames& page, const std::string& title, int32_t horizon,
                      size_t pictures);

// A picture in the foot of a control's frame, under its words: inside the frame's lines, as
// high as one line of a plate's words.
inline constexpr int32_t kFootInset = 4;
inline constexpr int32_t kFootHeight = 24;
ViewBox FootOf(const ViewBox& frame);

// The pictures to be seen over a control's place (PageNames::picturesAt) named there, over the
// control's box or in its foot (PageNames::picturesInFoot); the others are left as they are.
void PlacePicturesAtControls(PageLayout& layout, const PageNames& page);

// A site's view's named pictures, in rows above its horizon and its hotspots, beside its movies.
std::vector<ViewBox> LayOutViewPictures(const PageNames& view,
                                        const std::vector<PlacedHotspot>& hotspots, int32_t horizon,
                                        size_t pictures);

}  // namespace gamepub
