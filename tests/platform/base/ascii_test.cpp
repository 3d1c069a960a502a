#include "platform/base/ascii.h"

#include <gtest/gtest.h>

namespace {

TEST(Ascii, FoldsOnlyAsciiLetters)
{
    EXPECT_EQ(plat::AsciiUpper("Pages.dat_9\xE9"), "PAGES.DAT_9\xE9");
    EXPECT_EQ(plat::AsciiLower("VIVDATA\\X"), "vivdata\\x");
    EXPECT_TRUE(plat::EqualsNoCase("ZoomToHotspot", "zoomtohotspot"));
    EXPECT_FALSE(plat::EqualsNoCase("zoom", "zoomtohotspot"));
    // '[' lies between 'Z' and 'a': folding to lower case puts letters after it, like stricmp.
    EXPECT_GT(plat::CompareNoCase("A", "["), 0);
    EXPECT_LT(plat::CompareNoCase("abc", "ABCD"), 0);
}

TEST(Ascii, CompareBoundedByFieldSize)
{
    // Two 12-byte fields, neither terminated: the compare must not run past either.
    const char a[12] = {'T', 'H', 'E', 'L', 'O', 'N', 'G', 'E', 'S', 'T', 'N', 'M'};
    const char b[12] = {'t', 'h', 'e', 'l', 'o', 'n', 'g', 'e', 's', 't', 'n', 'm'};
    EXPECT_EQ(plat::CompareNoCaseN(a, b, sizeof a), 0);

    struct Case {
        const char* x;
        const char* y;
        size_t n;
        int sign;
    };
    const Case cases[] = {
        {"menutop", "MENUTOP", 12, 0},
        {"menutopX", "MENUTOPY", 7, 0},  // differs only past the bound
        {"menutopX", "MENUTOPY", 8, -1},
        {"abc", "abcd", 12, -1},  // terminator ends the shorter one first
        {"", "", 12, 0},
        {"anything", "else", 0, 0},
    };
    for (const Case& c : cases) {
        int r = plat::CompareNoCaseN(c.x, c.y, c.n);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.x << " vs " << c.y << " n=" << c.n;
    }
    EXPECT_EQ(plat::FieldText(a, sizeof a).size(), 12u);
}

TEST(Ascii, TrailingStarMatchesByPrefix)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"fruitbanana", "FRUIT*", true},
        {"FRUIT", "fruit*", true},         // the empty remainder still matches
        {"bananafruit", "fruit*", false},  // the text only further on does not
        {"fruit", "fruit", true},
        {"fruitbanana", "fruit", false},  // no '*': the whole name
        {"anything", "*", true},
        {"", "", true},
        {"x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::MatchesNamePattern(c.name, c.pattern), c.match)
            << c.name << " ~ " << c.pattern;
}

}  // namespace
