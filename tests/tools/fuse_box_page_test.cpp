// A fuse box's page as make_game lays it out: the holders in number order, each button beside
// the drop-zone where its fuse lies, the fuse's and the lamp's pictures beside the button, and
// nothing over anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/features/fuse_box.h"
#include "tools/make_game/fuse_box_page.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/report_lines.h"
#include "tools/pubwriter/page_names_reader.h"

namespace {

using gamepub::PageLayout;
using gamepub::PageNames;
using gamepub::ViewBox;

// The dead biome's box's page as its declarations name it, with the pictures it shows.
PageNames DeadBiomeBoxPage()
{
    CFuseBox box("fbdfuse", 0, nullptr, 0x801C000, 0x801C000);
    PageControls controls;
    box.DeclareControls(controls);
    PageNames page;
    page.featurePage = true;
    for (const PageControl& control : controls) {
        if (control.page != "fbdfuse") continue;
        page.hotspots.insert(control.hotspot);
        page.controls[control.hotspot] = control;
    }
    for (int n = 1; n <= 24; ++n) {
        char number[4];
        std::snprintf(number, sizeof number, "%02d", n);
        for (const char* kind : {"fuse_", "blown_", "light_"})
            page.images.insert(kind + std::string(number));
    }
    page.images.insert({"ce_power", "db_power"});
    return page;
}

const ViewBox* Find(const std::vector<gamepub::PlacedHotspot>& placed, const std::string& name)
{
    for (const auto& spot : placed)
        if (spot.name == name) return &spot.box;
    return nullptr;
}

// A page as the page file holds it: each hotspot with its rectangle, right and bottom inclusive.
pubwriter::PageRecordNames Written(const std::vector<gamepub::PlacedHotspot>& placed)
{
    std::vector<std::string> names;
    std::vector<pubwriter::HotspotRect> rects;
    for (const auto& spot : placed) {
        names.push_back(spot.name);
        rects.push_back({spot.box.left, spot.box.top, spot.box.right - 1, spot.box.bottom - 1});
    }
    pubwriter::PageRecordNames page;
    page.name = "fbdfuse";
    page.hotspots = pubwriter::SharedList<std::string>(
        std::make_shared<const std::vector<std::string>>(std::move(names)));
    page.hotspotRects = pubwriter::SharedList<pubwriter::HotspotRect>(
        std::make_shared<const std::vector<pubwriter::HotspotRect>>(std::move(rects)));
    return page;
}

std::vector<std::string> Checked(const std::vector<gamepub::PlacedHotspot>& placed)
{
    gamepub::ReportLines lines;
    gamepub::CheckFuseBoxPage(Written(placed), lines);
    return lines.Take();
}

}  // namespace

// The written box page read as a player reads it: the laid-out page passes; a button moved to
// another holder's place, or to the far side of its own, or away from it, is named.
TEST(FuseBoxPageTest, TheCheckFindsAButtonAwayFromItsFuse)
{
    const PageLayout layout = gamepub::LayOutFuseBoxPage(DeadBiomeBoxPage());
    EXPECT_EQ(Checked(layout.hotspots), std::vector<std::string>{});

    const auto moved = [&](const std::string& button, auto&& move) {
        std::vector<gamepub::PlacedHotspot> placed = layout.hotspots;
        for (auto& spot : placed)
            if (spot.name == button) move(spot.box);
        return Checked(placed);
    };
    const std::string away2 = "holder 2's button on page fbdfuse stands away from its fuse";
    // Holders 2 and 3 swap buttons: each stands beside the other's fuse.
    std::vector<gamepub::PlacedHotspot> swapped = layout.hotspots;
    ViewBox* two = nullptr;
    ViewBox* three = nullptr;
    for (auto& spot : swapped) {
        if (spot.name == "bFUSE_2") two = &spot.box;
        if (spot.name == "bFUSE_3") three = &spot.box;
    }
    ASSERT_TRUE(two && three);
    std::swap(*two, *three);
    EXPECT_EQ(Checked(swapped),
              (std::vector<std::string>{
                  away2, "holder 3's button on page fbdfuse stands away from its fuse"}));
    // Left of its own place, when every other button stands on its right.
    EXPECT_EQ(moved("bFUSE_2",
                    [](ViewBox& b) {
                        const int32_t width = b.right - b.left;
                        b.right = b.left - 54;
                        b.left = b.right - width;
                    }),
              std::vector<std::string>{away2});
    // A row lower, or further along its own row.
    EXPECT_EQ(moved("bFUSE_2", [](ViewBox& b) { b.top += 50, b.bottom += 50; }),
              std::vector<std::string>{away2});
    EXPECT_EQ(moved("bFUSE_2", [](ViewBox& b) { b.left += 20, b.right += 20; }),
              std::vector<std::string>{away2});
}

