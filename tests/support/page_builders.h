// Small builders of publication-writer records that the engine's page tests share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/pages/page_records.h"
#include "platform/gfx/rect.h"
#include "tools/pubwriter/page_writer.h"

namespace vivtest {

// The button number whose hotspots fire when the mouse button is released over them.
inline constexpr uint32_t kReleaseButton = 0xFFFFFFFF;

inline pubwriter::PageAction Action(uint32_t verb, std::vector<uint32_t> params = {})
{
    pubwriter::PageAction action;
    action.verb = verb;
    for (size_t i = 0; i < params.size() && i < 8; ++i) action.p[i] = params[i];
    return action;
}

// A hotspot over the rectangle (right and bottom inclusive) that fires on release.
inline pubwriter::Hotspot Hotspot(const std::string& name, plat::Rect r,
                                  pubwriter::PageAction action = {})
{
    pubwriter::Hotspot h;
    h.left = r.left;
    h.top = r.top;
    h.right = r.right;
    h.bottom = r.bottom;
    h.button = kReleaseButton;
    h.action = action;
    h.name = name;
    return h;
}

inline pubwriter::PageImage SolidImage(uint32_t width, uint32_t height, uint8_t colour)
{
    pubwriter::PageImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t{width} * height, colour);
    return image;
}

// A popup page of one colour (its ornament "bg"), with the hotspot "hit" over all of it.
inline pubwriter::Page PopupPage(const std::string& name, uint32_t width, uint32_t height,
                                 uint32_t flags, uint8_t colour, pubwriter::PageAction action = {})
{
    pubwriter::Page page;
    page.name = name;
    page.flags = kPagePopup | flags;
    page.width = width;
    page.height = height;
    page.images.push_back(SolidImage(width, height, colour));
    pubwriter::Ornament ornament;
    ornament.name = "bg";
    page.ornaments.push_back(ornament);
    page.hotspots.push_back(Hotspot(
        "hit", {0, 0, static_cast<int32_t>(width) - 1, static_cast<int32_t>(height) - 1}, action));
    return page;
}

}  // namespace vivtest
