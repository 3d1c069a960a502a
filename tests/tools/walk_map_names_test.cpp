// Where a walk's map writes its sites' names: sites at one place are set apart, and each name
// stands by its own dot, clear of every other site's dot and name, off the way where it can be.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tools/make_game/walk_map_names.h"

namespace {

using gamepub::MapSpot;
using gamepub::ViewBox;

constexpr ViewBox kRoom{100, 50, 400, 300};

MapSpot Dot(int32_t x, int32_t y, int32_t width = 20, int32_t reach = 4)
{
    return MapSpot{x, y, reach, width, 12, false};
}

bool Inside(const ViewBox& b, const ViewBox& room)
{
    return b.left >= room.left && b.top >= room.top && b.right <= room.right &&
           b.bottom <= room.bottom;
}

// Every name inside the room, right by its own dot, and no site's dot and name over another's.
void ExpectEachReadsApart(const std::vector<MapSpot>& spots, const std::vector<ViewBox>& names)
{
    ASSERT_EQ(names.size(), spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_TRUE(Inside(names[i], kRoom)) << "name " << i << " leaves the room";
        EXPECT_EQ(names[i].right - names[i].left, spots[i].nameWidth);
        // Beside its dot: within a few pixels of its dot's box.
        const ViewBox near = gamepub::DotBox(spots[i]);
        EXPECT_TRUE(gamepub::Overlap(names[i], gamepub::Grown(near, 4)))
            << "name " << i << " stands off its dot";
        EXPECT_FALSE(gamepub::Overlap(names[i], near)) << "name " << i << " over its own dot";
        for (size_t j = 0; j < spots.size(); ++j) {
            if (j == i) continue;
            EXPECT_FALSE(gamepub::Overlap(gamepub::MarkBox(spots[i], names[i]),
                                          gamepub::MarkBox(spots[j], names[j])))
                << "site " << i << " over site " << j;
        }
    }
}

// Dots at one place, or touching, are set apart just enough for their names to read apart,
// along the way they lie apart (side by side at one place) and inside the room; dots already
// apart stay where they are; the way's two ends keep room for the way between them.
TEST(WalkMapNames, DotsTooCloseAreSetApartJustEnough)
{
    const struct {
        const char* what;
        std::vector<MapSpot> spots;
        // The dots' distance after, across or down.
        int32_t apart;
        bool across;
    } cases[] = {
        {"one place", {Dot(200, 100), Dot(200, 100)}, 12, true},
        // No name left of the left one: the other dot beyond its name on the right.
        {"at the room's left edge", {Dot(104, 100), Dot(104, 100)}, 4 + 2 + 20 + 2 + 4, true},
        {"the walk's end ringed", {Dot(200, 100), Dot(200, 100, 20, 11)}, 19, true},
        {"the way's two ends",
         {MapSpot{200, 100, 4, 20, 12, true}, MapSpot{200, 100, 11, 20, 12, true}},
         36,
         true},
        {"nearly one place, one under the other", {Dot(200, 100), Dot(201, 104)}, 12, false},
        {"already apart", {Dot(200, 100), Dot(240, 100)}, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MapSpot> spots = c.spots;
        ExpectEachReadsApart(spots, gamepub::PlaceNames(spots, kRoom));
        const int32_t dx = spots[1].x - spots[0].x, dy = spots[1].y - spots[0].y;
        const int32_t dx0 = c.spots[1].x - c.spots[0].x, dy0 = c.spots[1].y - c.spots[0].y;
        EXPECT_EQ(std::abs(c.across ? dx : dy), c.apart);
        EXPECT_EQ(c.across ? dy : dx, c.across ? dy0 : dx0) << "moved the other way too";
        for (const MapSpot& s : spots)
            EXPECT_TRUE(Inside(gamepub::DotBox(s), kRoom)) << "out of the room";
    }
}

// A name goes right of its dot where that is clear, and elsewhere by it where another site's
// dot or name, the room's edge or the way walked lies there.
TEST(WalkMapNames, EachNameStandsByItsDotClearOfTheOthers)
{
    const ViewBox right = {200 + 4 + 2, 100 - 6, 200 + 4 + 2 + 20, 100 + 6};
    const auto names = [](std::vector<MapSpot>& spots) {
        return gamepub::PlaceNames(spots, kRoom);
    };
    std::vector<MapSpot> alone = {Dot(200, 100)};
    const std::vector<ViewBox> alonesName = names(alone);
    ASSERT_EQ(alonesName.size(), 1u);
    EXPECT_EQ(alonesName[0].left, right.left);
    EXPECT_EQ(alonesName[0].top, right.top);

    const struct {
        const char* what;
        std::vector<MapSpot> spots;
    } crowds[] = {
        // Two sites side by side, each name as long as the gap between them and more.
        {"side by side", {Dot(200, 100), Dot(212, 102), Dot(224, 100, 30)}},
        {"at the room's right edge", {Dot(392, 100), Dot(392, 120)}},
        // A site ringed as the walk's end among dots close round it.
        {"round the walk's end",
         {Dot(200, 100, 30, 11), Dot(220, 100), Dot(180, 100), Dot(200, 120), Dot(200, 80)}},
        // Two columns of sites, each name longer than the gap between them.
        {"two columns",
         {Dot(200, 100), Dot(200, 114), Dot(200, 128), Dot(230, 100), Dot(230, 114),
          Dot(230, 128)}},
    };
    for (const auto& c : crowds) {
        SCOPED_TRACE(c.what);
        std::vector<MapSpot> spots = c.spots;
        ExpectEachReadsApart(spots, names(spots));
    }

    // The way from the dot to another right of it: the name goes off it.
    std::vector<MapSpot> way = {MapSpot{200, 100, 4, 20, 12, true},
                                MapSpot{300, 100, 11, 20, 12, true}};
    const std::vector<ViewBox> offTheWay = names(way);
    EXPECT_FALSE(gamepub::Overlap(offTheWay[0], ViewBox{200, 99, 300, 102}));
}

}  // namespace
