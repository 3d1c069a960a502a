// The moves of the carried objects driven by verbs, keys and clicks, with the game-object
// events the probe library records.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/input_helpers.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "tests/engine/objects/objects_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

// Drives moves of carried objects by drop-zone clicks, key-ups and status bar clicks, then
// compares the event numbers the probe library recorded with the expected sequence. A test
// describes its objects as recipes, hands them to Start, makes a move, and reads back both the
// events and the state kept in g_GameObjects. Events() returns what was recorded since its last
// call and empties the record, so a bare Events() throws away the events of the preparation.
// Objects and drop-zones are addressed by their index, on the bar as well.
constexpr uint32_t kSpace = 32;
constexpr uint32_t kD = 'D';
constexpr uint32_t kS = 'S';

using GameObjectMovesTest = ObjectMovesFixture;

using Codes = std::vector<uint32_t>;

TEST_F(GameObjectMovesTest, PickingUpWhileHoldingStashesTheHeldObjectFirst)
{
    Start({Thing("Key", 0, 200), Thing("Lamp", 1, 201)});
    ASSERT_TRUE(Click(0));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // Picking up gives 10 and then 1.
    EXPECT_EQ(Events(), (Codes{10, 1}));
    EXPECT_EQ(g_GameObjects.HeldObject(), 0);
    EXPECT_EQ(g_GameObjects.DropZoneFlags(0), 0);
    ASSERT_TRUE(Click(1));
    // The order matters: 11 and 2 for the key come before 10 and 1 for the lamp, so the hand is
    // empty before the new object enters it.
    EXPECT_EQ(Events(), (Codes{11, 2, 10, 1}));
    EXPECT_EQ(g_GameObjects.HeldObject(), 1);
    EXPECT_EQ(State(0), kObjectStashed);
    ExpectConsistent();
    // A click on the emptied drop-zone does nothing.
    ASSERT_TRUE(Click(0));
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameObjectMovesTest, FruitGoesToTheBarWhichShowsForASecond)
{
    pubwriter::GameObjectRecipe fig = Thing("Fig", 1, 202);
    fig.consumable = true;
    Start({Thing("Key", 0, 200), fig});
    ASSERT_TRUE(Click(0));
    Events();
    ASSERT_TRUE(Click(1));
    // The fig goes through the pick-up pair and then the stash pair in one click. The held key
    // takes no part, unlike a click on an ordinary object, which would stash it first.
    EXPECT_EQ(Events(), (Codes{10, 1, 11, 2}));
    EXPECT_EQ(g_GameObjects.HeldObject(), 0);
    EXPECT_EQ(State(1), kObjectStashed);
    EXPECT_EQ(g_bStatusBarRedrawArmed, 1u);
    // An exact comparison, so the tick must not move between the click and this line.
    EXPECT_EQ(g_dwStatusBarRedrawDeadline, plat::GetTickCount() + 1000);
    ExpectConsistent();
    // The icons show in the band while the deadline runs, and not once it was ended.
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    EXPECT_EQ(GetBackBuffer()->PixelAt(bar.left + 320, bar.top + 10), 202);
    EndObjectsBarDeadline();
    EXPECT_EQ(GetBackBuffer()->PixelAt(bar.left + 320, bar.top + 10), 0);
}

TEST_F(GameObjectMovesTest, FruitPickedWithoutABarLeavesItsDropZoneFree)
{
    pubwriter::GameObjectRecipe fig = Thing("Fig", 1, 202);
    fig.consumable = true;
    Start({Thing("Key", 0, 200), fig});
    g_ObjectsStatusBar.Destroy();
    // With the bar destroyed the fig has nowhere to go: the click reports failure, and the object
    // ends as removed instead of returning to its drop-zone.
    EXPECT_FALSE(Click(1));
    EXPECT_EQ(State(1), kObjectRemoved);
    EXPECT_EQ(g_GameObjects.StateOf(1)->dropZone, -1);
    EXPECT_EQ(g_GameObjects.DropZoneFlags(1) & kDropZoneOccupied, 0);
    // Filled beforehand so that the empty string below proves the call wrote an answer, and did
    // not just leave the buffer alone.
    char occupant[kObjectNameSize] = "x";
    ASSERT_TRUE(g_GameObjects.GetDropZoneOccupant(1, occupant));
    EXPECT_STREQ(occupant, "");
    EXPECT_NE(ReadLog().find("there is no Game Objects Status Bar window"), std::string::npos);
}

