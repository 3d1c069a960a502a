// The gate that any offered object opens, the air hatches and their flows, and the rock that a
// strong player lifts under the club's lights; with the gate's and the hatch's records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/body/self.h"
#include "game/features/box.h"
#include "game/features/gate.h"
#include "game/features/hatch.h"
#include "game/features/rock_lights.h"
#include "game/simulation/biome.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/machine_test.h"

namespace {

// The shared fixture puts the player at one recording site, CE10, which belongs to a bare club
// biome. The gate tests use it through an alias, the hatch and rock fixtures build on it, and the
// last test uses it directly.
class SiteDeviceTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // The site is a plain heap object handed to g_World by pointer; the fixture keeps its own
        // pointer only to change the site's state and never deletes it.
        site = new RecordingSite("CE10", &club);
        g_World.AddSite(site);
        g_Self.m_pSite = site;
    }
    void TearDown() override
    {
        // The player's site pointer is dropped before the base teardown, so that g_Self does not
        // carry a site from this test into the next one.
        g_Self.m_pSite = nullptr;
        MachineTest::TearDown();
    }
    // Sets only the player's location name, at most 11 characters plus the terminator, and leaves
    // m_pSite at CE10. The two can therefore differ, as when a hatch test stands at T1.
    void At(const char* location) { std::snprintf(g_Self.m_szLocation, 12, "%s", location); }

    CBiome club;
    RecordingSite* site = nullptr;
};

// --- The gate ---------------------------------------------------------------------------------

using GateTest = SiteDeviceTest;

TEST_F(GateTest, ALockedGateRattlesAndAnyObjectOpensItWhichAFlaggedGateUsesUp)
{
    CGate gate("fdb9gate", 0x4, "fdb9gate", "gateclosed", "js_ce3");
    // The constructor adds bits of its own to the flags it is given: 0x4 becomes 0x424, so 0x420
    // is added.
    EXPECT_EQ(gate.m_dwFlags, 0x424u);
    EXPECT_EQ(gate.m_dwPowerMask, kPowerAlways);
    // Its page carries the lock, where anything may be offered; elsewhere a click says nothing.
    PageControls controls;
    gate.DeclareControls(controls);
    const PageControl* lock = FindControl(controls, "fdb9gate", "yLock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->kind, ControlKind::kUseTarget);
    EXPECT_EQ(lock->fits, "*");
    EXPECT_EQ(gate.OnButton("fdb9gate"), 1u);
    EXPECT_TRUE(Sounds().empty());
    // The control is declared as yLock but pressed here as YLOCK, so the gate must match button
    // names without regard to case.
    EXPECT_EQ(gate.OnButton("YLOCK"), 1u);
    EXPECT_EQ(Sounds(), Names{"sounds\\features\\rattle.wav"});
    EXPECT_EQ(g_journal, Names{"message 217"});

    // The gate's own flag 0x4 decides, whatever the object's flags say: the metal apple
    // (0x80000000) and the canteen (0x1006).
    struct Case {
        uint32_t gateFlags;
        const char* object;
        uint32_t objectFlags;
        size_t removed;
    };
    // Both objects open both gates. The outcomes differ only in whether the object is used up:
    // gate flag 0x4 removes it, and gate flag 0 leaves it with the player.
    for (const Case c : {Case{0x4, "apple", 0x80000000, 1}, Case{0x4, "canteen", 0x1006, 1},
                         Case{0x0, "apple", 0x80000000, 0}, Case{0x0, "canteen", 0x1006, 0}}) {
        SCOPED_TRACE(std::string(c.object) + " at gate flags " + std::to_string(c.gateFlags));
        CGate fresh("fdb9gate", c.gateFlags, "fdb9gate", "gateclosed", "js_ce3");
        CGameObj object(c.object, 0, c.objectFlags, 0.2);
        // Clearing the records after both objects are built means that the checks below see only
        // what OnApply itself does.
        Reset();
        // Only the lock takes it.
        fresh.OnApply(&object, "fdb9gate");
        EXPECT_EQ(fresh.m_bOpen, 0);
        EXPECT_TRUE(engine->calls.empty());
        fresh.OnApply(&object, "YLOCK");
        EXPECT_EQ(fresh.m_bOpen, 1);
        // A used-up object must be removed through the engine and also marked as no longer
        // existing. A kept one sees neither, so the two checks have to agree.
        EXPECT_EQ(engine->Count(kCfRemoveGameObject), c.removed);
        EXPECT_EQ(object.m_bExists, c.removed ? 0 : 1);
        EXPECT_EQ(Actions(), Names{"fCrossfade"});
        EXPECT_EQ(Sounds(), Names{"sounds\\features\\apple.wav"});
        EXPECT_EQ(Shown(), Names{"arm"});
        EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
        // Open, it no longer rattles.
        Reset();
        fresh.OnButton("YLOCK");
        EXPECT_TRUE(Sounds().empty());
        EXPECT_TRUE(g_journal.empty());
    }
}

TEST_F(GateTest, SeenFromAfarTheGateShowsItsStateAndOnlyTheOpenGateLetsThrough)
{
    CGate gate("fdb9gate", 0x4, "fdb9gate", "gateclosed", "js_ce3");
    site->m_wState = 1;
    // The second argument asks for a redraw: with 0 the main window is left alone, and with 1,
    // further down, it is redrawn exactly once. Closed, the gate enables its own hotspot and
    // disables js_ce3, the way through; open, it swaps the two.
    gate.DisplayInDistance("DB9", 0);
    EXPECT_EQ(Shown(), Names{"gateclosed"});
    EXPECT_EQ(Enabled(), Names{"fdb9gate"});
    EXPECT_EQ(Disabled(), Names{"js_ce3"});
    EXPECT_EQ(Painted(), Names{"gateclosed 4294967295"});
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);

    gate.m_bOpen = 1;
    site->m_wState = 2;
    Reset();
    gate.DisplayInDistance("DB9", 1);
    EXPECT_EQ(Shown(), Names{"gateopen"});
    EXPECT_EQ(Enabled(), Names{"js_ce3"});
    EXPECT_EQ(Disabled(), Names{"fdb9gate"});
    EXPECT_TRUE(Painted().empty());
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
}

