// The drug dispenser: its lock, the tray and the stock, and its record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/features/drug_dispenser.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/features/device_test.h"

namespace {

class DrugDispenserTest : public DeviceTest {
protected:
    // The stock images shown, as "name=1", in order.
    std::vector<std::string> Stock() const
    {
        std::vector<std::string> out;
        for (const std::string& s : Images())
            if (s.find('_') != std::string::npos && s.back() == '1') out.push_back(s);
        return out;
    }
    static std::vector<uint8_t> SaveOf(CDrugDispenser& d)
    {
        plat::ByteWriter out;
        d.Save(out);
        return out.Bytes();
    }
    CDrugDispenser dispenser{"fph12medbo", 0, kPowerAlways};
};

// The names a call with this code carried (image, hotspot or object), in order.
std::vector<std::string> NamesOf(const FakeEngineWindow& engine, uint32_t code)
{
    std::vector<std::string> out;
    for (const auto& c : engine.calls) {
        if (c.code != code) continue;
        for (const char* field : {c.block.image, c.block.hotspot, c.block.object})
            if (field[0]) out.emplace_back(field, strnlen(field, kCfNameSize));
    }
    return out;
}

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    for (const std::string& s : list)
        if (s == item) return true;
    return false;
}

TEST_F(DrugDispenserTest, LockedItShowsTheFullStockAndOffersNoDoseUntilAnObjectIsUsedOnIt)
{
    EXPECT_EQ(dispenser.m_dwFlags, 0x440u);
    dispenser.DisplayPanel(0);
    EXPECT_EQ(Stock().size(), 5u + 5 + 4 + 4 + 5);
    EXPECT_TRUE(Has(Stock(), "inhal_4=1"));
    EXPECT_FALSE(Has(Stock(), "inhal_5=1"));
    EXPECT_TRUE(Has(Images(), "locked=1"));
    for (const char* b : {"bDisAdren", "bAdren", "bDisChlor", "bChlor", "bDisInhal", "bInhal",
                          "bDisSleep", "bSleep", "bDisVit", "bVit"})
        EXPECT_TRUE(Has(Hotspots(), std::string(b) + "=0")) << b;
    EXPECT_FALSE(Has(Hotspots(), "bDisAdren=1"));

    // The room view alone says it is locked too.
    engine->calls.clear();
    dispenser.DisplayInDistance("FPH12", 0);
    EXPECT_EQ(NamesOf(*engine, kCfDisplayImage).front(), "locked");

    CGameObj pass("medipass", 1, 0, 1.0);
    g_bPageChanged = 0;
    engine->calls.clear();
    dispenser.OnApply(&pass, "YMEDIPASS");
    EXPECT_EQ(dispenser.m_bOn, 1);
    EXPECT_EQ(g_bPageChanged, 1u);
    EXPECT_EQ(NamesOf(*engine, kCfRemoveGameObject), (std::vector<std::string>{"medipass"}));
    EXPECT_TRUE(Has(Images(), "locked=0"));
    EXPECT_TRUE(Has(Hotspots(), "bDisAdren=1"));
    EXPECT_TRUE(Has(Hotspots(), "bLocked=0"));
}

TEST_F(DrugDispenserTest, ADoseLeavesTheStockWhenDroppedAndTheStockMovesOnlyWhenItIsHandedOver)
{
    dispenser.m_bOn = 1;
    dispenser.OnButton("bDisAdren");
    EXPECT_EQ(dispenser.m_bInTray[0], 1u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\drugdrop.wav"}));
    EXPECT_TRUE(Has(Images(), "adren_4=1"));
    EXPECT_TRUE(Has(Images(), "adren_5=0"));
    EXPECT_TRUE(Has(Hotspots(), "bDisAdren=0"));
    EXPECT_TRUE(Has(Hotspots(), "bAdren=1"));

    // The tray holds one dose of a kind.
    engine->calls.clear();
    dispenser.OnButton("bDisAdren");
    EXPECT_TRUE(engine->Texts(kCfLoadWaveSound).empty());
    EXPECT_TRUE(Has(Images(), "adren_4=1"));

    // The engine refuses a dose the player cannot carry: it stays in the tray.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfDoHotspotAction ? 1u : 0u;
    };
    dispenser.OnButton("bAdren");
    EXPECT_EQ(dispenser.m_dwNext[0], 1u);
    EXPECT_EQ(dispenser.m_bInTray[0], 1u);
    engine->answerFor = nullptr;

    engine->calls.clear();
    dispenser.OnButton("bAdren");
    EXPECT_EQ(NamesOf(*engine, kCfDoHotspotAction), (std::vector<std::string>{"dAdren1"}));
    EXPECT_EQ(dispenser.m_dwNext[0], 2u);
    EXPECT_EQ(dispenser.m_bInTray[0], 0u);

    // Taking with an empty tray hands nothing over and keeps the count.
    engine->calls.clear();
    dispenser.OnButton("bAdren");
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);
    EXPECT_EQ(dispenser.m_dwNext[0], 2u);

    for (int i = 0; i < 4; ++i) {
        dispenser.OnButton("bDisAdren");
        dispenser.OnButton("bAdren");
    }
    EXPECT_EQ(dispenser.m_dwNext[0], 6u);
    engine->calls.clear();
    dispenser.OnButton("bDisAdren");
    EXPECT_EQ(dispenser.m_bInTray[0], 0u);
    EXPECT_TRUE(engine->Texts(kCfLoadWaveSound).empty());
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(Has(Images(), "adren_" + std::to_string(n) + "=0"));
}