TEST_F(GameObjectMovesTest, IconRowsOnTheBarArePaddedToFourBytes)
{
    // 70 pixels wide: rows of 72 bytes, the last picture of the pixel area.
    pubwriter::GameObjectRecipe key = Thing("Key", 0, 200);
    // Row y is filled with 60 + y, so a pixel read from the bar tells which row of the picture it
    // came from. A width of 70 rounds up to 72 bytes per row.
    key.images[2] = Rows(70, 56, 60);
    key.images[2].place = pubwriter::ObjectPixelPlace::kPixelArea;
    Start({key});
    ASSERT_TRUE(Click(0));
    g_GameObjects.OnKeyUp(kS, 1, 0);
    ASSERT_EQ(State(0), kObjectStashed);
    g_bStatusBarRedrawArmed = 1;
    ASSERT_TRUE(g_ObjectsStatusBar.Blit());
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    // The last row shows a wrong stride best. Stepping 70 bytes through rows of 72 starts row 55
    // at byte 3850 instead of 3960, which lies in row 53, so the pixel could not be 60 + 55 = 115.
    for (int32_t y : {0, 1, 55})
        EXPECT_EQ(GetBackBuffer()->PixelAt(bar.left + 320, bar.top + y), 60 + y) << y;

    // Rows of 70 bytes would be read 72 at a time, past the file's data: refused at load.
    g_ObjectsStatusBar.RemoveAll();
    g_GameObjects.Unload();
    key.images[2].bytesPerRow = 70;
    EXPECT_FALSE(LoadObjects({{key}}));
    // The log counts images from one: image 3 is images[2].
    EXPECT_NE(ReadLog().find("image 3 has 70 bytes per row where its width 70 needs 72"),
              std::string::npos);
}

TEST_F(GameObjectMovesTest, HandLockedObjectIgnoresClicksIconsAndStashButDrops)
{
    pubwriter::GameObjectRecipe key = Thing("Key", 0, 200);
    key.handLocked = true;
    Start({key, Thing("Lamp", 1, 201), Thing("Shell", 2, 203)});
    // The shell must reach the bar before the key is picked up, because the locked key would
    // refuse this click too.
    ASSERT_TRUE(Click(2));
    g_GameObjects.OnKeyUp(kS, 1, 0);  // the shell goes to the bar
    ASSERT_TRUE(Click(0));
    Events();
    ASSERT_TRUE(Click(1));
    // The argument is the object's index, not a position on the bar: the shell is the only icon
    // there, yet it is 2.
    g_GameObjects.OnStatusBarClick(2);
    g_GameObjects.OnKeyUp(kS, 1, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(g_GameObjects.HeldObject(), 0);
    // The lock keeps the key from going to the bar or being swapped, but 'D' can still put it
    // down.
    g_GameObjects.OnKeyUp(kD, 1, 0);
    EXPECT_EQ(Events(), (Codes{13, 6}));
    EXPECT_EQ(State(0), kObjectInDropZone);
    ExpectConsistent();
}

// Taking an icon into the hand would put the held object on the bar: the library is asked as
// for 'S', and an object it keeps off the bar stays in the hand, the icon on the bar, by a click
// on the bar as by Space there.
TEST_F(GameObjectMovesTest, AnObjectTheLibraryWillNotStashStaysInTheHandWhenAnIconIsTaken)
{
    Start({Thing("Cylinder", 0, 200), Thing("Shell", 1, 203)});
    ASSERT_TRUE(Click(1));
    g_GameObjects.OnKeyUp(kS, 1, 0);  // the shell goes to the bar
    ASSERT_TRUE(Click(0));
    probe->refusedKeyUp = kS;
    // Space acts on the bar's icon only while the mouse counts as being over the bar; elsewhere it
    // would use the held object.
    SetMouseWindow(kStatusBarWindowId);
    for (const char* way : {"click", "Space"}) {
        SCOPED_TRACE(way);
        probe->events.clear();
        if (std::string(way) == "click")
            EXPECT_TRUE(g_GameObjects.OnStatusBarClick(1));
        else
            g_GameObjects.OnKeyUp(kSpace, 1, 0);
        // These are library slots, not event numbers. Events arrive through slot 11, so a lone 15
        // means the library was asked about the key and no move was announced.
        EXPECT_EQ(probe->Slots(), (Codes{15})) << "the library is not asked, or moves were sent";
        EXPECT_EQ(g_GameObjects.HeldObject(), 0);
        EXPECT_EQ(State(1), kObjectStashed);
        ExpectConsistent();
    }
    // Let go, the icon is taken as ever.
    probe->refusedKeyUp = 0;
    Events();
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(1));
    // The held cylinder is stashed first (11, 2), then the shell leaves the bar (12, 3).
    EXPECT_EQ(Events(), (Codes{11, 2, 12, 3}));
    EXPECT_EQ(g_GameObjects.HeldObject(), 1);
    SetMouseWindow(kMainWindowId);
}

