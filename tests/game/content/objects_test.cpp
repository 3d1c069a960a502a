// The game objects of the world build: their order, their constructor arguments as the rows
// give them, what follows a row, and the state a game begins in.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "game/events/event_handlers.h"
#include "game/objects/alarm_clock.h"
#include "game/objects/baby.h"
#include "game/objects/blowpipe.h"
#include "game/objects/compass.h"
#include "game/objects/consumable.h"
#include "game/objects/container.h"
#include "game/objects/dat_tape.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/objects/fruit_picker.h"
#include "game/objects/fuse.h"
#include "game/objects/goggles.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/oxygen_mask.h"
#include "game/objects/paper.h"
#include "game/objects/poncho.h"
#include "game/objects/sleeping_bag.h"
#include "game/objects/torch.h"
#include "game/objects/tracker.h"
#include "game/objects/video_tape.h"
#include "game/simulation/local_fx.h"
#include "game/story/game_progress.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/files/paths.h"
#include "tests/game/content/built_world.h"
#include "tests/support/temp_dir.h"

namespace {

// The objects the build itself makes, before the plants' fruits follow them.
constexpr size_t kBuiltObjects = 244;

// Adds a typed lookup to the base fixture. The tests built on it read g_World directly, as the
// world is already built when a test body starts.
class ObjectsTest : public BuiltWorldTest {
protected:
    template <typename T>
    static T* Object(const char* name)
    {
        // A dynamic_cast of a null pointer gives null, so a missing name and an object of another
        // class end the same way. The expectation only records the failure and null is still
        // returned, so callers need their own ASSERT before they use the pointer.
        auto* object = dynamic_cast<T*>(g_World.FindGameObject(name));
        EXPECT_NE(object, nullptr) << name;
        return object;
    }
};

TEST_F(ObjectsTest, ObjectsFollowTheRowsAndTheFusesAreTheirOwnList)
{
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(g_bWorldIncomplete, 0u);
    // This has to be an ASSERT, since the loops below index the list directly up to position 243
    // and must not run on a shorter one.
    ASSERT_GE(g_World.m_objects.size(), kBuiltObjects);
    EXPECT_LE(g_World.m_objects.size(), 512u);
    // Positions count from one, so fuse1 at 184 is m_objects[183] and fuse61 at 244 is the last
    // built object. The anchors are spread along the list: a row dropped or added between two of
    // them shifts every later name.
    const std::map<size_t, std::string> anchors = {
        {1, "baby1"},    {14, "babylab"}, {15, "canteen"}, {45, "term_1"},
        {66, "oxy_cyl"}, {82, "apple2"},  {117, "alarm"},  {118, "r3p_1"},
        {158, "beef1"},  {177, "champ1"}, {184, "fuse1"},  {244, "fuse61"}};
    for (const auto& [position, name] : anchors) {
        EXPECT_STREQ(g_World.m_objects[position - 1]->m_szName, name.c_str()) << position;
    }
    ASSERT_EQ(g_World.m_fuseObjects.size(), 61u);
    // Pointers are compared, not contents: the fuse list must hold the very objects of the main
    // list, in the same order. Index 0 pairs with m_objects[183] and index 60 with m_objects[243].
    for (size_t i = 0; i < 61; ++i) {
        EXPECT_EQ(g_World.m_fuseObjects[i], g_World.m_objects[183 + i]) << i;
    }

    std::set<std::string> names;
    std::map<std::type_index, size_t> classes;
    for (size_t i = 0; i < kBuiltObjects; ++i) {
        CGameObj* object = g_World.m_objects[i];
        std::string name = object->m_szName;
        // Names are folded to upper case before the insert, so two that differ only in case count
        // as a duplicate.
        for (char& c : name) c = plat::AsciiToUpper(c);
        EXPECT_TRUE(names.insert(name).second) << name;
        // Taking typeid of the dereferenced pointer gives the object's actual class. The CGameObj
        // entry therefore counts only plain objects, not those of derived classes.
        ++classes[std::type_index(typeid(*object))];
    }
    // The counts add up to 244, the same as kBuiltObjects. Because whole maps are compared, a
    // class that is not listed here fails the test just as a wrong count does.
    const std::map<std::type_index, size_t> expected = {
        {typeid(CBaby), 14},       {typeid(CContainer), 28},   {typeid(CFishingRod), 1},
        {typeid(CBlowpipe), 1},    {typeid(CFruit), 80},       {typeid(COxygenCylinder), 1},
        {typeid(CTorch), 1},       {typeid(CVideoTape), 6},    {typeid(CDatTape), 4},
        {typeid(CGameObj), 10},    {typeid(CCompass), 1},      {typeid(CGoggles), 1},
        {typeid(CSleepingBag), 1}, {typeid(CPoncho), 1},       {typeid(COxygenMask), 1},
        {typeid(CTracker), 1},     {typeid(CExtinguisher), 7}, {typeid(CFruitPicker), 1},
        {typeid(CPaper), 15},      {typeid(CAlarmClock), 1},   {typeid(CConsumable), 7},
        {typeid(CFuse), 61}};
    EXPECT_EQ(classes, expected);
}

TEST_F(ObjectsTest, ArgumentsReachTheirFields)
{
    auto* canteen = Object<CContainer>("canteen");
    auto* latex = Object<CContainer>("latex");
    auto* vitamins = Object<CContainer>("vit5");
    // The check comes after all three lookups, so each missing name is reported before the test
    // stops.
    ASSERT_TRUE(canteen && latex && vitamins);
    EXPECT_EQ(canteen->m_dwFlags, 0x1006u);
    EXPECT_EQ(canteen->m_wContents, 210u);
    EXPECT_EQ(canteen->m_wCapacity, 5u);
    EXPECT_EQ(canteen->m_dWeight, 2.0);
    EXPECT_EQ(canteen->m_dLast, 1.0);
    // These are the canteen's flags, 0x1006, with the bit 0x40000000 added.
    EXPECT_EQ(latex->m_dwFlags, 0x40001006u);
    EXPECT_EQ(latex->m_dWeight, 4.0);
    // Exact equality is intended even for a fraction: 0.4 must arrive as the same double. A detour
    // through float would change its low bits and fail here.
    EXPECT_EQ(latex->m_dLast, 0.4);
    EXPECT_EQ(vitamins->m_wContents, 120u);
    EXPECT_EQ(vitamins->m_dWeight, 0.0);

    auto* rfmap = Object<CPaper>("rfmap");
    auto* clock = Object<CAlarmClock>("alarm");
    auto* champagne = Object<CConsumable>("champ7");
    auto* co2 = Object<CExtinguisher>("fireCO25");
    auto* water = Object<CExtinguisher>("fireH2O1");
    auto* video = Object<CVideoTape>("video6");
    auto* dat = Object<CDatTape>("dat4");
    // The base pointer is enough for these two because only CGameObj fields are read. This lookup
    // reports nothing itself, so the ASSERT below is what catches a missing name.
    auto* apple = g_World.FindGameObject("apple");
    auto* medipass = g_World.FindGameObject("medipass");
    ASSERT_TRUE(rfmap && clock && champagne && co2 && water && video && dat && apple && medipass);
    EXPECT_EQ(rfmap->m_dwFlags, 0x8000000u);
    EXPECT_STREQ(rfmap->m_szLookupPage, "xrfmap");
    EXPECT_EQ(rfmap->m_nNameStringID, 265u);
    EXPECT_STREQ(clock->m_szLookupPage, "xclock");
    EXPECT_EQ(champagne->m_wNature, 60u);
    EXPECT_EQ(champagne->m_dWeight, 5.0);
    EXPECT_EQ(co2->m_wKind, kExtinguisherCO2);
    EXPECT_EQ(co2->m_nNameStringID, 260u);
    EXPECT_EQ(water->m_wKind, kExtinguisherWater);
    EXPECT_EQ(water->m_nNameStringID, 261u);
    EXPECT_STREQ(video->m_szMovieFile, "movies\\house\\fph1vid\\dorvik.avi");
    EXPECT_STREQ(dat->m_szSoundFile, "sounds\\objects\\dats\\datsyn3.wav");
    EXPECT_EQ(apple->m_dwFlags, 0x80000000u);
    EXPECT_EQ(apple->m_dWeight, 2.0);
    EXPECT_EQ(medipass->m_nNameStringID, 250u);

    // The two object sounds head the local-sound list, each held by its object.
    ASSERT_GE(g_World.m_localFX.size(), 2u);
    auto* cylinder = Object<COxygenCylinder>("oxy_cyl");
    ASSERT_NE(cylinder, nullptr);
    // The sounds stand in the order of their owners: oxy_cyl is object 66 and the alarm is object
    // 117, so the cylinder's sound comes first.
    EXPECT_EQ(cylinder->m_pHiss, g_World.m_localFX[0]);
    EXPECT_EQ(clock->m_pTickSound, g_World.m_localFX[1]);
}

TEST_F(ObjectsTest, FreeFoodLiesReadyWithItsValuesAndOnlyGrubsAreBait)
{
    struct Row {
        const char* name;
        uint32_t nameId;
        uint32_t flags;  // besides edible and perishable
        double nutrition, protein, weight, hydration;
        uint32_t time1, time2, regrow;
        uint16_t kind;
    };
    // Samples of the different kinds of food. The term_1 and grub_10 rows differ only in name id
    // and the bait flag, and the two fish rows carry 0x80 on top of the 0x1 that r6p_2 and o1p_3
    // have.
    const Row rows[] = {
        {"term_1", 229, 0x0, 2.307692308, 0.2191780822, 0, 1, 172800, 190080, 43200, 1},
        {"grub_10", 230, kFruitBait, 2.307692308, 0.2191780822, 0, 1, 172800, 190080, 43200, 1},
        {"honey", 231, 0x0, 75, 0, 1, 0, 172800, 259200, 345600, 1},
        {"r6p_2", 329, 0x1, 34.61538462, 0.5479452055, 2, 2, 86400, 172800, 345600, 340},
        {"o1p_3", 326, 0x1, 34.61538462, 0.5479452055, 2, 2, 43200, 69120, 345600, 340},
        {"r7fish_2", 336, 0x81, 34.61538462, 0.5479452055, 2, 2, 43200, 69120, 259200, 340},
        {"o1fish_6", 325, 0x81, 34.61538462, 0.5479452055, 2, 2, 43200, 69120, 259200, 340},
    };
    for (const Row& row : rows) {
        auto* fruit = Object<CFruit>(row.name);
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit->m_nNameStringID, row.nameId) << row.name;
        // The two shared flags are added here and the whole word is compared, so a stray extra bit
        // fails as well as a missing one. For r7fish_2 the expected value is 0x81 with both flags
        // set.
        EXPECT_EQ(fruit->m_dwFlags, row.flags | kObjEdible | kObjPerishable) << row.name;
        EXPECT_EQ(fruit->m_dNutrition, row.nutrition) << row.name;
        EXPECT_EQ(fruit->m_dProtein, row.protein) << row.name;
        EXPECT_EQ(fruit->m_dWeight, row.weight) << row.name;
        EXPECT_EQ(fruit->m_dHydration, row.hydration) << row.name;
        EXPECT_EQ(fruit->m_dwTime1, row.time1) << row.name;
        EXPECT_EQ(fruit->m_dwTime2, row.time2) << row.name;
        EXPECT_EQ(fruit->m_dwRegrowTime, row.regrow) << row.name;
        EXPECT_EQ(fruit->m_wKind, row.kind) << row.name;
    }
    // Corned beef keeps: it never grows back and is not perishable.
    auto* beef = Object<CFruit>("beef19");
    ASSERT_NE(beef, nullptr);
    // Equality with the single flag also proves that the perishable bit is clear.
    EXPECT_EQ(beef->m_dwFlags, kObjEdible);
    EXPECT_EQ(beef->m_dwTime1, 0xFFFFFFFFu);
    EXPECT_EQ(beef->m_dwTime2, 0xFFFFFFFFu);
    EXPECT_EQ(beef->m_dwRegrowTime, 0xFFFFFFFFu);
    EXPECT_EQ(beef->m_wKind, 90u);

