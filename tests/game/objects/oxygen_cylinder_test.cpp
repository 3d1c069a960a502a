// The oxygen cylinder: filled at the siphon, opened to hiss into the air where it lies, its hiss
// following the player, standing in the torch's drop zone, described by its fill, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/siphon.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/torch.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// Drives a cylinder through its public calls and reads the effect on the objects around it: the
// hiss, the cave's air, two picture effects and the torch. SetUp builds one cave in the global
// world and puts the player there, and the tests then change oxygen, page or site and call the
// cylinder directly. Time passes through the number handed to Update, counted from
// kGameObjectStartTime. Since the player's site and feature are global pointers, TearDown clears
// them before the base fixture finishes.
class CylinderTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        cave = new RecordingSite("db6cave");
        g_World.AddSite(cave);
        cel = new CBiomeCel("DB6", nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        cave->m_pCel = cel;
        // The hiss begins on a page called nowhere, so a test that finds it on a real page knows
        // the cylinder moved it there.
        hiss = new CLocalWav("sounds\\objects\\oxyhiss.wav", "nowhere", "db6cave", kCylinderHissId,
                             1, 0, 0, nullptr, 0);
        g_World.AddLocalFX(hiss);
        // 40003 starts on and 40004 off, the state that goes with a closed valve; opening the
        // valve in the cave swaps the two.
        for (uint16_t id : {40003, 40004}) {
            g_World.AddFX(new RecordingSpotFX(std::to_string(id).c_str(), id, id == 40003, 0));
        }
        cylinder = new COxygenCylinder("oxy_cyl", 232, hiss);
        g_World.AddGameObject(cylinder);
        torch = new CTorch("torch", 233);
        g_World.AddGameObject(torch);
        g_Self.m_pSite = cave;
        At("DB6CAVE");
        // Forgets the calls made while building, so that counts and calls[0] in a test refer to
        // what the test itself did.
        engine->calls.clear();
    }
    void TearDown() override
    {
        g_Self.m_pSite = nullptr;
        // The siphon test points this at a siphon on its own stack, which is already gone when
        // TearDown runs.
        g_Self.m_pFeature = nullptr;
        ObjectTest::TearDown();
    }
    // Gives the ids of the lit effects in the order they were added, so one comparison shows both
    // which is on and that the other is off.
    std::vector<uint16_t> EffectsOn() const
    {
        std::vector<uint16_t> on;
        for (const CSpotFX* fx : g_World.m_FX)
            if (fx->m_bOn) on.push_back(fx->m_wOwnerId);
        return on;
    }

    RecordingSite* cave = nullptr;
    CBiomeCel* cel = nullptr;
    CLocalWav* hiss = nullptr;
    COxygenCylinder* cylinder = nullptr;
    CTorch* torch = nullptr;
};

// Receive takes oxygen through a pointer and writes back what did not fit, so the giver can keep
// the rest. The capacity is 2.0: holding 0.5 and offered 3.0, the cylinder takes 1.5 and leaves
// 1.5. Another code, a negative amount or a NaN is refused with both sides unchanged.
TEST_F(CylinderTest, ItTakesWhatFitsOfTheOxygenOffered)
{
    EXPECT_EQ(cylinder->m_dwFlags, kObjTooBulky);
    EXPECT_DOUBLE_EQ(cylinder->m_dWeight, 30.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double amount;
        uint16_t code;
        uint32_t taken;
        double oxygen, left;
    } rows[] = {{0.5, 240, 1, 0.5, 0.0},
                {3.0, 240, 1, 2.0, 1.5},
                {1.0, 241, 0, 2.0, 1.0},
                {-1.0, 240, 0, 2.0, -1.0},
                {nan, 240, 0, 2.0, nan}};
    // The rows build on one another, as the cylinder is not emptied between them; their order
    // matters.
    for (const auto& row : rows) {
        double amount = row.amount;
        EXPECT_EQ(cylinder->Receive(&amount, row.code), row.taken) << row.amount;
        EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, row.oxygen) << row.amount;
        // A NaN is unequal even to itself, so an ordinary comparison would fail here although the
        // amount was left alone.
        if (std::isnan(row.left)) {
            EXPECT_TRUE(std::isnan(amount));
        } else {
            EXPECT_DOUBLE_EQ(amount, row.left) << row.amount;
        }
    }
}

