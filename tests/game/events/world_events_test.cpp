// The events that drive the world: start-up, the five timer phases and the idle work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/event_table.h"
#include "platform/base/tick.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

using Journal = std::vector<std::string>;

// A game in play at 08:00 with the clock's tick base now.
class PlayTest : public GameTest {
protected:
    // The start time is 28800 game seconds, which is 08:00, so the absolute times in the journals
    // below are that plus the seconds moved on.
    void SetUp() override
    {
        GameTest::SetUp();
        g_bGameRunning = 1;
        g_Timeline.SetStartTime(kGameStartTime);
        // With the tick base at the present tick, no real time counts as elapsed until a test
        // advances the manual tick.
        g_dwLastTick = plat::GetTickCount();
        // Counting the start as the last full pass keeps phase four from running one until the
        // clock is more than 90 game seconds further on.
        g_dwLastFullPass = kGameStartTime;
    }
};

TEST_F(PlayTest, SixTimerEventsRunPhasesOneToFiveThenOne)
{
    std::vector<uint32_t> phases;
    // The counter is read after each event, so every entry is the value that event left behind,
    // not the one it found.
    for (int i = 0; i < 6; ++i) {
        OnControlTimer();
        phases.push_back(g_dwTickPhase);
    }
    // Phase 5 puts the counter back to 0.
    EXPECT_EQ(phases, (std::vector<uint32_t>{1, 2, 3, 4, 0, 1}));
}

TEST_F(PlayTest, TimerEventsThatLeaveTheCounter)
{
    // This stands outside the rows because the first lambda stores its address in g_Self, and it
    // must still exist when OnControlTimer looks at it.
    CPath journey;
    struct Row {
        const char* why;
        std::function<void()> arrange;
    };
    // Each row sets up one reason for the timer event to do nothing; the text is printed if that
    // row fails.
    const Row rows[] = {
        {"journey", [&] { g_Self.m_pJourneyPath = &journey; }},
        {"asleep, wake-up pending",
         [] {
             g_Self.m_bConscious = 0;
             g_Self.m_bDreamEnded = 1;
         }},
        {"clock stopped", [] { g_Timeline.m_dwTicksPerGameSec = kClockStopped; }},
        {"game not running", [] { g_bGameRunning = 0; }},
        {"game over", [] { g_GameProgress.m_bGameEnd = 1; }},
        {"dead", [] { g_GameProgress.m_bDeath = 1; }},
        {"creature attacking", [] { g_Synth.m_wState = kKillingSequence; }},
        {"death pending", [] { g_Self.m_bDeathPending = 1; }},
    };
    for (const Row& row : rows) {
        // From 2 a normal event would go on to 3 and a restart would give 0 or 1, so an unchanged
        // 2 shows that the event was skipped altogether.
        g_dwTickPhase = 2;
        row.arrange();
        OnControlTimer();
        EXPECT_EQ(g_dwTickPhase, 2u) << row.why;
        // The reset takes back the row's condition, and the game is then marked as running again.
        // Without both, a later row could pass because of an earlier one's condition.
        ResetGameLibrary();
        g_bGameRunning = 1;
    }
    // Asleep without a pending wake-up the world goes on.
    g_Self.m_bConscious = 0;
    // The last reset also left the counter at 0, so an event that does run brings it to 1.
    OnControlTimer();
    EXPECT_EQ(g_dwTickPhase, 1u);
}

TEST_F(PlayTest, AfterALoadTheNextTimerEventRunsPhaseOne)
{
    OnControlTimer();
    OnControlTimer();
    // The two events before this left the counter at 2. The file is missing and the load returns
    // 0, yet the next event is phase one and not phase three: a failed load restarts the cycle as
    // well.
    EXPECT_EQ(OnLoadGame("Q:\\missing.sav", 0), 0u);
    OnControlTimer();
    EXPECT_EQ(g_dwTickPhase, 1u);
}

TEST_F(PlayTest, PhaseOneTicksTheClock)
{
    // The clock runs at 40 ms of real time to a game second, so 5000 ms make 125 game seconds.
    plat::AdvanceManualTick(5000);
    OnControlTimer();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 125);
}

