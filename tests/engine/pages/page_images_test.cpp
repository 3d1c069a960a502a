// Page images: a page rendered against an expectation built from its records, the raw and
// zlib paths, images drawn over the shown page with their save-under slots and cut-out, and
// the ornament list's own changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/info_file.h"
#include "engine/pages/tc_page.h"
#include "tests/support/page_fixture.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

using pubwriter::Ornament;
using pubwriter::Page;
using pubwriter::PageImage;

constexpr uint8_t kKeyIndex = 250;           // the test palette's (250, 5, 125)
// 0xFA is 250, 0x05 is 5 and 0x7D is 125, so this is the same colour as kKeyIndex in the other
// form. If one changes, the other must change with it.
constexpr uint32_t kKeyColour = 0x00FA057D;  // as an ornament stores it: 0x00RRGGBB
constexpr uint8_t kTextIndex = 200;          // the test palette's (200, 55, 100)

Page NewPage(const char* name, uint32_t flags = 0, uint32_t width = 0, uint32_t height = 0)
{
    Page p;
    p.name = name;
    p.flags = flags;
    p.width = width;
    p.height = height;
    return p;
}

// Pixels top row first, `value(x, y)` each.
template <typename F>
PageImage MakeImage(uint32_t w, uint32_t h, F value, bool compressed = false, bool dyna = false)
{
    // The pixel vector starts empty and is filled row by row, so pixel (x, y) ends up at y * w +
    // x, the index that Expectation::Draw reads from.
    PageImage image{w, h, {}, compressed, dyna};
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) image.pixels.push_back(static_cast<uint8_t>(value(x, y)));
    }
    return image;
}

uint8_t Background(uint32_t x, uint32_t y)
{
    // Values run from 10 to 109, so the background never holds 0 (a cleared surface), the text
    // index 200 or the key index 250, and never meets the sprite's middle, which starts at 110.
    // For (120, 120) the sum is 1200, the remainder 0 and the value 10.
    return static_cast<uint8_t>((x * 7 + y * 3) % 100 + 10);
}

// A sprite with a transparent frame two pixels wide round an opaque middle.
uint8_t Sprite(uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    // The right and bottom edges are tested with x + 2 >= w because w - 2 would wrap for an
    // unsigned width below two. At 40 x 30 the frame is columns 0, 1, 38 and 39 and rows 0, 1, 28
    // and 29; the middle holds 110 to 149.
    const bool frame = x < 2 || y < 2 || x + 2 >= w || y + 2 >= h;
    return frame ? kKeyIndex : static_cast<uint8_t>(110 + (x + y) % 40);
}

// The picture the engine should draw, composed here from the images and their places.
struct Expectation {
    int32_t width, height;
    std::vector<uint8_t> pixels;
    // Every pixel starts at 0, the index a page is cleared to before its images are drawn. The
    // width is widened first so that the product is computed as size_t.
    Expectation(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * h, 0) {}
    // Copies the image with its top left corner at (x0, y0), dropping what falls off the page.
    // `columns` counts from the image's own left edge, not from the page's.
    void Draw(const PageImage& image, int32_t x0, int32_t y0, bool transparent,
              uint32_t columns = kAllColumns)
    {
        for (uint32_t y = 0; y < image.height; ++y) {
            for (uint32_t x = 0; x < image.width && x < columns; ++x) {
                // Widened to signed 64 bits because adding the unsigned x to a negative int32_t
                // would wrap. With x0 = -20, columns 0 to 19 come out negative and are skipped,
                // and column 20 lands at page column 0.
                const int64_t px = int64_t{x0} + x, py = int64_t{y0} + y;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const uint8_t v = image.pixels[size_t(y) * image.width + x];
                // Without `transparent` the key index is copied like any other value, so an opaque
                // sprite shows its frame as 250.
                if (!transparent || v != kKeyIndex) pixels[size_t(py) * width + px] = v;
            }
        }
    }
};

