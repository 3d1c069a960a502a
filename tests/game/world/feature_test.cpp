// The feature base: daily windows and countdowns, power and its booking, parameters, the
// record, and what it does on its pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

// The body hooks installed in SetUp are lambdas without captures, so they record and answer
// through these file-level variables, which are reset for each test.
std::vector<uint32_t> g_shown;
uint32_t g_helpOn = 0;
char g_locationKind = 0;

// The world with its five fuse boxes as the game starts, and a body that records the messages
// features show.
class FeatureTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        AddFuseBoxes();
        // Copied before the three hooks are replaced, so that TearDown can put the whole set back.
        savedHooks = g_FeatureBodyHooks;
        g_shown.clear();
        g_helpOn = 0;
        g_locationKind = 0;
        g_FeatureBodyHooks.showMessage = [](uint32_t id) { g_shown.push_back(id); };
        g_FeatureBodyHooks.isHelpOn = [] { return g_helpOn; };
        g_FeatureBodyHooks.locationKind = [] { return g_locationKind; };
    }
    void TearDown() override
    {
        g_FeatureBodyHooks = savedHooks;
        GameTest::TearDown();
    }

    // A rainforest feature on fuse bit 1 drawing 0.01 per game second.
    CFeature* AddPump(uint32_t flags = 0, uint32_t mask = 0x01000002)
    {
        // The default mask joins circuit bit 0x01000000 with fuse bit 0x00000002. World flags of
        // 0x77000000 contain that circuit bit and 0x76000000 lack it, which is how the tests below
        // cut the pump's power.
        auto* pump = new CFeature("fbr3watpmp", flags, mask);
        pump->m_dPowerUsage = 0.01;
        g_World.AddFeature(pump);
        return pump;
    }

    static uint32_t GetInt(CFeature& f, uint32_t id)
    {
        // If the call returns 1 but writes nothing, this odd starting value shows up in the
        // caller's comparison.
        uint32_t value = 0xDEAD;
        double unused = 0.0;
        EXPECT_EQ(f.GetParameter(id, &value, &unused), 1u) << id;
        return value;
    }

    FeatureBodyHooks savedHooks{};
};

TEST_F(FeatureTest, DailyWindowsOpenBetweenTheirExclusiveEnds)
{
    struct Row {
        uint32_t activate, length, end;
        std::vector<uint32_t> open, closed;
    };
    // An end past midnight wraps: 82800 + 7200 = 90000, less 86400 is 3600. A sum of exactly 86400
    // becomes 0 for the 22:00 row, yet the whole day starting at 0 keeps 86400 as its end, which
    // sets it apart from a window of no length.
    const Row rows[] = {
        {28800, 3600, 32400, {28801, 32399}, {28800, 32400, 0}},
        // 22:00 plus two hours ends at midnight itself: open to the end of the day only.
        {79200, 7200, 0, {79201, 86399}, {79200, 0, 3599}},
        {82800, 7200, 3600, {82801, 86399, 0, 3599}, {82800, 3600}},
        {0, 86400, 86400, {1, 43200, 86399}, {0}},
        // Equal ends: open all day but at that second.
        {5000, 0, 5000, {4999, 5001, 0}, {5000}},
    };
    for (const Row& row : rows) {
        CFeature f("f", 0, 0);
        // The start is set first because the end is computed from it when the length arrives.
        EXPECT_EQ(f.SetParameter(FEATURE_TIME_ACTIVATE, row.activate, 0.0), 1u);
        EXPECT_EQ(f.SetParameter(FEATURE_DAILY_TIME_LIMIT, row.length, 0.0), 1u);
        EXPECT_EQ(f.m_dwTimeDeactivate, row.end) << row.activate;
        // The length must read back unchanged even when the end is the smaller number: 3600 +
        // 86400 - 82800 = 7200.
        EXPECT_EQ(GetInt(f, FEATURE_DAILY_TIME_LIMIT), row.length) << row.activate;
        for (uint32_t t : row.open) EXPECT_TRUE(f.IsInTimeWindow(t)) << row.activate << " " << t;
        for (uint32_t t : row.closed) EXPECT_FALSE(f.IsInTimeWindow(t)) << row.activate << " " << t;
    }
}

