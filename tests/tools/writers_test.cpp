/*
 * Builds palette, info and bitmap files in memory with the pubwriter functions and checks their
 * bytes at fixed offsets. The info block and the bitmap are then read back through the engine's
 * own parsers, so that writer and reader must agree on the layout. The tests share no state, only
 * U32At, which picks header fields out of the built bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/dib.h"
#include "engine/base/info_file.h"
#include "platform/base/reader.h"
#include "tests/support/temp_dir.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/info_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

uint32_t U32At(const std::vector<uint8_t>& b, uint64_t at)
{
    uint32_t v = 0;
    plat::ByteReader r(b.data(), b.size());
    r.Seek(at);
    r.ReadU32(v);
    return v;
}

TEST(PaletteWriterTest, WritesTheStandardRiffPaletteLayout)
{
    plat::Palette palette{};
    // The channels run differently, so a swapped order shows: entry 200 is red 200, green 55, blue
    // 100.
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                      static_cast<uint8_t>(i / 2), 4};
    std::vector<uint8_t> file = pubwriter::BuildRiffPaletteFile(palette);
    // 24 header bytes and 256 entries of 4. A wrong size stops the test here, before the checks
    // below index into the bytes.
    ASSERT_EQ(file.size(), 1048u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // The RIFF size leaves out its own 8-byte header: 1048 - 8. The data size further on counts 4
    // bytes of version and count plus 1024 of entries.
    EXPECT_EQ(U32At(file, 4), 1040u);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 16), "PAL data");
    EXPECT_EQ(U32At(file, 16), 1028u);
    // Two 16-bit fields read as one little-endian number: the version is the low half, the count
    // 0x0100 the high half.
    EXPECT_EQ(U32At(file, 20), 0x01000300u);  // version 0x0300, 256 entries
    for (size_t i = 0; i < 256; ++i) {
        const uint8_t* e = file.data() + 24 + 4 * i;
        ASSERT_EQ(e[0], palette[i].r);
        ASSERT_EQ(e[1], palette[i].g);
        ASSERT_EQ(e[2], palette[i].b);
        ASSERT_EQ(e[3], 4);
    }
    vivtest::TempDir dir;
    ASSERT_TRUE(pubwriter::WriteRiffPaletteFile(dir.file("PUB.PAL"), palette));
    EXPECT_EQ(dir.read("PUB.PAL"), std::string(file.begin(), file.end()));
}

TEST(InfoWriterTest, BlockAndSectionsReadBackThroughTheEngineParser)
{
    pubwriter::InfoFile info;
    info.info.version = 20;
    info.info.bookWidth = 600;
    info.info.bookHeight = 440;
    info.info.buildMode = 0;
    info.info.firstPage = 3;
    info.info.linesFromTop = 20;
    info.info.objectsBarWidth = 500;
    info.info.objectsBarHeight = 48;
    info.info.objectsBarPlacement = 1;
    info.info.title = std::string(100, 't');  // cut to 79 characters
    info.info.fontFile = "PUB.FON";
    info.info.controlProgram = "VIVAGAME.DLL";
    info.info.titleScreen = "TITLE.BMP";
    info.buttonsAndBackgrounds = {9, 9};
    info.pubData = {7};
    std::vector<uint8_t> file = pubwriter::BuildInfoFile(info);
    // The header, the block, then two bytes of buttonsAndBackgrounds and one of pubData.
    ASSERT_EQ(file.size(), 48u + 1124u + 3u);
    EXPECT_EQ(U32At(file, 36), 48u);
    // The field at 44 points to the earlier section, at 1172; the field at 40 points to pubData
    // behind it, at 1174, the last byte of the file.
    EXPECT_EQ(U32At(file, 44), 48u + 1124u);
    EXPECT_EQ(U32At(file, 40), 48u + 1124u + 2u);
    EXPECT_EQ(file.back(), 7);

    PubInfoBlock block;
    ASSERT_TRUE(ParsePubInfoBlock(file.data() + 48, 1124, block));
    EXPECT_EQ(block.version, 20u);
    EXPECT_EQ(block.bookWidth, 600u);
    EXPECT_EQ(block.bookHeight, 440u);
    EXPECT_EQ(block.buildMode, 0u);
    EXPECT_EQ(block.firstPage, 3u);
    EXPECT_EQ(block.linesFromTop, 20);
    EXPECT_EQ(block.objectsBarWidth, 500u);
    EXPECT_EQ(block.objectsBarHeight, 48u);
    EXPECT_EQ(block.objectsBarPlacement, 1u);
    // The string is read up to its first zero, so a length of 79 also shows that the cut title is
    // still terminated.
    EXPECT_EQ(std::string(block.szTitle), std::string(79, 't'));
    EXPECT_STREQ(block.szFontFile, "PUB.FON");
    EXPECT_STREQ(block.szControlProgram, "VIVAGAME.DLL");
    EXPECT_STREQ(block.szTitleScreen, "TITLE.BMP");
    // One byte less than the block's 1124 must be refused, not read in part.
    EXPECT_FALSE(ParsePubInfoBlock(file.data() + 48, 1123, block));
}

TEST(BmpWriterTest, HeadersAndPaddedRowsMatchTheFormChosen)
{
    struct Case {
        const char* name;
        bool coreHeader, topDown;
        uint32_t coloursUsed;
        uint32_t pixelOffset;
    };
    // The pixels start after the 14-byte file header, the bitmap header (40 bytes, or 12 for core)
    // and the colour table. A coloursUsed of 0 stands for the full 256 entries: 1024 bytes at 4
    // each, 768 at the core form's 3.
    const Case kCases[] = {
        {"information header", false, false, 0, 14 + 40 + 1024},
        {"16 colours", false, false, 16, 14 + 40 + 64},
        {"top-down", false, true, 0, 14 + 40 + 1024},
        {"core header", true, false, 0, 14 + 12 + 768},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        plat::Palette palette{};
        palette[5] = {10, 20, 30, 0};
        pubwriter::Bmp8 bmp = pubwriter::SolidBmp8(3, 2, 5, palette);
        // One pixel unlike the rest tells the top row from the bottom one, whichever is stored
        // first.
        bmp.pixels[0] = 1;  // top-left
        bmp.coreHeader = c.coreHeader;
        bmp.topDown = c.topDown;
        bmp.coloursUsed = c.coloursUsed;
        std::vector<uint8_t> file = pubwriter::BuildBmp8(bmp);
        ASSERT_EQ(file.size(), c.pixelOffset + 2 * 4u);  // rows of 3 padded to 4
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(U32At(file, 2), file.size());
        EXPECT_EQ(U32At(file, 10), c.pixelOffset);
        // Entry 5 starts at byte 41 with the core header and at 74 with the other.
        const uint32_t entry5 = 14 + (c.coreHeader ? 12 + 3 * 5 : 40 + 4 * 5);
        EXPECT_EQ(file[entry5], 30);  // blue first
        EXPECT_EQ(file[entry5 + 2], 10);
        // Rows are stored bottom first unless topDown is set, so the top one of the two is then
        // the second, 4 bytes in.
        const uint32_t topRow = c.pixelOffset + (c.topDown ? 0 : 4);
        EXPECT_EQ(file[topRow], 1);
        EXPECT_EQ(file[topRow + 1], 5);
        EXPECT_EQ(file[topRow + 3], 0);  // padding
        // The engine's functions start at the bitmap header, so the 14 bytes of file header come
        // off here and off the expected pixel offset below.
        std::vector<uint8_t> dib(file.begin() + 14, file.end());
        EXPECT_EQ(GetDibWidth(dib.data(), dib.size()), 3u);
        EXPECT_EQ(GetDibHeight(dib.data(), dib.size()), 2u);
        EXPECT_EQ(GetDibBits(dib.data(), dib.size()), dib.data() + c.pixelOffset - 14);
    }
}

}  // namespace
