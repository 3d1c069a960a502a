/*
 * Checks the engine's small helpers: transition names, zlib unpacking, whole-file reading, DirectX
 * error texts and memory blocks. The set-up points the log at a file on the C drive, and tests of
 * failing calls compare the log's complete text afterwards. Blocks from the file reader and the
 * allocator are released with EngineFree.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/result_text.h"
#include "tests/support/engine_fixture.h"

namespace {

class EngineUtilitiesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\ENGINE.LOG");
    }
};

TEST_F(EngineUtilitiesTest, TransitionKeywordsMatchWithoutCase)
{
    // A name has to match in full apart from case: a shortened word, a trailing space or an extra
    // letter gives -1. That value keeps an unknown name apart from "none", which is 0.
    const struct {
        const char* name;
        int32_t number;
    } kCases[] = {{"none", 0},          {"WipeLeft", 1},       {"wiperight", 2},
                  {"WIPEUP", 3},        {"wipedown", 4},       {"pushwipeleft", 5},
                  {"PushWipeRight", 6}, {"pushwipeup", 7},     {"pushwipedown", 8},
                  {"ZoomToHotspot", 9}, {"zoom", -1},          {"", -1},
                  {"none ", -1},        {"zoomtohotspots", -1}};
    for (const auto& c : kCases) EXPECT_EQ(TransitionFromName(c.name), c.number) << c.name;
    EXPECT_EQ(TransitionFromName(nullptr), -1);
}

TEST_F(EngineUtilitiesTest, UncompressDataInflatesAndNamesZlibErrors)
{
    std::string text(1000, 'v');
    // compressBound gives the worst-case size, and compress then replaces packedSize with the true
    // one. The bytes after it in the vector are not part of the stream.
    std::vector<uint8_t> packed(compressBound(text.size()));
    uLongf packedSize = packed.size();
    ASSERT_EQ(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                       text.size()),
              Z_OK);

    std::vector<uint8_t> out(1000);
    // The length goes in as the room in the output buffer and comes back as the number of bytes
    // produced.
    uint32_t length = 1000;
    ASSERT_EQ(UncompressData(out.data(), &length, packed.data(), static_cast<uint32_t>(packedSize)),
              1u);
    EXPECT_EQ(length, 1000u);
    EXPECT_EQ(std::string(out.begin(), out.end()), text);

    // The data unpacks to 1000 bytes, so one byte too little room must fail with Z_BUF_ERROR and
    // not yield a shortened result.
    length = 999;  // too small
    EXPECT_EQ(UncompressData(out.data(), &length, packed.data(), static_cast<uint32_t>(packedSize)),
              0u);
    std::vector<uint8_t> garbage(packed.begin(), packed.begin() + packedSize);
    // The first byte of a zlib stream names the method. Inverting it spoils the header, which zlib
    // reports as Z_DATA_ERROR before it unpacks anything.
    garbage[0] ^= 0xFF;
    // The failed call above may have changed the length, so it is set again.
    length = 1000;
    EXPECT_EQ(
        UncompressData(out.data(), &length, garbage.data(), static_cast<uint32_t>(garbage.size())),
        0u);
    EXPECT_EQ(ReadLog(),
              "ZLib decompression error: Z_BUF_ERROR\nZLib decompression error: Z_DATA_ERROR\n");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EngineUtilitiesTest, ReadWholeFileReportsOnlyWhenAsked)
{
    WriteHostFile("C", "DATA/A.BIN", std::string("\x01\x02\x03", 3));
    WriteHostFile("C", "DATA/EMPTY.BIN", "");
    uint32_t size = 0;
    void* block = ReadWholeFile("c:\\data\\a.bin", 1, &size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(block, "\x01\x02\x03", 3), 0);
    EngineFree(block);

    EXPECT_EQ(ReadWholeFile("C:\\DATA\\MISSING.BIN", 0), nullptr);
    // An empty file also gives null, and it logs nothing even though reporting is asked for. Null
    // alone does not tell a caller that the file is missing.
    EXPECT_EQ(ReadWholeFile("C:\\DATA\\EMPTY.BIN", 1), nullptr);
    EXPECT_EQ(ReadLog(), "");
    EXPECT_EQ(ReadWholeFile("C:\\DATA\\MISSING.BIN", 1), nullptr);
    EXPECT_EQ(ReadLog(), "Failed to open file 'C:\\DATA\\MISSING.BIN'.\n");
}

TEST_F(EngineUtilitiesTest, ErrorTextsAreTheLow16BitsInDecimal)
{
    // The upper half of the code is dropped: 0x8878000A leaves 0x000A, which is 10, and 0x887601C2
    // leaves 0x01C2, which is 450.
    EXPECT_STREQ(DirectSoundErrorText(0x8878000Au), "10");
    EXPECT_STREQ(DirectDrawErrorText(0x887601C2u), "450");
    EXPECT_STREQ(DirectDrawErrorText(0x8876FFFFu), "65535");
}

TEST_F(EngineUtilitiesTest, EngineBlocksAreZeroFilledAndKeepContentWhenResized)
{
    auto* block = static_cast<uint8_t*>(EngineAlloc(16));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i) ASSERT_EQ(block[i], 0);
    block[15] = 9;
    // Resizing may move the block, so the old pointer is replaced by the returned one at once.
    block = static_cast<uint8_t*>(EngineReAlloc(block, 64));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[15], 9);
    // Unlike the C library's realloc, which may return null here, resizing to 0 gives a real block
    // that still has to be freed.
    void* empty = EngineReAlloc(block, 0);
    EXPECT_NE(empty, nullptr);
    EngineFree(empty);
    EngineFree(EngineAlloc(0));
}

}  // namespace
