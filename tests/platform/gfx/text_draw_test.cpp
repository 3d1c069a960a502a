#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/dc.h"
#include "tests/platform/gfx/dc_fixture.h"

namespace plat::dctest {
namespace {

class TextDraw : public DcFixture {
protected:
    void SetUp() override
    {
        DcFixture::SetUp();
        font_ = CreateFont(-14, kFwNormal, "DejaVu Sans");
        ASSERT_NE(font_, 0u);
        SelectObject(dc_, font_);
        SetBkMode(dc_, kTransparent);
        SetTextColor(dc_, PaletteRgb(250, 10, 10));
        ASSERT_TRUE(GetTextMetrics(dc_, &metrics_));
    }
    void TearDown() override
    {
        DcFixture::TearDown();
        DeleteObject(font_);
    }

    GdiObject font_ = 0;
    TextMetrics metrics_;
};

// Text wider than its rectangle writes only the text colour's index, and exactly the pixels
// of the unclipped text that lie inside the rectangle; it is centred vertically.
TEST_F(TextDraw, SingleLineCentredWritesOneIndexInsideItsRectangle)
{
    const char* text = "Wide text, clipped";
    Rect rect{5, 8, 40, 30};
    Rect unclippedRect = rect;
    DrawText(dc_, text, &unclippedRect, kDtSingleLine | kDtVCenter | kDtNoClip);
    std::vector<uint8_t> unclipped(size_t{kWidth} * kHeight);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) unclipped[size_t(y) * kWidth + x] = At(x, y);
    EXPECT_GT(BoxOf(kRed).right, rect.right);  // the text does run past the edge

    surface_->ColorFill(nullptr, kPaper);
    const int32_t result = DrawText(dc_, text, &rect, kDtSingleLine | kDtVCenter);
    const int32_t cellTop = rect.top + (rect.bottom - rect.top - metrics_.height) / 2;
    EXPECT_EQ(result, cellTop - rect.top + metrics_.height);
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{kRed});
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool inside =
                x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            ASSERT_EQ(At(x, y), inside ? unclipped[size_t(y) * kWidth + x] : kPaper)
                << x << "," << y;
        }
    const PixelBox ink = BoxOf(kRed);
    EXPECT_GT(ink.count, 20);
    EXPECT_GE(ink.top, cellTop);
    EXPECT_LE(ink.bottom, cellTop + metrics_.height);
}

TEST_F(TextDraw, CentredAndRightAlignedLinesSitAgainstTheirEdge)
{
    TextExtent extent;
    ASSERT_TRUE(GetTextExtentPoint(dc_, "HI", &extent));
    Rect rect{0, 0, kWidth, kHeight};
    DrawText(dc_, "HI", &rect, kDtSingleLine | kDtRight);
    const PixelBox right = BoxOf(kRed);
    EXPECT_LE(right.right, kWidth);
    EXPECT_GE(right.left, kWidth - extent.cx);

    surface_->ColorFill(nullptr, kPaper);
    DrawText(dc_, "HI", &rect, kDtSingleLine | kDtCenter);
    const PixelBox centre = BoxOf(kRed);
    EXPECT_EQ(centre.left - right.left, (kWidth - extent.cx) / 2 - (kWidth - extent.cx));
}

// Text drawn at the surface's corners and past its edges stays inside the surface's memory.
TEST_F(TextDraw, TextAcrossTheSurfaceEdgesIsClipped)
{
    SetBkMode(dc_, kOpaque);
    SetBkColor(dc_, PaletteIndex(kGreen));
    for (auto [x, y] : {std::pair{-7, -5},
                        {kWidth - 6, kHeight - 4},
                        {-3, kHeight - 2},
                        {INT32_MIN, 0},
                        {INT32_MAX - 3, INT32_MAX - 3}})
        EXPECT_TRUE(TextOut(dc_, x, y, "Mg&Wy")) << x << "," << y;
    EXPECT_EQ(ChangedValues(), (std::set<uint8_t>{kRed, kGreen}));
}

// A text far longer than the surface shows what its visible part shows, whichever side the
// rest of it lies on.
TEST_F(TextDraw, ALongTextShowsOnlyItsVisiblePart)
{
    auto snapshot = [&] {
        std::vector<uint8_t> pixels;
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) pixels.push_back(At(x, y));
        surface_->ColorFill(nullptr, kPaper);
        return pixels;
    };
    TextExtent w;
    ASSERT_TRUE(GetTextExtentPoint(dc_, "W", &w));
    const std::string many(20000, 'W');
    ASSERT_TRUE(TextOut(dc_, 3, 20, "HI" + std::string(kWidth / w.cx + 2, 'W')));
    const std::vector<uint8_t> shortRun = snapshot();
    ASSERT_TRUE(TextOut(dc_, 3, 20, "HI" + many));
    EXPECT_EQ(snapshot(), shortRun);
    ASSERT_TRUE(TextOut(dc_, 30 - 20000 * w.cx, 20, many + "HI"));
    ASSERT_TRUE(TextOut(dc_, 3, 20 + 20000, many));  // far below: nothing
    std::vector<uint8_t> afterLong = snapshot();
    ASSERT_TRUE(TextOut(dc_, 30 - 5 * w.cx, 20, "WWWWWHI"));
    EXPECT_EQ(afterLong, snapshot());
}