// Positions where the surface differs from the expectation (at most a few, for the message).
std::string Differences(const plat::Surface& s, const Expectation& e)
{
    std::string out;
    int count = 0;
    for (int32_t y = 0; y < e.height; ++y) {
        for (int32_t x = 0; x < e.width; ++x) {
            // The counter moves only where pixels differ, since && stops before it on equal ones.
            // It goes on counting after the fifth, so the message lists five places but gives the
            // full total.
            if (s.PixelAt(x, y) != e.pixels[size_t(y) * e.width + x] && count++ < 5) {
                out += "(" + std::to_string(x) + "," + std::to_string(y) +
                       ")=" + std::to_string(s.PixelAt(x, y)) + " ";
            }
        }
    }
    // An empty string means equal, which lets a test compare with "" and have the places printed
    // when it fails.
    return count == 0 ? "" : out + "... " + std::to_string(count) + " differ";
}

class PageImagesTest : public PageFixture {
protected:
    // Stored compressed, while the sprite below is stored raw, so a test that draws both goes
    // through both ways of reading an image.
    PageImage background = MakeImage(640, 480, Background, true);
    PageImage sprite =
        MakeImage(40, 30, [](uint32_t x, uint32_t y) { return Sprite(x, y, 40, 30); });
};

TEST_F(PageImagesTest, RenderedPageMatchesItsRecords)
{
    // Style 0 gets the colour of kTextIndex, which the background, the strip and the sprite's
    // middle do not use, so text pixels can be told apart by their value.
    ReadSections({}, {{20, 200, 55, 100, "DejaVu Sans"}});
    // Values 150 to 199 stop just short of kTextIndex. The width is odd, so the rows are not a
    // multiple of four bytes long.
    PageImage strip = MakeImage(
        101, 10, [](uint32_t x, uint32_t) { return 150 + x % 50; }, false, true);
    Page p = NewPage("render");
    p.images = {background, sprite, strip};
    // After the name come type, flags, x, y, image number and key colour. Type 2 is passed over
    // without a message and type 7 is logged; "spr2" stands after both to show that the list is
    // still followed to its end.
    p.ornaments = {{"bg", 1, 0, 0, 0, 0, 0},
                   {"spr", 1, kOrnamentTransparent, 620, 460, 1, kKeyColour},  // runs off the page
                   {"strip", 1, 0, -20, -5, 2, 0},
                   {"hidden", 1, kOrnamentInvisible, 300, 300, 1, 0},
                   {"never", 2, 0, 0, 0, 1, 0},
                   {"odd", 7, 0, 0, 0, 1, 0},
                   {"spr2", 1, kOrnamentTransparent, 200, 200, 1, kKeyColour}};
    // Style 9 does not exist: its text is drawn with the settings before it.
    p.textItems = {{0, "Hello", 300, 120}, {9, "Again", 300, 300}};
    WritePages({p});
    ASSERT_TRUE(Show(1));

    Expectation e(640, 480);
    e.Draw(background, 0, 0, false);
    // At (620, 460) only the sprite's first 20 columns and 20 rows lie on the page.
    e.Draw(sprite, 620, 460, true);
    e.Draw(strip, -20, -5, false);
    e.Draw(sprite, 200, 200, true);
    // The text is drawn in its style's colour, and only inside its line.
    int textPixels = 0;
    // The glyph shapes are not known here, so text-coloured pixels inside the two line boxes are
    // copied from the surface into the expectation. Text colour anywhere else is left out and
    // shows up as a difference. Each box runs from 20 rows above the item's y to 5 below it.
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            const bool inLine =
                x >= 300 && x < 400 && ((y >= 100 && y < 126) || (y >= 280 && y < 306));
            if (owner.surface->PixelAt(x, y) == kTextIndex && inLine) {
                e.pixels[size_t(y) * 640 + x] = kTextIndex;
                ++textPixels;
            }
        }
    }
    // Without this lower bound a page that drew no text would pass, because the loop above would
    // have copied nothing.
    EXPECT_GT(textPixels, 80);
    EXPECT_EQ(Differences(*owner.surface, e), "");
    EXPECT_EQ(ReadLog(),
              "Unknown ornament type 7 encountered when trying to display page render.\n"
              "Failed to get data for text style number 9, on page render.\n");

    // Drawing again gives the same picture.
    owner.surface->ColorFill(nullptr, 0);
    ClearLog();
    ASSERT_TRUE(page.Redraw(owner.surface.get()));
    EXPECT_EQ(Differences(*owner.surface, e), "");
    EXPECT_EQ(ReadLog(),
              "Unknown ornament type 7 encountered when trying to re-render page render.\n"
              "Failed to get data for text style number 9, on page render.\n");
}

