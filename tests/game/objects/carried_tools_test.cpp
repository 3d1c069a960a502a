// The poncho, the sleeping bag, the fruit picker and the extinguishers against the fake
// engine window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fruit_picker.h"
#include "game/objects/poncho.h"
#include "game/objects/sleeping_bag.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/support/object_fixture.h"

namespace {

using CarriedToolsTest = ObjectTest;

// The hotspot field is a fixed-size array, so strnlen keeps the read inside it even when a name
// fills the field and leaves no room for a terminating zero.
std::string Hotspot(const FakeEngineWindow::Call& call)
{
    return std::string(call.block.hotspot, strnlen(call.block.hotspot, sizeof call.block.hotspot));
}

TEST_F(CarriedToolsTest, ThePonchoRedrawsAWornClothesPanelAndAlwaysClearsItsFlag)
{
    CPoncho poncho("poncho", 255);
    EXPECT_EQ(poncho.m_dwFlags, 0x200u);
    EXPECT_EQ(poncho.m_dWeight, 4.0);

    // This feature is built without flags, so wearing the poncho beside it must set the worn flag
    // and play the zip sound but leave the journal empty.
    RecordingFeature plain("fplain");
    g_Self.m_pFeature = &plain;
    EXPECT_EQ(poncho.OnWear(), 1u);
    EXPECT_EQ(g_Self.m_bWearingPoncho, 1u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\zipup.wav"}));
    EXPECT_TRUE(g_journal.empty());

    // Here the feature carries 0x80000000, and the change of clothes must reach it as exactly one
    // DisplayPanel(1).
    RecordingFeature wardrobe("fmirror", 0x80000000);
    g_Self.m_pFeature = &wardrobe;
    poncho.OnTakeOff();
    EXPECT_EQ(g_Self.m_bWearingPoncho, 0u);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"fmirror DisplayPanel(1)"}));

    // With no feature at all, both calls have to get past the null pointer, and the worn flag must
    // still end at 0.
    g_Self.m_pFeature = nullptr;
    poncho.OnWear();
    poncho.OnTakeOff();
    EXPECT_EQ(g_Self.m_bWearingPoncho, 0u);
}

TEST_F(CarriedToolsTest, TheSleepingBagIsCarriedRolledAndSpaceShakesOnlySitePages)
{
    CSleepingBag bag("survibag", 254);
    // Picking up adds the bag's 5.0 to the weight carried and the drop at the end takes it off
    // again, so the steps of this test depend on their order.
    bag.OnPickUp();
    EXPECT_EQ(g_Self.m_bHasSleepingBag, 1u);
    EXPECT_EQ(g_Self.m_dWeightCarried, 5.0);
    bag.Select();
    EXPECT_STREQ(bag.m_szVariant, "rolled");

    struct Row {
        const char* page;
        uint32_t allowed;
        size_t pans;
    };
    // R4 and S1_2 leave the key allowed and pan the view once. The other three pages must clear
    // the flag and send no pan. Since allowed starts at 1 in each row, a 0 can only come from
    // OnKey.
    for (const Row& row : {Row{"R4", 1, 1}, Row{"S1_2", 1, 1}, Row{"FRCHARGE", 0, 0},
                           Row{"AR1PA", 0, 0}, Row{"NBED", 0, 0}}) {
        SCOPED_TRACE(row.page);
        engine->calls.clear();
        At(row.page);
        uint32_t allowed = 1;
        bag.OnKey(kObjKeyUse, &allowed);
        EXPECT_EQ(allowed, row.allowed);
        EXPECT_EQ(engine->Count(kCfPanMainView), row.pans);
    }

    bag.OnDrop("dropzone1");
    EXPECT_EQ(g_Self.m_bHasSleepingBag, 0u);
    EXPECT_EQ(g_Self.m_dWeightCarried, 0.0);
}

TEST_F(CarriedToolsTest, AnUnrolledBagRollsUp)
{
    CSleepingBag bag("survibag", 254);
    // The variant is set directly, without going through a use, so that the first OnUse meets an
    // unrolled bag. Rolling it up must not ask for sleep.
    bag.SafeSetVariant("unrolled", -2);
    EXPECT_EQ(bag.OnUse(), 1u);
    EXPECT_STREQ(bag.m_szVariant, "rolled");
    EXPECT_EQ(g_Self.m_bSleepRequest, 0u);
}

TEST_F(CarriedToolsTest, ARolledBagIsLaidOutOnlyWhenThePlayerCanSleep)
{
    CSleepingBag bag("survibag", 254);
    // The two energies bracket the limit without fixing it: 81.0 is refused with message 199, 30.0
    // is accepted. The refused bag is only checked for not being unrolled, because it was never
    // selected and so need not read "rolled".
    g_Self.m_dEnergy = 81.0;  // too fresh to sleep
    EXPECT_EQ(bag.OnUse(), 0u);
    EXPECT_STRNE(bag.m_szVariant, "unrolled");
    EXPECT_EQ(g_Self.m_bSleepRequest, 0u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 199u);

    g_Self.m_dEnergy = 30.0;
    EXPECT_EQ(bag.OnUse(), 1u);
    EXPECT_STREQ(bag.m_szVariant, "unrolled");
    EXPECT_EQ(g_Self.m_bSleepRequest, 1u);
}

