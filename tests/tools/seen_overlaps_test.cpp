// The check of what a player sees on a page: frames that overlap, words that run past their
// frame or over another's, and the same round the seam where a site's view wraps; and the words
// fitted to a frame as wide as the font draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/seen_overlaps.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::kOnThePage;
using gamepub::SeenKind;
using gamepub::SeenPiece;
using gamepub::ViewBox;

std::vector<std::string> Problems(const std::vector<SeenPiece>& pieces, int32_t around = 0)
{
    std::vector<std::string> lines = gamepub::SeenOverlapProblems("P", pieces, around);
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(SeenOverlaps, FramesThatShareColumnsAndRowsAreReported)
{
    struct Case {
        const char* what;
        ViewBox second;
        std::vector<std::string> expected;
    };
    const ViewBox first{100, 100, 220, 172};
    const Case cases[] = {
        {"overlapping by a column",
         {219, 100, 339, 172},
         {"frame A and frame B on page P overlap"}},
        {"side by side", {220, 100, 340, 172}, {}},
        {"below", {100, 172, 220, 244}, {}},
        // A closed way's frame over its way's: one place, shown one at a time.
        {"one place", first, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Problems({{SeenKind::kFrame, "frame A", first},
                            {SeenKind::kFrame, "frame B", c.second}}),
                  c.expected);
    }
}

TEST(SeenOverlaps, WordsStayInTheirFrameAndOffOthers)
{
    // A frame's words from 6 in: past its right line they run into the next frame's.
    const std::vector<SeenPiece> pieces = {
        {SeenKind::kFrame, "frame A", {0, 0, 100, 28}},
        {SeenKind::kWords, "words of A", {6, 4, 110, 14}, 0},
        {SeenKind::kFrame, "frame B", {104, 0, 204, 28}},
        {SeenKind::kWords, "words of B", {108, 4, 150, 14}, 2},
        {SeenKind::kLine, "horizon", {0, 182, 640, 186}},
        // Words on a line are crossed by it; a frame over it is not.
        {SeenKind::kFrame, "frame C", {0, 170, 100, 200}},
        {SeenKind::kWords, "words of C", {6, 176, 60, 190}, 5},
    };
    EXPECT_EQ(Problems(pieces), (std::vector<std::string>{
                                    "horizon and words of C on page P overlap",
                                    "words of A and frame B on page P overlap",
                                    "words of A and words of B on page P overlap",
                                    "words of A on page P runs past its frame",
                                }));
    // Inside their frames, apart: nothing.
    EXPECT_EQ(
        Problems(
            {pieces[0], {SeenKind::kWords, "words of A", {6, 4, 90, 14}, 0}, pieces[2], pieces[3]}),
        std::vector<std::string>{});
}

TEST(SeenOverlaps, AViewIsACylinder)
{
    // A plate by the right edge runs round onto a frame by the left one; words at the right
    // edge of a frame there run round past it.
    const std::vector<SeenPiece> pieces = {
        {SeenKind::kPlate, "name plate", {2530, 400, 2590, 432}},
        {SeenKind::kFrame, "frame A", {0, 410, 160, 482}},
        {SeenKind::kFrame, "frame B", {2400, 470, 2560, 542}},
        {SeenKind::kWords, "words of B", {2406, 474, 2566, 488}, 2},
    };
    EXPECT_EQ(Problems(pieces, gamepub::kPanoramaWidth),
              (std::vector<std::string>{
                  "frame A and words of B on page P overlap",
                  "name plate and frame A on page P overlap",
                  "words of B on page P runs past its frame",
              }));
    // On a page that does not wrap, they lie apart.
    EXPECT_EQ(Problems(pieces),
              std::vector<std::string>{"words of B on page P runs past its frame"});
}

// The font draws wide letters wider than narrow ones: a label is fitted by what it draws, so
// that the fuse box's holders' words stay inside their buttons, a view's inside its frames.
TEST(SeenOverlaps, WordsAreFittedAsTheFontDrawsThem)
{
    EXPECT_GT(gamepub::LineWidth("WWWW", 14), gamepub::LineWidth("iiii", 14));
    for (const char* words : {"4 Reverse osmosis system", "6 UV peroxide system", "Hedgehog cactus",
                              "Sensor probe fr6probe", "Drop sleep"}) {
        SCOPED_TRACE(words);
        for (const ViewBox frame :
             {ViewBox{0, 0, 100, 28}, ViewBox{0, 0, 88, 40}, ViewBox{0, 0, 160, 72}}) {
            SCOPED_TRACE(frame.right);
            // Drawn on a clear picture wider and higher than the frame: no letter past its lines.
            sample::Canvas c(frame.right + 60, frame.bottom + 20, sample::kKeyCyan);
            gamepub::WriteLabel(c, sample::DefaultFontFile(), {0, 0, frame.right, frame.bottom},
                                {words}, sample::kWhite);
            int32_t right = 0, bottom = 0;
            for (int32_t y = 0; y < c.Height(); ++y) {
                for (int32_t x = 0; x < c.Width(); ++x) {
                    if (c.Pixels()[static_cast<size_t>(y * c.Width() + x)] == sample::kKeyCyan)
                        continue;
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
            EXPECT_GT(right, 0);
            EXPECT_LE(right, frame.right - 2);
            EXPECT_LE(bottom, frame.bottom - 2);
        }
    }
}

// More pictures than a view's rows above its hotspots hold: those past the last row share its
// places whole, never half over the row above it, where two plates' words would run together.
TEST(ViewPictures, MoreThanTheRowsHoldShareWholePlaces)
{
    gamepub::PageNames view;
    view.panorama = true;
    for (const int32_t top : {450, 476, 300}) {
        SCOPED_TRACE(top);
        const std::vector<gamepub::PlacedHotspot> hotspots = {{"A", {0, top, 160, top + 72}}};
        const std::vector<ViewBox> boxes =
            gamepub::LayOutViewPictures(view, hotspots, gamepub::kHorizon, 600);
        ASSERT_EQ(boxes.size(), 600u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i].bottom, top);
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const ViewBox& a = boxes[i];
                const ViewBox& b = boxes[j];
                const bool same = a.left == b.left && a.top == b.top && a.right == b.right &&
                                  a.bottom == b.bottom;
                ASSERT_TRUE(same || !gamepub::Overlap(a, b))
                    << "pictures " << i << " at " << a.left << "," << a.top << " and " << j
                    << " at " << b.left << "," << b.top;
            }
        }
    }
}

}  // namespace
