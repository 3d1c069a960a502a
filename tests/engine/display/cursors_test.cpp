/*
 * Checks how the software cursor is drawn into the back buffer and taken off again, and how
 * windows are hit-tested and the mouse is confined. The cursor tests write a set of small bitmaps,
 * load them, and then call UpdateCursor with true to draw or false to remove, reading single
 * pixels afterwards. Image, background and key pixels use separate value ranges, so a pixel tells
 * where it came from. The colour key is looked up at the first draw, so a test that wants
 * transparency must set the palette before it. The window tests replace the real windows with
 * FakeWindows rectangles.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/input_helpers.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "tests/support/display_fixture.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

constexpr uint8_t kKey = 200;  // where the tests put (0, 255, 255)

class CursorsTest : public DisplayFixture {
protected:
    // Cursor image `order` of size w x h: pixel (x, y) = 16 * order-ish pattern, except the
    // top-left pixel, which is kKey.
    static uint8_t ImagePixel(uint32_t order, int32_t x, int32_t y)
    {
        if (x == 0 && y == 0) return kKey;
        // Gives values from 1 to 150, clear of the background's 151 to 190, of kKey and of an
        // empty back buffer's 0. Order 1 at (2, 3) gives 1 + (7 + 2 + 9) = 19. The order is part
        // of the sum, so different images differ at the same pixel.
        return static_cast<uint8_t>(
            1 + (order * 7 + static_cast<uint32_t>(x) + 3 * static_cast<uint32_t>(y)) % 150);
    }
    // The image with index oddOne is made one pixel wider than the others; the default of 99 is
    // meant to match none, as LoadCursors needs equal sizes.
    void WriteCursors(uint32_t w, uint32_t h, uint32_t oddOne = 99)
    {
        for (uint32_t i = 0; i < kCursorImageCount; ++i) {
            pubwriter::Bmp8 bmp;
            bmp.width = i == oddOne ? w + 1 : w;
            bmp.height = h;
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < bmp.width; ++x) bmp.pixels.push_back(ImagePixel(i, x, y));
            std::string name = g_apszCursorFiles[i];
            // Only the first backslash is turned into a slash for the host path. A name without
            // one would make replace throw, since find would return npos.
            name.replace(name.find('\\'), 1, "/");
            ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/" + name), bmp));
        }
    }
    // The files must exist before the images are loaded, and the images must be loaded before
    // surfaces are made for them.
    void LoadCursors(uint32_t w = 32, uint32_t h = 32)
    {
        WriteCursors(w, h);
        ASSERT_TRUE(LoadCursorImages());
        ASSERT_TRUE(CreateCursorSurfaces());
    }
    void PaletteWithKey()
    {
        plat::Palette p = TestPalette();
        // The key is found by its colour and not by a fixed index, so storing cyan here is what
        // makes index 200 transparent.
        p[kKey] = {0, 255, 255, 0};
        ASSERT_TRUE(WriteDisplayPalette(p));
    }
    void FillBackWithPattern()
    {
        plat::SurfaceLock lock;
        ASSERT_EQ(Back().Lock(&lock), plat::kGfxOk);
        for (int32_t y = 0; y < lock.height; ++y)
            for (int32_t x = 0; x < lock.width; ++x)
                lock.pixels[y * lock.pitch + x] = static_cast<uint8_t>(151 + (x + y) % 40);
        Back().Unlock();
    }
    static uint8_t Under(int32_t x, int32_t y) { return static_cast<uint8_t>(151 + (x + y) % 40); }
};

TEST_F(CursorsTest, KindsMapToTheirImages)
{
    struct Case {
        uint32_t kind;
        int32_t image;
    };
    // The sampled kinds from 17 to 27 that have an image give kind - 17, and 34 and 37 give kind -
    // 23, so 27 is image 10 and 37 is image 14. Kinds 0, 8 and 16 share image 4 with kind 21, 2
    // shares image 5 with 22, and -1 stands for no image.
    const Case kCases[] = {{17, 0}, {20, 3}, {0, 4},   {8, 4},   {16, 4},  {21, 4},
                           {2, 5},  {22, 5}, {27, 10}, {34, 11}, {37, 14}, {1, -1},
                           {3, -1}, {7, -1}, {28, -1}, {33, -1}, {38, -1}};
    for (const Case& c : kCases) EXPECT_EQ(CursorImageOfKind(c.kind), c.image) << c.kind;
}

TEST_F(CursorsTest, CursorAtTheCornerDrawsTheLowerRightQuarterAndRestoresWhatWasUnder)
{
    PaletteWithKey();
    LoadCursors();
    FillBackWithPattern();
    g_dwCursorKind = 0;  // CURSOR.BMP
    const plat::Point corner{0, 0};
    UpdateCursor(true, &corner);
    ASSERT_TRUE(IsCursorDrawn());
    // The 32 x 32 image is centred on the point, so at (0, 0) it starts at (-16, -16) and only its
    // pixels from (16, 16) on are visible. The loops run to 17 to include one row and column
    // beyond it, which must still be background.
    for (int32_t y = 0; y < 17; ++y) {
        for (int32_t x = 0; x < 17; ++x) {
            const uint8_t expected =
                (x < 16 && y < 16) ? ImagePixel(kArrowCursorImage, x + 16, y + 16) : Under(x, y);
            ASSERT_EQ(Back().PixelAt(x, y), expected) << x << "," << y;
        }
    }
    // Moving draws it elsewhere and gives back the corner.
    const plat::Point middle{100, 100};
    UpdateCursor(true, &middle);
    EXPECT_EQ(Back().PixelAt(0, 0), Under(0, 0));
    // 100 - 16 = 84 puts the image's top-left pixel here.
    EXPECT_EQ(Back().PixelAt(84, 84),
              Under(84, 84));  // the image's key pixel lets the screen through
    EXPECT_EQ(Back().PixelAt(85, 84), ImagePixel(kArrowCursorImage, 1, 0));
    UpdateCursor(false, nullptr);
    EXPECT_FALSE(IsCursorDrawn());
    // The cursor covered 84 to 115 both ways, so this square also takes in a margin around it.
    for (int32_t y = 80; y < 120; ++y)
        for (int32_t x = 80; x < 120; ++x)
            ASSERT_EQ(Back().PixelAt(x, y), Under(x, y)) << x << "," << y;
}

TEST_F(CursorsTest, APaletteWithoutTheKeyColourMakesEveryLaterCursorOpaque)
{
    LoadCursors();
    const plat::Point p{200, 200};
    UpdateCursor(true, &p);  // the key is looked up here: the palette has no cyan
    UpdateCursor(false, nullptr);
    PaletteWithKey();
    UpdateCursor(true, &p);
    // 200 - 16 = 184 is the image's top-left key pixel. The failed lookup is remembered, so the
    // cyan added later doesn't make it transparent.
    EXPECT_EQ(Back().PixelAt(184, 184), kKey);  // drawn, not left out
}

TEST_F(CursorsTest, KindsWithoutImageAndHidingRules)
{
    PaletteWithKey();
    LoadCursors();
    const plat::Point p{300, 300};
    UpdateCursor(true, &p);
    // Kind 5 has no image: a removal leaves the drawn cursor where it is.
    g_dwCursorKind = 5;
    UpdateCursor(false, nullptr);
    EXPECT_TRUE(IsCursorDrawn());
    // 300 - 16 = 284 is the image's left and top edge, so this point shows image pixel (1, 0),
    // which is not the key.
    EXPECT_EQ(Back().PixelAt(285, 284), ImagePixel(kArrowCursorImage, 1, 0));
    // With a kind that has an image again the same removal works, and the untouched back buffer
    // underneath reads 0.
    g_dwCursorKind = 0;
    UpdateCursor(false, nullptr);
    EXPECT_EQ(Back().PixelAt(285, 284), 0);

    // On a page whose name begins with U every kind with an image shows CURSE.BMP.
    g_ScreenWindows.mainPageName = [] { return "Underpass"; };
    // On other pages these kinds would show images 4, 0 and 10. No removal is needed between the
    // rounds, since drawing replaces the cursor that is already there.
    for (uint32_t kind : {0u, 17u, 27u}) {
        g_dwCursorKind = kind;
        UpdateCursor(true, &p);
        EXPECT_EQ(Back().PixelAt(285, 284), ImagePixel(kCurseCursorImage, 1, 0)) << kind;
    }
    // With the software cursor hidden nothing is drawn, but the cursor counts as drawn.
    g_bSoftwareCursorShown = 0;
    UpdateCursor(false, nullptr);
    UpdateCursor(true, &p);
    EXPECT_TRUE(IsCursorDrawn());
    // The last round of the loop left a cursor at this point, so the 0 also shows that it was
    // taken off after the flag was cleared.
    EXPECT_EQ(Back().PixelAt(285, 284), 0);
}

TEST_F(CursorsTest, ImagesMustAllHaveTheFirstOnesSize)
{
    // Image 6 is 33 pixels wide and the rest are 32, so it is the one the log has to name.
    WriteCursors(32, 32, 6);
    EXPECT_FALSE(LoadCursorImages());
    EXPECT_NE(
        ReadLog().find(
            "Cursor image file D:\\VIVDATA\\CURSORS\\FEAT.BMP has different width/height to other "
            "cursor image(s) that are already loaded."),
        std::string::npos);
    // FEAT.BMP is still too wide at this point; the log is emptied so that the next search can
    // only find what the second attempt wrote.
    ClearLog();
    std::remove(HostPath("D", "VIVDATA/CURSORS/LONG.BMP").c_str());
    EXPECT_FALSE(LoadCursorImages());
    EXPECT_NE(
        ReadLog().find("Failed to open the cursor image file D:\\VIVDATA\\CURSORS\\LONG.BMP."),
        std::string::npos);
}

TEST_F(CursorsTest, RepaintsForgetTheCursorWithoutRestoring)
{
    LoadCursors();
    const plat::Point p{50, 50};
    UpdateCursor(true, &p);
    RepaintScreen();
    EXPECT_FALSE(IsCursorDrawn());
    // The cursor kept in ClearAndRepaintScreen is drawn again at the mouse.
    UpdateCursor(true, &p);
    ClearAndRepaintScreen();
    EXPECT_TRUE(IsCursorDrawn());
    // The cursor is centred on (0, 0) here and not on the p given before: screen pixel (1, 0) is
    // image pixel (1 + 16, 0 + 16). It is read from the primary surface, so the cursor has been
    // presented as well.
    EXPECT_EQ(Screen().Primary().PixelAt(1, 0), ImagePixel(kArrowCursorImage, 17, 16));
}

TEST_F(CursorsTest, HitTestTakesTheMainWindowThenTheBarThenPopupsInSlotOrder)
{
    FakeWindows windows;
    // No windows are installed yet, and with nothing hit the pointer for the relative position may
    // be null.
    EXPECT_EQ(HitTestWindows(10, 10, nullptr), kNoWindowId);
    windows.main = {true, plat::Rect{0, 56, 640, 424}, 0};
    windows.bar = {true, plat::Rect{0, 400, 640, 480}, 0};
    windows.popups[2] = {true, plat::Rect{100, 0, 300, 100}, 0};
    windows.popups[1] = {true, plat::Rect{250, 0, 350, 50}, 0};
    windows.Install();
    struct Case {
        int32_t x, y, id;
        plat::Point relative;
    };
    // Right and bottom edges are outside: (10, 424) is just below the main window and falls to the
    // bar at 424 - 400 = 24. (10, 410) is in both, and the main window wins with 410 - 56 = 354.
    // (260, 10) is in popups 1 and 2, and the lower slot wins. At y = 50 popup 1 has ended, so
    // (299, 50) belongs to popup 2.
    const Case kCases[] = {
        {0, 56, -1, {0, 56 - 56}}, {639, 423, -1, {639, 367}}, {10, 424, -3, {10, 24}},
        {10, 410, -1, {10, 354}},  {260, 10, 1, {10, 10}},     {120, 55, 2, {20, 55}},
        {400, 10, -2, {0, 0}},     {299, 50, 2, {199, 50}},    {300, 50, -2, {0, 0}}};
    for (const Case& c : kCases) {
        plat::Point rel{};
        EXPECT_EQ(HitTestWindows(c.x, c.y, &rel), c.id) << c.x << "," << c.y;
        if (c.id != kNoWindowId) {
            EXPECT_EQ(rel, c.relative) << c.x << "," << c.y;
        }
    }
}

TEST_F(CursorsTest, ClipCoversTheVisibleAreaAndPopupsWithHotspots)
{
    FakeWindows windows;
    // Installed once while still empty; the changes made to windows further down take effect
    // without installing again.
    windows.Install();
    UpdateCursorClip();
    EXPECT_EQ(g_rcCursorClip.left, -1);
    EXPECT_EQ(g_rcCursorClip.bottom, -1);
    windows.main = {true, plat::Rect{0, 56, 640, 424}, 0};
    windows.popups[4] = {true, plat::Rect{100, 10, 200, 60}, 0};  // no hotspot: no widening
    UpdateCursorClip();
    EXPECT_EQ(g_rcCursorClip.top, 56);
    EXPECT_EQ(plat::GetClipCursor(), (plat::Rect{0, 56, 640, 424}));
    windows.popups[7] = {true, plat::Rect{100, 20, 200, 460}, 2};
    UpdateCursorClip();
    // The clip is the union of both rectangles: the top moves from 56 up to 20 and the bottom from
    // 424 down to 460. Popup 4 would have pulled the top to 10 had it counted.
    EXPECT_EQ(plat::GetClipCursor(), (plat::Rect{0, 20, 640, 460}));
    // A clip of the game library's own stays as stored.
    g_bOwnCursorClip = 1;
    // The main window is gone, which would change a newly computed clip, so the unchanged
    // rectangle shows that none was computed.
    windows.main.exists = false;
    UpdateCursorClip();
    EXPECT_EQ(plat::GetClipCursor(), (plat::Rect{0, 20, 640, 460}));
}

}  // namespace