TEST_F(FeatureTest, TheWindowActivatesAnOnFeatureAndClosesItAgain)
{
    CFeature* pump = AddPump();
    pump->m_dwTimeActivate = 28800;
    pump->m_dwTimeDeactivate = 32400;
    // The window is judged by the timeline's time of day, so that is set as well as the time
    // passed to Update.
    g_Timeline.m_dwTimeOfDay = 30000;
    pump->Update(30000);
    EXPECT_EQ(pump->m_bActive, 0) << "an off feature is never opened by its window";

    // Ten seconds past the last Update, so the start time checked below can only have come from
    // the game clock at the moment of TurnOn.
    g_Timeline.m_dwTime = 30010;
    pump->TurnOn();
    EXPECT_EQ(pump->m_bActive, 1);
    EXPECT_EQ(pump->m_bRunning, 1);
    EXPECT_EQ(pump->m_dwTimeStarted, 30010u);

    // The end itself is already outside the window. Closing must also take the pump's 0.01 back
    // out of the world's demand.
    g_Timeline.m_dwTimeOfDay = 32400;
    pump->Update(32400);
    EXPECT_EQ(pump->m_bActive, 0);
    EXPECT_EQ(pump->m_bRunning, 0);
    EXPECT_EQ(g_World.m_dPowerDemand, 0.0);
}

TEST_F(FeatureTest, ACountdownRunsOutAndDeactivates)
{
    CFeature* pump = AddPump();
    // A new feature starts with its last update at 28800, which would lie after the times used
    // here. From 1000, the Update at 1090 uses 90 of the 100 seconds.
    pump->m_dwTimeLastUpdate = 1000;
    pump->m_dwTimeLimit = 100;
    pump->Activate();
    pump->Update(1090);
    EXPECT_EQ(pump->m_dwTimeLimit, 10u);
    EXPECT_EQ(pump->m_bActive, 1);
    // Thirty seconds pass with ten left. The unsigned count has to stop at 0, since 10 - 30 would
    // wrap to a huge limit.
    pump->Update(1120);
    EXPECT_EQ(pump->m_dwTimeLimit, 0u);
    EXPECT_EQ(pump->m_bActive, 0);
    EXPECT_EQ(pump->m_bRunning, 0);
}

TEST_F(FeatureTest, PowerStartsAndStopsRunningAndBooksTheDemandOnce)
{
    struct Row {
        const char* why;
        uint32_t mask;
        uint32_t worldFlags;
        int32_t working;
        // Running after Activate, after PowerFail, after PowerOn.
        int32_t afterActivate, afterFail, afterOn;
    };
    // In the third row the circuit bit 0x10000000 is on, so it is the missing fuse 0x00004000 that
    // keeps the pump still. In the fourth, 0x37000000 lacks 0x40000000, and the pump runs through
    // the failure because of its own always-powered bit.
    const Row rows[] = {
        {"powered", 0x01000002, 0x77000000, 1, 1, 0, 1},
        {"circuit off", 0x01000002, 0x76000000, 1, 0, 0, 0},
        {"fuse missing", 0x10004000, 0x77000000, 1, 0, 0, 0},
        {"always powered, world off", kPowerAlways | 0x01000002, 0x37000000, 1, 1, 1, 1},
        {"broken", 0x01000002, 0x77000000, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        g_World.m_dwPowerFlags = row.worldFlags;
        g_World.m_dPowerDemand = 0.0;
        CFeature* pump = AddPump(0, row.mask);
        pump->m_bWorking = row.working;
        // Being active and running are separate: activation succeeds in each row, even broken or
        // without power. Demand follows the running state, so a pump that cannot run books
        // nothing.
        pump->Activate();
        EXPECT_EQ(pump->m_bActive, 1) << row.why;
        EXPECT_EQ(pump->m_bRunning, row.afterActivate) << row.why;
        EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, row.afterActivate * 0.01) << row.why;
        g_World.PowerFail();
        EXPECT_EQ(pump->m_bRunning, row.afterFail) << row.why;
        EXPECT_EQ(pump->m_bActive, 1) << row.why;
        EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, row.afterFail * 0.01) << row.why;
        // Restored power restarts a feature that stayed active, but only if its own circuit, fuse
        // and working state allow it. The demand is booked once again, not added to an earlier
        // booking.
        g_World.PowerOn();
        EXPECT_EQ(pump->m_bRunning, row.afterOn) << row.why;
        EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, row.afterOn * 0.01) << row.why;
        // Pumps of earlier rows stay in the world. Deactivating each one keeps the next row's
        // PowerOn from starting it and adding to the demand.
        pump->Deactivate();
        EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, 0.0) << row.why;
    }
}

