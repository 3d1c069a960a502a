/*
 * Covers where the engine's colours come from: the publication's palette file, the display palette
 * and an override laid over it. Loading PUB.PAL sets the display palette, and a refused file must
 * leave that palette as it was. While an override is set, queries for the current palette or for a
 * colour answer from it, and clearing it uncovers the display palette again. The last test joins
 * this to transparent drawing, which looks up its key in the publication's palette and not in the
 * one on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/palette_query.h"
#include "engine/display/palettes.h"
#include "engine/display/transparent_blit.h"
#include "tests/support/display_fixture.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

class PalettesTest : public DisplayFixture {
protected:
    // Returns the file as a string so that tests can cut, extend or patch single bytes before
    // writing it.
    std::string GoodFile(const plat::Palette& p)
    {
        const std::vector<uint8_t> bytes = pubwriter::BuildRiffPaletteFile(p);
        return std::string(bytes.begin(), bytes.end());
    }
};

// The size is 24 header bytes plus 256 entries of 4 bytes: 24 + 1024 = 1048.
TEST_F(PalettesTest, PublicationPaletteMustBe1048BytesOfRiff)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const std::string good = GoodFile(plat::Palette{});
    std::string notRiff = good;
    // Changes a tag byte but keeps the length, so the size check passes and the format check is
    // the one that refuses.
    notRiff[0] = 'X';
    const Case kCases[] = {
        {"one byte short", good.substr(0, 1047),
         "Expected palette file D:\\VIVDATA\\PUB.PAL to contain 1048 bytes, but it contains 1047 "
         "bytes"},
        {"one byte long", good + "!",
         "Expected palette file D:\\VIVDATA\\PUB.PAL to contain 1048 bytes, but it contains 1049 "
         "bytes"},
        {"not RIFF", notRiff,
         "Publication's palette file D:\\VIVDATA\\PUB.PAL is in wrong format; expected RIFF file."},
    };
    const plat::Palette before = TestPalette();
    for (const Case& c : kCases) {
        // Without clearing, a message left by an earlier case could satisfy the search.
        ClearLog();
        WriteDataFile("PUB.PAL", c.bytes);
        EXPECT_FALSE(LoadPublicationPalette(true)) << c.what;
        EXPECT_NE(ReadLog().find(c.message), std::string::npos) << c.what << "\n" << ReadLog();
        plat::Palette shown{};
        // Reads the palette back after each refusal to show that nothing was applied halfway.
        ASSERT_TRUE(ReadDisplayPalette(shown));
        EXPECT_EQ(shown, before) << c.what;
    }
    ClearLog();
    // A missing file has its own message, apart from those for a wrong size or format.
    std::remove(HostPath("D", "VIVDATA/PUB.PAL").c_str());
    EXPECT_FALSE(LoadPublicationPalette(true));
    EXPECT_NE(ReadLog().find("Failed to open the publication's palette file"), std::string::npos);
}

TEST_F(PalettesTest, EntriesAreTakenAsTheyStandWithoutReadingTheHeaderWords)
{
    plat::Palette p{};
    // The fourth byte of each entry is set too, since it has to come through unchanged.
    p[1] = {1, 2, 3, 4};
    p[255] = {250, 251, 252, 253};
    std::string bytes = GoodFile(p);
    // Overwrites everything between the four-byte RIFF tag and the first entry at offset 24. The
    // load still succeeds, so only the tag and the total size decide.
    for (size_t i = 4; i < 24; ++i) bytes[i] = '\xEE';  // lengths, form, chunk id, version, count
    WriteDataFile("PUB.PAL", bytes);
    ASSERT_TRUE(LoadPublicationPalette(true));
    plat::Palette shown{};
    ASSERT_TRUE(ReadDisplayPalette(shown));
    EXPECT_EQ(shown, p);
}

TEST_F(PalettesTest, OverrideAnswersEveryQueryUntilCleared)
{
    plat::Palette over{};
    over[40] = {0, 255, 255, 0};
    over[41] = {0, 255, 255, 0};
    // From here on both queries read this palette, whatever the display holds.
    SetPaletteOverride(over.data());
    plat::Palette current{};
    ASSERT_TRUE(GetCurrentPalette(current.data()));
    EXPECT_EQ(current, over);
    uint8_t index = 0;
    ASSERT_TRUE(FindPaletteColour(0, 255, 255, &index));
    EXPECT_EQ(index, 40);  // the lowest of equal entries
    // Setting the screen's palette leaves the override alone.
    ASSERT_TRUE(WriteDisplayPalette(TestPalette()));
    ASSERT_TRUE(GetCurrentPalette(current.data()));
    EXPECT_EQ(current, over);

    SetPaletteOverride(nullptr);
    ASSERT_TRUE(GetCurrentPalette(current.data()));
    // The palette written while the override was active did reach the display; it was only hidden.
    EXPECT_EQ(current, TestPalette());
    // The colour existed only in the override, so the search now fails.
    EXPECT_FALSE(FindPaletteColour(0, 255, 255, &index));
    EXPECT_FALSE(GetCurrentPalette(nullptr));
}

}  // namespace

// A picture drawn while the screen is faded to one colour (a page set up behind a fade) keeps its
// transparent colour: the publication's palette, which it is drawn in, gives the key; a colour
// neither palette holds still draws opaquely with its log line.
TEST_F(PalettesTest, APictureKeepsItsKeyWhileTheScreenIsFadedToOneColour)
{
    constexpr uint8_t kCyan = 10;
    constexpr uint8_t kBackground = 0xEE;
    plat::Palette publication = TestPalette();
    publication[kCyan] = {0, 255, 255, 0};
    WritePubPal(publication);
    ASSERT_TRUE(LoadPublicationPalette(true));
    // With all 256 entries white, the display palette cannot supply cyan. A key lookup there would
    // fail and the picture would be drawn opaquely.
    plat::Palette white{};
    white.fill({255, 255, 255, 0});
    ASSERT_TRUE(WriteDisplayPalette(white));

    // Two pixels, the key and another colour, bottom-up rows padded to four bytes.
    const std::vector<uint8_t> pixels = {kCyan, 3, 0, 0};
    struct Case {
        uint8_t red, green, blue;
        uint8_t keyShows;
        const char* log;
    } cases[] = {
        {0, 255, 255, kBackground, ""},
        {1, 2, 3, kCyan,
         "Transparent colour 1,2,3 does not exist in the publication palette.  Can't paint DIB "
         "image with transparency.\n"},
    };
    for (const Case& c : cases) {
        UseLog("C:\\ENGINE.LOG");
        auto surface = plat::Surface::Create(2, 1);
        surface->ColorFill(nullptr, kBackground);
        ASSERT_TRUE(TransparentBlit(pixels.data(), pixels.size(), 0, 0, 2, 1, 2, surface.get(),
                                    false, true, c.red, c.green, c.blue));
        // With the key found, pixel 0 is skipped and the fill shows. With 1,2,3 the copy is opaque
        // and index 10 itself is drawn.
        EXPECT_EQ(surface->PixelAt(0, 0), c.keyShows) << int{c.red};
        EXPECT_EQ(surface->PixelAt(1, 0), 3);
        EXPECT_EQ(ReadLog(), c.log) << int{c.red};
    }
}
