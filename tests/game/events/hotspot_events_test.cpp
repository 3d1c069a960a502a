// The player's clicks on hotspots, the carried objects' events, the objects bar, captions and
// the right button, on the rows of R4 with the fake engine window.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/features/insects.h"
#include "game/objects/fruit.h"
#include "game/simulation/plant.h"
#include "game/story/creatures.h"
#include "game/story/special_pages.h"
#include "game/world/play_state.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/tick.h"
#include "tests/game/events/machines_on_the_way.h"
#include "tests/game/world/site_rows.h"

namespace {

// An object and a feature that answer clicks with their own numbers and note what they get.
class ClickObject : public RecordingObject {
public:
    using RecordingObject::RecordingObject;
    uint32_t OnButton(const char* h) override { return Note("OnButton", h), 5; }
    void OnHotspot(const char* h) override { Note("OnHotspot", h); }
    uint32_t OnRightButton() override { return Note("OnRightButton"), 1; }
    void Describe() override { Note("Describe"); }
    uint32_t OnPickUp() override { return Note("OnPickUp"), 1; }
    uint32_t OnStash() override { return Note("OnStash"), 1; }
    uint32_t OnUnstash() override { return Note("OnUnstash"), 1; }
    uint32_t OnUse() override { return Note("OnUse"), 1; }
    uint32_t OnDrop(const char* t) override { return Note("OnDrop", t), 1; }
    uint32_t UseOn(const char* t) override { return Note("UseOn", t), 1; }
    uint32_t OnWear() override { return Note("OnWear"), 1; }
    uint32_t OnTakeOff() override { return Note("OnTakeOff"), 1; }
    uint32_t OnBeforePickUp() override { return Note("OnBeforePickUp"), 1; }
    uint32_t OnBeforeUnstash() override { return Note("OnBeforeUnstash"), 1; }

private:
    void Note(const char* what, const char* arg = "")
    {
        g_journal.push_back(std::string(m_szName) + " " + what + "(" + (arg ? arg : "null") + ")");
    }
};

class ClickFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    uint32_t OnButton(const char* h) override
    {
        g_journal.push_back(std::string(m_szName) + " OnButton(" + h + ")");
        return 6;
    }
    // Works its places ("F...PLACE..."), which the engine's own action must then not follow.
    uint32_t OnPlace(const char* h) override
    {
        g_journal.push_back(std::string(m_szName) + " OnPlace(" + h + ")");
        return std::strstr(h, "PLACE") ? 0 : 1;
    }
};

class IntroPage : public CIntroPage {
public:
    IntroPage() : CIntroPage("eIntro") {}
    uint32_t OnHotspot(const char* h) override
    {
        g_journal.push_back(std::string("eIntro OnHotspot(") + h + ")");
        return 7;
    }
};

class HotspotTest : public AtR4Test {
protected:
    void SetUp() override
    {
        AtR4Test::SetUp();
        refuseCode = 0;
        occupant = "";
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC) b->handle = bar->dc;
            if (code == kCfLoadWaveSound) b->handle = 300;
            if (code == kCfGetDropZoneInfo) std::strncpy(b->object, occupant, sizeof b->object);
        };
        engine->answerFor = [this](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
            return code == refuseCode ? kCfResultRefused : kCfResultSuccess;
        };
        object = new ClickObject("spear");
        g_World.AddGameObject(object);
        g_World.AddGameObject(new ClickObject("rock"));
        feature = new ClickFeature("fr4pump");
        g_World.AddFeature(feature);
        engine->calls.clear();
    }

public:
    // A gate at R4 whose way through leads along L_R4R10, open or shut.
    void GateAtR4(bool open) { GateOnTheWay(rows, open); }
    // The table rows of a test reach these through the fixture.
    using SiteRowsTest::Last;
    using SiteRowsTest::rows;
    ClickObject* object = nullptr;
    ClickFeature* feature = nullptr;
    uint32_t refuseCode = 0;
    const char* occupant = "";
};

// A click on a hotspot of a page after a set-up, and all it leads to.
struct ClickRow {
    const char* what;
    const char* hotspot;
    const char* page;
    std::function<void(HotspotTest&)> setup;
    uint32_t result;
    std::vector<std::string> journal;
    uint32_t message;                         // 0: none shown
    const char* logged;                       // a log line that begins so; null: nothing logged
    std::function<bool(HotspotTest&)> check;  // null: nothing more
};

