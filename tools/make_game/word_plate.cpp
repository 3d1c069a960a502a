#include "tools/make_game/word_plate.h"

#include "tools/make_game/label_fit.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

using sample::Box;
using sample::Canvas;

void DrawPlate(Canvas& c, const std::string& fontFile, const std::string& text, const Box& box,
               uint8_t fill)
{
    c.Fill(box, fill);
    c.Frame(box, sample::kBlack, 2);
    // The name whole, smaller or over two lines on a small plate (a fuse's beside its holder,
    // a crowded page's): cut, two plates could read alike.
    const int32_t width = box.right - box.left, height = box.bottom - box.top;
    const FittedLabel fitted = FitLabel({text}, LabelRoom{width - 8, height - 5, 14, 1});
    const bool small = fitted.height < 14;
    int32_t y = box.top + (small ? 3 : 6);
    for (const std::string& line : fitted.lines) {
        c.Text(fontFile, sample::kFontFace, fitted.height, box.left + (small ? 4 : 6), y, line,
               sample::kBlack);
        y += fitted.height + 1;
    }
}

Canvas Label(const std::string& fontFile, const std::string& text, int32_t width, int32_t height,
             uint8_t fill)
{
    Canvas c(width, height, fill);
    DrawPlate(c, fontFile, text, Box{0, 0, width, height}, fill);
    return c;
}

}  // namespace gamepub