    size_t bait = 0;
    for (size_t i = 0; i < kBuiltObjects; ++i) {
        // Here a null result just means that the object is not a fruit, so the plain cast is used
        // in place of Object, which would record a failure.
        auto* fruit = dynamic_cast<CFruit*>(g_World.m_objects[i]);
        if (!fruit) continue;
        EXPECT_EQ(fruit->m_byState, kFruitHanging) << fruit->m_szName;
        EXPECT_EQ(fruit->m_bExists, 1) << fruit->m_szName;
        // These fruits are objects in their own right and belong to no plant, so they have neither
        // an owner nor an index on one.
        EXPECT_EQ(fruit->m_pPlant, nullptr) << fruit->m_szName;
        EXPECT_EQ(fruit->m_dwIndex, 0u) << fruit->m_szName;
        if (fruit->m_dwFlags & kFruitBait) {
            ++bait;
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test: it gives 0 for grub_10 and npos for a name with the text further
            // along.
            EXPECT_EQ(std::string(fruit->m_szName).rfind("grub_", 0), 0u) << fruit->m_szName;
        }
    }
    // Without the count, the prefix check would also pass if no fruit carried the bait flag at
    // all.
    EXPECT_EQ(bait, 10u);
}

TEST_F(ObjectsTest, MilestonesFuseHoldersAndTheLabSpecimenFollowTheirRows)
{
    // Only the exceptions are listed. The loop expects 0 for every name not found here, so a
    // milestone on the wrong object fails too. Both apples share the value 0x8000.
    const std::map<std::string, uint32_t> milestones = {
        {"corvkey", 0x1000}, {"apple", 0x8000}, {"apple2", 0x8000},
        {"wand", 0x2},       {"kukri", 0x4000}, {"statue", 0x200},
        {"corvmemo", 0x8},   {"poem1", 0x800},  {"poem2", 0x80000}};
    const std::map<std::string, uint32_t> played = {{"video1", 0x100}, {"video3", 0x400}};
    // Each position is 0x1000000 plus one low bit, which doubles from 2 for fuse2 to 0x10 for
    // fuse5. The other fuses, fuse1 among them, must have position 0.
    const std::map<std::string, uint32_t> holders = {
        {"fuse2", 0x1000002}, {"fuse3", 0x1000004}, {"fuse4", 0x1000008}, {"fuse5", 0x1000010}};
    for (size_t i = 0; i < kBuiltObjects; ++i) {
        CGameObj* object = g_World.m_objects[i];
        const std::string name = object->m_szName;
        const auto milestone = milestones.find(name);
        EXPECT_EQ(object->m_dwMilestone, milestone == milestones.end() ? 0u : milestone->second)
            << name;
        // The casts pick out the checks for one class; other objects skip them and still reach the
        // existence check at the end of the loop.
        if (auto* tape = dynamic_cast<CVideoTape*>(object)) {
            const auto bit = played.find(name);
            EXPECT_EQ(tape->m_dwPlayMilestone, bit == played.end() ? 0u : bit->second) << name;
        }
        if (auto* fuse = dynamic_cast<CFuse*>(object)) {
            const auto holder = holders.find(name);
            EXPECT_EQ(fuse->m_dwPosition, holder == holders.end() ? 0u : holder->second) << name;
            EXPECT_EQ(fuse->m_dwFlags, 0x1000000u) << name;
            EXPECT_EQ(fuse->m_dWeight, 0.2) << name;
            EXPECT_EQ(fuse->m_nNameStringID, 278u) << name;
        }
        if (auto* baby = dynamic_cast<CBaby*>(object)) {
            EXPECT_EQ(baby->m_wLifeState, name == "babylab" ? kBabyDead : kBabyAlive) << name;
        }
        // Only the second apple is out of play once the rows are built.
        EXPECT_EQ(object->m_bExists, name == "apple2" ? 0 : 1) << name;
    }
}

