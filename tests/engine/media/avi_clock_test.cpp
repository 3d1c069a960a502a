// The two clocks of a playing movie: the sound's play position while the movie has sound left,
// the tick count otherwise; the ring the sound streams through.

#include <gtest/gtest.h>

#include "tests/engine/media/avi_movie_fixture.h"

namespace {

constexpr uint32_t kSpf = 1470;  // samples a frame
// A frame at 15 a second lasts 66.7 ms; rounded up, so a step by the tick count never falls short
// of a frame.
constexpr uint32_t kMsPerFrame = 67;

// Step takes samples and milliseconds apart, so a test can hold one clock still and see which one
// the picture follows.
class AviClockTest : public AviMovieFixture {
protected:
    // The mix so far equals the file's samples from the first, for `count` samples.
    void ExpectFileSamples(size_t count, size_t from = 0, uint32_t firstSample = 0)
    {
        // Checked first, as the loop indexes without a bound. An ASSERT returns from this helper
        // alone: the test is marked failed but its later lines still run.
        ASSERT_GE(mixed.size(), from + count);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(mixed[from + i], Sample(firstSample + static_cast<uint32_t>(i)))
                << "sample " << from + i;
        }
    }
};

TEST_F(AviClockTest, EachFrameIsShownAfterOneFrameOfItsSoundAndTheMixIsTheFileInOrder)
{
    const int32_t h = Open(WriteMovie("a.avi", MovieRecipe{}));
    ASSERT_EQ(h, 0);
    ASSERT_EQ(GetAviMovie(0)->Play(1), 1u);
    EXPECT_EQ(g_nAviMoviesPlaying, 1);
    EXPECT_EQ(TakeEvents(), (std::vector<uint32_t>{kMediaEventCreated, kMediaEventStarted}));
    // The tick count stands still in this test, so the sound alone brings the frames: 1469 samples
    // show nothing, the 1470th shows frame 0.
    Step(kSpf - 1, 0);
    EXPECT_TRUE(TakeShown().empty());
    Step(1, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});
    EXPECT_EQ(MainPixel(), FrameColour(0));
    for (uint32_t k = 1; k < 8; ++k) {
        Step(kSpf, 0);
        EXPECT_EQ(TakeShown(), std::vector<uint32_t>{k});
        EXPECT_EQ(MainPixel(), FrameColour(k));
    }
    ExpectFileSamples(8 * kSpf);
}

TEST_F(AviClockTest, ThreeFramesBehindWritesTheMissedSoundAndShowsOnlyTheFrameBeforeTheLast)
{
    Open(WriteMovie("a.avi", MovieRecipe{}));
    ASSERT_EQ(GetAviMovie(0)->Play(1), 1u);
    Step(kSpf, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});
    // Frame k is due after (k + 1) * 1470 samples. This step takes the sound from 1470 to 5880, so
    // frames 1 to 3 fall due in a single update and 1 and 2 are dropped.
    Step(3 * kSpf, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{3});
    EXPECT_EQ(MainPixel(), FrameColour(3));
    Step(kSpf, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{4});
    // The sound of the dropped frames must be in the mix too; a gap there would shift each later
    // sample.
    ExpectFileSamples(5 * kSpf);
}

TEST_F(AviClockTest, AfterTheSoundTheRingPlaysSilenceNotItsOldContents)
{
    MovieRecipe recipe;
    recipe.frames = 45;  // three seconds of picture, 0.8 s of sound
    Open(WriteMovie("a.avi", recipe));
    ASSERT_EQ(GetAviMovie(0)->Play(1), 1u);
    std::vector<uint32_t> shown;
    for (uint32_t k = 0; k < 50 && GetAviMovie(0) != nullptr; ++k) {
        // Both clocks move by a frame, because the sound ends after 12 frames and the tick count
        // has to carry the other 33.
        Step(kSpf, kMsPerFrame);
        for (uint32_t f : TakeShown()) shown.push_back(f);
    }
    ASSERT_EQ(shown.size(), 45u);
    for (uint32_t k = 0; k < 45; ++k) EXPECT_EQ(shown[k], k);
    ExpectFileSamples(12 * kSpf);
    for (size_t i = 12 * kSpf; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], 0) << "sample " << i;
    // The ring holds two seconds of sound. More than that must be mixed after the sound's end, or
    // old samples left in part of the ring could go unheard and the silence check would prove
    // little.
    EXPECT_GT(mixed.size(), 12 * kSpf + 2 * kRate);
}

