// The game publication's movies as drawn: the final movie plays alone, its picture in the middle
// of a view of black, as large as the view so that nothing of the ending page shows round it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/media_files.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace {

TEST(GameMovies, TheFinalMovieFillsTheViewItsPictureCentredOnBlack)
{
    const std::string font = sample::DefaultFontFile();
    const pubwriter::AviMovie end = gamepub::Movie(R"(movies\end\end.avi)", font);
    const pubwriter::AviMovie other = gamepub::Movie(R"(movies\intro\intro1.avi)", font);
    ASSERT_EQ(end.video.width, gamepub::kViewWidth);
    ASSERT_EQ(end.video.height, gamepub::kViewHeight);
    ASSERT_FALSE(end.video.frames.empty());
    const int32_t w = other.video.width;
    const int32_t h = other.video.height;
    const int32_t left = (gamepub::kViewWidth - w) / 2, top = (gamepub::kViewHeight - h) / 2;
    for (size_t f = 0; f < end.video.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const std::vector<uint8_t>& frame = end.video.frames[f];
        ASSERT_EQ(frame.size(), size_t{gamepub::kViewWidth} * gamepub::kViewHeight);
        size_t litOutside = 0, litInside = 0;
        for (int32_t y = 0; y < gamepub::kViewHeight; ++y) {
            for (int32_t x = 0; x < gamepub::kViewWidth; ++x) {
                const bool lit =
                    frame[static_cast<size_t>(y) * gamepub::kViewWidth + x] != sample::kBlack;
                const bool inside = x >= left && x < left + w && y >= top && y < top + h;
                (inside ? litInside : litOutside) += lit ? 1 : 0;
            }
        }
        EXPECT_EQ(litOutside, 0u) << "the picture does not stand on black";
        EXPECT_GT(litInside, static_cast<size_t>(w * h / 2)) << "no picture in the middle";
    }
}

// The final movie lasts long enough to be watched, and moves: the daylight growing, the sun
// rising, the last words.
TEST(GameMovies, TheFinalMovieLastsLongEnoughToWatch)
{
    const pubwriter::AviMovie end =
        gamepub::Movie(R"(movies\end\end.avi)", sample::DefaultFontFile());
    ASSERT_GT(end.video.rate, 0u);
    EXPECT_GE(end.video.frames.size() / end.video.rate, 10u);
    size_t changes = 0;
    for (size_t f = 1; f < end.video.frames.size(); ++f)
        changes += end.video.frames[f] != end.video.frames[f - 1] ? 1 : 0;
    EXPECT_GE(changes, end.video.frames.size() / 2) << "the movie stands still";
}

// A movie shows in words what it is, from its file's stem, whole inside its frame: never its
// file's path, which runs past the frame's edge ("movies\house\fph1vid\no...").
TEST(GameMovies, AMovieReadsItsWordsWholeNotItsPath)
{
    const std::string font = sample::DefaultFontFile();
    const struct {
        const char* file;
        const char* words;
    } movies[] = {
        {R"(movies\tunnels\fan.avi)", "Fan"},
        {R"(MOVIES\TUNNELS\FAN2.AVI)", "Fan 2"},
        {R"(movies\rforest\firefly.avi)", "Firefly"},
        {R"(movies\house\fph1vid\noise.avi)", "Noise"},
        {R"(movies\house\fph1vid\haskow1.avi)", "Haskow 1"},
        {R"(movies\basement\sprks_BR.avi)", "Sparks BR"},
        // A place's code before the words is no word of the movie; a shortened word reads whole.
        {R"(movies\clubeden\ce3font.avi)", "Fountain"},
        {R"(movies\clubeden\ce12ghst.avi)", "Ghost"},
        {R"(movies\rforest\r1_mist.avi)", "Mist"},
    };
    for (const auto& m : movies) {
        SCOPED_TRACE(m.file);
        EXPECT_EQ(gamepub::MovieWords(m.file), m.words);
        const pubwriter::AviMovie movie = gamepub::Movie(m.file, font);
        ASSERT_FALSE(movie.video.frames.empty());
        const std::vector<uint8_t>& frame = movie.video.frames.front();
        const int32_t w = movie.video.width;
        int32_t left = w, right = -1;
        for (int32_t y = 0; y < 40 && y < movie.video.height; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (frame[static_cast<size_t>(y) * w + x] == sample::kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "no words";
        EXPECT_LT(right, w - 4) << "the words run to the frame's edge";
        // As wide as its words are drawn, a pixel either way: what it writes is those words.
        EXPECT_NEAR(right + 1 - left, gamepub::DrawnWidth(font, 16, m.words), 2);
    }
}

}  // namespace
