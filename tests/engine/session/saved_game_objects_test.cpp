// The carried objects' block of a saved game against objects that lack pictures, variations
// and fruit: what loads, and what is refused while the file is read because applying it would
// fail after the screen was cleared.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/session/saved_game_file.h"
#include "engine/session/saved_game_header.h"
#include "interface/control_results.h"
#include "tests/engine/session/saved_game_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

enum { APPLE, HAT, CAP, ROCK, PEAR, PLUM, STATUE };

class SavedGameObjectsTest : public SavedGameFixture {
protected:
    // The fixture's objects, with ROCK in two variations (BARE has no pictures at all), PEAR
    // wearable without a wearing picture and PLUM a fruit without a normal picture.
    static std::vector<pubwriter::GameObjectRecipe> Lacking()
    {
        std::vector<pubwriter::GameObjectRecipe> objects = Objects();
        pubwriter::GameObjectRecipe& rock = objects[ROCK];
        pubwriter::ObjectVariation full{rock.pictures, "FULL"};
        pubwriter::ObjectVariation bare{pubwriter::ObjectPictureSet{}, "BARE"};
        rock.variations = {full, bare};
        rock.initialVariation = "FULL";
        objects[PEAR].pictures.wearing = {};
        objects[PLUM].consumable = true;
        objects[PLUM].pictures.normal[0].image = 0;
        return objects;
    }

    // The game as it stands after Start with Lacking().
    pubwriter::SavedGame Baseline() const
    {
        pubwriter::SavedGame game = Game();
        Object(game, "ROCK").variation = "FULL";
        Object(game, "PLUM").state = 6;
        return game;
    }

    bool LoadBytes(const std::vector<uint8_t>& bytes, uint32_t* result)
    {
        WriteSave("in.sav", bytes);
        return LoadGameFile("in.sav", result, 9);
    }
};

void Off(pubwriter::SavedObject& o, uint32_t state)
{
    o.state = state;
    o.dropPage = o.dropHotspot = "";
}

TEST_F(SavedGameObjectsTest, AFixedObjectRemovedFromPlayComesBackRemoved)
{
    Start();
    ASSERT_TRUE(g_GameObjects.RemoveObject("STATUE"));
    uint32_t result = 0;
    ASSERT_TRUE(SaveGameFile("removed.sav", &result)) << result;
    // A fresh start puts the statue back in its place; the saved game removes it again.
    g_GameObjects.Unload();
    ASSERT_TRUE(g_GameObjects.Load());
    ASSERT_EQ(g_GameObjects.StateOf(STATUE)->state, kObjectInDropZone);
    ASSERT_TRUE(LoadGameFile("removed.sav", &result, 9)) << result;
    EXPECT_EQ(g_GameObjects.StateOf(STATUE)->state, kObjectRemoved);
    GameObjectInfo info;
    ASSERT_TRUE(g_GameObjects.FindByName("STATUE", &info));
    EXPECT_EQ(info.inDropZone, 1u);  // every fixed object answers as lying in its place
}