TEST_F(PageImagesTest, BarePageIsClearedToIndexZero)
{
    WritePages({NewPage("bare")});
    // Filled with 9 beforehand, so the zeros expected below can only come from Show clearing the
    // surface.
    owner.MakePageSurface(640, 480)->ColorFill(nullptr, 9);
    ASSERT_TRUE(Show(1));
    EXPECT_EQ(Differences(*owner.surface, Expectation(640, 480)), "");
}

TEST_F(PageImagesTest, RawAndZlibPathsGiveTheSamePixels)
{
    // One width is a multiple of four and the other is not, which exercises rows with and without
    // a remainder.
    for (uint32_t width : {64u, 101u}) {
        auto value = [](uint32_t x, uint32_t y) { return (x * 5 + y * 11) % 251; };
        Page p = NewPage("paths", kPagePopup, width, 48);
        // The same pixels in each combination of `compressed` and `dyna`, so one expectation built
        // from the first image serves for the four.
        p.images = {
            MakeImage(width, 48, value, false, false), MakeImage(width, 48, value, false, true),
            MakeImage(width, 48, value, true, false), MakeImage(width, 48, value, true, true)};
        WritePages({p});
        // The surface size has to be set before Show, which draws the page on it.
        surfaceWidth = static_cast<int32_t>(width);
        surfaceHeight = 48;
        ASSERT_TRUE(Show(1, 0));
        for (int32_t x : {0, 1}) {  // (0, 0) lets a zlib image go straight into the surface
            // At x = 1 the image's last column falls off the surface, and Draw drops it here in
            // the same way.
            Expectation e(static_cast<int32_t>(width), 48);
            e.Draw(p.images[0], x, 0, false);
            for (uint32_t n = 0; n < 4; ++n) {
                // Cleared for each image, or the pixels of the one before would hide an image that
                // drew nothing.
                owner.surface->ColorFill(nullptr, 0);
                uint32_t w = 0, h = 0;
                ASSERT_TRUE(page.PaintImage(nullptr, n, {x, 0}, owner.surface.get(), false, 0, &w,
                                            &h, false, false, kAllColumns));
                // The size reported is the whole image's, even at x = 1 where one column is cut
                // off.
                EXPECT_EQ(w, width);
                EXPECT_EQ(h, 48u);
                EXPECT_EQ(Differences(*owner.surface, e), "") << "image " << n << " at " << x;
            }
        }
    }
}

TEST_F(PageImagesTest, ZlibImageTooWideForTheSwapBufferIsLeftAsStoredOrRefusedWithItsPage)
{
    // No page image can be that wide any more: a page holding one is damaged.
    PageImage wide = MakeImage(
        3004, 3, [](uint32_t, uint32_t y) { return 20 + y; }, true);
    Page p = NewPage("wide", kPagePopup, 3100, 3);
    p.images = {wide};
    WritePages({p});
    surfaceWidth = 3100;
    surfaceHeight = 3;
    // The page is refused as a whole when it is shown, and the message gives its number instead of
    // its name.
    EXPECT_FALSE(Show(1, 0));
    EXPECT_NE(ReadLog().find("Page 1's data is damaged: an image is larger than any page."),
              std::string::npos);

    // The turn itself refuses such rows and leaves them as they are.
    ClearLog();
    std::vector<uint8_t> rows(3004 * 3);
    // Each row is filled with its own number, 0, 1 and 2. A swap, even one broken off after the
    // first pair, would put 2 in the first row or 0 in the last.
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i / 3004);
    EXPECT_FALSE(InvertImage(rows.data(), 3004, 3));
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[2 * 3004], 2);
    EXPECT_EQ(ReadLog(),
              "'InvertImage': not enough room in static swap buffer to invert an image with a "
              "physical width of 3004.\n");
}

