// Saved games that must be refused while the file is read: each answers its code, reaches
// neither the library nor the screen, and leaves every object where it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/link/control_program.h"
#include "engine/session/saved_game_file.h"
#include "engine/session/saved_game_header.h"
#include "interface/control_results.h"
#include "tests/engine/session/saved_game_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

// A change to the game before it is written, or to the bytes written.
struct Damage {
    std::function<void(pubwriter::SavedGame&)> game;
    std::function<void(std::vector<uint8_t>&)> bytes;
};

struct DamageCase {
    const char* what;
    Damage damage;
    uint32_t result;
};

// Takes the object out of its drop-zone and gives it a state in which it has none. In the cases
// below, 2 is held, 3 is on the status bar and 5 is worn. The icon list is not touched, so a case
// that needs an icon has to add it itself.
void Stash(pubwriter::SavedObject& o, uint32_t state)
{
    o.state = state;
    o.dropPage = o.dropHotspot = "";
}

class SavedGameDamagedTest : public SavedGameFixture {
protected:
    // The fixture's game with the damage done, written as `name`.
    void WriteDamaged(const Damage& damage, const std::string& name)
    {
        pubwriter::SavedGame g = Game();
        // Calling an empty std::function would throw, so each is tested first.
        if (damage.game) damage.game(g);
        std::vector<uint8_t> bytes = pubwriter::BuildSavedGame(g);
        if (damage.bytes) damage.bytes(bytes);
        WriteSave(name, bytes);
    }
};

