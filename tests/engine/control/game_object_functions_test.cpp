// The control functions for the carried objects and saved games, sent to the main window as
// the game library sends them: block fields in and out, and the order of their checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/input_helpers.h"
#include "engine/control/game_object_functions.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "interface/control_codes.h"
#include "platform/ui/window.h"
#include "tests/engine/session/saved_game_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

ControlFunctionBlock Block()
{
    ControlFunctionBlock b;
    std::memset(&b, 0, sizeof b);
    b.window = kMainWindowId;
    return b;
}

template <size_t N>
void Put(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N);
}

template <size_t N>
std::string Text(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

class GameObjectFunctionsTest : public SavedGameFixture {
protected:
    void SetUp() override
    {
        SavedGameFixture::SetUp();
        InstallGameObjectControlFunctions();
        UseLog("D:\\ENGINE.LOG");
    }

    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock& b)
    {
        return static_cast<ControlFunctionResult>(plat::SendMessage(
            wnd->Handle(), kControlFunctionMessage, code, reinterpret_cast<intptr_t>(&b)));
    }
};

TEST_F(GameObjectFunctionsTest, BlockFieldsInAndOut)
{
    Start();
    ControlFunctionBlock b = Block();
    ASSERT_EQ(Send(kCfGetGameObjectCount, b), kCfResultSuccess);
    EXPECT_EQ(b.value, 7u);
    ASSERT_EQ(Send(kCfGetDropZoneCount, b), kCfResultSuccess);
    EXPECT_EQ(b.value, 6u);

    b = Block();
    b.handle = 6;
    ASSERT_EQ(Send(kCfGetGameObjectName, b), kCfResultSuccess);
    EXPECT_EQ(Text(b.object), "STATUE");
    b.handle = 7;
    EXPECT_EQ(Send(kCfGetGameObjectName, b), kCfResultNoGameObject);

    b = Block();
    Put(b.object, "hat");
    ASSERT_EQ(Send(kCfGetGameObjectInfo, b), kCfResultSuccess);
    GameObjectInfo info;
    std::memcpy(&info, b.objectInfo, sizeof info);
    EXPECT_EQ(info.wearable, 1u);
    EXPECT_EQ(info.inDropZone, 1u);
    EXPECT_EQ(info.dropZone, 1u);

    // Drop-zone 3: its page's name, its hotspot and the object lying there.
    b = Block();
    b.handle = 3;
    ASSERT_EQ(Send(kCfGetDropZoneInfo, b), kCfResultSuccess);
    EXPECT_EQ(Text(b.page), "HOME");
    EXPECT_EQ(b.handle, 3u);
    EXPECT_EQ(Text(b.object), "ROCK");
    b.handle = 6;
    EXPECT_EQ(Send(kCfGetDropZoneInfo, b), kCfResultNoDropZone);

    // 18: the property is checked before the object.
    struct {
        const char* object;
        const char* property;
        ControlFunctionResult result;
    } properties[] = {{"GHOST", "colour", kCfResultUnknownProperty},
                      {"GHOST", "weight", kCfResultNoGameObject},
                      {"ROCK", "UsageCount", kCfResultSuccess}};
    for (const auto& p : properties) {
        SCOPED_TRACE(p.property);
        b = Block();
        Put(b.object, p.object);
        Put(b.property, p.property);
        b.handle = 4;
        EXPECT_EQ(Send(kCfSetGameObjectProperty, b), p.result);
    }
    EXPECT_EQ(g_GameObjects.RecordU32(3, objrec::kUsageCount), 4u);

    // 49: a kind longer than any is refused first; 52, 53 and 111 need their file name.
    b = Block();
    Put(b.timedAction, "ninechars");
    EXPECT_EQ(Send(kCfReplaceGameObjectImage, b), kCfResultInvalidArgument);
    b = Block();
    EXPECT_EQ(Send(kCfSaveGame, b), kCfResultInvalidArgument);
    EXPECT_EQ(Send(kCfLoadGame, b), kCfResultInvalidArgument);
    EXPECT_EQ(Send(kCfIsSavedGameOutOfDate, b), kCfResultInvalidArgument);
    b.text = "missing.sav";
    EXPECT_EQ(Send(kCfLoadGame, b), kCfResultLoadOpenFailed);
    // A file the load cannot open is no saved game to answer for: 111 says so as the load does.
    b.flag1 = 7;
    EXPECT_EQ(Send(kCfIsSavedGameOutOfDate, b), kCfResultLoadOpenFailed);
    EXPECT_EQ(b.flag1, 7u);

    // 71: an animation needs its file; nothing held, the animation has nothing to stand for.
    b = Block();
    EXPECT_EQ(Send(kCfPlayHeldGameObjectAnimation, b), kCfResultFailed);
    b.text = "ANIMS\\NONE.TAN";
    EXPECT_EQ(Send(kCfPlayHeldGameObjectAnimation, b), kCfResultFailed);
}