TEST_F(CylinderTest, OpenedInTheCaveItHissesIntoTheAirUntilEmpty)
{
    // Empty, it does not open.
    cylinder->OnUse();
    EXPECT_EQ(cylinder->m_bValveOpen, 0);

    // The valve lets out 1.0 in 1800 units of time, so a full cylinder lasts 3600.
    cylinder->m_dOxygen = 2.0;
    cylinder->OnUse();
    EXPECT_EQ(cylinder->m_bValveOpen, 1);
    EXPECT_STREQ(cylinder->m_szVariant, "oxyon");
    EXPECT_EQ(hiss->m_bOn, 1);
    EXPECT_EQ(EffectsOn(), std::vector<uint16_t>{40004});

    cylinder->Update(kGameObjectStartTime + 1800);
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 1.0);
    EXPECT_DOUBLE_EQ(cel->m_dOxygen, 1.0);
    // Only what is left reaches the air.
    cylinder->Update(kGameObjectStartTime + 1800 + 7200);
    // Another 7200 units would let out 4.0, but 1.0 is left. The air ends at 2.0, exactly what the
    // cylinder held, and running dry closes the valve just as a hand would.
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 0.0);
    EXPECT_DOUBLE_EQ(cel->m_dOxygen, 2.0);
    EXPECT_EQ(cylinder->m_bValveOpen, 0);
    EXPECT_STREQ(cylinder->m_szVariant, "oxyoff");
    EXPECT_EQ(hiss->m_bOn, 0);
    EXPECT_EQ(EffectsOn(), std::vector<uint16_t>{40003});
}

// The hiss switches on whatever the page, but the swap of 40003 and 40004 needs the player on the
// cave page. With the valve shut again, passing time costs no oxygen.
TEST_F(CylinderTest, ClosedByHandTheHissStopsAndElsewhereTheCaveIsLeftAlone)
{
    At("DB5");
    cylinder->m_dOxygen = 1.0;
    cylinder->OnUse();
    ASSERT_EQ(hiss->m_bOn, 1);
    EXPECT_EQ(EffectsOn(), std::vector<uint16_t>{40003});
    cylinder->OnUse();
    EXPECT_EQ(cylinder->m_bValveOpen, 0);
    EXPECT_STREQ(cylinder->m_szVariant, "oxyoff");
    EXPECT_EQ(hiss->m_bOn, 0);
    cylinder->Update(kGameObjectStartTime + 1800);
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 1.0);
}

// A level lying exactly on a step is described by the lower one: 1.81 gives suffix 46, 1.8 already
// gives 54. Anything above zero keeps message 179, even 0.01; empty switches to message 232.
TEST_F(CylinderTest, TheDescriptionTellsHowFullItIs)
{
    const struct {
        double oxygen;
        uint32_t message, suffix;
    } rows[] = {{1.81, 179, 46}, {1.8, 179, 54},  {1.4, 179, 47}, {1.0, 179, 55},
                {0.6, 179, 48},  {0.01, 179, 48}, {0.0, 232, 49}};
    for (const auto& row : rows) {
        // Cleared for each row, so a Describe that draws nothing cannot pass on the previous row's
        // message.
        g_TopBarLastDrawn = {};
        cylinder->m_dOxygen = row.oxygen;
        cylinder->Describe();
        EXPECT_EQ(g_TopBarLastDrawn.messageId, row.message) << row.oxygen;
        EXPECT_EQ(g_TopBarLastDrawn.secondId, row.suffix) << row.oxygen;
    }
}