TEST_F(SavedGameObjectsTest, BlocksWhoseApplyWouldFailAreRefusedWhileReading)
{
    Start(Lacking());
    uint32_t result = 0;
    ASSERT_TRUE(LoadBytes(pubwriter::BuildSavedGame(Baseline()), &result)) << result;

    using Edit = std::function<void(pubwriter::SavedGame&)>;
    const struct {
        const char* what;
        Edit edit;
        const char* logged;
    } cases[] = {
        {"held in a variation without holding pictures",
         [](auto& g) {
             Off(g.objects[ROCK], 2);
             g.objects[ROCK].variation = "BARE";
         },
         "'ROCK' is in state 2 in saved-game file, but it has no holding image"},
        {"in a drop-zone in a variation without a normal picture",
         [](auto& g) { g.objects[ROCK].variation = "BARE"; },
         "'ROCK' is in state 1 in saved-game file, but it has no normal image"},
        {"stashed in a variation without an icon",
         [](auto& g) {
             Off(g.objects[ROCK], 3);
             g.objects[ROCK].variation = "BARE";
             g.icons = {"ROCK"};
         },
         "'ROCK' is in state 3 in saved-game file, but it has no icon image"},
        {"worn in a variation without a wearing picture",
         [](auto& g) {
             Off(g.objects[ROCK], 5);
             g.objects[ROCK].variation = "BARE";
             g.icons = {"ROCK"};
         },
         "'ROCK' is in state 5 in saved-game file, but it has no wearing image"},
        {"worn without a wearing picture",
         [](auto& g) {
             Off(g.objects[PEAR], 5);
             g.icons = {"PEAR"};
         },
         "'PEAR' is in state 5 in saved-game file, but it has no wearing image"},
        {"a fruit moved into a plain drop-zone without a normal picture",
         [](auto& g) {
             g.objects[PLUM].state = 1;
             g.objects[PLUM].dropHotspot = "DZ4";
             Off(g.objects[PEAR], 4);
         },
         "'PLUM' is in state 1 in saved-game file, but it has no normal image"},
        {"a fixed object held", [](auto& g) { g.objects[STATUE].state = 2; },
         "'STATUE' cannot be moved, but saved-game file has it neither in its place nor "
         "removed."},
    };
    const Snapshot before = Take();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        pubwriter::SavedGame g = Baseline();
        c.edit(g);
        EXPECT_FALSE(LoadBytes(pubwriter::BuildSavedGame(g), &result));
        EXPECT_EQ(result, kCfResultLoadInvalidFile);
        EXPECT_EQ(Take(), before);
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << ReadLog();
    }
    // What those objects have is enough for the rest: the fruit stashed, the rock held in its
    // full variation.
    pubwriter::SavedGame g = Baseline();
    Off(g.objects[PLUM], 3);
    Off(g.objects[ROCK], 2);
    g.icons = {"PLUM"};
    ASSERT_TRUE(LoadBytes(pubwriter::BuildSavedGame(g), &result)) << result;
    EXPECT_EQ(g_GameObjects.HeldObject(), ROCK);
    EXPECT_EQ(g_GameObjects.DropZoneFlags(5), kDropZoneFruit);
}