// 111 asks about a save of this publication: one over other objects is out of date, the same
// save of another publication is not (its load is refused as another kind of file), nor is one
// saved over these objects.
TEST_F(GameObjectFunctionsTest, OutOfDateIsAskedOfThisPublicationsSavesAlone)
{
    Start();
    const struct {
        const char* file;
        bool another;  // saved by another publication
        int32_t dropZonesLess;
        uint32_t outOfDate;
    } cases[] = {
        {"current.sav", false, 0, 0},
        {"earlier.sav", false, 1, 1},
        {"another.sav", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        pubwriter::SavedGame game = Game();
        if (c.another) game.title = "Another publication";
        game.dropZoneCount -= c.dropZonesLess;
        WriteSave(c.file, pubwriter::BuildSavedGame(game));
        ControlFunctionBlock b = Block();
        b.text = c.file;
        b.flag1 = 7;
        EXPECT_EQ(Send(kCfIsSavedGameOutOfDate, b), kCfResultSuccess);
        EXPECT_EQ(b.flag1, c.outOfDate);
    }
}

// 112 takes an object from the bar into the hand as a click on its icon does, the object held
// before going to the bar; an object that is not on the bar is refused and nothing moves.
TEST_F(GameObjectFunctionsTest, TakeFromTheBarPutsTheObjectInTheHand)
{
    Start();
    const auto take = [this](const char* name) {
        ControlFunctionBlock b = Block();
        Put(b.object, name);
        return Send(kCfTakeGameObjectFromStatusBar, b);
    };
    // A click on the home page's drop-zone n, whose hotspot is the page's n-th.
    const auto click = [this](uint32_t n) {
        ActionRecord record;
        record.sourceWindow = kMainWindowId;
        record.item = n;
        wnd->GetPage().GetHotspotInfo(n, nullptr, nullptr, &record.action, nullptr);
        return g_GameObjects.OnPickupObjectAction(record);
    };
    const auto state = [](uint32_t object) { return g_GameObjects.StateOf(object)->state; };
    const auto onTheBar = [] {
        uint32_t icons = 0;
        g_ObjectsStatusBar.GetIconCount(&icons);
        return icons;
    };
    ASSERT_TRUE(click(1));
    ASSERT_TRUE(g_GameObjects.StashObject(false));
    ASSERT_EQ(state(1), kObjectStashed);
    ASSERT_TRUE(click(2));
    ASSERT_EQ(g_GameObjects.HeldObject(), 2);

    EXPECT_EQ(take("hat"), kCfResultSuccess);
    EXPECT_EQ(g_GameObjects.HeldObject(), 1);
    EXPECT_EQ(state(2), kObjectStashed);
    EXPECT_EQ(onTheBar(), 1u);

    // In the hand already, lying in its place, or no such object: refused, nothing moves.
    for (const char* name : {"HAT", "ROCK", "GHOST"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(take(name), kCfResultNoGameObject);
        EXPECT_EQ(g_GameObjects.HeldObject(), 1);
        EXPECT_EQ(state(3), kObjectInDropZone);
    }
    EXPECT_EQ(onTheBar(), 1u);
}

TEST_F(GameObjectFunctionsTest, ShowGameObjectsNormalisesItsFlagsAndDrawsOnlyWhenActive)
{
    Start();
    g_bGameObjectsOff = 1;
    ControlFunctionBlock b = Block();
    b.flag1 = 7;
    b.flag2 = 9;
    uint64_t presents = host.PresentCount();
    EXPECT_EQ(Send(kCfShowGameObjects, b), kCfResultSuccess);
    EXPECT_EQ(b.flag1, 1u);
    EXPECT_EQ(b.flag2, 1u);
    EXPECT_EQ(g_bGameObjectsOff, 0u);
    EXPECT_GT(host.PresentCount(), presents);

    // Inactive: the flags change, nothing is drawn.
    g_bAppActive = 0;
    b = Block();
    b.flag2 = 3;
    presents = host.PresentCount();
    EXPECT_EQ(Send(kCfShowGameObjects, b), kCfResultSuccess);
    EXPECT_EQ(g_bGameObjectsOff, 1u);
    EXPECT_EQ(g_bKeepWornObjects, 1u);
    EXPECT_EQ(host.PresentCount(), presents);
    g_bAppActive = 1;
}

TEST_F(GameObjectFunctionsTest, ChangeVariationRefusesTheObjectOfTheRunningEvent)
{
    Start();
    ControlFunctionResult own = kCfResultSuccess, other = kCfResultSuccess,
                          pending = kCfResultSuccess;
    bool sent = false;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != 11 || sent) return;
        sent = true;
        ControlFunctionBlock b = Block();
        Put(b.object, "hat");
        b.text = "RED";
        own = Send(kCfChangeGameObjectVariation, b);
        Put(b.object, "CAP");
        other = Send(kCfChangeGameObjectVariation, b);
        b.text = "BLUE";
        pending = Send(kCfChangeGameObjectVariation1, b);
    };
    g_ControlProgram.OnGameObject("HAT", 1, nullptr);
    probe->inside = nullptr;
    EXPECT_EQ(own, kCfResultRefused);
    // Carried out: CAP has no variation of that name.
    EXPECT_EQ(other, kCfResultVariationFailed);
    EXPECT_NE(ReadLog().find("*** Warning: 'ChangeGameObjectVariation' called from within the "
                             "'OnGameObject' event function for object 'hat'."),
              std::string::npos);
    // A variation the objects file lacks is named in the log, now or for the event's end.
    EXPECT_NE(ReadLog().find("'TCGameObjects::ChangeVariation': object 'CAP' has no variation "
                             "'RED'."),
              std::string::npos)
        << ReadLog();
    EXPECT_EQ(pending, kCfResultVariationFailed);
    EXPECT_NE(ReadLog().find("'TCGameObjects::ChangeVariation1': object 'HAT' has no variation "
                             "'BLUE'."),
              std::string::npos)
        << ReadLog();
}

