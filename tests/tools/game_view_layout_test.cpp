// Where a view's hotspots lie: every one within the centre's turn, the paths where the view
// opens, and the check that finds one moved off its place.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/small_game_names.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

// A site's view turns round its centre. Where it opens the centre crosses a row, and the view
// turns round that row, or within the columns its scroll is limited to.
gamepub::PageNames View(int hotspots, int paths, std::set<int32_t> opening, int32_t scrollMin = -1,
                        int32_t scrollMax = -1)
{
    gamepub::PageNames view;
    view.panorama = true;
    view.openingScrollY = std::move(opening);
    view.scrollMin = scrollMin;
    view.scrollMax = scrollMax;
    for (int n = 0; n < hotspots; ++n) {
        const std::string name = (n < paths ? "L_X" : "fX") + std::to_string(n);
        view.hotspots.insert(name);
        if (n < paths) view.cursorKinds[name] = gamepub::kCursorShortPath;
    }
    return view;
}

bool IsPathName(const std::string& name)
{
    return name.rfind("L_", 0) == 0;
}

// Every hotspot can be brought under the centre within the view's pitch, none overlaps another
// and at each pitch the view opens with a full turn passes over a path: on a view that wraps, a
// busy one, one whose scroll is limited, one opening looking up and one opening at two pitches.
TEST(GameViewLayout, EveryHotspotLiesWhereTheCentreTurnsAndAPathWhereTheViewOpens)
{
    struct Case {
        const char* what;
        gamepub::PageNames view;
        size_t bands;
    };
    const Case cases[] = {
        {"a level view", View(12, 3, {}), 1},
        {"a busy view", View(35, 4, {328}), 3},
        {"a scroll-limited view", View(10, 2, {128, 328}, 469, 959), 4},
        {"a view opening high", View(16, 5, {0}), 2},
        {"the first site", View(26, 4, {308, 328}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<gamepub::PlacedHotspot> placed =
            gamepub::LayOutViewHotspots(c.view, {"Xconsole"});
        ASSERT_EQ(placed.size(), c.view.hotspots.size() + 1);
        EXPECT_EQ(gamepub::ViewLayoutProblems("V", c.view, placed), std::vector<std::string>{});
        std::set<int32_t> tops;
        for (const gamepub::PlacedHotspot& h : placed) tops.insert(h.box.top);
        EXPECT_EQ(tops.size(), c.bands);
        // Every path lies on an opening row.
        const std::vector<int32_t> rows = gamepub::OpeningRows(c.view);
        for (const gamepub::PlacedHotspot& h : placed) {
            if (!IsPathName(h.name)) continue;
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&h](int32_t row) {
                return h.box.top <= row && row < h.box.bottom;
            })) << h.name;
        }
    }
}

// A view that walks open level and one arrival opens looking up (DB6, run to from the cave's
// alarm): the arrival looking up finds a way of its own, and a walk's arrival everything else
// along its row, not above the view.
TEST(GameViewLayout, WhatAWalkArrivesToLiesAlongTheLevelRowAndOneWayWhereTheOtherArrivalLooks)
{
    for (const std::set<int32_t>& opening :
         {std::set<int32_t>{0, 328}, std::set<int32_t>{128, 328}}) {
        SCOPED_TRACE(*opening.begin());
        const gamepub::PageNames view = View(11, 3, opening);
        const std::vector<gamepub::PlacedHotspot> placed = gamepub::LayOutViewHotspots(view, {});
        ASSERT_EQ(placed.size(), view.hotspots.size());
        EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed), std::vector<std::string>{});
        const int32_t level = gamepub::CentreRowAt(gamepub::kLevelScrollY);
        const int32_t other = gamepub::CentreRowAt(*opening.begin());
        size_t alongLevel = 0, pathsAlongOther = 0;
        for (const gamepub::PlacedHotspot& h : placed) {
            alongLevel += h.box.top <= level && level < h.box.bottom;
            pathsAlongOther += IsPathName(h.name) && h.box.top <= other && other < h.box.bottom;
        }
        EXPECT_EQ(alongLevel, placed.size() - 1);
        EXPECT_EQ(pathsAlongOther, 1u);
    }
}

// A closed way shows its 'Y' hotspot where its link lies, so that a player turning round where
// the view opens finds the no-entry sign where the way is; the check names one laid apart.
TEST(GameViewLayout, AClosedWayLiesWhereItsLinkLies)
{
    gamepub::PageNames view = View(8, 3, {});
    for (const char* blocked : {"Y_X0", "Y_X2"}) {
        view.hotspots.insert(blocked);
        view.cursorKinds[blocked] = gamepub::kCursorBlocked;
    }
    std::vector<gamepub::PlacedHotspot> placed = gamepub::LayOutViewHotspots(view, {});
    ASSERT_EQ(placed.size(), view.hotspots.size());
    const auto box = [&placed](const std::string& name) {
        for (const gamepub::PlacedHotspot& h : placed)
            if (h.name == name) return h.box;
        ADD_FAILURE() << name << " not placed";
        return gamepub::ViewBox{};
    };
    for (const char* link : {"L_X0", "L_X2"}) {
        const std::string blocked = "Y" + std::string(link + 1);
        EXPECT_EQ(box(blocked).left, box(link).left) << blocked;
        EXPECT_EQ(box(blocked).top, box(link).top) << blocked;
        EXPECT_EQ(box(blocked).right, box(link).right) << blocked;
        EXPECT_EQ(box(blocked).bottom, box(link).bottom) << blocked;
    }
    EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed), std::vector<std::string>{});

    for (gamepub::PlacedHotspot& h : placed) {
        if (h.name != "Y_X2") continue;
        h.box.top += 200;
        h.box.bottom += 200;
    }
    EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed),
              std::vector<std::string>{"closed way Y_X2 on view V lies apart from L_X2"});
}

