// The world's power: which masks have power, demand, lights and blown fuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/support/game_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// The five fuse boxes of the game with the power masks they start with.
class PowerTest : public GameTest {
protected:
    // Puts the five boxes into the world before each test. In a mask the high bits name circuits
    // and the low bits fuses; a low bit set in a box's mask means that this fuse can carry power.
    // The house box lacks 0x4000 from the start.
    void SetUp() override
    {
        GameTest::SetUp();
        const struct {
            const char* name;
            uint32_t mask;
            FuseBox box;
        } boxes[] = {
            {"fbrfuse", 0xC1FFFFFF, kFuseBoxRainforest}, {"fbsfuse", 0xC2FFFFFF, kFuseBoxSavannah},
            {"fbofuse", 0xC4FFFFFF, kFuseBoxOcean},      {"fbdfuse", 0x801C000, kFuseBoxDeadBiome},
            {"fbpfuse", 0xD0FFBFFF, kFuseBoxHouse},
        };
        for (const auto& b : boxes) {
            auto* box = new RecordingFeature(b.name, 0, b.mask);
            g_World.AddFeature(box);
            // IsPowered() and BlowFuses() find a circuit's box through this array, so adding the
            // feature to the world is not enough.
            g_World.m_apFuseBox[b.box] = box;
        }
    }
};

TEST_F(PowerTest, IsPoweredByCircuitAndFuseBox)
{
    struct Row {
        uint32_t worldFlags;
        uint32_t mask;
        bool powered;
        const char* why;
    };
    // In the world flags 0x40000000 is the world's power and the bits below it are the circuits;
    // 0x77000000 has all on but the dead biome's 0x08000000. For 0x10004000 the house circuit is
    // on, but its box mask 0xD0FFBFFF lacks 0x4000, so there is no power. For 0x08014001 bit 16
    // makes up for the circuit, yet the box lacks bit 0.
    const Row rows[] = {
        {0x77000000, 0, true, "no circuit"},
        {0x37000000, 0, false, "world power off"},
        {0x77000000, 0x01000002, true, "rainforest fuse in"},
        {0x76000000, 0x01000002, false, "rainforest circuit off"},
        {0x77000000, 0x10004000, false, "house holder 15 holds a bad fuse"},
        {0x77000000, 0x10000001, true, "house fuse in"},
        // The dead-biome circuit starts off; bit 16 lets such a feature run without it.
        {0x77000000, 0x08014000, true, "dead biome with bit 16, box holds every bit"},
        {0x77000000, 0x08004000, false, "dead biome without bit 16"},
        {0x7F000000, 0x08004000, true, "dead biome circuit on"},
        {0x77000000, 0x08014001, false, "dead-biome box lacks the fuse"},
        {0x77000000, 0x20000000, true, "AEB circuit"},
        {0x57000000, 0x20000000, false, "AEB circuit off"},
        // The first circuit bit decides, in the order rainforest, savannah, ocean, dead, house.
        {0x76000000, 0x03000002, false, "rainforest before savannah"},
    };
    for (const Row& row : rows) {
        g_World.m_dwPowerFlags = row.worldFlags;
        EXPECT_EQ(g_World.IsPowered(row.mask), row.powered ? 1u : 0u) << row.why;
    }
}

TEST_F(PowerTest, ACircuitWithoutItsFuseBoxHasNoPower)
{
    // An empty slot must read as no power and nothing to blow, without the box being touched.
    g_World.m_apFuseBox[kFuseBoxOcean] = nullptr;
    EXPECT_EQ(g_World.IsPowered(0x04000001), 0u);
    EXPECT_EQ(g_World.BlowFuses(0x04000001), 0u);
}

TEST_F(PowerTest, DemandStaysWithinZeroAndAHundred)
{
    g_World.AddPowerDemand(150.0);
    EXPECT_EQ(g_World.m_dPowerDemand, 100.0);
    // The demand was cut to 100 when it was added, so this leaves 70 and not 120.
    g_World.RemovePowerDemand(30.0);
    EXPECT_EQ(g_World.m_dPowerDemand, 70.0);
    g_World.RemovePowerDemand(80.0);
    EXPECT_EQ(g_World.m_dPowerDemand, 0.0);
    // Supply, unlike demand, has no floor at zero: 5 - 7.5 stays -2.5.
    g_World.AddPowerSupply(5.0);
    g_World.RemovePowerSupply(7.5);
    EXPECT_EQ(g_World.m_dPowerSupply, -2.5);
}

TEST_F(PowerTest, PowerFailAndRestore)
{
    g_World.AddFeature(new RecordingFeature("lamp", 0, 0x01000002));
    // Drops what the setup recorded, so that the journal holds only the effects of the power
    // calls.
    g_journal.clear();
    g_World.PowerFail();
    EXPECT_EQ(g_World.m_dwPowerFlags & kPowerWorld, 0u);
    EXPECT_EQ(g_World.m_dPower, 0.0);
    EXPECT_EQ(JournalOf("lamp"), Journal{"lamp OnPowerOff"});
    // Without world power nothing is restored; cutting works whatever it says.
    g_World.RestorePower(0x2);
    // 0x2 carries no circuit bit; it still reaches the lamp, whose mask 0x01000002 contains that
    // fuse bit.
    g_World.CutPower(0x2);
    EXPECT_EQ(JournalOf("lamp"), (Journal{"lamp OnPowerOff", "lamp OnPowerOff"}));
    g_World.PowerOn();
    g_World.RestorePower(0x2);
    EXPECT_EQ(JournalOf("lamp").back(), "lamp OnPowerOn");
    // Two entries came from the failure and the cut; PowerOn() and RestorePower() add the other
    // two between them.
    EXPECT_EQ(JournalOf("lamp").size(), 4u);
}

