// The game's progress: milestones and their effects, the score, the biomes' health and the
// start-up benchmark, against a fake engine window and a world built from the game's rows.
#include "game/story/game_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_tank.h"
#include "game/story/creatures.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/tick.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// Checks that SetMilestone applies each milestone's effect once, holds back those whose conditions
// are not met, and that score, biome health and benchmark times come out as exact numbers. The
// fixture builds a small world with known cels, tank, sites, fuse boxes and page. Tests set the
// progress word and other globals, set a milestone, then read the world, the body, the recorded
// engine calls and the journal kept by the recording objects. Since these globals carry over from
// step to step, loops clear them before each case and drop recorded calls just before the action
// under test.
constexpr const char* kMilestoneSound = "sounds\\misc\\mileston.wav";

class GameProgressTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The biomes that count for the score, as the world build marks them.
        for (CBiome* biome : {&g_RainforestBiome, &g_SavannahBiome, &g_OceanBiome, &g_DeadBiome})
            biome->m_dwFlags |= kBiomeScored;
        // Each cel is kept by pointer so that the score test can give it a health of its own. The
        // ocean helper returns the ocean, not its cel, so the cel is looked up by name.
        r1 = AddRainforestR1(80.0);
        s1 = AddSavannahS1(10.0);
        ocean = AddOceanO1();
        o1 = g_World.FindBiomeCel("O1");
        // The house biome does not get the scored flag, so this cel is there to show that its
        // health is left out.
        house = new CBiomeCel("PH", &g_HouseBiome, nullptr, 0);
        g_HouseBiome.AddCel(house);
        g_World.AddBiomeCel(house);
        r4Tank = AddTankRow("R4TANK", 0, 100.0, 0.2);
        // Four sites make each visited one a quarter of the site share in the score.
        for (const char* name : {"R1", "R2", "R3", "R4"}) {
            auto* site = new RecordingSite(name, &g_RainforestBiome);
            g_World.AddSite(site);
            sites.push_back(site);
        }
        AddFuseBoxes();
        r9 = new CPage("R9");
        // Entering this page raises the milestones in its mask, which is how the page test reaches
        // SetMilestone.
        r9->m_dwMilestoneMask = 0x10000;
        g_World.AddPage(r9);

        // A top bar the body may draw into.
        bar = std::make_unique<LentTopBar>(*engine);
    }
    void TearDown() override
    {
        // The bar was built on the engine, so it must go before the base class takes the fixture
        // apart.
        bar.reset();
        GameTest::TearDown();
    }

    // The paths of the waves loaded since the calls were last cleared, in order; an empty list
    // means silence.
    std::vector<std::string> Played() const { return engine->Texts(kCfLoadWaveSound); }

    CBiomeCel* r1 = nullptr;
    CBiomeCel* s1 = nullptr;
    CBiomeCel* o1 = nullptr;
    CBiomeCel* house = nullptr;
    COcean* ocean = nullptr;
    CWaterTank* r4Tank = nullptr;
    CPage* r9 = nullptr;
    std::vector<CSite*> sites;
    std::unique_ptr<LentTopBar> bar;
};

using Sounds = std::vector<std::string>;