TEST_F(ObjectsTest, EveryRecordLoadsBackIntoItsObjectAndARebuildSavesTheSame)
{
    // Saves every object and then every sound, each into its own writer, so that a record can be
    // compared and loaded alone. The loops below rely on this order. EXPECT is used because an
    // ASSERT cannot stand in a lambda that returns a value.
    auto records = [] {
        std::vector<std::vector<uint8_t>> all;
        for (CGameObj* object : g_World.m_objects) {
            plat::ByteWriter out;
            EXPECT_EQ(object->Save(out), 1u) << object->m_szName;
            all.push_back(out.Bytes());
        }
        for (CLocalFX* sound : g_World.m_localFX) {
            plat::ByteWriter out;
            EXPECT_EQ(sound->Save(out), 1u) << sound->m_szName;
            all.push_back(out.Bytes());
        }
        return all;
    };
    const auto first = records();
    // One index runs through both loops: it passes the objects' records in the first and goes on
    // with the sounds' records in the second.
    size_t i = 0;
    for (CGameObj* object : g_World.m_objects) {
        // An object's record may be shorter than the limit, whereas a sound's record must have
        // exactly its fixed size.
        EXPECT_LE(first[i].size(), kGameObjectRecordSize) << object->m_szName;
        plat::ByteReader in(first[i++]);
        EXPECT_EQ(object->Load(in), 1u) << object->m_szName;
    }
    for (CLocalFX* sound : g_World.m_localFX) {
        EXPECT_EQ(first[i].size(), kLocalWavRecordSize) << sound->m_szName;
        plat::ByteReader in(first[i++]);
        EXPECT_EQ(sound->Load(in), 1u) << sound->m_szName;
    }
    // Loading a record into the object it came from must leave its state as it was, so a second
    // save gives the same bytes.
    EXPECT_EQ(records(), first);

    // The lists must be empty before the second build, or its objects would come after the old
    // ones. Comparing all records then checks count, order and content of the rebuilt world
    // together.
    DestroyWorld();
    EXPECT_TRUE(g_World.m_objects.empty());
    EXPECT_TRUE(g_World.m_fuseObjects.empty());
    EXPECT_TRUE(g_World.m_localFX.empty());
    BuildWorld();
    EXPECT_EQ(records(), first);
}

