// The fires: warming their site and switching their effects while they burn, burning the cel's
// oxygen, the flames that hurt, and the extinguisher that puts one out once; and the fountain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/fire.h"
#include "game/features/fountain.h"
#include "game/objects/extinguisher.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"

namespace {

// OnApply takes an object for an extinguisher by this flag: a plain CGameObj that carries it puts
// the fire out.
constexpr uint32_t kExtinguisherFlag = 0x100000;

// One lit-ready fire in a small world: the site CE7 with its cel, and an effect whose owner id,
// 10100, is the one the fire is given.
class FireTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        cel = new CBiomeCel("CE7", &club, nullptr, 0);
        g_World.AddBiomeCel(cel);
        site = new RecordingSite("CE7", &club);
        site->m_pCel = cel;
        g_World.AddSite(site);
        flames = new RecordingSpotFX("fire", 10100, 0, 0);
        g_World.AddFX(flames);
        // Built after the site is in the world, because the fire has its m_pSite as soon as it is
        // constructed. The site's name is matched whatever its case: "ce7" finds "CE7".
        fire = new CFire("fce7fire1", 0, "ce7", 10100, 10.0);
        g_World.AddFeature(fire);
        std::snprintf(g_Self.m_szLocation, 12, "CE7");
    }

    CBiome club;
    CBiomeCel* cel = nullptr;
    RecordingSite* site = nullptr;
    RecordingSpotFX* flames = nullptr;
    CFire* fire = nullptr;
};

TEST_F(FireTest, ALitFireWarmsItsSiteAndAnExtinguisherPutsItOutOnlyOnce)
{
    EXPECT_EQ(fire->m_pSite, site);
    EXPECT_EQ(fire->m_dwFlags, 0x400u);
    EXPECT_EQ(fire->m_bOn, 1);
    fire->Activate();
    // The fire's last constructor argument, 10.0, is added to the day and the night level alike.
    EXPECT_EQ(site->m_dDayLevel, 10.0);
    EXPECT_EQ(site->m_dNightLevel, 10.0);
    EXPECT_EQ(flames->m_bOn, 1u);

    // Only an extinguisher does anything.
    CGameObj bucket("bucket", 0, 0x4, 1.0);
    fire->OnApply(&bucket, "YCE7FIRE1");
    EXPECT_EQ(fire->m_bActive, 1);

    // Only at the flames.
    CGameObj extinguisher("extingh2o", 0, kExtinguisherFlag, 2.0);
    // Only the first letter differs from the flames' hotspot, and that is enough for the fire to
    // ignore the object.
    fire->OnApply(&extinguisher, "FCE7FIRE1");
    EXPECT_EQ(fire->m_bActive, 1);
    Reset();
    fire->OnApply(&extinguisher, "YCE7FIRE1");
    EXPECT_EQ(fire->m_bActive, 0);
    EXPECT_EQ(site->m_dDayLevel, 0.0);
    EXPECT_EQ(site->m_dNightLevel, 0.0);
    EXPECT_EQ(flames->m_bOn, 0u);
    // Whole lists are compared, so putting the fire out switches exactly these two hotspots, one
    // on and one off.
    EXPECT_EQ(Enabled(), Names{"fce7fire1"});
    EXPECT_EQ(Disabled(), Names{"Yce7fire1"});

    // Sprayed again the out fire takes nothing off its site a second time.
    fire->OnApply(&extinguisher, "YCE7FIRE1");
    // A second subtraction would leave -10.0 here.
    EXPECT_EQ(site->m_dDayLevel, 0.0);
    EXPECT_EQ(site->m_dNightLevel, 0.0);
    EXPECT_EQ(g_World.m_dPowerDemand, 0.0);
}

TEST_F(FireTest, AnExtinguisherSpraysByItsKindAndAnyOtherFlaggedObjectDoesNot)
{
    CExtinguisher water("extingh2o", 0, kExtinguisherWater);
    CExtinguisher gas("extingco2", 0, kExtinguisherCO2);
    CGameObj other("blanket", 0, kExtinguisherFlag, 2.0);
    // Set by hand so that the rows do not depend on the constructor giving the flag.
    water.m_dwFlags |= kExtinguisherFlag;
    gas.m_dwFlags |= kExtinguisherFlag;
    const struct {
        CGameObj* object;
        const char* spray;  // nullptr: none
    } rows[] = {{&water, "anims\\obj_use\\h2ouse.tan"},
                {&gas, "anims\\obj_use\\co2use.tan"},
                {&other, nullptr}};
    for (const auto& r : rows) {
        // Each row puts the fire out, so it is lit again first; otherwise the check of m_bActive
        // would pass without OnApply doing anything.
        fire->Activate();
        engine->calls.clear();
        fire->OnApply(r.object, "YCE7FIRE1");
        EXPECT_EQ(fire->m_bActive, 0) << r.object->m_szName;
        const std::vector<std::string> sprays = engine->Texts(kCfPlayHeldGameObjectAnimation);
        // The blanket puts the fire out as well, but plays no animation: the flag decides the
        // first, the object's kind the second.
        EXPECT_EQ(sprays, r.spray ? std::vector<std::string>{r.spray} : std::vector<std::string>{})
            << r.object->m_szName;
    }
}

