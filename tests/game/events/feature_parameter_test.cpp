// The console's values: a feature's by name and id, the world's and the simulation's by id.
#include <gtest/gtest.h>

#include <functional>

#include "game/events/event_handlers.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/sensor.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

class FeatureParameterTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the pump is then added to the world it leaves behind.
        GameTest::SetUp();
        pump = new CFeature("fbr3watpmp", 0, 0);
        pump->m_dPowerUsage = 0.01;
        g_World.AddFeature(pump);
    }
    CFeature* pump = nullptr;
};

TEST_F(FeatureParameterTest, SetGoesToTheNamedFeature)
{
    // Neither a missing name nor an unknown one may fall back on some other feature, so the pump
    // stays off until it is named; its name then matches in capitals too.
    EXPECT_EQ(SetFeatureParameter(nullptr, FEATURE_ON, 1, 0.0), 0u);
    EXPECT_EQ(SetFeatureParameter("nosuch", FEATURE_ON, 1, 0.0), 0u);
    EXPECT_EQ(pump->m_bOn, 0);
    EXPECT_EQ(SetFeatureParameter("FBR3WATPMP", FEATURE_ON, 1, 0.0), 1u);
    EXPECT_EQ(pump->m_bOn, 1);

    // Id 4 is refused and runs no Update.
    g_Timeline.m_dwTime = 40000;
    pump->m_dwTimeLastUpdate = 30000;
    EXPECT_EQ(SetFeatureParameter("fbr3watpmp", 4, 1, 0.0), 0u);
    EXPECT_EQ(pump->m_dwTimeLastUpdate, 30000u);

    // The window length sums in 32 bits whatever the value.
    pump->m_dwTimeActivate = 3600;
    EXPECT_EQ(SetFeatureParameter("fbr3watpmp", FEATURE_DAILY_TIME_LIMIT, -7200, 0.0), 1u);
    // -7200 becomes 0xFFFFE3E0, and adding 3600 gives 4294963696, which leaves 19696 after whole
    // days are taken off. Signed arithmetic would end at 82800 instead.
    EXPECT_EQ(pump->m_dwTimeDeactivate, (3600u + 0xFFFFE3E0u) % 86400u);
}

TEST_F(FeatureParameterTest, GetWritesOnlyTheSlotTheIdUses)
{
    pump->m_bOn = 1;
    pump->m_bActive = 1;
    // The -1 values are markers: whichever slot an id does not use must still hold its own
    // afterwards.
    int32_t i = -1;
    double d = -1.0;
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_ON, &i, &d), 1u);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(d, -1.0);
    i = -1;
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_POWER_USAGE, &i, &d), 1u);
    // The field holds usage per second and the answer is per hour: 0.01 times 3600.
    EXPECT_DOUBLE_EQ(d, 36.0);
    EXPECT_EQ(i, -1);

    // No name, no feature, a refused id, or no slot for the value: 0 and nothing written.
    d = -1.0;
    EXPECT_EQ(GetFeatureParameter(nullptr, FEATURE_ON, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("nosuch", FEATURE_ON, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", 4, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_ON, nullptr, &d), 0u);
    EXPECT_EQ(GetFeatureParameter("fbr3watpmp", FEATURE_POWER_USAGE, &i, nullptr), 0u);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(d, -1.0);
}

// The fuse boxes, the cels R1, S1 and O1 with the ocean, and the probe fr1probe on R1.
class WorldParameterTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        AddFuseBoxes();
        // The order counts: the probe is placed on r1, so the cel must exist first, and O1 can be
        // looked up only once AddOceanO1 has run.
        r1 = AddRainforestR1(80.0);
        s1 = AddSavannahS1(10.0);
        ocean = AddOceanO1();
        o1 = g_World.FindBiomeCel("O1");
        probe = AddProbeFr1(r1);
        probe->m_dwAlarms = 0;
    }
    // The integer answer of an integer id, or -1 when not answered.
    int64_t Int(const char* name, uint32_t id)
    {
        int32_t i = -7;
        double d = -7.0;
        // -1 stands for no answer, so a real answer of -1 could not be told from it. The -7 in the
        // double slot must survive an integer id.
        if (!GetFeatureParameter(name, id, &i, &d)) return -1;
        EXPECT_EQ(d, -7.0) << id;
        return i;
    }
    // The double answer of a double id; the integer slot stays as it was.
    double Double(uint32_t id)
    {
        int32_t i = -7;
        double d = -7.0;
        EXPECT_EQ(GetFeatureParameter(nullptr, id, &i, &d), 1u) << id;
        EXPECT_EQ(i, -7) << id;
        return d;
    }

    CBiomeCel* r1 = nullptr;
    CBiomeCel* s1 = nullptr;
    CBiomeCel* o1 = nullptr;
    COcean* ocean = nullptr;
    CSensor* probe = nullptr;
};

