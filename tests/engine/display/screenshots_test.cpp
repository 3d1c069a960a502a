/*
 * Checks that a screenshot saves the back buffer as an 8-bit bitmap in the start directory, under
 * the first free name from scrn0000.bmp to scrn9999.bmp. One test compares the file with a header
 * built by hand, the others occupy names beforehand and see which one is chosen. The fixture has
 * to set the start directory first, because SaveScreenshot takes no path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/engine_globals.h"
#include "engine/display/palettes.h"
#include "engine/display/screenshots.h"
#include "tests/support/display_fixture.h"

namespace {

class ScreenshotsTest : public DisplayFixture {
protected:
    void SetUp() override
    {
        DisplayFixture::SetUp();
        std::snprintf(g_szStartDirectory, sizeof g_szStartDirectory, "%s", "C:\\VIVARN");
        temp.mkdir("C/VIVARN");
    }
    std::string Shot(const char* name) const { return temp.read("C/VIVARN/" + std::string(name)); }
    void Touch(const char* name) const { WriteHostFile("C", "VIVARN/" + std::string(name), "x"); }
};

// Writes the low bytes of v, lowest first, into a string that must already be long enough. 308278
// is 0x4B436 and becomes 36 B4 04 00.
void PutLe(std::string& s, size_t at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

TEST_F(ScreenshotsTest, FileIsAByteExactBottomUpBitmapOfTheBackBuffer)
{
    // Three different values for the top row, the bottom row and the rest make the row order in
    // the file visible.
    Back().ColorFill(nullptr, 1);
    const plat::Rect topRow{0, 0, 640, 1};
    Back().ColorFill(&topRow, 2);
    const plat::Rect bottomRow{0, 479, 640, 480};
    Back().ColorFill(&bottomRow, 3);
    plat::Palette over = TestPalette();
    // The fourth byte is set to 77 to show that the file gets 0 there instead.
    over[9] = {10, 20, 30, 77};
    SetPaletteOverride(over.data());  // the colour table comes from the current palette

    ASSERT_TRUE(SaveScreenshot());
    const std::string file = Shot("scrn0000.bmp");
    // 54 header bytes, 1024 for the colour table and 640 * 480 = 307200 pixels; a row of 640 needs
    // no padding.
    ASSERT_EQ(file.size(), 308278u);

    std::string header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    PutLe(header, 2, 308278, 4);
    PutLe(header, 10, 1078, 4);
    PutLe(header, 14, 40, 4);
    PutLe(header, 18, 640, 4);
    PutLe(header, 22, 480, 4);
    PutLe(header, 26, 1, 2);
    PutLe(header, 28, 8, 2);
    PutLe(header, 38, 2834, 4);
    PutLe(header, 42, 2834, 4);
    EXPECT_EQ(file.substr(0, 54), header);
    const std::string entry9 = file.substr(54 + 4 * 9, 4);
    EXPECT_EQ(entry9, std::string("\x1E\x14\x0A\x00", 4));  // blue, green, red, 0
    EXPECT_EQ(file[1078], 3);                               // the bottom screen row first
    EXPECT_EQ(file[1078 + 640], 1);
    EXPECT_EQ(file[308278 - 1], 2);  // the top row last
}

TEST_F(ScreenshotsTest, TakesTheNextFreeName)
{
    Touch("scrn0000.bmp");
    // The upper-case name must block number 2 as well, so the second shot skips to 3.
    Touch("SCRN0002.BMP");
    ASSERT_TRUE(SaveScreenshot());
    EXPECT_EQ(Shot("scrn0001.bmp").size(), 308278u);
    ASSERT_TRUE(SaveScreenshot());
    EXPECT_EQ(Shot("scrn0003.bmp").size(), 308278u);
    EXPECT_EQ(Shot("SCRN0002.BMP"), "x");
}

TEST_F(ScreenshotsTest, FailsWhenEveryNameIsTaken)
{
    for (unsigned long n = 0; n < 10000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "scrn%04lu.bmp", n);
        // Empty files are enough, as a name counts as taken whatever the file holds.
        std::FILE* f = std::fopen(temp.file("C/VIVARN/" + std::string(name)).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_FALSE(SaveScreenshot());
}

}  // namespace