TEST_F(CarriedToolsTest, ThePickerTakesAFruitOnlyWhenThePlayerCanCarryIt)
{
    CFruitPicker picker("sb_pick", 305);
    EXPECT_EQ(picker.m_dwFlags, 0x40400u);
    EXPECT_EQ(picker.m_dWeight, 10.0);
    // The object's name is the hotspot's name without its leading letter: "Or5fg_2" must lead the
    // picker to "r5fg_2", whose weight is 3.0.
    auto* fig = new CGameObj("r5fg_2", 8, 0, 3.0);
    g_World.AddGameObject(fig);

    // Weight plus carried equal to the energy is allowed.
    g_Self.m_dEnergy = 20.0;
    g_Self.m_dWeightCarried = 17.0;
    EXPECT_EQ(picker.UseOn("Or5fg_2"), 1u);
    // The order is part of the check, and the assertion must hold before calls[0] and calls[1] are
    // read. The action goes to the name with its first letter changed to R, then the state of the
    // hotspot as it was targeted is set to 0.
    ASSERT_EQ(engine->Codes(), (std::vector<uint32_t>{kCfDoHotspotAction, kCfSetHotspotState}));
    EXPECT_EQ(Hotspot(engine->calls[0]), "Rr5fg_2");
    EXPECT_EQ(Hotspot(engine->calls[1]), "Or5fg_2");
    EXPECT_EQ(uint32_t{engine->calls[1].block.flag1}, 0u);

    // Above it: refused.
    engine->calls.clear();
    // 3.0 for the fruit plus 17.5 carried makes 20.5, just over the energy of 20.0, so message 53
    // appears and no hotspot action is sent.
    g_Self.m_dWeightCarried = 17.5;
    picker.UseOn("Or5fg_2");
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 53u);

    // No such fruit: nothing.
    engine->calls.clear();
    picker.UseOn("Or5zz_1");
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);
}

TEST_F(CarriedToolsTest, ThePickerOnHoneyGoesToTheFeatureAndItsPanningStops)
{
    CFruitPicker picker("sb_pick", 305);
    RecordingFeature hive("fbees");
    g_Self.m_pFeature = &hive;
    picker.UseOn("yHoney");
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);

    engine->calls.clear();
    picker.Select();
    picker.Deselect();
    // Only the panning stop calls are collected, in call order: selecting and then deselecting
    // must give {0, 1} followed by {1, 1}.
    std::vector<std::pair<uint32_t, uint32_t>> stops;
    for (const auto& c : engine->calls)
        if (c.code == kCfSetPanningStopFlags)
            stops.emplace_back(uint32_t{c.block.flag1}, uint32_t{c.block.flag2});
    EXPECT_EQ(stops, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 1}, {1, 1}}));
}

TEST_F(CarriedToolsTest, ExtinguishersSprayIntoTheCurrentCel)
{
    // The cel is built on this tank, so water sprayed into the cel shows up in the tank's volume,
    // while the gas shows up in the cel itself.
    auto* tank = new CWaterTank("R1SOIL", 1, 100.0, 50.0, 20.0, 0.0, 0.0, 7.0, 1.0);
    g_World.AddWaterTank(tank);
    auto* cel = new CBiomeCel("R1", &g_RainforestBiome, tank, 0);
    g_World.AddBiomeCel(cel);
    CExtinguisher water("fireH2O1", 261, kExtinguisherWater);
    CExtinguisher gas("fireCO22", 260, kExtinguisherCO2);
    EXPECT_EQ(water.m_dwFlags, kObjExtinguisher);
    EXPECT_EQ(water.m_dWeight, 15.0);

    // Nowhere to spray: nothing, but TRUE.
    EXPECT_EQ(water.OnUse(), 1u);
    EXPECT_EQ(gas.OnUse(), 1u);

    g_Self.m_pCel = cel;
    g_Timeline.m_dwTime = 40000;
    // Both starting values are kept so that each spray is measured as a difference: water adds 0.1
    // and leaves the CO2 alone, gas adds 0.01 and leaves the water alone.
    const double water0 = tank->m_dWaterVol;
    const double co2 = cel->m_dPendingCO2;
    water.OnUse();
    EXPECT_DOUBLE_EQ(tank->m_dWaterVol, water0 + 0.1);
    EXPECT_EQ(cel->m_dwTimeLastRain, 40000u);
    // An exact comparison fits here because the value must be untouched. The sums use
    // EXPECT_DOUBLE_EQ since adding 0.1 or 0.01 rounds.
    EXPECT_EQ(cel->m_dPendingCO2, co2);
    gas.OnUse();
    EXPECT_DOUBLE_EQ(cel->m_dPendingCO2, co2 + 0.01);
    EXPECT_DOUBLE_EQ(tank->m_dWaterVol, water0 + 0.1);
}

}  // namespace
