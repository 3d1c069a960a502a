// The movie player's life cycle: notifications, set-up, where frames go (pages, popups, synth
// movies over the visible area), page changes, activation and closing windows.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/page_jump.h"
#include "engine/actions/popup_wnd.h"
#include "engine/actions/popups.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/media/time_based_files.h"
#include "engine/window/input_routing.h"
#include "platform/ui/window.h"
#include "tests/engine/media/avi_movie_fixture.h"

namespace {

// Equals the recipe's samplesPerChunk: Step(kSpf, 67) lets one frame's time pass on both clocks,
// 1470 samples of sound and 1000 / 15 = 66.7 ms rounded up.
constexpr uint32_t kSpf = 1470;

class AviMovieTest : public AviMovieFixture {
protected:
    TCAviMovie* Movie(int32_t h) { return GetAviMovie(static_cast<uint32_t>(h)); }
    // Counts how many mixed samples, from the first on, are the file's own in order. The answer
    // equals mixed.size() when nothing was lost, repeated or silent; Sample() runs from 1 to 2000,
    // so a gap of zeros never passes for sound.
    uint32_t MixedFromFile() const
    {
        for (size_t i = 0; i < mixed.size(); ++i) {
            if (mixed[i] != Sample(static_cast<uint32_t>(i))) return static_cast<uint32_t>(i);
        }
        return static_cast<uint32_t>(mixed.size());
    }
};

// The recipe's frame is 16 x 8 on a page of 640 x 460, so each case crosses one edge: 630 + 16 =
// 646 is past the right, 455 + 8 = 463 past the bottom. The INT32 extremes catch a check that adds
// the width to x in 32 bits and wraps round.
TEST_F(AviMovieTest, AFrameThatDoesNotFitItsPageIsRefusedAtTheFirstPlayNotAtOpening)
{
    const std::string path = WriteMovie("a.avi", MovieRecipe{});
    const struct {
        int32_t x, y;
    } cases[] = {{630, 50}, {-5, 50}, {100, 455}, {100, -1}, {INT32_MAX, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Without this the message logged by an earlier case would satisfy the search below.
        ClearLog();
        const int32_t h = Open(path, -1, 0, 0, c.x, c.y);
        ASSERT_GE(h, 0);
        EXPECT_EQ(Movie(h)->Play(1), 0u);
        EXPECT_NE(ReadLog().find("Specified area for blitting frames from AVI movie file "
                                 "'C:\\MOVIES\\a.avi' does not fit entirely within the specified "
                                 "window's page."),
                  std::string::npos);
        DestroyAllAviMovies();
    }
    // 624 + 16 = 640 and 452 + 8 = 460: touching the far edges exactly still counts as fitting.
    const int32_t h = Open(path, -1, 0, 0, 640 - 16, 460 - 8);
    EXPECT_EQ(Movie(h)->Play(1), 1u);
}

// The first Play closes the set-up for good. Stop does not open it again, so setters that answered
// 1 before playing answer 0 afterwards, while the transparent colour and the volume stay
// adjustable.
TEST_F(AviMovieTest, SetUpIsRefusedAfterTheFirstStopButATransparentColourIsTakenAtAnyTime)
{
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}));
    TCAviMovie* m = Movie(h);
    EXPECT_EQ(m->SetRestoreAreaFlags(0, 0), 1u);
    EXPECT_EQ(m->EnableSaveUnder(), 1u);
    ASSERT_EQ(m->Play(1), 1u);
    EXPECT_EQ(m->SetDoubleHeight(), 0u) << "playing";
    EXPECT_EQ(m->Stop(1), 1u);
    EXPECT_EQ(m->SetDoubleHeight(), 0u);
    EXPECT_EQ(m->EnableSaveUnder(), 0u);
    EXPECT_EQ(m->SetRestoreAreaFlags(1, 1), 0u);
    EXPECT_EQ(m->SetupSynth(), 0u);
    EXPECT_EQ(m->SetOwnerPage("ocean"), 0u);
    EXPECT_EQ(m->SetTransparentColour(0x00FF00FF), 1u);
    EXPECT_EQ(m->SetVolume(-500), 1u);
}

