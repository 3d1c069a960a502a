/*
 * Hands out boxes left to right from one shared cursor: Hotspot and Picture only choose a size,
 * Next places it and moves on, so the order of calls decides the layout and asking twice for one
 * name takes two places.
 */
#include "tools/make_game/other_row.h"

#include <algorithm>

#include "tools/make_game/page_layout.h"

namespace gamepub {

namespace {

constexpr int32_t kMargin = 10;
constexpr int32_t kButtonWidth = 150;
constexpr int32_t kOtherWidth = 80;

}  // namespace

OtherRow::OtherRow(int32_t top, const Spacing& spacing)
    : spacing_(spacing), left_(kMargin), top_(top)
{
}

ViewBox OtherRow::Hotspot(const PageNames& page, const std::string& name)
{
    // A hotspot with no declared control gets the narrower width.
    const auto control = page.controls.find(name);
    const bool button =
        control != page.controls.end() && control->second.kind == ControlKind::kButton;
    return Next(button ? kButtonWidth : kOtherWidth, spacing_.hotspotHeight);
}

ViewBox OtherRow::Picture()
{
    return Next(kPictureWidth, kPictureHeight + 2);
}

ViewBox OtherRow::Next(int32_t width, int32_t height)
{
    // The right margin stays free; a box ending exactly on it still fits.
    if (left_ + width > kViewWidth - kMargin) {
        left_ = kMargin;
        top_ += spacing_.rowStep;
    }
    // The bottom is cut at the view's lower edge, so a low row's boxes come out shorter.
    const ViewBox box{left_, top_, left_ + width, std::min(top_ + height, kViewHeight)};
    left_ += width + spacing_.gap;
    return box;
}

}  // namespace gamepub