TEST_F(PlayTest, PhaseOneRunsTheEnvironmentAndTheOceanAndPhaseThreeCommitsTheTanks)
{
    COcean* ocean = AddOceanO1();
    // The game time is moved by hand while the tick stands still, so phase one finds 720 seconds
    // to catch up on and the clock itself adds nothing more.
    g_Timeline.m_dwTime = kGameStartTime + 720;
    OnControlTimer();
    EXPECT_EQ(g_World.m_dwTimeLastEnvUpdate, kGameStartTime + 720);
    EXPECT_EQ(g_World.m_dwTimeLastCelsUpdate, kGameStartTime + 720);
    EXPECT_EQ(ocean->m_dwTimeLastUpdate, kGameStartTime + 720);
    // Phase one has already stamped the ocean as updated, but its oxygen still reads the old 4.3.
    // The change is held back until the commit.
    EXPECT_EQ(ocean->m_dOxygen, 4.3);
    // Setting the counter to 2 makes the next event phase three without running phase two. It
    // applies the loss of 0.02, from 4.3 to 4.28.
    g_dwTickPhase = 2;
    OnControlTimer();
    EXPECT_NEAR(ocean->m_dOxygen, 4.28, 1e-12);
}

TEST_F(PlayTest, PhaseFourRunsFullPassesOnlyPastNinetyGameSeconds)
{
    g_World.AddFeature(new RecordingFeature("f1"));
    g_World.AddGameObject(new RecordingObject("o1"));
    // A counter of 3 makes the next event phase four. It has to be set again before each further
    // run, since the event moves it on to 4.
    g_dwTickPhase = 3;
    // Exactly 90 seconds since the last full pass is not enough; the limit has to be passed, as
    // the 91 below does.
    g_Timeline.m_dwTime = kGameStartTime + 90;
    OnControlTimer();
    EXPECT_TRUE(g_journal.empty());

    g_dwTickPhase = 3;
    g_Timeline.m_dwTime = kGameStartTime + 91;
    OnControlTimer();
    // The object is updated before the feature although the feature was added first, so the order
    // comes from the pass and not from the order of adding.
    EXPECT_EQ(g_journal, (Journal{"o1 Update(28891)", "f1 Update(28891)"}));
    EXPECT_EQ(g_dwTickPhase, 4u);
}

TEST_F(PlayTest, PhaseFourRedrawsThePanelAndTheCarriedObjects)
{
    auto* panel = new RecordingFeature("fpanel", 0x1);
    g_World.AddFeature(panel);
    // The 0x100 given here is what gets the held torch redrawn: with its flags cleared to 0
    // further down, it drops out of the journal.
    auto* held = new RecordingObject("torch", 0x100);
    auto* mask = new RecordingObject("mask");
    auto* goggles = new RecordingObject("goggles");
    for (CGameObj* o : {static_cast<CGameObj*>(held), static_cast<CGameObj*>(mask),
                        static_cast<CGameObj*>(goggles)}) {
        g_World.AddGameObject(o);
    }
    g_Self.m_pFeature = panel;
    g_Self.m_pObjHolding = held;
    g_Self.m_pAirMask = mask;
    g_Self.m_pGoggles = goggles;
    std::strcpy(g_Self.m_szLocation, "FPANEL");
    // The clock still stands at the start time, so no full pass is due and the journal holds
    // nothing but the redraws.
    g_dwTickPhase = 3;
    OnControlTimer();
    EXPECT_EQ(g_journal, (Journal{"fpanel DisplayPanel(1)", "torch UpdateDisplay(1)",
                                  "mask UpdateDisplay(1)", "goggles UpdateDisplay(1)"}));

    // On an object's close-up, or with a body panel up, the feature's panel is left alone.
    for (int kase = 0; kase < 2; ++kase) {
        g_journal.clear();
        std::strcpy(g_Self.m_szLocation, kase == 0 ? "XTORCH" : "FPANEL");
        g_Self.m_bPanelShown = kase == 1;
        held->m_dwFlags = 0;
        g_dwTickPhase = 3;
        OnControlTimer();
        EXPECT_EQ(g_journal, (Journal{"mask UpdateDisplay(1)", "goggles UpdateDisplay(1)"}));
    }
}