TEST_F(PageImagesTest, RowLengthThatDoesNotFitTheWidthIsRefused)
{
    Page p = NewPage("rows");
    p.images = {MakeImage(101, 10, [](uint32_t, uint32_t) { return 1; })};
    p.ornaments = {{"img", 1, 0, 0, 0, 0, 0}};
    pubwriter::PageBlockLayout layout;
    // Builds the block only to learn where the image records start within it; the bytes that get
    // changed are those of the complete file built next.
    pubwriter::BuildPageBlock(p, nullptr, &layout);
    std::vector<uint8_t> bytes = pubwriter::BuildPageFile({p});
    // Bytes 4 to 7 of the page file give the block's offset, low byte first. The top byte is made
    // unsigned before its shift so that it cannot run into an int's sign bit.
    const uint32_t block = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | uint32_t(bytes[7]) << 24;
    // The row length lies 12 bytes into the image record. Its value is below 256, so changing the
    // low byte is enough.
    bytes[block + layout.imageOffset + 12] = 102;  // rows of 102 bytes for 101 pixels
    WritePageBytes(bytes);
    // The messages below come from painting: the page loads, and the mismatch is found when its
    // ornament is drawn.
    EXPECT_FALSE(Show(1));
    EXPECT_EQ(ReadLog(),
              "'TCPage::PaintImage' : image 0 of page rows has rows of 102 bytes for a width of "
              "101.\nFailed to paint image 0 of page rows.\n");
}

TEST_F(PageImagesTest, VisibleWidthLimitsTheColumns)
{
    Page p = NewPage("cols");
    p.images = {sprite};
    p.ornaments = {{"spr", 1, 0, 10, 10, 0, 0}};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    // 0 draws nothing, 7 draws the two frame columns and five of the middle, and kAllColumns draws
    // all 40. The ornament is not transparent, so the frame's key pixels are expected as well.
    for (uint32_t columns : {0u, 7u, kAllColumns}) {
        owner.surface->ColorFill(nullptr, 0);
        Expectation e(640, 480);
        e.Draw(sprite, 10, 10, false, columns);
        // The name is given in capitals to show that case does not matter. A null position puts
        // the image at the ornament's own place, (10, 10).
        ASSERT_TRUE(page.DisplayNamedImage("SPR", nullptr, false, columns, nullptr, false));
        EXPECT_EQ(Differences(*owner.surface, e), "") << columns;
    }
}

