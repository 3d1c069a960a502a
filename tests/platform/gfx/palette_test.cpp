#include "platform/gfx/palette.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(NearestPaletteIndex, ExactNearestAndTies)
{
    Palette p{};  // all black
    p[3] = {255, 0, 0, 0};
    p[4] = {0, 255, 255, 1};
    p[9] = {0, 255, 255, 0};  // same colour, later index, other flags
    p[10] = {100, 100, 100, 0};

    struct Case {
        uint8_t r, g, b, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0},      // black: every unset entry ties, the lowest wins
        {0, 255, 255, 4},  // exact, lowest of two equal entries, flags ignored
        {250, 10, 5, 3},   // nearest
        {90, 110, 100, 10}, {10, 10, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestPaletteIndex(p, c.r, c.g, c.b), c.expected)
            << int{c.r} << "," << int{c.g} << "," << int{c.b};
    }
    // Equally far on either side: the lower index.
    Palette q{};
    q[0] = {255, 255, 255, 0};
    q[1] = {10, 0, 0, 0};
    q[2] = {30, 0, 0, 0};
    for (size_t i = 3; i < q.size(); ++i) q[i] = q[0];
    EXPECT_EQ(NearestPaletteIndex(q, 20, 0, 0), 1);
    EXPECT_EQ(NearestPaletteIndex(q.data(), 0, 20, 0, 0), 0);
    EXPECT_EQ(NearestPaletteIndex(q.data(), 1000, 30, 0, 0), 2);  // count limited to 256
}

TEST(PaletteInForce, PartialSetIgnoresEntriesPastTheEnd)
{
    SetPaletteInForce(Palette{});
    const PaletteEntry e[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    SetPaletteInForceEntries(254, 3, e);
    EXPECT_EQ(PaletteInForce()[254], e[0]);
    EXPECT_EQ(PaletteInForce()[255], e[1]);
    EXPECT_EQ(PaletteInForce()[0], PaletteEntry{});
    const uint32_t version = PaletteInForceVersion();
    SetPaletteInForceEntries(256, 1, e);
    EXPECT_EQ(PaletteInForceVersion(), version);  // nothing changed
}

}  // namespace
}  // namespace plat
