// The oxygen siphon: drawing the tunnel's oxygen into its reservoir and letting it back out, the
// conditions that stop it, its spot effects, its panel and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/features/siphon.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/oxygen_mask.h"
#include "game/simulation/biome_cel.h"
#include "game/world/spot_fx.h"
#include "game/world/use_targets.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"

namespace {

// Drives a siphon by its buttons, by console parameters and by timed updates, then checks the
// reservoir, the tunnel's pending oxygen, the spot effects and the recorded engine calls. SetUp
// puts a cel, three recording effects and the siphon into g_World, and the tests reach them
// through the fixture's pointers. A button or parameter chooses the mode, and RunFor then moves
// the clock on so that Update transfers oxygen. Reset comes before a check of an exact call list,
// since calls made earlier would otherwise be counted too.
class SiphonTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        const BiomeCelState state{15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0};
        cel = new CBiomeCel("TO", 0x0, nullptr, 0.2, state, nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        // The pending oxygen is the figure the siphon changes, so the expected 19.0 and 22.0 below
        // are counted from this 21.0.
        cel->m_dPendingOxygen = 21.0;
        for (uint16_t id : {3300, 3301, 3302}) {
            g_World.AddFX(new RecordingSpotFX(std::to_string(id).c_str(), id, 0, 0));
        }
        siphon = new CSiphon("fbo4oxygen", 0x0, 0x4000000);
        g_World.AddFeature(siphon);
        // Update works from the time since the last update, so this must match the fixture's clock
        // for the first RunFor to cover just its own seconds.
        siphon->m_dwTimeLastUpdate = kNow;
        Reset();
    }
    // The spot effects that are on, by id.
    std::vector<uint16_t> EffectsOn() const
    {
        std::vector<uint16_t> on;
        // The ids come out in the order of g_World.m_FX, which is the order SetUp added them, so
        // the expected lists run 3300, 3301, 3302.
        for (const CSpotFX* fx : g_World.m_FX)
            if (fx->m_bOn) on.push_back(fx->m_wOwnerId);
        return on;
    }
    // The names of the images painted into the page (code 10), in order.
    Names PaintedNames() const
    {
        Names out;
        for (const auto& call : engine->calls)
            if (call.code == kCfDisplayImage)
                out.emplace_back(call.block.image, strnlen(call.block.image, kCfNameSize));
        return out;
    }
    // Runs from the last update for the seconds given.
    void RunFor(uint32_t seconds)
    {
        // The clock accumulates over calls, so two runs of 360 seconds are two separate updates of
        // 360 seconds, not one of 720.
        now += seconds;
        siphon->Update(now);
    }

    CBiomeCel* cel = nullptr;
    CSiphon* siphon = nullptr;
    uint32_t now = kNow;
};

TEST_F(SiphonTest, SiphoningInFillsTheReservoirFromTheTunnelsAirUntilFull)
{
    EXPECT_EQ(siphon->m_dwFlags, 0x3u);
    // The constructor was given 0x4000000, and the siphon adds 0x40000 of its own to the mask.
    EXPECT_EQ(siphon->m_dwPowerMask, 0x4040000u);
    EXPECT_EQ(siphon->m_pCel, cel);
    EXPECT_EQ(siphon->OnButton("bSiphIn"), 1u);
    ASSERT_EQ(siphon->m_bRunning, 1);
    // Effect 3300 is on in both modes; 3301 goes with drawing in and 3302 with letting out.
    EXPECT_EQ(EffectsOn(), (std::vector<uint16_t>{3300, 3301}));
    RunFor(720);
    // The rate is one unit in 360 seconds, so 720 seconds move 2.0 units from the air (21.0 to
    // 19.0) into the reservoir. Of a capacity of 10.0 that is the 20 percent read below.
    EXPECT_DOUBLE_EQ(siphon->m_dStored, 2.0);
    EXPECT_DOUBLE_EQ(cel->m_dPendingOxygen, 19.0);
    double percent = 0.0;
    EXPECT_EQ(siphon->GetParameter(FEATURE_AMOUNT_OXYGEN_STORED, nullptr, &percent), 1u);
    EXPECT_DOUBLE_EQ(percent, 20.0);

    siphon->m_dStored = 9.5;
    // 360 seconds would add 1.0 to 9.5, but the reservoir is capped at 10.0. The update that fills
    // it leaves the siphon running; the next one finds it full and stops it, here after 10
    // seconds.
    RunFor(360);
    EXPECT_DOUBLE_EQ(siphon->m_dStored, 10.0);
    EXPECT_EQ(siphon->m_bRunning, 1);
    Reset();
    siphon->DisplayPanel(0);
    EXPECT_EQ(PaintedNames(), (Names{"siphin", "res_in", "chem_out", "FULL"}));
    RunFor(10);
    EXPECT_EQ(siphon->m_bRunning, 0);
    EXPECT_EQ(siphon->m_bOn, 0);
    EXPECT_TRUE(EffectsOn().empty());
}

