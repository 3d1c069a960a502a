// A site's view names its site all round: wherever the player turns, at each pitch the view
// opens at, a whole plate with the site's name lies in what the view shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::kPanoramaWidth;

// Columns of the 2560 a 75-degree view shows, and rows above and below its centre.
constexpr int32_t kSeenColumns = 530, kSeenRows = 220;

// The site's name as a plate writes it: white on the dark plate, cropped to its ink.
sample::Canvas WrittenName(const std::string& name)
{
    constexpr int32_t kHeight = 24;
    const std::string font = sample::DefaultFontFile();
    const int32_t width = gamepub::DrawnWidth(font, kHeight, name);
    sample::Canvas words(width + 8, kHeight + 8, sample::kInk);
    gamepub::PutText(words, font, kHeight, 4, 4, name, sample::kWhite);
    int32_t left = words.Width(), top = words.Height(), right = 0, bottom = 0;
    for (int32_t y = 0; y < words.Height(); ++y) {
        for (int32_t x = 0; x < words.Width(); ++x) {
            if (words.Pixels()[static_cast<size_t>(y * words.Width() + x)] != sample::kWhite)
                continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    EXPECT_LT(left, right) << "the font wrote nothing of " << name;
    return words.Crop(sample::Box{left, top, right, bottom});
}

// The columns where the written name begins in the picture, its top within the rows given.
std::vector<int32_t> NameColumns(const pubwriter::PageImage& picture, const sample::Canvas& name,
                                 int32_t firstRow, int32_t lastRow)
{
    std::vector<int32_t> columns;
    const auto at = [&picture](int32_t x, int32_t y) {
        return picture.pixels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)];
    };
    for (int32_t top = std::max(firstRow, 0);
         top <= lastRow && top + name.Height() <= static_cast<int32_t>(picture.height); ++top) {
        for (int32_t left = 0; left + name.Width() <= static_cast<int32_t>(picture.width);
             ++left) {
            bool same = true;
            for (int32_t y = 0; same && y < name.Height(); ++y) {
                for (int32_t x = 0; same && x < name.Width(); ++x)
                    same = at(left + x, top + y) == name.Pixels()[static_cast<size_t>(
                                                        y * name.Width() + x)];
            }
            if (same) columns.push_back(left);
        }
    }
    return columns;
}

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
        const std::vector<int32_t> columns = NameColumns(
            picture, name, centre - kSeenRows, centre + kSeenRows - name.Height());
        // Each window of columns the view can face, round the seam.
        for (int32_t first = 0; first < kPanoramaWidth; ++first) {
            const bool named = std::any_of(columns.begin(), columns.end(), [&](int32_t x) {
                const int32_t from = (x - first + kPanoramaWidth) % kPanoramaWidth;
                return from + name.Width() <= kSeenColumns;
            });
            if (!named) {
                ADD_FAILURE() << "looking at columns " << first << " to "
                              << (first + kSeenColumns) % kPanoramaWidth << " from row "
                              << centre << ", no plate names the site";
                break;
            }
        }
    }
}

}  // namespace
