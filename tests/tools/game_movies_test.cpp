// The game publication's movies as drawn: the final movie plays alone, its picture in the middle
// of a view of black, as large as the view so that nothing of the ending page shows round it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/media_files.h"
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

}  // namespace