TEST_F(FeatureTest, ActiveWithoutPowerReadsNotRunningButItsUsage)
{
    g_World.m_dwPowerFlags = 0x76000000;  // the rainforest circuit off
    CFeature* pump = AddPump();
    pump->Activate();
    // The active parameter reports whether the pump runs, so here it reads 0 while the field is 1.
    // The malfunction parameter reads 1 for lack of circuit power, not for a broken pump.
    EXPECT_EQ(GetInt(*pump, FEATURE_ACTIVE), 0u);
    EXPECT_EQ(GetInt(*pump, FEATURE_MALFUNCTION), 1u);
    double usage = 0.0;
    EXPECT_EQ(pump->GetParameter(FEATURE_POWER_USAGE, nullptr, &usage), 1u);
    // Usage is given per hour: 0.01 * 3600 = 36. It depends on being active, so it is not zero
    // although the pump stands still.
    EXPECT_DOUBLE_EQ(usage, 36.0);

    g_World.m_dwPowerFlags = 0x77000000;
    g_World.PowerOn();
    EXPECT_EQ(GetInt(*pump, FEATURE_ACTIVE), 1u);
    EXPECT_EQ(GetInt(*pump, FEATURE_MALFUNCTION), 0u);
    pump->Deactivate();
    EXPECT_EQ(pump->GetParameter(FEATURE_POWER_USAGE, nullptr, &usage), 1u);
    EXPECT_EQ(usage, 0.0);
    // Bit 31 does not count as circuit power for the malfunction reading.
    CFeature* lamp = AddPump(0, kPowerAlways | 0x08000000);
    EXPECT_EQ(GetInt(*lamp, FEATURE_MALFUNCTION), 1u);
}

TEST_F(FeatureTest, ParametersTheBaseDoesNotAnswerChangeNothing)
{
    CFeature* pump = AddPump();
    // On, with a window covering 50000, the pump would be activated by any Update. Staying
    // inactive with its last update at 28800 therefore shows that a refused set has no side
    // effect.
    pump->m_bOn = 1;
    pump->m_dwTimeActivate = 0;
    pump->m_dwTimeDeactivate = 86400;
    g_Timeline.m_dwTime = 50000;
    g_Timeline.m_dwTimeOfDay = 50000;
    for (uint32_t id : {0u, 4u, 7u, 50u, 142u, 143u}) {
        EXPECT_EQ(pump->SetParameter(id, 1, 1.0), 0u) << id;
    }
    EXPECT_EQ(pump->m_dwTimeLastUpdate, 28800u) << "no Update ran";
    EXPECT_EQ(pump->m_bActive, 0);

    uint32_t value = 7;
    double dvalue = 7.0;
    for (uint32_t id : {0u, 4u, 29u, 141u, 143u, 1000u}) {
        EXPECT_EQ(pump->GetParameter(id, &value, &dvalue), 0u) << id;
    }
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(dvalue, 7.0);
    // An integer parameter asked for without a place to put it is refused, even though the base
    // knows the id.
    EXPECT_EQ(pump->GetParameter(FEATURE_ON, nullptr, &dvalue), 0u);

    // A set the base answers ends with an Update at the present time.
    EXPECT_EQ(pump->SetParameter(FEATURE_TIME_LIMIT, 500, 0.0), 1u);
    // This first answered set runs the Update that the refused ones did not, so the window opens
    // now as well.
    EXPECT_EQ(pump->m_dwTimeLastUpdate, 50000u);
    EXPECT_EQ(pump->m_bActive, 1);
    EXPECT_EQ(pump->SetParameter(FEATURE_ON, 0, 0.0), 1u);
    EXPECT_EQ(pump->m_bActive, 0);
    EXPECT_EQ(pump->SetParameter(FEATURE_ACTIVE, 1, 0.0), 1u);
    EXPECT_EQ(GetInt(*pump, FEATURE_ACTIVE), 1u);
    // The limit is still the full 500, although the Update after setting it spanned 21200 seconds:
    // the pump was inactive during that time.
    EXPECT_EQ(GetInt(*pump, FEATURE_TIME_LIMIT), 500u);
}

