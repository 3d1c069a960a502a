// Reads the names back out of a page file: each page's name and size, its hotspots with their
// rectangles and actions and its image ornaments. Tools that check a publication use it; every
// offset and count is bounded by the bytes really there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pubwriter {

// A hotspot's rectangle as the page file holds it: right and bottom inclusive.
struct HotspotRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A hotspot's action: its verb and parameters p1..p8.
struct HotspotAction {
    uint32_t verb = 0;
    std::array<uint32_t, 8> p{};
};

struct PageRecordNames {
    std::string name;
    uint32_t width = 0;  // 0: the book size
    uint32_t height = 0;
    std::vector<std::string> hotspots;
    std::vector<HotspotRect> hotspotRects;      // one for each of the hotspots, in their order
    std::vector<HotspotAction> hotspotActions;  // likewise
    std::vector<std::string> images;            // the names of image ornaments (type 1)
};

// False with a reason when the file cannot be read or a page's records run past its block.
bool ReadPageNames(const std::string& hostPath, std::vector<PageRecordNames>& pages,
                   std::string* error = nullptr);
// The same over a file's bytes.
bool PageNamesOf(const std::vector<uint8_t>& file, std::vector<PageRecordNames>& pages,
                 std::string* error = nullptr);

}  // namespace pubwriter