TEST_F(AviClockTest, AMovieWithoutSkewIsHeardAtOnce)
{
    MovieRecipe recipe;
    recipe.skew = 0;
    Open(WriteMovie("a.avi", recipe));
    ASSERT_EQ(GetAviMovie(0)->Play(1), 1u);
    Step(300, 0);
    ExpectFileSamples(300);
    for (uint32_t k = 0; k < 10; ++k) Step(kSpf, 0);
    // 300 + 10 * 1470 = 15000 samples, still inside the 17640 of the file, so the whole mix can be
    // compared without meeting the silence after it.
    ExpectFileSamples(mixed.size());
}

TEST_F(AviClockTest, ChunksOfAnotherLengthThanAFrameStillPlayInOrder)
{
    for (uint32_t samplesPerChunk : {500u, 4000u}) {
        SCOPED_TRACE(samplesPerChunk);
        MovieRecipe recipe;
        recipe.skew = 1;
        recipe.samplesPerChunk = samplesPerChunk;
        // The division rounds down: 35 chunks of 500 give 17500 samples and 4 of 4000 give 16000.
        // Both outlast the 8 * 1470 = 11760 played below.
        recipe.audioChunks = 12 * kSpf / samplesPerChunk;
        const int32_t h = Open(WriteMovie("c" + std::to_string(samplesPerChunk) + ".avi", recipe));
        ASSERT_GE(h, 0);
        // The mix of the previous pass has to go, since the comparison starts at sample 0 of this
        // file.
        mixed.clear();
        ASSERT_EQ(GetAviMovie(h)->Play(1), 1u);
        for (uint32_t k = 0; k < 8; ++k) {
            Step(kSpf, kMsPerFrame);
            EXPECT_EQ(TakeShown(), std::vector<uint32_t>{k});
        }
        ExpectFileSamples(mixed.size());
        DestroyAllAviMovies();
    }
}

TEST_F(AviClockTest, SilentMoviesShowFramesAtTheirStreamTimesWithoutSkipping)
{
    MovieRecipe recipe;
    recipe.sound = false;
    recipe.frames = 5;
    recipe.rate = 10;
    Open(WriteMovie("s.avi", recipe));
    // Drops the created event, so the list checked at the end starts with the started one.
    TakeEvents();
    ASSERT_EQ(GetAviMovie(0)->Play(1), 1u);
    // Without sound, frame 0 is due at time 0 and needs no time to pass; frame 1 is due 100 ms
    // later, which the steps of 99 and 1 ms pin down.
    Step(0, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{0});
    Step(0, 99);
    EXPECT_TRUE(TakeShown().empty());
    Step(0, 1);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{1});
    // Late by seconds: still one frame a tick.
    Step(0, 5000);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{2});
    Step(0, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{3});
    // The last frame ends the movie; nobody holds it, so the next update frees it.
    Step(0, 0);
    EXPECT_EQ(TakeShown(), std::vector<uint32_t>{4});
    EXPECT_EQ(TakeEvents(), (std::vector<uint32_t>{kMediaEventStarted, kMediaEventStopped}));
    EXPECT_EQ(g_nAviMoviesPlaying, 0);
    // Stopping and freeing are two updates: the movie has left the playing count but can still be
    // looked up here.
    ASSERT_NE(GetAviMovie(0), nullptr);
    Step(0, 0);
    EXPECT_EQ(TakeEvents(), std::vector<uint32_t>{kMediaEventDeleted});
    EXPECT_EQ(GetAviMovie(0), nullptr);
    EXPECT_EQ(g_nAviMoviesPlaying, 0);
}

TEST_F(AviClockTest, ALoopedMovieStartsItsPictureAndItsSoundAgain)
{
    MovieRecipe recipe;
    recipe.frames = 6;
    recipe.audioChunks = 6;
    Open(WriteMovie("l.avi", recipe), -1, 1);
    ASSERT_EQ(GetAviMovie(0)->Play(1), 1u);
    std::vector<uint32_t> shown;
    size_t restartAt = 0;
    for (uint32_t k = 0; k < 9; ++k) {
        // Frame 0 returns in the step that plays the first frame of the restarted sound, so that
        // sound begins where the mix ended before the step.
        const size_t before = mixed.size();
        Step(kSpf, kMsPerFrame);
        for (uint32_t f : TakeShown()) {
            // Frame 0 again after one frame of the sound started again.
            if (f == 0 && !shown.empty()) restartAt = before;
            shown.push_back(f);
        }
    }
    ASSERT_GE(shown.size(), 8u);
    EXPECT_EQ(std::vector<uint32_t>(shown.begin(), shown.begin() + 8),
              (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 0, 1}));
    ExpectFileSamples(6 * kSpf);
    // Zero means no restart was seen; the check below would then compare the opening with itself
    // and pass.
    ASSERT_NE(restartAt, 0u);
    // After the restart the sound begins again from its first sample.
    ExpectFileSamples(mixed.size() - restartAt, restartAt, 0);
}

}  // namespace
