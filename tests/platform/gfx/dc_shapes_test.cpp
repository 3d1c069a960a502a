#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/dc_fixture.h"

namespace plat::dctest {
namespace {

class DcShapes : public DcFixture {
protected:
    void Use(int32_t penWidth, ColorRef pen, ColorRef brush)
    {
        DeleteObject(SelectObject(dc_, CreatePen(kPsSolid, penWidth, pen)));
        DeleteObject(SelectObject(dc_, CreateSolidBrush(brush)));
    }
};

TEST_F(DcShapes, LinesLeaveOutTheirEndPoint)
{
    Use(1, PaletteIndex(kRed), PaletteIndex(kBlue));
    ASSERT_TRUE(MoveToEx(dc_, 10, 5));
    ASSERT_TRUE(LineTo(dc_, 20, 5));
    ASSERT_TRUE(LineTo(dc_, 20, 15));  // goes on from where the last line ended
    const PixelBox box = BoxOf(kRed);
    EXPECT_EQ(box.count, 20);
    EXPECT_EQ(At(10, 5), kRed);
    EXPECT_EQ(At(20, 5), kRed);
    EXPECT_EQ(At(20, 14), kRed);
    EXPECT_EQ(At(20, 15), kPaper);
}

// Level and upright hairlines each way: every pixel from the start up to the end point left
// out, cut at the surface's edges, none for a line beside the surface.
TEST_F(DcShapes, LevelAndUprightHairlinesEachWay)
{
    struct Case {
        const char* name;
        int32_t x0, y0, x1, y1;
        PixelBox box;  // count 0: nothing drawn
    };
    const Case cases[] = {
        {"right", 10, 5, 20, 5, {10, 5, 20, 6, 10}},
        {"left", 20, 7, 10, 7, {11, 7, 21, 8, 10}},
        {"down", 30, 2, 30, 12, {30, 2, 31, 12, 10}},
        {"up", 32, 12, 32, 2, {32, 3, 33, 13, 10}},
        {"across the whole width", -100, 39, 1000, 39, {0, 39, kWidth, 40, kWidth}},
        {"up through the whole height",
         kWidth - 1,
         INT32_MAX,
         kWidth - 1,
         INT32_MIN,
         {kWidth - 1, 0, kWidth, kHeight, kHeight}},
        {"above the surface", 5, -1, 50, -1, {kWidth, kHeight, 0, 0, 0}},
    };
    Use(1, PaletteIndex(kRed), PaletteIndex(kBlue));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(surface_->ColorFill(nullptr, kPaper), kGfxOk);
        MoveToEx(dc_, c.x0, c.y0);
        ASSERT_TRUE(LineTo(dc_, c.x1, c.y1));
        const PixelBox box = BoxOf(kRed);
        EXPECT_EQ(box.count, c.box.count);
        if (c.box.count == 0) {
            EXPECT_TRUE(ChangedValues().empty());
            continue;
        }
        EXPECT_EQ(ChangedValues(), std::set<uint8_t>{kRed});
        EXPECT_EQ(box.count, int64_t{box.right - box.left} * (box.bottom - box.top));
        EXPECT_EQ(box.left, c.box.left);
        EXPECT_EQ(box.top, c.box.top);
        EXPECT_EQ(box.right, c.box.right);
        EXPECT_EQ(box.bottom, c.box.bottom);
    }
}

TEST_F(DcShapes, WiderPensAndNullPens)
{
    Use(3, PaletteIndex(kRed), PaletteIndex(kBlue));
    MoveToEx(dc_, 30, 5);
    LineTo(dc_, 30, 25);
    const PixelBox box = BoxOf(kRed);
    EXPECT_EQ(box.left, 29);
    EXPECT_EQ(box.right, 32);

    SelectObject(dc_, GetStockObject(kNullPen));
    EXPECT_TRUE(LineTo(dc_, 50, 25));
    EXPECT_EQ(BoxOf(kRed).count, box.count);
}

// A line of any length, from far off the surface, costs only what it crosses and writes only
// the surface.
TEST_F(DcShapes, ExtremeLinesAreClipped)
{
    Use(2, PaletteIndex(kRed), PaletteIndex(kBlue));
    MoveToEx(dc_, INT32_MIN, INT32_MIN);
    ASSERT_TRUE(LineTo(dc_, INT32_MAX, INT32_MAX));
    EXPECT_EQ(At(7, 7), kRed);
    MoveToEx(dc_, INT32_MAX, INT32_MIN);
    ASSERT_TRUE(LineTo(dc_, INT32_MIN, 20));
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{kRed});
}