// With no sound to mix, the clock alone drives the movie. The first update shows frame 0 even
// though 100 ms have gone by since Play, and four updates are more than two frames and the stop
// need. The third field of a frame-shown event is the frame number.
TEST_F(AviMovieTest, NotificationsTellCreationStartFramesStopAndDeletion)
{
    MovieRecipe recipe;
    recipe.sound = false;
    recipe.frames = 2;
    const int32_t h = Open(WriteMovie("a.avi", recipe));
    LockAviMovie(h);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    for (int i = 0; i < 4; ++i) Step(0, 100);
    EXPECT_EQ(s_events, (std::vector<MovieEvent>{{0, kMediaEventCreated, 0},
                                                 {0, kMediaEventStarted, 0},
                                                 {0, kMediaEventFrameShown, 0},
                                                 {0, kMediaEventFrameShown, 1},
                                                 {0, kMediaEventStopped, 0}}));
    EXPECT_NE(Movie(h), nullptr) << "locked: kept after it finished";
    s_events.clear();
    // Starts at a value that cannot be the right answer, so the 0 expected below must have been
    // written by the call.
    uint32_t count = 9;
    EXPECT_EQ(UnlockAviMovie(Movie(h), &count), 1u);
    EXPECT_EQ(count, 0u);
    // Giving up the last lock deletes nothing by itself; the finished movie goes in the next
    // update, even when no time has passed.
    Step(0, 0);
    EXPECT_EQ(TakeEvents(), std::vector<uint32_t>{kMediaEventDeleted});
    EXPECT_EQ(Movie(h), nullptr);
}

// The movie is still in the middle of its own update when it reports the stop. The close is
// therefore accepted with 1 but put off, and the handle stays valid until a later update carries
// it out.
TEST_F(AviMovieTest, ACloseAskedInsideTheStoppedNotificationIsDoneAtTheNextUpdate)
{
    MovieRecipe recipe;
    recipe.sound = false;
    recipe.frames = 1;
    const int32_t h = Open(WriteMovie("a.avi", recipe));
    LockAviMovie(h);
    s_onEvent = [h](const MovieEvent& e) {
        if (e.event != kMediaEventStopped) return;
        UnlockAviMovie(GetAviMovie(h), nullptr);
        EXPECT_EQ(DestroyAviMovie(h), 1u);
    };
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    // Drops the created and started notifications so that the next check sees only what the update
    // sends.
    TakeEvents();
    // A movie of one frame shows it and stops within the same update.
    Step(0, 0);
    EXPECT_EQ(TakeEvents(), (std::vector<uint32_t>{kMediaEventFrameShown, kMediaEventStopped}));
    EXPECT_NE(Movie(h), nullptr);
    Step(0, 0);
    EXPECT_EQ(TakeEvents(), std::vector<uint32_t>{kMediaEventDeleted});
    EXPECT_EQ(Movie(h), nullptr);
}

// Unlike a close asked for by handle, the page jump takes the movie away at once, lock or no lock,
// while its stopped notification is still on the call stack. The deleted notification must come
// exactly once.
TEST_F(AviMovieTest, APageJumpInsideTheStoppedNotificationFreesTheMovieSafely)
{
    MovieRecipe recipe;
    recipe.frames = 2;
    // Two chunks for two frames, so that sound and picture end together.
    recipe.audioChunks = 2;
    const int32_t h = Open(WriteMovie("a.avi", recipe));
    LockAviMovie(h);
    s_onEvent = [](const MovieEvent& e) {
        if (e.event == kMediaEventStopped) DoPageJump(2, false, nullptr, false, false);
    };
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    TakeEvents();
    for (int i = 0; i < 4; ++i) Step(kSpf, 67);
    EXPECT_EQ(TakeEvents(), (std::vector<uint32_t>{kMediaEventFrameShown, kMediaEventFrameShown,
                                                   kMediaEventStopped, kMediaEventDeleted}));
    EXPECT_EQ(Movie(h), nullptr);
    // Nothing taken out of the table is left waiting to be freed once the updates are over.
    EXPECT_EQ(g_aAviMovies.SetAsideCount(), 0u);
}