TEST_F(PageImagesTest, SixteenSaveUnderSlotsThenNone)
{
    Page p = NewPage("slots");
    p.images = {background, sprite};
    // The sprite is invisible so that Show leaves it out, yet DisplayNamedImage still draws it on
    // request.
    p.ornaments = {{"bg", 1, 0, 0, 0, 0, 0}, {"spr", 1, kOrnamentInvisible, 10, 10, 1, 0}};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    Expectation before(640, 480);
    before.Draw(background, 0, 0, false);
    for (int32_t i = 0; i < 16; ++i) {
        // Steps of 30 with a sprite 40 wide make neighbours overlap by ten columns, so each slot
        // also saves a strip of the image before it. That is why the order of removal matters
        // below.
        plat::Point at{i * 30, 100};
        // Starts at -2, which is neither a slot number nor the -1 that means no slot, so an
        // untouched value would be noticed.
        int32_t slot = -2;
        ASSERT_TRUE(page.DisplayNamedImage("spr", &at, false, kAllColumns, &slot, false));
        EXPECT_EQ(slot, i);
    }
    plat::Point at{600, 400};
    int32_t slot = -2;
    // With the 16 slots taken the call still succeeds and draws the image, but gives back -1, so
    // nothing can put the page back underneath it.
    ASSERT_TRUE(page.DisplayNamedImage("spr", &at, true, kAllColumns, &slot, false));
    EXPECT_EQ(slot, -1);
    // (610, 410) is the sprite's own pixel (10, 10), with the value 110 + 20 = 130.
    EXPECT_EQ(owner.surface->PixelAt(610, 410), sprite.pixels[10 * 40 + 10]);
    EXPECT_EQ(owner.shows, 1);

    // Taking the images away in reverse order leaves the page as it was, apart from the 17th.
    for (int32_t i = 15; i >= 0; --i) ASSERT_TRUE(page.RemoveDisplayedImage(i, i == 0));
    EXPECT_EQ(owner.shows, 2);
    // Slot 3 is already empty and slot 16 is past the last one; both are refused.
    EXPECT_FALSE(page.RemoveDisplayedImage(3, false));
    EXPECT_FALSE(page.RemoveDisplayedImage(16, false));
    before.Draw(sprite, 600, 400, false);
    EXPECT_EQ(Differences(*owner.surface, before), "");
    // An image partly off the page saves only what lies on it.
    at = {630, 470};
    ASSERT_TRUE(page.DisplayNamedImage("spr", &at, false, kAllColumns, &slot, false));
    plat::Rect saved;
    ASSERT_TRUE(page.GetSaveUnder(static_cast<uint32_t>(slot), &saved, nullptr));
    EXPECT_EQ(saved, (plat::Rect{630, 470, 640, 480}));
}

TEST_F(PageImagesTest, CutOutKeepsWhatWasDrawnInTheImagesTransparentParts)
{
    Page p = NewPage("cut");
    p.images = {background, sprite};
    // Invisible keeps the window out of the page's own drawing, so it appears only when displayed
    // by name and the slot saves plain background.
    p.ornaments = {{"bg", 1, 0, 0, 0, 0, 0},
                   {"win", 1, kOrnamentTransparent | kOrnamentInvisible, 100, 100, 1, kKeyColour}};
    WritePages({p});
    for (bool cutOut : {true, false}) {
        ASSERT_TRUE(Show(1));
        int32_t slot = -1;
        ASSERT_TRUE(page.DisplayNamedImage("win", nullptr, false, kAllColumns, &slot, cutOut));
        ASSERT_EQ(slot, 0);
        uint32_t key = 0;
        page.GetSaveUnder(0, nullptr, &key);
        // The slot keeps the key as a palette index, not as the ornament's 0x00RRGGBB colour.
        EXPECT_EQ(key, cutOut ? kKeyIndex : kNoColourKey);
        // An object drawn afterwards across the image's transparent frame at its left edge.
        const plat::Rect object{90, 110, 102, 120};
        owner.surface->ColorFill(&object, 77);
        ASSERT_TRUE(page.RemoveDisplayedImage(0, false));

        Expectation e(640, 480);
        e.Draw(background, 0, 0, false);
        // With the cut-out, removal puts back only the pixels the image covered, so the object
        // keeps its columns 100 and 101. Without it the whole saved rectangle returns, and the
        // object survives only left of column 100.
        if (cutOut) {
            for (int32_t y = object.top; y < object.bottom; ++y) {
                for (int32_t x = object.left; x < object.right; ++x)
                    e.pixels[size_t(y) * 640 + x] = 77;
            }
        } else {
            for (int32_t y = object.top; y < object.bottom; ++y) {
                for (int32_t x = object.left; x < 100; ++x) e.pixels[size_t(y) * 640 + x] = 77;
            }
        }
        EXPECT_EQ(Differences(*owner.surface, e), "") << "cut-out " << cutOut;
    }
}

