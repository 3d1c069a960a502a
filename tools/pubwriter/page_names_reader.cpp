/*
 * Reads a page file's table and, from each page's block, the page size, the hotspot names with
 * their rectangles and actions, and the names of its image ornaments. ReadPageNames loads the file
 * and PageNamesOf walks the table, calling ReadBlockNames once for each distinct block and copying
 * the result to the pages that point there. Table offsets count from the start of the file, list
 * offsets from the start of their block. Counts and offsets are checked against the data present
 * before the records are read, and the first mismatch ends the reading with an error.
 */
#include "tools/pubwriter/page_names_reader.h"

#include <fstream>
#include <map>
#include <utility>

#include "platform/base/reader.h"

namespace pubwriter {

namespace {

constexpr uint32_t kTableEntrySize = 28;
constexpr uint32_t kNameSize = 12;
constexpr uint64_t kCountsAt = 12;  // ornament, file-name, hotspot, ...
constexpr uint64_t kOffsetsAt = 44;
constexpr uint32_t kHeaderSize = 92;
constexpr uint32_t kOrnamentSize = kNameSize + 6 * 4;
constexpr uint32_t kHotspotActionAt = 6 * 4;
// 24 + 36 + 12 = 72 bytes, with the name in the last 12.
constexpr uint32_t kHotspotSize = kHotspotActionAt + 9 * 4 + kNameSize;
constexpr uint32_t kImageOrnament = 1;

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

bool ReadList(const plat::ByteReader& block, int list, uint32_t recordSize, uint32_t& count,
              uint32_t& offset)
{
    plat::ByteReader r = block;
    r.Seek(kCountsAt + 4 * list);
    r.ReadU32(count);
    r.Seek(kOffsetsAt + 4 * list);
    r.ReadU32(offset);
    // An empty list passes whatever its offset says. The sum is done in 64 bits, as a large offset
    // and count would wrap in 32 and seem to fit.
    return r.Ok() &&
           (count == 0 || uint64_t{offset} + uint64_t{count} * recordSize <= block.Size());
}

// A block's names, read once.
struct BlockNames {
    uint32_t flags = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    SharedList<std::string> hotspots;
    SharedList<HotspotRect> hotspotRects;
    SharedList<HotspotAction> hotspotActions;
    SharedList<std::string> images;
};

// kOutside means a list or record leaves its block, kOverlaid that the blocks together claim more
// bytes of records than the file has; PageNamesOf words its error by them.
enum class BlockRead { kRead, kOutside, kOverlaid };

// `budget` is what is left of the file's bytes for the blocks' records: blocks laid over each
// other could otherwise have a small file name more records than memory holds.
BlockRead ReadBlockNames(const plat::ByteReader& block, BlockNames& names, uint64_t& budget)
{
    plat::ByteReader header = block;
    if (!header.ReadU32(names.flags) || !header.ReadU32(names.width) ||
        !header.ReadU32(names.height))
        return BlockRead::kOutside;
    uint32_t ornaments = 0, ornamentsAt = 0, hotspotCount = 0, hotspotsAt = 0;
    if (!ReadList(block, 0, kOrnamentSize, ornaments, ornamentsAt) ||
        !ReadList(block, 2, kHotspotSize, hotspotCount, hotspotsAt))
        return BlockRead::kOutside;
    const uint64_t records =
        uint64_t{ornaments} * kOrnamentSize + uint64_t{hotspotCount} * kHotspotSize;
    // In a file of 1000 bytes a block with 10 hotspots uses 720; another block with 10 then finds
    // 280 left and is refused.
    if (records > budget) return BlockRead::kOverlaid;
    budget -= records;
    auto images = std::make_shared<std::vector<std::string>>();
    for (uint32_t i = 0; i < ornaments; ++i) {
        plat::ByteReader r = block;
        r.Seek(ornamentsAt + uint64_t{i} * kOrnamentSize);
        std::string name;
        uint32_t type = 0;
        r.ReadFixedString(kNameSize, name);
        r.ReadU32(type);
        if (!r.Ok()) return BlockRead::kOutside;
        // Other ornament types and unnamed images are passed over, so a position in this list is
        // not an ornament number.
        if (type == kImageOrnament && !name.empty()) images->push_back(std::move(name));
    }
    auto hotspots = std::make_shared<std::vector<std::string>>();
    auto rects = std::make_shared<std::vector<HotspotRect>>();
    // ReadList has already held the count to what the block can contain, which bounds these
    // reservations.
    hotspots->reserve(hotspotCount);
    rects->reserve(hotspotCount);
    auto actions = std::make_shared<std::vector<HotspotAction>>();
    actions->reserve(hotspotCount);
    for (uint32_t i = 0; i < hotspotCount; ++i) {
        plat::ByteReader r = block;
        r.Seek(hotspotsAt + uint64_t{i} * kHotspotSize);
        HotspotRect rect;
        if (!r.ReadI32(rect.left) || !r.ReadI32(rect.top) || !r.ReadI32(rect.right) ||
            !r.ReadI32(rect.bottom))
            return BlockRead::kOutside;
        HotspotAction action;
        r.ReadU32(action.flags);
        // Skips the four bytes between the flags and the verb.
        r.Seek(hotspotsAt + uint64_t{i} * kHotspotSize + kHotspotActionAt);
        r.ReadU32(action.verb);
        for (uint32_t& p : action.p) r.ReadU32(p);
        if (!r.Ok()) return BlockRead::kOutside;
        // Sought from the record's end, so the name is found wherever the parameters stop.
        r.Seek(hotspotsAt + uint64_t{i} * kHotspotSize + kHotspotSize - kNameSize);
        std::string name;
        if (!r.ReadFixedString(kNameSize, name)) return BlockRead::kOutside;
        // The three lists grow together: one index stands for the same hotspot in each.
        hotspots->push_back(std::move(name));
        rects->push_back(rect);
        actions->push_back(action);
    }
    names.images = SharedList<std::string>(std::move(images));
    names.hotspots = SharedList<std::string>(std::move(hotspots));
    names.hotspotRects = SharedList<HotspotRect>(std::move(rects));
    names.hotspotActions = SharedList<HotspotAction>(std::move(actions));
    return BlockRead::kRead;
}

}  // namespace

bool PageNamesOf(const std::vector<uint8_t>& file, std::vector<PageRecordNames>& pages,
                 std::string* error)
{
    pages.clear();
    plat::ByteReader r(file.data(), file.size());
    uint32_t count = 0;
    // Tested before the reserve below, so a damaged count cannot ask for more entries than the
    // file has room for.
    if (!r.ReadU32(count) || uint64_t{count} * kTableEntrySize > r.Remaining()) {
        return Fail(error, "the page table is short");
    }
    pages.reserve(count);
    // Blocks by their place in the file: each is read once.
    std::map<std::pair<uint32_t, uint32_t>, BlockNames> blocks;
    uint64_t budget = file.size();
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t offset = 0, length = 0;
        PageRecordNames page;
        r.ReadU32(offset);
        r.ReadU32(length);
        r.Skip(8);
        r.ReadFixedString(kNameSize, page.name);
        if (!r.Ok() || uint64_t{offset} + length > file.size()) {
            return Fail(error, "page " + std::to_string(n + 1) + " lies outside the file");
        }
        // In vivarn's words, as it refuses to show such a page.
        if (length < kHeaderSize) {
            return Fail(error, "page " + std::to_string(n + 1) +
                                   "'s data is damaged: the block cannot hold a page header");
        }
        // Pages may share a block; a repeat finds its entry filled and takes nothing more from the
        // budget.
        auto [at, fresh] = blocks.try_emplace({offset, length});
        if (fresh) {
            // The reader covers this block alone, so list offsets are checked against the block's
            // length, not the file's.
            switch (ReadBlockNames(plat::ByteReader(file.data() + offset, length), at->second,
                                   budget)) {
                case BlockRead::kRead:
                    break;
                case BlockRead::kOutside:
                    return Fail(error, "page " + page.name + " has records outside its block");
                case BlockRead::kOverlaid:
                    return Fail(error, "page " + page.name +
                                           " lies over other pages' records: together they "
                                           "hold more than the file");
            }
        }
        const BlockNames& block = at->second;
        // Copied, not moved, since a later page may point to the same block.
        page.flags = block.flags;
        page.width = block.width;
        page.height = block.height;
        page.hotspots = block.hotspots;
        page.hotspotRects = block.hotspotRects;
        page.hotspotActions = block.hotspotActions;
        page.images = block.images;
        pages.push_back(std::move(page));
    }
    return true;
}

bool ReadPageNames(const std::string& hostPath, std::vector<PageRecordNames>& pages,
                   std::string* error)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(hostPath, bytes)) return Fail(error, "cannot open " + hostPath);
    return PageNamesOf(bytes, pages, error);
}

bool ReadFileBytes(const std::string& hostPath, std::vector<uint8_t>& bytes)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    // In blocks, as far as the file reads: a byte at a time takes seconds in a Debug build.
    std::vector<char> block(size_t{1} << 20);
    // The last read usually comes up short and fails, yet gcount still gives its bytes; the read
    // after it adds nothing and ends the loop. A file of 2.5 MiB takes two full reads, one of half
    // a block and an empty one.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
        bytes.insert(bytes.end(), block.begin(), block.begin() + in.gcount());
    return true;
}

}  // namespace pubwriter
