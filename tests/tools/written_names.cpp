/*
 * Finds drawn text in a picture by comparing pixels. WrittenName draws the name on a canvas of its
 * own and crops it to the white pixels; NameColumns slides that canvas over the picture and keeps
 * the places where it matches whole.
 */
#include "tests/tools/written_names.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/make_game/page_pieces.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub_test {

sample::Canvas WrittenName(const std::string& name)
{
    constexpr int32_t kHeight = 24;
    const std::string font = sample::DefaultFontFile();
    const int32_t width = gamepub::DrawnWidth(font, kHeight, name);
    // The 4 pixels to spare on each side leave room for ink that runs outside the measured width
    // or height.
    sample::Canvas words(width + 8, kHeight + 8, sample::kInk);
    gamepub::PutText(words, font, kHeight, 4, 4, name, sample::kWhite);
    // The bounds start inside out, so the first white pixel sets all four; right and bottom lie
    // one past the ink.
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

std::vector<int32_t> NameColumns(const pubwriter::PageImage& picture, const sample::Canvas& name,
                                 int32_t firstRow, int32_t lastRow)
{
    std::vector<int32_t> columns;
    const auto at = [&picture](int32_t x, int32_t y) {
        return picture.pixels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)];
    };
    // Places come row by row, so a column appears twice if the name matches at two tops.
    for (int32_t top = std::max(firstRow, 0);
         top <= lastRow && top + name.Height() <= static_cast<int32_t>(picture.height); ++top) {
        for (int32_t left = 0; left + name.Width() <= static_cast<int32_t>(picture.width);
             ++left) {
            // The dark pixels between the letters must match too, and the first difference ends
            // both loops.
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

}  // namespace gamepub_test
