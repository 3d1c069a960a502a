#include "platform/base/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, SeededWithOneGivesTheClassicSequence)
{
    plat::Srand(1);
    EXPECT_EQ(plat::Rand(), 41);
    EXPECT_EQ(plat::Rand(), 18467);
    EXPECT_EQ(plat::Rand(), 6334);
    // Reseeding restarts the sequence; every value stays in 0..RandMax.
    plat::Srand(1);
    EXPECT_EQ(plat::Rand(), 41);
    plat::Srand(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        int v = plat::Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, plat::RandMax);
    }
}

}  // namespace
