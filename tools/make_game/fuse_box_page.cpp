#include "tools/make_game/fuse_box_page.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/make_game/control_check.h"
#include "tools/make_game/other_row.h"

namespace gamepub {

namespace {

constexpr int32_t kMargin = 10;
constexpr int32_t kColumns = 4;
constexpr int32_t kCellWidth = 150;
constexpr int32_t kCellHeight = 46;
constexpr int32_t kColumnGap = 6;
constexpr int32_t kRowGap = 4;
// Under the page's name, written small at its top left.
constexpr TitlePlace kTitle{kMargin, 4, 16};
constexpr int32_t kFirstRow = 32;
// Where a holder's parts lie in its cell: the drop-zone as high as the cell and wide enough for
// a fuse's picture, the button beside it, and the fuse's and the lamp's pictures under that.
constexpr int32_t kZoneWidth = 46;
constexpr int32_t kButtonLeft = 50;
constexpr int32_t kButtonHeight = 28;
constexpr int32_t kPictureTop = 30;
constexpr int32_t kFusePictureWidth = 50;
constexpr int32_t kLampLeft = kFusePictureWidth + 2;
// The row of the box's other controls and pictures, below the holders: each as high as a
// picture's plate.
constexpr int32_t kOtherHeight = kPictureHeight + 2;
constexpr int32_t kOtherGap = 6;

// The holder number after `prefix` ("bFUSE_", "FUSE_", "fuse_", ...); 0 when the name is none
// of the holders'.
int HolderOf(const std::string& name, const char* prefix)
{
    const size_t length = std::char_traits<char>::length(prefix);
    if (name.size() <= length || strncasecmp(name.c_str(), prefix, length) != 0) return 0;
    int n = 0;
    for (size_t i = length; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || n > 99) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// A button stands beside its fuse's place when no more than this lies between them.
constexpr int32_t kBesideGap = 12;

// The gap between two boxes across and down; 0 where they meet or overlap.
int32_t GapAcross(const ViewBox& a, const ViewBox& b)
{
    return std::max({0, a.left - b.right, b.left - a.right});
}
int32_t GapDown(const ViewBox& a, const ViewBox& b)
{
    return std::max({0, a.top - b.bottom, b.top - a.bottom});
}

ViewBox CellOf(int holder)
{
    const int32_t column = (holder - 1) % kColumns;
    const int32_t row = (holder - 1) / kColumns;
    const int32_t x = kMargin + column * (kCellWidth + kColumnGap);
    const int32_t y = kFirstRow + row * (kCellHeight + kRowGap);
    return {x, y, x + kCellWidth, y + kCellHeight};
}

}  // namespace

bool IsFuseBoxPage(const PageNames& page)
{
    const auto button = page.controls.find("bFUSE_1");
    const auto zone = page.controls.find("FUSE_1");
    return button != page.controls.end() && button->second.kind == ControlKind::kButton &&
           zone != page.controls.end() && zone->second.kind == ControlKind::kDropZone;
}

PageLayout LayOutFuseBoxPage(const PageNames& page)
{
    PageLayout layout;
    layout.title = kTitle;
    int holders = 0;
    for (const std::string& hotspot : page.hotspots)
        holders =
            std::max(holders, std::max(HolderOf(hotspot, "bFUSE_"), HolderOf(hotspot, "FUSE_")));
    // The row below the last holder's.
    const int32_t othersTop =
        holders ? CellOf(holders).top + kCellHeight + kRowGap + kRowGap : kFirstRow;
    OtherRow row(othersTop, {kOtherGap, kOtherHeight, kOtherHeight + kOtherGap});
    // The holders in number order: a name's set order would put 10 before 2.
    std::map<int, std::vector<PlacedHotspot>> byHolder;
    std::vector<PlacedHotspot> others;
    for (const std::string& hotspot : page.hotspots) {
        if (const int n = HolderOf(hotspot, "bFUSE_")) {
            const ViewBox cell = CellOf(n);
            byHolder[n].push_back(
                {hotspot,
                 {cell.left + kButtonLeft, cell.top, cell.right, cell.top + kButtonHeight}});
        } else if (const int z = HolderOf(hotspot, "FUSE_")) {
            const ViewBox cell = CellOf(z);
            byHolder[z].push_back(
                {hotspot, {cell.left, cell.top, cell.left + kZoneWidth, cell.bottom}});
        } else if (const auto control = page.controls.find(hotspot);
                   control != page.controls.end() && !control->second.over.empty()) {
            // Over the animation that shows it (a part of the box's fire).
            others.push_back({hotspot, OverBox(control->second)});
        } else {
            others.push_back({hotspot, row.Hotspot(page, hotspot)});
        }
    }
    for (auto& [n, spots] : byHolder)
        layout.hotspots.insert(layout.hotspots.end(), spots.begin(), spots.end());
    layout.hotspots.insert(layout.hotspots.end(), others.begin(), others.end());
    // Exactly one of the power route's pictures shows: they share a place.
    ViewBox route{};
    for (const std::string& image : page.images) {
        const int fuse = std::max(HolderOf(image, "fuse_"), HolderOf(image, "blown_"));
        const int lamp = HolderOf(image, "light_");
        if (fuse || lamp) {
            const ViewBox cell = CellOf(fuse ? fuse : lamp);
            const int32_t left = cell.left + kButtonLeft + (fuse ? 0 : kLampLeft);
            layout.namedPictures[image] = {left, cell.top + kPictureTop,
                                           fuse ? left + kFusePictureWidth : cell.right,
                                           cell.bottom};
        } else if (strcasecmp(image.c_str(), "ce_power") == 0 ||
                   strcasecmp(image.c_str(), "db_power") == 0) {
            if (route.right <= route.left) route = row.Picture();
            layout.namedPictures[image] = route;
        } else {
            layout.namedPictures[image] = row.Picture();
        }
    }
    return layout;
}

void CheckFuseBoxPage(const pubwriter::PageRecordNames& page, ReportLines& lines)
{
    // Each holder's button and place, by holder number.
    std::map<int, ViewBox> buttons, places;
    const size_t count = std::min(page.hotspots.size(), page.hotspotRects.size());
    for (size_t h = 0; h < count; ++h) {
        const std::string& name = page.hotspots[h];
        if (const int n = HolderOf(name, "bFUSE_")) buttons[n] = BoxOf(page.hotspotRects[h]);
        if (const int n = HolderOf(name, "FUSE_")) places[n] = BoxOf(page.hotspotRects[h]);
    }
    int side = 0;  // the side of its button every place lies on: -1 left, 1 right
    for (const auto& [n, button] : buttons) {
        const auto own = places.find(n);
        bool beside = own != places.end();
        if (beside) {
            const ViewBox& place = own->second;
            const int32_t level =
                std::min(button.bottom, place.bottom) - std::max(button.top, place.top);
            const int32_t gap = GapAcross(button, place);
            const int placeSide = place.right <= button.left ? -1 : 1;
            beside = level * 2 >= std::min(button.bottom - button.top, place.bottom - place.top) &&
                     gap <= kBesideGap && (side == 0 || side == placeSide);
            if (side == 0) side = placeSide;
            for (const auto& [m, other] : places) {
                if (m != n && GapDown(button, other) == 0 && GapAcross(button, other) <= gap)
                    beside = false;
            }
        }
        if (!beside)
            lines.AddMade([&, n = n] {
                return "holder " + std::to_string(n) + "'s button on page " + page.name +
                       " stands away from its fuse";
            });
    }
}

}  // namespace gamepub