// Binding to a page replaces the usual close on a page change. The movie keeps its place in time
// while hidden: frames 1 and 2 fall due unseen, and frame 3 is the first drawn after the return.
TEST_F(AviMovieTest, AMovieBoundToItsPagePlaysOnUnseenAndItsFramesComeBackWithoutARestart)
{
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}));
    LockAviMovie(h);
    ASSERT_EQ(Movie(h)->SetOwnerPage("OCEAN"), 1u);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    Step(kSpf, 67);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    Step(kSpf, 67);
    Step(kSpf, 67);
    EXPECT_TRUE(TakeShown().empty()) << "its page is not on screen";
    // The page now on screen shows its own pixel at the movie's spot, so nothing was drawn on the
    // wrong page.
    EXPECT_EQ(MainPixel(), ColumnPixel(kX, kY));
    EXPECT_EQ(Movie(h)->IsPlaying(), 1u);
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    Step(kSpf, 67);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{3});
    EXPECT_EQ(MainPixel(), FrameColour(3));
    // TakeShown has already removed the frame notifications, which leaves only those of the life
    // cycle.
    EXPECT_EQ(TakeEvents(), (std::vector<uint32_t>{kMediaEventCreated, kMediaEventStarted}))
        << "page changes stop and resume it silently";
    EXPECT_EQ(MixedFromFile(), mixed.size()) << "its sound went on in order";
}

// A lock keeps a movie from being deleted when it finishes, but not from a page change. Binding it
// to a page protects against that, yet not against the application losing activation, which closes
// bound, locked and plain movies alike.
TEST_F(AviMovieTest, PageChangesCloseUnboundMoviesEvenWhenLockedAndActivationLossClosesAll)
{
    const std::string path = WriteMovie("a.avi", MovieRecipe{});
    const int32_t h = Open(path);
    LockAviMovie(h);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    ASSERT_TRUE(DoPageJump(2, false, nullptr, false, false));
    EXPECT_EQ(Movie(h), nullptr);
    // Closing a playing movie must also take it out of the playing count, which the mouse handling
    // depends on.
    EXPECT_EQ(g_nAviMoviesPlaying, 0);

    const int32_t bound = Open(path);
    LockAviMovie(bound);
    ASSERT_EQ(Movie(bound)->SetOwnerPage("reef"), 1u);
    Open(path);
    wnd->OnActivateApp(false);
    uint32_t open = 9;
    CountAviMovies(&open, nullptr);
    EXPECT_EQ(open, 0u);
}

// A synth movie never touches the page surface. It is laid over the back buffer in each
// ComposeFrame, so the tests read Back() and have to compose again after every change.
TEST_F(AviMovieTest, ASynthMovieIsDrawnOverTheComposedFrameAtTheVisibleAreaAndFollowsIt)
{
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}));
    ASSERT_EQ(Movie(h)->SetupSynth(), 1u);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    Step(kSpf, 67);
    EXPECT_EQ(MainPixel(), ColumnPixel(kX, kY)) << "a synth movie leaves the page alone";
    wnd->ComposeFrame(nullptr);
    EXPECT_EQ(Back().Row(kY)[kX], FrameColour(0));
    // The visible area moves down by 20, so the same movie pixel is now expected in row 50 + 20 =
    // 70.
    ASSERT_EQ(MoveMainWindowVisibleArea(0, 20), 1u);
    wnd->ComposeFrame(nullptr);
    EXPECT_EQ(Back().Row(kY + 20)[kX], FrameColour(0));
    // Keyed on its own colour, nothing of it shows.
    const plat::PaletteEntry c = palette[FrameColour(0)];
    // The colour is packed with red in the low byte, then green, then blue. The frame has a single
    // colour, so keying on it makes the whole movie vanish.
    Movie(h)->SetTransparentColour(uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16);
    wnd->ComposeFrame(nullptr);
    EXPECT_NE(Back().Row(kY + 20)[kX], FrameColour(0));
}