// A feature in a known state, and its record byte by byte.
TEST_F(FeatureTest, TheRecordRoundTripsAndRefusesBadInputWhole)
{
    // Fields are written directly, so nothing recomputes them: running stays 0 although active is
    // 1, and the end of the window keeps its unset value.
    CFeature f("f", 0, 0);
    f.m_bOn = 1;
    f.m_bActive = 1;
    f.m_dPowerUsage = 0.5;
    f.m_dwTimeLimit = 0x01020304;
    f.m_dwTimeActivate = 79200;
    f.m_dwTimeLastUpdate = 90000;
    plat::ByteWriter out;
    EXPECT_EQ(f.Save(out), 1u);
    // The record is 40 bytes with the low byte first. The fourth integer, at offset 12, is the
    // running state; the usage takes the eight bytes from offset 16, followed by four times of
    // four bytes.
    const std::vector<uint8_t> expected = {
        1,    0,    0,    0,    1, 0, 0,    0,    1, 0, 0, 0, 0, 0, 0, 0,  // on, working, active
        0,    0,    0,    0,    0, 0, 0xE0, 0x3F,                          // 0.5
        4,    3,    2,    1,                                               // limit
        0x60, 0x35, 0x01, 0,                                               // 79200
        0xFF, 0xFF, 0xFF, 0xFF,                                            // unset
        0x90, 0x5F, 0x01, 0,                                               // 90000
    };
    EXPECT_EQ(out.Bytes(), expected);

    CFeature fresh("g", 0, 0);
    // A nonzero demand to start from makes any change by Load visible.
    g_World.m_dPowerDemand = 3.0;
    plat::ByteReader in(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(g_World.m_dPowerDemand, 3.0) << "the world's record carries the demand";
    // Saving the loaded feature again compares the whole record at once, without checking the
    // fields one by one.
    plat::ByteWriter again;
    fresh.Save(again);
    EXPECT_EQ(again.Bytes(), expected);

    // Short, or a NaN usage: refused, nothing changed.
    std::vector<uint8_t> nan = expected;
    const double q = std::numeric_limits<double>::quiet_NaN();
    // The NaN comes after the four booleans, so a Load that stored values as it read them would
    // already have changed the feature before refusing.
    std::memcpy(nan.data() + 16, &q, 8);
    for (const std::vector<uint8_t>& bad :
         {std::vector<uint8_t>(expected.begin(), expected.end() - 1), nan}) {
        CFeature untouched("h", 0, 0);
        plat::ByteReader r(bad.data(), bad.size());
        EXPECT_EQ(untouched.Load(r), 0u);
        EXPECT_EQ(untouched.m_bOn, 0);
        // 28800 is the constructor's value; the record holds 90000.
        EXPECT_EQ(untouched.m_dwTimeLastUpdate, 28800u);
    }
    // Booleans other than 0 read as 1.
    std::vector<uint8_t> sevens = expected;
    sevens[0] = 7;
    // Only the top bit of the low byte is set, so a test of the lowest bit alone would miss it.
    // Byte 12 belongs to the running state.
    sevens[12] = 0x80;
    plat::ByteReader r(sevens.data(), sevens.size());
    CFeature loaded("k", 0, 0);
    EXPECT_EQ(loaded.Load(r), 1u);
    EXPECT_EQ(loaded.m_bOn, 1);
    EXPECT_EQ(loaded.m_bRunning, 1);
}

TEST_F(FeatureTest, DumpWritesTheBaseLines)
{
    CFeature f("fr1mist", 0, 0);
    f.m_bOn = 1;
    f.m_dPowerUsage = 0.25;
    f.Dump();
    // The whole log is compared, so the blank line before the name and the tabs count too.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "", "fr1mist", "m_bOn \t\tTRUE", "m_bWorking \t\tTRUE",
                              "m_bActive \t\tFALSE", "m_dMalfunctionProb \t\t0.000000",
                              "m_dPowerUsage \t\t0.250000", "m_dwTimeLastUpdate \t\t28800"}));
}

