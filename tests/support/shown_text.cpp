/*
 * Draws the expected text on a fresh surface of the same size and compares it with the given one
 * pixel by pixel, inside the rectangle only. The first difference ends the comparison and reports
 * its place, so the check that the font drew something is reached only when every pixel matched.
 */
#include "tests/support/shown_text.h"

#include <memory>

namespace vivtest {

::testing::AssertionResult ShowsText(const plat::Surface& surface, const plat::Rect& rect,
                                     const std::string& text, plat::ColorRef colour,
                                     uint8_t background)
{
    std::unique_ptr<plat::Surface> want = plat::Surface::Create(surface.Width(), surface.Height());
    if (!want) return ::testing::AssertionFailure() << "no room to write " << text;
    want->ColorFill(nullptr, background);
    const plat::DcHandle dc = plat::CreateSurfaceDC(want.get());
    plat::SetBkMode(dc, plat::kTransparent);
    plat::SetTextColor(dc, colour);
    // DrawText takes the rectangle by pointer, so it gets a copy and the loops keep the caller's
    // bounds.
    plat::Rect area = rect;
    plat::DrawText(dc, text, &area,
                   plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
    plat::DeleteDC(dc);
    bool inked = false;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            inked = inked || want->PixelAt(x, y) != background;
            if (surface.PixelAt(x, y) != want->PixelAt(x, y))
                return ::testing::AssertionFailure()
                       << "not \"" << text << "\" at " << x << "," << y;
        }
    }
    if (!inked) return ::testing::AssertionFailure() << "the font drew nothing of " << text;
    return ::testing::AssertionSuccess();
}

}  // namespace vivtest
