// The world registry: registration, the finders, the group switches and the incremental passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/log_text.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_tank.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/support/game_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Adds nothing to GameTest but a suite name. The tests below count on starting with a g_World that
// has no members of their own and with an empty g_journal.
class RegistryTest : public GameTest {};

// A tank that is nothing but its name.
class PlainTank : public CWaterTank {
public:
    explicit PlainTank(const char* name) : CWaterTank(name, 0, 1.0, 50.0, 0, 7, 0, 20, 0) {}
};

// A null pointer is refused the same way by the Add methods listed: the return is 0 and exactly
// one line is logged. The wording differs from list to list, so each row carries its own text.
TEST_F(RegistryTest, AddingNothingLogsTheListsMessageAndAddsNothing)
{
    struct Row {
        // A std::function, because the lambdas capture w by reference and a plain function pointer
        // could not hold that.
        std::function<uint32_t()> add;
        const char* message;
    };
    CWorld& w = g_World;
    const Row rows[] = {
        {[&] { return w.AddPage(nullptr); }, "CWorld::AddPage: pPage = NULL"},
        {[&] { return w.AddFX(nullptr); }, "CWorld::AddFX: pFX = NULL"},
        {[&] { return w.AddSite(nullptr); }, "VivaGame.dll: new site pointer = NULL"},
        {[&] { return w.AddLocalFX(nullptr); }, "VivaGame.dll: new LocalFX pointer = NULL"},
        {[&] { return w.AddPlant(nullptr); }, "VivaGame.dll: new Plant pointer = NULL"},
        {[&] { return w.AddGameObject(nullptr); }, "VivaGame.dll: new game object pointer = NULL"},
        {[&] { return w.AddFuseObject(nullptr); }, "VivaGame.dll: new fuse object pointer = NULL"},
        {[&] { return w.AddFruitObject(nullptr); },
         "VivaGame.dll: new fruit object pointer = NULL"},
        {[&] { return w.AddThornObject(nullptr); },
         "VivaGame.dll: new thorn object pointer = NULL"},
        {[&] { return w.AddFeature(nullptr); }, "VivaGame.dll: new feature pointer = NULL"},
        {[&] { return w.AddSensor(nullptr); }, "VivaGame.dll: new sensor pointer = NULL"},
        {[&] { return w.AddBiomeCel(nullptr); }, "VivaGame.dll: new biome cel pointer = NULL"},
        {[&] { return w.AddAirFlow(nullptr); }, "VivaGame.dll: new airflow pointer = NULL"},
        {[&] { return w.AddWaterTank(nullptr); }, "VivaGame.dll: new water tank pointer = NULL"},
        {[&] { return w.AddWaterFlow(nullptr); }, "VivaGame.dll: new Waterflow pointer = NULL"},
    };
    for (const Row& row : rows) {
        // The comparison below is with a single line, so the recorded calls are emptied first.
        // Without this the second row would still see the message of the first.
        engine->calls.clear();
        EXPECT_EQ(row.add(), 0u) << row.message;
        EXPECT_EQ(LogLines(), std::vector<std::string>{row.message});
    }
    // Fruit and thorns are entered in m_objects too, so a null let through by either of those
    // methods would also show here.
    EXPECT_TRUE(w.m_objects.empty());
    EXPECT_TRUE(w.m_fruitObjects.empty());
}

// One registration can reach several lists: a fruit goes into the fruit and object lists, a thorn
// into those two and the thorn list. After the three calls the lists hold 2 objects, 2 fruits and
// 1 thorn, in the order of adding.
TEST_F(RegistryTest, AFruitIsAlsoAGameObjectAndAThornAlsoAFruit)
{
    auto* fruit = new RecordingFruit("mango1");
    auto* thorn = new RecordingFruit("spine1");
    EXPECT_EQ(g_World.AddFruitObject(fruit), 1u);
    EXPECT_EQ(g_World.AddThornObject(thorn), 1u);
    // The thorn is already in the fruit list through AddThornObject. Adding it again reports
    // success with 1 but must not make a second entry, or passes over the list would handle it
    // twice.
    EXPECT_EQ(g_World.AddFruitObject(thorn), 1u);
    EXPECT_EQ(g_World.m_objects, (std::vector<CGameObj*>{fruit, thorn}));
    EXPECT_EQ(g_World.m_fruitObjects, (std::vector<CFruit*>{fruit, thorn}));
    EXPECT_EQ(g_World.m_thornObjects, (std::vector<CFruit*>{thorn}));
}