TEST_F(DcShapes, RectangleOutlineAndFill)
{
    Use(1, PaletteIndex(kRed), PaletteIndex(kBlue));
    ASSERT_TRUE(Rectangle(dc_, 5, 6, 15, 12));
    const PixelBox outline = BoxOf(kRed);
    EXPECT_EQ(outline.left, 5);
    EXPECT_EQ(outline.top, 6);
    EXPECT_EQ(outline.right, 15);
    EXPECT_EQ(outline.bottom, 12);
    EXPECT_EQ(BoxOf(kBlue).count, 8 * 4);

    ASSERT_TRUE(FillRect(dc_, Rect{-5, -5, 3, 3}, GetStockObject(kWhiteBrush)));
    EXPECT_EQ(BoxOf(kWhite).count, 9);
    EXPECT_TRUE(FillRect(dc_, Rect{0, 0, 5, 5}, GetStockObject(kNullBrush)));
    EXPECT_EQ(ChangedValues(), (std::set<uint8_t>{kRed, kBlue, kWhite}));
}

// The small gauge dot: an ellipse stays inside its box, outlined and filled.
TEST_F(DcShapes, EllipseStaysInsideItsBox)
{
    Use(1, PaletteIndex(kRed), PaletteIndex(kBlue));
    ASSERT_TRUE(Ellipse(dc_, 20 - 2, 20 - 2, 20 + 3, 20 + 3));
    PixelBox all{kWidth, kHeight, 0, 0, 0};
    for (uint8_t v : {kRed, kBlue}) {
        const PixelBox b = BoxOf(v);
        all.left = std::min(all.left, b.left);
        all.top = std::min(all.top, b.top);
        all.right = std::max(all.right, b.right);
        all.bottom = std::max(all.bottom, b.bottom);
    }
    EXPECT_EQ(all.left, 18);
    EXPECT_EQ(all.top, 18);
    EXPECT_EQ(all.right, 23);
    EXPECT_EQ(all.bottom, 23);
    EXPECT_EQ(At(20, 20), kBlue);
    EXPECT_EQ(At(18, 18), kPaper);  // the corners are cut
    EXPECT_EQ(ChangedValues(), (std::set<uint8_t>{kRed, kBlue}));

    // A shape much larger than the surface is clipped to it.
    ASSERT_TRUE(Ellipse(dc_, -1000, -1000, 1000, 1000));
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), kBlue);
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{kBlue});
}

// From the radial pointing right counter-clockwise to the one pointing up: the top-right
// quarter only.
TEST_F(DcShapes, PieDrawsOnlyItsSegment)
{
    Use(1, PaletteIndex(kRed), PaletteIndex(kBlue));
    ASSERT_TRUE(Pie(dc_, 0, 0, 39, 39, 38, 19, 19, 0));
    for (int32_t y = 0; y < 39; ++y)
        for (int32_t x = 0; x < 39; ++x)
            if (x < 18 || y > 20) {
                EXPECT_EQ(At(x, y), kPaper) << x << "," << y;
            }
    EXPECT_EQ(At(28, 10), kBlue);
    EXPECT_EQ(At(19, 10), kRed);  // the upward radial
    EXPECT_EQ(At(28, 19), kRed);  // the rightward radial

    // The other way round it is the rest of the ellipse.
    surface_->ColorFill(nullptr, kPaper);
    ASSERT_TRUE(Pie(dc_, 0, 0, 39, 39, 19, 0, 38, 19));
    EXPECT_EQ(At(28, 10), kPaper);
    EXPECT_EQ(At(10, 28), kBlue);
}

}  // namespace
}  // namespace plat::dctest