TEST_F(GameProgressTest, EachMilestoneRunsItsEffectOnceWithItsSound)
{
    // "before" prepares what a milestone waits for, and "check" looks at effects beyond the
    // sounds; either may be null. The bits 0x40, 0x800, 0x10000000 and 0x20000000 need more of the
    // world and have their own tests below.
    struct Case {
        uint32_t bit;
        std::function<void()> before;
        Sounds sounds;
        std::function<void()> check;
    };
    // The two effects start in opposite states, one on and one off, so that both the stopping by
    // 0x8000 and the starting by 0x10000 show as a change.
    auto* fx50010 = new RecordingSpotFX("house.avi", 50010, 1, 1);
    auto* fx40000 = new RecordingSpotFX("creature.tan", 40000, 0, 0);
    g_World.AddFX(fx50010);
    g_World.AddFX(fx40000);
    const Case cases[] = {
        {0x1,
         nullptr,
         {kMilestoneSound},
         [&] {
             EXPECT_DOUBLE_EQ(r4Tank->m_dWaterVol, 1.01);
             EXPECT_EQ(g_Self.m_nMessageID, 1u);
         }},
        {0x2,
         nullptr,
         {kMilestoneSound},
         [] {
             EXPECT_EQ(g_Self.m_dwDreamSubjects, 64u);
             EXPECT_EQ(g_Self.m_dwNextDream, 64u);
         }},
        {0x4, nullptr, {}, nullptr},
        {0x8, nullptr, {kMilestoneSound}, nullptr},
        {0x10,
         nullptr,
         {},
         [] {
             EXPECT_EQ(g_Self.m_dwDreamSubjects, 3u);
             EXPECT_EQ(g_Self.m_dwNextDream, 2u);
         }},
        {0x20, nullptr, {}, nullptr},
        {0x80, nullptr, {}, [] { EXPECT_EQ(g_Self.m_dwNextDream, 32u); }},
        {0x100, nullptr, {}, [] { EXPECT_EQ(g_Self.m_dwNextDream, 8u); }},
        {0x200,
         [] { g_GameProgress.m_dwMilestones |= 0x400; },
         {"sounds\\objects\\statue.wav"},
         nullptr},
        {0x400, nullptr, {}, [] { EXPECT_EQ(g_Self.m_dwNextDream, 4u); }},
        {0x1000, nullptr, {kMilestoneSound}, nullptr},
        {0x2000, nullptr, {}, [] { EXPECT_EQ(g_Self.m_dwNextDream, 16u); }},
        {0x4000, nullptr, {kMilestoneSound}, nullptr},
        {0x8000,
         nullptr,
         {kMilestoneSound},
         [&] {
             EXPECT_EQ(g_World.m_dWindSpeedMin, 0.0);
             EXPECT_EQ(g_World.m_dWindSpeedMax, 20.0);
             EXPECT_EQ(g_World.m_dBlueSkyMin, 0.5);
             EXPECT_EQ(fx50010->m_bOn, 0u);
             EXPECT_EQ(JournalOf("house.avi"), std::vector<std::string>{"house.avi Stop"});
         }},
        {0x10000, nullptr, {}, [&] { EXPECT_EQ(fx40000->m_bOn, 1u); }},
        {0x20000, nullptr, {kMilestoneSound}, nullptr},
        {0x40000,
         nullptr,
         {kMilestoneSound},
         [] {
             // The subjects are a mask: 640 is 512 + 128, and the next dream is its bit 128. In
             // the same way, 0x10 gives subjects 3 with next dream 2.
             EXPECT_EQ(g_Self.m_dwDreamSubjects, 640u);
             EXPECT_EQ(g_Self.m_dwNextDream, 128u);
         }},
        {0x80000, nullptr, {kMilestoneSound}, [] { EXPECT_EQ(g_World.m_dBlueSkyMin, 0.0); }},
        {0x100000, nullptr, {}, [] { EXPECT_EQ(g_Self.m_dwNextDream, 256u); }},
        {0x200000, nullptr, {}, nullptr},
        {0x8000000, nullptr, {}, nullptr},
        {0x80000000, nullptr, {"sounds\\misc\\helicopt.wav"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        // Each case starts from an empty word and no dreams, so no result depends on the row
        // before it.
        g_GameProgress.m_dwMilestones = 0;
        g_Self.m_dwDreamSubjects = g_Self.m_dwNextDream = 0;
        if (c.before) c.before();
        // Cleared after "before" has run, so that only what SetMilestone itself causes is
        // compared.
        engine->calls.clear();
        g_journal.clear();
        g_GameProgress.SetMilestone(c.bit);
        EXPECT_TRUE(g_GameProgress.m_dwMilestones & c.bit);
        EXPECT_EQ(Played(), c.sounds);
        if (c.check) c.check();
        // Once reached, the bit sends nothing more.
        const size_t calls = engine->calls.size();
        // The bit is now set, so a second call must return without sending anything; comparing the
        // number of calls catches any repeated effect.
        g_GameProgress.SetMilestone(c.bit);
        EXPECT_EQ(engine->calls.size(), calls);
    }
}

TEST_F(GameProgressTest, HelpGoesOffAndTheFloodMessageWaitsForTheConsoleToClose)
{
    g_Self.m_dwFlags |= kSelfHelpOn;
    g_GameProgress.SetMilestone(0x2);
    // The body's help flag is cleared by this milestone while it is being set, so the test turns
    // it on beforehand.
    EXPECT_EQ(g_Self.m_dwFlags & kSelfHelpOn, 0u);

    g_GameProgress.m_bConsoleOpen = 1;
    g_GameProgress.SetMilestone(0x1);
    // With the console open the flood itself still happens; only the message is held back. No
    // request for the window's device context means nothing was drawn.
    EXPECT_DOUBLE_EQ(r4Tank->m_dWaterVol, 1.01);
    EXPECT_EQ(g_Self.m_nMessageID, 0u);
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u);
}

TEST_F(GameProgressTest, MilestonesThatWaitAreTakenOutAgainWithNoEffect)
{
    // A held milestone must leave no trace, so that a later call can try again in full. For 0x200,
    // having 0x400 is not enough: while dream 4 is still the next dream, it goes on waiting.
    const struct {
        uint32_t bit;
        std::function<void()> hold;
    } cases[] = {
        {0x40, nullptr},   // before 0x8
        {0x200, nullptr},  // before 0x400
        {0x200,
         [] {
             g_GameProgress.m_dwMilestones = 0x400;
             g_Self.m_dwNextDream = 4;
         }},
        {0x10000000, [] { g_GameProgress.m_bConsoleOpen = 1; }},
        {0x20000000, [] { g_GameProgress.m_bConsoleOpen = 1; }},
        {0x40000000, [] { g_bMediaMuted = 1; }},
        {0x80000000, [] { g_bMediaMuted = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bit);
        g_GameProgress.m_dwMilestones = 0;
        g_GameProgress.m_bConsoleOpen = 0;
        g_bMediaMuted = 0;
        g_Self.m_dwNextDream = 0;
        if (c.hold) c.hold();
        // Taken after "hold", which may set bits itself. Comparing the whole word shows both that
        // the new bit is gone and that the others were kept.
        const uint32_t word = g_GameProgress.m_dwMilestones;
        engine->calls.clear();
        g_GameProgress.SetMilestone(c.bit);
        EXPECT_EQ(g_GameProgress.m_dwMilestones, word);
        EXPECT_TRUE(engine->calls.empty());
    }
    // The mute flag is a global, and the last case leaves it on; left so, it would hold back
    // milestones in tests that run later.
    g_bMediaMuted = 0;
}

TEST_F(GameProgressTest, TheBasementFusesBlowAfterTheFirstVisitWithSparksOnlyWhilePowered)
{
    // The fuses wait for 0x8, so it comes first. Its sound is cleared with the other calls before
    // the blow is looked at.
    g_GameProgress.SetMilestone(0x8);
    // The sparks depend on power, so the test stops here if the circuit was dead from the start.
    ASSERT_TRUE(g_World.IsPowered(0x1000004));
    engine->calls.clear();
    g_GameProgress.SetMilestone(0x40);
    EXPECT_TRUE(g_GameProgress.m_dwMilestones & 0x40);
    ASSERT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    for (const auto& call : engine->calls) {
        if (call.code != kCfOpenAVIMovie) continue;
        EXPECT_EQ(call.text, "movies\\basement\\sprks_BR.avi");
        const int32_t x = call.block.x, y = call.block.y;  // the block is packed
        EXPECT_EQ(x, 990);
        EXPECT_EQ(y, 486);
    }
    EXPECT_EQ(Played(), Sounds{"sounds\\basement\\fuseblow.wav"});
    // Each of the four circuits lost its fuse.
    for (uint32_t circuit : {0x1000004u, 0x1000002u, 0x1000008u, 0x1000010u})
        EXPECT_FALSE(g_World.IsPowered(circuit)) << circuit;
    // The bits missing from this mask are 0x3E00001E. Its low part, 0x1E, is 0x2 + 0x4 + 0x8 +
    // 0x10, the low bits of the four circuits above.
    EXPECT_EQ(g_World.m_apFuseBox[kFuseBoxRainforest]->m_dwPowerMask, 0xC1FFFFE1u);

    // Without power only the fuses go.
    ResetGameLibrary();
    // The reset empties the world, so new boxes with whole fuses are needed. The power flag is
    // cleared after that, and 0x8 is written straight into the word so that its own effect does
    // not run.
    AddFuseBoxes();
    g_World.m_dwPowerFlags &= ~kPowerWorld;
    g_GameProgress.m_dwMilestones = 0x8;
    engine->calls.clear();
    g_GameProgress.SetMilestone(0x40);
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(g_World.m_apFuseBox[kFuseBoxRainforest]->m_dwPowerMask, 0xC1FFFFE1u);
}

TEST_F(GameProgressTest, TheBabiesComeBackHomeAndDream4CountsAsDreamt)
{
    std::vector<RecordingObject*> babies;
    for (int n = 1; n <= 7; ++n) {
        // Leaves a gap in the numbering, so the loop over the babies must go on past a name it
        // cannot find and still reach 6 and 7.
        if (n == 5) continue;  // one missing from the world is skipped
        auto* baby = new RecordingObject(("baby" + std::to_string(n)).c_str());
        baby->m_bExists = 0;
        g_World.AddGameObject(baby);
        babies.push_back(baby);
    }
    g_GameProgress.SetMilestone(0x800);
    for (const RecordingObject* baby : babies) EXPECT_EQ(baby->m_bExists, 1) << baby->m_szName;
    std::vector<std::string> home;
    for (const auto& call : engine->calls) {
        if (call.code == kCfReturnGameObjectHome) home.push_back(call.block.object);
    }
    // The engine must be asked for each baby that exists in the world, in order of number, with no
    // request for the missing one.
    EXPECT_EQ(home,
              (std::vector<std::string>{"baby1", "baby2", "baby3", "baby4", "baby6", "baby7"}));
    EXPECT_EQ(g_Self.m_dwFlags & 0x4, 0x4u);
    EXPECT_EQ(Played(), Sounds{kMilestoneSound});
}

TEST_F(GameProgressTest, TheEvolutionBiomeRegrowsOnceTheConsoleIsClosed)
{
    for (int n = 1; n <= 6; ++n) {
        auto* baby = new RecordingObject(("dbaby" + std::to_string(n)).c_str());
        baby->m_bExists = 0;
        g_World.AddGameObject(baby);
    }
    auto* wifelet = new RecordingObject("wifelet");
    auto* pamphlet = new RecordingObject("pamphlet");
    g_World.AddGameObject(wifelet);
    g_World.AddGameObject(pamphlet);
    for (const char* fire : {"fce7fire1", "fce7fire2", "fce7fire3", "fce7fire4", "fce3fount"})
        g_World.AddFeature(new RecordingFeature(fire));
    // The engine brings home every baby but dbaby2; the wifelet lies in zone 7 on nce3dead,
    // the pamphlet's zone is refused.
    engine->respond = [](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetGameObjectInfo) {
            b->objectInfo[11] = std::string(b->object) == "wifelet" ? 7u : 0xFFFFFFFFu;
        }
        if (code == kCfGetDropZoneInfo && b->handle == 7) std::snprintf(b->page, 11, "NCE3DEAD");
    };
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
        // Any result other than success stands for a refusal here. A refused return leaves dbaby2
        // out of the world, and a refused zone leaves the pamphlet with no page, so it is not
        // destroyed.
        const uint32_t refused = kCfResultSuccess + 2;
        if (code == kCfReturnGameObjectHome && std::string(b->object) == "dbaby2") return refused;
        if (code == kCfGetDropZoneInfo && b->handle != 7) return refused;
        return kCfResultSuccess;
    };
    g_GameProgress.m_bConsoleOpen = 1;
    // With the console open the bit is taken out again and nothing is touched. Closing the console
    // does not bring it back by itself; the milestone has to be set again.
    g_GameProgress.SetMilestone(0x10000000);
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0u);
    EXPECT_TRUE(g_journal.empty());

    g_GameProgress.m_bConsoleOpen = 0;
    g_GameProgress.SetMilestone(0x10000000);
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x10000000u);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(g_World.FindGameObject(("dbaby" + std::to_string(n)).c_str())->m_bExists,
                  n == 2 ? 0 : 1)
            << n;
    }
    // The whole journal is compared, so the order counts: first the wifelet goes, then the fires
    // and the fountain. The pamphlet must not appear.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"wifelet Destroy", "fce7fire1 TurnOff",
                                                   "fce7fire2 TurnOff", "fce7fire3 TurnOff",
                                                   "fce7fire4 TurnOff", "fce3fount TurnOff"}));
    EXPECT_EQ(Played(), Sounds{kMilestoneSound});
}

