// The objects status bar: its place, the strip of icons, the carousel and its reports.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/engine_settings.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/base/tick.h"
#include "tests/engine/objects/objects_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

class ObjectsStatusBarTest : public ObjectsFixture {
protected:
    // Pixels of an icon (bottom-up rows padded to 4 bytes), all of one index; kept alive here.
    const uint8_t* Icon(uint32_t width, uint32_t height, uint8_t index)
    {
        const uint32_t row = (width + 3) / 4 * 4;
        icons.emplace_back(size_t{row} * height, index);
        return icons.back().data();
    }
    bool Insert(uint32_t object, uint32_t group, uint8_t index = 50, uint32_t width = 70,
                uint32_t height = 56)
    {
        return g_ObjectsStatusBar.InsertObject(-1, Icon(width, height, index), width, height,
                                               object, group, true);
    }
    // The bar-relative mouse move and the time passing for the scroll timer.
    void Move(int32_t x) { g_ObjectsStatusBar.OnMouseMove(0, x, 20); }

    std::vector<std::vector<uint8_t>> icons;
};

TEST_F(ObjectsStatusBarTest, PlacedUnderOrAboveTheViewAndRefusedOffTheScreen)
{
    const struct {
        uint32_t width, height, placement, lines;
        bool made;
        plat::Rect rect;
    } cases[] = {
        {640, 112, 1, 0, true, {0, 368, 640, 480}},
        {640, 113, 1, 0, false, {}},
        {320, 56, 0, 112, true, {160, 56, 480, 112}},
        {640, 57, 0, 56, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(CreateWindow(640, 368, static_cast<int32_t>(c.lines)));
        EXPECT_EQ(g_ObjectsStatusBar.Create(c.width, c.height, c.placement, -3), c.made);
        if (c.made) {
            plat::Rect rect{};
            g_ObjectsStatusBar.GetRect(&rect);
            EXPECT_EQ(rect, c.rect);
        }
        g_ObjectsStatusBar.Destroy();
        wnd.reset();
    }
}

TEST_F(ObjectsStatusBarTest, StripHeightAndOffsetFollowTheBarHeight)
{
    ASSERT_TRUE(CreateWindow(640, 368, 0));
    for (const auto& [height, strip, offset] : {std::tuple{40u, 40u, 0u}, {60u, 56u, 2u}}) {
        ASSERT_TRUE(g_ObjectsStatusBar.Create(640, height, 1, -3));
        EXPECT_EQ(g_ObjectsStatusBar.StripHeight(), strip);
        EXPECT_EQ(g_ObjectsStatusBar.StripOffset(), offset);
        g_ObjectsStatusBar.Destroy();
    }
}

TEST_F(ObjectsStatusBarTest, GroupsShareACellWithTheirCount)
{
    ASSERT_TRUE(CreateWindow(640, 368, 0));
    ASSERT_TRUE(g_ObjectsStatusBar.Create(640, 112, 1, -3));
    ASSERT_TRUE(Insert(4, 7, 50));
    ASSERT_TRUE(Insert(5, kStatusBarNoGroup, 60));
    ASSERT_TRUE(Insert(6, 7, 51));
    ASSERT_TRUE(Insert(8, 7, 52));
    EXPECT_EQ(g_ObjectsStatusBar.PlaceCount(), 2u);
    EXPECT_EQ(g_ObjectsStatusBar.StripWidth(), 142u);
    // The group went in together: 4, 6, 8, then 5.
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectAt(1), 6);
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectAt(3), 5);
    const plat::Surface* strip = g_ObjectsStatusBar.Strip();
    EXPECT_EQ(strip->PixelAt(10, 40), 50);  // the group's first icon
    EXPECT_EQ(strip->PixelAt(80, 40), 60);
    EXPECT_EQ(strip->PixelAt(70, 40), 0);  // the gap
    // "3" printed at the cell's top right: some pixel there is neither icon nor gap.
    bool printed = false;
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 55; x < 70; ++x) printed = printed || strip->PixelAt(x, y) != 50;
    EXPECT_TRUE(printed);
    // The group's cell answers with its first icon.
    int32_t position = -1;
    g_ObjectsStatusBar.ScrollTo(0, false);
    ASSERT_TRUE(g_ObjectsStatusBar.HitTest(320, 0, &position));
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectAt(position), 4);
}