TEST_F(GateTest, TheRecordIsTheOpenFlagAloneAndAShortOneChangesNothing)
{
    CGate gate("fdb9gate", 0x4, "fdb9gate", "gateclosed", "js_ce3");
    gate.m_bOpen = 1;
    // m_bActive is set so that the four-byte record below proves that it is not saved. The bytes
    // 1, 0, 0, 0 are m_bOpen alone, low byte first.
    gate.m_bActive = 1;
    const auto record = SaveOf(gate);
    EXPECT_EQ(record, (std::vector<uint8_t>{1, 0, 0, 0}));

    CGate loaded("fdb9gate", 0x4, "fdb9gate", "gateclosed", "js_ce3");
    // Three bytes are too few for the flag, so the load returns 0 and m_bOpen stays 0 although the
    // first byte is 7.
    EXPECT_EQ(LoadInto(loaded, {7, 0, 0}), 0u);
    EXPECT_EQ(loaded.m_bOpen, 0);
    // Any nonzero value loads as plain 1, so the 7 is not kept and saving again gives the same
    // bytes as the first record.
    EXPECT_EQ(LoadInto(loaded, {7, 0, 0, 0}), 1u);
    EXPECT_EQ(loaded.m_bOpen, 1);
    EXPECT_EQ(loaded.m_bActive, 0);
    EXPECT_EQ(SaveOf(loaded), record);
}

// --- The hatches ------------------------------------------------------------------------------

class HatchTest : public SiteDeviceTest {
protected:
    void SetUp() override
    {
        SiteDeviceTest::SetUp();
        // Two flows are registered, but the hatches below that switch a flow name only number 50.
        // If a hatch switched the wrong one, flow51 would turn up in the journal.
        g_World.AddAirFlow(new RecordingAirFlow("flow50", 50));
        g_World.AddAirFlow(new RecordingAirFlow("flow51", 51));
        At("R10");
    }
};