TEST_F(GameObjectMovesTest, SpaceUsesTheHeldObjectUntilNoUsesAreLeft)
{
    pubwriter::GameObjectRecipe rope = Thing("Rope", 0, 200);
    rope.usageCount = 2;
    pubwriter::GameObjectRecipe torch = Thing("Torch", 1, 201);
    Start({rope, torch});
    ASSERT_TRUE(Click(0));
    Events();
    // Two uses count down 2, 1, 0 with event 4 each time. The third press gives event 5 and leaves
    // the count at 0, so it does not wrap round.
    for (const auto& [event, uses] : {std::pair{4u, 1u}, {4u, 0u}, {5u, 0u}}) {
        g_GameObjects.OnKeyUp(kSpace, 1, 0);
        EXPECT_EQ(Events(), (Codes{event}));
        EXPECT_EQ(Uses(0), uses);
    }
    EXPECT_EQ(g_GameObjects.HeldObject(), 0);
    // Endless uses stay endless.
    ASSERT_TRUE(Click(1));
    Events();
    for (int i = 0; i < 3; ++i) g_GameObjects.OnKeyUp(kSpace, 1, 0);
    EXPECT_EQ(Events(), (Codes{4, 4, 4}));
    // All bits set is the endless count; three uses must not lower it.
    EXPECT_EQ(Uses(1), 0xFFFFFFFFu);
    ExpectConsistent();
}

TEST_F(GameObjectMovesTest, ConsumableIconIsUsedFromTheBar)
{
    pubwriter::GameObjectRecipe fig = Thing("Fig", 0, 202);
    fig.consumable = true;
    fig.usageCount = 1;
    Start({fig});
    ASSERT_TRUE(Click(0));
    Events();
    // Clicking a consumable icon uses it where it lies instead of taking it into the hand, so
    // there is no 12 and 3.
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(0));
    EXPECT_EQ(Events(), (Codes{4}));
    EXPECT_EQ(Uses(0), 0u);
    // With no uses left the click still counts as handled and only the event changes to 5; the fig
    // is not removed from the bar.
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(0));
    EXPECT_EQ(Events(), (Codes{5}));
    EXPECT_EQ(State(0), kObjectStashed);
}

TEST_F(GameObjectMovesTest, WearingUpToThreeAndTheFourthStaysInTheHand)
{
    std::vector<pubwriter::GameObjectRecipe> objects;
    for (uint32_t n = 0; n < 4; ++n) {
        objects.push_back(Thing("Hat" + std::to_string(n), n, static_cast<uint8_t>(200 + n)));
        objects.back().wearable = true;
    }
    Start(objects);
    for (uint32_t n = 0; n < 3; ++n) {
        ASSERT_TRUE(Click(n));
        Events();
        g_GameObjects.OnKeyUp(kSpace, 1, 0);
        EXPECT_EQ(Events(), (Codes{14, 8}));
        EXPECT_EQ(State(n), kObjectWorn);
    }
    ASSERT_TRUE(Click(3));
    Events();
    g_GameObjects.OnKeyUp(kSpace, 1, 0);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(g_GameObjects.HeldObject(), 3);
    // Looks for a queued close request and leaves the queue as it is: a refused fourth hat must
    // not end the program.
    plat::Msg close;
    EXPECT_FALSE(
        plat::PeekMessage(&close, {0, plat::WM_CLOSE, plat::WM_CLOSE}, plat::PeekMode::Keep));
    ExpectConsistent();
    // 'S' with nothing held takes off the first worn object; a click takes off another.
    g_GameObjects.OnKeyUp(kS, 1, 0);  // stashes the fourth
    Events();
    g_GameObjects.OnKeyUp(kS, 1, 0);
    EXPECT_EQ(Events(), (Codes{15, 9}));
    // Hat 0 went with the 'S' above, so hat 1 is still worn and can be taken off by its index.
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(1));
    EXPECT_EQ(Events(), (Codes{15, 9}));
    ExpectConsistent();
}

