// Frame composition and view scrolling: the panorama's projection values, the wrap blits,
// scroll steps with their clamps and velocity decay, scroll limits, and the particle overlay.
#include <gtest/gtest.h>

#include <vector>

#include "engine/pages/page_records.h"
#include "engine/window/frame_composition.h"
#include "engine/window/input_routing.h"
#include "engine/window/view_particles.h"
#include "engine/window/view_scroll.h"
#include "platform/base/random.h"
#include "tests/support/main_wnd_fixture.h"

// Checks the view's arithmetic first through plain functions, then through a real window. The
// projection, step and blit-plan tests compare fixed inputs with expected numbers. The
// ViewScrollTest cases show a generated page whose pixels are known from column and row, scroll
// it, and read back the position or the composed surface. The overlay tests draw into a byte
// buffer where zero means unpainted, and reset the overlay and the random seed before each run so
// that results repeat.
TEST(PanoramaProjectionTest, FieldOfViewTable)
{
    struct Case {
        double degrees;
        int32_t horizontal, scaled, vertical;
    };
    // The scaled value is the angle times 1024: 75 * 1024 = 76800 and 129 * 1024 = 132096.
    const Case cases[] = {{75.0, 312, 76800, 86}, {129.0, 854, 132096, 3}};
    for (const Case& c : cases) {
        const PanoramaProjection p = ComputePanoramaProjection(c.degrees);
        EXPECT_EQ(p.horizontal, c.horizontal) << c.degrees;
        EXPECT_EQ(p.scaledFieldOfView, c.scaled) << c.degrees;
        EXPECT_EQ(p.verticalOffset, c.vertical) << c.degrees;
    }
}

TEST(ScrollStepTest, EdgesWrapAndClampsInEachDirection)
{
    // The numbers are page width and height, then view width and height, so this page scrolls by
    // at most 1200 - 640 = 560 columns and by no rows.
    ViewBounds flat{1200, 368, 640, 368};
    ViewBounds wrap = flat;
    wrap.wraps = true;
    ViewBounds tall{640, 800, 640, 368};  // larger than the book only vertically
    ViewBounds limited = flat;
    limited.limitsOn = true;
    limited.minX = 100;
    limited.maxX = 300;
    ViewBounds centred = tall;
    centred.centreVertically = true;
    struct Case {
        const char* what;
        ViewBounds b;
        ScrollState in;
        int32_t dx, dy;
        int32_t x, y, unclampedY;
    };
    // With wrapping, 10 - 30 = -20 becomes -20 + 1200 = 1180, and 1190 + 30 = 1220 becomes 20. The
    // tall page stops at 800 - 368 = 432, while unclampedY keeps 400 + 100 = 500. Limits lift 50
    // to minX 100. Centring gives 432 / 2 = 216 in place of the 100 asked for.
    const Case cases[] = {
        {"flat stops at 0", flat, {10, 0, 0}, -30, 0, 0, 0, 0},
        {"wrap continues at width + x", wrap, {10, 0, 0}, -30, 0, 1180, 0, 0},
        {"wrap past the right edge", wrap, {1190, 0, 0}, 30, 0, 20, 0, 0},
        {"flat stops at width - book", flat, {550, 0, 0}, 30, 0, 560, 0, 0},
        {"y clamped, unclamped kept", flat, {0, 0, 0}, 0, -20, 0, 0, -20},
        {"tall page: no horizontal scroll", tall, {0, 0, 0}, 50, 0, 0, 0, 0},
        {"tall page: vertical scroll", tall, {0, 0, 0}, 0, 50, 0, 50, 50},
        {"tall page: bottom clamp", tall, {0, 400, 0}, 0, 100, 0, 432, 500},
        {"limits", limited, {0, 0, 0}, 50, 0, 100, 0, 0},
        {"vertical centring", centred, {0, 0, 0}, 0, 100, 0, 216, 100},
    };
    for (const Case& c : cases) {
        const ScrollState s = StepScroll(c.b, c.in, c.dx, c.dy);
        EXPECT_EQ(s.x, c.x) << c.what;
        EXPECT_EQ(s.y, c.y) << c.what;
        EXPECT_EQ(s.unclampedY, c.unclampedY) << c.what;
    }
}

