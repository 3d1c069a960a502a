#include <gtest/gtest.h>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/dc_fixture.h"

namespace plat::dctest {
namespace {

using DcHandleTest = DcFixture;

// Every call refuses a context handle it never gave out, one already deleted, and an object
// handle in place of a context; nothing is drawn.
TEST_F(DcHandleTest, UnknownContextHandlesAreRefused)
{
    const DcHandle deleted = CreateMemoryDC();
    ASSERT_TRUE(DeleteDC(deleted));
    const GdiObject pen = CreatePen(kPsSolid, 1, Rgb(255, 0, 0));
    Rect rect{0, 0, 10, 10};
    TextExtent extent;
    TextMetrics metrics;
    std::string face;
    for (DcHandle bad : {DcHandle{0}, deleted, DcHandle{0xFFFFFFF0u}, DcHandle{pen}}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DeleteDC(bad));
        EXPECT_EQ(SelectObject(bad, pen), 0u);
        EXPECT_EQ(SetMapMode(bad, kMmText), 0);
        EXPECT_EQ(SetTextColor(bad, 0), kClrInvalid);
        EXPECT_EQ(SetBkColor(bad, 0), kClrInvalid);
        EXPECT_EQ(SetBkMode(bad, kTransparent), 0);
        EXPECT_EQ(SetTextAlign(bad, kTaBaseline), kGdiError);
        EXPECT_FALSE(TextOut(bad, 1, 1, "x"));
        EXPECT_EQ(DrawText(bad, "x", &rect, kDtSingleLine), 0);
        EXPECT_FALSE(GetTextExtentPoint(bad, "x", &extent));
        EXPECT_FALSE(GetTextMetrics(bad, &metrics));
        EXPECT_FALSE(GetTextFace(bad, &face));
        EXPECT_FALSE(MoveToEx(bad, 0, 0));
        EXPECT_FALSE(LineTo(bad, 5, 5));
        EXPECT_FALSE(Rectangle(bad, 0, 0, 5, 5));
        EXPECT_FALSE(FillRect(bad, rect, GetStockObject(kBlackBrush)));
        EXPECT_FALSE(Ellipse(bad, 0, 0, 5, 5));
        EXPECT_FALSE(Pie(bad, 0, 0, 5, 5, 5, 2, 2, 0));
    }
    DeleteObject(pen);
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{});
}

TEST_F(DcHandleTest, UnknownObjectHandlesAreRefused)
{
    const GdiObject brush = CreateSolidBrush(Rgb(0, 0, 255));
    ASSERT_TRUE(DeleteObject(brush));
    for (GdiObject bad : {GdiObject{0}, brush, GdiObject{dc_}, GdiObject{0xFFFFFFF0u}}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SelectObject(dc_, bad), 0u);
        EXPECT_FALSE(DeleteObject(bad));
        EXPECT_FALSE(FillRect(dc_, Rect{0, 0, 5, 5}, bad));
    }
    EXPECT_EQ(GetStockObject(3), 0u);  // no such stock object
    EXPECT_EQ(CreatePen(77, 1, 0), 0u);
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{});
}

// SelectObject hands back the object of the same kind it replaces; a deleted object stays in
// use where it is selected, and stock objects survive DeleteObject.
TEST_F(DcHandleTest, SelectReturnsThePreviousObjectOfItsKind)
{
    const GdiObject pen = CreatePen(kPsSolid, 1, PaletteRgb(0, 0, 250));
    const GdiObject brush = CreateSolidBrush(PaletteRgb(0, 250, 0));
    EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(kBlackPen));
    EXPECT_EQ(SelectObject(dc_, brush), GetStockObject(kWhiteBrush));
    EXPECT_EQ(SelectObject(dc_, pen), pen);
    ASSERT_TRUE(DeleteObject(pen));
    ASSERT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(Rectangle(dc_, 2, 2, 12, 12));
    EXPECT_EQ(At(2, 2), kBlue);
    EXPECT_EQ(At(6, 6), kGreen);
    EXPECT_EQ(SelectObject(dc_, pen), 0u);  // the deleted handle is gone for good

    EXPECT_TRUE(DeleteObject(GetStockObject(kBlackPen)));
    EXPECT_NE(SelectObject(dc_, GetStockObject(kBlackPen)), 0u);
}