TEST_F(PageImagesTest, OrnamentListChanges)
{
    Page p = NewPage("five");
    p.images = {sprite};
    for (const char* name : {"a", "b", "c", "d", "e"})
        p.ornaments.push_back({name, 1, 0, 0, 0, 0, 0});
    WritePages({p});
    ASSERT_TRUE(Show(1));
    auto order = [this] {
        std::string s;
        for (const OrnamentRecord& o : page.Ornaments()) s += o.szName;
        return s;
    };
    // The front is the end of the list, the part drawn last. The other ornaments keep their order.
    EXPECT_TRUE(page.BringImageToFront("A"));
    EXPECT_EQ(order(), "bcdea");
    EXPECT_TRUE(page.BringImageToFront("a"));
    EXPECT_EQ(order(), "bcdea");
    EXPECT_FALSE(page.BringImageToFront("z"));
    EXPECT_TRUE(page.SetImageState("c", 0));
    // "c" stands at index 1 now that "a" has moved to the end.
    EXPECT_EQ(page.Ornaments()[1].flags, kOrnamentInvisible);
    EXPECT_TRUE(page.SetImageState("c", 1));
    EXPECT_EQ(page.Ornaments()[1].flags, 0u);

    ClearLog();
    owner.surface->ColorFill(nullptr, 3);
    // Valid numbers are 0 to 4, so 5 is the first one refused. The fill with 3 shows that nothing
    // was drawn: the sprite's corner would have left 250 there.
    EXPECT_FALSE(page.DisplayImage(5, nullptr, false, kAllColumns, nullptr, false));
    EXPECT_EQ(
        ReadLog(),
        "'TCPage::DisplayImage' : specified image ornament number 5 is invalid, on page five.\n");
    EXPECT_EQ(owner.surface->PixelAt(0, 0), 3);
    EXPECT_TRUE(page.DisplayImage(4, nullptr, false, kAllColumns, nullptr, false));
    EXPECT_EQ(owner.surface->PixelAt(5, 5), sprite.pixels[5 * 40 + 5]);

    uint32_t w = 0, h = 0, colour = 0;
    // Starts as true so that the false expected below must have been written by the call.
    bool transparent = true;
    ASSERT_TRUE(page.GetImageOrnamentSize("e", &w, &h, &transparent, &colour));
    EXPECT_EQ(w, 40u);
    EXPECT_EQ(h, 30u);
    EXPECT_FALSE(transparent);
}

// A hotspot's two faces, each named as the hotspot: the one for its state is drawn with the
// page; switching the hotspot off or on while the page shows paints the other at once, with
// what lies over it drawn again on top. Faces are never found as named images.
TEST_F(PageImagesTest, AHotspotsFaceFollowsItsState)
{
    constexpr uint8_t kLit = 77, kDim = 33, kMark = 99;
    const PageImage dim = MakeImage(40, 30, [](uint32_t, uint32_t) { return kDim; });
    // A frame of kLit round a middle of key pixels, so the background shows through this face
    // where the opaque dim one covers it.
    const PageImage lit = MakeImage(40, 30, [](uint32_t x, uint32_t y) {
        return x < 2 || y < 2 || x >= 38 || y >= 28 ? kLit : kKeyIndex;
    });
    const PageImage mark = MakeImage(10, 10, [](uint32_t, uint32_t) { return kMark; });
    Page p = NewPage("faces");
    p.images = {background, dim, lit, mark};
    // Both faces share a name and a place; their flags tell which state each is for. The mark
    // comes later in the list, so it lies over either face.
    p.ornaments = {{"bg", 1, 0, 0, 0, 0, 0},
                   {"bGo", 1, kOrnamentFaceDisabled, 100, 100, 1, 0},
                   {"bGo", 1, kOrnamentFaceEnabled | kOrnamentTransparent, 100, 100, 2, kKeyColour},
                   {"mark", 1, 0, 104, 104, 3, 0}};
    pubwriter::Hotspot go;
    // The hotspot's right and bottom are its last column and row: 100 + 40 - 1 = 139 and 100 + 30
    // - 1 = 129.
    go.left = 100, go.top = 100, go.right = 139, go.bottom = 129;
    go.name = "bGo";
    p.hotspots = {go};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    const auto at = [this](int32_t x, int32_t y) { return owner.surface->PixelAt(x, y); };
    EXPECT_EQ(at(100, 100), kLit);
    // (120, 120) lies in the lit face's middle, so the background's 10 is seen. The dim face will
    // put 33 there.
    EXPECT_EQ(at(120, 120), Background(120, 120));
    EXPECT_EQ(at(105, 105), kMark);

    ASSERT_TRUE(page.SetHotspotState("bGo", 0, false));
    EXPECT_EQ(at(100, 100), kDim);
    EXPECT_EQ(at(120, 120), kDim);
    EXPECT_EQ(at(105, 105), kMark) << "what lies over the face went under it";
    ASSERT_TRUE(page.SetHotspotState("bGo", 1, false));
    EXPECT_EQ(at(100, 100), kLit);
    EXPECT_EQ(at(105, 105), kMark);

    // Two ornaments carry this name, but both are faces, so the search by name passes over them
    // and SetImageState has nothing to change.
    EXPECT_EQ(page.FindOrnamentByName("bGo"), -1);
    EXPECT_FALSE(page.SetImageState("bGo", 0));
    ASSERT_TRUE(page.SetHotspotState("bGo", 0, false));
    // With the surface wiped, the dim face can only come from Redraw following the hotspot's
    // current state.
    owner.surface->ColorFill(nullptr, 0);
    ASSERT_TRUE(page.Redraw(owner.surface.get()));
    EXPECT_EQ(at(100, 100), kDim);
    // Column 140 is the first one right of the face.
    EXPECT_EQ(at(140, 100), Background(140, 100));
}