TEST_F(WorldParameterTest, AlarmsTellSensorsFeaturesAndLowPower)
{
    // The answer is a sum of bits: 1 for a sensor alarm, 2 for a feature not working and 8 for low
    // stored power, so all three give 11. The sensor's own bits are not passed on: 0x801 still
    // counts as 1.
    const struct {
        const char* what;
        std::function<void()> set;
        int64_t alarms;
    } cases[] = {
        {"quiet, working, 150 stored", [] { g_World.m_dPower = 150.0; }, 8},
        {"200 stored", [] { g_World.m_dPower = 200.0; }, 0},
        {"a feature not working", [] { g_World.m_apFuseBox[kFuseBoxOcean]->m_bWorking = 0; }, 2},
        {"a sensor alarm", [this] { probe->m_dwAlarms = 0x801; }, 1},
        {"all three",
         [this] {
             g_World.m_dPower = 0.0;
             probe->m_dwAlarms = 1;
             probe->m_bWorking = 0;
         },
         11},
    };
    for (const auto& c : cases) {
        // All cases share one world, so each starts again from 200 stored, no alarms and every
        // feature working.
        g_World.m_dPower = 200.0;
        probe->m_dwAlarms = 0;
        for (CFeature* feature : g_World.m_features) feature->m_bWorking = 1;
        c.set();
        EXPECT_EQ(Int(nullptr, WORLD_ALARMS), c.alarms) << c.what;
    }
}

TEST_F(WorldParameterTest, WorldValuesAnswerInTheirSlot)
{
    CWorld& w = g_World;
    // Power per second is multiplied by 3600, and usage is held between 0.0001 and 100: a demand
    // of 0.05 would be 180 but answers 100. Cloud cover is what blue sky leaves, (1 - 0.25) * 100
    // = 75. Stored power, temperature and wind speed come back unchanged.
    const struct {
        double* field;
        double value;
        uint32_t id;
        double answer;
    } cases[] = {
        {&w.m_dPowerDemand, 0.0, WORLD_POWER_USAGE, 0.0001},
        {&w.m_dPowerDemand, 0.05, WORLD_POWER_USAGE, 100.0},
        {&w.m_dPowerDemand, 0.01, WORLD_POWER_USAGE, 36.0},
        {&w.m_dBlueSky, 0.25, WORLD_CLOUD_COVER, 75.0},
        {&w.m_dPowerSupply, 0.002, WORLD_POWER_GENERATION, 7.2},
        {&w.m_dPower, 123.0, WORLD_POWER_AVAILABLE, 123.0},
        {&w.m_dSunlight, 0.4, WORLD_SUNLIGHT, 40.0},
        {&w.m_dExtTemp, 17.5, WORLD_TEMPERATURE, 17.5},
        {&w.m_dWindSpeed, 6.25, WORLD_WINDSPEED, 6.25},
    };
    for (const auto& c : cases) {
        *c.field = c.value;
        EXPECT_DOUBLE_EQ(Double(c.id), c.answer) << c.id << " at " << c.value;
    }

    // The game time in game seconds, whole on a 64-bit build.
    g_Timeline.m_dwTime = 28800;
    EXPECT_EQ(Int(nullptr, WORLD_DATE_TIME), 28800);
    // The two flag values differ only in bit 0x20000000; set, it means disconnected.
    w.m_dwPowerFlags = 0x77000000;
    EXPECT_EQ(Int(nullptr, WORLD_AEB_POWER_DISCONNECTED), 1);
    w.m_dwPowerFlags = 0x57000000;
    EXPECT_EQ(Int(nullptr, WORLD_AEB_POWER_DISCONNECTED), 0);

    EXPECT_EQ(Int(nullptr, HASKOW_EMAIL_HAS_ARRIVED), 0);
    g_GameProgress.SetMilestone(0x20000000);
    EXPECT_EQ(Int(nullptr, HASKOW_EMAIL_HAS_ARRIVED), 1);

    // An id nobody answers, and a world id asked of a feature.
    EXPECT_EQ(Int(nullptr, 1001), -1);
    EXPECT_EQ(Int("fbrfuse", WORLD_DATE_TIME), -1);
}