TEST_F(FireTest, ALoadedBurningFireLeavesItsSitesSavedWarmthAsItIs)
{
    fire->Activate();
    const auto record = SaveOf(*fire);
    EXPECT_EQ(record.size(), 40u);
    CFire loaded("fce7fire1", 0, "ce7", 10100, 10.0);
    EXPECT_EQ(LoadInto(loaded, record), 1u);
    EXPECT_EQ(loaded.m_bRunning, 1);
    // The first fire's 10.0 still stands on the site, as saved warmth would. A load that warmed
    // the site again would make it 20.0.
    EXPECT_EQ(site->m_dDayLevel, 10.0);
    // Put out after the load, it takes back exactly what it added.
    CGameObj extinguisher("extingh2o", 0, kExtinguisherFlag, 2.0);
    loaded.OnApply(&extinguisher, "YCE7FIRE1");
    EXPECT_EQ(site->m_dDayLevel, 0.0);

    // A fire whose site is not found burns without warming anything.
    CFire lost("fce7fire9", 0, "nosuch", 10100, 5.0);
    EXPECT_EQ(lost.m_pSite, nullptr);
    lost.Activate();
    lost.Update(kNow + 3600);
    EXPECT_EQ(lost.m_bRunning, 1);
}

TEST_F(FireTest, ABurningFireTurnsOxygenIntoCarbonDioxideOnlyAbove13Point8)
{
    struct Case {
        bool active;
        double oxygen;
        double burnt;
    };
    // The burnt amount is the elapsed seconds divided by 3456000, so an hour takes about 0.00104.
    // The limit is strict: 13.81 burns and 13.8 does not.
    const Case cases[] = {{true, 13.81, 3600.0 / 3456000.0}, {true, 13.8, 0.0}, {false, 20.0, 0.0}};
    for (const Case& c : cases) {
        fire->m_bActive = c.active ? 1 : 0;
        fire->m_dwTimeLastUpdate = kNow;
        cel->m_dOxygen = c.oxygen;
        // The exchange is booked in the cel's pending amounts, so both start each case at zero.
        cel->m_dPendingOxygen = cel->m_dPendingCO2 = 0.0;
        fire->Update(kNow + 3600);
        EXPECT_NEAR(cel->m_dPendingOxygen, -c.burnt, 1e-12) << c.oxygen;
        EXPECT_NEAR(cel->m_dPendingCO2, c.burnt, 1e-12) << c.oxygen;
        // The time moves on even when nothing burns, so an idle hour is not charged to a later
        // update.
        EXPECT_EQ(fire->m_dwTimeLastUpdate, kNow + 3600);
    }
    EXPECT_NEAR(3600.0 / 3456000.0, 0.0010417, 1e-7);
}

TEST_F(FireTest, TheFlamesFlashAndHurtOnlyAPlayerHealthierThan5)
{
    // At exactly 5.0 health stays, while 5.1 drops by 1.0 to 4.1. The flash and the sound come in
    // both cases.
    for (const auto& [health, after] : {std::pair{5.0, 5.0}, std::pair{5.1, 4.1}}) {
        g_Self.m_dHealth = health;
        Reset();
        EXPECT_EQ(fire->OnButton("Yce7fire1"), 1u);
        EXPECT_NEAR(g_Self.m_dHealth, after, 1e-9) << health;
        EXPECT_EQ(engine->Count(kCfFadePaletteToColour), 1u);
        ASSERT_EQ(Sounds().size(), 1u);
        EXPECT_EQ(Sounds()[0].rfind("sounds\\corvath\\pain\\pain", 0), 0u);
    }
    Reset();
    // The hotspot without the Y is answered too, but makes no engine call and costs no health.
    EXPECT_EQ(fire->OnButton("fce7fire1"), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_NEAR(g_Self.m_dHealth, 4.1, 1e-9);
}

TEST_F(FireTest, AFountainRunsItsEffectsWhileItRuns)
{
    CFountain fountain("fce3fount", 0, 0x20000000, 4002);
    // Added after the fountain is built, so Start has to find the effect by its owner id at that
    // moment.
    auto* water = new RecordingSpotFX("fountain", 4002, 0, 0);
    g_World.AddFX(water);
    fountain.Start();
    EXPECT_EQ(water->m_bOn, 1u);
    // Set directly, so the power reading of 2.0 does not rest on what Start does to this field.
    fountain.m_bActive = 1;
    double perHour = 0.0;
    EXPECT_EQ(fountain.GetParameter(FEATURE_POWER_USAGE, nullptr, &perHour), 1u);
    EXPECT_DOUBLE_EQ(perHour, 2.0);
    fountain.Stop();
    EXPECT_EQ(water->m_bOn, 0u);
    EXPECT_EQ(flames->m_bOn, 0u);
}

}  // namespace
