// Sleep, dreams and rest: who may sleep, the sleep run over the world's time, what wakes the
// player, the dream movie, waking up, the rest button and the creature's hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/simulation/sensor.h"
#include "game/story/media_callbacks.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/media_event.h"
#include "platform/base/random.h"
#include "platform/files/paths.h"
#include "tests/game/body/body_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// A feature that wakes the player, as a sensor's alarm does, at every world step.
class AlarmFeature : public RecordingFeature {
public:
    AlarmFeature() : RecordingFeature("alarm") {}
    void Update(uint32_t) override { g_SensorBodyHooks.wake(6); }
};

// Holds the cel's air at one temperature against the world's own weather.
class Thermostat : public RecordingFeature {
public:
    Thermostat(CBiomeCel* cel, double air) : RecordingFeature("thermostat"), cel_(cel), air_(air)
    {
        Update(0);
    }
    void Update(uint32_t) override { cel_->m_dAirTemp = cel_->m_dPendingAirTemp = air_; }

private:
    CBiomeCel* cel_;
    double air_;
};

class SleepTest : public BodyMediaTest {
protected:
    void SetUp() override
    {
        BodyMediaTest::SetUp();
        // A minute into the game: the player did not just wake.
        g_Timeline.SetStartTime(kGameStartTime + 60);
        g_Self.m_dwTimeLastUpdate = g_Timeline.m_dwTime;
        site = new RecordingSite("R1");
        g_World.AddSite(site);
        g_Self.m_pSite = site;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "R1");
        cel->m_dAirTemp = cel->m_dPendingAirTemp = 20;
        savedConsole = g_EngineFXHooks.consoleOpen;
    }
    void TearDown() override
    {
        g_EngineFXHooks.consoleOpen = savedConsole;
        BodyMediaTest::TearDown();
    }
    // Falls asleep as the sleep page's hooks would have it, and runs the sleep.
    uint32_t SleepFor(uint32_t forced = 0)
    {
        plat::Srand(1);
        const uint32_t start = g_Timeline.m_dwTime;
        if (!g_Self.GoToSleep(forced, 0, 1)) return 0;
        g_Self.m_bConscious = 0;
        g_Self.m_bSleepNow = 1;
        g_Self.Sleep();
        return g_Timeline.m_dwTime - start;
    }
    bool Logged(const std::string& text) const
    {
        for (const auto& line : LogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The jumps asked for, as "page x,y".
    std::vector<std::string> JumpsAt() const
    {
        std::vector<std::string> out;
        for (const auto& call : engine->calls) {
            if (call.code != kCfGotoPage) continue;
            const int32_t x = call.block.x, y = call.block.y;
            out.push_back(std::string(call.block.page) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        }
        return out;
    }

    RecordingSite* site = nullptr;
    bool (*savedConsole)() = nullptr;
};

TEST_F(SleepTest, WhoMaySleep)
{
    EXPECT_EQ(g_Self.CanSleep(), 1u);
    g_Self.m_dEnergy = 81;
    EXPECT_EQ(g_Self.GoToSleep(0, 1, 1), 0u);
    EXPECT_EQ(g_Self.GoToSleep(1, 1, 1), 1u);  // forced
    g_bSleepForced = 0;
    g_Self.m_dwSynthAttack = 1;
    EXPECT_EQ(g_Self.CanSleep(), 1u);
    site->m_dwFlags = 0x01000000;
    EXPECT_EQ(g_Self.CanSleep(), 1u);  // the attack knocks out even where sleep is refused
    g_Self.m_dwSynthAttack = 0;
    EXPECT_EQ(g_Self.CanSleep(), 0u);
    site->m_dwFlags = 0;
    g_Self.m_dEnergy = 50;

    for (const char* page : {"U1", "Xmap"}) {
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", page);
        g_Self.m_dwSynthAttack = 1;
        EXPECT_EQ(g_Self.CanSleep(), 0u) << page;
    }
    g_Self.m_dwSynthAttack = 0;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "R1");
    g_EngineFXHooks.consoleOpen = [] { return true; };
    EXPECT_EQ(g_Self.CanSleep(), 0u);
    g_EngineFXHooks.consoleOpen = savedConsole;

    g_Self.m_bPeyoteTripOn = 1;
    EXPECT_EQ(g_Self.CanSleep(), 0u);
    g_Self.m_bPeyoteTripOn = 0;

    g_Self.m_dwLastWokeUp = g_Timeline.m_dwTime;
    EXPECT_EQ(g_Self.CanSleep(), 0u);
    g_Self.m_dwSleepingPill = 2;
    EXPECT_EQ(g_Self.CanSleep(), 1u);
    EXPECT_EQ(g_bPillSleep, 1u);
}

TEST_F(SleepTest, ABedSleepRunsItsWholeLengthAndRestoresUpToHealth)
{
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "nPH5BED");
    g_Self.m_dEnergy = 30;
    g_Self.m_dHealth = 60;
    plat::Srand(1);
    ASSERT_EQ(g_Self.GoToSleep(0, 1, 1), 1u);
    EXPECT_EQ(g_dwSleepTime, 21626u);
    EXPECT_EQ(g_dSleepEnergyLimit, 100.0);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 7);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 1);
    EXPECT_EQ(Flashes(), std::vector<std::string>{"0,0,0 2 100"});
    EXPECT_EQ(Jumps(), std::vector<std::string>{"zLandOfNod"});
    EXPECT_STREQ(g_Self.m_szReturnPage, "nPH5BED");

    const uint32_t start = g_Timeline.m_dwTime;
    g_Self.m_bConscious = 0;
    g_Self.m_bSleepNow = 1;
    g_Self.Sleep();
    // 240 steps of 90 seconds, then the 26 seconds left.
    EXPECT_EQ(g_Timeline.m_dwTime - start, 21626u);
    EXPECT_NEAR(g_Self.m_dHealth, 84, 1e-9);
    EXPECT_NEAR(g_Self.m_dEnergy, 84, 1e-9);
    EXPECT_NEAR(g_Self.m_dEnergyGainedAsleep, 54, 1e-9);
    EXPECT_NEAR(g_Self.m_dNutrition, 69.57995, 1e-5);
    EXPECT_NEAR(g_Self.m_dHydration, 38.04898, 1e-5);
    EXPECT_EQ(g_Self.m_bConscious, 1u);
    EXPECT_EQ(g_Self.m_dwLastWokeUp, g_Timeline.m_dwTime);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0);
}

