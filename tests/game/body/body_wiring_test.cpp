// Where the library drives the body: the fifth timer phase, the clock's time skip, a pending
// death from the timer and the idle event, and the compass event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/story/game_progress.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "tests/game/body/body_fixture.h"

namespace {

class BodyWiringTest : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        g_bGameRunning = 1;
        g_Timeline.SetStartTime(kGameStartTime);
        g_dwLastTick = plat::GetTickCount();
    }
};

TEST_F(BodyWiringTest, TheFifthTimerPhaseUpdatesTheBodyInteractivelyUnlessAPanelIsUp)
{
    struct Case {
        uint32_t panel;
    } cases[] = {{0}, {1}};
    for (const Case& c : cases) {
        g_Self.m_bPeyoteTripOn = 1;  // only an interactive update ends the trip
        g_Self.m_dwPeyoteTrip = 720;
        g_Self.m_bPanelShown = c.panel;
        g_dwTickPhase = 4;
        g_Timeline.m_dwTime += 90;
        OnControlTimer();
        EXPECT_EQ(g_Self.m_dwTimeLastUpdate, g_Timeline.m_dwTime);
        EXPECT_EQ(g_Self.m_bPeyoteTripOn, c.panel) << c.panel;
        EXPECT_EQ(g_dwTickPhase, 0u);
    }
}

TEST_F(BodyWiringTest, TheTimeSkipUpdatesTheBodyAtEachStepOnlyWhenAsked)
{
    g_Timeline.SkipTime(900, 0);
    EXPECT_EQ(g_Self.m_dNutrition, 75.0);
    EXPECT_EQ(g_Self.m_dwTimeLastUpdate, kGameStartTime);
    g_Timeline.SkipTime(900, 1);
    // Eleven steps from 08:15 to 08:30, the last at the skip's end.
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 1800);
    EXPECT_EQ(g_Self.m_dwTimeLastUpdate, kGameStartTime + 1800);
    EXPECT_NEAR(g_Self.m_dNutrition, 75 - 1800 / 576.0, 1e-12);
}

TEST_F(BodyWiringTest, APendingDeathIsCarriedOutByTheTimerOrTheIdleEvent)
{
    for (int idle = 0; idle < 2; ++idle) {
        g_GameProgress.m_bDeath = 0;
        engine->calls.clear();
        g_Self.m_bDeathPending = 1;
        if (idle)
            OnIdleTick(0);
        else
            OnControlTimer();
        EXPECT_EQ(Jumps(), std::vector<std::string>{"eDeath"}) << idle;
        EXPECT_EQ(g_GameProgress.m_bDeath, 1u);
    }
}

TEST_F(BodyWiringTest, TheCompassEventStoresTheHeading)
{
    OnCompassHeading(6);
    EXPECT_EQ(g_Self.m_ulCompassHeading, 6u);
}

TEST_F(BodyWiringTest, AGuardedPathsSpiderBitesThroughTheWorldsHook)
{
    CPath path;
    path.m_dwDisplayFlags = 0x4000;  // guarded
    g_Self.m_dHealth = 50;
    EXPECT_EQ(path.OnHotspot(), 1u);
    EXPECT_EQ(g_Self.m_dHealth, 40);
    EXPECT_EQ(g_Self.m_dwSpiderVenom, 1u);
    EXPECT_EQ(engine->Texts(kCfPlayHeldGameObjectAnimation),
              std::vector<std::string>{"anims\\obj_use\\spider.tan"});
}

TEST_F(BodyWiringTest, ALoadRestartsTheBreathingAndHeartbeatLoops)
{
    // What was playing before the load is what the loaded body wants again: only a forced
    // update starts it.
    g_Self.m_wBreathing = kBreathingMask;
    g_wLastBreathingMode = kBreathingMask;
    g_Self.m_lHeartBeatVol = -2000;
    g_lLastHeartBeatVol = -2000;
    OnMenuCommand(kMenuLoad, 3);
    ASSERT_EQ(engine->Count(kCfLoadGame), 1u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\mask.wav",
                                        "sounds\\corvath\\stimus\\heart1.wav"}));
}

}  // namespace