// The whole start-up, with the beginning of a game prepared in the built world.
class ObjectsAtStartTest : public WorldDataTest {
protected:
    void TearDown() override
    {
        // The world is built inside the test by OnInit, so it is taken down here, before the base
        // fixture cleans up. TearDown also runs when an ASSERT has ended the test early.
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};

TEST_F(ObjectsAtStartTest, TheWeirdPlantsAndTheSecondAppleAreOutOfPlayWithoutAMissedName)
{
    // Success is 0 here, unlike the save and load calls, which return 1.
    EXPECT_EQ(OnInit(), 0u);
    // The log may have lines after a full start-up; only these two texts, which would point to a
    // failed lookup, are ruled out.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("Unrecognised object"), std::string::npos) << line;
        EXPECT_EQ(line.find("NULL"), std::string::npos) << line;
    }
    std::set<std::string> gone;
    // The plants' fruits follow the objects; some of them start gone.
    const size_t objects = g_World.m_objects.size() - g_World.m_fruitObjects.size();
    for (size_t i = 0; i < objects; ++i) {
        if (!g_World.m_objects[i]->m_bExists) gone.insert(g_World.m_objects[i]->m_szName);
    }
    // Comparing sets reports a name too many as well as one too few. After the build alone only
    // apple2 is out of play, so the thirteen others, all the babies except babylab, were removed
    // by the rest of the start-up.
    EXPECT_EQ(gone, (std::set<std::string>{"apple2", "baby1", "baby2", "baby3", "baby4", "baby5",
                                           "baby6", "baby7", "dbaby1", "dbaby2", "dbaby3", "dbaby4",
                                           "dbaby5", "dbaby6"}));
    // The laboratory's specimen stays, dead.
    auto* specimen = dynamic_cast<CBaby*>(g_World.FindGameObject("babylab"));
    ASSERT_NE(specimen, nullptr);
    EXPECT_EQ(specimen->m_bExists, 1);
    EXPECT_EQ(specimen->m_wLifeState, kBabyDead);
}

