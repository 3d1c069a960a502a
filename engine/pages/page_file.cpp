/*
 * Holds one page's raw block, checks its layout once and then serves records, names, text and
 * images from it by index. Load reads the bytes and passes them through AssignRead and Assign to
 * Validate; a failure on the way leaves the block empty. Validate also builds the offset tables
 * for file names and images, whose entries vary in length. The getters lean on those checks and
 * decode from the held bytes at each call. Pixels kept outside the block are read only when
 * GetImageData asks, so the file must still be open then.
 */
#include "engine/pages/page_file.h"

#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "platform/base/ascii.h"

namespace {

// Where the name sits in each kind of record.
constexpr uint32_t kOrnamentNameAt = 0;
// The record's type word, which FindName reads directly without decoding the whole ornament.
constexpr uint32_t kOrnamentTypeAt = 12;
constexpr uint32_t kHotspotNameAt = 60;
constexpr uint32_t kTimedActionNameAt = 52;
constexpr uint32_t kCrossFadeNameAt = 76;
constexpr uint32_t kHeaderNameAt = 80;
// Marks records without a name field, such as text items, so that only their bounds are checked.
constexpr uint32_t kNoName = 0xFFFFFFFF;

// Returns false in every case, so a check can report and leave in one statement. The reason may be
// null when the caller doesn't want it.
bool Refuse(std::string* reason, std::string text)
{
    if (reason != nullptr) *reason = std::move(text);
    return false;
}

// A record array of `count` records of `size` bytes at `offset` must lie inside the block,
// and each record's name field (when it has one) must be terminated.
bool CheckRecordArray(const std::vector<uint8_t>& block, uint32_t count, uint32_t offset,
                      uint32_t size, uint32_t nameAt, const char* what, std::string* reason)
{
    // An empty array passes whatever its offset holds, so the offset means nothing when the count
    // is 0.
    if (count == 0) return true;
    // Summed in 64 bits, since a large offset plus the array's size could wrap round to a small
    // number and pass.
    if (uint64_t(offset) + uint64_t(count) * size > block.size()) {
        return Refuse(reason, std::string("the ") + what + " run past the end of the block");
    }
    if (nameAt == kNoName) return true;
    for (uint32_t i = 0; i < count; ++i) {
        if (!IsNameTerminated(block.data() + offset + uint64_t(i) * size + nameAt, kPageNameSize)) {
            return Refuse(reason, std::string("a name among the ") + what + " is not terminated");
        }
    }
    return true;
}

}  // namespace

// Resetting the header zeroes its counts, which makes the record getters and the name searches
// find nothing. buildMode_ keeps its value until the next Assign; FindImageData still refuses
// because its table is empty.
void TCPageBlock::Free()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    header_ = PageHeader{};
    page_ = 0;
    file_ = nullptr;
    dynaLoadBase_ = 0;
    fileNameOffsets_.clear();
    imageOffsets_.clear();
}

// Takes over the bytes. The old page is dropped first because Validate appends to the offset
// tables, and it stays gone when the new block is refused. file_ remains null here; AssignRead
// sets it for a block that came from a file.
bool TCPageBlock::Assign(std::vector<uint8_t> bytes, uint32_t buildMode, std::string* reason)
{
    Free();
    bytes_ = std::move(bytes);
    buildMode_ = buildMode;
    if (!Validate(buildMode, reason)) {
        Free();
        return false;
    }
    return true;
}

bool TCPageBlock::AssignRead(std::vector<uint8_t> bytes, FILE* file, uint32_t offset, uint32_t page,
                             uint32_t buildMode, std::string* reason)
{
    // Worked out before the move empties the vector. The dyna-load area begins right behind the
    // block: offset 1000 and 500 bytes give 1500.
    const uint64_t end = uint64_t(offset) + bytes.size();
    if (!Assign(std::move(bytes), buildMode, reason)) return false;
    // These are set after Assign, whose Free would clear them. The file is borrowed: it is kept
    // for later image reads and not closed here.
    page_ = page;
    file_ = file;
    dynaLoadBase_ = end;
    return true;
}

// Gives up the current page before reading, so a failed load leaves no page rather than the old
// one. The failure code tells the cases apart: 6 for memory, 2 for the read, 7 for a block that
// Validate refused.
bool TCPageBlock::Load(FILE* file, uint32_t offset, uint32_t length, uint32_t page,
                       uint32_t buildMode)
{
    Free();
    std::vector<uint8_t> bytes;
    bool noMemory = false;
    if (!ReadFileRange(file, offset, length, bytes, &noMemory)) {
        if (noMemory) {
            ReportEngineFailure(6, "Failed to allocate %lu bytes for storing page %lu's data.",
                                static_cast<unsigned long>(length),
                                static_cast<unsigned long>(page));
            return false;
        }
        ReportEngineFailure(2, "Failed to read in %lu bytes of page %lu's data.",
                            static_cast<unsigned long>(length), static_cast<unsigned long>(page));
        return false;
    }
    std::string reason;
    if (!AssignRead(std::move(bytes), file, offset, page, buildMode, &reason)) {
        ReportEngineFailure(7, "Page %lu's data is damaged: %s.", static_cast<unsigned long>(page),
                            reason.c_str());
        return false;
    }
    return true;
}

