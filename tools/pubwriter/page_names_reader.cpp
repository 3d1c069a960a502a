#include "tools/pubwriter/page_names_reader.h"

#include <fstream>
#include <iterator>

#include "platform/base/reader.h"

namespace pubwriter {

namespace {

constexpr uint32_t kTableEntrySize = 28;
constexpr uint32_t kNameSize = 12;
constexpr uint64_t kCountsAt = 12;  // ornament, file-name, hotspot, ...
constexpr uint64_t kOffsetsAt = 44;
constexpr uint32_t kOrnamentSize = kNameSize + 6 * 4;
constexpr uint32_t kHotspotActionAt = 6 * 4;
constexpr uint32_t kHotspotSize = kHotspotActionAt + 9 * 4 + kNameSize;
constexpr uint32_t kImageOrnament = 1;

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

bool ReadList(const std::vector<uint8_t>& block, int list, uint32_t recordSize, uint32_t& count,
              uint32_t& offset)
{
    plat::ByteReader r(block.data(), block.size());
    r.Seek(kCountsAt + 4 * list);
    r.ReadU32(count);
    r.Seek(kOffsetsAt + 4 * list);
    r.ReadU32(offset);
    return r.Ok() &&
           (count == 0 || uint64_t{offset} + uint64_t{count} * recordSize <= block.size());
}

bool ReadBlockNames(const std::vector<uint8_t>& block, PageRecordNames& page)
{
    plat::ByteReader header(block.data(), block.size());
    header.Skip(4);
    if (!header.ReadU32(page.width) || !header.ReadU32(page.height)) return false;
    uint32_t count = 0, offset = 0;
    if (!ReadList(block, 0, kOrnamentSize, count, offset)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        plat::ByteReader r(block.data(), block.size());
        r.Seek(offset + uint64_t{i} * kOrnamentSize);
        std::string name;
        uint32_t type = 0;
        r.ReadFixedString(kNameSize, name);
        r.ReadU32(type);
        if (!r.Ok()) return false;
        if (type == kImageOrnament && !name.empty()) page.images.push_back(name);
    }
    if (!ReadList(block, 2, kHotspotSize, count, offset)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        plat::ByteReader r(block.data(), block.size());
        r.Seek(offset + uint64_t{i} * kHotspotSize);
        HotspotRect rect;
        if (!r.ReadI32(rect.left) || !r.ReadI32(rect.top) || !r.ReadI32(rect.right) ||
            !r.ReadI32(rect.bottom))
            return false;
        HotspotAction action;
        r.Seek(offset + uint64_t{i} * kHotspotSize + kHotspotActionAt);
        r.ReadU32(action.verb);
        for (uint32_t& p : action.p) r.ReadU32(p);
        if (!r.Ok()) return false;
        r.Seek(offset + uint64_t{i} * kHotspotSize + kHotspotSize - kNameSize);
        std::string name;
        if (!r.ReadFixedString(kNameSize, name)) return false;
        page.hotspots.push_back(name);
        page.hotspotRects.push_back(rect);
        page.hotspotActions.push_back(action);
    }
    return true;
}

}  // namespace

bool PageNamesOf(const std::vector<uint8_t>& file, std::vector<PageRecordNames>& pages,
                 std::string* error)
{
    pages.clear();
    plat::ByteReader r(file.data(), file.size());
    uint32_t count = 0;
    if (!r.ReadU32(count) || uint64_t{count} * kTableEntrySize > r.Remaining()) {
        return Fail(error, "the page table is short");
    }
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t offset = 0, length = 0;
        PageRecordNames page;
        r.ReadU32(offset);
        r.ReadU32(length);
        r.Skip(8);
        r.ReadFixedString(kNameSize, page.name);
        if (!r.Ok() || uint64_t{offset} + length > file.size() || length < kOffsetsAt + 32) {
            return Fail(error, "page " + std::to_string(n + 1) + " lies outside the file");
        }
        const std::vector<uint8_t> block(file.begin() + offset, file.begin() + offset + length);
        if (!ReadBlockNames(block, page)) {
            return Fail(error, "page " + page.name + " has records outside its block");
        }
        pages.push_back(std::move(page));
    }
    return true;
}

bool ReadPageNames(const std::string& hostPath, std::vector<PageRecordNames>& pages,
                   std::string* error)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return Fail(error, "cannot open " + hostPath);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return PageNamesOf(bytes, pages, error);
}

}  // namespace pubwriter