// How long a sleep lasts and how much each step restores: the place, the bag, the air and an
// earlier pill each scale the time drawn (10813 game seconds for the first draw of seed 1).
TEST_F(SleepTest, TheSleepsLengthAndGainFollowThePlaceTheBagTheAirAndAPill)
{
    constexpr uint32_t kDrawn = 10813;
    struct Case {
        const char* name;
        const char* page;
        uint32_t bag, thinAir, pill;
        double length, gain, energyLimit;
    };
    const Case cases[] = {
        {"plain", "R1", 0, 0, 0, 1.0, 1.0, 80},
        {"hut", "RHUT", 0, 0, 0, 1.5, 1.5, 80},
        {"bag", "R1", 1, 0, 0, 1.5, 1.5, 80},
        {"hut and bag", "RHUT", 1, 0, 0, 2.25, 2.25, 80},
        {"bed", "nPH5BED", 1, 0, 0, 2.0, 2.0, 100},
        {"berth", "nPH17berth", 0, 0, 0, 2.0, 2.0, 100},
        {"thin air", "R1", 0, 1, 0, 0.5, 1.0, 80},
        {"earlier pill", "R1", 0, 0, 3, 1.5, 1.0, 80},
        {"pill in thin air in the hut", "RHUT", 0, 1, 3, 1.125, 1.5, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_Self.m_pBiome = nullptr;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", c.page);
        g_Self.m_dEnergy = 30;
        g_Self.m_bHasSleepingBag = c.bag;
        g_Self.m_wBreathing = 0;
        cel->m_dOxygen = c.thinAir ? 15.9 : 16.0;
        g_Self.m_dwSleepingPill = c.pill;
        g_Self.m_wSleepingPillsPopped = c.pill ? 2 : 0;
        g_Self.m_dwLastWokeUp = 0;
        g_EngineFX.m_wPaletteLockOwner = g_EngineFX.m_wSoundLockOwner = 0;
        plat::Srand(1);
        ASSERT_EQ(g_Self.GoToSleep(0, 1, 1), 1u);
        EXPECT_EQ(g_dwSleepTime, static_cast<uint32_t>(kDrawn * c.length));
        EXPECT_DOUBLE_EQ(g_dSleepEnergyStep, 0.25 * c.gain);
        EXPECT_DOUBLE_EQ(g_dSleepHealthStep, 0.05 * c.gain);
        EXPECT_EQ(g_dSleepEnergyLimit, c.energyLimit);
        // A pill taken earlier is spent by this sleep.
        EXPECT_EQ(g_Self.m_dwSleepingPill, c.pill ? 1u : 0u);
        EXPECT_EQ(g_Self.m_wSleepingPillsPopped, 0u);
    }
}

struct WakeCase {
    double air, energy;
    uint32_t bag, roof, rain;
    uint32_t slept;  // game seconds
    uint16_t reason;
};

class SleepWakeTest : public SleepTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(SleepWakeTest, HeatColdAndRainWakeTheRestedSleeperEarly)
{
    const WakeCase& c = GetParam();
    g_World.AddFeature(new Thermostat(cel, c.air));
    cel->m_dwFlags = c.rain ? kCelRaining : 0;
    site->m_dwFlags = c.roof ? 0x00800000 : 0;
    g_Self.m_dEnergy = c.energy;
    g_Self.m_bHasSleepingBag = c.bag;
    EXPECT_EQ(SleepFor(), c.slept);
    EXPECT_EQ(g_Self.m_wWakeReason, c.reason);
}

// Energy 15 lets the rules wake only once the sleep has passed 20; the sleeping bag keeps the
// cold out; a roof keeps the rain off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SleepWakeTest,
    ::testing::Values(WakeCase{40, 21, 0, 0, 0, 17 * 90, 5}, WakeCase{40, 15, 0, 0, 0, 21 * 90, 5},
                      WakeCase{5, 21, 0, 0, 0, 27 * 90, 4}, WakeCase{5, 21, 1, 0, 0, 16219, 1},
                      WakeCase{20, 21, 0, 0, 1, 90, 7}, WakeCase{20, 21, 0, 1, 1, 10813, 1}));

