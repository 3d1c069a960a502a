// The drop key refused where the view has no place left: the story's game at DB6 loaded (or,
// with the story not played in this run, the story played there), objects put down there until
// every place of the view holds one, and one more: the top bar says there is no space.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/pages/publication_data.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using namespace story;

constexpr uint32_t kSlotAtTheCave = 1;

// The view's drop-zones that no object lies in.
uint32_t FreePlacesHere()
{
    uint32_t zones = 0, free = 0;
    if (!g_PublicationData.GetDropZoneCount(&zones)) return 0;
    for (uint32_t zone = 0; zone < zones; ++zone) {
        if (!Shows(ZoneOf(static_cast<int32_t>(zone)).page)) continue;
        bool taken = false;
        for (uint32_t n = 0; n < g_GameObjects.Count() && !taken; ++n) {
            const GameObjectState* state = g_GameObjects.StateOf(n);
            taken =
                state->state == kObjectInDropZone && state->dropZone == static_cast<int32_t>(zone);
        }
        free += !taken;
    }
    return free;
}

// The first object on the bar taken into the hand.
bool TakeFromTheBar()
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n)
        if (g_GameObjects.StateOf(n)->state == kObjectStashed)
            return Unstash(static_cast<int32_t>(n));
    return false;
}

TEST(GameDropRefusal, TheDropKeyWithEveryPlaceOfTheViewTakenSaysThereIsNoSpace)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStorysGame(game, TheGameSavedAtTheCave, kSlotAtTheCave));
    ASSERT_TRUE(Showing("DB6")) << "at '" << GameSession::PageName() << "'";

    // The cylinder in the hand first, then what the bar holds, until the view is full.
    for (uint32_t free = FreePlacesHere(); free > 0; free = FreePlacesHere()) {
        if (g_GameObjects.HeldObject() < 0) {
            ASSERT_TRUE(TakeFromTheBar()) << "the bar ran out with " << free << " places free";
        }
        GameSession::Key(kKeyDrop);
        ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "not put down with " << free << " free";
        ASSERT_EQ(FreePlacesHere(), free - 1);
    }
    ASSERT_TRUE(TakeFromTheBar());
    const int32_t held = g_GameObjects.HeldObject();
    WaitForAQuietMessageLine();
    ASSERT_EQ(MessageLinePixels(), 0u) << "the message line never went quiet";

    GameSession::Key(kKeyDrop);
    EXPECT_EQ(g_GameObjects.HeldObject(), held) << "the object left the hand";
    EXPECT_TRUE(MessageLineReads("no space to drop it"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    EXPECT_FALSE(MessageLineReads("can't drop it here"));
    const std::string log = game.Log();
    game.End();
    EXPECT_EQ(UnexpectedLogLines(log), std::vector<std::string>{});
}

}  // namespace