TEST_F(ObjectsAtStartTest, ASavedGameRestoresEachObjectAndSoundByItsPosition)
{
    EXPECT_EQ(OnInit(), 0u);
    vivtest::TempDir saves;
    // Maps drive S to the temporary directory, so the S: paths below end up there and the files
    // can be read back through saves.
    ASSERT_TRUE(plat::MapDrive('S', saves.path()));
    // A save's own update draws sensor noise.
    plat::Srand(3);
    ASSERT_EQ(OnSaveGame("S:\\first.sav"), 1u);

    // These pointers are taken before the load and read again after it, so the load must restore
    // the existing objects in place and not replace them.
    auto* fuse3 = dynamic_cast<CFuse*>(g_World.FindGameObject("fuse3"));
    CGameObj* baby7 = g_World.FindGameObject("baby7");
    // Using at() throws if the sound list is too short, so the test fails cleanly and this pointer
    // needs no null check.
    CLocalFX* waterfall = g_World.m_localFX.at(15);
    ASSERT_TRUE(fuse3 && baby7);
    // Each value is set to something other than what was saved, so the expectations after the load
    // hold only if the load really wrote the fields. The fuse goes from 0x1000004 to 0, and baby7
    // from gone to present.
    fuse3->m_dwPosition = 0;
    baby7->m_bExists = 1;
    waterfall->m_bOn = 0;
    // This sound is changed the opposite way to the waterfall, from off to on, so a load that gave
    // every sound the same state would fail on one of the two.
    g_World.m_localFX.at(83)->m_bOn = 1;
    ASSERT_EQ(OnLoadGame("S:\\first.sav", 0), 1u);
    EXPECT_EQ(fuse3->m_dwPosition, 0x1000004u);
    EXPECT_EQ(baby7->m_bExists, 0);
    EXPECT_EQ(waterfall->m_bOn, 1);
    EXPECT_EQ(g_World.m_localFX.at(83)->m_bOn, 0);

    // The same seed as before the first save makes the noise draws repeat; otherwise the two files
    // could differ even after a perfect load.
    plat::Srand(3);
    ASSERT_EQ(OnSaveGame("S:\\second.sav"), 1u);
    // The comparison is wrapped in EXPECT_TRUE so that a mismatch does not print the contents of
    // both save files.
    EXPECT_TRUE(saves.read("second.sav") == saves.read("first.sav"));
    plat::MapDrive('S', "");
}

}  // namespace
