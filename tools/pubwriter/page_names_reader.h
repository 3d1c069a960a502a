// Reads the names back out of a page file: each page's name and size, its hotspots with their
// rectangles and actions and its image ornaments. Tools that check a publication use it; every
// offset and count is bounded by the bytes really there.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pubwriter {

// A list read once from a page block and shared by every table entry that points at that
// block, read as a vector is.
template <typename T>
class SharedList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedList() = default;
    explicit SharedList(std::shared_ptr<const std::vector<T>> items) : items_(std::move(items)) {}

    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }
    size_t size() const { return Items().size(); }
    bool empty() const { return Items().empty(); }
    const T& operator[](size_t i) const { return Items()[i]; }
    const T& front() const { return Items().front(); }
    const T& back() const { return Items().back(); }
    // The same for every entry that shares the list's block: a check works a block out once.
    const void* Block() const { return items_.get(); }

private:
    const std::vector<T>& Items() const
    {
        static const std::vector<T> none;
        return items_ ? *items_ : none;
    }
    std::shared_ptr<const std::vector<T>> items_;
};

// A hotspot's rectangle as the page file holds it: right and bottom inclusive.
struct HotspotRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A hotspot's action: its verb and parameters p1..p8, with the hotspot's flags word.
struct HotspotAction {
    uint32_t verb = 0;
    std::array<uint32_t, 8> p{};
    uint32_t flags = 0;  // bit 0: the hotspot starts disabled
};
inline constexpr uint32_t kHotspotDisabled = 0x01;

struct PageRecordNames {
    std::string name;
    uint32_t flags = 0;  // the page header's flags word (0x02 a popup, 0x08 persistent)
    uint32_t width = 0;  // 0: the book size
    uint32_t height = 0;
    SharedList<std::string> hotspots;
    SharedList<HotspotRect> hotspotRects;      // one for each of the hotspots, in their order
    SharedList<HotspotAction> hotspotActions;  // likewise
    SharedList<std::string> images;            // the names of image ornaments (type 1)
};

// False with a reason when the file cannot be read, a page's records run past its block, or
// the pages' blocks overlap so that their records would come to more than the file holds. Each
// block is read once, however many table entries point at it.
bool ReadPageNames(const std::string& hostPath, std::vector<PageRecordNames>& pages,
                   std::string* error = nullptr);
// The same over a file's bytes.
bool PageNamesOf(const std::vector<uint8_t>& file, std::vector<PageRecordNames>& pages,
                 std::string* error = nullptr);

// The whole file's bytes in one read (a game's page file is tens of megabytes); false when it
// cannot be opened.
bool ReadFileBytes(const std::string& hostPath, std::vector<uint8_t>& bytes);

}  // namespace pubwriter