TEST_F(WorldParameterTest, HealthStateOfTheOceanOrACel)
{
    // "ocean" is answered from the ocean's own health and a cel's name from its plant health, in
    // either case of letters. For a cel 0.2 is dead, 0.35 poor and 0.5 good.
    const struct {
        const char* name;
        double health;
        int64_t state;
    } cases[] = {
        {"ocean", 0.0, SIM_HEALTH_DEAD}, {"OCEAN", 0.3, SIM_HEALTH_POOR},
        {"ocean", 0.5, SIM_HEALTH_GOOD}, {"r1", 0.2, SIM_HEALTH_DEAD},
        {"r1", 0.35, SIM_HEALTH_POOR},   {"R1", 0.5, SIM_HEALTH_GOOD},
    };
    for (const auto& c : cases) {
        ocean->m_dHealth = r1->m_dPlantHealth = c.health;
        EXPECT_EQ(Int(c.name, SIM_HEALTH_STATE), c.state) << c.name << " " << c.health;
    }
    // No such cel, a name longer than any cel's, or none at all.
    EXPECT_EQ(Int("R7", SIM_HEALTH_STATE), -1);
    // 14 characters that begin with a real cel's name: the name must not be cut down to one that
    // exists.
    EXPECT_EQ(Int("r1r1r1r1r1r1r1", SIM_HEALTH_STATE), -1);
    EXPECT_EQ(Int(nullptr, SIM_HEALTH_STATE), -1);
}

TEST_F(WorldParameterTest, BiomeHealthWithItsTrendNamedOrNot)
{
    o1->m_dPlantHealth = 0.2;
    o1->m_dwFlags |= kCelHealthFalling;
    ocean->m_dHealth = 0.6;
    int32_t trend = -7;
    double health = -7.0;
    EXPECT_EQ(GetFeatureParameter(nullptr, SIM_OCEAN_BIOME_HEALTH, &trend, &health), 1u);
    // The ocean counts for nine tenths and its cel for one: 0.9 * 0.6 + 0.1 * 0.2 = 0.56, given as
    // a percentage.
    EXPECT_DOUBLE_EQ(health, 56.0);
    // The trend goes in the integer slot, 1 for falling; the rising rainforest below gives 0.
    EXPECT_EQ(trend, 1);
    o1->m_dPlantHealth = ocean->m_dHealth = 1.0;
    // The name is ignored for a biome's health: a feature's name gets the same kind of answer as
    // none.
    EXPECT_EQ(GetFeatureParameter("fbrfuse", SIM_OCEAN_BIOME_HEALTH, &trend, &health), 1u);
    EXPECT_DOUBLE_EQ(health, 100.0);

    r1->m_dPlantHealth = 0.5;
    r1->m_dwFlags |= kCelHealthRising;
    EXPECT_EQ(GetFeatureParameter(nullptr, SIM_RAINFOREST_BIOME_HEALTH, &trend, &health), 1u);
    EXPECT_DOUBLE_EQ(health, 50.0);
    EXPECT_EQ(trend, 0);
    s1->m_dPlantHealth = 0.25;
    EXPECT_EQ(GetFeatureParameter(nullptr, SIM_SAVANNAH_BIOME_HEALTH, &trend, &health), 1u);
    EXPECT_DOUBLE_EQ(health, 25.0);
    // A biome without cels.
    EXPECT_EQ(GetFeatureParameter(nullptr, SIM_DEAD_BIOME_HEALTH, &trend, &health), 1u);
    EXPECT_EQ(health, 0.0);

    // Both slots are needed.
    trend = -7;
    EXPECT_EQ(GetFeatureParameter(nullptr, SIM_OCEAN_BIOME_HEALTH, &trend, nullptr), 0u);
    // The missing slot is noticed before anything is written, so the trend is not left half
    // answered.
    EXPECT_EQ(trend, -7);
}

TEST_F(WorldParameterTest, BadInputAnswersNothingAndWritesNothing)
{
    int32_t i = -7;
    double d = -7.0;
    // A feature id without a name, a world id without its slot, a name over 11 characters.
    EXPECT_EQ(GetFeatureParameter(nullptr, FEATURE_ON, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter(nullptr, FEATURE_POWER_USAGE, &i, &d), 0u);
    EXPECT_EQ(GetFeatureParameter(nullptr, WORLD_DATE_TIME, nullptr, &d), 0u);
    EXPECT_EQ(GetFeatureParameter(nullptr, WORLD_SUNLIGHT, &i, nullptr), 0u);
    // The name starts with that of a real sensor, yet it is refused whole and not matched by its
    // beginning. The same holds for setting a value, below.
    EXPECT_EQ(GetFeatureParameter("fr1probeXXXXX", FEATURE_ALARMS, &i, &d), 0u);
    EXPECT_EQ(SetFeatureParameter("fbrfuseXXXXXXX", FEATURE_ON, 1, 0.0), 0u);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(d, -7.0);
}

}  // namespace