TEST_F(AviMovieTest, RestoreOnStopPutsThePageBackAtTheStopAndNotAgainAtTheClose)
{
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}));
    ASSERT_EQ(Movie(h)->SetRestoreAreaFlags(1, 1), 1u);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    Step(kSpf, 67);
    EXPECT_EQ(MainPixel(), FrameColour(0));
    Movie(h)->Stop(1);
    EXPECT_EQ(MainPixel(), ColumnPixel(kX, kY));
    // Marks one pixel under the movie after the stop has restored the page. A second restore at
    // the close would paint over the mark.
    const plat::Rect dot{kX, kY, kX + 1, kY + 1};
    wnd->GetPageSurface()->ColorFill(&dot, 3);
    DestroyAviMovie(h);
    EXPECT_EQ(Movie(h), nullptr);
    EXPECT_EQ(MainPixel(), 3);
}

// Window 0 is the first popup, and the movie's position counts from the popup's own corner, hence
// row 10, column 10 of its surface. Closing the window deletes the movie before the call returns;
// no update is needed.
TEST_F(AviMovieTest, APopupsMoviesDrawOnItAndGoWhenItCloses)
{
    ASSERT_TRUE(DisplayPopupPage(3, 5));  // below the visible area
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}), 0, 0, 0, 10, 10);
    ASSERT_GE(h, 0);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    Step(kSpf, 67);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});
    EXPECT_EQ(GetPopup(0)->GetSurface()->Row(10)[10], FrameColour(0));
    ClosePopup(0);
    EXPECT_EQ(Movie(h), nullptr);
    EXPECT_EQ(TakeEvents().back(), kMediaEventDeleted);

    const int32_t main = Open(WriteMovie("a.avi", MovieRecipe{}));
    LockAviMovie(main);
    // SendMessage returns only after the close has been handled, so the handle can be checked
    // straight away, and the lock does not save the movie.
    plat::SendMessage(wnd->Handle(), plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(Movie(main), nullptr);
}

// The refreshed flag tells whether the update presented the main window. A popup's frame leaves it
// 0 although the frame was shown; a frame on the main page sets it to 1.
TEST_F(AviMovieTest, TheTimeBasedUpdateRefreshesTheScreenOnlyForAMainWindowFrame)
{
    ASSERT_TRUE(DisplayPopupPage(3, 5));
    MovieRecipe recipe;
    recipe.sound = false;
    const int32_t popupMovie = Open(WriteMovie("p.avi", recipe), 0, 0, 0, 10, 10);
    ASSERT_EQ(Movie(popupMovie)->Play(1), 1u);
    uint32_t refreshed = 9;
    EXPECT_EQ(UpdateTimeBasedFiles(1, &refreshed), 1u);
    EXPECT_EQ(refreshed, 0u) << "a popup presents its own frames";
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});

    const int32_t h = Open(WriteMovie("a.avi", recipe));
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    EXPECT_EQ(UpdateTimeBasedFiles(2, &refreshed), 1u);
    EXPECT_EQ(refreshed, 1u);
    // Reads the front surface, not the page, since nothing here composes a frame: the update
    // itself must have brought the picture to the screen.
    plat::SurfaceLock front;
    ASSERT_EQ(Screen().Primary().Lock(&front), plat::kGfxOk);
    const uint8_t shown = front.pixels[size_t{kY} * size_t(front.pitch) + kX];
    Screen().Primary().Unlock();
    EXPECT_EQ(shown, FrameColour(0));
}