// Two ways of matching are kept apart here. Sites, features and plants are compared by the part of
// the query before the underscore, game objects and water tanks by the whole query; case is
// ignored in both.
TEST_F(RegistryTest, FindersCutAtTheUnderscoreAndIgnoreCase)
{
    auto* r4 = new RecordingSite("R4");
    auto* br = new RecordingSite("BR");
    g_World.AddSite(r4);
    g_World.AddSite(br);
    auto* pump = new RecordingFeature("fbr3watpmp");
    g_World.AddFeature(pump);
    auto* plant = new CPlant("AR1PA", 0);
    g_World.AddPlant(plant);
    auto* baby = new RecordingObject("baby1");
    g_World.AddGameObject(baby);
    auto* tank = new PlainTank("R4Tank");
    g_World.AddWaterTank(tank);

    EXPECT_EQ(g_World.FindSite("R4_l"), r4);
    EXPECT_EQ(g_World.FindSite("r4_L"), r4);
    EXPECT_EQ(g_World.FindSite("br"), br);
    // The cut leaves "R4x", which merely begins like "R4". The part before the underscore has to
    // match the full name, not a prefix of it.
    EXPECT_EQ(g_World.FindSite("R4x_l"), nullptr);
    EXPECT_EQ(g_World.FindFeature("FBR3WATPMP_b"), pump);
    EXPECT_EQ(g_World.FindPlant("ar1pa_2"), plant);
    EXPECT_EQ(g_World.FindGameObject("BABY1"), baby);
    // Objects compare their whole name: a suffix is part of it.
    EXPECT_EQ(g_World.FindGameObject("baby1_x"), nullptr);
    EXPECT_EQ(g_World.FindWaterTank("r4tank"), tank);
    EXPECT_EQ(g_World.FindWaterTank("R4Tank_x"), nullptr);

    // Names hold 11 characters: a longer query, or a longer part before the '_', finds nothing.
    auto* longName = new RecordingSite("ABCDEFGHIJK");
    // This name has exactly 11 characters. The query "ABCDEFGHIJK_1" is 13 long and is still
    // found, because for sites the limit applies to the 11 characters before the underscore; with
    // the extra L that part has 12 and is refused.
    g_World.AddSite(longName);
    EXPECT_EQ(g_World.FindSite("ABCDEFGHIJK_1"), longName);
    EXPECT_EQ(g_World.FindSite("ABCDEFGHIJKL_1"), nullptr);
    EXPECT_EQ(g_World.FindGameObject("baby1234567890"), nullptr);
    // A null query is answered with null like any other miss.
    EXPECT_EQ(g_World.FindSite(nullptr), nullptr);
}

// A miss leaves its message in g_szLogText and makes no engine call. The message quotes the query
// uncut, so the site row expects "Q9_l" and not "Q9".
TEST_F(RegistryTest, AFinderThatFindsNothingComposesItsLineWithoutSendingIt)
{
    struct Row {
        std::function<bool()> find;
        const char* line;
    };
    const Row rows[] = {
        {[] { return g_World.FindSite("Q9_l") == nullptr; },
         "VivaGame.dll: Unrecognised site - Q9_l"},
        {[] { return g_World.FindPlant("AQ1") == nullptr; },
         "VivaGame.dll: Unrecognised Plant - AQ1"},
        {[] { return g_World.FindFeature("fq") == nullptr; },
         "VivaGame.dll: Unrecognised feature - <fq>"},
        {[] { return g_World.FindGameObject("oq") == nullptr; },
         "VivaGame.dll: Unrecognised object - oq"},
        {[] { return g_World.FindWaterTank("TQ") == nullptr; },
         "VivaGame.dll: unrecognised water tank - TQ"},
        {[] { return g_World.FindBiomeCel("RQ") == nullptr; },
         "VivaGame.dll: unrecognised biome cel - RQ"},
    };
    for (const Row& row : rows) {
        EXPECT_TRUE(row.find()) << row.line;
        // Each miss overwrites the same buffer, so the text has to be compared before the next row
        // runs its finder.
        EXPECT_STREQ(g_szLogText, row.line);
    }
    EXPECT_TRUE(engine->calls.empty());
    // A page that is not there is not reported.
    g_szLogText[0] = '\0';
    // FindPage must leave the buffer alone, so the empty string put there just above has to
    // survive. Without that reset the buffer would still hold the biome cel message of the last
    // row.
    EXPECT_EQ(g_World.FindPage("eIntro"), nullptr);
    EXPECT_STREQ(g_szLogText, "");
}