TEST(FuseBoxPageTest, HoldersStandInNumberOrderEachButtonBesideItsFuse)
{
    const PageNames page = DeadBiomeBoxPage();
    ASSERT_TRUE(gamepub::IsFuseBoxPage(page));
    const PageLayout layout = gamepub::LayOutFuseBoxPage(page);
    ASSERT_EQ(layout.hotspots.size(), page.hotspots.size());
    ASSERT_EQ(layout.namedPictures.size(), page.images.size());

    // Read as a page is read, row by row and left to right, the buttons count 1 to 24.
    std::vector<std::pair<std::pair<int32_t, int32_t>, int>> buttons;
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const std::string number = std::to_string(n);
        const ViewBox* button = Find(layout.hotspots, "bFUSE_" + number);
        const ViewBox* zone = Find(layout.hotspots, "FUSE_" + number);
        ASSERT_TRUE(button && zone);
        buttons.push_back({{button->top, button->left}, n});
        // Beside its fuse: level with it, just right of it.
        EXPECT_EQ(button->top, zone->top);
        EXPECT_GE(button->left, zone->right);
        EXPECT_LE(button->left - zone->right, 8);
        // The fuse's pictures and the lamp under the button.
        char picture[12];
        for (const char* kind : {"fuse_", "blown_", "light_"}) {
            std::snprintf(picture, sizeof picture, "%s%02d", kind, n);
            const ViewBox& at = layout.namedPictures.at(picture);
            EXPECT_GE(at.top, button->bottom) << picture;
            EXPECT_GE(at.left, button->left) << picture;
            EXPECT_LE(at.right, button->right) << picture;
            EXPECT_LE(at.bottom, zone->bottom) << picture;
        }
        // A fuse's picture is wide enough for its name.
        std::snprintf(picture, sizeof picture, "blown_%02d", n);
        EXPECT_GE(layout.namedPictures.at(picture).right - layout.namedPictures.at(picture).left,
                  48);
    }
    std::vector<std::pair<std::pair<int32_t, int32_t>, int>> read = buttons;
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, buttons);

    // On the page, and nothing over anything else but the pictures that show by turns: a good
    // or a blown fuse, one of the two power routes.
    std::vector<std::pair<std::string, ViewBox>> all{
        {"the title", gamepub::BoxOfTitle("fbdfuse", layout.title)}};
    for (const auto& spot : layout.hotspots) all.push_back({spot.name, spot.box});
    for (const auto& [name, box] : layout.namedPictures)
        if (name.rfind("blown_", 0) != 0 && name != "db_power") all.push_back({name, box});
    for (size_t a = 0; a < all.size(); ++a) {
        const ViewBox& box = all[a].second;
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= gamepub::kViewWidth &&
                    box.bottom <= gamepub::kViewHeight && box.left < box.right &&
                    box.top < box.bottom)
            << all[a].first;
        for (size_t b = a + 1; b < all.size(); ++b)
            EXPECT_FALSE(gamepub::Overlap(box, all[b].second))
                << all[a].first << " " << all[b].first;
    }
    EXPECT_EQ(layout.namedPictures.at("ce_power").left, layout.namedPictures.at("db_power").left);
}