TEST_F(GameObjectMovesTest, DropChoosesTheNearestFreeDropZoneAndTheFirstOnATie)
{
    // Hotspot 1 is the key's; the centres of 0 and 2 lie 101 pixels left and right of the
    // view's centre (320, 184).
    const std::vector<pubwriter::Hotspot> hotspots = {DropHotspot(200, 164, 239, 203),
                                                      DropHotspot(0, 0, 39, 39),
                                                      DropHotspot(402, 164, 441, 203)};
    // In whole numbers the centres are (200 + 239) / 2 = 219 and (402 + 441) / 2 = 421, both 101
    // from 320, and their heights are equal. The key's own zone is free after the click but
    // centred near (19, 19), much farther off.
    Start({Thing("Key", 1, 200)}, 3, &hotspots);
    ASSERT_TRUE(Click(1));
    Events();
    g_GameObjects.OnKeyUp(kD, 1, 0);
    ASSERT_EQ(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[1].number, 6u);
    // The tie goes to the lower index, and the event names the chosen drop-zone.
    EXPECT_EQ(probe->events[1].target, "DZ0");
    EXPECT_EQ(g_GameObjects.StateOf(0)->dropZone, 0);
    EXPECT_EQ(g_GameObjects.DropZoneFlags(0), kDropZoneOccupied);
    ExpectConsistent();
}