// Opaque text fills exactly its cell with the background; transparent text leaves it.
TEST_F(TextDraw, OpaqueBackgroundFillsTheTextCell)
{
    TextExtent extent;
    ASSERT_TRUE(GetTextExtentPoint(dc_, "Ab", &extent));
    EXPECT_EQ(extent.cy, metrics_.height);
    SetBkMode(dc_, kOpaque);
    SetBkColor(dc_, PaletteRgb(0, 250, 0));
    ASSERT_TRUE(TextOut(dc_, 3, 4, "Ab"));
    int64_t cell = 0;
    for (int32_t y = 4; y < 4 + extent.cy; ++y)
        for (int32_t x = 3; x < 3 + extent.cx; ++x)
            cell += At(x, y) == kGreen || At(x, y) == kRed ? 1 : 0;
    EXPECT_EQ(cell, int64_t{extent.cx} * extent.cy);
    EXPECT_EQ(BoxOf(kGreen).right, 3 + extent.cx);
    EXPECT_EQ(BoxOf(kGreen).bottom, 4 + extent.cy);
    EXPECT_EQ(ChangedValues(), (std::set<uint8_t>{kRed, kGreen}));
}

// Top alignment puts the cell's top at y; baseline alignment puts the baseline there, so a
// capital's lowest row is the one just above y.
TEST_F(TextDraw, TopAndBaselineAlignment)
{
    ASSERT_TRUE(TextOut(dc_, 2, 3, "H"));
    EXPECT_EQ(BoxOf(kRed).bottom, 3 + metrics_.ascent);

    surface_->ColorFill(nullptr, kPaper);
    EXPECT_EQ(SetTextAlign(dc_, kTaLeft | kTaBaseline), kTaLeft | kTaTop);
    ASSERT_TRUE(TextOut(dc_, 2, 30, "H"));
    EXPECT_EQ(BoxOf(kRed).bottom, 30);

    surface_->ColorFill(nullptr, kPaper);
    SetTextAlign(dc_, kTaRight | kTaTop);
    ASSERT_TRUE(TextOut(dc_, 30, 3, "H"));
    EXPECT_LE(BoxOf(kRed).right, 30);
}

TEST_F(TextDraw, WordWrapReportsTheHeightItUses)
{
    TextExtent two;
    ASSERT_TRUE(GetTextExtentPoint(dc_, "abc abc", &two));
    struct Case {
        const char* text;
        int32_t width;
        uint32_t format;
        int32_t lines;
    };
    const Case cases[] = {
        {"abc abc abc", two.cx, kDtWordBreak, 2},      // "abc abc" / "abc"
        {"abc abc abc", two.cx - 1, kDtWordBreak, 3},  // one word a line
        {"abc   abc", 1, kDtWordBreak, 2},             // spaces at a break are dropped
        {"abc\nabc", 1000, 0, 2},                      // a line break without word wrap
        {"abc\r\n\r\nabc", 1000, kDtWordBreak, 3},     // an empty line counts
        {"abcabcabcabc", 5, kDtWordBreak, 1},          // a long word is not split
        {"abcabcabcabc\nabc abc", 5, kDtWordBreak, 3},
        {"abc abc abc", 5, kDtWordBreak | kDtSingleLine, 1},
    };
    for (const Case& c : cases) {
        Rect measured{10, 2, 10 + c.width, 5};
        const int32_t height = DrawText(dc_, c.text, &measured, c.format | kDtCalcRect);
        EXPECT_EQ(height, c.lines * metrics_.height) << c.text << " in " << c.width;
        EXPECT_EQ(measured.bottom, 2 + height) << c.text;
        EXPECT_EQ(measured.top, 2);

        // Drawing the same text reports the same height and writes inside that height.
        surface_->ColorFill(nullptr, kPaper);
        Rect drawn{0, 0, c.width, kHeight};
        EXPECT_EQ(DrawText(dc_, c.text, &drawn, c.format), height) << c.text;
        if (BoxOf(kRed).count > 0) {
            EXPECT_LE(BoxOf(kRed).bottom, std::min(height, kHeight)) << c.text;
        }
    }
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{kRed});
}

TEST_F(TextDraw, CalcRectWidensToTheLongestLine)
{
    TextExtent longWord;
    ASSERT_TRUE(GetTextExtentPoint(dc_, "abcabcabcabc", &longWord));
    Rect rect{3, 0, 8, 0};
    DrawText(dc_, "ab abcabcabcabc", &rect, kDtWordBreak | kDtCalcRect);
    EXPECT_EQ(rect.right, 3 + longWord.cx);
    EXPECT_EQ(ChangedValues(), std::set<uint8_t>{});  // measuring draws nothing
}

// An '&' is left out and underlines the next character, "&&" shows one '&'; with kDtNoPrefix
// the text is shown as it is.
TEST_F(TextDraw, PrefixCharacters)
{
    TextExtent plain;
    TextExtent amp;
    ASSERT_TRUE(GetTextExtentPoint(dc_, "ab", &plain));
    ASSERT_TRUE(GetTextExtentPoint(dc_, "a&b", &amp));
    for (auto [text, format, width] :
         {std::tuple{"&ab", 0u, plain.cx}, {"a&&b", 0u, amp.cx}, {"a&b", kDtNoPrefix, amp.cx}}) {
        Rect rect{0, 0, 0, 0};
        DrawText(dc_, text, &rect, format | kDtSingleLine | kDtCalcRect);
        EXPECT_EQ(rect.right, width) << text;
    }
    Rect rect{0, 0, kWidth, kHeight};
    DrawText(dc_, "&ab", &rect, kDtSingleLine);
    // The underline runs one row below the baseline under the 'a'.
    const int32_t underline = metrics_.ascent + 1;
    int32_t underlined = 0;
    for (int32_t x = 0; x < kWidth; ++x) underlined += At(x, underline) == kRed ? 1 : 0;
    EXPECT_GT(underlined, 3);
}

}  // namespace
}  // namespace plat::dctest