// A game opens its movie with the colours it holds at that moment, then loads the movie's own
// palette and plays it: the frames must come out in the colours on screen at the start.
TEST_F(AviMovieTest, AMoviesFramesShowInThePaletteLoadedForItAfterItsOpening)
{
    // In the reversed palette the colour of index 10 sits at 255 - 10 = 245. A player that matched
    // colours once at the opening would therefore draw 245 where FrameColour(0) is 10; with the
    // all-black palette no match would mean anything.
    plat::Palette reversed{};
    for (size_t i = 0; i < reversed.size(); ++i) reversed[i] = palette[255 - i];
    const struct {
        const char* given;
        plat::Palette colours;
    } cases[] = {{"nothing loaded yet (all black)", plat::Palette{}},
                 {"the colours of the page before", reversed}};
    MovieRecipe recipe;
    recipe.sound = false;
    const std::string path = WriteMovie("a.avi", recipe);
    const plat::Palette moviePalette = palette;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        palette = c.colours;
        ASSERT_TRUE(WriteDisplayPalette(c.colours));
        const int32_t h = Open(path);
        ASSERT_GE(h, 0);
        // Changes the display only. The movie is not told, so it has to look up the colours on
        // screen when it starts.
        ASSERT_TRUE(WriteDisplayPalette(moviePalette));
        ASSERT_EQ(Movie(h)->Play(1), 1u);
        uint32_t refreshed = 0;
        EXPECT_EQ(UpdateTimeBasedFiles(1, &refreshed), 1u);
        EXPECT_EQ(refreshed, 1u);
        EXPECT_EQ(MainPixel(), FrameColour(0));
        // The last pixel of the 16 x 8 frame, at (115, 57), shows that the whole area was drawn.
        EXPECT_EQ(MainPixel(kX + recipe.width - 1, kY + recipe.height - 1), FrameColour(0));
        plat::SurfaceLock front;
        ASSERT_EQ(Screen().Primary().Lock(&front), plat::kGfxOk);
        const uint8_t shown = front.pixels[size_t{kY} * size_t(front.pitch) + kX];
        Screen().Primary().Unlock();
        EXPECT_EQ(shown, FrameColour(0));
        DestroyAviMovie(h);
    }
    palette = moviePalette;
}

// The move counter decides by turns: from 0 the first move is handled, the second dropped, the
// third handled. A dropped move leaves g_nMouseWindow as it was, at -1 for the main window.
TEST_F(AviMovieTest, WhileAMoviePlaysEverySecondRealMouseMoveIsDropped)
{
    // Moves alternate between the page (y 100) and below the book (y 470, no window).
    auto move = [this](int32_t y) {
        plat::SendMessage(wnd->Handle(), plat::WM_MOUSEMOVE, 0, plat::MakePointParam(300, y));
        return g_nMouseWindow;
    };
    g_dwMouseMoveCount = 0;
    EXPECT_EQ(move(100), -1);
    EXPECT_NE(move(470), -1) << "nothing plays: every move counts";
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}));
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    g_dwMouseMoveCount = 0;
    EXPECT_EQ(move(100), -1);
    EXPECT_EQ(move(470), -1) << "dropped";
    EXPECT_NE(move(470), -1);
    // The fourth move would be due for dropping, so only the force flag can let it through.
    g_bForceMouseMove = 1;
    EXPECT_EQ(move(100), -1) << "a synthetic move is never dropped";
}

TEST_F(AviMovieTest, PausedAroundAnUpdateAMovieIsNeitherFinishedNorHeardOfAndGoesOnAfterwards)
{
    MovieRecipe recipe;
    recipe.sound = false;
    const int32_t h = Open(WriteMovie("a.avi", recipe));
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    Step(0, 67);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});
    TakeEvents();
    PauseAllAviMovies();
    EXPECT_EQ(Movie(h)->IsPlaying(), 0u);
    // Half a second is worth more than seven frames, yet frame 1 comes next after the resumption:
    // paused time does not count as playing time. The movie is not locked, so taking it for
    // finished would delete it here.
    Step(0, 500);
    ASSERT_NE(Movie(h), nullptr) << "a paused movie has not finished";
    ResumeAllAviMovies();
    EXPECT_EQ(Movie(h)->IsPlaying(), 1u);
    EXPECT_TRUE(TakeEvents().empty()) << "pausing and resuming are not told";
    Step(0, 67);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{1}) << "on from where it was";
}