TEST_F(HatchTest, OpenAndCloseSwitchItsFlowsAndOtherButtonsAreRefused)
{
    CHatch hatch("fr10htch", 0x8, 50, "js_t1", 0);
    // As with the gate, the constructor adds its own bits: 0x8 becomes 0x628, so 0x620 is added.
    EXPECT_EQ(hatch.m_dwFlags, 0x628u);
    EXPECT_EQ(hatch.OnButton("b_open"), 1u);
    EXPECT_EQ(hatch.m_bOpen, 1);
    EXPECT_EQ(g_bPageChanged, 1u);
    EXPECT_EQ(hatch.OnButton("b_close"), 1u);
    EXPECT_EQ(hatch.m_bOpen, 0);
    EXPECT_EQ(g_journal, (Names{"flow50 SetOn(1)", "flow50 SetOn(0)"}));
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\hatopen.wav", "sounds\\features\\hatclose.wav"}));

    Reset();
    g_bPageChanged = 0;
    EXPECT_EQ(hatch.OnButton("b_shut"), 0u);
    // An unknown button returns 0 and leaves the flows alone, yet the page is still marked as
    // changed.
    EXPECT_EQ(g_bPageChanged, 1u);
    EXPECT_TRUE(g_journal.empty());

    // The console opens and closes it the same way.
    uint32_t open = 9;
    // Any nonzero value opens the hatch, and it reads back as 1, not 7. The local starts at 9,
    // which is neither answer, so a GetParameter that wrote nothing would be caught.
    EXPECT_EQ(hatch.SetParameter(FEATURE_OPEN, 7, 0.0), 1u);
    EXPECT_EQ(hatch.GetParameter(FEATURE_OPEN, &open, nullptr), 1u);
    EXPECT_EQ(open, 1u);
    EXPECT_EQ(hatch.SetParameter(FEATURE_OPEN, 0, 0.0), 1u);
    EXPECT_EQ(hatch.GetParameter(FEATURE_OPEN, &open, nullptr), 1u);
    EXPECT_EQ(open, 0u);
    EXPECT_EQ(g_journal, (Names{"flow50 SetOn(1)", "flow50 SetOn(0)"}));
}

TEST_F(HatchTest, ThePanelFollowsTheStateExceptFromTheTunnelWhereItOnlyCountsAsOpen)
{
    CHatch hatch("fr10htch", 0x8, 50, "js_t1", 0);
    At("T1");
    // Showing the panel while at T1 changes m_bOpen from 0 to 1 and does nothing else: no engine
    // call is made and no flow is switched. The next block relies on that 1 for its open panel.
    hatch.DisplayPanel(1);
    EXPECT_EQ(hatch.m_bOpen, 1);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_TRUE(g_journal.empty());

    // Its page shows it open or closed by the picture its views show it by.
    At("R10");
    hatch.DisplayPanel(1);
    EXPECT_EQ(Enabled(), (Names{"js_t1", "b_close"}));
    EXPECT_EQ(Disabled(), Names{"b_open"});
    // Only the last hidden and the last shown picture are checked here, because those are the
    // hatch's own; pictures handled before them are left out of this check.
    EXPECT_EQ(Named(kCfSetImageVisibility, 0).back(), "fr10htch_c");
    EXPECT_EQ(Shown().back(), "fr10htch_o");
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    hatch.m_bOpen = 0;
    Reset();
    hatch.DisplayPanel(0);
    EXPECT_EQ(Enabled(), Names{"b_open"});
    EXPECT_EQ(Disabled(), (Names{"js_t1", "b_close"}));
    EXPECT_EQ(Named(kCfSetImageVisibility, 0).back(), "fr10htch_o");
    EXPECT_EQ(Shown().back(), "fr10htch_c");
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);

    // fo1htch shows the tide instead of the site's health.
    CHatch o1("fo1htch", 0, 55, "js_o2", 0);
    // The hatch stays closed in both rounds, so only the tide picture changes: site state 5 shows
    // high and hides low, and state 6 does the reverse. The hatch's own picture comes second each
    // time.
    for (uint16_t state : {5, 6}) {
        site->m_wState = state;
        Reset();
        o1.DisplayPanel(0);
        EXPECT_EQ(Shown(), (Names{state == 5 ? "high" : "low", "fo1htch_c"})) << state;
        EXPECT_EQ(Named(kCfSetImageVisibility, 0),
                  (Names{state == 5 ? "low" : "high", "fo1htch_o"}))
            << state;
    }
}