// The link has two halves: m_bConnected in the cylinder, which is saved, and the torch's pointer,
// which Refresh restores from that flag. Selecting the cylinder has to undo both, or the next
// Refresh would join them again.
TEST_F(CylinderTest, StoodInTheTorchsZoneItFeedsTheTorchUntilPickedUpAgain)
{
    cylinder->OnPickUp();
    ASSERT_EQ(cylinder->m_bCarried, 1);
    cylinder->OnDrop("DCYLINDER");
    EXPECT_EQ(cylinder->m_bCarried, 0);
    EXPECT_EQ(cylinder->m_bConnected, 1);
    EXPECT_EQ(torch->m_pCylinder, cylinder);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\objects\\cyldrop.wav"});

    // After a load the torch learns it again from the cylinder.
    torch->m_pCylinder = nullptr;
    cylinder->Refresh();
    EXPECT_EQ(torch->m_pCylinder, cylinder);

    cylinder->Select();
    EXPECT_EQ(cylinder->m_bConnected, 0);
    EXPECT_EQ(torch->m_pCylinder, nullptr);
    cylinder->Refresh();
    EXPECT_EQ(torch->m_pCylinder, nullptr);

    engine->calls.clear();
    // The hotspot is only asked for here: the cylinder sends the engine a drop with the name as it
    // was given, and the joining itself happens in OnDrop.
    cylinder->OnHotspot("dCylinder");
    ASSERT_EQ(engine->Count(kCfDropHeldGameObject), 1u);
    EXPECT_STREQ(engine->calls[0].block.hotspot, "dCylinder");
}

// Picking the cylinder up moves the hiss to the player's page and site, and each new page moves it
// again. A move clears m_bPlaying; a Refresh on the same page must not, or a running sound would
// be marked as stopped.
TEST_F(CylinderTest, TheHissFollowsThePlayerWhileItIsCarried)
{
    cylinder->OnPickUp();
    EXPECT_STREQ(hiss->m_szName, "DB6CAVE");
    EXPECT_EQ(hiss->m_pSite, cave);

    RecordingSite tunnel("to");
    g_Self.m_pSite = &tunnel;
    At("TO2");
    hiss->m_bPlaying = 1;
    cylinder->OnPageLoaded("TO2");
    EXPECT_STREQ(hiss->m_szName, "TO2");
    EXPECT_EQ(hiss->m_pSite, &tunnel);
    EXPECT_EQ(hiss->m_bPlaying, 0);
    // The same page again changes nothing.
    hiss->m_bPlaying = 1;
    cylinder->Refresh();
    EXPECT_EQ(hiss->m_bPlaying, 1);

    // Lying somewhere, it stays and its page's hotspot is off.
    cylinder->OnDrop("dropzone1");
    g_Self.m_pSite = cave;
    At("DB6CAVE");
    engine->calls.clear();
    cylinder->OnPageLoaded("DB6CAVE");
    EXPECT_STREQ(hiss->m_szName, "TO2");
    ASSERT_EQ(engine->Count(kCfSetHotspotState), 1u);
    EXPECT_STREQ(engine->calls[0].block.hotspot, "yCylinder");
    EXPECT_EQ(uint32_t{engine->calls[0].block.flag1}, 0u);
}

TEST_F(CylinderTest, LoadedCarriedItsHissAndOxygenGoWithThePlayer)
{
    // Saved in the player's hands with the valve open.
    cylinder->OnPickUp();
    cylinder->m_bCarrying = 1;
    cylinder->m_dOxygen = 2.0;
    cylinder->m_bValveOpen = 1;
    // Two records are taken from one cylinder, before and after the drop, to be loaded in turn
    // below; m_bCarrying is set by hand to match.
    const std::vector<uint8_t> carried = Record(*cylinder);
    cylinder->OnDrop("dropzone1");
    cylinder->m_bCarrying = 0;
    const std::vector<uint8_t> lying = Record(*cylinder);

    // Loaded into a cylinder that was lying about, then the player walks on.
    plat::ByteReader in(carried.data(), carried.size());
    ASSERT_EQ(cylinder->Load(in), 1u);
    CBiomeCel tunnelAir("TO", nullptr, nullptr, 0);
    RecordingSite tunnel("to");
    tunnel.m_pCel = &tunnelAir;
    g_Self.m_pSite = &tunnel;
    At("TO2");
    cylinder->OnPageLoaded("TO2");
    EXPECT_STREQ(hiss->m_szName, "TO2");
    EXPECT_EQ(hiss->m_pSite, &tunnel);
    // The levels are read just before the Update, so the check measures that one step: 900 units
    // give 0.5 to the tunnel, where the player now stands.
    const double caveOxygen = cel->m_dOxygen;
    const double tunnelOxygen = tunnelAir.m_dOxygen;
    cylinder->m_dwTimeLastUpdate = 1000;
    cylinder->Update(1000 + 900);
    EXPECT_DOUBLE_EQ(tunnelAir.m_dOxygen, tunnelOxygen + 0.5);
    EXPECT_DOUBLE_EQ(cel->m_dOxygen, caveOxygen);

    // Loaded lying, it stays where it lies when the player moves on.
    plat::ByteReader lyingIn(lying.data(), lying.size());
    ASSERT_EQ(cylinder->Load(lyingIn), 1u);
    g_Self.m_pSite = cave;
    At("DB6CAVE");
    cylinder->OnPageLoaded("DB6CAVE");
    EXPECT_STREQ(hiss->m_szName, "TO2");
    EXPECT_EQ(hiss->m_pSite, &tunnel);
    // The hiss belongs to the world and outlives tunnel, a local of this test, so it is pointed
    // back at the cave.
    hiss->m_pSite = cave;
}

