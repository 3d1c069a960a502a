/*
 * Tests the copy of a bottom-up 8-bit image onto a surface, with clipping, optional interlacing
 * and an optional transparent colour. Small images with a predictable value per pixel are blitted,
 * and each surface pixel is compared with what Expected computes independently. Other tests pin
 * the edges of the contract: nothing visible counts as success, an unknown key colour falls back
 * to an opaque copy, and too few pixel bytes or a failing surface give false. The fixture puts a
 * palette in force first, because the key is passed as a colour and has to be found as an index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/dib.h"
#include "engine/display/transparent_blit.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "tests/support/engine_fixture.h"

namespace {

// Larger than any value that Image::Value gives for the small images here, so an untouched pixel
// is recognisable.
constexpr uint8_t kBackground = 0xEE;
constexpr uint8_t kKey = 7;

// A bottom-up 8-bit image whose pixel (column c, row r from the top) is `value(c, r)`.
struct Image {
    uint32_t width;
    uint32_t height;
    std::vector<uint8_t> bits;
    // Encodes the position in the value: column 4 of row 2 gives 25. No pixel of these images is
    // 0, which keeps them apart from the blank rows of an interlaced copy.
    static uint8_t Value(uint32_t c, uint32_t r) { return static_cast<uint8_t>(10 * r + c + 1); }
    Image(uint32_t w, uint32_t h, uint8_t (*value)(uint32_t, uint32_t) = Value)
        : width(w), height(h)
    {
        // Rows are padded to a multiple of four bytes: widths 5 to 8 take 8 bytes, and 640 stays
        // 640.
        uint32_t stride = (w + 3) / 4 * 4;
        bits.assign(static_cast<size_t>(stride) * h, 0xAB);  // padding bytes must never show
        // Row 0 is the top one and is stored last; in a 5 x 3 image it starts at byte 16.
        for (uint32_t r = 0; r < h; ++r)
            for (uint32_t c = 0; c < w; ++c)
                bits[static_cast<size_t>(h - 1 - r) * stride + c] = value(c, r);
    }
};

std::unique_ptr<plat::Surface> MakeSurface(int32_t w, int32_t h)
{
    auto s = plat::Surface::Create(w, h);
    s->ColorFill(nullptr, kBackground);
    return s;
}

// What the surface must hold after a blit at (x, y).
uint8_t Expected(const Image& img, int32_t x, int32_t y, uint32_t copyWidth, bool interlace,
                 bool keyed, int32_t dx, int32_t dy)
{
    // Position relative to the image's corner, negative to the left of it or above it. Widened to
    // 64 bits so that the subtraction cannot overflow.
    int64_t i = int64_t{dx} - x;
    int64_t j = int64_t{dy} - y;
    int64_t factor = interlace ? 2 : 1;
    // An interlaced image covers twice its height, and the width is cut to the smaller of copy
    // width and image width. Testing j < 0 here also keeps the remainder below from being
    // negative.
    if (i < 0 || i >= std::min(copyWidth, img.width) || j < 0 || j >= int64_t{img.height} * factor)
        return kBackground;
    // Odd rows of an interlaced copy are written as 0, even where a key is given. For an image at
    // (-3, -1), surface row 0 is j = 1 and blank, while row 1 is j = 2, image row 1; its pixel at
    // dx = 0 is column 3, value 14.
    if (j % factor != 0) return 0;
    uint8_t v = Image::Value(static_cast<uint32_t>(i), static_cast<uint32_t>(j / factor));
    return keyed && v == kKey ? kBackground : v;
}

class TransparentBlitTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\ENGINE.LOG");
        plat::Palette palette{};
        // All other entries stay black, so index 7 and its duplicate are the only matches for this
        // colour.
        palette[kKey] = {0, 255, 255, 0};
        palette[kKey + 2] = {0, 255, 255, 0};  // a later duplicate: the lowest index is the key
        plat::SetPaletteInForce(palette);
    }
};

TEST_F(TransparentBlitTest, CopiesAndClipsAtEveryEdge)
{
    struct Case {
        int32_t x, y;
        uint32_t copyWidth;
        bool interlace;
    };
    const Case kCases[] = {
        {1, 1, 5, false},   // wholly inside
        {0, 0, 99, false},  // copy width above the source width copies the source width
        {1, 1, 3, false},   // narrower copy width: left columns only
        {-2, 0, 5, false},  // left edge
        {0, -2, 5, false},  // top edge
        {5, 0, 5, false},   // right edge
        {0, 4, 5, false},   // bottom edge
        {-3, -1, 5, true},  // top-left corner, interlaced with an odd start
        {6, 3, 5, true},    // bottom-right corner, interlaced
        {0, -1, 5, true},   // first visible row is a blank one
    };
    Image img(5, 3);  // padded to a stride of 8
    // Both modes run over every case because they report failures from different steps, a lock for
    // the plain copy and a surface blit for the keyed one, so clipping has to hold in each.
    for (bool keyed : {false, true}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " w " << c.copyWidth
                                            << " interlace " << c.interlace << " keyed " << keyed);
            // A new surface per case, or pixels left by an earlier one would look like a clipping
            // error.
            auto surface = MakeSurface(8, 6);
            ASSERT_TRUE(TransparentBlit(img.bits.data(), img.bits.size(), c.x, c.y, img.width,
                                        img.height, c.copyWidth, surface.get(), c.interlace, keyed,
                                        0, 255, 255));
            for (int32_t dy = 0; dy < 6; ++dy)
                for (int32_t dx = 0; dx < 8; ++dx)
                    ASSERT_EQ(surface->PixelAt(dx, dy),
                              Expected(img, c.x, c.y, c.copyWidth, c.interlace, keyed, dx, dy))
                        << "at " << dx << "," << dy;
        }
    }
    // The key colour is in the palette, so no case may have logged that it is absent.
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(TransparentBlitTest, NothingVisibleIsStillSuccess)
{
    Image img(5, 3);
    const struct {
        int32_t x, y;
        uint32_t copyWidth, height;
    } kCases[] = {{8, 0, 5, 3},  {0, 6, 5, 3}, {-5, 0, 5, 3},
                  {0, -3, 5, 3}, {0, 0, 0, 3}, {0, 0, 5, 0}};
    for (bool keyed : {false, true}) {
        for (const auto& c : kCases) {
            auto surface = MakeSurface(8, 6);
            EXPECT_TRUE(TransparentBlit(img.bits.data(), img.bits.size(), c.x, c.y, img.width,
                                        c.height, c.copyWidth, surface.get(), false, keyed, 0, 255,
                                        255));
            for (int32_t dy = 0; dy < 6; ++dy)
                for (int32_t dx = 0; dx < 8; ++dx) ASSERT_EQ(surface->PixelAt(dx, dy), kBackground);
        }
    }
}

TEST_F(TransparentBlitTest, InterlacedHalfHeightImageFillsTheScreenAndStopsAtTheSurface)
{
    // The diagonal pattern stays within 1 to 200, so a 0 on the surface can only be a blank row.
    Image img(640, 240,
              [](uint32_t c, uint32_t r) { return static_cast<uint8_t>(1 + (c + r) % 200); });
    auto full = MakeSurface(640, 480);
    ASSERT_TRUE(TransparentBlit(img.bits.data(), img.bits.size(), 0, 0, 640, 240, 640, full.get(),
                                true, false, 0, 0, 0));
    for (int32_t row = 0; row < 480; ++row) {
        // Surface row 10 shows image row 5: 1 + (5 + 5) % 200 = 11.
        uint8_t expected = row % 2 ? 0 : static_cast<uint8_t>(1 + (5 + row / 2) % 200);
        ASSERT_EQ(full->PixelAt(5, row), expected) << row;
    }
    // Only 200 of the 240 image rows fit into 400 surface rows; row 398 is image row 199.
    auto shorter = MakeSurface(640, 400);
    ASSERT_TRUE(TransparentBlit(img.bits.data(), img.bits.size(), 0, 0, 640, 240, 640,
                                shorter.get(), true, false, 0, 0, 0));
    EXPECT_EQ(shorter->PixelAt(0, 398), 1 + 199 % 200);  // the last row written is an image row
    EXPECT_EQ(shorter->PixelAt(0, 399), 0);
}

TEST_F(TransparentBlitTest, AnAbsentTransparentColourGivesOneLogLineAndAnOpaqueCopy)
{
    // Every pixel equals the key index, so an opaque copy and a transparent one cannot be
    // confused.
    Image img(2, 2, [](uint32_t, uint32_t) -> uint8_t { return kKey; });
    auto surface = MakeSurface(4, 4);
    EXPECT_TRUE(TransparentBlit(img.bits.data(), img.bits.size(), 0, 0, 2, 2, 2, surface.get(),
                                false, true, 1, 2, 3));
    EXPECT_EQ(surface->PixelAt(1, 1), kKey);
    EXPECT_EQ(ReadLog(),
              "Transparent colour 1,2,3 does not exist in the publication palette.  Can't paint "
              "DIB image with "
              "transparency.\n");
}

TEST_F(TransparentBlitTest, ARectangleThatReadsPastThePixelsIsRefused)
{
    // 3 x 2 rows are 4 bytes each: 8 bytes; 7 are one short (5 x 2 needs 16).
    Image img(3, 2);
    auto surface = MakeSurface(8, 8);
    // The image's own values are 1 to 3 and 11 to 13, so a 9 left in the corner shows that no row
    // was written.
    surface->ColorFill(nullptr, 9);
    struct Case {
        uint32_t width, height;
        uint64_t bytes;
        bool interlace, key;
    } cases[] = {{3, 2, 7, false, false},
                 {3, 2, 7, true, true},
                 {5, 2, 8, false, false},
                 {3, 3, 8, false, false}};
    // The byte count passed here, not the vector's real size, is what the blit must check. A 3 x 3
    // image needs 12 bytes, so 8 are refused as well.
    for (const Case& c : cases) {
        EXPECT_FALSE(TransparentBlit(img.bits.data(), c.bytes, 0, 0, c.width, c.height, c.width,
                                     surface.get(), c.interlace, c.key, 0, 255, 255))
            << c.width << " x " << c.height;
    }
    EXPECT_EQ(surface->PixelAt(0, 0), 9) << "nothing was copied";
    EXPECT_NE(ReadLog().find("'TransparentBlit' : an image of 3 x 2 needs 8 bytes of pixels, "
                             "only 7 are there.\n"),
              std::string::npos);
    // Exactly 8 bytes are enough: the limit itself is accepted.
    EXPECT_TRUE(
        TransparentBlit(img.bits.data(), 8, 0, 0, 3, 2, 3, surface.get(), false, false, 0, 0, 0));
}

TEST_F(TransparentBlitTest, SurfaceFailuresAreReported)
{
    Image img(2, 2);
    auto lost = MakeSurface(4, 4);
    // Both modes have to notice the loss and return false, each with its own log line.
    lost->MarkLost();
    EXPECT_FALSE(TransparentBlit(img.bits.data(), img.bits.size(), 0, 0, 2, 2, 2, lost.get(), false,
                                 false, 0, 0, 0));
    EXPECT_FALSE(TransparentBlit(img.bits.data(), img.bits.size(), 0, 0, 2, 2, 2, lost.get(), false,
                                 true, 0, 255, 255));
    // One row of 20000 pixels of which only 4 are to be copied. The keyed path still asks for a
    // surface of the full source width, and that allocation fails.
    std::vector<uint8_t> wide(20000, 1);
    auto surface = MakeSurface(4, 4);
    EXPECT_FALSE(TransparentBlit(wide.data(), wide.size(), 0, 0, 20000, 1, 4, surface.get(), false,
                                 true, 0, 255, 255));
    // Compares the whole log, so the three failures must appear once each and in call order.
    EXPECT_EQ(ReadLog(),
              "Failed to lock DirectDraw surface.  DD error = 450\n"
              "Failed to blit from one DD surface to another with transparency.  DD error = 450\n"
              "Failed to allocate DirectDraw surface of size 20000 x 1 in system memory.  DD error "
              "= 3001\n");
    // A failed blit must not leave a lock behind.
    EXPECT_FALSE(lost->IsLocked());
    // Class 20 has no user text; class 6 shows the memory text.
    ASSERT_EQ(boxes.shown.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests how the text begins.
    EXPECT_EQ(boxes.shown[0].text.rfind("Failed to allocate memory.", 0), 0u);
}

}  // namespace
