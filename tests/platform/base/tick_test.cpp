/*
 * Checks the millisecond tick counter under a hand-driven clock and under the real one, including
 * the 32-bit wrap.
 */
#include "platform/base/tick.h"

#include <gtest/gtest.h>

namespace {

struct ManualClock : ::testing::Test {
    // The clock choice outlives a test, so the real one is put back even after a failure.
    void TearDown() override { plat::UseRealClock(); }
};

TEST_F(ManualClock, MovesOnlyWhenToldAndSleepAdvancesIt)
{
    plat::UseManualClock(1000);
    EXPECT_EQ(plat::GetTickCount(), 1000u);
    plat::AdvanceManualTick(250);
    plat::SleepMs(50);
    EXPECT_EQ(plat::GetTickCount(), 1300u);
}

TEST_F(ManualClock, DifferencesAndDeadlinesSurviveTheWrap)
{
    plat::UseManualClock(0xFFFFFF00u);
    uint32_t start = plat::GetTickCount();
    // The sum wraps to 0x100, so a plain `now >= due` would already be true at the start.
    uint32_t due = start + 0x200;  // past the wrap
    EXPECT_FALSE(plat::TickReached(plat::GetTickCount(), due));
    plat::AdvanceManualTick(0x200);
    EXPECT_EQ(plat::GetTickCount(), 0x100u);
    EXPECT_EQ(plat::TickDiff(plat::GetTickCount(), start), 0x200u);
    EXPECT_TRUE(plat::TickReached(plat::GetTickCount(), due));
}

TEST(RealClock, NeverRunsBackwards)
{
    plat::UseRealClock();
    uint32_t a = plat::GetTickCount();
    plat::SleepMs(2);
    // Only a lower bound, since a sleep may overrun.
    EXPECT_GE(plat::TickDiff(plat::GetTickCount(), a), 2u);
}

}  // namespace