TEST_F(SleepTest, APillSleepRunsItsWholeLengthWhateverTriesToWakeThePlayer)
{
    g_World.AddFeature(new AlarmFeature);
    g_Self.m_dEnergy = 50;
    EXPECT_EQ(SleepFor(), 90u);
    EXPECT_EQ(g_Self.m_wWakeReason, 6);

    g_Timeline.m_dwTime += 1;  // a new game second
    g_World.AddFeature(new Thermostat(cel, 40));
    g_Self.m_dwSleepingPill = 2;
    EXPECT_EQ(SleepFor(1), 10813u);
    EXPECT_EQ(g_Self.m_wWakeReason, 1);
    EXPECT_EQ(g_Self.m_bWoken, 0u);
}

TEST_F(SleepTest, TheDreamIsAnUnseenSubjectOrTheGeneralOne)
{
    HandOutHandles(*engine);
    g_Self.m_bConscious = 0;
    g_Self.m_dwDreamSubjects = 0x14;
    g_Self.m_dwFlags |= 0x4;
    g_Timeline.SetTicksPerGameSec(40);
    EXPECT_EQ(g_Self.Dream(), 0u);  // no palette file to load in the tests
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, kClockStopped);
    g_Self.m_dwDreamSubjects = 0;
    g_Self.Dream();
    EXPECT_EQ(
        engine->Texts(kCfOpenAVIMovie),
        (std::vector<std::string>{"movies\\dreams\\poem_1.avi", "movies\\dreams\\general.avi"}));
    EXPECT_EQ(g_Self.m_dwNextDream, 0u);
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 2u);
}