TEST_F(HatchTest, SeenFromAfarImagesTakeTheSitesLookWithFlag0x100AndHotspotsKeepTheName)
{
    struct Case {
        const char* name;
        uint32_t flags;
        int32_t open;
        uint16_t siteState;
        const char* shown;
        const char* hidden;
        const char* enabled;
        const char* disabled;
    };
    // With flag 0x100 the first letter of the picture's name gives way to one for the site's
    // state: at state 1 fdb1htch_o is drawn as Ddb1htch_o, and at state 2 the letter is H. Without
    // the flag, fr10htch keeps its name at state 1. Hotspots use the plain name in every row, so
    // they must not be derived from the picture.
    const Case cases[] = {
        {"fdb1htch", 0x100, 1, 1, "Ddb1htch_o", "Ddb1htch_c", "fdb1htch_o", "fdb1htch_c"},
        {"fdb1htch", 0x100, 0, 2, "Hdb1htch_c", "Hdb1htch_o", "fdb1htch_c", "fdb1htch_o"},
        {"fr10htch", 0x8, 0, 1, "fr10htch_c", "fr10htch_o", "fr10htch_c", "fr10htch_o"},
    };
    for (const Case& c : cases) {
        CHatch hatch(c.name, c.flags, 52, "js_t6", c.open);
        site->m_wState = c.siteState;
        Reset();
        hatch.DisplayInDistance("DB1", 0);
        EXPECT_EQ(Shown(), Names{c.shown}) << c.name << c.open;
        EXPECT_EQ(Named(kCfSetImageVisibility, 0), Names{c.hidden}) << c.name << c.open;
        EXPECT_EQ(Painted(), Names{std::string(c.shown) + " 4294967295"}) << c.name << c.open;
        EXPECT_EQ(Enabled(), Names{c.enabled}) << c.name << c.open;
        EXPECT_EQ(Disabled(), Names{c.disabled}) << c.name << c.open;
    }
}