TEST_F(PlayTest, PhaseFourRedrawsTheCurrentPlantUnlessAFeaturePanelIsCurrent)
{
    auto* plant = new CPlant("AR1PA", kPlantTypeA);
    g_World.AddPlant(plant);
    g_Self.m_pPlant = plant;
    std::strcpy(g_Self.m_szLocation, "AR1PA");
    g_dwTickPhase = 3;
    OnControlTimer();
    // A plant is redrawn through an engine command, so it is counted in the engine's calls and
    // leaves no line in the journal.
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    auto* panel = new RecordingFeature("fpanel", 0x1);
    g_World.AddFeature(panel);
    // The plant stays current and the location still names it, so the feature with a panel is what
    // takes its place.
    g_Self.m_pFeature = panel;
    g_dwTickPhase = 3;
    OnControlTimer();
    // The count runs on from the first event, so a total that is still 1 means the second event
    // sent no redraw.
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    EXPECT_EQ(g_journal, Journal{"fpanel DisplayPanel(1)"});
}

TEST_F(PlayTest, IdleCountZeroStepsOccasionalEffectsOnlyAfterASecond)
{
    RecordingPage page("R4_l");
    g_Self.m_pPage = &page;
    uint32_t start = plat::GetTickCount();
    // The step needs more than 1000 ms since this stamp. At exactly 1000 the stamp stays as it
    // was; at 1001 the step runs and moves it to the present tick.
    g_dwLastOccFXTick = start;
    plat::AdvanceManualTick(1000);
    EXPECT_EQ(OnIdleTick(0), 1u);
    EXPECT_EQ(g_dwLastOccFXTick, start);
    plat::AdvanceManualTick(1);
    EXPECT_EQ(OnIdleTick(0), 1u);
    EXPECT_EQ(g_dwLastOccFXTick, start + 1001);
    // No current page: no step.
    g_Self.m_pPage = nullptr;
    plat::AdvanceManualTick(5000);
    OnIdleTick(0);
    EXPECT_EQ(g_dwLastOccFXTick, start + 1001);
}

TEST_F(PlayTest, IdleArmsThePassesWhenTheClockMovesAndStepsThemOneACall)
{
    for (const char* name : {"f1", "f2", "f3"}) g_World.AddFeature(new RecordingFeature(name));
    // The stamp is the game time the idle work last saw. Making it equal to the present time is
    // what lets count 1 find nothing to arm.
    g_dwIdleClockStamp = kGameStartTime;
    // Count 1 at an unchanged game time arms nothing; count 2 with nothing armed finishes at once,
    // and the next call may wait for the engine's next frame.
    EXPECT_EQ(OnIdleTick(1), 1u);
    EXPECT_EQ(g_bFeaturePassPending, 0u);
    // Zero is a value the finished pass cannot leave here, so the next call is seen to write the
    // game time.
    g_dwLastFullPass = 0;
    EXPECT_EQ(OnIdleTick(2), static_cast<uint32_t>(kIdleTickWhenDue));
    EXPECT_EQ(g_dwLastFullPass, kGameStartTime);
    EXPECT_TRUE(g_journal.empty());

    // The clock moves: the passes are armed and advance one feature a call.
    plat::AdvanceManualTick(5000);
    // No timer event runs in this test, so the idle call itself brings the clock forward: 5000 ms
    // give 125 game seconds, or 28925.
    EXPECT_EQ(OnIdleTick(1), 1u);
    EXPECT_EQ(g_dwIdleClockStamp, kGameStartTime + 125);
    EXPECT_EQ(g_bPlantPassPending + g_bFeaturePassPending + g_bObjectPassPending, 3u);
    const uint32_t now = kGameStartTime + 125;
    // Calls come at once until the pass is done.
    EXPECT_EQ(OnIdleTick(2), static_cast<uint32_t>(kIdleTickAgain));
    EXPECT_EQ(g_journal, Journal{"f1 Update(28925)"});
    // The time of the last full pass stays at the old value while features are still waiting. It
    // moves on the call that updates f3, the last of them.
    EXPECT_EQ(g_dwLastFullPass, kGameStartTime);
    EXPECT_EQ(OnIdleTick(3), static_cast<uint32_t>(kIdleTickAgain));
    EXPECT_EQ(OnIdleTick(4), static_cast<uint32_t>(kIdleTickWhenDue));
    EXPECT_EQ(g_journal, (Journal{"f1 Update(28925)", "f2 Update(28925)", "f3 Update(28925)"}));
    EXPECT_EQ(g_dwLastFullPass, now);
    EXPECT_EQ(g_bFeaturePassPending, 0u);
}