void Held(HotspotTest& t)
{
    g_Self.m_pObjHolding = t.object;
}

void AtFeature(HotspotTest& t)
{
    g_Self.m_pFeature = t.feature;
}

// S9's termite mound with two termites, the player at its page.
void AtTheMound(HotspotTest&)
{
    auto* mound = new CInsects("fs9term", 0, "term", 7, 10000, 0, 66);
    g_World.AddFeature(mound);
    for (const char* name : {"term_1", "term_2"}) {
        g_World.AddFruitObject(new CFruit(name, 0, 0, nullptr, 0, 0.1, 0.1, 0.01, 0.0, 0, 0, 0, 0));
    }
    g_Self.m_pFeature = mound;
}

// The path from R4 to R10 that long, the player with that energy and carrying that weight.
std::function<void(HotspotTest&)> PathOf(double length, double energy, double weight)
{
    return [=](HotspotTest& t) {
        t.rows.r4r10->m_dLength = length;
        g_Self.m_dEnergy = energy;
        g_Self.m_dWeightCarried = weight;
    };
}

// Clicks are routed by their hotspot's first letter: each row on a fresh world.
class ClickRoutingTest : public HotspotTest {
protected:
    void Route(const std::vector<ClickRow>& rows)
    {
        for (const ClickRow& r : rows) {
            if (&r != &rows.front()) {
                TearDown();
                SetUp();
            }
            if (r.setup) r.setup(*this);
            engine->calls.clear();
            g_journal.clear();
            EXPECT_EQ(OnHotspot(r.hotspot, -1, r.page), r.result) << r.what;
            EXPECT_EQ(g_journal, r.journal) << r.what;
            EXPECT_EQ(g_Self.m_nMessageID, r.message) << r.what;
            std::vector<std::string> log = LogLines();
            if (r.logged) {
                ASSERT_EQ(log.size(), 1u) << r.what;
                EXPECT_EQ(log[0].rfind(r.logged, 0), 0u) << r.what << ": " << log[0];
            } else {
                EXPECT_TRUE(log.empty()) << r.what << ": " << log[0];
            }
            if (r.check) {
                EXPECT_TRUE(r.check(*this)) << r.what;
            }
        }
    }
};

// Before the game the intro takes its clicks; a plant answers by its site, a button goes to what
// the player holds or the machine whose page it is.
TEST_F(ClickRoutingTest, TheIntroPlantsAndButtonsTakeTheirClicks)
{
    Route({
        // Off the intro the page is the engine's: its hotspot runs its own action.
        {"before the game, off the intro",
         "togarden",
         "home",
         [](HotspotTest&) {
             g_bGameRunning = 0;
             g_World.AddPage(new IntroPage);
             g_Self.m_pPage = nullptr;
         },
         1,
         {},
         0,
         nullptr,
         nullptr},
        {"before the game, the intro",
         "bStart",
         "eIntro",
         [](HotspotTest&) {
             g_bGameRunning = 0;
             auto* intro = new IntroPage;
             g_World.AddPage(intro);
             g_Self.m_pPage = intro;
         },
         7,
         {"eIntro OnHotspot(BSTART)"},
         0,
         nullptr,
         nullptr},
        {"a plant on a dead site",
         "aPalm_1",
         "R4",
         [](HotspotTest& t) {
             t.rows.r4->m_wState = 1;
             g_World.AddPlant(new CPlant("aPalm", 0));
         },
         0,
         {},
         345,
         nullptr,
         nullptr},
        {"a plant on a living site",
         "aPalm_1",
         "R4",
         [](HotspotTest&) { g_World.AddPlant(new CPlant("aPalm", 0)); },
         1,
         {},
         0,
         nullptr,
         nullptr},
        {"a button on a close-up",
         "bTurn",
         "xspear",
         [=](HotspotTest& t) { Held(t), AtFeature(t); },
         5,
         {"spear OnButton(BTURN)"},
         0,
         nullptr,
         nullptr},
        {"a button elsewhere",
         "bTurn",
         "fr4pump",
         [=](HotspotTest& t) { Held(t), AtFeature(t); },
         6,
         {"fr4pump OnButton(BTURN)"},
         0,
         nullptr,
         nullptr},
        {"a button with nobody to take it", "bTurn", "R4", nullptr, 1, {}, 0, nullptr, nullptr},
    });
}

