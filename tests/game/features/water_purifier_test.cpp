// Water purifiers: the destination's readings and alarm, the pump's tank choices refused, the
// flows and spot effects by id, the plate on its site's view; and the basement drains' readings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/features/drain.h"
#include "game/features/water_purifier.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"

namespace {

CWaterTank* AddTank(const char* name, double fillPercent, double purity)
{
    auto* tank = new CWaterTank(name, 1, 10.0, fillPercent, 10.0, 8.0, 0.0, 26.0, purity);
    g_World.AddWaterTank(tank);
    return tank;
}

class PurifierTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        source = AddTank("RFTANK", 50.0, 0.2);
        dest = AddTank("RFCLEAN", 40.0, 0.7);
        flow = CWaterFlow::Create("RFTANK", "RFCLEAN", 3200, 1.0, 0, 0.0, 0.7, 0);
        g_World.AddWaterFlow(flow);
        g_World.AddFX(new RecordingSpotFX("uvfx", 3200, 0, 0));
        purifier = Add("fbr4revos", "RFCLEAN");
    }
    CWaterPurifier* Add(const char* name, const char* destination)
    {
        auto* added = new CWaterPurifier(name, 0x0, 0x1000008, 3200, 0.7, "RFTANK", destination);
        g_World.AddFeature(added);
        return added;
    }
    struct Readings {
        double level, purity;
        uint32_t alarm;
    };
    static Readings Read(CWaterPurifier& unit)
    {
        Readings r{-1.0, -1.0, 9};
        EXPECT_EQ(unit.GetParameter(FEATURE_WATER_LEVEL, nullptr, &r.level), 1u);
        EXPECT_EQ(unit.GetParameter(FEATURE_WATER_PURITY, nullptr, &r.purity), 1u);
        EXPECT_EQ(unit.GetParameter(FEATURE_ALARMS, &r.alarm, nullptr), 1u);
        return r;
    }

    CWaterTank *source = nullptr, *dest = nullptr;
    CWaterFlow* flow = nullptr;
    CWaterPurifier* purifier = nullptr;
};

TEST_F(PurifierTest, TheDestinationsReadingsRaiseTheAlarmBelowTheDeliveredPurity)
{
    EXPECT_EQ(purifier->m_bOn, 1);
    EXPECT_EQ(purifier->m_dwFlags, 0x200u);
    EXPECT_EQ(purifier->m_pSourceTank, source);
    dest->m_dPurity = 0.59;
    Readings r = Read(*purifier);
    EXPECT_DOUBLE_EQ(r.level, 40.0);
    EXPECT_DOUBLE_EQ(r.purity, 59.0);
    EXPECT_EQ(r.alarm, 1u);
    dest->m_dPurity = 0.6;
    EXPECT_EQ(Read(*purifier).alarm, 0u);

    CWaterPurifier* lost = Add("fbs4revos", "NOTANK");
    r = Read(*lost);
    EXPECT_DOUBLE_EQ(r.level, 0.0);
    EXPECT_DOUBLE_EQ(r.purity, 0.0);
    EXPECT_EQ(r.alarm, 0u);
}

TEST_F(PurifierTest, ThePumpsSourceAndDestinationAreRefused)
{
    AddTank("STANK", 50.0, 0.2);
    for (uint32_t id : {FEATURE_SOURCE, FEATURE_DESTINATION}) {
        EXPECT_EQ(purifier->SetParameter(id, 22, 0.0), 0u) << id;
    }
    EXPECT_EQ(purifier->m_pSourceTank, source);
    EXPECT_EQ(purifier->m_pDestTank, dest);
    EXPECT_EQ(flow->m_pFrom, source);
    EXPECT_EQ(flow->m_pTo, dest);
}

TEST_F(PurifierTest, RunningSwitchesItsFlowsAndEffectsAndBreakingPassesTheSourcesPurity)
{
    purifier->OnButton("b_on");
    ASSERT_EQ(purifier->m_bRunning, 1);
    EXPECT_EQ(flow->m_bOn, 1);
    EXPECT_EQ(g_World.m_FX[0]->m_bOn, 1u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand * 3600.0, 1.0);

    purifier->Break();
    EXPECT_DOUBLE_EQ(flow->m_dPurity, -1.0);
    purifier->Repair();
    EXPECT_DOUBLE_EQ(flow->m_dPurity, 0.7);

    // The pump's rule: a full destination stops it.
    dest->m_dWaterVol = dest->m_dVolume;
    purifier->Update(kNow + 10);
    EXPECT_EQ(purifier->m_bRunning, 0);
    EXPECT_EQ(flow->m_bOn, 0);
    EXPECT_EQ(g_World.m_FX[0]->m_bOn, 0u);
}