TEST_F(HatchTest, TheRecordKeepsTheOpenFlagBehindTheBaseAndRefusesBadOnesUnchanged)
{
    CHatch hatch("fr10htch", 0x8, 50, "js_t1", 1);
    hatch.m_bActive = 1;
    const auto record = SaveOf(hatch);
    // The record is 44 bytes: 40 from the base, then the four-byte open flag at offset 40. Unlike
    // the gate's, it also brings back m_bActive.
    ASSERT_EQ(record.size(), 44u);
    EXPECT_EQ(RecordValueAt<int32_t>(record, 40), 1);

    CHatch loaded("fr10htch", 0x8, 50, "js_t1", 0);
    // One byte short, 43 instead of 44, is enough for the whole record to be refused.
    EXPECT_EQ(LoadInto(loaded, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    auto nan = record;
    const double bad = std::numeric_limits<double>::quiet_NaN();
    // Bytes 16 to 23 hold a double of the base part. A value that is not a number there makes the
    // load fail, and neither the open flag nor m_bActive may have changed by then, so nothing can
    // be stored before all of it is checked.
    std::memcpy(nan.data() + 16, &bad, sizeof bad);
    EXPECT_EQ(LoadInto(loaded, nan), 0u);
    EXPECT_EQ(loaded.m_bOpen, 0);
    EXPECT_EQ(loaded.m_bActive, 0);

    auto seven = record;
    // Byte 40 is the low byte of the open flag. The 7 loads as 1, which is why saving again
    // matches the original record.
    seven[40] = 7;
    EXPECT_EQ(LoadInto(loaded, seven), 1u);
    EXPECT_EQ(loaded.m_bOpen, 1);
    EXPECT_EQ(loaded.m_bActive, 1);
    EXPECT_EQ(SaveOf(loaded), record);
}

// --- The rock and the club's lights -----------------------------------------------------------

class RockTest : public SiteDeviceTest {
protected:
    void SetUp() override
    {
        SiteDeviceTest::SetUp();
        club.m_dwLightsMask = kPowerHouse;
        // Both stimulants live in the global player, so they are cleared here to keep a value set
        // by one test from helping a lift in another.
        g_Self.m_dwAdrenaline = 0;
        g_Self.m_dwHeartRace = 0;
    }
};

TEST_F(RockTest, OnlyEnergyAbove90WithAStimulantLiftsTheRock)
{
    struct Case {
        double energy;
        uint32_t adrenaline, heartRace;
        bool lifts;
    };
    // The limit itself is not enough: 90.0 with a stimulant fails while 90.1 passes. Either
    // stimulant will do, adrenaline or a racing heart, but energy alone will not.
    const Case cases[] = {
        {90.0, 1, 0, false}, {90.1, 0, 1, true}, {90.1, 1, 0, true}, {90.1, 0, 0, false}};
    for (const Case& c : cases) {
        CRockLights rock("fce10ded", 0);
        g_Self.m_dEnergy = c.energy;
        g_Self.m_dwAdrenaline = c.adrenaline;
        g_Self.m_dwHeartRace = c.heartRace;
        // The climb costs more with a load: 3.0 with nothing carried, as here, and 4.0 with 20.0
        // carried in the next test. The weight must be fixed for the expected energy to hold.
        g_Self.m_dWeightCarried = 0.0;
        Reset();
        EXPECT_EQ(rock.OnButton("b_Rock"), 1u);
        EXPECT_EQ(rock.m_bActive, c.lifts ? 1 : 0) << c.energy;
        EXPECT_EQ(Actions(), c.lifts ? Names{"b_open"} : Names{}) << c.energy;
        EXPECT_EQ(g_journal, c.lifts ? Names{} : Names{"message 337"}) << c.energy;
        ASSERT_GE(Sounds().size(), 1u);
        // This is a test for a prefix, so any of the strain sounds will do. A strain is heard
        // whether or not the lift succeeds.
        EXPECT_EQ(Sounds()[0].rfind("sounds\\corvath\\strains\\strain", 0), 0u);
        // Lifted, the player climbs down into the passage: a climb's energy paid.
        EXPECT_NEAR(g_Self.m_dEnergy, c.lifts ? c.energy - 3.0 : c.energy, 1e-9) << c.energy;
        // Up, the rock is not lifted again; down, its way through leads nowhere.
        Reset();
        // After a lift from 90.1 the energy is 87.1, too low for another. Even so there is no
        // engine call, so a raised rock ignores the button before any strength test is made.
        rock.OnButton(c.lifts ? "b_Rock" : "b_open");
        EXPECT_TRUE(engine->calls.empty());
        EXPECT_NEAR(g_Self.m_dEnergy, c.lifts ? c.energy - 3.0 : c.energy, 1e-9) << c.energy;
    }
}

// Up, the rock's way through on its page is a climb into the passage, each time it is taken.
TEST_F(RockTest, TheWayThroughIsAClimbIntoThePassage)
{
    CRockLights rock("fce10ded", 0);
    rock.m_bActive = 1;
    g_Self.m_dEnergy = 50.0;
    g_Self.m_dWeightCarried = 20.0;
    // The time is compared as a difference, so the test does not depend on where the clock stood.
    // One climb takes 1080 units of it.
    const uint32_t before = g_Timeline.m_dwTime;
    EXPECT_EQ(rock.OnButton("b_open"), 1u);
    EXPECT_NEAR(g_Self.m_dEnergy, 50.0 - 4.0, 1e-9);
    EXPECT_EQ(g_Timeline.m_dwTime - before, 1080u);
    PageControls controls;
    rock.DeclareControls(controls);
    const PageControl* way = FindControl(controls, "fce10ded", "b_open");
    ASSERT_NE(way, nullptr);
    EXPECT_EQ(way->target, "BROCK");
}

TEST_F(RockTest, ThePanelShowsTheLightsByTheClubsRuleAndHidesThePassageUntilTheRockIsUp)
{
    struct Case {
        uint32_t powerFlags;
        const char* shown;
    };
    // The fixture's lights mask is kPowerHouse, but the lights also need kPowerWorld. House power
    // alone stays dark, and so does world power with the ocean's in place of the house's.
    for (const Case c :
         {Case{kPowerWorld | kPowerHouse, "lightson"}, Case{kPowerHouse, "lightsoff"},
          Case{kPowerWorld | kPowerOcean, "lightsoff"}}) {
        g_World.m_dwPowerFlags = c.powerFlags;
        CRockLights rock("fce10ded", 0);
        Reset();
        rock.DisplayPanel(0);
        EXPECT_EQ(Shown(), Names{c.shown}) << c.powerFlags;
        EXPECT_EQ(Disabled(), Names{"b_open"});
        // The picture and ClubLightsLit must give the same answer, so that the panel cannot drift
        // from the rule others can ask for.
        EXPECT_EQ(ClubLightsLit(&club), std::string(c.shown) == "lightson");
    }
    // Up, its page offers the way through and no longer the lift, which would do nothing.
    {
        CRockLights rock("fce10ded", 0);
        rock.m_bActive = 1;
        Reset();
        rock.DisplayPanel(0);
        EXPECT_EQ(Disabled(), Names{"b_Rock"});
        EXPECT_EQ(Enabled(), Names{"b_open"});
    }

    CRockLights rock("fce10ded", 0);
    rock.m_bActive = 1;
    Reset();
    rock.DisplayInDistance("CE10", 0);
    EXPECT_EQ(Enabled(), Names{"fce10ded_o"});
    EXPECT_EQ(Disabled(), Names{"fce10ded_c"});
    EXPECT_EQ(Shown(), Names{"rockoff"});
    // Site state 8 changes the rock's picture from rockoff to lrockoff, while the hotspots go by
    // m_bActive.
    site->m_wState = 8;
    Reset();
    rock.DisplayInDistance("CE10", 0);
    EXPECT_EQ(Shown(), Names{"lrockoff"});
    // Both pictures receive a hide call, even the one that is shown, so a picture left from an
    // earlier site state does not stay on view.
    EXPECT_EQ(Named(kCfSetImageVisibility, 0), (Names{"rockoff", "lrockoff"}));
}

}  // namespace

// --- The ways they guard ----------------------------------------------------------------------

// Each guard shuts the way beside it until it opens, and no other way: the gate the way its link
// hotspot names, the hatch the way into the tunnel it is the own feature of (not the way back),
// the club's box the way its side-1 path hotspot names. The rock shuts none of the ways between
// the sites it stands at: it covers a passage of its own, into which its state's hotspot on
// each of their views leads once it is up, and which its page opens while it is down.
TEST_F(SiteDeviceTest, EachGuardShutsOnlyTheWayBesideItUntilItOpens)
{
    CGate gate("fdb9gate", 0, "fdb9gate", "gateclosed", "js_ce3");
    CHatch hatch("fr10htch", 0, 50, "js_t1", 0);
    CRockLights rock("fce10ded", 0);
    CBox box("fce7box", 0x400, kPowerAlways, "none", 70, 0, 0, "js_ce7a", "none", nullptr,
             nullptr, nullptr);
    std::map<std::string, RecordingSite*> sites;
    for (const char* name : {"DB9", "CE3", "R10", "T1", "CE30", "CE7", "CE7A"}) {
        sites[name] = new RecordingSite(name, &club);
        g_World.AddSite(sites[name]);
    }
    // CE10 is the fixture's own site and is already in g_World, so it is only entered in the map
    // and not added again.
    sites["CE10"] = site;
    sites["DB9"]->m_features.push_back(&gate);
    sites["R10"]->m_features.push_back(&hatch);
    // The tunnel has the hatch as its own feature, while R10 merely lists it. That difference is
    // what shuts R10 to T1 but leaves T1 to R10 free.
    sites["T1"]->m_pFeature = &hatch;
    sites["CE10"]->m_features.push_back(&rock);
    sites["CE30"]->m_features.push_back(&rock);
    sites["CE7"]->m_features.push_back(&box);

    struct Case {
        const char* from;
        const char* to;
        CFeature* guard;
        bool shutWhileClosed;
    };
    const Case cases[] = {
        {"DB9", "CE3", &gate, true},   {"CE3", "DB9", &gate, false}, {"DB9", "R10", &gate, false},
        {"R10", "T1", &hatch, true},   {"T1", "R10", &hatch, false}, {"R10", "DB9", &hatch, false},
        {"CE10", "CE30", &rock, false}, {"CE30", "CE10", &rock, false}, {"CE10", "CE7", &rock, false},
        {"CE7", "CE7A", &box, true},   {"CE7", "CE3", &box, false},
    };
    std::vector<const CPath*> paths;
    for (const Case& c : cases) {
        // The link's name is built from both ends, for example L_DB9CE3. The gate's js_ce3 control
        // has that same name as its target, which is how a guard can be matched to one path and
        // not to DB9's other one.
        const std::string link = std::string("L_") + c.from + c.to;
        auto* path = new CPath(sites[c.from], c.to, 0, link.c_str(), 0, 0, 10.0);
        sites[c.from]->AddPath(path);
        // Paths are collected in the order of the cases, because the next loop pairs them by
        // index.
        paths.push_back(path);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].guard->ShutsWay(*paths[i]), cases[i].shutWhileClosed)
            << paths[i]->m_szImage;
    }
    // The guards' ways through lead along the ways they guard.
    PageControls controls;
    // All four guards declare into one collection, so the lookups below go by page and hotspot
    // together.
    gate.DeclareControls(controls);
    hatch.DeclareControls(controls);
    box.DeclareControls(controls);
    rock.DeclareControls(controls);
    // The rock's two state hotspots lead to different pages: its own while down, BROCK once up.
    // The hatch's two both lead to its own page, where the way into the tunnel is.
    for (const auto& [page, hotspot, target] :
         {std::tuple{"CE10", "fce10ded_c", "fce10ded"}, std::tuple{"CE10", "fce10ded_o", "BROCK"},
          std::tuple{"CE30", "fce10ded_c", "fce10ded"}, std::tuple{"CE30", "fce10ded_o", "BROCK"},
          std::tuple{"R10", "fr10htch_c", "fr10htch"}, std::tuple{"R10", "fr10htch_o", "fr10htch"}}) {
        const PageControl* state = FindControl(controls, page, hotspot);
        ASSERT_NE(state, nullptr) << page << " " << hotspot;
        EXPECT_EQ(state->kind, ControlKind::kPageLink);
        EXPECT_EQ(state->target, target) << hotspot;
    }
    for (const auto& [page, hotspot, target] :
         {std::tuple{"DB9", "js_ce3", "L_DB9CE3"}, std::tuple{"fr10htch", "js_t1", "L_R10T1"},
          std::tuple{"fce7box", "js_ce7a", "L_CE7CE7A"}}) {
        const PageControl* way = FindControl(controls, page, hotspot);
        ASSERT_NE(way, nullptr) << hotspot;
        EXPECT_EQ(way->kind, ControlKind::kPageLink);
        EXPECT_EQ(way->target, target);
    }
    // Three of the guards open by m_bOpen, but the rock's raised state is m_bActive.
    gate.m_bOpen = 1;
    hatch.m_bOpen = 1;
    rock.m_bActive = 1;
    box.m_bOpen = 1;
    // Every path is tried against every guard, not just its own: 11 paths by 11 cases makes 121
    // checks.
    for (const CPath* path : paths) {
        for (const Case& c : cases)
            EXPECT_FALSE(c.guard->ShutsWay(*path)) << path->m_szImage << " once open";
    }
    // The guards are locals of this test, while the sites stay in g_World after it returns. Their
    // pointers to the guards must go first, or teardown could meet features that no longer exist.
    for (auto& [name, s] : sites) s->m_features.clear();
    sites["T1"]->m_pFeature = nullptr;
}
