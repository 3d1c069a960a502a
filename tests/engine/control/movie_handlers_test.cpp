// The movie control functions: their answers for a missing application, bad arguments, no such
// movie and refusals, and what each does to the movie.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/engine_settings.h"
#include "engine/control/movie_handlers.h"
#include "engine/link/control_program.h"
#include "engine/window/main_wnd.h"
#include "interface/control_codes.h"
#include "tests/engine/media/avi_movie_fixture.h"

namespace {

// Sends the movie control codes straight to the control program's dispatcher, with no window
// message between, and checks both the answer and what became of the movie. A test fills a control
// block, opens a movie from it and carries the handle into a second block for the play, stop,
// set-up and close codes. The movie directory and the active flag are globals, so whatever a test
// changes there is put back.
class MovieHandlersTest : public AviMovieFixture {
protected:
    void SetUp() override
    {
        AviMovieFixture::SetUp();
        InstallMovieControlFunctions();
        // A global that outlives the test, so TearDown empties it again.
        std::strcpy(g_szTimeDirectory, "C:\\MOVIES");
        WriteMovie("m.avi", MovieRecipe{});
    }
    void TearDown() override
    {
        g_szTimeDirectory[0] = '\0';
        AviMovieFixture::TearDown();
    }

    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock& b)
    {
        return g_ControlProgram.DispatchControlFunction(static_cast<int32_t>(code),
                                                        reinterpret_cast<intptr_t>(&b));
    }
    // A block that opens as it stands while the application is active. The refusal cases start
    // from it and spoil one thing, so the answer belongs to that alone.
    ControlFunctionBlock OpenBlock()
    {
        ControlFunctionBlock b{};
        b.window = -1;
        b.x = kX;
        b.y = kY;
        b.text = "m.avi";
        b.callback = Callback;
        b.pointer = palette.data();
        return b;
    }
    ControlFunctionBlock HandleBlock(uint32_t handle)
    {
        ControlFunctionBlock b{};
        b.handle = handle;
        return b;
    }
};

TEST_F(MovieHandlersTest, OpeningNeedsTheActiveApplicationAPathAndAPaletteAndLocksTheMovie)
{
    ControlFunctionBlock b = OpenBlock();
    g_bAppActive = 0;
    EXPECT_EQ(Send(kCfOpenAVIMovie, b), kCfResultNotActive);
    g_bAppActive = 1;
    b.text = nullptr;
    EXPECT_EQ(Send(kCfOpenAVIMovie, b), kCfResultInvalidArgument);
    b = OpenBlock();
    b.pointer = nullptr;
    EXPECT_EQ(Send(kCfOpenAVIMovie, b), kCfResultInvalidArgument);
    b = OpenBlock();
    b.text = "none.avi";
    EXPECT_EQ(Send(kCfOpenAVIMovie, b), kCfResultFailed);

    b = OpenBlock();
    b.flag1 = 1;  // no sound
    b.flag2 = 1;  // looped
    // A stale value, to show that the open writes the handle: the first movie gets 0.
    b.handle = 99;
    ASSERT_EQ(Send(kCfOpenAVIMovie, b), kCfResultSuccess);
    EXPECT_EQ(b.handle, 0u);
    EXPECT_EQ(GetAviMovie(0)->HasSound(), 0u);
    EXPECT_EQ(DestroyAviMovie(0), 0u) << "the library holds it";

    ControlFunctionBlock h = HandleBlock(0);
    ASSERT_EQ(Send(kCfPlayAVIMovie, h), kCfResultSuccess);
    EXPECT_EQ(Send(kCfIsAVIMoviePlaying, h), kCfResultSuccess);
    EXPECT_EQ(h.flag1, 1u);
    EXPECT_EQ(Send(kCfStopAVIMovie, h), kCfResultSuccess);
    EXPECT_EQ(Send(kCfIsAVIMoviePlaying, h), kCfResultSuccess);
    EXPECT_EQ(h.flag1, 0u);
    EXPECT_EQ(Send(kCfSetAVIMovieDoubleHeight, h), kCfResultFailed) << "set-up after a stop";
    h.volume = -100;
    EXPECT_EQ(Send(kCfSetAVIMovieVolume, h), kCfResultSuccess) << "even without sound";
    // The open took one hold and this adds a second. The first close gives up one and answers
    // failure; the second gives up the last and the movie is gone.
    LockAviMovie(0);
    EXPECT_EQ(Send(kCfCloseAVIMovie, h), kCfResultFailed) << "still held once more";
    EXPECT_EQ(Send(kCfCloseAVIMovie, h), kCfResultSuccess);
    EXPECT_EQ(GetAviMovie(0), nullptr);
}