// The order matters: the header supplies the counts and offsets for every later check, and the
// record arrays must be known to fit before the text items and cross-fades are decoded from them.
bool TCPageBlock::Validate(uint32_t buildMode, std::string* reason)
{
    const std::vector<uint8_t>& b = bytes_;
    const uint64_t length = b.size();
    // The upper limit lets positions in the block be stored as uint32_t in the offset tables.
    if (length < kPageHeaderSize || length > 0xFFFFFFFFu) {
        return Refuse(reason, "the block cannot hold a page header");
    }
    plat::ByteReader hr(b.data(), length);
    ReadPageHeader(hr, header_);
    const PageHeader& h = header_;
    // GetImageData prints this name with %s, so it must end inside its field.
    if (!IsNameTerminated(b.data() + kHeaderNameAt, kPageNameSize)) {
        return Refuse(reason, "the page name is not terminated");
    }
    if (!CheckRecordArray(b, h.ornamentCount, h.ornamentOffset, kOrnamentRecordSize,
                          kOrnamentNameAt, "ornaments", reason) ||
        !CheckRecordArray(b, h.hotspotCount, h.hotspotOffset, kHotspotRecordSize, kHotspotNameAt,
                          "hotspots", reason) ||
        !CheckRecordArray(b, h.timedActionCount, h.timedActionOffset, kTimedActionRecordSize,
                          kTimedActionNameAt, "timed actions", reason) ||
        !CheckRecordArray(b, h.textItemCount, h.textItemOffset, kTextItemRecordSize, kNoName,
                          "text items", reason) ||
        !CheckRecordArray(b, h.crossFadeCount, h.crossFadeOffset, kCrossFadeDefinitionSize,
                          kCrossFadeNameAt, "cross-fades", reason)) {
        return false;
    }

    // File names: strings back to back, each terminated inside the block.
    uint64_t at = h.fileNameOffset;
    // Names "ab" and "c" from position 200 get the offsets 200 and 203. Testing at < length first
    // keeps length - at from wrapping. Each name takes at least its terminator, so even a huge
    // count stops at the end of the block.
    for (uint32_t i = 0; i < h.fileNameCount; ++i) {
        const void* end = at < length ? std::memchr(b.data() + at, 0, length - at) : nullptr;
        if (end == nullptr)
            return Refuse(reason, "the file-name list runs past the end of the block");
        fileNameOffsets_.push_back(static_cast<uint32_t>(at));
        at = static_cast<const uint8_t*>(end) - b.data() + 1;
    }

    for (uint32_t i = 0; i < h.textItemCount; ++i) {
        TextItemRecord item;
        GetTextItem(i, item);
        // An item's own offset counts from the start of the page's text. All three terms are added
        // in 64 bits, and GetText repeats the same sum.
        if (uint64_t(h.textOffset) + item.textOffset + item.length > length) {
            return Refuse(reason, "a text item lies outside the text characters");
        }
    }

    for (uint32_t i = 0; i < h.crossFadeCount; ++i) {
        CrossFadeDefinition fade;
        GetCrossFade(i, fade);
        if (fade.frameCount > kMaxCrossFadeFrames) {
            return Refuse(reason, "a cross-fade has more than 8 intermediate frames");
        }
    }

    // Images: none to find when the count or the section offset is 0.
    if (h.imageCount == 0 || h.imageOffset == 0) return true;
    // Build mode 0 stores images as file names in entries of fixed size; other modes store a chain
    // of image records. No offsets are collected in mode 0, since an entry's place follows from
    // its index.
    if (buildMode == 0) {
        if (uint64_t(h.imageOffset) + uint64_t(h.imageCount) * kEditImageEntrySize > length) {
            return Refuse(reason, "the image file names run past the end of the block");
        }
        for (uint32_t i = 0; i < h.imageCount; ++i) {
            if (!IsNameTerminated(b.data() + h.imageOffset + uint64_t(i) * kEditImageEntrySize,
                                  kEditImageEntrySize)) {
                return Refuse(reason, "an image file name is not terminated");
            }
        }
        return true;
    }
    at = h.imageOffset;
    // A record is followed by its pixels only when they are inline, so the next record can be
    // found only by walking the chain from the start. The offsets are kept so that later lookups
    // need no walk.
    for (uint32_t i = 0; i < h.imageCount; ++i) {
        if (at + kImageRecordSize > length) {
            return Refuse(reason, "the image chain runs past the end of the block");
        }
        ImageRecord image;
        plat::ByteReader r(b.data() + at, kImageRecordSize);
        ReadImageRecord(r, image);
        // Rows shorter than the width, or pixels beyond 32 bits, would be read past their end.
        if (image.rowLength < image.width || image.PixelSize() > 0xFFFFFFFFu) {
            return Refuse(reason, "an image's row length does not fit its width");
        }
        imageOffsets_.push_back(static_cast<uint32_t>(at));
        at += kImageRecordSize;
        if (image.dynaLoadOffset == kImageInline) {
            // Compared with the room left: at 900 in a block of 1000, up to 100 stored bytes pass.
            // The record itself has been found to fit, so the subtraction cannot go below zero.
            if (image.StoredSize() > length - at) {
                return Refuse(reason, "the image chain runs past the end of the block");
            }
            at += image.StoredSize();
        }
        if (image.width > kPanoramaWidth || image.height > kPanoramaHeight) {
            return Refuse(reason, "an image is larger than any page");
        }
        // Bounds the unpacked size by what the stored bytes could yield, so a tiny compressed
        // image cannot claim a huge pixel buffer. A compressed size of 0 is refused as soon as
        // there are pixels.
        if (image.compression != 0 &&
            image.PixelSize() > uint64_t(image.compressedSize) * kMaxInflateRatio) {
            return Refuse(reason, "an image has more pixels than its compressed data can hold");
        }
    }
    return true;
}

