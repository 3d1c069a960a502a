// The infra-red goggles on the rows' sites: their charge and its six steps, the goggles palette
// under its own lock, recharging, site entry, the test command and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/objects/goggles.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/world/site_rows.h"

namespace {

constexpr uint32_t kWornAt = 30000;

class GogglesTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        ClockAt(12 * 3600);
        Enter(rows.r4, "R4_L");
        goggles = new CGoggles("goggles", 253);
        g_World.AddGameObject(goggles);
        engine->calls.clear();
    }
    // Picked up and worn at kWornAt.
    void Wear()
    {
        goggles->OnPickUp();
        g_Timeline.m_dwTime = kWornAt;
        goggles->OnWear();
    }
    // The worn pictures sent (code 49), in order.
    std::vector<std::string> PowerImages() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfReplaceGameObjectImage) out.push_back(Field(c.block.page));
        return out;
    }
    // The mark of the last palette put on the screen.
    uint8_t LastPaletteMark() const
    {
        const FakeEngineWindow::Call* call = Last(kCfChangePalette);
        return call ? call->palette.at(100).r : 0;
    }
    static std::vector<uint8_t> Record(CGameObj& object)
    {
        plat::ByteWriter out;
        EXPECT_EQ(object.Save(out), 1u);
        return out.Bytes();
    }

    const uint8_t gogs = MarkOf("palettes\\rforest\\rf_gogs.pal");
    CGoggles* goggles = nullptr;
};

TEST_F(GogglesTest, TheStateStepsByAFifthOfTheCharge)
{
    struct Row {
        double power;
        uint8_t state;
    };
    for (const Row& row : {Row{0.0, 1}, Row{0.001, 2}, Row{19.99, 2}, Row{20.0, 3}, Row{59.99, 4},
                           Row{79.99, 5}, Row{80.0, 6}, Row{100.0, 6}}) {
        SCOPED_TRACE(row.power);
        goggles->m_dPower = row.power;
        EXPECT_EQ(goggles->ComputeState(), row.state);
    }
    // A state out of range shows nothing and is logged.
    g_Self.m_pGoggles = goggles;
    goggles->m_byPowerState = 0;
    goggles->UpdateDisplay(0);
    EXPECT_TRUE(PowerImages().empty());
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"duff goggles power state, 0"}));
}

TEST_F(GogglesTest, WornTheyColourTheSiteAndDrainOverFiveHours)
{
    ASSERT_NE(gogs, 0);
    goggles->Select();
    Wear();
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);
    EXPECT_EQ(g_Self.m_pGoggles, goggles);
    EXPECT_EQ(goggles->m_bOn, 1);
    EXPECT_EQ(LastPaletteMark(), gogs);
    EXPECT_STREQ(g_EngineFX.m_szPaletteLookup, "lookups\\rforest\\rf_gogs.xft");
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, kGogglesPaletteOwner);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\gogon.wav"}));
    EXPECT_EQ(goggles->m_dPower, 100.0);

    // The first drain shows the full state and lays the palette again.
    engine->calls.clear();
    goggles->Update(kWornAt + 1);
    EXPECT_EQ(PowerImages(), (std::vector<std::string>{"power5"}));
    EXPECT_EQ(engine->Count(kCfChangePalette), 1u);

    // 80.0 is still full: nothing is sent.
    engine->calls.clear();
    goggles->Update(kWornAt + 3600);
    EXPECT_EQ(goggles->m_dPower, 80.0);
    EXPECT_TRUE(engine->calls.empty());

    // A second update at the same time drains nothing.
    goggles->Update(kWornAt + 3600);
    EXPECT_EQ(goggles->m_dPower, 80.0);

    goggles->Update(kWornAt + 3601);
    EXPECT_EQ(goggles->m_byPowerState, 5);
    EXPECT_EQ(PowerImages(), (std::vector<std::string>{"power4"}));
    ASSERT_EQ(engine->Count(kCfChangePalette), 1u);
    EXPECT_EQ(LastPaletteMark(), gogs);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, kGogglesPaletteOwner);

    // Empty: off, the lock freed and the site's own palette back; still worn.
    engine->calls.clear();
    goggles->Update(kWornAt + 18000);
    EXPECT_EQ(goggles->m_dPower, 0.0);
    EXPECT_EQ(goggles->m_bOn, 0);
    EXPECT_EQ(g_Self.m_pGoggles, goggles);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\gogoff.wav"}));
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(LastPaletteMark(), MarkOf("palettes\\rforest\\rf_day.pal"));
    EXPECT_EQ(PowerImages(), (std::vector<std::string>{"power0"}));

    // Further time drains nothing below 0.
    goggles->Update(kWornAt + 30000);
    EXPECT_EQ(goggles->m_dPower, 0.0);
}