TEST_F(SiphonTest, ACylinderTakesTheReservoirOnlyAtTheValve)
{
    siphon->m_dStored = 1.5;
    COxygenCylinder cylinder("oxy_cyl", 232, nullptr);
    // The same cylinder is offered at a button's hotspot first: neither side may change there, so
    // the transfer that follows is due to the valve alone.
    siphon->OnApply(&cylinder, "BSIPHIN");
    EXPECT_EQ(cylinder.m_dOxygen, 0.0);
    EXPECT_EQ(siphon->m_dStored, 1.5);
    siphon->OnApply(&cylinder, "YOXYGEN");
    EXPECT_EQ(cylinder.m_dOxygen, 1.5);
    EXPECT_EQ(siphon->m_dStored, 0.0);
}

// The valve, the one place a held object reaches the machine, takes the mask as it takes the
// cylinder, and fills it from the reservoir; anything else stays in the hand.
TEST_F(SiphonTest, TheValveTakesTheMaskAndTheCylinderAndRefillsTheMask)
{
    // The valve is looked up on the feature the player is at, so the siphon has to be the current
    // one before UseTargetRefuses is asked.
    g_Self.m_pFeature = siphon;
    COxygenCylinder cylinder("oxy_cyl", 232, nullptr);
    COxygenMask mask("oxy_mask", 257);
    CGameObj canteen("canteen", 1, 0, 1.0);
    EXPECT_FALSE(UseTargetRefuses("yOxygen", cylinder));
    EXPECT_FALSE(UseTargetRefuses("yOxygen", mask));
    EXPECT_TRUE(UseTargetRefuses("yOxygen", canteen));

    mask.m_dAir = 0.25;
    siphon->m_dStored = 5.0;
    siphon->OnApply(&mask, "YOXYGEN");
    // Just the direction of the transfer is checked, so the mask's exact fill may change without
    // breaking this.
    EXPECT_GT(mask.m_dAir, 0.25);
    EXPECT_LT(siphon->m_dStored, 5.0);
    // g_Self is global and would otherwise keep pointing at this test's siphon.
    g_Self.m_pFeature = nullptr;
}

TEST_F(SiphonTest, ThinOrMissingAirStopsIt)
{
    const struct {
        const char* what;
        double oxygen, airVolume;
        int32_t running;
    } rows[] = {{"oxygen 16.0", 16.0, 0.2, 1},
                {"oxygen 15.99", 15.99, 0.2, 0},
                {"no air held", 21.0, 0.0, 0},
                {"air held 0.09", 21.0, 0.09, 0}};
    for (const auto& row : rows) {
        cel->m_dOxygen = row.oxygen;
        cel->m_dAirVolume = row.airVolume;
        // The rows share one cel and one siphon, so what the previous row moved is put back first.
        cel->m_dPendingOxygen = 21.0;
        siphon->m_dStored = 0.0;
        siphon->OnButton("bSiphIn");
        // The button starts the siphon even in bad air; the conditions are tested by the update
        // that follows.
        ASSERT_EQ(siphon->m_bRunning, 1) << row.what;
        RunFor(36);
        EXPECT_EQ(siphon->m_bRunning, row.running) << row.what;
        // With no air held, a share worked out per volume would divide by zero and leave infinity
        // or NaN in the cel.
        EXPECT_TRUE(std::isfinite(cel->m_dPendingOxygen)) << row.what;
        // 36 seconds at one unit in 360 make 0.1. A stopped row must have moved nothing before it
        // stopped.
        EXPECT_DOUBLE_EQ(siphon->m_dStored, row.running ? 0.1 : 0.0) << row.what;
    }
}

