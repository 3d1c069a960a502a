// The idle tick: the library's idle event through an idle period, one present per tick in
// main mode, and no work while inactive, minimised or in menu mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/link/control_program.h"
#include "engine/window/idle_tick.h"
#include "engine/window/input_routing.h"
#include "engine/window/view_particles.h"
#include "engine/window/view_scroll.h"
#include "platform/base/frame_clock.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

constexpr uint32_t kIdleSlot = 17;
constexpr uint32_t kParticleSlot = 42;

class IdleTickTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        ASSERT_NE(StartProbe(), nullptr);
        counts.clear();
        // The counter is incremented after the call, so inside the event it still shows the
        // count that was passed.
        probe->inside = [this](uint32_t slot, EventFunctionTable*) {
            if (slot == kIdleSlot) counts.push_back(g_dwLibraryIdleCount);
        };
    }
    std::vector<uint32_t> counts;
};

}  // namespace

TEST_F(IdleTickTest, LibraryThatWantsMoreGetsCounts012AndRestartsAfterAMessage)
{
    probe->answers[kIdleSlot] = 1;
    EXPECT_TRUE(EngineOnIdle(0));
    EXPECT_TRUE(counts.empty()) << "count 0 is the framework's";
    for (int32_t c = 1; c <= 3; ++c) EXPECT_TRUE(EngineOnIdle(c));
    EXPECT_EQ(counts, (std::vector<uint32_t>{0, 1, 2}));
    counts.clear();
    EngineOnIdle(0);
    EngineOnIdle(1);
    EXPECT_EQ(counts, (std::vector<uint32_t>{0}));
}

TEST_F(IdleTickTest, LibraryThatDeclinesIsNotCalledAgainThisPeriod)
{
    probe->answers[kIdleSlot] = 0;
    EngineOnIdle(0);
    EXPECT_FALSE(EngineOnIdle(1));
    EXPECT_FALSE(EngineOnIdle(2));
    EXPECT_EQ(counts.size(), 1u);
}

TEST_F(IdleTickTest, LibraryThatWaitsForTheNextFrameIsCalledAtOnceOnTheManualClock)
{
    // On the real clock the loop would sleep between these calls; tests get them at once.
    probe->answers[kIdleSlot] = kIdleTickWhenDue;
    plat::SetIdleHandler(EngineOnIdle);
    EXPECT_EQ(plat::RunUntilIdle(20), plat::PumpResult::Idle);
    EXPECT_EQ(counts.size(), 19u) << "count 0 is the framework's";
    EXPECT_EQ(plat::MillisecondsToNextIdle(), 0u);
    plat::SetIdleHandler(nullptr);
}

TEST_F(IdleTickTest, InactiveOrMinimisedDoesNoWork)
{
    probe->answers[kIdleSlot] = 1;
    g_bAppActive = 0;
    EngineOnIdle(0);
    EXPECT_FALSE(EngineOnIdle(1));
    g_bAppActive = 1;
    plat::ShowWindow(wnd->Handle(), plat::SW_MINIMIZE);
    EngineOnIdle(0);
    EXPECT_FALSE(EngineOnIdle(1));
    EXPECT_TRUE(counts.empty());
}

TEST_F(IdleTickTest, MainModePresentsOncePerTickWhileTheViewMoves)
{
    probe->answers[kIdleSlot] = 0;
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 1200, 368)));
    wnd->SetScrollVelocity(40, 0);
    EngineOnIdle(0);
    std::vector<uint64_t> presents;
    for (int32_t c = 1; c <= 8; ++c) {
        const uint64_t before = host.PresentCount();
        EngineOnIdle(c);
        presents.push_back(host.PresentCount() - before);
    }
    // 40, 20, 10, 5, 2, 1 then still.
    EXPECT_EQ(presents, (std::vector<uint64_t>{1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(g_bComposingFrame, 0u);
    EXPECT_EQ(g_bPresentPending, 0u);
}

TEST_F(IdleTickTest, PresentsAskedForDuringTheTickMergeIntoOneAtItsEnd)
{
    probe->answers[kIdleSlot] = 0;
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 640, 368)));
    // The particle overlay's event runs inside the tick's composition: presents asked for
    // there (as control functions would) wait for the tick's one present.
    g_ParticleOverlay.on = 1;
    uint64_t insidePresents = 0;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != kParticleSlot) return;
        const uint64_t before = host.PresentCount();
        for (int i = 0; i < 3; ++i) PresentFrame(true);
        insidePresents += host.PresentCount() - before;
    };
    EngineOnIdle(0);
    const uint64_t before = host.PresentCount();
    EngineOnIdle(1);
    const std::vector<uint32_t> slots = probe->Slots();
    ASSERT_EQ(std::count(slots.begin(), slots.end(), kParticleSlot), 1);
    EXPECT_EQ(insidePresents, 0u);
    EXPECT_EQ(host.PresentCount() - before, 1u);
    EXPECT_EQ(g_bPresentPending, 0u);
    g_ParticleOverlay.on = 0;
}

