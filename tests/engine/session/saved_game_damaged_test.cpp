// Saved games that must be refused while the file is read: each answers its code, reaches
// neither the library nor the screen, and leaves every object where it was.
#include <gtest/gtest.h>

#include <functional>

#include "engine/link/control_program.h"
#include "engine/session/saved_game_file.h"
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

void Stash(pubwriter::SavedObject& o, uint32_t state)
{
    o.state = state;
    o.dropPage = o.dropHotspot = "";
}

class SavedGameDamagedTest : public SavedGameFixture {};

TEST_F(SavedGameDamagedTest, DamagedFilesAreRefusedBeforeAnythingChanges)
{
    Start();
    auto game = [](std::function<void(pubwriter::SavedGame&)> edit) { return Damage{edit, {}}; };
    auto cut = [](std::function<void(std::vector<uint8_t>&)> edit) { return Damage{{}, edit}; };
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
             for (int i = 0; i < 4; ++i) Stash(g.objects[i], 5);
             g.icons = {"APPLE", "HAT", "CAP", "ROCK"};
         }),
         kCfResultLoadInvalidFile},
        {"icon of an object not stashed", game([](auto& g) { g.icons = {"APPLE"}; }),
         kCfResultLoadInvalidFile},
        {"icon of no object", game([](auto& g) {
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
        {"unknown drop-zone", game([](auto& g) { g.objects[0].dropHotspot = "DZ9"; }),
         kCfResultLoadInvalidFile},
        {"unknown home drop-zone", game([](auto& g) { g.objects[0].homePage = "OTHER"; }),
         kCfResultLoadInvalidFile},
        {"two objects in one drop-zone", game([](auto& g) { g.objects[1].dropHotspot = "DZ0"; }),
         kCfResultLoadInvalidFile},
        {"fruit state for an object not consumable", game([](auto& g) { g.objects[0].state = 6; }),
         kCfResultLoadInvalidFile},
        {"fixed object held", game([](auto& g) { g.objects[6].state = 2; }),
         kCfResultLoadInvalidFile},
        {"variation of an object without any",
         game([](auto& g) { g.objects[0].variation = "RED"; }), kCfResultLoadInvalidFile},
    };
    const Snapshot before = Take();
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        pubwriter::SavedGame g = Game();
        if (c.damage.game) c.damage.game(g);
        std::vector<uint8_t> bytes = pubwriter::BuildSavedGame(g);
        if (c.damage.bytes) c.damage.bytes(bytes);
        WriteSave("bad.sav", bytes);
        uint32_t result = 0;
        EXPECT_FALSE(LoadGameFile("bad.sav", &result, 9));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Take(), before);
    }
}

}  // namespace