TEST_F(SiphonTest, LettingOutReturnsTheOxygenUntilTheReservoirIsEmpty)
{
    siphon->m_dStored = 1.5;
    siphon->OnButton("bSiphOut");
    ASSERT_EQ(siphon->m_bRunning, 1);
    EXPECT_EQ(EffectsOn(), (std::vector<uint16_t>{3300, 3302}));
    RunFor(360);
    EXPECT_DOUBLE_EQ(cel->m_dPendingOxygen, 22.0);
    EXPECT_DOUBLE_EQ(siphon->m_dStored, 0.5);
    RunFor(360);
    // 0.5 is left while 360 seconds could move 1.0, so the reservoir ends at exactly zero and not
    // below. Unlike filling up, running empty stops the siphon within the same update.
    EXPECT_DOUBLE_EQ(siphon->m_dStored, 0.0);
    EXPECT_EQ(siphon->m_bRunning, 0);
    EXPECT_TRUE(EffectsOn().empty());
}

TEST_F(SiphonTest, SwitchingOnFromTheConsoleStopsTheOldModeFirst)
{
    g_Self.m_pFeature = siphon;
    siphon->m_dStored = 5.0;
    siphon->OnButton("bSiphOut");
    ASSERT_EQ(EffectsOn(), (std::vector<uint16_t>{3300, 3302}));
    Reset();
    // Switching on from the console always means drawing in, whatever mode was running, so 3302
    // must go off as 3301 comes on.
    EXPECT_EQ(siphon->SetParameter(FEATURE_ACTIVE, 1, 0.0), 1u);
    EXPECT_EQ(siphon->m_wMode, kSiphonIn);
    EXPECT_EQ(siphon->m_bRunning, 1);
    EXPECT_EQ(EffectsOn(), (std::vector<uint16_t>{3300, 3301}));
    EXPECT_EQ(Sounds(), Names{"sounds\\features\\airthump.wav"});

    EXPECT_EQ(siphon->SetParameter(FEATURE_ACTIVE, 0, 0.0), 1u);
    EXPECT_EQ(siphon->m_bRunning, 0);
    EXPECT_TRUE(EffectsOn().empty());
    g_Self.m_pFeature = nullptr;
}

TEST_F(SiphonTest, ThePanelFollowsTheMode)
{
    // The button of the current mode is disabled and the other two are enabled. All rows end in
    // "empty" because no update runs between them and the reservoir stays at zero.
    const struct {
        const char* button;
        Names painted, enabled, disabled;
    } rows[] = {
        {"bSiphStop", {"background", "SiphStop", "empty"}, {"bSiphIn", "bSiphOut"}, {"bSiphStop"}},
        {"bSiphIn",
         {"background", "siphin", "res_in", "chem_out", "empty"},
         {"bSiphOut", "bSiphStop"},
         {"bSiphIn"}},
        {"bSiphOut",
         {"background", "siphout", "res_out", "chem_in", "empty"},
         {"bSiphIn", "bSiphStop"},
         {"bSiphOut"}},
    };
    for (const auto& row : rows) {
        Reset();
        siphon->OnButton(row.button);
        EXPECT_EQ(PaintedNames(), row.painted) << row.button;
        EXPECT_EQ(Enabled(), row.enabled) << row.button;
        EXPECT_EQ(Disabled(), row.disabled) << row.button;
        EXPECT_EQ(Sounds(), Names{"sounds\\features\\click.wav"});
    }
    // Thin air shows "low"; without power no reading at all.
    cel->m_dOxygen = 14.9;
    // At 3.0 the reservoir is neither empty nor full, so neither of those images can mix with the
    // "low" expected here.
    siphon->m_dStored = 3.0;
    siphon->OnButton("bSiphStop");
    Reset();
    siphon->DisplayPanel(0);
    EXPECT_EQ(PaintedNames(), (Names{"SiphStop", "low"}));
    g_World.m_dwPowerFlags &= ~kPowerOcean;
    Reset();
    siphon->DisplayPanel(0);
    EXPECT_EQ(PaintedNames(), Names{"SiphStop"});
}

