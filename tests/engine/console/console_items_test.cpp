// The items of a console page: the hotspot under the mouse, the actions of a press and a
// release, the panel callback's first look, groups and the by-name operations.
#include <gtest/gtest.h>

#include "engine/console/console_page.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"

using namespace contest;

namespace {

// Every test loads the same small page and drives it through its public calls. Hotspots are found
// by their place in the list, and the tests count on "under" being 0 and "over" being 1, so new
// items belong at the end.
class ConsoleItemsTest : public ConsolePageFixture {
protected:
    // A main page: "under" (10..50), "over" on top of it (30..70, sound 3, verb 20), the
    // scroll hotspot "scroll" (100..120), "left" (200..210); groups 1 and 14.
    pubwriter::Page ItemsPage()
    {
        pubwriter::Page p;
        p.name = "items";
        p.images.push_back(vivtest::SolidImage(8, 8, 4));
        pubwriter::Hotspot under =
            vivtest::Hotspot("under", {10, 10, 50, 50}, vivtest::Action(19, {1, 2}));
        under.button = 2;
        pubwriter::Hotspot over =
            vivtest::Hotspot("over", {30, 30, 70, 70}, vivtest::Action(20, {7}));
        over.button = 3;
        // The order matters: where "under" and "over" overlap, from 30 to 50, the later record
        // wins. The names "1_" and "14_" share their first digit, which puts the exact match of
        // group prefixes to the test.
        p.hotspots = {
            under,
            over,
            vivtest::Hotspot("scroll", {100, 100, 120, 120}, vivtest::Action(kConsoleScrollVerb)),
            vivtest::Hotspot("left", {200, 200, 210, 210}),
            vivtest::Hotspot("1_vents1", {300, 0, 310, 10}),
            vivtest::Hotspot("14_cfans1", {320, 0, 330, 10})};
        // The third ornament has no hotspot and starts hidden, so group 2 depends on its image
        // alone.
        p.ornaments = {Image("1_vents1", 0, 300, 0), Image("14_cfans1", 0, 320, 0),
                       Image("2_only", 0, 340, 0, kOrnamentInvisible)};
        return p;
    }
    void Load(TCConsolePage& page, uint32_t mode = kConsoleMainPage)
    {
        page.SetMode(mode);
        ASSERT_EQ(LoadInto(page, ItemsPage(), surface.get()), 1u);
    }
};

TEST_F(ConsoleItemsTest, HoverFindsTheTopEnabledHotspotEdgesIncluded)
{
    TCConsolePage page;
    ASSERT_NO_FATAL_FAILURE(Load(page));
    struct Case {
        int32_t x, y;
        int32_t hovered;
    };
    // Right and bottom edges belong to the hotspot, so (70, 70) still hits "over" and (71, 70)
    // misses. At (50, 50) both hotspots match and the later one is reported.
    const Case cases[] = {{40, 40, 1},  {20, 20, 0}, {50, 50, 1}, {70, 70, 1},
                          {71, 70, -1}, {10, 10, 0}, {5, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The flag and the cursor start with values the call never gives, so the checks below show
        // that both are written on a miss as well as on a hit.
        uint32_t over = 7;
        context.cursorKind = 9;
        EXPECT_EQ(page.OnMouseMove(0, c.x, c.y, nullptr, &over), 0u);
        EXPECT_EQ(page.HoveredHotspot(), c.hovered);
        EXPECT_EQ(over, c.hovered >= 0 ? 1u : 0u);
        EXPECT_EQ(context.cursorKind, c.hovered >= 0 ? kConsoleCursorHand : kConsoleCursorArrow);
    }
    // A disabled later record lets the earlier one win.
    ASSERT_EQ(page.SetHotspotEnabled("OVER", 0), 1u);
    page.OnMouseMove(0, 40, 40, nullptr, nullptr);
    EXPECT_EQ(page.HoveredHotspot(), 0);
}

TEST_F(ConsoleItemsTest, PressAndReleaseYieldTheirActions)
{
    struct Case {
        const char* what;
        uint32_t mode;
        int32_t x, y;
        uint32_t moveButtons;
        uint32_t move, down, up;  // 1: yields an action
    };
    // A plain hotspot acts on the release. A scroll hotspot acts on the press and again on each
    // move with the button held, but only on the main page; embedded, it gives nothing at all.
    const Case cases[] = {
        {"plain", kConsoleMainPage, 40, 40, 0, 0, 0, 1},
        {"scroll main", kConsoleMainPage, 110, 110, 0, 0, 1, 0},
        {"scroll held", kConsoleMainPage, 110, 110, 1, 1, 1, 0},
        {"scroll embedded", kConsoleEmbeddedPage, 110, 110, 1, 0, 0, 0},
        {"nothing", kConsoleMainPage, 500, 400, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCConsolePage page;
        ASSERT_NO_FATAL_FAILURE(Load(page, c.mode));
        ConsoleActionRecord record;
        // The move has to come first, since it sets the hovered hotspot on which press and release
        // act.
        EXPECT_EQ(page.OnMouseMove(c.moveButtons, c.x, c.y, &record, nullptr), c.move);
        EXPECT_EQ(page.OnLButtonDown(1, c.x, c.y, &record), c.down);
        if (c.down == 1) {
            EXPECT_EQ(record.sound, 0u);
        }
        EXPECT_EQ(page.OnLButtonUp(0, c.x, c.y, &record), c.up);
    }
    TCConsolePage page;
    ASSERT_NO_FATAL_FAILURE(Load(page));
    ConsoleActionRecord record;
    page.OnMouseMove(0, 40, 40, nullptr, nullptr);
    ASSERT_EQ(page.OnLButtonUp(0, 40, 40, &record), 1u);
    EXPECT_EQ(record.sound, 3u);
    EXPECT_EQ(record.verb, 20u);
    EXPECT_EQ(record.p[0], 7u);
    EXPECT_STREQ(record.szName, "over");
    EXPECT_EQ(record.left, 30);
    EXPECT_EQ(record.bottom, 70);
    // Pressed on a hotspot, released after the mouse left every hotspot: nothing.
    page.OnLButtonDown(1, 40, 40, &record);
    page.OnMouseMove(1, 600, 400, nullptr, nullptr);
    // The release is given a point inside "over" and still yields nothing, because it goes by the
    // hotspot the last move found and not by its own coordinates.
    EXPECT_EQ(page.OnLButtonUp(0, 40, 40, &record), 0u);
}

TEST_F(ConsoleItemsTest, APanelCallbackThatStopsKeepsEveryHotspotFromBeingHit)
{
    TCConsolePage page;
    ASSERT_NO_FATAL_FAILURE(Load(page));
    std::vector<uint32_t> kinds;
    // The callback sees each event before any hotspot is tried, and clearing carryOn ends the
    // handling there. The points used below lie on live hotspots, so without the callback they
    // would give a hover and actions.
    page.m_PanelCallback = [&](uint32_t phase) {
        EXPECT_EQ(phase, 3u);
        kinds.push_back(page.m_MouseEvent.kind);
        page.m_MouseEvent.carryOn = 0;
    };
    ConsoleActionRecord record;
    uint32_t over = 0;
    EXPECT_EQ(page.OnMouseMove(0, 40, 40, &record, &over), 0u);
    EXPECT_EQ(over, 0u);
    EXPECT_EQ(page.HoveredHotspot(), -1);
    EXPECT_EQ(page.OnLButtonDown(1, 110, 110, &record), 0u);
    EXPECT_EQ(page.OnLButtonUp(0, 40, 40, &record), 0u);
    page.ClearHighlight();
    EXPECT_EQ(kinds, (std::vector<uint32_t>{kPanelMouseMove, kPanelMouseDown, kPanelMouseUp,
                                            kPanelHighlightCleared}));
}

TEST_F(ConsoleItemsTest, GroupsGoByTheirExactPrefix)
{
    TCConsolePage page;
    ASSERT_NO_FATAL_FAILURE(Load(page));
    uint32_t mask = 0;
    ASSERT_EQ(page.GetGroupMask(&mask), 1u);
    EXPECT_EQ(mask, (1u << 1) | (1u << 14));  // group 2 has only a hidden image
    uint32_t changed = 0;
    ASSERT_EQ(page.ShowGroup(1, 0, &changed), 1u);
    EXPECT_EQ(changed, 1u);
    page.GetGroupMask(&mask);
    // Hiding group 1 leaves group 14 in the mask, so "14_cfans1" was not taken for a member of
    // group 1.
    EXPECT_EQ(mask, 1u << 14);
    ASSERT_EQ(page.ShowGroup(14, 0, &changed), 1u);
    page.GetGroupMask(&mask);
    EXPECT_EQ(mask, 0u);
    // The mask sets every group at once: 1 and 2 appear, and 14, whose bit is missing, stays
    // hidden. The count of changes may be left out by passing null.
    page.SetGroupMask((1u << 1) | (1u << 2), nullptr);
    page.GetGroupMask(&mask);
    EXPECT_EQ(mask, (1u << 1) | (1u << 2));
    // A group whose first hotspot is disabled reads hidden even with its image shown.
    ASSERT_EQ(page.SetHotspotEnabled("1_vents1", 0), 1u);
    page.GetGroupMask(&mask);
    EXPECT_EQ(mask, 1u << 2);
    // Enabling only hotspots changes nothing visible.
    changed = 0;
    page.ShowGroup(1, 1, &changed);
    EXPECT_EQ(changed, 0u);
    // An unloaded page answers 0.
    TCConsolePage none;
    EXPECT_EQ(none.GetGroupMask(&mask), 0u);
    EXPECT_EQ(none.ShowGroup(1, 1, &changed), 0u);
    EXPECT_EQ(none.SetGroupMask(0, &changed), 0u);
}

TEST_F(ConsoleItemsTest, ItemsByName)
{
    TCConsolePage page;
    ASSERT_NO_FATAL_FAILURE(Load(page));
    plat::Rect r{};
    uint32_t enabled = 9;
    // Reading a rectangle needs the name in its exact case, while enabling and moving accept any
    // case; "LEFT" fails here and works on the next line.
    EXPECT_EQ(page.GetHotspotRect("LEFT", &r, &enabled), 0u);
    EXPECT_EQ(page.SetHotspotEnabled("LEFT", 0), 1u);
    ASSERT_EQ(page.GetHotspotRect("left", &r, &enabled), 1u);
    EXPECT_EQ(enabled, 0u);
    EXPECT_EQ(r, (plat::Rect{200, 200, 210, 210}));
    EXPECT_EQ(page.SetHotspotEnabled("nosuch", 1), 0u);
    EXPECT_EQ(page.SetImageVisible("nosuch", 1), 0u);

    uint32_t moved = 9;
    // Moving an item to where it already is succeeds but reports no move, so the return value and
    // the moved flag must be read separately.
    ASSERT_EQ(page.MoveHotspot("left", 200, 200, &moved), 1u);
    EXPECT_EQ(moved, 0u);
    ASSERT_EQ(page.MoveHotspot("Left", 5, 6, &moved), 1u);
    EXPECT_EQ(moved, 1u);
    page.GetHotspotRect("left", &r, nullptr);
    // A move sets the top left corner and keeps the size of 10 by 10.
    EXPECT_EQ(r, (plat::Rect{5, 6, 15, 16}));
    ASSERT_EQ(page.MoveImage("1_VENTS1", 300, 0, &moved), 1u);
    EXPECT_EQ(moved, 0u);
    ASSERT_EQ(page.MoveImage("1_vents1", 400, 300, &moved), 1u);
    EXPECT_EQ(moved, 1u);

    // DisplayImage ignores the hidden bit and keeps the area.
    ASSERT_EQ(page.SetImageVisible("2_only", 1), 1u);
    ASSERT_EQ(page.SetImageVisible("2_only", 0), 1u);
    const plat::Point at{500, 400};
    EXPECT_EQ(page.DisplayImage("2_only", &at, surface.get(), 0xFFFFFFFF), 1u);
    // The image is 8 by 8 and drawn from (500, 400), so this pixel lies inside it. The area
    // checked next is still all -1, since this kind of drawing is not recorded as the ornament's
    // place on the page.
    EXPECT_EQ(surface->PixelAt(503, 403), 4);
    EXPECT_EQ(page.OrnamentAreas()[2], (plat::Rect{-1, -1, -1, -1}));

    char name[kPageNameSize] = "x";
    // With nothing hovered the call still succeeds and writes an empty name over the "x", so
    // callers have to test the name and not the result.
    ASSERT_EQ(page.GetHotHotspotName(name), 1u);
    EXPECT_STREQ(name, "");
    page.OnMouseMove(0, 20, 20, nullptr, nullptr);
    page.GetHotHotspotName(name);
    EXPECT_STREQ(name, "under");
}

}  // namespace
