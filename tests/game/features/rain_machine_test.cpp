// Rain machines: the button, the daily window, a dry or missing tank, the water source and its
// record, the first rain's milestone and the running images of the machine's page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/features/rain_machine.h"
#include "game/simulation/water_tank.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"

namespace {

// The tank is handed to g_World and not deleted here; the returned pointer lets a test change its
// volume later.
CWaterTank* AddFeedTank(const char* name, double fillPercent)
{
    auto* tank = new CWaterTank(name, 1, 10.0, fillPercent, 10.0, 8.0, 0.0, 26.0, 0.7);
    g_World.AddWaterTank(tank);
    return tank;
}

// The machine, the water flow and the local effect share the id 101, which is how a switch of the
// machine reaches the other two. They write to g_journal in call order, so the tests can check the
// sequence as well as the calls.
class RainMachineTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        g_Timeline.m_dwTimeOfDay = 40000;  // inside the 10:00 to 14:00 window
        // Both tanks have to be in the world before the machine is built, because its constructor
        // looks them up by name and keeps a null source when it finds none.
        clean = AddFeedTank("RFCLEAN", 50.0);
        cond = AddFeedTank("RFCOND", 50.0);
        flow = new RecordingWaterFlow("rain", 101);
        g_World.AddWaterFlow(flow);
        g_World.AddLocalFX(new RecordingLocalFX("rainfx", 101));
        // The links are global, so the whole set is saved here and put back in TearDown; only
        // SetMilestone is replaced, to write its bits to the journal.
        savedLinks = g_ProgressLinks;
        g_ProgressLinks.SetMilestone = [](uint32_t bits) {
            g_journal.push_back("milestone " + std::to_string(bits));
        };
        rain = Add("fr1rain");
        Reset();
    }
    void TearDown() override
    {
        g_ProgressLinks = savedLinks;
        MachineTest::TearDown();
    }
    CRainMachine* Add(const char* name, const char* cleanTank = "RFCLEAN")
    {
        auto* machine = new CRainMachine(name, 0x8, 0x1000000, cleanTank, "RFCOND", 101);
        g_World.AddFeature(machine);
        return machine;
    }

    CWaterTank *clean = nullptr, *cond = nullptr;
    RecordingWaterFlow* flow = nullptr;
    CRainMachine* rain = nullptr;
    ProgressLinks savedLinks;
};

TEST_F(RainMachineTest, TheButtonStopsARunningMachineForGoodAndThenRunsItAllDay)
{
    // The constructor adds bits of its own to what Add passes: 0x8 becomes 0x208, and the power
    // mask 0x1000000 becomes 0x1000004.
    EXPECT_EQ(rain->m_dwFlags, 0x208u);
    EXPECT_EQ(rain->m_dwPowerMask, 0x1000004u);
    EXPECT_EQ(rain->m_bOn, 0);
    rain->TurnOn();
    ASSERT_EQ(rain->m_bRunning, 1);
    // The world's demand is kept as 2/3600 while the machine runs, hence the factor.
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand * 3600.0, 2.0);
    EXPECT_EQ(JournalOf("rain"), (Names{"rain SetOn(1)", "rainfx StartById(101)"}));

    Reset();
    EXPECT_EQ(rain->OnButton("bActive"), 1u);
    EXPECT_EQ(Sounds(), Names{"sounds\\features\\rainoff.wav"});
    EXPECT_EQ(rain->m_bOn, 0);
    EXPECT_EQ(rain->m_bRunning, 0);
    EXPECT_EQ(JournalOf("rain"), (Names{"rain SetOn(0)", "rainfx StopById(101)"}));
    // Off for good: the window no longer starts it.
    rain->Update(kNow + 60);
    EXPECT_EQ(rain->m_bRunning, 0);

    Reset();
    // 70000 seconds is 19:26:40. The button opens the window to 0 to 86400, so the machine starts
    // even at this hour; the changed case of the name shows that the match ignores case.
    g_Timeline.m_dwTimeOfDay = 70000;  // past the window
    EXPECT_EQ(rain->OnButton("BACTIVE"), 1u);
    EXPECT_EQ(Sounds(), Names{"sounds\\features\\rainon.wav"});
    EXPECT_EQ(rain->m_dwTimeActivate, 0u);
    EXPECT_EQ(rain->m_dwTimeDeactivate, 86400u);
    EXPECT_EQ(rain->m_bOn, 1);
    EXPECT_EQ(rain->m_bRunning, 1);
    EXPECT_EQ(JournalOf("rain"), (Names{"rain SetOn(1)", "rainfx StartById(101)"}));
}