TEST_F(MovieHandlersTest, EveryMovieCodeAnswersNoSuchMovieForABadHandleAndAPageNameComesFirst)
{
    for (uint32_t code :
         {kCfPlayAVIMovie, kCfStopAVIMovie, kCfIsAVIMoviePlaying, kCfCloseAVIMovie,
          kCfSetAVIMovieTransparentColour, kCfSetAVIMovieVolume, kCfSetAVIMovieOwnerPage,
          kCfSetAVIMovieDoubleHeight, kCfEnableAVIMovieSaveUnder, kCfSetAVIMovieSynth,
          kCfSetAVIMovieRestoreAreaFlags}) {
        // Nothing is open in this test, so 0 is as bad a handle as the others.
        for (uint32_t handle : {0u, 4u, 0xFFFFFFFFu}) {
            ControlFunctionBlock b = HandleBlock(handle);
            // The owner-page code looks up the page before the handle, so this must be a page that
            // exists. With "nowhere" it answers kCfResultNoPage, as the last check shows.
            std::strcpy(b.page, "ocean");
            EXPECT_EQ(Send(code, b), kCfResultNoAviMovie) << code << " " << handle;
        }
    }
    ControlFunctionBlock b = HandleBlock(7);
    std::strcpy(b.page, "nowhere");
    EXPECT_EQ(Send(kCfSetAVIMovieOwnerPage, b), kCfResultNoPage);
}

TEST_F(MovieHandlersTest, SetUpCodesReachTheMovieAndAFailedPlayFreesItEvenWhenHeld)
{
    ControlFunctionBlock b = OpenBlock();
    ASSERT_EQ(Send(kCfOpenAVIMovie, b), kCfResultSuccess);
    ControlFunctionBlock h = HandleBlock(0);
    std::strcpy(h.page, "reef");
    EXPECT_EQ(Send(kCfSetAVIMovieOwnerPage, h), kCfResultSuccess);
    std::strcpy(h.page, "shell");
    EXPECT_EQ(Send(kCfSetAVIMovieOwnerPage, h), kCfResultFailed) << "a popup page";
    h.colour = 0x00010203;
    EXPECT_EQ(Send(kCfSetAVIMovieTransparentColour, h), kCfResultSuccess);
    h.flag1 = 1;
    h.flag2 = 0;
    EXPECT_EQ(Send(kCfSetAVIMovieRestoreAreaFlags, h), kCfResultSuccess);
    EXPECT_EQ(Send(kCfEnableAVIMovieSaveUnder, h), kCfResultSuccess);
    // The order matters: once this is set, the double-height code that follows is refused.
    EXPECT_EQ(Send(kCfSetAVIMovieSynth, h), kCfResultSuccess);
    EXPECT_EQ(Send(kCfSetAVIMovieDoubleHeight, h), kCfResultFailed) << "refused for synth";

    b = OpenBlock();
    // The open accepts this position; it is the play that fails on it.
    b.x = 1000;
    ASSERT_EQ(Send(kCfOpenAVIMovie, b), kCfResultSuccess);
    ControlFunctionBlock bad = HandleBlock(b.handle);
    // The inactive answer leaves the movie alone, so the next play still finds it. That one fails
    // and frees the movie, although the hold taken by the open was never given up.
    g_bAppActive = 0;
    EXPECT_EQ(Send(kCfPlayAVIMovie, bad), kCfResultNotActive);
    g_bAppActive = 1;
    EXPECT_EQ(Send(kCfPlayAVIMovie, bad), kCfResultFailed);
    EXPECT_EQ(GetAviMovie(b.handle), nullptr);
}

}  // namespace