TEST_F(DcHandleTest, StateSettersReturnThePreviousValue)
{
    EXPECT_EQ(SetMapMode(dc_, kMmText), kMmText);
    EXPECT_EQ(SetMapMode(dc_, 2), 0);  // only the text mapping mode exists
    EXPECT_EQ(SetTextColor(dc_, PaletteRgb(1, 2, 3)), Rgb(0, 0, 0));
    EXPECT_EQ(SetTextColor(dc_, 0), PaletteRgb(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc_, 5), Rgb(255, 255, 255));
    EXPECT_EQ(SetBkMode(dc_, kTransparent), kOpaque);
    EXPECT_EQ(SetBkMode(dc_, 7), 0);
    EXPECT_EQ(SetBkMode(dc_, kOpaque), kTransparent);
}

// RGB and palette-relative colours draw in the nearest palette entry, the lowest index
// winning a tie; a palette index is taken as it is.
TEST_F(DcHandleTest, ColoursMapToTheNearestPaletteIndex)
{
    Palette palette = PaletteInForce();
    palette[20] = {10, 20, 30, 0};
    palette[21] = {10, 20, 30, 0};
    palette[22] = {200, 100, 50, 0};
    SetPaletteInForce(palette);
    struct Case {
        ColorRef colour;
        uint8_t index;
    };
    for (const Case& c :
         {Case{PaletteRgb(12, 20, 29), 20}, Case{PaletteRgb(10, 20, 30), 20},
          Case{Rgb(199, 101, 52), 22}, Case{0x02FFFFFFu, kWhite}, Case{PaletteRgb(0, 0, 0), kBlack},
          Case{PaletteIndex(21), 21}, Case{PaletteRgb(130, 110, 90), kPaper}}) {
        const GdiObject brush = CreateSolidBrush(c.colour);
        ASSERT_TRUE(FillRect(dc_, Rect{1, 1, 3, 3}, brush));
        EXPECT_EQ(At(2, 2), c.index) << std::hex << c.colour;
        DeleteObject(brush);
    }
}

TEST_F(DcHandleTest, LostSurfaceRefusesDrawing)
{
    auto other = Surface::Create(8, 8);
    other->MarkLost();
    EXPECT_EQ(CreateSurfaceDC(other.get()), 0u);
    EXPECT_EQ(CreateSurfaceDC(nullptr), 0u);

    surface_->MarkLost();
    EXPECT_FALSE(TextOut(dc_, 0, 0, "x"));
    EXPECT_FALSE(LineTo(dc_, 5, 5));
    surface_->Restore();
    EXPECT_TRUE(TextOut(dc_, 0, 0, "x"));
    EXPECT_FALSE(surface_->IsLocked());
}

// A context without a surface measures text, and drawing into it changes nothing.
TEST(DcMemory, MeasuresAndDrawsNowhere)
{
    const DcHandle dc = CreateMemoryDC();
    ASSERT_NE(dc, 0u);
    TextExtent empty;
    TextExtent text;
    ASSERT_TRUE(GetTextExtentPoint(dc, "", &empty));
    ASSERT_TRUE(GetTextExtentPoint(dc, "Measured", &text));
    EXPECT_EQ(empty.cx, 0);
    EXPECT_GT(text.cx, 0);
    EXPECT_EQ(text.cy, empty.cy);
    EXPECT_TRUE(TextOut(dc, 0, 0, "x"));
    EXPECT_TRUE(Ellipse(dc, 0, 0, 10, 10));
    EXPECT_TRUE(DeleteDC(dc));
}

}  // namespace
}  // namespace plat::dctest