// A game an earlier version saved, whose objects lie where this one no longer lets them: a
// place it lacks, a fruit's place for what is no fruit, a plain place or state for what is a
// fruit now (as the grubs and fish became). Each goes back to its home here, in the state of its
// kind, as a new game has it; the save is not called out of date, and the rest stays as saved.
TEST_F(SavedGameObjectsTest, ObjectsAnEarlierVersionLaidElsewhereGoHome)
{
    Start(Lacking());
    using Edit = std::function<void(pubwriter::SavedGame&)>;
    const struct {
        const char* what;
        Edit edit;
        uint32_t object;
        uint32_t state;  // and it lies at home, its start drop-zone
    } cases[] = {
        {"a fruit lying in its own place as an object (a fish)",
         [](auto& g) { g.objects[PLUM].state = 1; }, PLUM, kObjectInFruitDropZone},
        {"a fruit lying in a place gone, its home gone too (a grub)",
         [](auto& g) {
             g.objects[PLUM].state = 1;
             g.objects[PLUM].dropPage = g.objects[PLUM].homePage = "ph7";
             g.objects[PLUM].dropHotspot = g.objects[PLUM].homeHotspot = "Dz55";
         },
         PLUM, kObjectInFruitDropZone},
        {"an object lying in a place gone, its home gone too (a termite)",
         [](auto& g) {
             g.objects[HAT].dropPage = g.objects[HAT].homePage = "CE10";
             g.objects[HAT].dropHotspot = g.objects[HAT].homeHotspot = "Dz45";
         },
         HAT, kObjectInDropZone},
        {"an object lying in what is a fruit's place now",
         [](auto& g) {
             Off(g.objects[PLUM], 4);
             g.objects[HAT].dropHotspot = "DZ5";
         },
         HAT, kObjectInDropZone},
        {"a fruit's state for what is no fruit now", [](auto& g) { g.objects[APPLE].state = 6; },
         APPLE, kObjectInDropZone},
        {"only its home named otherwise", [](auto& g) { g.objects[APPLE].homePage = "OTHER"; },
         APPLE, kObjectInDropZone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pubwriter::SavedGame g = Baseline();
        Off(g.objects[ROCK], 2);  // held, so that the load shows it changed something
        c.edit(g);
        WriteSave("earlier.sav", pubwriter::BuildSavedGame(g));
        bool outOfDate = true;
        ASSERT_EQ(IsSavedGameOutOfDate("earlier.sav", &outOfDate), SavedGameLook::kAnswered);
        EXPECT_FALSE(outOfDate);
        uint32_t result = 0;
        ASSERT_TRUE(LoadGameFile("earlier.sav", &result, 9)) << result << ReadLog();
        const GameObjectState* s = g_GameObjects.StateOf(c.object);
        EXPECT_EQ(s->state, c.state);
        EXPECT_EQ(s->dropZone, static_cast<int32_t>(c.object));
        EXPECT_EQ(s->homeDropZone, static_cast<int32_t>(c.object));
        EXPECT_EQ(g_GameObjects.HeldObject(), ROCK);
        const uint8_t fruit = c.object == PLUM ? kDropZoneFruit : 0;
        EXPECT_EQ(g_GameObjects.DropZoneFlags(c.object), kDropZoneOccupied | fruit);
        // The game saved again holds it at home, and loads as saved.
        ASSERT_TRUE(SaveGameFile("again.sav", &result)) << result;
        ASSERT_TRUE(LoadGameFile("again.sav", &result, 9)) << result;
        EXPECT_EQ(g_GameObjects.StateOf(c.object)->state, c.state);
        EXPECT_EQ(g_GameObjects.StateOf(c.object)->dropZone, static_cast<int32_t>(c.object));
    }
}

// A game saved when the publication's objects had no variations names none for an object that
// now has some: the object takes the variation it starts a game in, whatever it shows now.
TEST_F(SavedGameObjectsTest, AnObjectSavedWithoutAVariationTakesItsInitialOne)
{
    Start(Lacking());
    ASSERT_TRUE(g_GameObjects.ChangeVariation("ROCK", "BARE", -1, true, false));
    pubwriter::SavedGame g = Baseline();
    Object(g, "ROCK").variation = "";
    uint32_t result = 0;
    ASSERT_TRUE(LoadBytes(pubwriter::BuildSavedGame(g), &result)) << result;
    EXPECT_STREQ(g_GameObjects.StateOf(ROCK)->variation, "FULL");
}

// Data whose initial variation is none of the object's own leaves nothing to take: refused.
TEST_F(SavedGameObjectsTest, AnObjectSavedWithoutAVariationIsRefusedWithoutAnInitialOneListed)
{
    std::vector<pubwriter::GameObjectRecipe> objects = Lacking();
    objects[ROCK].initialVariation = "GONE";
    Start(objects);
    const Snapshot before = Take();
    pubwriter::SavedGame g = Baseline();
    Object(g, "ROCK").variation = "";
    uint32_t result = 0;
    EXPECT_FALSE(LoadBytes(pubwriter::BuildSavedGame(g), &result));
    EXPECT_EQ(result, kCfResultLoadInvalidFile);
    EXPECT_EQ(Take(), before);
    EXPECT_NE(ReadLog().find("Game object 'ROCK' is marked as not being multi-variant"),
              std::string::npos)
        << ReadLog();
}

TEST_F(SavedGameObjectsTest, UnloadForgetsABlockReadButNotApplied)
{
    Start();
    pubwriter::SavedGame game = Game();
    Off(Object(game, "APPLE"), 2);
    WriteSave("held.sav", pubwriter::BuildSavedGame(game));
    std::FILE* file = std::fopen(HostPath("C", "held.sav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, static_cast<long>(kSavedGameHeaderSize), SEEK_SET);
    uint32_t result = 0;
    const bool read = g_GameObjects.ReadSavedGameData(file, &result, "C:\\held.sav");
    std::fclose(file);
    ASSERT_TRUE(read) << result;

    g_GameObjects.Unload();
    ASSERT_TRUE(g_GameObjects.Load());
    EXPECT_TRUE(g_GameObjects.ApplySavedGameData());
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);
    EXPECT_EQ(g_GameObjects.StateOf(APPLE)->state, kObjectInDropZone);
}

}  // namespace