TEST_F(GameObjectMovesTest, DropZonePatternsDecideWhichObjectsTheyTake)
{
    // An empty pattern accepts the object, and letter case is ignored. Without a star the whole
    // name must match, so "Key" refuses "KeyBrass" while "k*" takes it.
    const struct {
        const char* pattern;
        bool accepted;
    } cases[] = {{"", true}, {"KEY*", true}, {"brass*", false}, {"Key", false}, {"k*", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // Both drop-zones carry the pattern: the one the object came from is free again.
        const std::vector<pubwriter::Hotspot> hotspots = {
            DropHotspot(0, 0, 39, 39, c.pattern), DropHotspot(100, 100, 139, 139, c.pattern)};
        Start({Thing("KeyBrass", 0, 200)}, 2, &hotspots);
        // The pattern is no bar to lying in the zone at the start or to being picked up; it
        // matters when the object is dropped.
        ASSERT_TRUE(Click(0));
        Events();
        g_GameObjects.OnKeyUp(kD, 1, 0);
        // A refused drop gives 16 alone, and the object stays in the hand.
        EXPECT_EQ(Events(), (c.accepted ? Codes{13, 6} : Codes{16}));
        EXPECT_EQ(g_GameObjects.HeldObject(), c.accepted ? -1 : 0);
        // Each pattern needs a fresh engine. The closing SetUp gives the framework's own TearDown
        // after the test something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(GameObjectMovesTest, StashTakeBackAndDropFromTheBar)
{
    Start({Thing("Key", 0, 200)});
    ASSERT_TRUE(Click(0));
    g_GameObjects.OnKeyUp(kS, 1, 0);
    Events();
    EXPECT_EQ(State(0), kObjectStashed);
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(0));
    EXPECT_EQ(Events(), (Codes{12, 3}));
    EXPECT_EQ(g_GameObjects.HeldObject(), 0);
    g_GameObjects.OnKeyUp(kS, 1, 0);
    Events();
    // Goes straight from the bar to a drop-zone: 13 and 6 come without the 12 and 3 of passing
    // through the hand.
    ASSERT_TRUE(g_GameObjects.DropFromStatusBar(0, true));
    EXPECT_EQ(Events(), (Codes{13, 6}));
    EXPECT_EQ(State(0), kObjectInDropZone);
    ExpectConsistent();
}

TEST_F(GameObjectMovesTest, LibraryKeyUpsForDAndSActAsThePlayersKeys)
{
    Start({Thing("Key", 0, 200)});
    ASSERT_TRUE(Click(0));
    Events();
    // Sent through the window rather than to g_GameObjects directly, to show that this route ends
    // in the same moves.
    wnd->OnKeyUp('S', 1, 0xC0000001u);
    EXPECT_EQ(Events(), (Codes{11, 2}));
    ASSERT_TRUE(g_GameObjects.OnStatusBarClick(0));
    Events();
    wnd->OnKeyUp('D', 1, 0xC0000001u);
    EXPECT_EQ(Events(), (Codes{13, 6}));
}

TEST_F(GameObjectMovesTest, VariationChangesAskedDuringEventsLandWhenTheyReturn)
{
    pubwriter::GameObjectRecipe shell = Thing("Shell", 0, 200);
    pubwriter::ObjectVariation closed{shell.pictures, "closed"};
    pubwriter::ObjectVariation open{shell.pictures, "open"};
    open.pictures.holding = {{1, 0, 0, false, 0, 0}};
    shell.variations = {closed, open};
    shell.initialVariation = "closed";
    Start({shell});
    // Asked during event 10 the change is made before event 1; during event 1, after it.
    for (uint32_t during : {10u, 1u}) {
        SCOPED_TRACE(during);
        std::string seen;
        // Called while the library is being called; slot 11 delivers events, and the last recorded
        // one is then the event in progress.
        probe->inside = [&](uint32_t slot, EventFunctionTable*) {
            if (slot != 11) return;
            if (probe->events.back().number == during) {
                // True means the request was accepted, not that the variation has changed yet.
                EXPECT_TRUE(g_GameObjects.ChangeVariation1("open", -1));
            }
            // Read after the request above. If that was made during event 1 itself, the old
            // "closed" must still be seen here.
            if (probe->events.back().number == 1) seen = g_GameObjects.StateOf(0)->variation;
        };
        // The zone is looked up because the 'D' at the end of the previous pass chooses the
        // drop-zone itself.
        ASSERT_TRUE(Click(static_cast<uint32_t>(g_GameObjects.StateOf(0)->dropZone)));
        // The callback refers to variables of this pass, so it must be gone before they are.
        probe->inside = nullptr;
        EXPECT_EQ(seen, during == 10 ? "open" : "closed");
        EXPECT_STREQ(g_GameObjects.StateOf(0)->variation, "open");
        g_GameObjects.OnKeyUp(kD, 1, 0);
        // Puts the shell back to "closed" for the next pass. Naming the object works outside an
        // event, where ChangeVariation1 has no object to act on.
        ASSERT_TRUE(g_GameObjects.ChangeVariation("Shell", "closed", -1, false, false));
    }
    // With no event running there is nothing to change.
    EXPECT_FALSE(g_GameObjects.ChangeVariation1("open", -1));
}

TEST_F(GameObjectMovesTest, RemovedFromEveryPlaceAndBroughtBack)
{
    pubwriter::GameObjectRecipe fig = Thing("Fig", 3, 202);
    fig.consumable = true;
    pubwriter::GameObjectRecipe hat = Thing("Hat", 2, 203);
    hat.wearable = true;
    // One object for each situation: the key and the fig stay in their drop-zones, while the lamp,
    // hat and cup are moved to the bar, the head and the hand. Each object's index equals its
    // drop-zone's.
    Start({Thing("Key", 0, 200), Thing("Lamp", 1, 201), hat, fig, Thing("Cup", 4, 204)});
    ASSERT_TRUE(Click(1));
    g_GameObjects.OnKeyUp(kS, 1, 0);  // the lamp on the bar
    ASSERT_TRUE(Click(2));
    g_GameObjects.OnKeyUp(kSpace, 1, 0);  // the hat worn
    ASSERT_TRUE(Click(4));                // the cup held
    for (const char* name : {"Key", "Lamp", "Hat", "Fig", "Cup"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(g_GameObjects.RemoveObject(name));
        EXPECT_EQ(State(static_cast<uint32_t>(g_GameObjects.FindObject(name))), kObjectRemoved);
        ExpectConsistent();
    }
    for (uint32_t dz = 0; dz < 5; ++dz) EXPECT_EQ(g_GameObjects.DropZoneFlags(dz) & 1, 0) << dz;
    EXPECT_FALSE(g_GameObjects.RemoveObject("Nothing"));

    uint32_t result = 0;
    // The key is not consumable, so this call refuses it with 18 and leaves it removed for
    // ReturnObjectHome below.
    EXPECT_FALSE(g_GameObjects.RestoreFruitObject("Key", &result));
    EXPECT_EQ(result, 18u);
    ASSERT_TRUE(g_GameObjects.RestoreFruitObject("Fig", &result));
    EXPECT_EQ(State(3), kObjectInFruitDropZone);
    EXPECT_EQ(g_GameObjects.DropZoneFlags(3), kDropZoneOccupied | kDropZoneFruit);
    EXPECT_FALSE(g_GameObjects.ReturnObjectHome("Fig", &result));
    EXPECT_EQ(result, 18u);
    ASSERT_TRUE(g_GameObjects.ReturnObjectHome("Key", &result));
    EXPECT_EQ(State(0), kObjectInDropZone);
    EXPECT_EQ(PagePixel(20 + 15, 100 + 35), 200);  // drawn in its drop-zone again
    // The key's home is taken: the lamp cannot go back to it, but to its own.
    g_GameObjects.StateOf(1)->homeDropZone = 0;
    EXPECT_FALSE(g_GameObjects.ReturnObjectHome("Lamp", &result));
    EXPECT_EQ(result, 37u);
}

}  // namespace