TEST_F(AviMovieTest, ATransparentMovieDrawsEachFrameOnTheCleanPage)
{
    MovieRecipe recipe;
    recipe.sound = false;
    recipe.frames = 2;
    // Frames 0 and 1 have colours 10 and 11, so the key cannot match a picture pixel by chance.
    constexpr uint8_t kKey = 200;
    pubwriter::AviMovie clip = BuildMovie(recipe);
    // Frame 1 is all transparent: only the page is to be seen under it.
    std::fill(clip.video.frames[1].begin(), clip.video.frames[1].end(), kKey);
    const int32_t h = Open(WriteMovie("a.avi", clip));
    const plat::PaletteEntry c = palette[kKey];
    ASSERT_EQ(
        Movie(h)->SetTransparentColour(uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16),
        1u);
    // Save-under keeps the page's pixels so that a frame can be taken away before the next.
    // Without it the fully transparent frame 1 would leave frame 0 standing. It has to be asked
    // for before the first Play.
    ASSERT_EQ(Movie(h)->EnableSaveUnder(), 1u);
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    Step(0, 67);
    EXPECT_EQ(MainPixel(), FrameColour(0));
    Step(0, 67);
    EXPECT_EQ(TakeShown(), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(MainPixel(), ColumnPixel(kX, kY)) << "frame 0 was taken away first";
}

// A count raised by every Play would reach 4 after the resumption and the three calls in the loop,
// and the single Stop would leave it at 3.
TEST_F(AviMovieTest, PlayingAMovieThatPlaysCountsItOnceSoTheCountFallsBackTo0)
{
    MovieRecipe recipe;
    recipe.sound = false;
    const int32_t h = Open(WriteMovie("a.avi", recipe));
    ASSERT_EQ(Movie(h)->Play(1), 1u);
    ASSERT_EQ(Movie(h)->Stop(1), 1u);
    EXPECT_EQ(g_nAviMoviesPlaying, 0);
    ASSERT_EQ(Movie(h)->Play(0), 1u) << "resumed";
    // Any fromStart but 0 and 1 asks again for the resumption.
    for (uint32_t fromStart : {0u, 1u, 2u}) {
        ASSERT_EQ(Movie(h)->Play(fromStart), 1u);
        EXPECT_EQ(g_nAviMoviesPlaying, 1) << "fromStart " << fromStart;
    }
    Movie(h)->Stop(1);
    EXPECT_EQ(g_nAviMoviesPlaying, 0) << "mouse moves are no longer thinned";
}

TEST_F(AviMovieTest, AFullTableReusesTheFirstSlotNotPlayingAndRefusesWhenAllAreHeld)
{
    const std::string path = WriteMovie("a.avi", MovieRecipe{});
    for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(Open(path), i);
    Movie(0)->Play(1);
    // The search passes over movies that play or are locked and evicts the first one left, whose
    // handle number the new movie takes over.
    EXPECT_EQ(Open(path), 1) << "slot 0 plays; slot 1 does not";
    // Slot 0 is held twice over, by playing and by its lock; the others only by their locks.
    for (uint32_t i = 0; i < 4; ++i) LockAviMovie(i);
    EXPECT_EQ(Open(path), -1);
    EXPECT_NE(ReadLog().find("The maximum number of movies is 4;"), std::string::npos);
    // A missing file gets its own message even while the table is full.
    EXPECT_EQ(Open("C:\\MOVIES\\none.avi"), -1);
    EXPECT_NE(ReadLog().find("AVI movie file C:\\MOVIES\\none.avi does not exist."),
              std::string::npos);
}

}  // namespace
