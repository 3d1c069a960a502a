/*
 * Checks the two ways of fading the palette. A timed fade is started with a number of steps and
 * seconds and then advanced by whoever polls IsPaletteFadeDue and calls StepPaletteFade, while
 * FadeToColour and FadeToPalette run to their end before they return. Time comes from a manual
 * clock, moved by the tests or by the waits of the blocking fades, so durations can be checked
 * exactly. The palette version counter tells how many changes the screen saw. Both kinds work on
 * the same display palette, and several tests check how one affects the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/info_file.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "platform/base/tick.h"
#include "tests/support/display_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

class FadesTest : public DisplayFixture {
protected:
    static plat::Palette Uniform(uint8_t r, uint8_t g, uint8_t b)
    {
        // Flags are 0 in every entry, which lets the tests tell a palette whose flags were copied
        // from one where only the colours were faded.
        plat::Palette p{};
        p.fill(plat::PaletteEntry{r, g, b, 0});
        return p;
    }
    plat::Palette Shown()
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }
    // Palette changes the screen saw during `run`.
    template <typename Run>
    uint32_t ChangesDuring(Run run)
    {
        // The version goes up with each palette change, so the difference is the number of
        // changes. Being unsigned, it stays right even if the counter wraps.
        const uint32_t before = plat::PaletteInForceVersion();
        run();
        return plat::PaletteInForceVersion() - before;
    }
    // Runs the timed fade as the 500 ms timer would, returning the steps taken.
    uint32_t RunTimedFade()
    {
        uint32_t steps = 0;
        // The limit of 1000 ticks makes a fade that never ends fail its test and not hang it.
        for (int tick = 0; tick < 1000 && IsPaletteFadeRunning(); ++tick) {
            plat::AdvanceManualTick(500);
            // At most one step is taken per tick, as with the real timer, so a fade can't catch up
            // by taking several at once.
            if (IsPaletteFadeDue()) {
                StepPaletteFade();
                ++steps;
            }
        }
        return steps;
    }
};

TEST_F(FadesTest, TimedFadeFrom0To100InThreeStepsEndsAt99)
{
    ASSERT_TRUE(WriteDisplayPalette(Uniform(0, 0, 0)));
    const plat::Palette target = Uniform(100, 200, 0);
    ASSERT_TRUE(StartPaletteFade(3, 3, target.data()));
    EXPECT_FALSE(IsPaletteFadeDue());
    // Three steps over 3 seconds are 1000 ms apart, so at 999 ms nothing is due yet.
    plat::AdvanceManualTick(999);
    EXPECT_FALSE(IsPaletteFadeDue());
    plat::AdvanceManualTick(1);
    ASSERT_TRUE(IsPaletteFadeDue());
    StepPaletteFade();
    // The first step adds a third of the way: 100 / 3 = 33.3 is cut to 33, and 200 / 3 = 66.7 to
    // 66.
    EXPECT_EQ(Shown()[7].r, 33);
    EXPECT_EQ(Shown()[7].g, 66);
    EXPECT_EQ(RunTimedFade(), 2u);
    EXPECT_FALSE(IsPaletteFadeRunning());
    EXPECT_EQ(Shown()[7].r, 99);  // 33.333332f x 3 in double truncates to 99
    // Same rounding as for red: 66.666664f x 3 stays just below 200 and is cut to 199. The last
    // step doesn't set the target itself.
    EXPECT_EQ(Shown()[7].g, 199);
}

TEST_F(FadesTest, TheLibraryHearsTheEndOfEveryTimedFadeOnce)
{
    // Load takes the name of the library from g_PubInfo, so the name must be in place before the
    // call.
    std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram, "PROBEGAME.DLL");
    ASSERT_EQ(g_ControlProgram.Load(), 1u);
    auto getState = g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
    ASSERT_NE(getState, nullptr);
    ProbeState* probe = getState();
    probe->Reset();
    auto fadeDones = [&] {
        const std::vector<uint32_t> slots = probe->Slots();
        // The probe records the slot of each event it receives; 13 is the one counted as the end
        // of a fade.
        return std::count(slots.begin(), slots.end(), 13u);
    };
    const plat::Palette target = Uniform(4, 5, 6);
    ASSERT_TRUE(StartPaletteFade(3, 0, target.data()));  // no duration: at once
    EXPECT_EQ(fadeDones(), 1);
    ASSERT_TRUE(StartPaletteFade(3, 3, target.data()));
    plat::AdvanceManualTick(1000);
    StepPaletteFade();
    // Called again without moving the clock: StepPaletteFade doesn't check whether a step is due,
    // that is up to the caller.
    StepPaletteFade();
    EXPECT_EQ(fadeDones(), 1) << "not before the last step";
    StepPaletteFade();
    EXPECT_EQ(fadeDones(), 2);
    StepPaletteFade();  // no fade runs any more
    EXPECT_EQ(fadeDones(), 2);
    // The probe's state belongs to the loaded library, so it is cleared while the library is still
    // held. The name goes last, as g_PubInfo outlives this test.
    probe->Reset();
    g_ControlProgram.Reset();
    g_PubInfo.szControlProgram[0] = '\0';
}

TEST_F(FadesTest, TimedFadeStepsAreLimitedToTheTimersTicks)
{
    const plat::Palette target = Uniform(10, 10, 10);
    // A hundred steps in 2 seconds would need one every 20 ms, but the timer comes only every 500
    // ms, so the count is cut to 2000 / 500 = 4.
    ASSERT_TRUE(StartPaletteFade(100, 2, target.data()));
    EXPECT_EQ(RunTimedFade(), 4u);  // one every 500 ms over 2 s
    const plat::Palette shown = Shown();
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].r, 10) << i;
        EXPECT_EQ(shown[i].flags, TestPalette()[i].flags) << i;  // flags are not faded
    }
}

TEST_F(FadesTest, TimedFadeWithoutDurationSetsTheTargetAtOnceAndWithoutStepsIsRefused)
{
    const plat::Palette target = Uniform(1, 2, 3);
    EXPECT_FALSE(StartPaletteFade(0, 3, target.data()));
    // Zero steps are refused before anything changes, so the palette stays as it was and no fade
    // is left running.
    EXPECT_EQ(Shown(), TestPalette());
    EXPECT_FALSE(IsPaletteFadeRunning());
    ASSERT_TRUE(StartPaletteFade(50, 2, target.data()));
    ASSERT_TRUE(StartPaletteFade(5, 0, target.data()));  // replaces the running one
    EXPECT_FALSE(IsPaletteFadeRunning());
    // The whole palette is compared, flags included: setting the target at once copies its flags,
    // unlike a fade in steps.
    EXPECT_EQ(Shown(), target);
}

TEST_F(FadesTest, FadeToColourAtSpeed0Runs30StepsWithoutWaitingAndKeepsItsEntry)
{
    const plat::Palette start = TestPalette();
    const uint32_t t0 = plat::GetTickCount();
    // The last two arguments are the index of the entry to leave alone, here 7, and the percentage
    // of the fade to run. The other tests pass 256, which is past the last entry and so keeps
    // none.
    EXPECT_EQ(ChangesDuring([] { EXPECT_TRUE(FadeToColour(0, 0, 0, false, 0, 7, 100)); }), 30u);
    EXPECT_EQ(plat::GetTickCount(), t0);
    const plat::Palette shown = Shown();
    EXPECT_EQ(shown[7], start[7]);
    for (size_t i : {0u, 100u, 255u}) {
        EXPECT_EQ(shown[i].r, 0) << i;
        EXPECT_EQ(shown[i].g, 0) << i;
        EXPECT_EQ(shown[i].b, 0) << i;
    }
}

TEST_F(FadesTest, BlockingFadeStepCountsFollowTheSpeedTable)
{
    const plat::Palette target = Uniform(9, 9, 9);
    struct Case {
        int32_t speed, percent;
        bool palette;
        uint32_t changes;
        uint32_t minElapsed;
    };
    // Steps times the wait per step give the least time: 60 x 1 ms at speed 1, 50 x 16 ms = 800 at
    // speed 2 and 100 x 32 ms = 3200 at speed 3. Fades to a colour take 30 steps at speed 0 where
    // fades to a palette take 100. A partial fade to a palette has no extra change, because the
    // target is set only when it is reached in full. Speeds below 0 behave as 0.
    const Case kCases[] = {
        {0, 100, true, 100 + 1, 0},  // FadeToPalette ends by setting the target itself
        {0, 100, false, 30, 0},     {1, 100, false, 60, 60},
        {3, 100, false, 100, 3200}, {9, 100, false, 100, 3200},  // above 3 behaves as 3
        {-4, 100, false, 30, 0},    {0, 0, false, 0, 0},         // 1 percent of 30 steps is none
        {2, 50, true, 50, 800},
    };
    for (const Case& c : kCases) {
        // The case before left a faded palette, and both the change count and the check for an
        // untouched palette need the same start each time.
        ASSERT_TRUE(WriteDisplayPalette(TestPalette()));
        const uint32_t t0 = plat::GetTickCount();
        const uint32_t changes = ChangesDuring([&] {
            EXPECT_TRUE(c.palette ? FadeToPalette(target.data(), false, c.speed, c.percent)
                                  : FadeToColour(0, 0, 0, false, c.speed, 256, c.percent));
        });
        EXPECT_EQ(changes, c.changes) << c.speed << " " << c.percent;
        const uint32_t elapsed = plat::GetTickCount() - t0;
        EXPECT_GE(elapsed, c.minElapsed) << c.speed;
        EXPECT_LT(elapsed, c.minElapsed + 100) << c.speed;
        if (c.changes == 0) {
            EXPECT_EQ(Shown(), TestPalette());
        }
    }
}

// A movie still playing keeps the paced fade's pump busy; the fade still ends on its time,
// also on the manual clock, which only its waits can move.
TEST_F(FadesTest, APacedFadeEndsWhileAMovieKeepsPlaying)
{
    static uint32_t passes = 0;
    passes = 0;
    g_pfnFadeUpdateTimeBasedFiles = [](int32_t, uint32_t*) -> uint32_t {
        ++passes;
        // A nonzero answer on every pass stands for a movie that always has more to play, so the
        // fade can't wait for it to fall idle.
        return 1;
    };
    const uint32_t t0 = plat::GetTickCount();
    EXPECT_TRUE(FadeToColour(0, 0, 0, false, 1, 256, 100));
    // The hook is a global and would otherwise stay in force for the tests that follow.
    g_pfnFadeUpdateTimeBasedFiles = nullptr;
    const uint32_t elapsed = plat::GetTickCount() - t0;
    EXPECT_GE(elapsed, 60u);
    EXPECT_LT(elapsed, 200u);
    // Speed 1 takes 60 steps, so this asks for at least one pass per step on average.
    EXPECT_GE(passes, 60u);
}

TEST_F(FadesTest, FadeBackReturnsToTheStartAndLeavesTheTimedFade)
{
    const plat::Palette target = Uniform(200, 0, 0);
    const plat::Palette toward = Uniform(1, 1, 1);
    ASSERT_TRUE(StartPaletteFade(4, 2, toward.data()));
    EXPECT_TRUE(FadeToPalette(target.data(), true, 0, 100));
    // Fading back ends on the palette from before the call, and the timed fade towards the other
    // target is neither advanced nor dropped.
    EXPECT_EQ(Shown(), TestPalette());
    EXPECT_TRUE(IsPaletteFadeRunning());
    // The way back also works from a partial fade: after only 40 percent the start is restored
    // exactly.
    EXPECT_TRUE(FadeToColour(255, 255, 255, true, 0, 256, 40));
    EXPECT_EQ(Shown(), TestPalette());
    // Without fade back a blocking fade stops the timed one.
    EXPECT_TRUE(FadeToColour(255, 255, 255, false, 0, 256, 100));
    EXPECT_FALSE(IsPaletteFadeRunning());
}

TEST_F(FadesTest, BlockingFadesStartFromTheOverride)
{
    const plat::Palette over = Uniform(100, 100, 100);
    SetPaletteOverride(over.data());
    // The screen itself still has the test palette, so a result of 100 - 50 percent = 50 in every
    // checked entry can only come from starting at the override.
    EXPECT_TRUE(FadeToColour(0, 0, 0, false, 0, 256, 50));
    const plat::Palette shown = Shown();
    EXPECT_EQ(shown[0].r, 50);
    EXPECT_EQ(shown[200].r, 50);
}

}  // namespace