TEST_F(SiphonTest, StoppingRepaintsThePanelWithoutTheRunningModesImages)
{
    // The images the engine keeps shown on the page, as the panel's calls leave them.
    const auto visibleAfter = [this] {
        // Later calls overwrite earlier ones for the same image, so the map holds the final
        // visibility.
        std::map<std::string, uint32_t> visible;
        for (const auto& call : engine->calls)
            if (call.code == kCfSetImageVisibility)
                visible[std::string(call.block.image, strnlen(call.block.image, kCfNameSize))] =
                    call.block.flag1;
        return visible;
    };
    Reset();
    siphon->OnButton("bSiphIn");
    // The timer's redraw while it runs.
    siphon->DisplayPanel(1);
    siphon->OnButton("bSiphStop");
    const std::map<std::string, uint32_t> visible = visibleAfter();
    for (const char* image : {"siphin", "res_in", "chem_out", "empty", "FULL"}) {
        const auto it = visible.find(image);
        // An image missing from the map was never made visible. "empty" must be hidden here
        // although the last redraw paints it, since painting into the page and visibility are
        // separate engine calls.
        EXPECT_TRUE(it == visible.end() || it->second == 0) << image;
    }
    // The last redraw paints the background first, then the stopped panel over it.
    Names last;
    for (const std::string& name : PaintedNames()) {
        if (name == "background") last.clear();
        last.push_back(name);
    }
    EXPECT_EQ(last, (Names{"background", "SiphStop", "empty"}));
}

TEST_F(SiphonTest, TheRecordKeepsModeAndReservoirAndRefusesBadValues)
{
    siphon->m_wMode = kSiphonOut;
    siphon->m_dStored = 7.25;
    const std::vector<uint8_t> record = SaveOf(*siphon);
    ASSERT_EQ(record.size(), 50u);
    // The record is 40 bytes of common feature data, the mode in two bytes at 40 and the reservoir
    // as a double at 42, 50 in all.
    EXPECT_EQ(RecordValueAt<uint16_t>(record, 40), 2u);
    EXPECT_DOUBLE_EQ(RecordValueAt<double>(record, 42), 7.25);

    auto* fresh = new CSiphon("fbo4oxygen", 0x0, 0x4000000);
    g_World.AddFeature(fresh);
    ASSERT_EQ(LoadInto(*fresh, record), 1u);
    EXPECT_EQ(SaveOf(*fresh), record);

    std::vector<uint8_t> bad = record;
    bad[40] = 3;
    EXPECT_EQ(LoadInto(*fresh, bad), 0u);
    bad = record;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(bad.data() + 42, &nan, sizeof nan);
    EXPECT_EQ(LoadInto(*fresh, bad), 0u);
    bad.resize(49);
    EXPECT_EQ(LoadInto(*fresh, bad), 0u);
    // The refused loads must leave the siphon as the good record set it, with no field half taken
    // over.
    EXPECT_EQ(SaveOf(*fresh), record);

    bad = record;
    // A reservoir above capacity is not refused like NaN: the load succeeds and 12.0 is cut to
    // 10.0.
    const double over = 12.0;
    std::memcpy(bad.data() + 42, &over, sizeof over);
    ASSERT_EQ(LoadInto(*fresh, bad), 1u);
    EXPECT_DOUBLE_EQ(fresh->m_dStored, 10.0);
}

}  // namespace