TEST(FlatBlitPlanTest, WrapCaseTakesTheRestOfTheRowFromColumnZero)
{
    PageBlit blits[2];
    const plat::Rect visible{0, 56, 640, 424};
    // From column 1000 the page has 200 columns left, so the second blit starts at dstX 200 and
    // brings 640 - 200 = 440 columns; dstY is the top of the visible rectangle.
    ASSERT_EQ(PlanFlatPageBlits(1200, 640, 368, 1000, 0, visible, blits), 2u);
    EXPECT_EQ(blits[0].source, (plat::Rect{1000, 0, 1200, 368}));
    EXPECT_EQ(blits[0].dstX, 0);
    EXPECT_EQ(blits[1].source, (plat::Rect{0, 0, 440, 368}));
    EXPECT_EQ(blits[1].dstX, 200);
    EXPECT_EQ(blits[1].dstY, 56);
    // 560 + 640 = 1200 ends exactly at the page's edge, so no second, empty blit may be planned.
    ASSERT_EQ(PlanFlatPageBlits(1200, 640, 368, 560, 0, visible, blits), 1u);
    EXPECT_EQ(blits[0].source, (plat::Rect{560, 0, 1200, 368}));
}

class ViewScrollTest : public MainWndFixture {};

TEST_F(ViewScrollTest, WrappingPageComposesColumns1000To1199Then0To439)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(ShowPage(ColumnPage("wrap", 1200, 368, kPageWrapAround)));
    ASSERT_TRUE(wnd->GetPage().IsPanoramic());
    ASSERT_EQ(wnd->GetPageSurface()->PixelAt(1000, 0), ColumnPixel(1000, 0));
    wnd->SetScrollPosition(1000, 0);
    ASSERT_TRUE(wnd->ComposeFrame(nullptr));
    for (int32_t row : {0, 100, 367}) {
        for (int32_t x = 0; x < 640; ++x) {
            // Screen column 199 shows page column 1199, 200 shows 0 and 639 shows 439.
            const int32_t column = x < 200 ? 1000 + x : x - 200;
            ASSERT_EQ(Back().PixelAt(x, 56 + row), ColumnPixel(column, row))
                << "x " << x << " row " << row;
        }
    }
}

TEST_F(ViewScrollTest, VelocitySevenDecaysSevenThreeOneZero)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 1200, 368)));
    ASSERT_EQ(g_bPanningMode, 1u);
    wnd->SetScrollVelocity(7, 0);
    std::vector<int32_t> xs;
    for (int i = 0; i < 4; ++i) {
        wnd->UpdateView(1, false);
        int32_t x = 0;
        wnd->GetScrollPosition(&x, nullptr);
        xs.push_back(x);
    }
    // The velocity is added to x and then halved, dropping the remainder: 0 + 7 = 7, 7 + 3 = 10,
    // 10 + 1 = 11, and the fourth update adds 0.
    EXPECT_EQ(xs, (std::vector<int32_t>{7, 10, 11, 11}));
    EXPECT_EQ(wnd->UpdateView(1, false), 0u) << "a still view is not composed";
}