TEST_F(RainMachineTest, ADryOrMissingTankStopsItAtTheNextUpdateAndSaysNoWater)
{
    CRainMachine* orphan = Add("fs2rain", "NOTANK");
    // An unknown tank name does not stop construction: the source stays null, and one log line and
    // one debug trace report it.
    EXPECT_EQ(orphan->m_pSource, nullptr);
    EXPECT_EQ(LogLines(), (Names{"VivaGame.dll: CRainMachine::CRainMachine m_pOsmTank = NULL, "
                                 "tank name NOTANK"}));
    EXPECT_EQ(engine->Count(kCfDebugTrace), 1u);

    // Without a tank it has nothing to draw: switched on, it stops at once.
    orphan->TurnOn();
    // m_bOn is the switch and m_bRunning the actual state, so a machine without water can be on
    // and still not run.
    EXPECT_EQ(orphan->m_bOn, 1);
    EXPECT_EQ(orphan->m_bRunning, 0);
    orphan->ShowMessage(0);
    EXPECT_EQ(JournalOf("message"), Names{"message 191"});

    rain->TurnOn();
    ASSERT_EQ(rain->m_bRunning, 1);
    // Exactly 0.01 is still enough to run on and brings no message; 0.0099 below is the first
    // value tried that stops it.
    clean->m_dWaterVol = 0.01;
    rain->Update(kNow + 10);
    EXPECT_EQ(rain->m_bRunning, 1);
    g_journal.clear();
    rain->ShowMessage(0);
    EXPECT_TRUE(JournalOf("message").empty());
    clean->m_dWaterVol = 0.0099;
    rain->Update(kNow + 20);
    EXPECT_EQ(rain->m_bActive, 0);
    EXPECT_EQ(rain->m_bRunning, 0);
    g_journal.clear();
    rain->ShowMessage(0);
    EXPECT_EQ(JournalOf("message"), Names{"message 191"});
}

TEST_F(RainMachineTest, StoppingTheFirstRainforestRainReachesTheFirstMilestone)
{
    CRainMachine* other = Add("fr6rain");
    // Both machines run and stop in turn, yet the journal ends with a single entry: the second one
    // adds no milestone.
    for (CRainMachine* machine : {rain, other}) {
        machine->TurnOn();
        ASSERT_EQ(machine->m_bRunning, 1);
        machine->TurnOff();
    }
    EXPECT_EQ(JournalOf("milestone"), Names{"milestone 1"});
}

TEST_F(RainMachineTest, TheSourceMovesTheRainFlowsAndIsKeptInTheRecord)
{
    uint32_t source = 0;
    ASSERT_EQ(rain->GetParameter(FEATURE_WATER_SOURCE, &source, nullptr), 1u);
    // 96 stands for the first tank given to the constructor and 97 for the second; setting the
    // source also repoints the flow, so that the rain drains the chosen tank.
    EXPECT_EQ(source, 96u);
    EXPECT_EQ(rain->SetParameter(FEATURE_WATER_SOURCE, 97, 0.0), 1u);
    EXPECT_EQ(rain->m_pSource, cond);
    EXPECT_EQ(flow->m_pFrom, cond);

    const std::vector<uint8_t> record = SaveOf(*rain);
    ASSERT_EQ(record.size(), 44u);
    // The source code is the record's last field, bytes 40 to 43 of 44.
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 97u);

    CRainMachine* fresh = Add("fr1rain");
    // Moved back to the other tank on purpose: the flow already pointed at cond, and without this
    // the check after loading would pass even if the load left it alone.
    flow->m_pFrom = clean;
    ASSERT_EQ(LoadInto(*fresh, record), 1u);
    EXPECT_EQ(fresh->m_pSource, cond);
    EXPECT_EQ(flow->m_pFrom, cond);
    EXPECT_EQ(SaveOf(*fresh), record);

    // A source other than the pair's codes, or a short record: refused, nothing changed.
    std::vector<uint8_t> bad = record;
    // Changes the low byte of the stored 97, giving 98, one past the pair; the second bad record
    // is one byte short at 43. The final comparison shows that neither refusal touched the
    // machine.
    bad[40] = 98;
    EXPECT_EQ(LoadInto(*fresh, bad), 0u);
    bad = record;
    bad.resize(43);
    EXPECT_EQ(LoadInto(*fresh, bad), 0u);
    EXPECT_EQ(SaveOf(*fresh), record);
}

TEST_F(RainMachineTest, ThePanelShowsTheRunningImageForTheSitesState)
{
    RecordingSite site("r1site");
    g_Self.m_pSite = &site;
    rain->TurnOn();
    // The page has no image "active": the site's own running image stands in.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* block) -> uint32_t {
        return code == kCfSetImageVisibility && block && block->flag1 &&
               std::strcmp(block->image, "active") == 0;
    };
    const struct {
        uint16_t state;
        Names shown;
    } rows[] = {{1, {"active", "dActive"}},
                {2, {"active", "hActive"}},
                {4, {"active", "uActive"}},
                {0, {"active"}}};
    for (const auto& row : rows) {
        site.m_wState = row.state;
        Reset();
        rain->DisplayPanel(1);
        Names shown;
        // Searching for "ctive" catches both "active" and "dActive" whatever the case of the A,
        // and leaves out other images the panel shows.
        for (const std::string& name : Shown())
            if (name.find("ctive") != std::string::npos) shown.push_back(name);
        EXPECT_EQ(shown, row.shown) << row.state;
        EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    }

    // Seen from elsewhere, "hActive" alone says whether it runs.
    rain->m_dwFlags &= ~0x8u;
    // The machine still runs from the rows above, so the first pass turns on one that is already
    // on; the second hides the image again. Neither pass redraws the window.
    for (int32_t on : {1, 0}) {
        Reset();
        on ? rain->TurnOn() : rain->TurnOff();
        rain->DisplayPanel(0);
        EXPECT_EQ(Named(kCfSetImageVisibility, static_cast<uint32_t>(on)), Names{"hActive"});
        EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);
    }
    // The site is a local of this test, so the global must let go of it before it is destroyed.
    g_Self.m_pSite = nullptr;
}

}  // namespace