TEST_F(PowerTest, BlowingAFuseTwice)
{
    auto* lamp = new RecordingFeature("lamp", 0, 0x01000002);
    auto* other = new RecordingFeature("other", 0, 0x01000004);
    g_World.AddFeature(lamp);
    g_World.AddFeature(other);
    auto* loose = new RecordingObject("fuse1");
    auto* inHolder = new RecordingObject("fuse2");
    // The position uses the same form as a power mask, circuit and fuse bit together, and so ties
    // fuse2 to the fuse about to blow. The loose fuse1 gets no such position and must not burn.
    inHolder->m_dwPosition = 0x01000002;
    for (CFuse* fuse : {static_cast<CFuse*>(loose), static_cast<CFuse*>(inHolder)}) {
        g_World.AddGameObject(fuse);
        g_World.AddFuseObject(fuse);
    }
    g_journal.clear();

    EXPECT_EQ(g_World.BlowFuses(0x01000002), 1u);
    // Only bit 0x2 is taken out: 0xC1FFFFFF becomes 0xC1FFFFFD, so the other feature on 0x4 hears
    // nothing.
    EXPECT_EQ(g_World.m_apFuseBox[kFuseBoxRainforest]->m_dwPowerMask, 0xC1FFFFFDu);
    // The lights of that fuse go off; the fuse in its holder burns.
    EXPECT_EQ(g_journal, Journal{"lamp OnPowerOff"});
    ASSERT_EQ(engine->Count(kCfChangeGameObjectVariation), 1u);
    EXPECT_STREQ(engine->calls[0].block.object, "fuse2");
    EXPECT_EQ(engine->calls[0].text, "burnt");
    EXPECT_STREQ(inHolder->m_szVariant, "burnt");
    EXPECT_FALSE(g_World.IsPowered(0x01000002));

    // The second time the bits are gone: nothing happens.
    g_journal.clear();
    EXPECT_EQ(g_World.BlowFuses(0x01000002), 0u);
    EXPECT_TRUE(g_journal.empty());
    EXPECT_EQ(engine->Count(kCfChangeGameObjectVariation), 1u);
    // No circuit bit: no fuse box.
    EXPECT_EQ(g_World.BlowFuses(0x2), 0u);
}

TEST_F(PowerTest, TheHouseBoxComesBeforeTheDeadBiomesWhenBlowing)
{
    // The mask names both circuits, 0x10000000 and 0x08000000. BlowFuses() picks the house here,
    // while IsPowered() asks the dead biome first, so the two orders must not be merged. Only one
    // box loses its bit.
    EXPECT_EQ(g_World.BlowFuses(0x18000001), 1u);
    EXPECT_EQ(g_World.m_apFuseBox[kFuseBoxHouse]->m_dwPowerMask, 0xD0FFBFFEu);
    EXPECT_EQ(g_World.m_apFuseBox[kFuseBoxDeadBiome]->m_dwPowerMask, 0x801C000u);
}

TEST_F(PowerTest, LightsNeedWorldPowerAndEveryBitOfTheMask)
{
    g_World.AddFeature(new RecordingFeature("both", 0, 0x01000006));
    g_World.AddFeature(new RecordingFeature("one", 0, 0x01000002));
    g_journal.clear();
    // A feature is switched when its own mask holds all the bits asked for. The one with 0x6
    // qualifies; the one with 0x2 has just half of them and stays as it is.
    g_World.LightsOff(0x01000006);
    EXPECT_EQ(JournalOf("one").size() + JournalOf("both").size(), 1u);
    g_World.m_dwPowerFlags &= ~kPowerWorld;
    // Without world power this call adds no entry, so the earlier switch-off remains the only one.
    g_World.LightsOn(0x01000006);
    EXPECT_EQ(JournalOf("both"), Journal{"both OnPowerOff"});
}

TEST_F(PowerTest, BasementLightsChangeThePaletteSwitchOnlyInTheirBasement)
{
    RecordingSite basement("bs");
    g_Self.m_pSite = &basement;
    // A daytime value set by hand, since no advance runs here to work it out.
    g_Timeline.m_dwTimeOfDay = 30000;

    g_World.LightsOff(0x02000010);
    EXPECT_EQ(g_bLightsAlt, 1u);
    // Stops the test if no change came, because the next lines index the first one.
    ASSERT_EQ(basement.changes.size(), 1u);
    EXPECT_EQ(basement.changes[0].bPlaySounds, 0u);
    EXPECT_EQ(basement.changes[0].bPalettes, 1u);
    g_World.LightsOn(0x02000010);
    EXPECT_EQ(g_bLightsAlt, 0u);
    EXPECT_EQ(basement.changes.size(), 2u);

    // Another basement's switch, or lights on for a circuit that is off, shows nothing.
    g_World.LightsOff(0x01000010);
    g_World.m_dwPowerFlags &= ~kPowerSavannah;
    g_World.LightsOn(0x02000010);
    EXPECT_EQ(g_bLightsAlt, 0u);
    // The count covers both calls: a switch-off for the wrong basement or a switch-on without its
    // circuit would each have told the site once more.
    EXPECT_EQ(basement.changes.size(), 2u);
    g_Self.m_pSite = nullptr;
}

}  // namespace