TEST_F(GameProgressTest, TheHelicopterArmsTheChaseSevenGameDaysAhead)
{
    g_Timeline.m_dwTime = 100000;
    g_GameProgress.m_bConsoleOpen = 1;
    g_GameProgress.SetMilestone(0x20000000);
    // While the milestone waits, the deadline keeps its unarmed value, 0xFFFFFFFF.
    EXPECT_EQ(g_SubTechHandler.m_dwChaseDeadline, 0xFFFFFFFFu);
    g_GameProgress.m_bConsoleOpen = 0;
    g_GameProgress.SetMilestone(0x20000000);
    EXPECT_EQ(Played(), Sounds{"sounds\\misc\\helicopt.wav"});
    // Seven days of 86400 seconds are 604800, counted from the game time at which the milestone
    // takes effect, giving 704800.
    EXPECT_EQ(g_SubTechHandler.m_dwChaseDeadline, 100000u + 604800u);
}

TEST_F(GameProgressTest, PagesAndTheEnvironmentReachTheMilestones)
{
    r9->OnEnterPage();
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x10000u);

    // The dead biome regrows under the player's eyes.
    CBiomeCel* db1 = AddDeadBiomeDB1(10.0);
    CPlant plant("p", 0);
    plant.m_dHealth = 0.35;
    db1->AddPlant(&plant);
    // Moves the time 90 seconds past the last environment update so that a new one is due, and
    // sets noon as the time of day.
    g_Timeline.m_dwTime = g_World.m_dwTimeLastEnvUpdate + 90;
    g_Timeline.m_dwTimeOfDay = 43200;
    g_World.UpdateEnvironment();
    // One update with a plant of health 0.35 in the dead biome raises both milestones, and the one
    // from the page stays.
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x10000u | 0x10000000u | 0x20000000u);
    // The plant lives on this function's stack while the cel stays in the world until TearDown, so
    // the cel must let go of the pointer first.
    db1->m_plants.clear();
}

