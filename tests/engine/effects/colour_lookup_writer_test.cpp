/*
 * Checks that the colour lookup table maps every sampled six-bit colour to the closest palette
 * entry, and that its file has exactly the table's size.
 */
#include "tools/pubwriter/colour_lookup_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

TEST(ColourLookupWriterTest, EveryEntryIsThePalettesNearestIndex)
{
    plat::Palette palette{};
    // Black, white, pure red and a dark green; the rest repeat black (the lowest index wins).
    palette[1] = {255, 255, 255, 0};
    palette[2] = {255, 0, 0, 0};
    palette[3] = {0, 100, 0, 0};
    const std::vector<uint8_t> lookup = pubwriter::BuildColourLookup(palette);
    // One byte for each of 64 * 64 * 64 colours.
    ASSERT_EQ(lookup.size(), 262144u);
    struct Case {
        uint32_t r6, g6, b6;
        uint8_t index;
    } cases[] = {{0, 0, 0, 0},  {63, 63, 63, 1}, {63, 0, 0, 2},  {0, 25, 0, 3},
                 {50, 5, 5, 2}, {0, 63, 0, 3},   {40, 40, 40, 1}};
    // Red selects a block of 4096 and green a run of 64, so 0,25,0 is entry 1600. Pure green is
    // not in the palette and goes to the dark green.
    for (const Case& c : cases)
        EXPECT_EQ(lookup[c.r6 * 4096 + c.g6 * 64 + c.b6], c.index)
            << c.r6 << "," << c.g6 << "," << c.b6;

    vivtest::TempDir dir;
    const std::string path = dir.path() + "/GREY.LUT";
    ASSERT_TRUE(pubwriter::WriteColourLookupFile(path, palette));
    EXPECT_EQ(std::filesystem::file_size(path), 262144u);
}