TEST_F(PurifierTest, ItsPlateIsPaintedOnTheViewAsThePlayerComesBackFromSwitchingItOn)
{
    // The images painted into the view at once (code 10), in order.
    const auto painted = [this] {
        Names out;
        for (const auto& call : engine->calls)
            if (call.code == kCfDisplayImage)
                out.emplace_back(call.block.image, strnlen(call.block.image, kCfNameSize));
        return out;
    };
    // One whose plate's name the engine takes ("fbr3UV_r").
    CWaterPurifier* uv = Add("fbr3UV", "RFCLEAN");
    auto* site = new RecordingSite("BR");
    g_World.AddSite(site);
    site->m_features.push_back(uv);
    g_Self.m_pSite = site;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBR3UV");
    g_Self.m_pFeature = uv;
    uv->OnButton("b_on");
    ASSERT_EQ(uv->m_bRunning, 1);

    // Back on the view, which is held and not drawn again: the plate is painted there.
    Reset();
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "BR");
    uv->OnPageJump();
    EXPECT_EQ(painted(), Names{"fbr3UV_r"});
    EXPECT_EQ(Shown(), Names{"fbr3UV_r"});

    // Its tank full while the player looks on, it stops, and the plate goes.
    Reset();
    dest->m_dWaterVol = dest->m_dVolume;
    uv->Update(kNow + 10);
    ASSERT_EQ(uv->m_bRunning, 0);
    EXPECT_TRUE(painted().empty());
    EXPECT_EQ(Named(kCfSetImageVisibility, 0), Names{"fbr3UV_r"});
    EXPECT_GE(engine->Count(kCfRedrawMainWindow), 1u);

    // Back on the view of a stopped one: nothing painted.
    Reset();
    uv->OnPageJump();
    EXPECT_TRUE(painted().empty());
    g_Self.m_pFeature = nullptr;
    g_Self.m_pSite = nullptr;
}

// Switched on at its page with its tank full, it stops at its next update: the page, still
// shown, says so at once ("Tank full" over the button, now off), not "Running" until the
// player leaves; once the tank has room the button is lit again.
TEST_F(PurifierTest, SwitchedOnFullItsPageSaysTheTankIsFull)
{
    auto* site = new RecordingSite("BR");
    g_World.AddSite(site);
    site->m_features.push_back(purifier);
    g_Self.m_pSite = site;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBR4REVOS");
    g_Self.m_pFeature = purifier;
    dest->m_dWaterVol = dest->m_dVolume;
    purifier->m_bActive = 0;
    purifier->OnButton("b_on");
    ASSERT_EQ(purifier->m_bRunning, 1);
    Reset();
    purifier->Update(kNow + 10);
    ASSERT_EQ(purifier->m_bRunning, 0);
    EXPECT_EQ(Named(kCfSetImageVisibility, 1), Names{"uvfull"});
    EXPECT_EQ(Named(kCfSetHotspotState, 0), Names{"b_on"});
    EXPECT_GE(engine->Count(kCfRedrawMainWindow), 1u);

    Reset();
    dest->m_dWaterVol = dest->m_dVolume / 2;
    purifier->DisplayPanel(1);
    EXPECT_EQ(Named(kCfSetHotspotState, 1), Names{"b_on"});
    EXPECT_TRUE(Named(kCfSetImageVisibility, 1).empty());
    g_Self.m_pFeature = nullptr;
    g_Self.m_pSite = nullptr;
}

// The plate on the view while it runs: the library shows the very picture the publication is
// given for the view, for the reverse-osmosis machines' long names as for the UV ones'.
TEST_F(PurifierTest, TheRunningPlateShownIsThePictureDeclaredForTheView)
{
    for (const char* name : {"fbr3UV", "fbr4revos", "fbd3revos"}) {
        SCOPED_TRACE(name);
        CWaterPurifier* unit = std::string(name) == "fbr4revos" ? purifier : Add(name, "RFCLEAN");
        auto* site = new RecordingSite("BR");
        site->m_features.push_back(unit);
        g_World.AddSite(site);
        std::vector<std::string> declared;
        PageImages images;
        unit->DeclareImages(images);
        for (const PageImage& image : images)
            if (image.page == "BR") declared.push_back(image.image);
        ASSERT_EQ(declared.size(), 1u);

        unit->OnButton("b_on");
        ASSERT_EQ(unit->m_bRunning, 1);
        engine->calls.clear();
        unit->DisplayInDistance(nullptr, 0);
        EXPECT_EQ(Shown(), Names{declared[0]});
    }
}

using DrainTest = MachineTest;

TEST_F(DrainTest, TheDrainReportsItsFlowSiltAndAClogBelowHalf)
{
    auto* deep = new CWaterTank("RFDEEP3", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2);
    g_World.AddWaterTank(deep);
    CWaterFlow* flow = CWaterFlow::Create("RFDEEP3", "RFDEEP3", 1, 2.0, 1, 0.0, -1.0, 0);
    g_World.AddWaterFlow(flow);
    CDrain drain("fbrdrain1", 0x0, 0x1000000, flow);
    const struct {
        double freeFlow;
        uint32_t alarm;
        double silt, water;
    } rows[] = {{0.5, 0, 50.0, 0.5 * 0.5 * 2.0 * 400.0},
                {0.49, 1, 51.0, 0.5 * 0.49 * 2.0 * 400.0},
                {0.9958333, 0, 0.41667, 0.5 * 0.9958333 * 2.0 * 400.0}};
    for (const auto& row : rows) {
        flow->m_dFreeFlow = row.freeFlow;
        uint32_t alarm = 9;
        double silt = -1.0, water = -1.0;
        EXPECT_EQ(drain.GetParameter(FEATURE_ALARMS, &alarm, nullptr), 1u);
        EXPECT_EQ(drain.GetParameter(FEATURE_SILT_LEVEL, nullptr, &silt), 1u);
        EXPECT_EQ(drain.GetParameter(FEATURE_WATER_FLOW, nullptr, &water), 1u);
        EXPECT_EQ(alarm, row.alarm) << row.freeFlow;
        EXPECT_NEAR(silt, row.silt, 1e-4) << row.freeFlow;
        EXPECT_DOUBLE_EQ(water, row.water) << row.freeFlow;
    }
    uint32_t on = 9;
    EXPECT_EQ(drain.GetParameter(FEATURE_ON, &on, nullptr), 1u);
}

}  // namespace