// A machine works its own places; a drop zone goes to what is held, or weighs what lies there.
TEST_F(ClickRoutingTest, PlacesAndDropZonesGoToTheirMachineOrTheHeldObject)
{
    Route({
        // A machine's own place on its page is its to work; any other 'F' hotspot the engine's.
        {"a place the machine works",
         "fPlace_3",
         "fr4pump",
         AtFeature,
         0,
         {"fr4pump OnPlace(FPLACE_3)"},
         0,
         nullptr,
         nullptr},
        {"a place the machine leaves",
         "fOther",
         "fr4pump",
         AtFeature,
         1,
         {"fr4pump OnPlace(FOTHER)"},
         0,
         nullptr,
         nullptr},
        {"a place with no machine", "fPlace_3", "R4", nullptr, 1, {}, 0, nullptr, nullptr},
        {"a drop zone blocked by the held object",
         "dLedge",
         "R4",
         [](HotspotTest& t) {
             t.object->m_dwFlags = 0x80000;
             g_Self.m_pObjHolding = t.object;
         },
         0,
         {},
         0,
         nullptr,
         nullptr},
        {"a drop zone the engine does not know",
         "dLedge",
         "R4",
         [](HotspotTest& t) { t.refuseCode = kCfGetHotspotDropZone; },
         1,
         {},
         0,
         "VivaGame.dll: a hotspot (dLedge) has been given a non-standard name",
         nullptr},
        {"an empty drop zone, something held",
         "dLedge",
         "R4",
         Held,
         1,
         {"spear OnHotspot(DLEDGE)"},
         0,
         nullptr,
         nullptr},
        {"an empty drop zone, nothing held", "dLedge", "R4", nullptr, 1, {}, 0, nullptr, nullptr},
        {"a drop zone holding a known object",
         "dLedge",
         "R4",
         [](HotspotTest& t) { t.occupant = "rock"; },
         1,
         {},
         0,
         nullptr,
         nullptr},
        // Taking it would put the held object on the bar: one that may not go there stays in
        // the hand, and the top bar says why; fruit goes to the bar itself.
        {"a drop zone holding a known object, a bulky one held",
         "dLedge",
         "R4",
         [](HotspotTest& t) {
             t.occupant = "rock";
             t.object->m_dwFlags = kObjTooBulky;
             Held(t);
         },
         0,
         {},
         kMsgTooBulky,
         nullptr,
         [](HotspotTest& t) { return g_Self.m_pObjHolding == t.object; }},
        {"a drop zone holding fruit, a bulky one held",
         "dLedge",
         "R4",
         [](HotspotTest& t) {
             g_World.AddGameObject(new RecordingFruit("fig"));
             t.occupant = "fig";
             t.object->m_dwFlags = kObjTooBulky;
             Held(t);
         },
         1,
         {},
         0,
         nullptr,
         nullptr},
        {"a drop zone holding an unknown object",
         "dLedge",
         "R4",
         [](HotspotTest& t) { t.occupant = "ghost"; },
         1,
         {},
         0,
         "VivaGame.dll: Unrecognised",
         nullptr},
    });
}

// The trip's exit, and a path walked or refused for the energy it takes and the load carried.
TEST_F(ClickRoutingTest, APathIsWalkedOnlyWithTheEnergyAndLoadItTakes)
{
    Route({
        {"the trip's exit",
         "eExit",
         "eTrip",
         nullptr,
         1,
         {},
         0,
         nullptr,
         [](HotspotTest&) { return g_Self.m_dwPeyoteTrip == 721; }},
        {"a cheap path at no energy",
         "L_R4R10",
         "R4",
         PathOf(50, 0, 0),
         1,
         {},
         0,
         nullptr,
         [](HotspotTest& t) { return g_Self.m_pJourneyPath == t.rows.r4r10; }},
        {"a path too tiring",
         "L_R4R10",
         "R4",
         PathOf(300, 3.5, 0),
         0,
         {},
         50,
         nullptr,
         [](HotspotTest&) { return !g_Self.m_pJourneyPath; }},
        {"a path with too much to carry",
         "L_R4R10",
         "R4",
         PathOf(260, 4.0, 5.0),
         0,
         {},
         52,
         nullptr,
         [](HotspotTest&) { return !g_Self.m_pJourneyPath; }},
        {"a path the site has not", "L_R4R99", "R4", nullptr, 0, {}, 0, nullptr, nullptr},
    });
}

