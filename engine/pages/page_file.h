// One page's data block of a page file, checked whole when it is taken in and then read in
// place: header, ornaments, hotspots, timed actions, images (chained records in Release
// build mode, file names in Edit build mode), run-time text, file names and cross-fades.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pages/page_records.h"

class TCPageBlock {
public:
    // Takes a block as read and checks every count and offset of its header against the
    // block's length, every name field, the image chain, the text items and the cross-fades.
    // On failure the block is left empty and `reason` (when given) says what is wrong.
    bool Assign(std::vector<uint8_t> bytes, uint32_t buildMode, std::string* reason = nullptr);
    // The same for a block the caller read from `file` at `offset` as page `page`: its
    // dyna-load images are read from the file behind it, which stays the caller's.
    bool AssignRead(std::vector<uint8_t> bytes, FILE* file, uint32_t offset, uint32_t page,
                    uint32_t buildMode, std::string* reason = nullptr);

    // Reads page `page`'s block from the open page file and takes it in as Assign does. Every
    // failure is reported (a damaged block with error class 7) and leaves the block empty.
    // `file` stays the caller's; it is kept for the dyna-load reads.
    bool Load(FILE* file, uint32_t offset, uint32_t length, uint32_t page, uint32_t buildMode);

    void Free();

    bool IsLoaded() const { return !bytes_.empty(); }
    const PageHeader& Header() const { return header_; }
    uint32_t Length() const { return static_cast<uint32_t>(bytes_.size()); }
    uint32_t PageNumber() const { return page_; }
    // File offset of the page's dyna-load area (the byte after the block).
    uint64_t DynaLoadBase() const { return dynaLoadBase_; }

    // Record n (0-based) parsed from the block; false when n is not below its count.
    bool GetOrnament(uint32_t n, OrnamentRecord& out) const;
    bool GetHotspot(uint32_t n, HotspotRecord& out) const;
    bool GetTimedAction(uint32_t n, TimedActionRecord& out) const;
    bool GetTextItem(uint32_t n, TextItemRecord& out) const;
    bool GetCrossFade(uint32_t n, CrossFadeDefinition& out) const;
    // The characters of text item n (empty when n is out of range).
    std::string_view GetText(uint32_t n) const;
    // Entry n of the file-name list, or null when n is not below the count.
    const char* GetFileName(uint32_t n) const;

    // Index of the first record whose name equals `name` without regard to case, or -1. Only
    // image ornaments (type 1) are found by name.
    int32_t FindOrnament(std::string_view name) const;
    int32_t FindHotspot(std::string_view name) const;
    int32_t FindTimedAction(std::string_view name) const;
    int32_t FindCrossFade(std::string_view name) const;

    // Release build mode: offset in the block of image n's record, or 0xFFFFFFFF when there is
    // no such image (or the block is in Edit build mode).
    uint32_t FindImageData(uint32_t n) const;
    bool GetImage(uint32_t n, ImageRecord& out) const;
    // Edit build mode: the bitmap file name of image n, or null.
    const char* GetImageFileName(uint32_t n) const;
    // The stored pixel data of image n: a view into the block for an inline image, or the
    // bytes read from the dyna-load area into `storage`. Read failures are reported.
    bool GetImageData(uint32_t n, std::vector<uint8_t>& storage,
                      std::span<const uint8_t>& data) const;

private:
    bool Validate(uint32_t buildMode, std::string* reason);
    bool ReadRecordAt(uint32_t offset, uint32_t index, uint32_t size, plat::ByteReader& r) const;
    template <typename Record>
    bool GetRecord(uint32_t n, uint32_t count, uint32_t offset, uint32_t size,
                   bool (*read)(plat::ByteReader&, Record&), Record& out) const;
    int32_t FindName(uint32_t count, uint32_t offset, uint32_t size, uint32_t nameAt,
                     std::string_view name, bool imageOrnamentsOnly = false) const;

    std::vector<uint8_t> bytes_;
    PageHeader header_;
    uint32_t buildMode_ = 1;
    uint32_t page_ = 0;
    FILE* file_ = nullptr;
    uint64_t dynaLoadBase_ = 0;
    std::vector<uint32_t> fileNameOffsets_;  // offset of each file name in the block
    std::vector<uint32_t> imageOffsets_;     // offset of each image record (Release)
};
