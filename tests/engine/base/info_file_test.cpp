/*
 * Checks the reading of the publication's Info file, from opening it to filling g_PubInfo and the
 * book size. Each test builds a file with the Info writer, sometimes overwrites bytes in it, and
 * stores it in the data directory that the set-up selects. ReadInfoFile checks the header and the
 * block, then hands the open file to an optional callback for further sections. A false result
 * from either part makes the whole call fail.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "tests/support/engine_fixture.h"
#include "tools/pubwriter/info_writer.h"

namespace {

class InfoFileTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\ENGINE.LOG");
        UseDataDirectory("D:\\VIVDATA");
    }
    void WriteInfo(const std::vector<uint8_t>& bytes)
    {
        WriteHostFile("D", "VIVDATA/KESTAINF.DAT", std::string(bytes.begin(), bytes.end()));
    }
};

// The lowest byte goes first, so version 19 is stored as 13 00 00 00 in hexadecimal. The four
// bytes must already be in the vector.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The writer puts the information block directly after the header, so field n of the block lies at
// kBlockAt + n in the file.
constexpr size_t kBlockAt = pubwriter::kInfoHeaderBytes;
const char* const kReadFailure = "Failed to read from the Info file D:\\VIVDATA\\KESTAINF.DAT.\n";

TEST_F(InfoFileTest, DamagedAndRefusedFilesEndStartUpWithTheirLogLine)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string log;
    };
    const std::string versionLine =
        "This Engine expects files with version number 20; this publication's file are in version ";
    // Offset 36 of the header says where the block starts. The block's fields reach 252 + 257 +
    // 257 + 358 = 1124 bytes, so a start 1123 bytes before the end is one byte short. Versions on
    // both sides of 20 are refused, newer as well as older. A width of 638 is refused without a
    // log line, while the good file further down passes with 636.
    const Case kCases[] = {
        {"empty file", [](auto& b) { b.clear(); }, kReadFailure},
        {"shorter than the header", [](auto& b) { b.resize(47); }, kReadFailure},
        {"block offset 1123 bytes before the end",
         [](auto& b) { PutU32(b, 36, static_cast<uint32_t>(b.size() - 1123)); }, kReadFailure},
        {"block offset past the end", [](auto& b) { PutU32(b, 36, 0xFFFFFFF0u); }, kReadFailure},
        {"version 19", [](auto& b) { PutU32(b, kBlockAt, 19); }, versionLine + "19.\n"},
        {"version 21", [](auto& b) { PutU32(b, kBlockAt, 21); }, versionLine + "21.\n"},
        {"width 638", [](auto& b) { PutU32(b, kBlockAt + 4, 638); }, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        // The width is set to a known value so that the check below can show that a refused file
        // leaves the book size alone, even when its version is right.
        g_dwBookWidth = 640;
        std::vector<uint8_t> bytes = pubwriter::BuildInfoFile({});
        c.damage(bytes);
        WriteInfo(bytes);
        EXPECT_FALSE(ReadInfoFile(nullptr));
        EXPECT_EQ(ReadLog(), c.log);
        EXPECT_EQ(g_dwBookWidth, 640u);
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(InfoFileTest, MissingFileNamesTheLastPathTried)
{
    EXPECT_FALSE(ReadInfoFile(nullptr));
    EXPECT_EQ(ReadLog(),
              "Failed to open the Info file D:\\VIVDATA\\KESTAINF.DAT.  Perhaps the Compiler is "
              "still compiling ?\n");
}

TEST_F(InfoFileTest, AGoodFileSetsTheBlockAndTheBookSize)
{
    pubwriter::InfoFile file;
    file.info.bookWidth = 636;
    file.info.bookHeight = 400;
    file.info.firstPage = 7;
    file.info.linesFromTop = -3;
    file.info.objectsBarWidth = 600;
    file.info.objectsBarHeight = 40;
    file.info.objectsBarPlacement = 2;
    file.info.fontFile = "PUB.FON";
    file.info.titleScreen = "TITLE.BMP";
    file.buttonsAndBackgrounds = {1, 2, 3};
    file.pubData = {4, 5};
    WriteInfo(pubwriter::BuildInfoFile(file));
    uint32_t seenPubData = 0;
    static uint32_t* s_seen;
    // The callback captures nothing, so it cannot see the local variable. A static pointer needs
    // no capture and gives it the way there; it is set again on each run because the local's
    // address may differ.
    s_seen = &seenPubData;
    ASSERT_TRUE(ReadInfoFile([](FILE*, const InfoFileHeader& h, const char* path) {
        *s_seen = h.pubDataOffset;
        // The callback's result becomes part of ReadInfoFile's, so a wrong path makes the
        // surrounding assertion fail.
        return std::string(path) == "D:\\VIVDATA\\KESTAINF.DAT";
    }));
    // The publication data follows the header, the block and the three bytes of buttons and
    // backgrounds set above.
    EXPECT_EQ(seenPubData, kBlockAt + pubwriter::kPubInfoBlockBytes + 3);
    EXPECT_EQ(g_dwBookWidth, 636u);
    EXPECT_EQ(g_dwBookHeight, 400u);
    EXPECT_EQ(g_PubInfo.firstPage, 7u);
    // This field is signed: a negative value must come through unchanged.
    EXPECT_EQ(g_PubInfo.linesFromTop, -3);
    EXPECT_EQ(g_PubInfo.objectsBarWidth, 600u);
    EXPECT_EQ(g_PubInfo.objectsBarHeight, 40u);
    EXPECT_EQ(g_PubInfo.objectsBarPlacement, 2u);
    EXPECT_STREQ(g_PubInfo.szFontFile, "PUB.FON");
    EXPECT_STREQ(g_PubInfo.szControlProgram, "");  // no Control Program is accepted here
    EXPECT_STREQ(g_PubInfo.szTitleScreen, "TITLE.BMP");
    EXPECT_EQ(ReadLog(), "Publication 'Vivarn' is in Release build mode\n\n");
}

TEST_F(InfoFileTest, ATitleDifferingOnlyInCaseIsMendedAndLogged)
{
    pubwriter::InfoFile file;
    file.info.title = "VIVARN";
    file.info.buildMode = 0;
    WriteInfo(pubwriter::BuildInfoFile(file));
    // A title that differs does not stop start-up. The built-in spelling replaces the one from the
    // file, and the build-mode line in the log already uses it.
    ASSERT_TRUE(ReadInfoFile(nullptr));
    EXPECT_STREQ(g_PubInfo.szTitle, "Vivarn");
    EXPECT_EQ(ReadLog(),
              "The pub-title as read in from the pub-info file does not match the title that is "
              "built into the Engine.  "
              "Update one or the other so that they match.\n"
              "Publication 'Vivarn' is in Edit build mode\n\n");
}

TEST_F(InfoFileTest, UnterminatedNamesAreCutInsideTheirFields)
{
    std::vector<uint8_t> bytes = pubwriter::BuildInfoFile({});
    // All 80 bytes of the title are overwritten, leaving no terminator. The result differs from
    // the built-in title in more than case, and the built-in one still ends up in the block.
    std::memset(bytes.data() + kBlockAt + 52, 'T', 80);
    // Three neighbouring name fields of 257, 257 and 358 bytes are filled without a gap. If a name
    // were not ended inside its own field, its length would run on into the next. Each keeps one
    // byte for the terminator, hence 256, 256 and 357.
    std::memset(bytes.data() + kBlockAt + 252, 'F', 257 + 257 + 358);
    WriteInfo(bytes);
    ASSERT_TRUE(ReadInfoFile(nullptr));
    EXPECT_STREQ(g_PubInfo.szTitle, "Vivarn");
    EXPECT_EQ(std::strlen(g_PubInfo.szFontFile), 256u);
    EXPECT_EQ(std::strlen(g_PubInfo.szControlProgram), 256u);
    EXPECT_EQ(std::strlen(g_PubInfo.szTitleScreen), 357u);
}

TEST_F(InfoFileTest, AFailingSectionEndsStartUp)
{
    WriteInfo(pubwriter::BuildInfoFile({}));
    // The file itself is good, so the false result can come from the callback alone.
    EXPECT_FALSE(ReadInfoFile([](FILE*, const InfoFileHeader&, const char*) { return false; }));
}

}  // namespace