TEST_F(PlayTest, IdleGivesTheCurrentFeatureItsTurnEveryCall)
{
    auto* feature = new RecordingFeature("fpod");
    g_World.AddFeature(feature);
    g_Self.m_pFeature = feature;
    OnIdleTick(0);
    // Count 7 is used beside count 0 to show that the feature's turn does not depend on the idle
    // count.
    OnIdleTick(7);
    EXPECT_EQ(g_journal, (Journal{"fpod OnIdle", "fpod OnIdle"}));
}

TEST_F(PlayTest, IdleStopsForTheSpecialPagesAndTheKillingSequences)
{
    auto* feature = new RecordingFeature("fpod");
    g_World.AddFeature(feature);
    g_Self.m_pFeature = feature;
    g_Synth.m_wState = kKillingSequence;
    EXPECT_EQ(OnIdleTick(0), 0u);
    // The creature's state is put back first, so that the pending death alone has to stop the
    // second call.
    g_Synth.m_wState = 1;
    g_Self.m_bDeathPending = 1;
    EXPECT_EQ(OnIdleTick(0), 0u);
    EXPECT_TRUE(g_journal.empty());

    // Before a game runs the intro's sequence steps only while the intro is the page shown:
    // on any other page its fade to the info screen would darken the engine's own picture.
    g_bGameRunning = 0;
    auto* intro = new CIntroPage("eIntro");
    g_World.AddPage(intro);
    // The state is set in the middle of the intro's sequence, so a step shows as the move from 80
    // to 90.
    intro->m_wState = 80;
    g_Self.m_pPage = nullptr;
    engine->calls.clear();
    EXPECT_EQ(OnIdleTick(0), 0u);
    EXPECT_EQ(intro->m_wState, 80u);
    EXPECT_TRUE(engine->calls.empty());
    g_Self.m_pPage = intro;
    OnIdleTick(0);
    EXPECT_EQ(intro->m_wState, 90u);
    EXPECT_FALSE(engine->calls.empty());
    g_bGameRunning = 1;
    // The pending death set above is still in force, yet the game's end is what gets handled: its
    // page is looked up and the death page is not.
    g_GameProgress.m_bGameEnd = 1;
    g_World.AddPage(new RecordingPage("EGAMEEND"));
    OnIdleTick(0);
    EXPECT_NE(g_pGameEndPage, nullptr);
    EXPECT_EQ(g_pDeathPage, nullptr);
}

// Builds on the bare fixture and not on PlayTest, because start-up has to set up the world and its
// beginning by itself.
class StartUpTest : public GameTest {};

