// The game ended by closing its window while the cave's alarm sounds and its probe's alarm
// animation shows at DB6: the sound's end, as the window goes, switches the cave's effects on
// again; nothing they start outlives the window, and an engine started afterwards in the same
// process runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/engine_ui.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/game_session.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using namespace story;

constexpr uint32_t kSlotAtTheCave = 1;

// Animations, movies and wave sounds open now.
struct MediaOpen {
    uint32_t animations = 0, movies = 0, waves = 0;
};

MediaOpen Open()
{
    MediaOpen open;
    uint32_t playing = 0;
    CountSpriteAnimations(&open.animations, &playing);
    CountAviMovies(&open.movies, &playing);
    CountWaveSounds(&open.waves, &playing);
    return open;
}

// The window closed as its close button closes it: the host posts WM_CLOSE and the engine's
// loop runs until the window is gone.
void CloseTheWindow()
{
    const plat::WindowHandle main = g_hMainWindow;
    plat::PostMessage(main, plat::WM_CLOSE, 0, 0);
    constexpr int kMostMessages = 100;
    for (int i = 0; i < kMostMessages && plat::IsWindow(main); ++i) plat::PumpOnce();
    ASSERT_FALSE(plat::IsWindow(main)) << "the window did not close";
}

TEST(GameQuit, ClosingTheWindowWhileTheCavesAlarmShowsLeavesNothingOfTheGameRunning)
{
    vivtest::TempDir temp;
    GameSession game(temp);
    ASSERT_NO_FATAL_FAILURE(StartFromTheStorysGame(game, TheGameSavedAtTheCave, kSlotAtTheCave));
    ASSERT_NO_FATAL_FAILURE(SetTheCavesCharges());
    ASSERT_TRUE(WalkRoute({"DB6"}));
    ASSERT_GT(WavesPlayingFrom("bioalrm2.wav"), 0u) << "the alarm ran out before DB6";
    ASSERT_GT(Open().animations, 0u) << "no alarm animation shows at DB6";

    ASSERT_NO_FATAL_FAILURE(CloseTheWindow());
    const MediaOpen left = Open();
    EXPECT_EQ(left.animations, 0u) << "animations outlive the window";
    EXPECT_EQ(left.movies, 0u) << "movies outlive the window";
    EXPECT_EQ(left.waves, 0u) << "sounds outlive the window";
    // What is left would report to the library after it is unloaded: it goes while the library
    // is there, so that the cases after this one can run.
    DestroyAllSpriteAnimations();
    DestroyAllAviMovies();
    DestroyAllWaveSounds();
    game.End();

    // The next engine of this process starts and plays.
    std::string error;
    ASSERT_TRUE(game.Start(7, &error)) << error;
    ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
    GameSession::Wait(kSettle);
    EXPECT_TRUE(game.Running());
}

}  // namespace