TEST_F(GameProgressTest, ScoreCountsVisitedSitesMilestonesAndBiomeHealth)
{
    // The top bit of a site's flags marks it as visited.
    sites[1]->m_dwFlags |= 0x80000000;
    g_GameProgress.m_dwMilestones = 0x8 | 0x10;
    r1->m_dPlantHealth = 0.5;
    s1->m_dPlantHealth = 0.8;
    o1->m_dPlantHealth = 0.2;
    house->m_dPlantHealth = 0.1;
    ocean->m_dHealth = 0.6;
    g_GameProgress.ComputeScore();
    // One site of four gives 50 / 4 = 12.5, and two milestones give 2 each: 12.5 + 4 = 16.5. Biome
    // health adds nothing to this number and is reported separately, in per cent.
    EXPECT_DOUBLE_EQ(g_GameProgress.m_dScore, 16.5);
    // Not the plain mean of the biomes' values asked for below: (0.5 + 0.8 + 0.56) / 3 would give
    // 62.
    EXPECT_DOUBLE_EQ(g_GameProgress.m_dAverageBiomeHealth, 57.5);

    EXPECT_DOUBLE_EQ(g_GameProgress.GetBiomeHealth(&g_RainforestBiome), 0.5);
    // The ocean's own health and that of its cel are mixed; the value fits nine parts to one: 0.9
    // * 0.6 + 0.1 * 0.2 = 0.56.
    EXPECT_DOUBLE_EQ(g_GameProgress.GetBiomeHealth(&g_OceanBiome), 0.56);
    // -1 means that the biome has no score; it cannot be confused with a health of 0.
    EXPECT_EQ(g_GameProgress.GetBiomeHealth(&g_HouseBiome), -1.0);
    EXPECT_EQ(g_ProgressLinks.GetBiomeHealth(&g_SavannahBiome), 0.8);

    for (CSite* site : sites) site->m_dwFlags |= 0x80000000;
    g_GameProgress.m_dwMilestones = 0;
    g_GameProgress.ComputeScore();
    EXPECT_DOUBLE_EQ(g_GameProgress.m_dScore, 50.0);
    g_GameProgress.m_dwMilestones = 0xFFFFFFFF;
    g_GameProgress.ComputeScore();
    // All 32 bits count, at 2 each: 50 + 64 = 114. The score is not cut off at 100.
    EXPECT_DOUBLE_EQ(g_GameProgress.m_dScore, 114.0);
}

