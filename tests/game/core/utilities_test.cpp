// The library's utilities on the shared generator and the manual clock.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "game/core/string_table.h"
#include "game/core/utilities.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"

namespace {

// A seed whose first draw is `value`.
std::optional<uint32_t> SeedDrawing(int value)
{
    // Seeds are tried upwards from 0, each judged by its first draw alone. The generator is
    // shared, and the test draw has already been used up on return, so a caller must call Srand
    // with the result before the code under test sees `value`. If no seed below 2^24 fits, the
    // answer is empty.
    for (uint32_t seed = 0; seed < (1u << 24); ++seed) {
        plat::Srand(seed);
        if (plat::Rand() == value) return seed;
    }
    return std::nullopt;
}

}  // namespace

TEST(LibraryUtilities, Clamp)
{
    struct Case {
        double value, lo, hi, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},  {0, 0, 10, 0},   {10, 0, 10, 10},
        {-1, 0, 10, 0}, {11, 0, 10, 10}, {1, 5, 2, 5},  // lo above hi: below lo becomes lo
    };
    for (const Case& c : cases) {
        double v = c.value;
        Clamp(&v, c.lo, c.hi);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(LibraryUtilities, JoinPath)
{
    char out[16];
    EXPECT_TRUE(JoinPath("", "a.pal", out, sizeof out));
    EXPECT_STREQ(out, "a.pal");
    EXPECT_TRUE(JoinPath("D:\\DATA\\", "a.pal", out, sizeof out));
    EXPECT_STREQ(out, "D:\\DATA\\a.pal");
    EXPECT_TRUE(JoinPath("D:\\DATA", "a.pal", out, sizeof out));
    EXPECT_STREQ(out, "D:\\DATA\\a.pal");
    // 15 characters and the NUL fit exactly; one more does not, and nothing is half-written.
    EXPECT_TRUE(JoinPath("D:\\DATA", "abcdefg", out, sizeof out));
    EXPECT_STREQ(out, "D:\\DATA\\abcdefg");
    // "D:\DATA" has 7 characters, the added separator 1 and the name 8: 16 in all, so with the NUL
    // the path needs 17 bytes and `out` has 16.
    EXPECT_FALSE(JoinPath("D:\\DATA", "abcdefgh", out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(LibraryUtilities, ChanceAtItsBoundaries)
{
    struct Case {
        int draw;
        double percent;
        bool expected;
    };
    // The draw is scaled by the largest one, 32767, and compared inclusively: 16383 is 49.998
    // percent and passes at 50, 16384 is 50.002 and fails, and draw 0 still passes at 0 percent.
    const Case cases[] = {
        {16383, 50.0, true}, {16384, 50.0, false}, {0, 0.0, true},
        {1, 0.0, false},     {32767, 100.0, true}, {32767, 99.999, false},
    };
    for (const Case& c : cases) {
        auto seed = SeedDrawing(c.draw);
        // An ASSERT, because the next step dereferences the optional.
        ASSERT_TRUE(seed) << c.draw;
        plat::Srand(*seed);
        EXPECT_EQ(Chance(c.percent), c.expected) << c.draw << " at " << c.percent;
    }
}

TEST(LibraryUtilities, RandomHelpersReachBothEndsWithOneDraw)
{
    auto top = SeedDrawing(plat::RandMax);
    auto bottom = SeedDrawing(0);
    ASSERT_TRUE(top && bottom);
    plat::Srand(*top);
    EXPECT_DOUBLE_EQ(RandomBetween(2.0, 7.0), 7.0);
    plat::Srand(*bottom);
    EXPECT_DOUBLE_EQ(RandomBetween(2.0, 7.0), 2.0);
    plat::Srand(*top);
    EXPECT_DOUBLE_EQ(RandomPlusMinus(3.0), 3.0);
    plat::Srand(*bottom);
    EXPECT_DOUBLE_EQ(RandomPlusMinus(3.0), -3.0);

    // Exactly one number per call: the second call sees the generator's second number.
    plat::Srand(77);
    plat::Rand();
    int second = plat::Rand();
    plat::Srand(77);
    RandomBetween(0, 1);
    // This maps draw 0 to -1 and RandMax to +1. Had RandomBetween drawn twice or not at all, the
    // number here would not be `second`.
    EXPECT_DOUBLE_EQ(RandomPlusMinus(1.0), 2.0 * second / plat::RandMax - 1.0);
}

TEST(LibraryUtilities, WaitMsOnTheManualClock)
{
    // The clock starts 0x100 ticks before its 32-bit wrap, so a wait of 0x200 ends at 0x100.
    // Comparing plain end times would go wrong here.
    plat::UseManualClock(0xFFFFFF00u);  // across the wrap
    WaitMs(0);
    EXPECT_EQ(plat::GetTickCount(), 0xFFFFFF00u);
    WaitMs(0x200);
    EXPECT_EQ(plat::GetTickCount(), 0x100u);
    // The clock is global, so later tests would otherwise stay on the manual one.
    plat::UseRealClock();
}

TEST(LibraryStringTable, LoadsTextsByIdCutToTheBuffer)
{
    char out[5];
    EXPECT_EQ(LoadGameString(331, out, sizeof out), 4u);
    EXPECT_STREQ(out, "PRAX");
    // An unknown id also empties the buffer, so the "PRAX" of the call before does not linger.
    EXPECT_EQ(LoadGameString(9999, out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_STREQ(FindGameString(330), "QUERMOTH");
}

TEST(LibraryStringTable, HoldsTheTextsTheGameShowsById)
{
    struct Row {
        uint32_t id;
        const char* text;
    };
    const Row rows[] = {
        {1, "the flood waters are draining away"},
        {64, "HOT    "},
        {125, "  +PEAK EXPIRATORY FLOW NORMAL\n  +TOTAL LUNG CAPACITY NORMAL\n"},
        {283, "Rainforest"},
        {303, "Saved Game: Day "},
        {312, "jungle"},
        {313, "swampy"},
        {314, "grassland"},
        {315, "desert"},
        {316, "uphill"},
        {317, "downhill"},
        {319, "dead"},
        {354, "somewhere strange"},
        {397, "Oxygen extractor"},
        {398, "that can't be used here"},
        {399, "flames - use a CO2 fire extinguisher"},
        {400, "Hatch closed"},
    };
    for (const Row& row : rows) EXPECT_STREQ(FindGameString(row.id), row.text) << row.id;
    EXPECT_EQ(FindGameString(0), nullptr);
    // 318 is a gap between two ids that have texts; a missing id gives null, not an empty string.
    EXPECT_EQ(FindGameString(318), nullptr);
    EXPECT_EQ(FindGameString(401), nullptr);
}