TEST_F(CylinderTest, UsedAtTheSiphonItIsFilledFromTheReservoir)
{
    CSiphon siphon("fbo4oxygen", 0x0, 0x4000000);
    siphon.m_dStored = 3.0;
    cylinder->m_dOxygen = 0.5;
    g_Self.m_pFeature = &siphon;
    g_TopBarLastDrawn = {};
    cylinder->UseOn("YOXYGEN");
    EXPECT_DOUBLE_EQ(cylinder->m_dOxygen, 2.0);
    EXPECT_DOUBLE_EQ(siphon.m_dStored, 1.5);
    EXPECT_EQ(g_TopBarLastDrawn.secondId, 46u);
    // Anywhere else nothing is filled.
    cylinder->m_dOxygen = 0.5;
    cylinder->UseOn("yDoor");
    EXPECT_DOUBLE_EQ(siphon.m_dStored, 1.5);
}

// The 47 bytes are 31 of common object data, the oxygen as an 8-byte double at 31, then two 4-byte
// flags, m_bConnected at 39 and m_bValveOpen at 43.
TEST_F(CylinderTest, TheRecordKeepsOxygenAndFlagsAndRefusesANaN)
{
    cylinder->m_dOxygen = 1.25;
    cylinder->m_bConnected = 1;
    const std::vector<uint8_t> record = Record(*cylinder);
    ASSERT_EQ(record.size(), 47u);
    double oxygen = 0.0;
    // Copied out byte by byte because offset 31 is not aligned for a double.
    std::memcpy(&oxygen, record.data() + 31, sizeof oxygen);
    EXPECT_DOUBLE_EQ(oxygen, 1.25);
    EXPECT_EQ(record[39], 1u);
    EXPECT_EQ(record[43], 0u);

    COxygenCylinder fresh("oxy_cyl", 232, hiss);
    plat::ByteReader in(record.data(), record.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(Record(fresh), record);

    // Values out of range are brought into range instead of refused: 5.0 becomes the capacity 2.0
    // and a flag of 7 becomes 1.
    std::vector<uint8_t> odd = record;
    const double over = 5.0;
    std::memcpy(odd.data() + 31, &over, sizeof over);
    odd[43] = 7;
    plat::ByteReader oddIn(odd.data(), odd.size());
    ASSERT_EQ(fresh.Load(oddIn), 1u);
    EXPECT_DOUBLE_EQ(fresh.m_dOxygen, 2.0);
    EXPECT_EQ(fresh.m_bValveOpen, 1);

    std::vector<uint8_t> bad = record;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(bad.data() + 31, &nan, sizeof nan);
    plat::ByteReader badIn(bad.data(), bad.size());
    EXPECT_EQ(fresh.Load(badIn), 0u);
    // One byte short of a full record. After both refusals the oxygen is still the 2.0 of the last
    // good load.
    plat::ByteReader shortIn(record.data(), 46);
    EXPECT_EQ(fresh.Load(shortIn), 0u);
    EXPECT_DOUBLE_EQ(fresh.m_dOxygen, 2.0);
}

}  // namespace