// A machine's way through is walked as its path, with the path's own refusals.
TEST_F(ClickRoutingTest, AMachinesWayThroughIsWalkedAsItsPath)
{
    Route({
        {"an open gate's way through",
         "js_R10",
         "R4",
         [](HotspotTest& t) { t.GateAtR4(true); },
         1,
         {},
         0,
         nullptr,
         [](HotspotTest& t) { return g_Self.m_pJourneyPath == t.rows.r4r10; }},
        {"a way through too tiring",
         "js_R10",
         "R4",
         [=](HotspotTest& t) { t.GateAtR4(true), PathOf(300, 3.5, 0)(t); },
         0,
         {},
         50,
         nullptr,
         [](HotspotTest&) { return !g_Self.m_pJourneyPath; }},
        {"a way through with too much to carry",
         "js_R10",
         "R4",
         [=](HotspotTest& t) { t.GateAtR4(true), PathOf(260, 4.0, 5.0)(t); },
         0,
         {},
         52,
         nullptr,
         [](HotspotTest&) { return !g_Self.m_pJourneyPath; }},
        {"a way through a shut gate",
         "js_R10",
         "R4",
         [](HotspotTest& t) { t.GateAtR4(false); },
         0,
         {},
         0,
         nullptr,
         [](HotspotTest&) { return !g_Self.m_pJourneyPath; }},
        {"a way through along a closed path",
         "js_R10",
         "R4",
         [](HotspotTest& t) {
             t.GateAtR4(true);
             t.rows.r4r10->m_dwDisplayFlags |= kPathClosed;
         },
         0,
         {},
         0,
         nullptr,
         [](HotspotTest&) { return !g_Self.m_pJourneyPath; }},
    });
}

// Fruit out of reach, the page's own actions, a misnamed hotspot, the canister's place, what is
// in reach and the creature provoked.
TEST_F(ClickRoutingTest, FruitPageActionsAndWhatIsInReach)
{
    Route({
        {"fruit out of reach", "oMango", "R4", nullptr, 1, {}, 198, nullptr, nullptr},
        {"a page action",
         "pZoom",
         "R4",
         nullptr,
         1,
         {},
         0,
         nullptr,
         [](HotspotTest& t) {
             auto* call = t.Last(kCfDoHotspotAction);
             return call && Field(call->block.hotspot) == "ZOOM";
         }},
        // A termite lies where only its slot's button hands it over: a click there takes it
        // not, and is no misnamed hotspot; a name like a termite's that none has is one.
        {"a termite where it lies", "term_2", "fs9term", AtTheMound, 0, {}, 0, nullptr, nullptr},
        {"no termite's name",
         "term_3",
         "fs9term",
         AtTheMound,
         1,
         {},
         0,
         "VivaGame.dll: a hotspot (term_3) has been given a non-standard name",
         nullptr},
        {"a misnamed hotspot",
         "qThing",
         "R4",
         nullptr,
         1,
         {},
         0,
         "VivaGame.dll: a hotspot (qThing) has been given a non-standard name, and frankly I'm "
         "appalled",
         nullptr},
        {"the oxygen canister into its place",
         "yCylinder",
         "R4",
         [](HotspotTest& t) {
             t.object->m_nNameStringID = 232;
             g_Self.m_pObjHolding = t.object;
         },
         1,
         {},
         0,
         nullptr,
         [](HotspotTest& t) {
             auto* call = t.Last(kCfDropHeldGameObject);
             return call && Field(call->block.hotspot) == "dCylinder";
         }},
        {"in reach, at a feature",
         "yPump",
         "R4",
         AtFeature,
         6,
         {"fr4pump OnButton(YPUMP)"},
         0,
         nullptr,
         nullptr},
        {"in reach, a feature by its name",
         "yr4pump",
         "R4",
         nullptr,
         1,
         {"fr4pump OnButton(YR4PUMP)"},
         0,
         nullptr,
         nullptr},
        {"the provoked creature",
         "SYNTH_GRR",
         "R4",
         [](HotspotTest&) { g_Synth.m_wState = kStalkerApproaching; },
         0,
         {},
         0,
         nullptr,
         [](HotspotTest&) { return g_Synth.m_dDistance == -1.0; }},
    });
}