TEST_F(SavedGameDamagedTest, DamagedFilesAreRefusedBeforeAnythingChanges)
{
    Start();
    // These two fill one half of Damage and leave the other empty, so a case states just its
    // change.
    auto game = [](std::function<void(pubwriter::SavedGame&)> edit) { return Damage{edit, {}}; };
    auto cut = [](std::function<void(std::vector<uint8_t>&)> edit) { return Damage{{}, edit}; };
    // Each case expects the result of the first check that it fails. The fixture's game has seven
    // objects, so an icon count of 8 is invalid as a number, while 3 is possible but runs past the
    // end of the file and is a failed read. In the same way, an open console without its bytes
    // fails in reading, while one with all its 1152 bytes is read through and then refused.
    const DamageCase cases[] = {
        {"short header", cut([](auto& b) { b.resize(1000); }), kCfResultLoadReadFailed},
        {"empty file", cut([](auto& b) { b.clear(); }), kCfResultLoadReadFailed},
        {"wrong magic", game([](auto& g) { g.magic = 0x12345678; }), kCfResultLoadInvalidFile},
        {"other title", game([](auto& g) { g.title = "Elsewhere"; }), kCfResultLoadInvalidFile},
        {"console length 0", game([](auto& g) { g.consoleOpen = 1, g.consoleLength = 0; }),
         kCfResultLoadReadFailed},
        {"console length huge",
         game([](auto& g) { g.consoleOpen = 1, g.consoleLength = 0x7FFFFFFF; }),
         kCfResultLoadReadFailed},
        {"console bytes missing", game([](auto& g) { g.consoleOpen = 1; }),
         kCfResultLoadReadFailed},
        {"saved with the console open",
         game([](auto& g) { g.consoleOpen = 1, g.consoleBytes.assign(1152, 0); }),
         kCfResultLoadFailed},
        {"objects block cut short", cut([](auto& b) { b.resize(b.size() - 30); }),
         kCfResultLoadReadFailed},
        {"icon count past the end", game([](auto& g) { g.iconCount = 3; }),
         kCfResultLoadReadFailed},
        {"icon count above the objects", game([](auto& g) { g.iconCount = 8; }),
         kCfResultLoadInvalidFile},
        {"no objects in the file", game([](auto& g) { g.objects.clear(); }),
         kCfResultLoadInvalidFile},
        {"one more drop-zone", game([](auto& g) { ++g.dropZoneCount; }), kCfResultLoadInvalidFile},
        {"one more moveable", game([](auto& g) { ++g.moveableCount; }), kCfResultLoadInvalidFile},
        {"unknown object", game([](auto& g) { g.objects[1].name = "GHOST"; }),
         kCfResultLoadInvalidFile},
        {"an object twice", game([](auto& g) { g.objects[1].name = "APPLE"; }),
         kCfResultLoadInvalidFile},
        {"unknown page", game([](auto& g) { g.pageName = "NOWHERE"; }), kCfResultLoadFailed},
        {"state 9", game([](auto& g) { g.objects[0].state = 9; }), kCfResultLoadInvalidFile},
        {"state 0", game([](auto& g) { g.objects[0].state = 0; }), kCfResultLoadInvalidFile},
        {"two held", game([](auto& g) { Stash(g.objects[0], 2), Stash(g.objects[1], 2); }),
         kCfResultLoadInvalidFile},
        {"four worn", game([](auto& g) {
             // All four get an icon as well, so the number of worn objects is the one thing wrong.
             for (int i = 0; i < 4; ++i) Stash(g.objects[i], 5);
             g.icons = {"APPLE", "HAT", "CAP", "ROCK"};
         }),
         kCfResultLoadInvalidFile},
        {"icon of an object not stashed", game([](auto& g) { g.icons = {"APPLE"}; }),
         kCfResultLoadInvalidFile},
        {"icon of no object", game([](auto& g) {
             // The object is properly stashed, so the unknown name is reached; its own icon is
             // missing too, and either fault gives the same result.
             Stash(g.objects[0], 3);
             g.icons = {"GHOST"};
         }),
         kCfResultLoadInvalidFile},
        {"icon twice", game([](auto& g) {
             Stash(g.objects[0], 3);
             g.icons = {"APPLE", "APPLE"};
         }),
         kCfResultLoadInvalidFile},
        {"stashed but not on the bar", game([](auto& g) { Stash(g.objects[0], 3); }),
         kCfResultLoadInvalidFile},
        {"two objects in one drop-zone", game([](auto& g) { g.objects[1].dropHotspot = "DZ0"; }),
         kCfResultLoadInvalidFile},
        {"fixed object held", game([](auto& g) { g.objects[6].state = 2; }),
         kCfResultLoadInvalidFile},
        {"variation of an object without any",
         game([](auto& g) { g.objects[0].variation = "RED"; }), kCfResultLoadInvalidFile},
    };
    // Taken once, before the first case. A change left behind by one refused load would therefore
    // also show in the cases after it.
    const Snapshot before = Take();
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteDamaged(c.damage, "bad.sav");
        // Reset for each case, so a load that sets no result can't pass on the one before.
        uint32_t result = 0;
        EXPECT_FALSE(LoadGameFile("bad.sav", &result, 9));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Take(), before);
    }
}