TEST_F(GameObjectFunctionsTest, DropAndObjectUnderCursorWithNothingThere)
{
    Start();
    ControlFunctionBlock b = Block();
    EXPECT_EQ(Send(kCfDropHeldGameObject, b), kCfResultFailed);
    b.flag1 = 1;
    Put(b.hotspot, "DROP");
    EXPECT_EQ(Send(kCfDropHeldGameObject, b), kCfResultFailed);

    b = Block();
    b.flag1 = 5;
    Put(b.object, "LEFTOVER");
    SetMouseWindow(kMainWindowId);
    EXPECT_EQ(Send(kCfGetGameObjectUnderCursor, b), kCfResultSuccess);
    EXPECT_EQ(b.flag1, 0u);
    EXPECT_EQ(Text(b.object), "");
    g_ObjectsStatusBar.Destroy();
    EXPECT_EQ(Send(kCfGetGameObjectUnderCursor, b), kCfResultFailed);
}

TEST_F(GameObjectFunctionsTest, LoadGameIsRefusedUnderEachRestriction)
{
    Start();
    struct {
        const char* what;
        uint32_t slot;
        void (*raise)();
    } events[] = {
        {"page items and page change", 10, [] { g_ControlProgram.OnPopupClosed(0); }},
        {"page change", 7, [] { g_ControlProgram.OnPageLoaded("HOME", -1); }},
        {"jump and load", 5, [] { g_ControlProgram.OnHotspot("DROP", -1, "HOME"); }},
    };
    for (const auto& e : events) {
        SCOPED_TRACE(e.what);
        ControlFunctionResult result = kCfResultSuccess;
        probe->inside = [&](uint32_t slot, EventFunctionTable*) {
            if (slot != e.slot) return;
            ControlFunctionBlock b = Block();
            b.text = "game.sav";
            result = Send(kCfLoadGame, b);
        };
        e.raise();
        probe->inside = nullptr;
        EXPECT_EQ(result, kCfResultRefused);
    }
}

}  // namespace