TEST_F(SleepTest, ARefusedDreamWakesAtOnceAndAReleasedOneAtTheNextIdleStep)
{
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfOpenAVIMovie ? 1 : 0;
    };
    plat::Srand(1);
    ASSERT_EQ(g_Self.GoToSleep(0, 1, 1), 1u);
    g_Self.m_bConscious = 0;
    g_Self.m_bSleepNow = 1;
    g_Self.Sleep();
    EXPECT_TRUE(Logged("CSelf::Dream OpenAVIMovie failed, movies\\dreams\\general.avi, error"));
    EXPECT_EQ(g_Self.m_bConscious, 1u);
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);

    g_Self.m_bConscious = 0;
    g_Self.m_bDreamEnded = 1;
    g_Self.Sleep();
    EXPECT_EQ(g_Self.m_bConscious, 1u);
}

TEST_F(SleepTest, WakingReturnsToThePageItLeftAndTidiesTheBody)
{
    g_World.AddLocalFX(new RecordingLocalFX("clock", 5000));
    auto* bag = new RecordingObject("survibag");
    g_World.AddGameObject(bag);
    g_Self.m_bHasSleepingBag = 1;
    g_Self.m_lViewOffset = 120;
    g_Self.m_dwSymptoms = 0x6;
    g_Self.m_dwSymptomsCured = 0x4;
    g_Self.m_wWakeReason = 2;
    std::snprintf(g_Self.m_szReturnPage, sizeof g_Self.m_szReturnPage, "R4");
    g_Self.m_bConscious = 0;
    g_Self.WakeUp();
    std::snprintf(g_Self.m_szReturnPage, sizeof g_Self.m_szReturnPage, "Ffr1probe");
    g_Self.WakeUp();
    EXPECT_EQ(JumpsAt(), (std::vector<std::string>{"R4 120,328", "Ffr1probe 0,0"}));
    EXPECT_EQ(g_Self.m_dwSymptoms, 0x2u);
    EXPECT_EQ(g_Self.m_dwSymptomsCured, 0u);
    EXPECT_EQ(JournalOf("clock StartById"), std::vector<std::string>(2, "clock StartById(5000)"));
    EXPECT_EQ(engine->Texts(kCfChangeGameObjectVariation).size(), 2u);
    EXPECT_STREQ(bag->m_szVariant, "rolled");
    EXPECT_EQ(g_dwFadeInPending, 2u);
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);
}

TEST_F(SleepTest, AFailedUnlockOrJumpStillRestartsTheClock)
{
    // Another owner holds the palette and the return page cannot be reached.
    g_EngineFX.m_wPaletteLockOwner = 9;
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* block) -> uint32_t {
        return code == kCfGotoPage && std::string(block->page) == "R4" ? 1 : 0;
    };
    g_Timeline.SetTicksPerGameSec(kClockStopped);
    g_EngineFX.LockSound(1);
    std::snprintf(g_Self.m_szReturnPage, sizeof g_Self.m_szReturnPage, "R4");
    g_Self.m_dwSymptoms = g_Self.m_dwSymptomsCured = 0x4;
    g_Self.m_bConscious = 0;
    g_Self.WakeUp();
    EXPECT_TRUE(Logged("WakeUp() - unlock palette failed, lock:9"));
    EXPECT_TRUE(Logged("just didn't WakeUp()"));
    EXPECT_EQ(JumpsAt(), (std::vector<std::string>{"R4 0,328", "R1 0,328"}));
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0);
    EXPECT_EQ(g_Self.m_dwSymptoms, 0u);
}

TEST_F(SleepTest, RestAddsATenthOfTheMissingEnergyButNoMoreThanHealth)
{
    g_Timeline.SetTicksPerGameSec(kClockStopped);
    const struct {
        double health, energy, expected;
    } cases[] = {{90, 40, 46}, {44, 40, 44}};
    for (const auto& c : cases) {
        g_Self.m_dHealth = c.health;
        g_Self.m_dEnergy = c.energy;
        EXPECT_EQ(g_Self.Nap(), 1u);
        EXPECT_NEAR(g_Self.m_dEnergy, c.expected, 1e-12) << c.health;
    }
    g_Timeline.SetTicksPerGameSec(40);
    g_Self.m_dEnergy = 40;
    g_Self.Nap();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 60 + 3600);
}