// Narrows r to a single record, so that a decoder cannot run on into the next one.
bool TCPageBlock::ReadRecordAt(uint32_t offset, uint32_t index, uint32_t size,
                               plat::ByteReader& r) const
{
    // Validation has put every counted record inside the block; the sub-reader keeps even a
    // wrong index from reading beyond it.
    plat::ByteReader whole(bytes_.data(), bytes_.size());
    return whole.SubReader(uint64_t(offset) + uint64_t(index) * size, size, r);
}

// The common path of the record getters: the index is tested first, then the record is located,
// then decoded by the function passed in. An index out of range leaves out untouched.
template <typename Record>
bool TCPageBlock::GetRecord(uint32_t n, uint32_t count, uint32_t offset, uint32_t size,
                            bool (*read)(plat::ByteReader&, Record&), Record& out) const
{
    plat::ByteReader r;
    return n < count && ReadRecordAt(offset, n, size, r) && read(r, out);
}

bool TCPageBlock::GetOrnament(uint32_t n, OrnamentRecord& out) const
{
    return GetRecord(n, header_.ornamentCount, header_.ornamentOffset, kOrnamentRecordSize,
                     ReadOrnamentRecord, out);
}

bool TCPageBlock::GetHotspot(uint32_t n, HotspotRecord& out) const
{
    return GetRecord(n, header_.hotspotCount, header_.hotspotOffset, kHotspotRecordSize,
                     ReadHotspotRecord, out);
}

bool TCPageBlock::GetTimedAction(uint32_t n, TimedActionRecord& out) const
{
    return GetRecord(n, header_.timedActionCount, header_.timedActionOffset, kTimedActionRecordSize,
                     ReadTimedActionRecord, out);
}

bool TCPageBlock::GetTextItem(uint32_t n, TextItemRecord& out) const
{
    return GetRecord(n, header_.textItemCount, header_.textItemOffset, kTextItemRecordSize,
                     ReadTextItemRecord, out);
}

bool TCPageBlock::GetCrossFade(uint32_t n, CrossFadeDefinition& out) const
{
    return GetRecord(n, header_.crossFadeCount, header_.crossFadeOffset, kCrossFadeDefinitionSize,
                     ReadCrossFadeDefinition, out);
}

// The view points into the block, so it ends with the next Free or Assign. The text has no
// promised terminator; use the view's length. A bad index and an item of length 0 both give an
// empty view.
std::string_view TCPageBlock::GetText(uint32_t n) const
{
    TextItemRecord item;
    if (!GetTextItem(n, item)) return {};
    uint64_t at = uint64_t(header_.textOffset) + item.textOffset;
    if (at + item.length > bytes_.size()) return {};
    return {reinterpret_cast<const char*>(bytes_.data() + at), item.length};
}

// Points into the block and holds until the next Free or Assign. Validate has found the terminator
// of each listed name.
const char* TCPageBlock::GetFileName(uint32_t n) const
{
    if (n >= fileNameOffsets_.size()) return nullptr;
    return reinterpret_cast<const char*>(bytes_.data() + fileNameOffsets_[n]);
}