TEST_F(HotspotTest, TheBodyWeighsAnOccupantAndDrinksWaterInReach)
{
    occupant = "rock";
    g_World.FindGameObject("rock")->m_dWeight = 30.0;
    g_Self.m_dEnergy = 20.0;
    EXPECT_EQ(OnHotspot("dLedge", -1, "R4"), 0u) << "too heavy for the player";
    g_Self.m_dEnergy = 50.0;
    EXPECT_EQ(OnHotspot("dLedge", -1, "R4"), 1u);

    struct Row {
        const char* hotspot;
        double hydration;
        bool drinks;
        uint32_t message;
    } rows[] = {{"yWater", 50.0, true, 0},
                {"yWorms", 50.0, true, 346},
                {"yWater", 99.5, false, 193},
                {"yStone", 50.0, false, 0}};
    for (const Row& r : rows) {
        engine->calls.clear();
        g_Self.m_nMessageID = 0;
        g_Self.m_dHydration = r.hydration;
        OnHotspot(r.hotspot, -1, "R4");
        EXPECT_EQ(g_Self.m_dHydration > r.hydration, r.drinks) << r.hotspot;
        EXPECT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), r.drinks ? 1u : 0u) << r.hotspot;
        EXPECT_EQ(g_Self.m_nMessageID, r.message) << r.hotspot;
    }
}

TEST_F(HotspotTest, ObjectEvents)
{
    struct Row {
        uint32_t code;
        const char* target;
        bool helpOn;
        std::vector<std::string> journal;
        uint32_t message;
        const char* logged;
    };
    const Row rows[] = {
        {0, nullptr, false, {}, 0, "VivaGame.dll: mystery game object event - 0, spear"},
        {1, nullptr, true, {"spear OnPickUp()"}, 370, nullptr},
        {1, nullptr, false, {"spear OnPickUp()"}, 0, nullptr},
        {2, nullptr, true, {"spear OnStash()"}, 371, nullptr},
        {3, nullptr, true, {"spear OnUnstash()"}, 370, nullptr},
        {4, nullptr, true, {"spear OnUse()"}, 0, nullptr},
        {5, nullptr, true, {}, 0, nullptr},
        {6, "dLedge", true, {"spear OnDrop(DLEDGE)"}, 0, nullptr},
        {6, nullptr, true, {"spear OnDrop(null)"}, 0, nullptr},
        {7, "fr4pump", true, {"spear UseOn(FR4PUMP)"}, 0, nullptr},
        {8, nullptr, true, {"spear OnWear()"}, 0, nullptr},
        {9, nullptr, true, {"spear OnTakeOff()"}, 0, nullptr},
        {10, nullptr, true, {"spear OnBeforePickUp()"}, 0, nullptr},
        {11, nullptr, true, {}, 0, nullptr},
        {12, nullptr, true, {"spear OnBeforeUnstash()"}, 0, nullptr},
        {13, nullptr, true, {}, 0, nullptr},
        {16, nullptr, true, {}, 310, nullptr},
        {17, nullptr, true, {}, 0, "VivaGame.dll: mystery game object event - 17, spear"},
    };
    for (const Row& r : rows) {
        g_journal.clear();
        engine->calls.clear();
        g_Self.m_nMessageID = 0;
        g_Self.m_dwFlags = r.helpOn ? kSelfHelpOn : 0;
        OnGameObject("spear", r.code, r.target);
        EXPECT_EQ(g_journal, r.journal) << r.code;
        EXPECT_EQ(g_Self.m_nMessageID, r.message) << r.code;
        std::vector<std::string> expected;
        if (r.logged) expected.push_back(r.logged);
        EXPECT_EQ(LogLines(), expected) << r.code;
    }

    // Where nothing may be dropped, code 16 says so.
    g_Self.m_nMessageID = 0;
    std::snprintf(g_Self.m_szLocation, 12, "FR4PUMP");
    OnGameObject("spear", 16, nullptr);
    EXPECT_EQ(g_Self.m_nMessageID, 349u);

    // The empty extinguisher; an object gone from play is logged and still handled; one the
    // world does not know only logged.
    object->m_dwFlags = 0x100000;
    engine->calls.clear();
    OnGameObject("spear", 5, nullptr);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\objects\\extempty.wav"});
    object->m_bExists = 0;
    engine->calls.clear();
    g_journal.clear();
    OnGameObject("spear", 4, nullptr);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"VivaGame.dll: Undead object - spear"});
    EXPECT_EQ(g_journal, std::vector<std::string>{"spear OnUse()"});
    engine->calls.clear();
    OnGameObject("ghostlyobject", 4, nullptr);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_EQ(LogLines()[0].rfind("VivaGame.dll: Unrecognised", 0), 0u);
}