// The rows the centre crosses: level at the horizon, higher when the view looks up; the first
// site's start, a little up, shares the level look's band.
TEST(GameViewLayout, TheCentresRowFollowsThePitchAndItsColumnTheScroll)
{
    EXPECT_EQ(gamepub::CentreRowAt(gamepub::kLevelScrollY), 512);
    EXPECT_EQ(gamepub::CentreRowAt(308), 500);
    EXPECT_EQ(gamepub::CentreRowAt(128), 389);
    EXPECT_EQ(gamepub::CentreRowAt(0), 299);
    EXPECT_EQ(gamepub::CentreRowAt(656), 724);
    EXPECT_EQ(gamepub::CentreColumnAt(0), 312);
    EXPECT_EQ(gamepub::CentreColumnAt(2400), 152);
    const gamepub::ViewReach limited = gamepub::ReachOf(View(1, 1, {}, 469, 959));
    EXPECT_FALSE(limited.wraps);
    EXPECT_EQ(limited.firstColumn, 781);
    EXPECT_EQ(limited.lastColumn, 1271);
}

// The check finds a view a player cannot turn round on: a path moved off the opening row, a
// hotspot moved where the centre cannot reach it, one laid over another.
TEST(GameViewLayout, TheCheckFindsAHotspotMovedOffItsPlace)
{
    const gamepub::PageNames level = View(6, 1, {});
    const gamepub::PageNames limited = View(3, 1, {}, 469, 959);
    struct Case {
        const char* what;
        const gamepub::PageNames& view;
        std::function<void(gamepub::PlacedHotspot&, const gamepub::PlacedHotspot& other)> move;
        bool path;  // the path moved, else another hotspot
        std::string problem;
    };
    const Case cases[] = {
        {"the path below the opening row", level,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot&) {
             h.box.top += 100;
             h.box.bottom += 100;
         },
         true, "no path on view V along row 512, where the view opens"},
        {"a hotspot below the lowest pitch", level,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot&) {
             h.box.top = 800;
             h.box.bottom = 872;
         },
         false, " on view V beyond the centre's reach"},
        {"a hotspot outside the limited scroll", limited,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot&) {
             h.box.left = 2000;
             h.box.right = 2160;
         },
         false, " on view V beyond the centre's reach"},
        {"a hotspot over another", level,
         [](gamepub::PlacedHotspot& h, const gamepub::PlacedHotspot& other) {
             h.box = other.box;
             h.box.left += 40;
             h.box.right += 40;
         },
         false, " on view V overlap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<gamepub::PlacedHotspot> placed = gamepub::LayOutViewHotspots(c.view, {});
        ASSERT_EQ(gamepub::ViewLayoutProblems("V", c.view, placed), std::vector<std::string>{});
        const auto moved = std::find_if(placed.begin(), placed.end(), [&c](const auto& h) {
            return IsPathName(h.name) == c.path;
        });
        const auto other = std::find_if(placed.begin(), placed.end(),
                                        [&moved](const auto& h) { return h.name != moved->name; });
        ASSERT_NE(moved, placed.end());
        ASSERT_NE(other, placed.end());
        c.move(*moved, *other);
        const std::vector<std::string> problems = gamepub::ViewLayoutProblems("V", c.view, placed);
        ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

// The check reads a publication from disk: a view's hotspot whose rectangle lies off the view,
// up to the largest numbers the file can hold, is named, not measured.
TEST(GameViewCheck, AHotspotOffTheViewIsNamedWhateverItsNumbers)
{
    vivtest::TempDir dir;
    const std::filesystem::path data = std::filesystem::path(dir.path()) / sample::kDataDirName;
    std::filesystem::create_directories(data);
    pubwriter::Page view;
    view.name = "R1";
    view.width = gamepub::kPanoramaWidth;
    view.height = gamepub::kPanoramaHeight;
    const int32_t kMost = INT32_MAX, kLeast = INT32_MIN;
    const struct {
        const char* name;
        int32_t left, top, right, bottom;
    } spots[] = {{"L_R1R2", 0, 470, 159, 541},
                 {"fr1probe", kMost - 10, 470, kMost, 541},
                 {"Y_R1R2", kLeast, kLeast, kMost, kMost}};
    for (const auto& s : spots) {
        pubwriter::Hotspot h;
        h.name = s.name;
        h.left = s.left, h.top = s.top, h.right = s.right, h.bottom = s.bottom;
        view.hotspots.push_back(h);
    }
    ASSERT_TRUE(pubwriter::WritePageFile((data / "PAGES.DAT").string(), {view}));
    const std::vector<std::string> problems = gamepub::CheckViewLayouts(dir.path(), SmallNames());
    for (const char* name : {"fr1probe", "Y_R1R2"}) {
        EXPECT_EQ(std::count(problems.begin(), problems.end(),
                             std::string("hotspot ") + name + " on view R1 lies off the view"),
                  1)
            << testing::PrintToString(problems);
    }
}

}  // namespace