// A feature that records the drawing operations the base calls.
class PanelFeature : public CFeature {
public:
    using CFeature::CFeature;
    void DisplayPanel(uint32_t refreshOnly) override
    {
        // Only the call and its argument are recorded; nothing is drawn, so tests can count the
        // calls and check their order.
        g_journal.push_back("DisplayPanel(" + std::to_string(refreshOnly) + ")");
    }
    void DisplayInDistance(const char* location, uint32_t flag) override
    {
        g_journal.push_back(std::string("DisplayInDistance(") + location + "," +
                            std::to_string(flag) + ")");
    }
};

TEST_F(FeatureTest, AnUnpoweredPageOpensWithNoPowerUnlessItsMessagesNeedNone)
{
    g_World.m_dwPowerFlags = 0x76000000;
    CFeature* pump = AddPump();
    pump->DisplayPage("FBR3WATPMP");
    pump->ShowMessage(12);
    CFeature* sign = AddPump(kFeatureMessagesWithoutPower);
    sign->DisplayPage("FBR3WATPMP");
    sign->ShowMessage(12);
    CFeature* always = AddPump(0, kPowerAlways | 0x01000002);
    always->ShowMessage(13);
    g_World.m_dwPowerFlags = 0x77000000;
    pump->DisplayPage("FBR3WATPMP");
    pump->ShowMessage(14);
    // The unpowered pump gives 190 twice, once for opening the page and once in place of message
    // 12. The sign's page opens silently and its 12 gets through, as does the always-powered
    // feature's 13. With the circuit back, the pump's page adds nothing and its 14 is shown.
    EXPECT_EQ(g_shown, (std::vector<uint32_t>{190, 190, 12, 13, 14}));
}

TEST_F(FeatureTest, HealthImagesFollowTheSiteState)
{
    RecordingSite site("R1");
    g_Self.m_pSite = &site;
    // A result of 2 stands for an image the page does not have. Refusing only the requests to show
    // X images forces the feature to go on to the plain name.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
        // This page has only the plain images, not the X ones.
        if (code == kCfSetImageVisibility && b->image[0] == 'X' && b->flag1) return 2;
        return 0;
    };
    // States 1 and 2 try the X image and then its plain counterpart. States 3 and 4 have no plain
    // image to fall back on, and state 0 shows none.
    const struct {
        uint16_t state;
        std::vector<std::string> shown;
    } rows[] = {{1, {"XD", "DEAD"}}, {2, {"XH", "HEALTHY"}}, {3, {"XU"}}, {4, {"XU"}}, {0, {}}};
    for (const auto& row : rows) {
        site.m_wState = row.state;
        engine->calls.clear();
        PanelFeature f("fr1view", kFeatureSiteHealthImages, 0);
        f.DisplayPage("FR1VIEW");
        std::vector<std::string> hidden, shown;
        for (const auto& call : engine->calls) {
            if (call.code != kCfSetImageVisibility) continue;
            (call.block.flag1 ? shown : hidden).push_back(call.block.image);
        }
        // The same five images are hidden whatever the state, so none is left over from an earlier
        // one.
        EXPECT_EQ(hidden, (std::vector<std::string>{"XH", "XU", "XD", "HEALTHY", "DEAD"}));
        EXPECT_EQ(shown, row.shown) << row.state;
    }
    g_Self.m_pSite = nullptr;
    engine->calls.clear();
    PanelFeature f("fr1view", kFeatureSiteHealthImages, 0);
    f.DisplayPage("FR1VIEW");
    EXPECT_EQ(engine->Count(kCfSetImageVisibility), 0u) << "no site, no images";
}

