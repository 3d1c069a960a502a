// The page table of a page file: the page count and its entries, read at start-up with the
// file kept open for the whole run, and the look-ups by number and by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/pages/page_records.h"

inline constexpr const char* kPagesFileName = "PAGES.DAT";

// The lines a page file's table reports its failures with: the file (%s) not opened (class 1),
// its count not read (class 2), no memory for the table (class 6, %lu bytes), the table short
// (class 2), an entry (%lu) without a terminated name (class 2, then the path), a page (%lu)
// whose data lies past the file's end (class 2, then the path).
struct PageTableMessages {
    const char* open = "Failed to open the Pages file %s.";
    const char* readCount = "Failed to read from the Pages file %s.";
    const char* alloc = "Failed to allocate %lu bytes for the page table.";
    const char* readTable = "Failed to read in the page table from the Pages file %s.";
    const char* nameUnterminated =
        "Page table entry %lu of the Pages file %s has no terminated name.";
    const char* blockBeyondEnd = "Page %lu's data lies beyond the end of the Pages file %s.";
};

// The pages (1-based, in table order) whose data block does not lie whole inside a page file of
// `fileLength` bytes: a file cut short, or an entry that points past its end. Reports nothing,
// so that a checker of a publication can list them as well as the engine refuse the file.
std::vector<uint32_t> PagesBeyondFileEnd(std::span<const PageTableEntry> entries,
                                         uint64_t fileLength);

class TCPageTable {
public:
    TCPageTable() = default;
    ~TCPageTable();
    TCPageTable(const TCPageTable&) = delete;
    TCPageTable& operator=(const TCPageTable&) = delete;

    // Opens the page file through the data-file search and reads its table; the file stays
    // open. A page whose data lies past the file's end refuses the file at once, rather than
    // when the page is first shown. Every failure is reported and leaves the table empty and
    // the file closed.
    bool Open(const char* fileName, const PageTableMessages& messages = {});
    // The same over a file the caller opened (its path for the messages); the table owns the
    // file from then on, also when it fails.
    bool ReadFrom(FILE* file, const char* path, const PageTableMessages& messages = {});
    // Closes the file and forgets the table.
    void Free();

    bool IsOpen() const { return file_ != nullptr; }
    FILE* File() const { return file_; }
    uint32_t Count() const { return static_cast<uint32_t>(entries_.size()); }

    // Entry of page n (1-based), or null outside 1..count.
    const PageTableEntry* Entry(uint32_t page) const;
    // Offset and length of page n's data block; false outside 1..count.
    bool GetLocation(uint32_t page, uint32_t* offset, uint32_t* length) const;
    // Number of the first page whose name equals `name` without regard to case; 0 when none.
    uint32_t FindByName(const char* name) const;
    // Name of page n (terminated), or null outside 1..count.
    const char* GetName(uint32_t page) const;

private:
    FILE* file_ = nullptr;
    std::vector<PageTableEntry> entries_;
};

// The publication's page table (PAGES.DAT), read at start-up.
extern TCPageTable g_PageTable;

// Look-ups over g_PageTable: 1 / page number / name, or 0 / 0 / null when there is no table
// or the page lies outside 1..count.
uint32_t GetPageLocation(uint32_t page, uint32_t* offset, uint32_t* length);
uint32_t FindPageByName(const char* name);
const char* GetPageTableName(uint32_t page);