TEST_F(GameProgressTest, AWorldWithoutSitesCelsOrOceanScoresZero)
{
    // Takes away everything the fixture built, so the averages have nothing to divide by. They
    // must come out as exactly 0; a NaN from 0 / 0 would fail these comparisons.
    ResetGameLibrary();
    g_GameProgress.ComputeScore();
    EXPECT_EQ(g_GameProgress.m_dScore, 0.0);
    EXPECT_EQ(g_GameProgress.m_dAverageBiomeHealth, 0.0);
    EXPECT_EQ(g_GameProgress.GetBiomeHealth(&g_OceanBiome), -1.0);
}

TEST_F(GameProgressTest, TheBenchmarkTakesTheCalibrationOff)
{
    g_GameProgress.StartBenchmark("calibrating...");
    plat::AdvanceManualTick(50);
    g_GameProgress.StopBenchmark();
    EXPECT_EQ(g_GameProgress.m_dwLastBenchmark, 50u);
    // From here on 20 ms are taken off each measured time: 50 - 20 = 30. The first run, with no
    // calibration yet, reports its 50 ms in full.
    g_GameProgress.m_dwBenchmarkCalibration = 20;
    g_GameProgress.StartBenchmark("initialising...");
    plat::AdvanceManualTick(50);
    g_GameProgress.StopBenchmark();
    // Shorter than the calibration: no time of its own.
    g_GameProgress.StartBenchmark("quick");
    // 5 ms is less than the calibration, so the result stops at 0 where a plain subtraction would
    // go below it.
    plat::AdvanceManualTick(5);
    g_GameProgress.StopBenchmark();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"benchmark: calibrating...", "benchmark: 50ms",
                                                    "benchmark: initialising...", "benchmark: 30ms",
                                                    "benchmark: quick", "benchmark: 0ms"}));
}

TEST_F(GameProgressTest, ResetClearsTheEndAndDeathOnly)
{
    g_GameProgress.m_bGameEnd = g_GameProgress.m_bDeath = 1;
    // Progress survives a reset; only the two flags that end a game are cleared.
    g_GameProgress.m_dwMilestones = 0x8;
    g_GameProgress.Reset();
    EXPECT_EQ(g_GameProgress.m_bGameEnd, 0u);
    EXPECT_EQ(g_GameProgress.m_bDeath, 0u);
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x8u);
}

}  // namespace
