/*
 * Checks the reading of 8-bit bitmaps, from the accessors that work on a packed DIB in memory to
 * the loaders that take a file path. Test images come from the BMP writer, are changed by one
 * small function for each case, and are either inspected directly or written to the mapped D drive
 * and loaded. The accessors take the block's size with its address and must stay within it. Loaded
 * blocks belong to the caller and go back through EngineFree.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/dib.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/display/transparent_blit.h"
#include "platform/gfx/surface.h"
#include "tests/support/engine_fixture.h"
#include "tools/pubwriter/bmp_writer.h"

namespace {

// Stores the value lowest byte first, the order BMP files use: 0x80000001 becomes 01 00 00 80. The
// vector is not grown, so all four bytes must already exist.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Gives each pixel the value 16 * row + column, so a swapped row or a shifted column shows up as a
// wrong number. In the 5 by 3 image the last pixel is 16 * 2 + 4 = 36. Values stay distinct while
// the width is at most 16 and they fit in a byte.
pubwriter::Bmp8 Pattern(uint32_t w, uint32_t h)
{
    pubwriter::Bmp8 bmp;
    bmp.width = w;
    bmp.height = h;
    for (uint32_t r = 0; r < h; ++r)
        for (uint32_t c = 0; c < w; ++c) bmp.pixels.push_back(static_cast<uint8_t>(16 * r + c));
    return bmp;
}

// The packed DIB of a BMP file: everything after its 14-byte file header.
std::vector<uint8_t> Packed(const pubwriter::Bmp8& bmp)
{
    std::vector<uint8_t> file = pubwriter::BuildBmp8(bmp);
    return {file.begin() + 14, file.end()};
}

class DibTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\ENGINE.LOG");
    }
    void WriteBmp(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        WriteHostFile("D", "VIVDATA/" + name, std::string(bytes.begin(), bytes.end()));
    }
};

TEST_F(DibTest, AccessorsReadBothHeaderFormsAndFindThePixels)
{
    struct Case {
        const char* name;
        std::function<void(pubwriter::Bmp8&)> shape;
        uint32_t width, height;
        uint64_t bitsOffset;
        bool topDown;
    };
    // The pixel offset is the header plus the colour table. An information header has 40 bytes and
    // four-byte entries: 256 colours take 1024 bytes and 16 take 64. A core header has 12 bytes
    // and three-byte entries, so its 256 colours take 768.
    const Case kCases[] = {
        {"information header, 256 colours", [](auto&) {}, 5, 3, 40 + 1024, false},
        {"colours used 16", [](auto& b) { b.coloursUsed = 16; }, 5, 3, 40 + 64, false},
        {"core header", [](auto& b) { b.coreHeader = true; }, 5, 3, 12 + 768, false},
        {"top-down", [](auto& b) { b.topDown = true; }, 5, 3, 40 + 1024, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        pubwriter::Bmp8 bmp = Pattern(5, 3);
        c.shape(bmp);
        std::vector<uint8_t> dib = Packed(bmp);
        EXPECT_EQ(GetDibWidth(dib.data(), dib.size()), c.width);
        EXPECT_EQ(GetDibHeight(dib.data(), dib.size()), c.height);
        EXPECT_EQ(GetDibBitCount(dib.data(), dib.size()), 8u);
        EXPECT_EQ(GetDibCompression(dib.data(), dib.size()), 0u);
        EXPECT_EQ(GetDibBitsOffset(dib.data(), dib.size()), c.bitsOffset);
        EXPECT_EQ(IsDibTopDown(dib.data(), dib.size()), c.topDown);
        // Rows are padded to four bytes, so five pixels take 8 bytes and three rows take 24. The
        // block ends exactly there, which makes the size check below sensitive to a single byte.
        EXPECT_EQ(GetDibBits(dib.data(), dib.size()), dib.data() + c.bitsOffset);
        // One byte fewer and the rows no longer fit.
        EXPECT_EQ(GetDibBits(dib.data(), dib.size() - 1), nullptr);
    }
    // Fields past the end of a short block read as 0.
    uint8_t tiny[6] = {40, 0, 0, 0, 7, 0};
    // The width is a four-byte field at offset 4, but just two of its bytes are inside the block.
    // The result is 0 and not the 7 that stands in the first of them.
    EXPECT_EQ(GetDibWidth(tiny, sizeof tiny), 0u);
    EXPECT_EQ(GetDibBits(tiny, sizeof tiny), nullptr);
}

TEST_F(DibTest, Load8BitDibGivesBottomUpRowsForBothOrientations)
{
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown);
        pubwriter::Bmp8 bmp = Pattern(5, 3);
        bmp.topDown = topDown;
        WriteBmp("CURSORS/LONG.BMP", pubwriter::BuildBmp8(bmp));
        uint32_t w = 0, h = 0, size = 0;
        // The path differs in case from the name the file was written under, so the lookup must
        // ignore case as well.
        void* dib = Load8BitDib("D:\\VIVDATA\\cursors\\long.bmp", &w, &h, &size);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(w, 5u);
        EXPECT_EQ(h, 3u);
        const uint8_t* bits = GetDibBits(dib, size);
        ASSERT_NE(bits, nullptr);
        auto surface = plat::Surface::Create(5, 3);
        // Both orientations are drawn with the same arguments. Equal pixels on the surface
        // therefore show that the loader has turned top-down rows over, and callers need not ask
        // which way the file was stored.
        ASSERT_TRUE(TransparentBlit(bits, GetDibBitsBytes(dib, size), 0, 0, w, h, w, surface.get(),
                                    false, false, 0, 0, 0));
        for (uint32_t r = 0; r < 3; ++r)
            for (uint32_t c = 0; c < 5; ++c) EXPECT_EQ(surface->PixelAt(c, r), 16 * r + c);
        EngineFree(dib);
    }
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(DibTest, DamagedImageFilesAreRefusedWithTheirMessage)
{
    const std::string path = "D:\\VIVDATA\\X.BMP";
    const std::string readFailure = "Failed to read the DIB file " + path + ".\n";
    const std::string damaged =
        "The image file " + path + " is damaged: its header does not match the data in the file.\n";
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string log;
    };
    // Each case damages a good 5 by 3 file of 1102 bytes: 14 of file header, 40 of information
    // header, 1024 of colours and 24 of rows. Offsets written as 14 + n are field n of the
    // information header. A height of 4 needs 32 bytes of rows where 24 exist. A colour count of
    // 0xFFFFFFFF would overflow 32 bits when multiplied by the entry size, so the size arithmetic
    // has to withstand it.
    const Case kCases[] = {
        {"shorter than the file header", [](auto& b) { b.resize(10); }, readFailure},
        {"not BM", [](auto& b) { b[0] = 'X'; }, path + " is not a valid DIB file.\n"},
        {"stated size beyond the file",
         [](auto& b) { PutU32(b, 2, static_cast<uint32_t>(b.size() + 1)); }, readFailure},
        {"stated size 0xFFFFFFFF", [](auto& b) { PutU32(b, 2, 0xFFFFFFFFu); }, readFailure},
        {"stated size below any header", [](auto& b) { PutU32(b, 2, 13); },
         path + " is not a valid DIB file.\n"},
        {"24 bits per pixel", [](auto& b) { PutU16(b, 14 + 14, 24); },
         "The number of bits-per-pixel of image file " + path +
             " is not 8.  The Engine can't use it.\n"},
        {"compressed", [](auto& b) { PutU32(b, 14 + 16, 1); },
         "The image file " + path + " is compressed.  The Engine can't use it.\n"},
        {"huge colours used", [](auto& b) { PutU32(b, 14 + 32, 0xFFFFFFFFu); }, damaged},
        {"header size past the data", [](auto& b) { PutU32(b, 14, 0x7FFFFFFFu); }, damaged},
        {"header size below an information header", [](auto& b) { PutU32(b, 14, 20); }, damaged},
        {"height beyond the rows there", [](auto& b) { PutU32(b, 14 + 8, 4); }, damaged},
        {"most negative height", [](auto& b) { PutU32(b, 14 + 8, 0x80000000u); }, damaged},
        {"huge width", [](auto& b) { PutU32(b, 14 + 4, 0x7FFFFFFFu); }, damaged},
        {"no columns, top-down",
         [](auto& b) {
             // With no columns a row takes no bytes, so any number of rows would fit in the data.
             // The size comparison alone cannot catch this; a width of 0 has to be refused in its
             // own right. The height 0xFFFFFFFE is -2, two rows stored top-down.
             PutU32(b, 14 + 4, 0);
             PutU32(b, 14 + 8, 0xFFFFFFFEu);
         },
         damaged},
        {"no columns, huge top-down height",
         [](auto& b) {
             PutU32(b, 14 + 4, 0);
             PutU32(b, 14 + 8, 0x80000001u);  // -2147483647
         },
         damaged},
        {"no rows", [](auto& b) { PutU32(b, 14 + 8, 0); }, damaged},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The whole log is compared for each case, so lines from the case before must go first.
        ClearLog();
        std::vector<uint8_t> bytes = pubwriter::BuildBmp8(Pattern(5, 3));
        c.damage(bytes);
        WriteBmp("X.BMP", bytes);
        // The value 99 is a marker: a refused file must leave the caller's width as it was.
        uint32_t w = 99, h = 99;
        EXPECT_EQ(Load8BitDib(path.c_str(), &w, &h), nullptr);
        EXPECT_EQ(ReadLog(), c.log);
        EXPECT_EQ(w, 99u);
    }
    ClearLog();
    EXPECT_EQ(Load8BitDib("D:\\VIVDATA\\NONE.BMP", nullptr, nullptr), nullptr);
    EXPECT_EQ(ReadLog(), "Failed to open the DIB file D:\\VIVDATA\\NONE.BMP.\n");
    // The boxes are not cleared between cases, so this covers the whole table: a damaged image is
    // logged but not shown to the user.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DibTest, ReadDibFileReadsOnlyTheInformationHeader)
{
    WriteBmp("X.BMP", pubwriter::BuildBmp8(Pattern(7, 2)));
    void* header = ReadDibFile("D:\\VIVDATA\\X.BMP");
    ASSERT_NE(header, nullptr);
    // The returned block holds the 40-byte information header without colours or rows, so 40 is
    // the size to give the accessors.
    EXPECT_EQ(GetDibWidth(header, 40), 7u);
    EXPECT_EQ(GetDibHeight(header, 40), 2u);
    EngineFree(header);
    // Sixteen bytes: a complete file header and the first two bytes of the information header. A
    // partly read header must give null and not a block with gaps.
    WriteBmp("SHORT.BMP",
             std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 0});
    EXPECT_EQ(ReadDibFile("D:\\VIVDATA\\SHORT.BMP"), nullptr);
    EXPECT_EQ(ReadLog(), "Failed to read the DIB file D:\\VIVDATA\\SHORT.BMP.\n");
}

}  // namespace