// The first character of the query picks the rule. A, F and X give nothing, R and B compare the
// whole name, and the other letters tried take the first cel that begins with exactly that
// character. So "CE2" returns "CE" at index 5, although a cel named "CE2" stands at index 6.
TEST_F(RegistryTest, BiomeCelQueriesFollowTheirFirstCharacter)
{
    // A1, F1 and X1 are registered on purpose: their null results then come from the rule and not
    // from a missing cel. CE stands before CE2 so that the list order decides between them.
    const char* names[] = {"A1", "F1", "X1", "R4", "b2", "CE", "CE2", "p1"};
    std::vector<CBiomeCel*> cels;
    for (const char* name : names) {
        cels.push_back(new CBiomeCel(name, nullptr, nullptr, 0));
        g_World.AddBiomeCel(cels.back());
    }
    struct Row {
        const char* query;
        int expected;  // index into cels, -1 none
    };
    const Row rows[] = {
        {"A1", -1},  {"F1", -1},  {"X1", -1},  // never cels
        {"R4", 3},   {"R4x", -1},              // whole name
        {"B2", 4},                             // whole name, any case
        {"CE2", 5},  {"Cxyz", 5},              // first character alone: the first cel with it
        {"r4", -1},                            // exactly as written: no cel begins with 'r'
        {"pine", 7}, {"", -1},
    };
    for (const Row& row : rows) {
        // The index is converted only when it is not negative; -1 cast to size_t would become a
        // huge subscript.
        CBiomeCel* expected = row.expected < 0 ? nullptr : cels[static_cast<size_t>(row.expected)];
        EXPECT_EQ(g_World.FindBiomeCel(row.query), expected) << row.query;
    }
    EXPECT_EQ(g_World.FindBiomeCel(nullptr), nullptr);
}

// The two names differ only in case, so both would match "edeath". The page added first wins,
// which makes the order of registration part of the result.
TEST_F(RegistryTest, FindPageAsksEachPageInListOrder)
{
    auto* first = new RecordingPage("eDeath");
    auto* second = new RecordingPage("EDEATH");
    g_World.AddPage(first);
    g_World.AddPage(second);
    EXPECT_EQ(g_World.FindPage("edeath"), first);
    EXPECT_EQ(g_World.FindPage("eIntro"), nullptr);
}

// Switching a group off clears m_bOn on its members but calls Stop just on one that is playing.
// Switching it on again sets the flags and starts nothing.
TEST_F(RegistryTest, SwitchingEffectsOffStopsOnlyThosePlaying)
{
    auto* playing = new RecordingSpotFX("PLAYING", 7, 1, 1);
    auto* quiet = new RecordingSpotFX("QUIET", 7, 1, 0);
    auto* other = new RecordingSpotFX("OTHER", 8, 1, 1);
    for (CSpotFX* fx : {static_cast<CSpotFX*>(playing), static_cast<CSpotFX*>(quiet),
                        static_cast<CSpotFX*>(other)}) {
        g_World.AddFX(fx);
    }
    g_World.SwitchFX(0, 0);
    EXPECT_TRUE(g_journal.empty());
    // The three flags start at 1, so a sum of 3 shows that group 0 switched none of them off, not
    // even by way of a default group.
    EXPECT_EQ(playing->m_bOn + quiet->m_bOn + other->m_bOn, 3u);

    g_World.SwitchFX(7, 0);
    // QUIET belongs to group 7 too and loses its flag, yet it is missing from the journal because
    // it was not playing.
    EXPECT_EQ(g_journal, Journal{"PLAYING Stop"});
    EXPECT_EQ(playing->m_bOn, 0u);
    EXPECT_EQ(quiet->m_bOn, 0u);
    EXPECT_EQ(other->m_bOn, 1u);

    g_World.SwitchFX(7, 1);
    EXPECT_EQ(playing->m_bOn, 1u);
    EXPECT_EQ(quiet->m_bOn, 1u);
    // Still the one entry from the Stop above: setting the flag again has made no recorded call.
    EXPECT_EQ(g_journal.size(), 1u);
}