// A save whose objects' block was written over other objects than the publication's (as a save
// of an earlier version of the game is: other counts, or the same counts with an object, a
// place or a variation named otherwise) is told apart from a damaged one: the load page can mark
// it before it is picked, and no save it calls current is refused for its objects. A damaged
// save, or one of another kind, keeps its own message.
TEST_F(SavedGameDamagedTest, ASaveOverOtherObjectsIsOutOfDateAndADamagedOneIsNot)
{
    Start();
    // The two messages stand for the two kinds of refusal. Most cases look for one and make sure
    // that the other is not logged, so a save is not reported as both.
    constexpr char kEarlier[] = "comes from an earlier version of the game";
    constexpr char kInvalid[] = "Invalid game objects data in the saved-game file";
    auto game = [](std::function<void(pubwriter::SavedGame&)> edit) { return Damage{edit, {}}; };
    auto cut = [](std::function<void(std::vector<uint8_t>&)> edit) { return Damage{{}, edit}; };
    const struct {
        const char* what;
        Damage damage;
        // This is the answer to the question asked without loading, and it is separate from the
        // refusal: a damaged save is refused by the load and still counts as not out of date.
        bool outOfDate;
        const char* line;  // what the refused load logs; null: the load is not refused for it
        const char* notLine;
    } cases[] = {
        {"as saved", {}, false, nullptr, nullptr},
        {"one drop-zone fewer", game([](auto& g) { --g.dropZoneCount; }), true, kEarlier, kInvalid},
        {"one more moveable", game([](auto& g) { ++g.moveableCount; }), true, kEarlier, kInvalid},
        {"an object more", game([](auto& g) { g.objectCount = 8; }), true, kEarlier, kInvalid},
        {"no objects", game([](auto& g) { g.objects.clear(); }), true, kEarlier, kInvalid},
        {"an object renamed", game([](auto& g) { g.objects[1].name = "GHOST"; }), true,
         "Unknown game object ('GHOST')", kEarlier},
        // Kept: the object goes home, as the load puts it.
        {"a drop-zone renamed", game([](auto& g) { g.objects[0].dropHotspot = "DZ9"; }), false,
         nullptr, nullptr},
        {"a drop-zone renamed, its object's home taken", game([](auto& g) {
             // DZ9 does not exist, so object 0 goes to its home, DZ0. The next line has put object
             // 1 there, so the zone would hold two objects and the save can't be used. With the
             // first change alone, as in the case above, the home is free and the save is kept.
             g.objects[0].dropHotspot = "DZ9";
             g.objects[1].dropHotspot = "DZ0";
         }),
         true, "Drop-zone (page = 'HOME', hotspot = 'DZ0') holds more than one", kEarlier},
        {"an object on the bar renamed", game([](auto& g) {
             // Here the name on the bar is the unknown one, and the message names the status bar
             // to tell it from an unknown object in the list.
             Stash(g.objects[0], 3);
             g.icons = {"GHOST"};
         }),
         true, "Unknown game object on status bar ('GHOST')", kEarlier},
        {"the console's block before the objects", game([](auto& g) {
             // The console's 1152 bytes lie between the header and the object counts. The wrong
             // count is found only if they are stepped over correctly.
             g.consoleOpen = 1, g.consoleBytes.assign(1152, 0);
             --g.dropZoneCount;
         }),
         true, nullptr, nullptr},
        {"icons above the objects", game([](auto& g) { g.iconCount = 8; }), false, kInvalid,
         kEarlier},
        {"cut inside the counts", cut([](auto& b) { b.resize(kSavedGameHeaderSize + 6); }), false,
         "Failed to read game objects data", kEarlier},
        {"console block cut short",
         {[](auto& g) { g.consoleOpen = 1, g.consoleBytes.assign(1152, 0); },
          [](auto& b) { b.resize(kSavedGameHeaderSize + 4 + 500); }},
         false,
         nullptr,
         nullptr},
        {"wrong magic", game([](auto& g) {
             // The count is wrong as well, but the magic number is judged first: a file of another
             // kind is not called an earlier save.
             g.magic = 0x12345678;
             --g.dropZoneCount;
         }),
         false, "incorrect magic number", kEarlier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is written again for each case, so an answer kept from the previous file
        // would be wrong here.
        WriteDamaged(c.damage, "saved game 4.sav");
        ClearLog();
        // Starts as the opposite of the expected answer, so the check holds only if the call
        // really writes it.
        bool outOfDate = !c.outOfDate;
        EXPECT_EQ(IsSavedGameOutOfDate("saved game 4.sav", &outOfDate), SavedGameLook::kAnswered);
        EXPECT_EQ(outOfDate, c.outOfDate);
        EXPECT_EQ(ReadLog(), "") << "the question reported what only a load may";
        // Cases without a line test the question alone and are not loaded.
        if (c.line == nullptr) continue;
        uint32_t result = 0;
        EXPECT_FALSE(LoadGameFile("saved game 4.sav", &result, 9));
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        EXPECT_EQ(ReadLog().find(c.notLine), std::string::npos) << ReadLog();
    }
    // No file: nothing looked at, nothing answered.
    bool outOfDate = true;
    EXPECT_EQ(IsSavedGameOutOfDate("no such game.sav", &outOfDate), SavedGameLook::kNoFile);
    EXPECT_TRUE(outOfDate);
}

}  // namespace