TEST_F(HotspotTest, ChoosingOnTheObjectsBar)
{
    g_Self.m_dwFlags = kSelfHelpOn;
    g_Self.m_nQueuedID = 99;
    OnObjectsBar(0, "spear", 1);  // released: nothing
    EXPECT_EQ(g_Self.m_pObjUnderCursor, nullptr);
    EXPECT_EQ(g_Self.m_nQueuedID, 99u);

    OnObjectsBar(0, "spear", 0);
    EXPECT_EQ(g_Self.m_pObjUnderCursor, object);
    EXPECT_EQ(g_Self.m_nQueuedID, 0u);
    EXPECT_EQ(g_journal, std::vector<std::string>{"spear Describe()"});
    EXPECT_EQ(g_Self.m_nMessageID, 372u);

    object->m_dwFlags = 0x20000000;
    g_Self.m_nMessageID = 0;
    OnObjectsBar(0, "spear", 0);
    EXPECT_EQ(g_Self.m_nMessageID, 376u);

    OnObjectsBar(0, "ghost", 0);
    EXPECT_EQ(g_Self.m_pObjUnderCursor, nullptr);
}

TEST_F(HotspotTest, HighlightsSetAndClearTheCaption)
{
    plat::SetManualTick(5000);
    OnHotspotHighlight("bTurnValve", -1, 1);
    EXPECT_STREQ(g_Self.m_szHotspot, "BTURNVALVE");
    EXPECT_EQ(g_Self.m_dwCaptionDue, 5500u);
    EXPECT_EQ(g_Self.m_dwLastHighlightTick, 5000u);

    g_Self.m_bCaptionShown = 1;
    plat::SetManualTick(6000);
    engine->calls.clear();
    OnHotspotHighlight("bTurnValve", -1, 0);
    EXPECT_STREQ(g_Self.m_szHotspot, "");
    EXPECT_EQ(g_Self.m_dwCaptionDue, 0u);
    EXPECT_EQ(g_Self.m_bCaptionShown, 0u);
    EXPECT_EQ(g_Self.m_dwLastHighlightTick, 6000u);
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 1u);  // the caption line cleared
}

// The hint after an object is taken, stashed or taken back stays while the engine only looks
// again at the place it was taken from (the emptied place going dark), and goes as a hotspot
// lights under the pointer.
TEST_F(HotspotTest, AnObjectsHintGoesAsAHotspotLights)
{
    g_Self.m_dwFlags = kSelfHelpOn;
    for (const auto& [code, hint] : {std::pair{1u, 370u}, {2u, 371u}, {3u, 370u}}) {
        SCOPED_TRACE(code);
        g_Self.m_nMessageID = 0;
        OnGameObject("spear", code, nullptr);
        OnHotspotHighlight("dShelf", -1, 0);
        g_Self.UpdateMessageLine();
        EXPECT_EQ(g_Self.m_nMessageID, hint);
        OnHotspotHighlight("bTurnValve", -1, 1);
        g_Self.UpdateMessageLine();
        EXPECT_EQ(g_Self.m_nMessageID, kTopBarBlank);
    }
}

TEST_F(HotspotTest, TheRightButtonGoesToTheHeldObjectThenTheFeature)
{
    OnRightButtonDown();
    EXPECT_TRUE(g_journal.empty());
    g_Self.m_pObjHolding = object;
    g_Self.m_pFeature = feature;
    OnRightButtonDown();
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"spear OnRightButton()", "fr4pump OnRightButton"}));
}

}  // namespace