TEST_F(GogglesTest, EmptyGogglesWornNeitherColourNorSwitchOnUntilRecharged)
{
    goggles->m_dPower = 0.0;
    // Worn from the bar: the object in the hand stays there.
    CGameObj torch("torch", 0, 0, 1.0);
    g_Self.m_pObjHolding = &torch;
    Wear();
    EXPECT_EQ(g_Self.m_pObjHolding, &torch);
    EXPECT_EQ(g_Self.m_pGoggles, goggles);
    EXPECT_EQ(goggles->m_bOn, 0);
    EXPECT_EQ(engine->Count(kCfChangePalette), 0u);
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);

    engine->calls.clear();
    const LentTopBar bar(*engine);
    g_TopBarLastDrawn = {};
    EXPECT_EQ(goggles->UseOn("fbrcharge"), 1u);
    // Without sound, the top bar says what the charger did: "infra-red goggles (full)".
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 253u);
    EXPECT_EQ(g_TopBarLastDrawn.secondId, 46u);
    EXPECT_EQ(goggles->m_dPower, 100.0);
    EXPECT_EQ(goggles->m_byPowerState, kGogglesFull);
    EXPECT_EQ(goggles->m_byOldPowerState, kGogglesFull);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\pwrrech1.wav"}));
}

TEST_F(GogglesTest, TakingThemOffGivesTheSiteItsPaletteBack)
{
    Wear();
    RecordingFeature mirror("fmirror", 0x80000000);
    g_Self.m_pFeature = &mirror;
    engine->calls.clear();
    EXPECT_EQ(goggles->OnTakeOff(), 1u);
    EXPECT_EQ(g_Self.m_pGoggles, nullptr);
    EXPECT_EQ(goggles->m_bOn, 0);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(LastPaletteMark(), MarkOf("palettes\\rforest\\rf_day.pal"));
    EXPECT_EQ(JournalOf("fmirror"), (std::vector<std::string>{"fmirror DisplayPanel(1)"}));
}

TEST_F(GogglesTest, EnteringASiteWithThemWornLaysTheGogglesPaletteAgain)
{
    Wear();
    g_EngineFX.UnlockPalette(kGogglesPaletteOwner);
    engine->calls.clear();
    Enter(rows.r10, "R10_L");
    EXPECT_EQ(LastPaletteMark(), gogs);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, kGogglesPaletteOwner);

    // Something else kept as the worn goggles colours nothing.
    CGameObj hat("hat", 0, 0, 1.0);
    g_Self.m_pGoggles = &hat;
    g_EngineFX.UnlockPalette(kGogglesPaletteOwner);
    engine->calls.clear();
    Enter(rows.r4, "R4_L");
    EXPECT_NE(LastPaletteMark(), gogs);
}

TEST_F(GogglesTest, TheTestCommandSetsTheChargeWithinRange)
{
    for (const auto& [value, power] : {std::pair{50.0, 50.0}, {150.0, 100.0}, {-5.0, 0.0}}) {
        goggles->SetPower(value);
        EXPECT_EQ(goggles->m_dPower, power);
        EXPECT_EQ(goggles->m_byPowerState, kGogglesToRecompute);
    }
    goggles->SetPower(100.0);
    Wear();
    goggles->SetPower(50.0);
    engine->calls.clear();
    goggles->Update(kWornAt + 1);
    EXPECT_EQ(goggles->m_byPowerState, 4);
    EXPECT_EQ(PowerImages(), (std::vector<std::string>{"power3"}));
}

TEST_F(GogglesTest, TheRecordHoldsOnStateAndChargeBehindTheBase)
{
    goggles->m_bOn = 1;
    goggles->m_byPowerState = 5;
    goggles->m_dPower = 62.5;
    const std::vector<uint8_t> bytes = Record(*goggles);
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes[31], 1);
    EXPECT_EQ(bytes[35], 5);
    plat::ByteReader power(bytes.data() + 36, 8);
    double stored = 0.0;
    ASSERT_TRUE(power.ReadF64(stored));
    EXPECT_EQ(stored, 62.5);

    CGoggles fresh("goggles", 253);
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(Record(fresh), bytes);

    // Bad records: short, a charge that is no number, a state past full; nothing changes.
    auto withPower = [&](double value) {
        std::vector<uint8_t> out = bytes;
        plat::ByteWriter w;
        w.WriteF64(value);
        std::copy(w.Bytes().begin(), w.Bytes().end(), out.begin() + 36);
        return out;
    };
    std::vector<uint8_t> badState = bytes;
    badState[35] = 7;
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
          withPower(std::numeric_limits<double>::quiet_NaN()), badState}) {
        CGoggles other("goggles", 253);
        plat::ByteReader badIn(bad.data(), bad.size());
        EXPECT_EQ(other.Load(badIn), 0u);
        EXPECT_EQ(other.m_dPower, 100.0);
        EXPECT_EQ(other.m_bOn, 0);
    }

    // A charge past full is held at 100; any nonzero on flag reads as on.
    std::vector<uint8_t> over = withPower(250.0);
    over[31] = 9;
    CGoggles other("goggles", 253);
    plat::ByteReader overIn(over.data(), over.size());
    ASSERT_EQ(other.Load(overIn), 1u);
    EXPECT_EQ(other.m_dPower, 100.0);
    EXPECT_EQ(other.m_bOn, 1);
}

}  // namespace