TEST_F(PageImagesTest, EditBuildDrawsBitmapFiles)
{
    // Has to be set before the page is shown: in this mode the images come from the files the page
    // names, not from pixels in its data.
    g_PubInfo.buildMode = 0;
    pubwriter::Bmp8 bmp;
    bmp.width = 40;
    bmp.height = 30;
    bmp.pixels = sprite.pixels;
    bmp.palette = TestPalette();
    std::filesystem::create_directories(HostPath("D", "VIVDATA/ART"));
    ASSERT_TRUE(pubwriter::WriteBmp8(HostPath("D", "VIVDATA/ART/SPR.BMP"), bmp));
    Page p = NewPage("edit");
    // Ornaments refer to these files by position, 0 and 1. The second one is never written.
    p.imageFiles = {"ART\\SPR.BMP", "ART\\NONE.BMP"};
    p.ornaments = {{"spr", 1, kOrnamentTransparent, 5, 6, 0, kKeyColour},
                   {"none", 1, 0, 0, 0, 1, 0}};
    WritePages({p});
    ASSERT_TRUE(Show(1));  // a missing file is logged and drawing goes on
    Expectation e(640, 480);
    e.Draw(sprite, 5, 6, true);
    EXPECT_EQ(Differences(*owner.surface, e), "");
    // Searched for and not compared whole, so other messages about the missing file do not matter
    // here.
    EXPECT_NE(ReadLog().find("Failed to paint image 1 of page edit.\n"), std::string::npos);
    uint32_t w = 0, h = 0, colour = 0;
    bool transparent = false;
    ASSERT_TRUE(page.GetImageOrnamentSize("spr", &w, &h, &transparent, &colour));
    EXPECT_EQ(w, 40u);
    EXPECT_EQ(h, 30u);
    EXPECT_TRUE(transparent);
    EXPECT_EQ(colour, kKeyColour);
}

TEST(InvertImage, SwapsRowsInPlace)
{
    // Three rows of two bytes: the first and last change places and the middle one stays.
    std::vector<uint8_t> rows = {1, 1, 2, 2, 3, 3};
    EXPECT_TRUE(InvertImage(rows.data(), 2, 3));
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 3, 2, 2, 1, 1}));
    // One row or none leaves nothing to swap and still counts as success.
    EXPECT_TRUE(InvertImage(rows.data(), 2, 1));
    EXPECT_TRUE(InvertImage(rows.data(), 2, 0));
    EXPECT_EQ(rows, (std::vector<uint8_t>{3, 3, 2, 2, 1, 1}));
}

}  // namespace
