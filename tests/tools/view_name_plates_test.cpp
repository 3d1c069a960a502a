// A site's view names its site all round: wherever the player turns, at each pitch the view
// opens at, a whole plate with the site's name lies in what the view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/written_names.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_game/view_plates.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::kPanoramaWidth;

// Columns of the 2560 a 75-degree view shows, and rows above and below its centre.
constexpr int32_t kSeenColumns = 530, kSeenRows = 220;

using gamepub_test::NameColumns;
using gamepub_test::WrittenName;

TEST(ViewNamePlates, EveryStretchOfTheViewAPlayerLooksAtShowsTheSitesName)
{
    gamepub::GameNames names;
    gamepub::PageNames& view = names.Page("R4");
    view.panorama = true;
    view.openingScrollY = {0, 128, gamepub::kLevelScrollY};
    view.hotspots = {"Lever", "Y_R4R5", "L_R4R5"};
    const pubwriter::Page page = gamepub::DrawnPage("R4", view, sample::DefaultFontFile(), names);
    const pubwriter::PageImage& picture = page.images[page.ornaments.front().image];
    const sample::Canvas name = WrittenName("R4");
    const std::vector<int32_t> rows = gamepub::OpeningRows(view);
    ASSERT_GE(rows.size(), 2u);
    for (int32_t centre : rows) {
        const std::vector<int32_t> columns =
            NameColumns(picture, name, centre - kSeenRows, centre + kSeenRows - name.Height());
        // Each window of columns the view can face, round the seam.
        for (int32_t first = 0; first < kPanoramaWidth; ++first) {
            const bool named = std::any_of(columns.begin(), columns.end(), [&](int32_t x) {
                const int32_t from = (x - first + kPanoramaWidth) % kPanoramaWidth;
                return from + name.Width() <= kSeenColumns;
            });
            if (!named) {
                ADD_FAILURE() << "looking at columns " << first << " to "
                              << (first + kSeenColumns) % kPanoramaWidth << " from row " << centre
                              << ", no plate names the site";
                break;
            }
        }
    }
}

// Pitches a view opens at close together (R4's level look and one a little up, a tunnel's and
// one looking up its shaft) share one row of plates that each of them shows whole; only pitches
// too far apart for that have a row each.
TEST(ViewNamePlates, OpeningPitchesShareOneRowOfPlatesWhereEachShowsItWhole)
{
    constexpr int32_t kWidth = 48, kHeight = 32;
    const struct {
        std::set<int32_t> opening;
        size_t rows;
    } cases[] = {
        {{308, gamepub::kLevelScrollY}, 1},
        {{128, gamepub::kLevelScrollY}, 1},
        {{0, gamepub::kLevelScrollY}, 1},
        {{0, 656}, 2},
    };
    for (const auto& c : cases) {
        gamepub::PageNames view;
        view.panorama = true;
        view.openingScrollY = c.opening;
        view.hotspots = {"Lever", "L_R4R5", "Y_R4R5"};
        const std::vector<gamepub::ViewBox> plates = gamepub::LayOutNamePlates(
            view, gamepub::TakenOnView(view, gamepub::LayOutViewHotspots(view, {}), {}), kWidth,
            kHeight);
        const std::vector<std::vector<int32_t>> groups = gamepub::RowsSharingPlates(view, kHeight);
        ASSERT_EQ(groups.size(), c.rows) << *c.opening.begin();
        ASSERT_EQ(plates.size() % groups.size(), 0u);
        const size_t round = plates.size() / groups.size();
        for (size_t i = 0; i < plates.size(); ++i) {
            const gamepub::ViewBox& a = plates[i];
            for (int32_t centre : groups[i / round])
                EXPECT_TRUE(a.top >= centre - gamepub::kRowsSeenAboveCentre &&
                            a.bottom <= centre + gamepub::kRowsSeenBelowCentre)
                    << "the plate at " << a.left << "," << a.top << " is cut from row " << centre;
            for (size_t j = i + 1; j < plates.size() && j / round == i / round; ++j)
                EXPECT_LE(a.right, plates[j].left) << "two plates of one row share columns";
        }
    }
}

}  // namespace
