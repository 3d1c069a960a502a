/*
 * Exercises a mouse cursor that is painted into the back buffer and has to put back the pixels it
 * covered. The fixture writes two small bitmaps, loads them as arrow and hand, and fills the back
 * buffer with a position-dependent pattern, so that a wrong restore shows at the exact pixel.
 * Tests then draw, redraw, forget or remove the cursor and compare the buffer with what the same
 * formulas predict. A test has to load the images and fill the background before it draws, since
 * the checks compute their expected values from both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/display_manager.h"
#include "engine/display/mode_cursor.h"
#include "tests/support/display_fixture.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

// Outside both patterns: image pixels run from 1 to 140 and background pixels from 150 to 199. A
// key pixel that was copied by mistake therefore cannot pass for either.
constexpr uint8_t kKey = 201;

class ModeCursorTest : public DisplayFixture {
protected:
    // Pixel (x, y) of image `which` (1 arrow, 2 hand); the top-left pixel is the key.
    static uint8_t ImagePixel(uint32_t which, int32_t x, int32_t y)
    {
        if (x == 0 && y == 0) return kKey;
        // The remainder keeps the result within 1 to 140, so 0 is left to mean "no image pixel
        // here". Image 2 at (1, 0) gives 1 + (100 + 3) % 140 = 104.
        return static_cast<uint8_t>(
            1 + (which * 50 + static_cast<uint32_t>(x) * 3 + static_cast<uint32_t>(y) * 7) % 140);
    }
    // Stores the rows top to bottom in the Bmp8. A failed ASSERT leaves only this helper, not the
    // calling test.
    void WriteImage(const char* name, uint32_t which, uint32_t w, uint32_t h)
    {
        pubwriter::Bmp8 bmp;
        bmp.width = w;
        bmp.height = h;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                bmp.pixels.push_back(
                    ImagePixel(which, static_cast<int32_t>(x), static_cast<int32_t>(y)));
        ASSERT_TRUE(
            pubwriter::WriteBmp8(HostPath("D", std::string("VIVDATA/CURSORS/") + name), bmp));
    }
    // Writes both files anew before loading, so a test may call it after an earlier load failed.
    void Load(uint32_t arrowW, uint32_t arrowH, uint32_t handW, uint32_t handH)
    {
        WriteImage("A.BMP", 1, arrowW, arrowH);
        WriteImage("H.BMP", 2, handW, handH);
        ASSERT_TRUE(cursor.Load("CURSORS\\A.BMP", "CURSORS\\H.BMP"));
    }
    // The pattern that stands in for the screen; (43, 52) gives 150 + (215 + 52) % 50 = 167.
    static uint8_t Under(int32_t x, int32_t y)
    {
        return static_cast<uint8_t>(150 + (x * 5 + y) % 50);
    }
    void FillBack()
    {
        // Rows are addressed through the pitch, which may be larger than the width, and the lock
        // must be released before the cursor draws.
        plat::SurfaceLock lock;
        ASSERT_EQ(Back().Lock(&lock), plat::kGfxOk);
        for (int32_t y = 0; y < lock.height; ++y)
            for (int32_t x = 0; x < lock.width; ++x) lock.pixels[y * lock.pitch + x] = Under(x, y);
        Back().Unlock();
    }
    // The whole back buffer shows the cursor `which` with its top-left at (left, top), keyed.
    void ExpectDrawn(uint32_t which, int32_t left, int32_t top)
    {
        for (int32_t y = 0; y < kScreenHeight; ++y) {
            for (int32_t x = 0; x < kScreenWidth; ++x) {
                const int32_t ix = x - left;
                const int32_t iy = y - top;
                const bool inside =
                    ix >= 0 && iy >= 0 && ix < cursor.Width() && iy < cursor.Height();
                // The image's own top-left pixel holds the key, so the background has to show
                // there even though it lies inside the cursor.
                const uint8_t expected =
                    inside && !(ix == 0 && iy == 0) ? ImagePixel(which, ix, iy) : Under(x, y);
                ASSERT_EQ(Back().PixelAt(x, y), expected) << x << "," << y;
            }
        }
    }
    void ExpectUntouched()
    {
        for (int32_t y = 0; y < kScreenHeight; ++y)
            for (int32_t x = 0; x < kScreenWidth; ++x)
                ASSERT_EQ(Back().PixelAt(x, y), Under(x, y)) << x << "," << y;
    }

    TCModeCursor cursor;
};

TEST_F(ModeCursorTest, DrawnClippedAtEachScreenEdgeAndRemovedWithoutTrace)
{
    Load(16, 16, 16, 16);
    FillBack();
    struct Case {
        plat::Point at;
        bool hand;
    };
    // Centred: the top-left lies 8 pixels up and left of the point.
    const Case kCases[] = {{{320, 240}, false}, {{0, 0}, true},     {{3, 200}, false},
                           {{636, 200}, true},  {{300, 2}, false},  {{300, 477}, true},
                           {{639, 479}, false}, {{-7, 100}, false}, {{646, 100}, true}};
    // No Remove between the cases: ExpectDrawn checks the whole buffer, so each Draw must first
    // put back what the previous cursor covered. The point (-7, 100) gives a left edge of -15,
    // which leaves only image column 15 at x = 0; (646, 100) gives 638, which leaves two columns.
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        cursor.Draw(c.hand, &c.at, kKey);
        ASSERT_TRUE(cursor.IsDrawn());
        ExpectDrawn(c.hand ? 2 : 1, c.at.x - 8, c.at.y - 8);
    }
    cursor.Remove();
    EXPECT_FALSE(cursor.IsDrawn());
    ExpectUntouched();
}

TEST_F(ModeCursorTest, TheHandsSizeServesBothImagesEachCopiedClipped)
{
    // The arrow is wider and shorter than the hand: cut at the right, index 0 below.
    Load(24, 6, 10, 12);
    EXPECT_EQ(cursor.Width(), 10);
    EXPECT_EQ(cursor.Height(), 12);
    FillBack();
    const plat::Point at{100, 100};
    cursor.Draw(false, &at, kKey);
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            // With a size of 10 x 12, the point (100, 100) puts the top-left at (95, 94). Rows 6
            // to 11 lie below the 6-row arrow and are drawn as index 0, which is not the key and
            // so covers the background.
            const uint8_t expected = (x == 0 && y == 0) ? Under(95, 94)
                                     : y < 6            ? ImagePixel(1, x, y)
                                                        : 0;
            ASSERT_EQ(Back().PixelAt(95 + x, 94 + y), expected) << x << "," << y;
        }
    }
    EXPECT_EQ(Back().PixelAt(105, 100), Under(105, 100));  // nothing past the hand's width
    cursor.Remove();
    ExpectUntouched();
}

TEST_F(ModeCursorTest, DrawAgainSavesTheNewScreenInsteadOfPuttingTheOldBack)
{
    Load(16, 16, 16, 16);
    FillBack();
    const plat::Point at{50, 60};
    cursor.Draw(true, &at, kKey);
    // The page is copied over everything; the save area is stale now.
    ASSERT_EQ(Back().ColorFill(nullptr, 7), plat::kGfxOk);
    // Takes no point: the cursor reappears where the last Draw put it.
    cursor.DrawAgain(true, kKey);
    // Image pixel (1, 0) lands at (50 - 8 + 1, 60 - 8); its neighbour (0, 0) is the key and would
    // show nothing.
    EXPECT_EQ(Back().PixelAt(43, 52), ImagePixel(2, 1, 0));
    // Getting 7 back everywhere proves that DrawAgain saved the filled page; the first save area
    // would have brought back values of 150 and up.
    cursor.Remove();
    for (int32_t y = 40; y < 80; ++y)
        for (int32_t x = 30; x < 70; ++x) ASSERT_EQ(Back().PixelAt(x, y), 7) << x << "," << y;

    // A forgotten cursor is not restored by the next draw.
    cursor.Draw(false, &at, kKey);
    cursor.ForgetDrawn();
    ASSERT_EQ(Back().ColorFill(nullptr, 9), plat::kGfxOk);
    const plat::Point far{400, 400};
    cursor.Draw(false, &far, kKey);
    // The forgotten cursor had saved pixels of value 7 here. Had the second Draw restored them, 7
    // would stand in place of 9.
    EXPECT_EQ(Back().PixelAt(50, 60), 9);
}

TEST_F(ModeCursorTest, MissingFileOrLostScreenDrawsNothing)
{
    // Only the arrow exists, so one missing image is enough to leave the cursor unloaded.
    WriteImage("A.BMP", 1, 16, 16);
    EXPECT_FALSE(cursor.Load("CURSORS\\A.BMP", "CURSORS\\NONE.BMP"));
    EXPECT_FALSE(cursor.IsLoaded());
    EXPECT_NE(ReadLog().find("Failed to open the cursor image file"), std::string::npos);
    FillBack();
    const plat::Point at{100, 100};
    cursor.Draw(false, &at, kKey);
    EXPECT_FALSE(cursor.IsDrawn());

    Load(16, 16, 16, 16);
    // The cursor is loaded this time, so the lost primary surface alone must stop the draw.
    Screen().Primary().MarkLost();
    cursor.Draw(false, &at, kKey);
    EXPECT_FALSE(cursor.IsDrawn());
    Screen().Primary().Restore();
    ExpectUntouched();
}

}  // namespace