TEST_F(ViewScrollTest, ScrollLimitsAreCheckedAgainstThePage)
{
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 1200, 368)));
    // Accepting limits moves the view at once: x goes from 0 to 100 with no UpdateView in between.
    EXPECT_EQ(SetPageScrollLimits(100, 300, 0), 1u);
    int32_t x = 0;
    wnd->GetScrollPosition(&x, nullptr);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(g_ScrollLimits.on, 1u);
    // A minimum above the maximum is refused, and so is a maximum past the page width of 1200.
    EXPECT_EQ(SetPageScrollLimits(300, 100, 0), 0u);
    EXPECT_EQ(SetPageScrollLimits(100, 1300, 0), 0u);
    // All ones in both values switches the limits off and counts as success.
    EXPECT_EQ(SetPageScrollLimits(0xFFFFFFFF, 0xFFFFFFFF, 0), 1u);
    EXPECT_EQ(g_ScrollLimits.on, 0u);

    ASSERT_TRUE(ShowPage(ColumnPage("book", 640, 368)));
    EXPECT_EQ(SetPageScrollLimits(100, 300, 0), 0u)
        << "a page that does not scroll takes no limits";
    EXPECT_EQ(SetPageScrollLimits(0xFFFFFFFF, 0xFFFFFFFF, 1), 0u);
}

namespace {

// Paints `frames` frames of the overlay into a visible area of 640 x 368 and returns it.
std::vector<uint8_t> OverlayFrames(int frames, const WireRect* areas, uint32_t count)
{
    ResetParticleOverlay();
    plat::Srand(7);
    std::vector<uint8_t> buffer(640 * 368, 0);
    for (int i = 0; i < frames; ++i) {
        DrawParticleOverlay(buffer.data(), buffer.data() + buffer.size(), areas, count, 1, 2, 3);
    }
    return buffer;
}

}  // namespace

TEST(ParticleOverlayTest, PaintsOnlyInsideTheAreasAndRepeatsWithTheSameSeed)
{
    // Right and bottom edges lie outside an area. The first area spans all 368 rows, so the check
    // below needs row limits for the second alone.
    const WireRect areas[] = {{0, 0, 320, 368}, {400, 200, 500, 300}};
    const std::vector<uint8_t> a = OverlayFrames(6, areas, 2);
    int inside = 0;
    for (int32_t y = 0; y < 368; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            if (a[size_t(y) * 640 + x] == 0) continue;
            // A streak's three pixels are tested at their middle column, so its left pixel may lie
            // one column left of an area and its right one column right.
            const bool near = (x <= 320) || (x >= 399 && x <= 500 && y >= 200 && y < 300);
            EXPECT_TRUE(near) << x << "," << y;
            ++inside;
        }
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(OverlayFrames(6, areas, 2), a);

    const std::vector<uint8_t> none = OverlayFrames(6, areas, 0);
    EXPECT_EQ(std::count(none.begin(), none.end(), 0), std::ptrdiff_t(none.size()))
        << "count 0 paints nothing";
    // A count of 0 has two meanings: with a list given nothing is painted, with a null list the
    // whole buffer is open to the overlay.
    const std::vector<uint8_t> all = OverlayFrames(6, nullptr, 0);
    EXPECT_GT(std::count(all.begin(), all.end(), 1), 0);
    EXPECT_GT(std::count(all.begin(), all.end(), 3), 0);
}

TEST(ParticleOverlayTest, FineDropColumnsRiseFrom10To637)
{
    EXPECT_EQ(FineDropColumn(0), 10);
    EXPECT_EQ(FineDropColumn(9), 47);
    EXPECT_EQ(FineDropColumn(kFineDropCount - 1), 637);
    for (uint32_t i = 1; i < kFineDropCount; ++i)
        EXPECT_GT(FineDropColumn(i), FineDropColumn(i - 1)) << i;
}

TEST(ParticleOverlayTest, NeverWritesPastTheEnd)
{
    // A short span: the trails reach the end and must stop there.
    std::vector<uint8_t> buffer(640 * 40 + 16, 0);
    ResetParticleOverlay();
    plat::Srand(3);
    for (int i = 0; i < 20; ++i)
        DrawParticleOverlay(buffer.data(), buffer.data() + 640 * 40, nullptr, 0, 1, 2, 3);
    // The 16 bytes after the 40 rows lie beyond the end pointer handed to the overlay, so a change
    // in one of them reveals a write past it.
    for (size_t i = 640 * 40; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0) << i;
}