TEST_F(FeatureTest, PageHooksDrawHideAndAskForTheSiteRefresh)
{
    RecordingSite site("R1");
    g_Self.m_pSite = &site;

    PanelFeature now("fnow", kFeatureHidesObjects | kFeatureRefreshSiteOnLeave, 0);
    now.DisplayPage("FNOW");
    now.OnPageReady("FNOW");
    ASSERT_EQ(engine->Count(kCfShowGameObjects), 1u);
    for (const auto& call : engine->calls) {
        if (call.code != kCfShowGameObjects) continue;
        // The plus sign turns the flag into a plain integer value, so the macro does not bind a
        // reference to the record's field.
        EXPECT_EQ(+call.block.flag1, 0u);
        EXPECT_EQ(+call.block.flag2, 1u);
    }
    PanelFeature later("flater", kFeaturePanelWhenReady, 0);
    later.DisplayPage("FLATER");
    later.OnPageReady("FLATER");
    // One entry per feature: each draws its panel once over the two calls, whether or not it waits
    // for the page to be ready.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"DisplayPanel(0)", "DisplayPanel(0)"}));

    EXPECT_EQ(g_bDaylightRefreshPending, 0u);
    // This feature lacks the refresh flag, so closing it leaves the request at 0. Closing the
    // other one, which has it, raises the request.
    later.ClosePage();
    EXPECT_EQ(g_bDaylightRefreshPending, 0u);
    now.ClosePage();
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);

    g_journal.clear();
    g_bDaylightRefreshPending = 0;
    // A feature that draws in the distance passes on the name of the player's site and leaves the
    // window uncleared, although it owns it.
    PanelFeature distant("fdist", kFeatureDrawsInDistance, 0);
    distant.m_bOwnsWindow = 1;
    distant.OnPageJump();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"DisplayInDistance(R1,1)"}));
    EXPECT_EQ(engine->Count(kCfClearWindow), 0u);
    later.m_bOwnsWindow = 1;
    later.OnPageJump();
    EXPECT_EQ(engine->Count(kCfClearWindow), 1u);
    // Neither feature here has the flag for refreshing on leave, so the request comes from a page
    // jump itself.
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);

    later.GoToPage();
    ASSERT_EQ(engine->Count(kCfGotoPage), 1u);
    EXPECT_EQ(std::string(engine->calls.back().block.page), "flater");
}

TEST_F(FeatureTest, EnteringAPageShowsTheRechargeOrTheHelpHint)
{
    CFeature* charger = AddPump(kFeatureRechargePoint);
    CFeature* plain = AddPump();
    g_locationKind = 'F';
    charger->OnEnterPage("FCHARGE");
    plain->OnEnterPage("FPLAIN");  // help off
    g_helpOn = 1;
    plain->OnEnterPage("FPLAIN");
    g_locationKind = 'U';
    plain->OnEnterPage("UPLAIN");
    g_World.m_dwPowerFlags = 0x76000000;
    g_locationKind = 'F';
    charger->OnEnterPage("FCHARGE");  // no power: the help hint instead
    // The charger on its powered F page gives 320 even with help off. The plain feature gives 369
    // only once help is on, and nothing at location U. Without power the charger falls back to
    // 369.
    EXPECT_EQ(g_shown, (std::vector<uint32_t>{320, 369, 369}));
}

TEST_F(FeatureTest, AnFPageOfADayNightFeatureRecomputesDaylightAtOnce)
{
    g_Timeline.m_dwTimeOfDay = 12 * 3600;
    // Night at noon is a deliberate mismatch: it lasts until something recomputes the daylight, so
    // a change of state shows that this happened.
    g_Timeline.m_wDiurnalState = kDiurnalNight;
    CFeature f("fdome", kFeatureDayNightPage, 0);
    f.OnPageReady("UDOME");
    EXPECT_EQ(g_Timeline.m_wDiurnalState, kDiurnalNight);
    f.OnPageReady("FDOME");
    EXPECT_EQ(g_Timeline.m_wDiurnalState, kDiurnalDay);
}

// Every machine asks the same question of a page it is told of: is it its own close view?
TEST_F(FeatureTest, OwnPageIsAnFPageWhateverTheCase)
{
    // Deriving from the feature makes the inherited check callable from the test.
    struct OwnPageProbe : CFeature {
        using CFeature::IsOwnPage;
    };
    // The first letter decides in either case, so a lone F is enough. An empty or null name has to
    // be answered with false, not read past its end.
    const struct {
        const char* page;
        bool own;
    } rows[] = {{"FRLIFT002", true}, {"fdome", true},   {"F", true}, {"R3", false},
                {"UDOME", false},    {"EIntro", false}, {"", false}, {nullptr, false}};
    for (const auto& row : rows)
        EXPECT_EQ(OwnPageProbe::IsOwnPage(row.page), row.own) << (row.page ? row.page : "null");
}

}  // namespace