TEST_F(StartUpTest, OnInitLogsItsFourLinesAndMeasuresTheWorldBuildAndShowsNoPage)
{
    EXPECT_EQ(OnInit(), 0u);
    std::vector<std::string> lines = LogLines();
    // No data directory here: the status panel's palette cannot be read.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{
                  "**** normal version ****", "", "language: ENGLISH", "",
                  "benchmark: calibrating...", "benchmark: 0ms", "benchmark: initialising...",
                  "StartStatusPage: cannot load palettes\\status\\status.pal"}));
    // The wave machine the game begins with is found and set going.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "VivaGame.dll: Unrecognised feature - <fbo1Wave>"),
        0);
    CFeature* wave = g_World.FindFeature("fbo1Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->m_bActive, 1);
    // The build's time closes the start-up.
    EXPECT_EQ(lines.back(), "benchmark: 0ms");
    EXPECT_EQ(g_bSiteRedraw, 1u);
    EXPECT_EQ(g_dwFadeInPending, 2u);
    // The world is built before the game's beginning is prepared in it.
    EXPECT_EQ(g_World.m_pages.size(), 76u);
    ASSERT_NE(g_World.FindBiomeCel("R4"), nullptr);
    EXPECT_NE(g_World.FindBiomeCel("R4")->m_dwFlags & kCelRaining, 0u);
}

TEST_F(StartUpTest, PrepareInitialWorldOnAnEmptyWorldLogsEachMissingFind)
{
    // Each failed find is logged and the work goes on to the next, giving 1 + 7 + 6 + 1 = 15 lines
    // in this order. The pump that the next test sees powered off has no line here.
    PrepareInitialWorld();
    std::vector<std::string> expected = {"VivaGame.dll: Unrecognised feature - <fbo1Wave>"};
    for (int n = 1; n <= 7; ++n) {
        expected.push_back("VivaGame.dll: Unrecognised object - baby" + std::to_string(n));
    }
    for (int n = 1; n <= 6; ++n) {
        expected.push_back("VivaGame.dll: Unrecognised object - dbaby" + std::to_string(n));
    }
    expected.push_back("VivaGame.dll: unrecognised biome cel - R4");
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(StartUpTest, PrepareInitialWorldSetsUpTheGamesBeginning)
{
    g_World.AddFeature(new RecordingFeature("fdb2pump", 0, 0x08000001));
    // The wave machine is sought as fbo1Wave and the later objects as dbaby1 to dbaby6. They are
    // added here in another case and still found, so the lookups ignore case.
    g_World.AddFeature(new RecordingFeature("fbo1wave", 0, 0x04000001));
    for (int n = 1; n <= 7; ++n) {
        g_World.AddGameObject(new RecordingObject(("baby" + std::to_string(n)).c_str()));
    }
    for (int n = 1; n <= 6; ++n) {
        g_World.AddGameObject(new RecordingObject(("DBABY" + std::to_string(n)).c_str()));
    }
    // The cel starts with bit 0x4 set. Rain adds 0x2 to it, giving 0x6, where a plain assignment
    // would lose the first bit.
    auto* r4 = new CBiomeCel("R4", nullptr, nullptr, 0x4);
    g_World.AddBiomeCel(r4);

    PrepareInitialWorld();
    EXPECT_TRUE(LogLines().empty());
    Journal expected = {"fdb2pump OnPowerOff", "fbo1wave Activate"};
    for (int n = 1; n <= 7; ++n) expected.push_back("baby" + std::to_string(n) + " Destroy");
    for (int n = 1; n <= 6; ++n) expected.push_back("DBABY" + std::to_string(n) + " Destroy");
    EXPECT_EQ(g_journal, expected);
    // The raining bit; the flood watch it had stays.
    EXPECT_EQ(r4->m_dwFlags, 0x6u);
}

TEST_F(StartUpTest, ShutDownSilencesTheLocalEffectsAndTakesTheWorldDown)
{
    g_World.AddLocalFX(new RecordingLocalFX("rain", 3));
    g_World.AddPage(new RecordingPage("eDeath"));
    // The pointer refers to a page that goes when the world is taken down, so shutdown has to
    // clear it too or it would be left dangling.
    g_pDeathPage = g_World.m_pages[0];
    OnShutdown();
    EXPECT_EQ(g_journal, Journal{"rain Stop"});
    // The world is taken down with it.
    EXPECT_TRUE(g_World.m_localFX.empty());
    EXPECT_TRUE(g_World.m_pages.empty());
    EXPECT_EQ(g_pDeathPage, nullptr);
}

}  // namespace
