// The objects file and the model: loading, placement, lookups, properties, transitions, and
// damaged files refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/base/engine_settings.h"
#include "platform/base/random.h"
#include "tests/engine/objects/objects_fixture.h"

using pubwriter::ObjectPixelPlace;

namespace {

// Runs objects files through the real writer and loader and checks the global model and the log.
// Drop-zones are set before a load, because the loader checks the objects' places and numbers
// against them.
class ObjectsFileTest : public ObjectsFixture {
protected:
    // The file loaded afresh: it loads when `logged` is empty, else it is refused with that
    // damage line.
    void ExpectLoadedOrRefused(const pubwriter::ObjectsFile& file, const char* logged)
    {
        // Cleared first, so that a damage line left by an earlier case cannot satisfy the search
        // below.
        ClearLog();
        // The case before may have loaded its file; without this its objects would still be there
        // when IsLoaded is checked.
        g_GameObjects.Unload();
        // An empty `logged` stands for success, so this one comparison gives the expected result
        // of both Load and IsLoaded.
        EXPECT_EQ(LoadObjects(file), *logged == '\0');
        EXPECT_EQ(g_GameObjects.IsLoaded(), *logged == '\0');
        if (*logged != '\0') {
            EXPECT_NE(ReadLog().find(std::string("The Objects data file is damaged: ") + logged),
                      std::string::npos)
                << ReadLog();
        }
    }
};

// No objects file is written here: Load still succeeds and the model answers as one with no
// objects. Lookups and property changes then fail, while the count and the occupant of a drop-zone
// can still be asked for.
TEST_F(ObjectsFileTest, NoFileLoadsWithNoObjects)
{
    SetDropZoneCount(2);
    ASSERT_TRUE(g_GameObjects.Load());
    // Starts at a wrong value, so that a GetCount that returns true without writing the count is
    // noticed. The "x" in `name` below does the same for the occupant's name.
    uint32_t count = 99;
    EXPECT_TRUE(g_GameObjects.GetCount(&count));
    EXPECT_EQ(count, 0u);
    GameObjectInfo info;
    EXPECT_FALSE(g_GameObjects.FindByName("KEY", &info));
    EXPECT_FALSE(g_GameObjects.SetProperty("KEY", "weight", 1));
    char name[kObjectNameSize] = "x";
    EXPECT_TRUE(g_GameObjects.GetDropZoneOccupant(1, name));
    EXPECT_STREQ(name, "");
}

// Three objects cover the kinds of placement: a moveable one in a drop-zone, a fixed one with no
// drop-zone and a consumable one. Recipes are moveable unless told otherwise, hence a moveable
// count of 2 out of 3.
TEST_F(ObjectsFileTest, ModelAndLookups)
{
    SetDropZoneCount(3);
    pubwriter::ObjectsFile file;
    file.objects.push_back(Simple("Key", 1, Solid(4, 2, 9)));
    pubwriter::GameObjectRecipe note = Simple("Note", 0xFFFFFFFF, Solid(4, 2, 9));
    note.moveable = false;
    note.weight = 7;
    file.objects.push_back(note);
    pubwriter::GameObjectRecipe fruit = Simple("Fig", 2, Solid(4, 2, 9));
    fruit.consumable = true;
    file.objects.push_back(fruit);
    ASSERT_TRUE(LoadObjects(file));

    EXPECT_EQ(g_GameObjects.Count(), 3u);
    EXPECT_EQ(g_GameObjects.MoveableCount(), 2u);
    EXPECT_EQ(g_GameObjects.FindObject("KEY"), 0);
    char name[kObjectNameSize];
    ASSERT_TRUE(g_GameObjects.GetName(2, name));
    EXPECT_STREQ(name, "Fig");
    // Indices run from 0 to 2, so 3 is the first one refused; drop-zone 3 of 3 is refused in the
    // same way at the end of the test.
    EXPECT_FALSE(g_GameObjects.GetName(3, name));

    GameObjectInfo info;
    ASSERT_TRUE(g_GameObjects.FindByName("key", &info));
    EXPECT_EQ(info.moveable, 1u);
    EXPECT_EQ(info.inDropZone, 1u);
    EXPECT_EQ(info.dropZone, 1u);
    ASSERT_TRUE(g_GameObjects.FindByName("NOTE", &info));
    EXPECT_EQ(info.moveable, 0u);
    // A fixed object reports inDropZone as 1 though its dropZone is kNoDropZone, so the flag alone
    // does not prove that there is a drop-zone number to use.
    EXPECT_EQ(info.inDropZone, 1u);
    EXPECT_EQ(info.dropZone, kNoDropZone);
    EXPECT_EQ(info.weight, 7u);

    // The fruit lies in a fruit drop-zone without a normal picture.
    ASSERT_TRUE(g_GameObjects.FindByName("fig", &info));
    EXPECT_EQ(info.inFruitDropZone, 1u);
    EXPECT_EQ(info.inDropZone, 0u);
    EXPECT_EQ(g_GameObjects.StateOf(2)->normalImage, 0u);
    // The fruit flag comes on top of the occupied one: a fruit still takes up its drop-zone.
    EXPECT_EQ(g_GameObjects.DropZoneFlags(2), kDropZoneOccupied | kDropZoneFruit);

    ASSERT_TRUE(g_GameObjects.GetDropZoneOccupant(1, name));
    EXPECT_STREQ(name, "Key");
    // An empty drop-zone is a success with an empty name; only a drop-zone number out of range
    // returns false.
    ASSERT_TRUE(g_GameObjects.GetDropZoneOccupant(0, name));
    EXPECT_STREQ(name, "");
    EXPECT_FALSE(g_GameObjects.GetDropZoneOccupant(3, name));
}

// Object and property names are both matched without regard to case, and an unknown one of either
// kind makes SetProperty return false.
TEST_F(ObjectsFileTest, PropertiesByNameWithoutRegardToCase)
{
    SetDropZoneCount(1);
    pubwriter::ObjectsFile file;
    file.objects.push_back(Simple("Key", 0, Solid(4, 2, 9)));
    ASSERT_TRUE(LoadObjects(file));
    GameObjectInfo info;
    EXPECT_TRUE(g_GameObjects.SetProperty("KEY", "WEIGHT", 250));
    EXPECT_TRUE(g_GameObjects.SetProperty("key", "UsageCount", 3));
    EXPECT_FALSE(g_GameObjects.SetProperty("key", "colour", 3));
    EXPECT_FALSE(g_GameObjects.SetProperty("lock", "weight", 3));
    ASSERT_TRUE(g_GameObjects.FindByName("Key", &info));
    // The weight of 250 was accepted but is held at 100, whereas the usage count is kept as given.
    EXPECT_EQ(info.weight, 100u);
    EXPECT_EQ(info.usageCount, 3u);
}

// Three moveable objects fit three drop-zones exactly; a fourth makes 4 against 3 and the file is
// refused.
TEST_F(ObjectsFileTest, MoveableObjectsMayNotOutnumberDropZones)
{
    pubwriter::ObjectsFile file;
    for (uint32_t i = 0; i < 3; ++i)
        file.objects.push_back(Simple("O" + std::to_string(i), i, Solid(4, 2, 9)));
    SetDropZoneCount(3);
    EXPECT_TRUE(LoadObjects(file));
    g_GameObjects.Unload();

    file.objects.push_back(Simple("O3", 0xFFFFFFFF, Solid(4, 2, 9)));
    // The fourth object has no start place, so it is marked for a random one. Without that it
    // would also be an object that lies nowhere, which is a different reason to refuse the file.
    file.objects.back().randomStart = true;
    EXPECT_FALSE(LoadObjects(file));
    EXPECT_FALSE(g_GameObjects.IsLoaded());
    EXPECT_NE(ReadLog().find("There are more moveable game objects (4) than there are object "
                             "drop-zones (3)."),
              std::string::npos);
}

// The clash is between objects 0 and 2 with another object between them, so a check of neighbours
// alone would miss it, and the log has to name the right pair.
TEST_F(ObjectsFileTest, TwoObjectsStartingInOneDropZoneAreRefused)
{
    SetDropZoneCount(3);
    pubwriter::ObjectsFile file;
    file.objects.push_back(Simple("O0", 1, Solid(4, 2, 9)));
    file.objects.push_back(Simple("O1", 2, Solid(4, 2, 9)));
    file.objects.push_back(Simple("O2", 1, Solid(4, 2, 9)));
    EXPECT_FALSE(LoadObjects(file));
    EXPECT_FALSE(g_GameObjects.IsLoaded());
    EXPECT_NE(ReadLog().find("objects 0 and 2 both start in drop-zone 1"), std::string::npos);
    // A fixed object's start drop-zone is never used.
    file.objects[2].moveable = false;
    EXPECT_TRUE(LoadObjects(file));
}

// A moveable object with no place to start in, nor one drawn by chance, lies nowhere and nothing
// ever lays it anywhere (it has no home): every save of its game would be refused on load, so the
// file is refused at start. A fixed object needs no place.
TEST_F(ObjectsFileTest, AMoveableObjectThatLiesNowhereIsRefused)
{
    SetDropZoneCount(3);
    // Only the first row is refused: either a random start or being fixed is enough to make up for
    // the missing place.
    const struct {
        const char* what;
        bool moveable;
        bool randomStart;
        const char* logged;  // empty: it loads
    } cases[] = {
        {"moveable, no place", true, false,
         "object 1 ('pear') lies nowhere: it has no start place."},
        {"moveable, placed by chance", true, true, ""},
        {"fixed", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pubwriter::ObjectsFile file;
        // The apple holds drop-zone 0 and leaves 1 and 2 free, so the pear placed by chance has
        // somewhere to go.
        file.objects.push_back(Simple("apple", 0, Solid(4, 2, 9)));
        file.objects.push_back(Simple("pear", kNoDropZone, Solid(4, 2, 9)));
        file.objects.back().moveable = c.moveable;
        file.objects.back().randomStart = c.randomStart;
        ExpectLoadedOrRefused(file, c.logged);
    }
}

// Lookups take the first object of a name, case aside: a file naming one object twice is
// refused, whether the second is moveable or only a name with properties.
TEST_F(ObjectsFileTest, TwoObjectsOfOneNameAreRefused)
{
    SetDropZoneCount(3);
    // The last two names are one letter longer and one letter shorter than "apple": a comparison
    // that stopped at the end of the shorter name would wrongly refuse them.
    const struct {
        const char* second;
        bool moveable;
        const char* logged;  // empty: it loads
    } cases[] = {
        {"APPLE", true, "objects 0 ('apple') and 2 ('APPLE') have one name (case aside)."},
        {"apple", false, "objects 0 ('apple') and 2 ('apple') have one name (case aside)."},
        {"apple2", true, ""},
        {"appl", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        pubwriter::ObjectsFile file;
        file.objects.push_back(Simple("apple", 0, Solid(4, 2, 9)));
        file.objects.push_back(Simple("pear", 1, Solid(4, 2, 9)));
        file.objects.push_back(Simple(c.second, 2, Solid(4, 2, 9)));
        file.objects.back().moveable = c.moveable;
        ExpectLoadedOrRefused(file, c.logged);
    }
}

// The drop-zones that the generator's first three draws (mod count) give for a seed.
std::vector<uint32_t> Draws(uint32_t seed, uint32_t count)
{
    // This is the generator the loader draws from, and the draws below move it on. A test has to
    // seed it again just before Load to give the loader the same numbers.
    plat::Srand(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<uint32_t>(plat::Rand()) % count);
    return out;
}

// Seeds are searched for rather than fixed, so the test depends on the order of the loader's draws
// and not on particular seed values. It does rely on the loader taking up to three draws for the
// one random object and making no other draw before them.
TEST_F(ObjectsFileTest, RandomPlacementTakesAFreeDrawOrTheLowestFreeDropZone)
{
    // Drop-zones 0, 1 and 3 are taken: 2 and 4 are free.
    SetDropZones({{1, 0, "P", "A", 1},
                  {1, 1, "P", "B", 1},
                  {1, 2, "P", "C", 3},
                  {1, 3, "P", "D", 1},
                  {1, 4, "P", "E", 2}});
    pubwriter::ObjectsFile file;
    for (uint32_t dz : {0u, 1u, 3u})
        file.objects.push_back(Simple("F" + std::to_string(dz), dz, Solid(4, 2, 9)));
    // The three fixed starts come first in the file, so the random object has index 3 in the
    // checks below.
    pubwriter::GameObjectRecipe random = Simple("R", 0xFFFFFFFF, Solid(4, 2, 9));
    random.randomStart = true;
    // Drop-zone 2 has choice 3, which selects the third normal slot. Filling that slot lets the
    // object show a picture there without falling back to another slot.
    random.pictures.normal[2].image = 1;
    file.objects.push_back(random);
    // Written without loading, since the generator must be seeded between the writing and each of
    // the two loads.
    WriteObjects(file);

    // Tries seeds 1 to 9999 and returns the first whose draws satisfy `wanted`, or 0 when none
    // does; the assertions below catch the 0. The 5 passed to Draws has to equal the number of
    // drop-zones set above.
    auto seedWhere = [](auto wanted) {
        for (uint32_t seed = 1; seed < 10000; ++seed)
            if (wanted(Draws(seed, 5))) return seed;
        return 0u;
    };
    // All three draws land on 0, 1 or 3, which are taken, so the loader has to fall back to the
    // lowest free drop-zone, 2.
    const uint32_t allTaken = seedWhere([](const std::vector<uint32_t>& d) {
        return std::all_of(d.begin(), d.end(), [](uint32_t z) { return z != 2 && z != 4; });
    });
    // The first draw is already a free drop-zone, 4, and is taken although 2 is free and lower.
    const uint32_t firstFour = seedWhere([](const std::vector<uint32_t>& d) { return d[0] == 4; });
    ASSERT_NE(allTaken, 0u);
    ASSERT_NE(firstFour, 0u);

    plat::Srand(allTaken);
    ASSERT_TRUE(g_GameObjects.Load());
    EXPECT_EQ(g_GameObjects.StateOf(3)->dropZone, 2);
    // The place drawn by chance also becomes the object's home, just as the place it lies in.
    EXPECT_EQ(g_GameObjects.StateOf(3)->homeDropZone, 2);
    EXPECT_EQ(g_GameObjects.StateOf(3)->choice, 3);  // the drop-zone's own choice
    EXPECT_EQ(g_GameObjects.DropZoneFlags(2), kDropZoneOccupied);
    // The second load must place the object anew, from an empty model and another seed.
    g_GameObjects.Unload();

    plat::Srand(firstFour);
    ASSERT_TRUE(g_GameObjects.Load());
    EXPECT_EQ(g_GameObjects.StateOf(3)->dropZone, 4);
}

TEST_F(ObjectsFileTest, RandomPlacementWithNoFreeDropZoneFails)
{
    // Both drop-zones are flagged by the start drop-zones before any random one is drawn.
    SetDropZoneCount(2);
    pubwriter::ObjectsFile file;
    for (uint32_t dz : {0u, 1u}) {
        file.objects.push_back(Simple("R" + std::to_string(dz), dz, Solid(4, 2, 9)));
        // Two moveable objects for two drop-zones pass the check on numbers, so it is the search
        // for a free drop-zone that fails here.
        file.objects.back().randomStart = true;
    }
    EXPECT_FALSE(LoadObjects(file));
    EXPECT_NE(ReadLog().find("CODING ERROR: failed to find an unallocated object drop-zone"),
              std::string::npos);
}

// The start choice counts from 1 and selects a slot of the normal pictures; an empty slot, with
// image 0, is passed over for the next filled one.
TEST_F(ObjectsFileTest, StartChoiceFallsToTheNextPresentNormalImage)
{
    // The four rows in turn: choice 0 shows the first slot; 5 is past the end and shows the last;
    // 2 finds its slot empty and goes on to the third; 2 with the third slot empty as well wraps
    // round to the first.
    struct Case {
        uint8_t choice;
        std::array<uint32_t, 3> normals;
        uint32_t shown;
    } cases[] = {{0, {1, 2, 3}, 1}, {5, {1, 2, 3}, 3}, {2, {1, 0, 3}, 3}, {2, {1, 0, 0}, 1}};
    SetDropZoneCount(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.choice));
        pubwriter::GameObjectRecipe o = Simple("O", 0, Solid(4, 2, 1));
        o.images = {Solid(4, 2, 1), Solid(6, 3, 2), Solid(8, 5, 3)};
        for (int i = 0; i < 3; ++i) o.pictures.normal[i].image = c.normals[i];
        o.startChoice = c.choice;
        ASSERT_TRUE(LoadObjects({{o}}));
        EXPECT_EQ(g_GameObjects.StateOf(0)->normalImage, c.shown);
        // The images are 4, 6 and 8 wide, so the width tells which one was taken: image 3 gives 2
        // + 2 * 3 = 8.
        EXPECT_EQ(g_GameObjects.StateOf(0)->normalWidth, 2 + 2 * c.shown);
        g_GameObjects.Unload();
    }
    pubwriter::GameObjectRecipe none = Simple("Bare", 0, Solid(4, 2, 1));
    // With no normal picture in any slot there is nothing to fall back to, and the load fails
    // instead of leaving the object without an image.
    none.pictures.normal[0].image = 0;
    EXPECT_FALSE(LoadObjects({{none}}));
    EXPECT_NE(ReadLog().find("CODING ERROR: failed to find a normal image for game object 'Bare'."),
              std::string::npos);
}

// A transition is found by its kind and by the name of the object's current variation, so changing
// the variation changes which entry is found.
TEST_F(ObjectsFileTest, TransitionOfTheCurrentVariation)
{
    SetDropZoneCount(1);
    // Just these three files are created. The stash transition names missing.wav, which is not
    // among them, and its sound path comes back empty below.
    WriteHostFile("D", "VIVTIME/OPEN.TAN", "x");
    WriteHostFile("D", "VIVTIME/SHUT.TAN", "x");
    WriteHostFile("D", "VIVTIME/CLICK.WAV", "x");
    pubwriter::GameObjectRecipe shell = Simple("Shell", 0, Solid(4, 2, 1));
    pubwriter::ObjectVariation open;
    open.name = "open";
    open.pictures.normal[0].image = 1;
    pubwriter::ObjectVariation shut = open;
    shut.name = "shut";
    pubwriter::ObjectVariation bare = open;
    bare.name = "bare";
    shell.variations = {open, shut, bare};
    shell.initialVariation = "shut";
    // Each entry gives the kind, x, y, play mode, frame delay, animation, sound and variation
    // name. The names differ in case from the variations' own, so they must be matched case aside.
    shell.transitions = {{1, 5, 6, 1, 80, "open.tan", "", "OPEN"},
                         {1, 7, 8, 2, 90, "shut.tan", "click.wav", "Shut"},
                         {2, 0, 0, 0, 0, "shut.tan", "missing.wav", "shut"}};
    ASSERT_TRUE(LoadObjects({{shell}}));

    ObjectTransitionAnimation found;
    ASSERT_TRUE(g_GameObjects.FindTransitionAnimation(0, kTransitionPickUp, &found));
    // The object starts as "shut", so the pick-up entry with x 7 is found, although the "open"
    // entry of the same kind stands before it.
    EXPECT_EQ(found.x, 7);
    EXPECT_EQ(found.y, 8);
    EXPECT_EQ(found.playMode, 2u);
    EXPECT_EQ(found.frameDelay, 90u);
    EXPECT_EQ(found.animationPath, "D:\\VIVTIME\\shut.tan");
    EXPECT_EQ(found.soundPath, "D:\\VIVTIME\\click.wav");
    ASSERT_TRUE(g_GameObjects.FindTransitionAnimation(0, kTransitionStash, &found));
    // A missing sound does not lose the transition: the search succeeds and only the sound path is
    // empty.
    EXPECT_EQ(found.soundPath, "");
    EXPECT_FALSE(g_GameObjects.FindTransitionAnimation(0, kTransitionDrop, &found));

    ASSERT_TRUE(g_GameObjects.ChangeVariation("shell", "OPEN", -1, true, false));
    ASSERT_TRUE(g_GameObjects.FindTransitionAnimation(0, kTransitionPickUp, &found));
    EXPECT_EQ(found.x, 5);
    ASSERT_TRUE(g_GameObjects.ChangeVariation("shell", "bare", -1, true, false));
    // No entry names "bare", and the search does not fall back to the entry of another variation.
    EXPECT_FALSE(g_GameObjects.FindTransitionAnimation(0, kTransitionPickUp, &found));
}

TEST_F(ObjectsFileTest, WholeFileInMemoryCannotLoadAHoldingImageFromDisk)
{
    SetDropZoneCount(1);
    pubwriter::GameObjectRecipe o = Simple("Lamp", 0, Solid(4, 2, 1));
    // Image numbers count from 1, so this second image is number 2, the one the holding picture
    // names.
    o.images.push_back(Solid(8, 8, 2, ObjectPixelPlace::kOnDemand));
    o.pictures.holding = {{2, 0, 0, false, 0, 0}};
    pubwriter::ObjectsFile file{{o}};
    // With this set the image cannot be fetched on demand: loading it fails, setting up the
    // holding picture fails with it, and no held picture is left behind.
    file.wholeFileInMemory = true;
    ASSERT_TRUE(LoadObjects(file));
    EXPECT_FALSE(g_GameObjects.LoadObjectImage(0, 2));
    EXPECT_FALSE(g_GameObjects.SetupHoldingImage(0));
    EXPECT_EQ(g_GameObjects.HeldPicture(), nullptr);
}

TEST_F(ObjectsFileTest, OnDemandPixelsAreReadFromBehindTheInMemoryPart)
{
    SetDropZoneCount(1);
    // Image 1 goes into the pixel area, so its pixels can be had without a load; image 2 is on
    // demand and gives null until it is loaded.
    pubwriter::GameObjectRecipe o = Simple("Lamp", 0, Solid(4, 2, 1, ObjectPixelPlace::kPixelArea));
    o.images.push_back(Rows(5, 3, 40));
    o.images.back().place = ObjectPixelPlace::kOnDemand;
    o.pictures.holding = {{2, 0, 0, false, 0, 0}};
    ASSERT_TRUE(LoadObjects({{o}}));
    EXPECT_EQ(g_GameObjects.ImagePixels(0, 2, true), nullptr);
    ASSERT_TRUE(g_GameObjects.LoadObjectImage(0, 2));
    const uint8_t* pixels = g_GameObjects.ImagePixels(0, 2, true);
    ASSERT_NE(pixels, nullptr);
    // Rows(5, 3, 40) fills its rows with 40, 41 and 42 from the top, so the bottom one holds 42.
    EXPECT_EQ(pixels[0], 42);  // rows bottom-up: the first stored row is the bottom one
    EXPECT_EQ(g_GameObjects.ImagePixels(0, 1, false)[0], 1);
    g_GameObjects.FreeOnDemandPixels(0);
    // Freeing brings back the state before the load: a pointer taken earlier must not be used
    // after this.
    EXPECT_EQ(g_GameObjects.ImagePixels(0, 2, true), nullptr);
}

TEST_F(ObjectsFileTest, EnumerationIsLoggedOncePerRun)
{
    SetDropZoneCount(2);
    pubwriter::ObjectsFile file;
    file.objects.push_back(Simple("Key", 0, Solid(4, 2, 1)));
    file.objects.push_back(Simple("Lamp", 1, Solid(4, 2, 1)));
    // Written only, because LoadObjects would load the global model, and this test loads an
    // instance of its own.
    WriteObjects(file);
    g_bEnumGameObjects = 1;
    TCGameObjects objects;
    ASSERT_TRUE(objects.Load());
    objects.Unload();
    // The same instance loads a second time with the setting still on; the list must not be logged
    // again.
    ASSERT_TRUE(objects.Load());
    const std::string log = ReadLog();
    const size_t first = log.find("Enumerating game objects...");
    ASSERT_NE(first, std::string::npos);
    // The search goes on from just behind the first match, so any second heading in the log is
    // found.
    EXPECT_EQ(log.find("Enumerating game objects...", first + 1), std::string::npos);
    EXPECT_NE(log.find("0\t->\t\"Key\""), std::string::npos);
    EXPECT_NE(log.find("1\t->\t\"Lamp\""), std::string::npos);
}

// Overwrites four bytes in place, lowest byte first: 0x01000000 is stored as 00 00 00 01. The
// vector does not grow, so `at` + 3 must lie inside it.
void PutU32(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each case changes a few bytes of one good file, and the loader must refuse the result, log the
// reason and leave the model empty.
TEST_F(ObjectsFileTest, DamagedFilesAreRefusedWhole)
{
    // Object 0's images: 1 inline (4 x 2), 2 in the pixel area, 3 on demand; one variation.
    pubwriter::GameObjectRecipe o = Simple("Shell", 0, Solid(4, 2, 1));
    o.images.push_back(Solid(4, 2, 2, ObjectPixelPlace::kPixelArea));
    o.images.push_back(Solid(4, 2, 3, ObjectPixelPlace::kOnDemand));
    o.pictures.icon = 2;
    o.pictures.holding = {{3, 0, 0, false, 0, 0}};
    pubwriter::ObjectVariation v;
    v.name = "v";
    v.pictures = o.pictures;
    o.variations = {v};
    o.initialVariation = "v";
    pubwriter::ObjectsFileLayout layout;
    // The builder also reports where it put each record. The offsets below are worked out from
    // that, so they hold only for this recipe and its order of images.
    const std::vector<uint8_t> good = pubwriter::BuildObjectsFile({{o}}, &layout);
    const uint64_t record = layout.records[0];
    const uint64_t image1 = record + kObjectRecordSize;
    // Image 1 is inline, so its 4 x 2 = 8 pixel bytes stand between its entry and the next. Images
    // 2 and 3 keep their pixels elsewhere, and the entry after each follows at once.
    const uint64_t image2 = image1 + kObjectImageEntrySize + 8;
    const uint64_t image3 = image2 + kObjectImageEntrySize;
    // A variation's entry begins with the varied fields and not with a whole record, so a field is
    // found at its record offset less objrec::kVariedFields.
    const uint64_t variation =
        image3 + kObjectImageEntrySize;  // no transitions: the variation list follows

    using Damage = std::function<void(std::vector<uint8_t>&)>;
    // In an image entry the width is at +4, the bytes per row at +12 and the place of the pixels
    // at +20. Rows are padded to 4 bytes, so width 3 needs 4. Width 0xFFFFFFFE needs 4294967296,
    // which cut to 32 bits would be 0 and agree with the 0 stored there; the check has to be made
    // in more than 32 bits. In the file header the count is at 0, the in-memory size at 8 and the
    // index starts at 12.
    const struct {
        const char* what;
        Damage damage;
        const char* logged;
    } cases[] = {
        {"short header", [](auto& b) { b.resize(8); },
         "Failed to read from the Objects data file."},
        {"in-memory size past the file", [](auto& b) { PutU32(b, 8, uint32_t(b.size() + 1)); },
         "Failed to read from the Objects data file."},
        {"count beyond the file", [](auto& b) { PutU32(b, 0, 0x10000000); }, "the index of"},
        {"index past the end", [](auto& b) { PutU32(b, 12, uint32_t(b.size() - 100)); },
         "its record lies past"},
        {"chain running out", [&](auto& b) { PutU32(b, record + 0, 0x7FFFFFFF); },
         "The Objects data file is damaged: object 0 ('Shell'): "},
        {"image not in the list", [&](auto& b) { PutU32(b, record + objrec::kIcon, 4); },
         "image 4 is not in its image list"},
        {"bytes per row below width", [&](auto& b) { PutU32(b, image1 + 12, 3); },
         "image 1 has 3 bytes per row where its width 4 needs 4"},
        {"rows padded past 4 bytes", [&](auto& b) { PutU32(b, image1 + 12, 8); },
         "image 1 has 8 bytes per row where its width 4 needs 4"},
        {"rows not padded", [&](auto& b) { PutU32(b, image2 + 4, 3), PutU32(b, image2 + 12, 3); },
         "image 2 has 3 bytes per row where its width 3 needs 4"},
        {"width whose padding passes 32 bits",
         [&](auto& b) { PutU32(b, image2 + 4, 0xFFFFFFFE), PutU32(b, image2 + 12, 0); },
         "image 2 has 0 bytes per row where its width 4294967294 needs 4294967296"},
        {"inline pixels past the end", [&](auto& b) { PutU32(b, image1 + 8, 0x7FFFFFFF); },
         "the inline pixels of image 1 run past"},
        {"pixels past the pixel area", [&](auto& b) { PutU32(b, image2 + 20, 0xFFFFFF00); },
         "image 2 lie past the in-memory part"},
        {"on-demand range past the file", [&](auto& b) { PutU32(b, image3 + 20, 9); },
         "image 3 lie past the end of the file"},
        {"on-demand range past the file, whole file in memory",
         [&](auto& b) { PutU32(b, 8, 0), PutU32(b, image3 + 20, uint32_t(b.size())); },
         "image 3 lie past the end of the file"},
        {"variation entry over the record's pictures",
         [&](auto& b) { PutU32(b, record + objrec::kVariationList, objrec::kVariedFields); },
         "variation 0: it lies in the record's fields a change rewrites"},
        {"variation entry over the record's home image name",
         [&](auto& b) { PutU32(b, record + objrec::kVariationList, 300); },  // past the pictures
         "variation 0: it lies in the record's fields a change rewrites"},
        {"variation list past the record",
         [&](auto& b) { PutU32(b, record + objrec::kVariationCount, 0x01000000); },
         "variation list runs past"},
        {"variation image number",
         [&](auto& b) { PutU32(b, variation + objrec::kIcon - objrec::kVariedFields, 9); },
         "variation 0: image 9"},
        {"transition list past the end",
         [&](auto& b) { PutU32(b, record + objrec::kTransitionCount, 100); },
         "transition list runs past"},
        {"start drop-zone = count", [&](auto& b) { PutU32(b, record + objrec::kStartDropZone, 1); },
         "start drop-zone 1 is not below the drop-zone count 1"},
    };
    // One drop-zone makes 0 the only valid number, so the last case's start drop-zone 1 is the
    // first one out of range.
    SetDropZoneCount(1);
    WriteObjectBytes(good);
    // The undamaged file must load, or the refusals below could come from a fault common to all
    // cases.
    ASSERT_TRUE(g_GameObjects.Load());
    g_GameObjects.Unload();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        g_GameObjects.Unload();  // a case that loads must not carry over
        // A fresh copy for each case keeps the damage of one out of the next.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        WriteObjectBytes(bytes);
        EXPECT_FALSE(g_GameObjects.Load());
        EXPECT_FALSE(g_GameObjects.IsLoaded());
        // Nothing of a refused file may stay behind, not even the objects read before the damage
        // was met.
        EXPECT_EQ(g_GameObjects.Count(), 0u);
        EXPECT_EQ(g_GameObjects.StateOf(0), nullptr);
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << ReadLog();
    }
}

}  // namespace