TEST_F(ObjectsStatusBarTest, IconsOfTheCellSizeAreCopiedOthersStretched)
{
    ASSERT_TRUE(CreateWindow(640, 368, 0));
    ASSERT_TRUE(g_ObjectsStatusBar.Create(640, 112, 1, -3));
    // A 64 x 48 icon whose top row differs from the rest.
    const uint8_t* small = Icon(64, 48, 30);
    std::vector<uint8_t>& pixels = icons.back();
    for (uint32_t x = 0; x < 64; ++x) pixels[47 * 64 + x] = 31;  // bottom-up: the top row
    ASSERT_TRUE(g_ObjectsStatusBar.InsertObject(-1, small, 64, 48, 1, kStatusBarNoGroup, true));
    ASSERT_TRUE(Insert(2, kStatusBarNoGroup, 40));
    const plat::Surface* strip = g_ObjectsStatusBar.Strip();
    EXPECT_EQ(strip->PixelAt(69, 0), 31);
    EXPECT_EQ(strip->PixelAt(69, 1), 31);  // 48 rows stretched to 56: the top row doubles
    EXPECT_EQ(strip->PixelAt(69, 55), 30);
    EXPECT_EQ(strip->PixelAt(72, 0), 40);
    EXPECT_EQ(strip->PixelAt(141, 55), 40);
}

TEST_F(ObjectsStatusBarTest, CarouselScrollsWithinItsBoundsAndReportsOnRest)
{
    ASSERT_TRUE(CreateWindow(640, 368, 0));
    ASSERT_NE(StartProbe(), nullptr);
    ASSERT_TRUE(g_ObjectsStatusBar.Create(640, 112, 1, -3));
    ASSERT_TRUE(Insert(0, kStatusBarNoGroup));
    ASSERT_TRUE(Insert(1, kStatusBarNoGroup));
    ASSERT_TRUE(Insert(2, kStatusBarNoGroup));
    Move(320);
    probe->events.clear();
    // Far left and far right are held at the first and the last cell's middle.
    Move(-5000);
    g_ObjectsStatusBar.OnScrollTimer();
    EXPECT_EQ(g_ObjectsStatusBar.ScrollPosition(), 35);
    Move(5000);
    g_ObjectsStatusBar.OnScrollTimer();
    EXPECT_EQ(g_ObjectsStatusBar.ScrollPosition(), 72 * 3 - 37);
    // A rest longer than the time-out centres the icon and reports it once.
    Move(300);
    g_ObjectsStatusBar.OnScrollTimer();
    plat::AdvanceManualTick(g_dwObjectScrollTimeOut);
    g_ObjectsStatusBar.OnScrollTimer();
    EXPECT_TRUE(probe->events.empty());
    plat::AdvanceManualTick(1);
    g_ObjectsStatusBar.OnScrollTimer();
    g_ObjectsStatusBar.OnScrollTimer();
    ASSERT_EQ(probe->Slots(), std::vector<uint32_t>{43});
    EXPECT_EQ(g_ObjectsStatusBar.ScrollPosition(), 144 + 35);
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), 2);
}

TEST_F(ObjectsStatusBarTest, OneIconDoesNotScrollNorReport)
{
    ASSERT_TRUE(CreateWindow(640, 368, 0));
    ASSERT_NE(StartProbe(), nullptr);
    ASSERT_TRUE(g_ObjectsStatusBar.Create(640, 112, 1, -3));
    ASSERT_TRUE(Insert(0, kStatusBarNoGroup));
    Move(320);
    probe->events.clear();
    Move(400);
    plat::AdvanceManualTick(1000);
    g_ObjectsStatusBar.OnScrollTimer();
    EXPECT_EQ(g_ObjectsStatusBar.ScrollPosition(), 35);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(ObjectsStatusBarTest, DeletingScrollsToTheIconThatTookThePlace)
{
    ASSERT_TRUE(CreateWindow(640, 368, 0));
    ASSERT_TRUE(g_ObjectsStatusBar.Create(640, 112, 1, -3));
    for (uint32_t n = 0; n < 3; ++n) ASSERT_TRUE(Insert(n, kStatusBarNoGroup));
    ASSERT_TRUE(g_ObjectsStatusBar.DeleteObject(2));
    EXPECT_EQ(g_ObjectsStatusBar.ScrollPosition(), 72 + 35);  // the new last icon
    EXPECT_FALSE(g_ObjectsStatusBar.DeleteObject(2));
    ASSERT_TRUE(g_ObjectsStatusBar.DeleteObject(0));
    ASSERT_TRUE(g_ObjectsStatusBar.DeleteObject(1));
    EXPECT_EQ(g_ObjectsStatusBar.Strip(), nullptr);
    EXPECT_EQ(g_ObjectsStatusBar.StripWidth(), 0u);
}

}  // namespace
