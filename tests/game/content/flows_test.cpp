/*
 * Checks the air flows, water flows, vents, drains and scrubbers that the world build registers,
 * by comparing chosen rows of the expected tables with the built objects. The fixture runs the
 * build steps one at a time and notes the sizes of the world's lists just before the air-flow and
 * the water-flow steps. The lookup helpers add a row number to those sizes, so they are valid only
 * after a build and for the build last run. The tests then read names, rates, links and on flags,
 * switch some groups on, or rebuild the world with a cel renamed to see how rows are dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/content/world_build.h"
#include "game/features/drain.h"
#include "game/features/lung_control.h"
#include "game/features/scrubbers.h"
#include "game/features/vent.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/air_flows.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_flows.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

// Air-flow rows count from 1 to 107, the lung rows included, so a world without lung controls
// holds fewer flows than this.
constexpr size_t kAirFlowRows = 107;
// These are rows 5 to 125: 125 - 5 + 1 = 121. The four pump flows that stand before them are not
// counted.
constexpr size_t kWaterFlowRows = 121;
// The lung flows' rows, each with the lung control it finds among the features.
const std::set<size_t> kLungRows = {63, 64, 65, 80, 81, 82, 95, 96, 97, 98, 99};
// One missing control is enough for the fixture to expect none of the lung rows, so this list and
// kLungRows have to change together.
const char* const kLungControls[] = {"fbr2lung", "fbs2lung", "fbd5lung", "fbo1lung"};

// The world built step by step, with the lists' sizes taken before the flows' operations, and a
// chance to change the world just before the air flows are built.
class FlowsTest : public WorldDataTest {
protected:
    // The base must set up the engine and the data directory first, since the build steps run
    // against both.
    void SetUp() override
    {
        WorldDataTest::SetUp();
        Build();
    }
    // The world goes before the base takes down the drive mapping and the engine, the reverse of
    // the order in SetUp.
    void TearDown() override
    {
        DestroyWorld();
        WorldDataTest::TearDown();
    }
    // Runs the build steps in their own order and stops only to take measurements. A second call
    // overwrites the recorded sizes, so a test may destroy the world and build it again. The
    // callback runs once the steps before the air flows are done, which lets a test alter what
    // those flows will look up.
    void Build(const std::function<void()>& beforeAirFlows = {})
    {
        // Steps are told apart by comparing function pointers, so the sizes are taken at the right
        // moment even if other steps are added around these two.
        for (void (*step)() : kWorldBuildSteps) {
            if (step == InitAirFlows) {
                // The change comes before the measurements, so that they describe the world the
                // air-flow step really meets, whatever the callback added, removed or renamed. An
                // empty callback is skipped, as calling an empty std::function throws.
                if (beforeAirFlows) beforeAirFlows();
                featuresBefore = g_World.m_features.size();
                airFlowsBefore = g_World.m_airflows.size();
                lungControls = LungControlsBuilt();
            }
            // By now the air-flow step has run, so the difference between this feature count and
            // featuresBefore is the number of vents it registered.
            if (step == InitWaterFlows) {
                waterFeaturesBefore = g_World.m_features.size();
                waterFlowsBefore = g_World.m_waterflows.size();
            }
            step();
        }
    }
    // Needs all four controls, each of the right class. dynamic_cast gives null both for a name
    // that is not found and for a feature of another class, so either makes the result false.
    static bool LungControlsBuilt()
    {
        return std::all_of(std::begin(kLungControls), std::end(kLungControls), [](const char* n) {
            return dynamic_cast<CLungControl*>(g_World.FindFeature(n)) != nullptr;
        });
    }
    // The lung rows are left out of the list while the world has no lung controls.
    size_t MissingLungRowsBefore(size_t row) const
    {
        // With the controls present no row is left out and nothing shifts. Without them, row 68
        // has rows 63, 64 and 65 missing before it, which gives 3, and row 100 has all eleven,
        // which gives 11.
        if (lungControls) return 0;
        return static_cast<size_t>(
            std::count_if(kLungRows.begin(), kLungRows.end(), [row](size_t r) { return r < row; }));
    }
    // Turns a row number into a list position. Row 68 is at airFlowsBefore + 67 with lung controls
    // and at airFlowsBefore + 64 without them. Only the lung rows are allowed for: if some other
    // row is dropped, later rows come out shifted, so a test that drops rows must search the list
    // instead.
    CAirFlow* AirFlow(size_t row) const
    {
        // A left-out lung row has to give null here, as its computed position would belong to the
        // next row that was built.
        if (!lungControls && kLungRows.count(row)) return nullptr;
        const size_t at = airFlowsBefore + row - 1 - MissingLungRowsBefore(row);
        return at < g_World.m_airflows.size() ? g_World.m_airflows[at] : nullptr;
    }
    // Rows 5-125 of the world's list follow the pumps' four flows.
    CWaterFlow* WaterFlow(size_t row) const
    {
        // Row 5 is the first flow the water step adds, so it maps to waterFlowsBefore itself, and
        // row 90 to waterFlowsBefore + 85.
        const size_t at = waterFlowsBefore + row - 5;
        return at < g_World.m_waterflows.size() ? g_World.m_waterflows[at] : nullptr;
    }
    // Positions are the 1-based places in the whole feature list. 186 gives the first vent, 192
    // the last, and 193 the first drain. A position past the end gives null, which a dynamic_cast
    // passes on as null for the caller to assert.
    CFeature* Feature(size_t position) const
    {
        // Features 186-210 follow the 185 the earlier operations register.
        const size_t at = featuresBefore + position - 186;
        return at < g_World.m_features.size() ? g_World.m_features[at] : nullptr;
    }
    // Null for a missing feature as well as for one that is not a vent.
    CVent* Vent(const char* name) const { return dynamic_cast<CVent*>(g_World.FindFeature(name)); }

    // These four sizes and the flag are written by Build and read by the lookups. They have no
    // meaning before the first build.
    size_t featuresBefore = 0;
    size_t airFlowsBefore = 0;
    size_t waterFeaturesBefore = 0;
    size_t waterFlowsBefore = 0;
    bool lungControls = false;
};

// The tables print their decimals to ten places; the rows hold the fractions behind them.
void ExpectPrinted(double actual, double printed)
{
    // The tolerance is relative, so tiny rates are held as tightly as large ones: for 0.025 it is
    // 2.5e-11. A printed value of 0 leaves no tolerance and must match exactly.
    EXPECT_NEAR(actual, printed, std::abs(printed) * 1e-9);
}

std::string Name(const CBiomeCel* cel)
{
    // A null end becomes an empty name, so a table comparison reports a mismatch and does not read
    // through the null pointer.
    return cel ? cel->m_szName : "";
}
std::string Name(const CWaterTank* tank)
{
    return tank ? tank->m_szName : "";
}

TEST_F(FlowsTest, AirFlowsAndVentsTakeTheirRowsInOrder)
{
    // Either 107 flows or 107 - 11 = 96. Both worlds are accepted, as the expectation follows the
    // flag recorded by the fixture.
    EXPECT_EQ(g_World.m_airflows.size() - airFlowsBefore,
              kAirFlowRows - (lungControls ? 0 : kLungRows.size()))
        << "the eleven lung flows are built only with their lung controls";

    const char* const vents[] = {"fr7vent",  "fr6vent",  "fs8vent", "fs5vent",
                                 "fdbvent1", "fdbvent2", "fovent"};
    // Fatal, because the loop below takes positions 186 to 192 for granted and would otherwise
    // read drains as vents.
    ASSERT_EQ(waterFeaturesBefore - featuresBefore, std::size(vents));
    for (size_t i = 0; i < std::size(vents); ++i) {
        CFeature* feature = Feature(186 + i);
        // The cast must succeed before the name is read, as Feature returns null past the end of
        // the list.
        ASSERT_NE(dynamic_cast<CVent*>(feature), nullptr) << vents[i];
        EXPECT_STREQ(feature->m_szName, vents[i]);
        EXPECT_EQ(feature->m_dwPowerMask, 0x80000000u) << vents[i];
    }

    // A null vent means the flow feeds none, and master 0 means it follows no other flow, which is
    // free to use because rows start at 1. The share is kept apart from the vent: row 68 names
    // fs8vent with share 0, row 73 names the same vent with share 1.
    struct Row {
        size_t row;
        const char* from;
        const char* to;
        uint16_t id;
        double rate;
        int32_t twoWay;
        double wind;
        const char* vent;
        double ventShare;
        size_t master;
    };
    const Row rows[] = {
        {1, "R1", "R7", 41, 1.0, 1, 0.0, nullptr, 0.0, 0},
        {33, "DB1", "DB3", 44, 0.3, 1, 0.0, nullptr, 0.0, 0},
        {37, "CE", "DB5", 44, 0.3, 1, 0.0, nullptr, 0.0, 0},
        {45, "CE", "BD", 70, 1.0, 1, 0.0, nullptr, 0.0, 0},
        {46, "TRF", "R4", 5, 1.0, 0, 3.3, nullptr, 0.0, 0},
        {48, "R5", "R6", 5, 0.5, 0, 1.6, nullptr, 0.0, 46},
        {52, "R6", "TRF", 5, 0.5, 0, 0.0, "fr6vent", 1.0, 46},
        {62, "R8", "R7", 7, 0.5, 0, 2.0, nullptr, 0.0, 58},
        {65, "TRF", "R6", 2101, 0.5, 0, 0.0, "fr6vent", 4.0, 0},
        {68, "S8", "TS", 11, 0.5, 0, 2.0, "fs8vent", 0.0, 66},
        {73, "S5", "TS", 12, 1.0, 0, 2.0, "fs8vent", 1.0, 71},
        {94, "DB1", "TDB", 10, 0.5, 0, 2.0, "fdbvent1", 1.0, 89},
        {99, "TO", "O1", 2105, 1.0, 0, 0.0, "fovent", 4.0, 0},
        {100, "TO", "O1", 3103, 1.0, 0, 0.0, nullptr, 0.0, 0},
        {101, "O1", "TO", 3103, 1.0, 0, 2.0, nullptr, 0.0, 100},
        {107, "TO2S6", "O1", 55, 1.0, 1, 0.0, nullptr, 0.0, 0},
    };
    // Rates, winds and shares are compared exactly, since the values expected here are written out
    // in full, unlike the rounded decimals of the water rows.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        CAirFlow* flow = AirFlow(row.row);
        // Skipping comes before the null check: without lung controls rows 65 and 99 have no flow,
        // and the assertion would end the test there.
        if (!lungControls && kLungRows.count(row.row)) continue;
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(Name(flow->m_pFrom), row.from);
        EXPECT_EQ(Name(flow->m_pTo), row.to);
        EXPECT_EQ(flow->m_wId, row.id);
        EXPECT_EQ(flow->m_dRate, row.rate);
        EXPECT_EQ(flow->m_bTwoWay, row.twoWay);
        EXPECT_EQ(flow->m_dWindSpeed, row.wind);
        EXPECT_EQ(flow->m_pVent, row.vent ? Vent(row.vent) : nullptr);
        EXPECT_EQ(flow->m_dVentShare, row.ventShare);
        // The master is looked up by row through the same helper, so it is shifted in the same
        // way. Without lung controls, row 68's master, row 66, is found at airFlowsBefore + 62.
        EXPECT_EQ(flow->m_pMasterFlow, row.master ? AirFlow(row.master) : nullptr);
    }
    // Each kind through its own factory.
    EXPECT_NE(dynamic_cast<CSoilBedFlow*>(AirFlow(46)), nullptr);
    // Rows 46 and 89 are also masters in the table above, named by rows 48, 52 and 94.
    EXPECT_NE(dynamic_cast<CSoilBedFlow*>(AirFlow(89)), nullptr);
    EXPECT_NE(dynamic_cast<CBubbleFlow*>(AirFlow(100)), nullptr);
    const CAirFlow* duct = AirFlow(101);
    ASSERT_NE(duct, nullptr);
    // typeid asks for the exact class. A dynamic_cast to the base would also accept a bubble,
    // soil-bed or lung flow.
    EXPECT_EQ(typeid(*duct), typeid(CAirFlow));
    if (lungControls) {
        auto* lung = dynamic_cast<CLungAirFlow*>(AirFlow(97));
        ASSERT_NE(lung, nullptr);
        EXPECT_EQ(lung->m_pLungControl, g_World.FindFeature("fbd5lung"));
    }
}

TEST_F(FlowsTest, OnlyTheExchangesAndOnePassageBlowAtStartAndFanGroupsFeedTheirVents)
{
    size_t on = 0;
    // Starts at the recorded size so that only flows added by the air-flow step are judged.
    for (size_t i = airFlowsBefore; i < g_World.m_airflows.size(); ++i) {
        const CAirFlow* flow = g_World.m_airflows[i];
        const bool exchange = flow->m_wId == 41 || flow->m_wId == 42 || flow->m_wId == 44;
        EXPECT_EQ(flow->m_bOn != 0, exchange || flow->m_wId == 52)
            << Name(flow->m_pFrom) << "-" << Name(flow->m_pTo) << " " << flow->m_wId;
        on += flow->m_bOn ? 1 : 0;
    }
    // The loop only ties each flow's state to its id, so it would still pass if a running flow
    // were missing or doubled. The total catches that.
    EXPECT_EQ(on, 45u);
    EXPECT_EQ(Name(AirFlow(104)->m_pFrom), "TDB1R10");
    EXPECT_TRUE(AirFlow(104)->m_bOn);
    for (const char* name : {"fr7vent", "fr6vent", "fs8vent", "fs5vent"}) {
        EXPECT_EQ(Vent(name)->m_dTargetAirFlow, 0.0) << name;
    }

    // Read before the group is switched on, because the check below is on the increase: row 46
    // blows into R4 at 3.3, and whatever wind the cel already had must stay.
    const double r4Wind = g_World.FindBiomeCel("R4")->m_dWindSpeed;
    g_World.SetAirFlowsOn(5, 1);
    // Rows 46 to 53 come before the first lung row, so these positions are the same in both kinds
    // of world. Row 53 shows where the group ends.
    for (size_t row = 46; row <= 52; ++row) EXPECT_TRUE(AirFlow(row)->m_bOn) << row;
    EXPECT_FALSE(AirFlow(53)->m_bOn);
    EXPECT_DOUBLE_EQ(g_World.FindBiomeCel("R4")->m_dWindSpeed, r4Wind + 3.3);
    EXPECT_EQ(Vent("fr7vent")->m_dTargetAirFlow, 1.0);
    // Row 52 names fr6vent with share 1.0 and has a rate of 0.5: the target expected is the share,
    // not the rate.
    EXPECT_EQ(Vent("fr6vent")->m_dTargetAirFlow, 1.0);

    // Group 11's ducts name both savannah vents with no share; group 12's feeds fs8vent.
    g_World.SetAirFlowsOn(11, 1);
    EXPECT_EQ(Vent("fs8vent")->m_dTargetAirFlow, 0.0);
    EXPECT_EQ(Vent("fs5vent")->m_dTargetAirFlow, 0.0);
    // Group 11 is still on here, so the target of 1.0 shows what group 12 adds on top of it.
    // fs5vent stays at 0 through both.
    g_World.SetAirFlowsOn(12, 1);
    EXPECT_EQ(Vent("fs8vent")->m_dTargetAirFlow, 1.0);
    EXPECT_EQ(Vent("fs5vent")->m_dTargetAirFlow, 0.0);
}

TEST_F(FlowsTest, WaterFlowsTakeTheirRowsWithADrainAndScrubberAfterEachDeepToSubFlow)
{
    // Fatal, since the row lookups below depend on a complete list: one dropped row would move
    // every later one.
    ASSERT_EQ(g_World.m_waterflows.size() - waterFlowsBefore, kWaterFlowRows);

    struct Row {
        size_t row;
        const char* from;
        const char* to;
        uint16_t id;
        double magnitude;
        int32_t on;
        double clogRate;
        double purity;
        int32_t proportional;
    };
    // Rows 8 and 101 have a clog rate and also a drain and scrubber further down. Row 85 joins a
    // deep tank to a sub-soil tank as well, but has no clog rate and is not among the drained
    // rows.
    const Row rows[] = {
        {5, "R1TANK", "RFDEEP1", 100, 0.008333333333, 1, 0.0, 0.2, 1},
        {8, "RFDEEP1", "RFSUB1", 100, 0.025, 1, 1.157407407e-06, 0.2, 1},
        {47, "RFTANK", "RFCLEAN", 3200, 0.0625, 0, 0.0, 0.7, 0},
        {48, "RFCOND", "RFPURE", 3201, 0.004166666667, 0, 0.0, 1.0, 0},
        {85, "ODEEP1", "OSUB1", 200, 0.025, 1, 0.0, 0.2, 1},
        {90, "ocean", "TIDE", 3101, 0.1739130435, 1, 0.0, -1.0, 0},
        {93, "OCOND", "PHPURE", 3208, 0.004166666667, 0, 0.0, 1.0, 0},
        {101, "DBDEEP2", "DBSUB2", 250, 0.01666666667, 1, 1.157407407e-06, 0.2, 1},
        {125, "DBCOND", "DBPURE", 3207, 0.004166666667, 0, 0.0, 1.0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        CWaterFlow* flow = WaterFlow(row.row);
        ASSERT_NE(flow, nullptr);
        // The exact class matters, as a rain or an evaporation is a water flow too and would pass
        // a dynamic_cast.
        EXPECT_EQ(typeid(*flow), typeid(CWaterFlow));
        EXPECT_EQ(Name(flow->m_pFrom), row.from);
        EXPECT_EQ(Name(flow->m_pTo), row.to);
        EXPECT_EQ(flow->m_wId, row.id);
        ExpectPrinted(flow->m_dMag, row.magnitude);
        EXPECT_EQ(flow->m_bOn, row.on);
        ExpectPrinted(flow->m_dClogRate, row.clogRate);
        EXPECT_EQ(flow->m_dPurity, row.purity);
        EXPECT_EQ(flow->m_bProportional, row.proportional);
    }
    // The name was matched in the loop. This makes sure it is the world's own ocean tank and not
    // another tank called the same.
    EXPECT_EQ(WaterFlow(90)->m_pFrom, g_World.m_pOcean);

    // Serves both tables below. The rate is compared with the flow's magnitude, and the humidity
    // rate is read only for rains, so the zeros in the evaporation rows are never compared.
    struct Cel {
        size_t row;
        const char* from;
        const char* to;
        const char* cel;
        uint16_t id;
        double rate;
        double humidityRate;
    };
    const Cel evaporations[] = {{20, "R1TANK", "RFCOND", "R1", 6000, 4.166666667e-05, 0.0},
                                {87, "ocean", "OCOND", "O1", 6018, 0.0004166666667, 0.0},
                                {115, "CETANK", "DBCOND", "CE", 6026, 4.166666667e-05, 0.0}};
    const Cel rains[] = {{29, "RFCLEAN", "R1TANK", "R1", 101, 0.04166666667, 0.006944444444},
                         {46, "RFCLEAN", "R9TANK", "R9", 106, 0.0004166666667, 0.02777777778},
                         {81, "SCLEAN", "S9TANK", "S9", 153, 0.04166666667, 0.001388888889},
                         {89, "OCLEAN", "ocean", "O1", 201, 0.0025, 0.0},
                         {123, "DBCLEAN", "CETANK", "CE", 253, 0.04166666667, 0.006944444444}};
    // Spans let arrays of three and five rows go through one loop. The flag beside each picks the
    // class to cast to and the expected state: evaporations start on, rains start off.
    for (const auto& [table, evaporation] : {std::pair{std::span<const Cel>(evaporations), true},
                                             std::pair{std::span<const Cel>(rains), false}}) {
        for (const Cel& row : table) {
            SCOPED_TRACE(row.row);
            CWaterFlow* flow = WaterFlow(row.row);
            ASSERT_NE(flow, nullptr);
            const CBiomeCel* cel = nullptr;
            if (evaporation) {
                // The cel pointer belongs to the two derived classes and not to the flow they
                // share, so it has to be fetched after the cast, separately in each branch.
                auto* evaporating = dynamic_cast<CEvaporation*>(flow);
                ASSERT_NE(evaporating, nullptr);
                cel = evaporating->m_pCel;
            } else {
                auto* rain = dynamic_cast<CRain*>(flow);
                ASSERT_NE(rain, nullptr);
                cel = rain->m_pCel;
                ExpectPrinted(rain->m_dHumidityRate, row.humidityRate);
            }
            EXPECT_EQ(Name(flow->m_pFrom), row.from);
            EXPECT_EQ(Name(flow->m_pTo), row.to);
            EXPECT_EQ(Name(cel), row.cel);
            EXPECT_EQ(flow->m_wId, row.id);
            ExpectPrinted(flow->m_dMag, row.rate);
            EXPECT_EQ(flow->m_bOn, evaporation ? 1 : 0);
        }
    }

    // Features 193-210: a drain and a scrubber over each deep-to-sub-soil flow, right after the
    // vents.
    ASSERT_EQ(g_World.m_features.size() - waterFeaturesBefore, 18u);
    EXPECT_EQ(waterFeaturesBefore, featuresBefore + 7);
    // The flow at index i goes with the drain and the scrubber at the same index, so these three
    // lists must keep the same length and order.
    const size_t flowRows[] = {8, 13, 18, 52, 57, 62, 97, 101, 106};
    const char* const drains[] = {"fbrdrain3", "fbrdrain2", "fbrdrain1", "fbsdrain1", "fbsdrain2",
                                  "fbsdrain3", "fbddrain1", "fbddrain2", "fbddrain3"};
    const char* const scrubbers[] = {"fbr1scrub", "fbr2scrub", "fbr5scrub",
                                     "fbs5scrub", "fbs3scrub", "fbs2scrub",
                                     "fbd1scrub", "fbd4scrub", "fbd5scrub"};
    // One mask serves three neighbouring flows. Index 4, row 57, gives 4 / 3 = 1 and so 0x2000000.
    // The scrubber's mask has the lowest bit set as well.
    const uint32_t masks[] = {0x1000000, 0x2000000, 0x8000000};
    for (size_t i = 0; i < std::size(flowRows); ++i) {
        SCOPED_TRACE(drains[i]);
        CWaterFlow* flow = WaterFlow(flowRows[i]);
        EXPECT_NE(std::strstr(flow->m_pFrom->m_szName, "DEEP"), nullptr);
        EXPECT_NE(std::strstr(flow->m_pTo->m_szName, "SUB"), nullptr);
        // Drains and scrubbers alternate, so a pair takes two positions. Index 0 gives 193 and
        // 194, index 8 gives 209 and 210, the end of the list.
        auto* drain = dynamic_cast<CDrain*>(Feature(193 + 2 * i));
        auto* scrubber = dynamic_cast<CScrubber*>(Feature(194 + 2 * i));
        ASSERT_NE(drain, nullptr);
        ASSERT_NE(scrubber, nullptr);
        EXPECT_STREQ(drain->m_szName, drains[i]);
        EXPECT_STREQ(scrubber->m_szName, scrubbers[i]);
        EXPECT_EQ(drain->m_pFlow, flow);
        EXPECT_EQ(scrubber->m_pFlow, flow);
        EXPECT_EQ(drain->m_dwPowerMask, masks[i / 3]);
        EXPECT_EQ(scrubber->m_dwPowerMask, masks[i / 3] | 0x1u);
    }
}

TEST_F(FlowsTest, RainsFallOnTheirCelsTheTideRunsAndThePurifiersWait)
{
    // Which cels each switch id reaches, and into which tank.
    const auto reached = [this](uint16_t id) {
        // A set drops repeats and order, so this tells where an id reaches and not how many rains
        // do it.
        std::set<std::string> cels;
        for (size_t i = waterFlowsBefore; i < g_World.m_waterflows.size(); ++i) {
            auto* rain = dynamic_cast<CRain*>(g_World.m_waterflows[i]);
            if (!rain || rain->m_wId != id) continue;
            // These checks sit in a lambda that returns a value, where the fatal ASSERT forms
            // cannot be used, as they return nothing.
            EXPECT_FALSE(rain->m_bOn) << id;
            const std::string tank = Name(rain->m_pTo);
            // A rain normally ends in its own cel's tank. The ocean is the other tank allowed, and
            // id 201 uses both for O1.
            EXPECT_TRUE(rain->m_pTo == rain->m_pCel->m_pWaterTank ||
                        rain->m_pTo == g_World.m_pOcean)
                << tank;
            cels.insert(Name(rain->m_pCel) + ":" + tank);
        }
        return cels;
    };
    EXPECT_EQ(reached(151), (std::set<std::string>{"S1:S1TANK", "S2:S2TANK", "S4:S4TANK"}));
    EXPECT_EQ(reached(104), (std::set<std::string>{"R1:R1TANK", "R2:R2TANK", "R4:R4TANK"}));
    EXPECT_EQ(reached(201), (std::set<std::string>{"O1:O1TANK", "O1:ocean"}));

    // The pumps' flows lie before this start and are left out. The failure message adds 5 to turn
    // the offset back into a row number.
    for (size_t i = waterFlowsBefore; i < g_World.m_waterflows.size(); ++i) {
        const CWaterFlow* flow = g_World.m_waterflows[i];
        // The drainage, the evaporations and the tide run; rain, mist and purifiers wait.
        const std::set<uint16_t> running = {100, 150, 200, 250, 3101};
        const bool evaporation = dynamic_cast<const CEvaporation*>(flow) != nullptr;
        EXPECT_EQ(flow->m_bOn != 0, evaporation || running.count(flow->m_wId) != 0)
            << i - waterFlowsBefore + 5;
    }
}

TEST_F(FlowsTest, ACelRenamedBeforeTheAirFlowsDropsTheFlowsNamingItAndMarksTheWorld)
{
    // SetUp has already built a world, which has to go before the steps run a second time. The
    // recorded calls are cleared with it, so that the log below comes from the second build.
    DestroyWorld();
    engine->calls.clear();
    // The cels exist by the time the callback runs. Changing only the name leaves the cel in the
    // world, so what fails is the lookup by name.
    Build([] { std::strcpy(g_World.FindBiomeCel("R5")->m_szName, "R5X"); });

    std::vector<std::string> celMisses;
    for (const std::string& line : LogLines()) {
        // rfind with position 0 is a test for a prefix. Lines from other parts of the build, which
        // may also ask for the renamed cel, are not counted.
        if (line.rfind("CAirFlow ", 0) == 0) celMisses.push_back(line);
    }
    // Rows 7, 8, 9, 47 and 48 name R5.
    EXPECT_EQ(celMisses, std::vector<std::string>(5, "CAirFlow constructor - can't find cel R5"));
    // The two deductions do not overlap, as none of the five rows naming R5 is a lung row. That
    // leaves 102 flows, or 91 without lung controls.
    const size_t built = kAirFlowRows - 5 - (lungControls ? 0 : kLungRows.size());
    EXPECT_EQ(g_World.m_airflows.size() - airFlowsBefore, built);
    // Both figures count the whole list, flows present before the step included. The second one is
    // the full 107 rows even when lung controls are absent.
    const std::string shortfall = "World build: air flows has " +
                                  std::to_string(airFlowsBefore + built) + " of " +
                                  std::to_string(airFlowsBefore + kAirFlowRows);
    const auto lines = LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), shortfall), lines.end()) << shortfall;
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("pointer = NULL"), std::string::npos)
            << "a dropped row registers nothing";
    }
    // Searches the list directly, since the row lookups no longer hold once rows have been
    // dropped.
    for (const CAirFlow* flow : g_World.m_airflows) {
        EXPECT_NE(Name(flow->m_pFrom), "R5X");
        EXPECT_NE(Name(flow->m_pTo), "R5X");
    }
    // The vents stay; R5's flows leave the fan circuit's others standing.
    EXPECT_EQ(g_World.m_features.size() - featuresBefore, 25u);
}

}  // namespace