// Id 0 marks a flow without a group. The on switches ignore that id for air and water, while
// reversing and setting a destination accept it and reach the flows whose id is 0.
TEST_F(RegistryTest, FlowSwitchesSkipIdZeroWhereTheyShould)
{
    auto* none = new RecordingAirFlow("air0", 0);
    auto* group = new RecordingAirFlow("air5", 5);
    g_World.AddAirFlow(none);
    g_World.AddAirFlow(group);
    auto* water0 = new RecordingWaterFlow("water0", 0);
    auto* water5 = new RecordingWaterFlow("water5", 5);
    g_World.AddWaterFlow(water0);
    g_World.AddWaterFlow(water5);

    g_World.SetAirFlowsOn(0, 1);
    g_World.SetWaterFlowsOn(0, 1);
    EXPECT_TRUE(g_journal.empty());
    // Reversing has no such exception: id 0 reverses the flows without a group.
    g_World.SetAirFlowsReversed(0, 1);
    g_World.SetAirFlowsOn(5, 1);
    g_World.SetWaterFlowsOn(5, 0);
    // The journal is compared as a whole, so it also proves that air5 was not reversed and that
    // the two calls with id 0 above left no trace.
    EXPECT_EQ(g_journal, (Journal{"air0 SetReversed(1)", "air5 SetOn(1)", "water5 SetOn(0)"}));

    auto* cel = new CBiomeCel("R4", nullptr, nullptr, 0);
    g_World.AddBiomeCel(cel);
    g_World.SetAirFlowsDestination(0, cel);
    EXPECT_EQ(none->m_pTo, cel);
    // Id 0 is matched as an ordinary id here and does not mean every flow: air5 keeps its null
    // destination.
    EXPECT_EQ(group->m_pTo, nullptr);
    g_World.ToggleWaterFlowsReversed(5);
    // The negative purity is stored as given, without being clamped to zero.
    g_World.SetWaterFlowsPurity(5, -1.0);
    EXPECT_EQ(water5->m_bReversed, 1);
    EXPECT_EQ(water0->m_bReversed, 0);
    EXPECT_EQ(water5->m_dPurity, -1.0);
    // A second toggle brings the flag back to 0, so the call flips the present state instead of
    // setting a fixed one.
    g_World.ToggleWaterFlowsReversed(5);
    EXPECT_EQ(water5->m_bReversed, 0);
}

// The world hands the id to each local effect in list order and does no matching itself: "rain"
// has id 3 and still receives StartById(4). Whether to react is left to the effect.
TEST_F(RegistryTest, LocalEffectsAreStartedByIdAndStoppedTogether)
{
    g_World.AddLocalFX(new RecordingLocalFX("rain", 3));
    g_World.AddLocalFX(new RecordingLocalFX("probe", 4));
    // Starting id 0 returns 1 but reaches no effect, whereas StopLocalFX(0) below is passed on to
    // both.
    EXPECT_EQ(g_World.StartLocalFX(0), 1u);
    EXPECT_TRUE(g_journal.empty());
    g_World.StartLocalFX(4);
    g_World.StopLocalFX(0);
    g_World.StopAllLocalFX();
    EXPECT_EQ(g_journal, (Journal{"rain StartById(4)", "probe StartById(4)", "rain StopById(0)",
                                  "probe StopById(0)", "rain Stop", "probe Stop"}));
}