// Scans in record order and returns the first match, ignoring case. The record pointers are formed
// without a bounds test, so count and offset must be a pair that Validate has checked; after Free
// the count is 0 and nothing is touched.
int32_t TCPageBlock::FindName(uint32_t count, uint32_t offset, uint32_t size, uint32_t nameAt,
                              std::string_view name, bool imageOrnamentsOnly) const
{
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = bytes_.data() + offset + uint64_t(i) * size;
        if (imageOrnamentsOnly) {
            // Ornaments of other types are passed over but still counted: if record 0 is another
            // type and record 1 is the matching image, the result is 1, which GetOrnament accepts.
            plat::ByteReader r(record + kOrnamentTypeAt, 4);
            uint32_t type = 0;
            if (!r.ReadU32(type) || type != kOrnamentImage) continue;
        }
        const char* field = reinterpret_cast<const char*>(record + nameAt);
        if (plat::EqualsNoCase(plat::FieldText(field, kPageNameSize), name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Only image ornaments can be found by name; one of another type with the same name gives -1
// unless an image shares it.
int32_t TCPageBlock::FindOrnament(std::string_view name) const
{
    return FindName(header_.ornamentCount, header_.ornamentOffset, kOrnamentRecordSize,
                    kOrnamentNameAt, name, true);
}

int32_t TCPageBlock::FindHotspot(std::string_view name) const
{
    return FindName(header_.hotspotCount, header_.hotspotOffset, kHotspotRecordSize, kHotspotNameAt,
                    name);
}

int32_t TCPageBlock::FindTimedAction(std::string_view name) const
{
    return FindName(header_.timedActionCount, header_.timedActionOffset, kTimedActionRecordSize,
                    kTimedActionNameAt, name);
}

int32_t TCPageBlock::FindCrossFade(std::string_view name) const
{
    return FindName(header_.crossFadeCount, header_.crossFadeOffset, kCrossFadeDefinitionSize,
                    kCrossFadeNameAt, name);
}

// Gives the position of the image's record, not of its pixels, which for an inline image start
// kImageRecordSize bytes later.
uint32_t TCPageBlock::FindImageData(uint32_t n) const
{
    if (buildMode_ == 0 || n >= imageOffsets_.size()) return 0xFFFFFFFF;
    return imageOffsets_[n];
}

bool TCPageBlock::GetImage(uint32_t n, ImageRecord& out) const
{
    uint32_t at = FindImageData(n);
    if (at == 0xFFFFFFFF) return false;
    plat::ByteReader r;
    // The position is already absolute, hence index 0.
    return ReadRecordAt(at, 0, kImageRecordSize, r) && ReadImageRecord(r, out);
}

// The counterpart of FindImageData for build mode 0: in any one mode only one of the two has
// answers. The pointer goes into the block and ends with it.
const char* TCPageBlock::GetImageFileName(uint32_t n) const
{
    if (buildMode_ != 0 || !IsLoaded() || n >= header_.imageCount || header_.imageOffset == 0) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(bytes_.data() + header_.imageOffset +
                                         uint64_t(n) * kEditImageEntrySize);
}

// Hands out the bytes as stored, so compressed data is still compressed. The span refers to the
// block for an inline image and to storage otherwise, so the caller must keep both unchanged while
// using it. On failure data is not set.
bool TCPageBlock::GetImageData(uint32_t n, std::vector<uint8_t>& storage,
                               std::span<const uint8_t>& data) const
{
    ImageRecord image;
    if (!GetImage(n, image)) return false;
    const uint64_t size = image.StoredSize();
    if (image.dynaLoadOffset == kImageInline) {
        // The pixels lie directly behind the record, and Validate has checked that StoredSize
        // bytes fit there.
        data = std::span<const uint8_t>(bytes_.data() + imageOffsets_[n] + kImageRecordSize, size);
        return true;
    }
    bool noMemory = false;
    // The image's offset counts from the end of the block: with the base at 1500, offset 200 reads
    // from file position 1700.
    if (!ReadFileRange(file_, dynaLoadBase_ + image.dynaLoadOffset, size, storage, &noMemory)) {
        if (noMemory) {
            ReportEngineFailure(
                6,
                "Failed to allocate %lu bytes needed in order to store a page image "
                "loaded from the page's dyna-load area.",
                static_cast<unsigned long>(size));
            return false;
        }
        ReportEngineFailure(
            2,
            "Failed to read in pixel data (size = %lu bytes) from dyna-load area of "
            "page '%s'.",
            static_cast<unsigned long>(size), header_.szName);
        return false;
    }
    data = std::span<const uint8_t>(storage.data(), storage.size());
    return true;
}
