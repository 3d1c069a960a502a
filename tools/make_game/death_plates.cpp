/*
 * Draws plates of centred words, each on a canvas of its own; the plates share one routine, which
 * fits the lines to a box before writing them and also serves a caller's canvas.
 */
#include "tools/make_game/death_plates.h"

#include <algorithm>

#include "tools/make_game/label_fit.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

using sample::Box;
using sample::Canvas;

void DeathWords(Canvas& c, const std::string& fontFile, Box box, int32_t largest,
                const std::vector<std::string>& paragraphs, uint8_t ink)
{
    const int32_t width = box.right - box.left;
    const FittedLabel label =
        FitLabel(paragraphs, LabelRoom{width - 16, box.bottom - box.top - 8, largest, 6});
    const int32_t rows = static_cast<int32_t>(label.lines.size());
    // Gaps count only between rows: two rows of height 20 in a box 100 high take 46, so the first
    // starts 27 down.
    int32_t y = box.top + (box.bottom - box.top - rows * label.height - (rows - 1) * 6) / 2;
    for (const std::string& line : label.lines) {
        const int32_t guess = LineWidth(line, label.height);
        // A line guessed 550 wide in a box of 560 starts 8 in, not 5.
        const int32_t x = box.left + std::max(8, (width - guess) / 2);
        c.Text(fontFile, sample::kFontFace, label.height, x, y, line, ink);
        y += label.height + 6;
    }
}

Canvas DeathPlate(const std::string& fontFile, Box place, int32_t largest,
                  const std::vector<std::string>& paragraphs, uint8_t ink)
{
    Canvas c(place.right - place.left, place.bottom - place.top, sample::kBlack);
    c.Frame(Box{0, 0, c.Width(), c.Height()}, sample::kRed, 2);
    if (!paragraphs.empty())
        DeathWords(c, fontFile, Box{0, 0, c.Width(), c.Height()}, largest, paragraphs, ink);
    return c;
}

Canvas BadEndingPlate(const std::vector<std::string>& words, const std::string& fontFile)
{
    // Only the place's size, 560 by 40, matters here; the caller positions the plate.
    return DeathPlate(fontFile, kBadEndingPlace, 20, words, sample::kWhite);
}

}  // namespace gamepub