// A loaded game lays its doses into the tray's places after the page is shown, which would let
// a click take them: once ready on its own page, the places are shut again. The room's view,
// ready too, is not its page to set.
TEST_F(DrugDispenserTest, ReadyOnItsOwnPageItShutsTheTraysPlacesAndOnTheRoomsViewSetsNothing)
{
    for (const char* dose : {"adren1", "vit5"})
        g_World.AddGameObject(new CGameObj(dose, 1, 0, 1.0));
    dispenser.m_bOn = 1;
    dispenser.m_bInTray[4] = 1;
    dispenser.DisplayPage("FPH12MEDBO");
    engine->calls.clear();
    dispenser.OnPageReady("FPH12MEDBO");
    for (const char* set : {"dAdren1=0", "dVit5=0", "bLocked=0", "bVit=1", "bDisAdren=1"})
        EXPECT_TRUE(Has(Hotspots(), set)) << set;

    engine->calls.clear();
    dispenser.OnPageReady("PH12");
    EXPECT_TRUE(Hotspots().empty());
    EXPECT_TRUE(Images().empty());
}

TEST_F(DrugDispenserTest, TheNightImageFollowsTheDiurnalState)
{
    for (uint16_t state : {5, 35, 40, 20}) {
        g_Timeline.m_wDiurnalState = state;
        engine->calls.clear();
        dispenser.DisplayPanel(0);
        EXPECT_EQ(Has(Images(), "night=1"), state != 20) << state;
    }
}

TEST_F(DrugDispenserTest, TheRecordRoundTripsAndImpossibleCountersAreRefused)
{
    dispenser.m_bOn = 1;
    dispenser.OnButton("bDisSleep");
    dispenser.OnButton("bSleep");
    dispenser.OnButton("bDisSleep");
    dispenser.OnButton("bDisVit");
    const std::vector<uint8_t> saved = SaveOf(dispenser);
    ASSERT_EQ(saved.size(), 80u);
    std::vector<uint8_t> tail(saved.begin() + 40, saved.end());
    std::vector<uint8_t> expected(40, 0);
    for (int k = 0; k < 5; ++k) expected[k * 4] = 1;
    expected[3 * 4] = 2;       // sleeping pills: the next is the second
    expected[20 + 3 * 4] = 1;  // one in the tray
    expected[20 + 4 * 4] = 1;  // vitamins too
    EXPECT_EQ(tail, expected);

    CDrugDispenser fresh("fph12medbo", 0, kPowerAlways);
    const std::vector<uint8_t> slot = Slot(saved);
    plat::ByteReader in(slot.data(), slot.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(SaveOf(fresh), saved);

    struct Bad {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    for (const Bad& bad : {Bad{"next 0", 40, 0}, Bad{"inhaler next past 5", 48, 6},
                           Bad{"tray word 2", 60, 2}, Bad{"in the tray when none left", 0, 0}}) {
        std::vector<uint8_t> broken = slot;
        if (bad.offset) {
            broken[bad.offset] = bad.value;
        } else {
            broken[44] = 6;  // chloroquine all taken
            broken[64] = 1;  // and one in its tray
        }
        CDrugDispenser target("fph12medbo", 0, kPowerAlways);
        plat::ByteReader r(broken.data(), broken.size());
        EXPECT_EQ(target.Load(r), 0u) << bad.what;
        EXPECT_EQ(target.m_dwNext[0], 1u) << bad.what;
    }
    std::vector<uint8_t> shortRecord(saved.begin(), saved.begin() + 79);
    plat::ByteReader r(shortRecord.data(), shortRecord.size());
    CDrugDispenser target("fph12medbo", 0, kPowerAlways);
    EXPECT_EQ(target.Load(r), 0u);
    EXPECT_EQ(target.m_bOn, 0);
}

}  // namespace