TEST_F(SleepTest, TheCreaturesHitKnocksOutOrKills)
{
    g_Self.m_dHealth = 50;
    g_Self.m_dEnergy = 60;
    g_Self.OnSynthAttack();
    EXPECT_EQ(g_Self.m_dHealth, 10);
    EXPECT_EQ(g_Self.m_dEnergy, 10);
    EXPECT_EQ(g_Self.m_bSleepRequest, 1u);
    EXPECT_EQ(g_Self.m_bDeathPending, 0u);
    // The next idle step puts the player to sleep.
    g_Self.Sleep();
    EXPECT_EQ(g_Self.m_bSleepRequest, 0u);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"zLandOfNod"});

    g_Self.m_dHealth = 30;
    g_Self.OnSynthAttack();
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
}

TEST_F(SleepTest, TheIdleEventRunsTheBodysIdleStep)
{
    g_bGameRunning = 1;
    g_Self.m_bSleepRequest = 1;
    OnIdleTick(0);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"zLandOfNod"});

    // A hallucination's end: back to where it began, the site afresh from black.
    g_Self.m_bConscious = 1;
    g_Self.m_bWhiteAngelTripOn = 1;
    g_Self.m_bEndTripRequest = 1;
    std::snprintf(g_Self.m_szReturnPage, sizeof g_Self.m_szReturnPage, "R4");
    OnIdleTick(0);
    EXPECT_EQ(g_Self.m_bWhiteAngelTripOn, 0u);
    EXPECT_EQ(g_Self.m_dwWhiteAngelTrip, 1080u);
    EXPECT_EQ(g_dwFadeInPending, 3u);
    EXPECT_EQ(JumpsAt().back(), "R4 0,328");
}

}  // namespace

TEST_F(SleepTest, DeathInOnesSleepEndsTheSleepAndFreesItsLocks)
{
    g_Self.m_dEnergy = 30;
    g_Self.m_dHealth = 5;
    g_Self.m_dwSpiderVenom = 1;
    SleepFor();
    EXPECT_LE(g_Self.m_dHealth, 0.0);
    EXPECT_EQ(Jumps(), (std::vector<std::string>{"zLandOfNod", "eDeath"}));
    // Awake for whatever comes next, with nothing of the sleep left holding the engine.
    EXPECT_EQ(g_Self.m_bConscious, 1u);
    EXPECT_EQ(g_Self.m_bDreamEnded, 0u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0);
    // The death movie's release is no dream's end.
    OnMovieEvent(g_EngineFX.m_hAvi, kMediaEventDeleted, 0);
    EXPECT_EQ(g_Self.m_bDreamEnded, 0u);
}

// A pill sleep the player dies in leaves nothing of itself in the next game: a game loaded
// afterwards, the creature's knock-out in the rain is woken after one step, as a sleep with no
// pill before it is (the rain case of the table above).
TEST_F(SleepTest, AGameLoadedAfterDyingInAPillSleepWakesTheKnockOutAsEver)
{
    vivtest::TempDir saves;
    ASSERT_TRUE(plat::MapDrive('S', saves.path()));
    site->m_pCel = cel;
    g_World.AddFeature(new Thermostat(cel, 20));
    cel->m_dwFlags |= kCelRaining;
    g_Self.m_dEnergy = 60;
    ASSERT_EQ(OnSaveGame("S:\\before.sav"), 1u);

    g_Self.m_dwSleepingPill = 2;
    g_Self.m_dHealth = 5;
    g_Self.m_dwSpiderVenom = 1;
    g_Timeline.m_dwTime += 1;  // a new game second
    SleepFor(1);
    ASSERT_EQ(Jumps().back(), "eDeath");

    ASSERT_EQ(OnLoadGame("S:\\before.sav", 0), 1u);
    plat::MapDrive('S', "");
    ASSERT_EQ(g_Self.m_dwSleepingPill, 0u);
    g_Self.OnSynthAttack();
    ASSERT_EQ(g_Self.m_bSleepRequest, 1u);
    const uint32_t start = g_Timeline.m_dwTime;
    g_Self.Sleep();  // knocked out: to the sleep page
    g_Self.m_bConscious = 0;
    g_Self.m_bSleepNow = 1;
    g_Self.Sleep();
    EXPECT_EQ(g_Timeline.m_dwTime - start, 90u);
    EXPECT_EQ(g_Self.m_wWakeReason, 7);
}