// UpdateNext handles one member per call and keeps its place in a cursor. A return of 1 means that
// members are left in this pass, 0 that the pass is complete, so a caller can loop until it gets
// 0. An empty list gives 0 straight away.
TEST_F(RegistryTest, IncrementalPassesStepOneMemberACall)
{
    // Zero members: nothing to do at once.
    EXPECT_EQ(g_World.UpdateNextFeature(50), 0u);
    EXPECT_EQ(g_World.UpdateNextPlant(50), 0u);

    // One member: updated, and that was the last.
    g_World.AddFeature(new RecordingFeature("f1"));
    EXPECT_EQ(g_World.UpdateNextFeature(60), 0u);
    EXPECT_EQ(g_journal, Journal{"f1 Update(60)"});

    // Three members: 1, 1, then 0 with the last, and the next step starts at the head again.
    g_World.AddFeature(new RecordingFeature("f2"));
    g_World.AddFeature(new RecordingFeature("f3"));
    g_journal.clear();
    EXPECT_EQ(g_World.UpdateNextFeature(70), 1u);
    EXPECT_EQ(g_World.UpdateNextFeature(71), 1u);
    EXPECT_EQ(g_World.UpdateNextFeature(72), 0u);
    // The 0 before this ended the pass, so this step begins again with f1. It leaves the cursor on
    // f2, which the full pass below has to disregard or f1 would be skipped.
    EXPECT_EQ(g_World.UpdateNextFeature(73), 1u);
    EXPECT_EQ(g_journal,
              (Journal{"f1 Update(70)", "f2 Update(71)", "f3 Update(72)", "f1 Update(73)"}));

    // A full pass restarts at the head, updates each once at the game time, ends with no cursor.
    g_journal.clear();
    // UpdateAllFeatures takes no time argument; the value set here must turn up in each journal
    // line.
    g_Timeline.m_dwTime = 30000;
    EXPECT_EQ(g_World.UpdateAllFeatures(), 1u);
    EXPECT_EQ(g_journal, (Journal{"f1 Update(30000)", "f2 Update(30000)", "f3 Update(30000)"}));
    EXPECT_EQ(g_World.m_posNextFeature, kNoPosition);

    g_World.AddPlant(new CPlant("AR1PA", 0));
    EXPECT_EQ(g_World.UpdateNextPlant(80), 0u);
    // The plant list has its own cursor, and it too is cleared once the last member is done.
    EXPECT_EQ(g_World.m_posNextPlant, kNoPosition);
}

// Objects are updated in list order with the timeline's time. After a load the objects are
// refreshed first and the local effects played afterwards; the single journal fixes that order.
TEST_F(RegistryTest, ObjectPassesAndRefreshAfterLoad)
{
    g_World.AddGameObject(new RecordingObject("o1"));
    g_World.AddGameObject(new RecordingObject("o2"));
    g_World.AddLocalFX(new RecordingLocalFX("rain", 3));
    g_Timeline.m_dwTime = 40000;
    g_World.UpdateAllGameObjects();
    g_World.RefreshAfterLoad();
    EXPECT_EQ(g_journal, (Journal{"o1 Update(40000)", "o2 Update(40000)", "o1 Refresh",
                                  "o2 Refresh", "rain Play"}));
}

// A fruit is destroyed only if it hangs, state 2, and belongs to the plant passed in. The second
// and third rows each break one of the two conditions, so a check that dropped either would
// destroy an extra fruit.
TEST_F(RegistryTest, OnlyHangingFruitOfThePlantIsDestroyed)
{
    CPlant* plant = new CPlant("AR1PA", 0);
    CPlant* otherPlant = new CPlant("AR1BA", 0);
    g_World.AddPlant(plant);
    g_World.AddPlant(otherPlant);
    struct Row {
        const char* name;
        CPlant* plant;
        uint8_t state;
    };
    for (const Row& row :
         {Row{"hanging", plant, 2}, Row{"picked", plant, 3}, Row{"elsewhere", otherPlant, 2}}) {
        auto* fruit = new RecordingFruit(row.name);
        fruit->m_pPlant = row.plant;
        fruit->m_byState = row.state;
        g_World.AddFruitObject(fruit);
    }
    g_World.DestroyFruitOfPlant(plant);
    EXPECT_EQ(g_journal, Journal{"hanging Destroy"});
}

TEST_F(RegistryTest, DumpLogsTwelveMembers)
{
    g_World.Dump();
    std::vector<std::string> lines = LogLines();
    // An ASSERT and not an EXPECT, because lines[11] would read past the end of a shorter vector.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[4], "m_dPower \t\t200.000000");
    EXPECT_EQ(lines[5], "m_dwPowerFlags \t\t77000000");
    EXPECT_EQ(lines[11], "m_dwTimeLastWaterFlowsUpdate \t\t28800");
}

// Blue sky and the wind target are held to bounds, both ends included, while temperature and
// sunlight must have exact values. No world method is called first, so these are the values a test
// starts with.
TEST_F(RegistryTest, TheWeatherStartsInsideItsRanges)
{
    EXPECT_GE(g_World.m_dBlueSky, 0.9);
    EXPECT_LE(g_World.m_dBlueSky, 1.0);
    EXPECT_GE(g_World.m_dWindSpeedTarget, 9.0);
    EXPECT_LE(g_World.m_dWindSpeedTarget, 15.0);
    EXPECT_EQ(g_World.m_dExtTemp, 21.0);
    EXPECT_EQ(g_World.m_dSunlight, 1.0);
}

}  // namespace