TEST_F(IdleTickTest, MenuModeRunsOnlyTheLibraryStep)
{
    probe->answers[kIdleSlot] = 1;
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 1200, 368)));
    wnd->SetScrollVelocity(40, 0);
    g_EngineModes.menuMode = [] { return true; };
    const uint64_t before = host.PresentCount();
    EngineOnIdle(0);
    EXPECT_TRUE(EngineOnIdle(1));
    EXPECT_EQ(host.PresentCount(), before);
    int32_t dx = 0;
    wnd->GetScrollVelocity(&dx, nullptr);
    EXPECT_EQ(dx, 40) << "no view update in menu mode";
    EXPECT_EQ(counts.size(), 1u);
}

namespace {

// The palette indices of every row of the surface.
std::vector<uint8_t> ScreenRows(plat::Surface& surface)
{
    plat::SurfaceLock lock;
    if (plat::GfxFailed(surface.Lock(&lock))) return {};
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        const uint8_t* row = lock.pixels + static_cast<ptrdiff_t>(y) * lock.pitch;
        rows.insert(rows.end(), row, row + surface.Width());
    }
    surface.Unlock();
    return rows;
}

// The screen's rows after one simulated second of the overlay on a still page, the idle tick
// called `calls` times at even steps of the manual clock; `frames` gets the presents made.
std::vector<uint8_t> OverlayAfterOneSecond(plat::HeadlessHost& host, plat::Surface& front,
                                           int calls, uint64_t* frames)
{
    ResetViewSettings();
    ResetParticleOverlay();
    plat::Srand(7);
    g_ParticleOverlay.on = 1;
    g_ParticleOverlay.colours[0] = 201;
    g_ParticleOverlay.colours[1] = 202;
    g_ParticleOverlay.colours[2] = 203;
    const uint32_t start = plat::GetTickCount();
    const uint64_t before = host.PresentCount();
    EngineOnIdle(0);
    for (int i = 0; i <= calls; ++i) {
        plat::SetManualTick(start + static_cast<uint32_t>(int64_t{i} * 1000 / calls));
        EXPECT_TRUE(EngineOnIdle(i + 1));
    }
    *frames = host.PresentCount() - before;
    g_ParticleOverlay.on = 0;
    return ScreenRows(front);
}

}  // namespace

TEST_F(IdleTickTest, OverlayFallsAtThePresentingRateHoweverOftenIdleRuns)
{
    probe->answers[kIdleSlot] = 1;
    ASSERT_TRUE(ShowPage(ColumnPage("flat", 640, 368)));
    PresentFrame(true);
    const std::vector<uint8_t> still = ScreenRows(Screen().Primary());
    uint64_t fewFrames = 0;
    uint64_t manyFrames = 0;
    const std::vector<uint8_t> few =
        OverlayAfterOneSecond(host, Screen().Primary(), 100, &fewFrames);
    const std::vector<uint8_t> many =
        OverlayAfterOneSecond(host, Screen().Primary(), 10000, &manyFrames);
    // A frame at the start and one for each sixtieth of the second after it.
    EXPECT_EQ(fewFrames, plat::kPresentRateHz + 1);
    EXPECT_EQ(manyFrames, plat::kPresentRateHz + 1);
    // The same frames, so the drops have fallen as far and show at the same rows.
    ASSERT_FALSE(few.empty());
    EXPECT_NE(few, still) << "the drops show";
    EXPECT_TRUE(few == many);
}
