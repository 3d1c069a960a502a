/*
 * Loads the table of a page file and answers look-ups by page number and by name. Open finds the
 * file and hands it to ReadFrom, which reads the count, then the entries, and checks names and
 * data ranges before it keeps anything. Only a table that passes reaches the members, so the
 * look-ups see a complete table or an empty one. Page numbers start at 1, which leaves 0 free to
 * mean "no page". The plain functions at the end ask the shared g_PageTable.
 */
#include "engine/pages/page_table.h"

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "platform/base/ascii.h"

TCPageTable g_PageTable;

// A block may end exactly at the file's end: offset 1000 and length 200 fit a file of 1200 bytes,
// but not one of 1199.
std::vector<uint32_t> PagesBeyondFileEnd(std::span<const PageTableEntry> entries,
                                         uint64_t fileLength)
{
    std::vector<uint32_t> pages;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Both words are 32 bits: their sum cannot overflow 64.
        if (uint64_t{entries[i].offset} + entries[i].length > fileLength)
            pages.push_back(static_cast<uint32_t>(i + 1));
    }
    return pages;
}

TCPageTable::~TCPageTable()
{
    Free();
}

// Resets the pointer after closing, so a second call, such as ReadFrom's after Open's, does
// nothing more.
void TCPageTable::Free()
{
    if (file_ != nullptr) fclose(file_);
    file_ = nullptr;
    entries_.clear();
}

bool TCPageTable::Open(const char* fileName, const PageTableMessages& messages)
{
    Free();
    FILE* file = OpenDataFile(fileName, "rb");
    if (file == nullptr) {
        ReportEngineFailure(1, messages.open, g_szPathBuffer);
        return false;
    }
    return ReadFrom(file, g_szPathBuffer, messages);
}

// Until the end the file is held only by the parameter, so each failure path has to close it
// itself; Free would not reach it.
bool TCPageTable::ReadFrom(FILE* file, const char* path, const PageTableMessages& messages)
{
    Free();
    std::vector<uint8_t> bytes;
    uint32_t count = 0;
    if (!ReadFileRange(file, 0, 4, bytes)) {
        fclose(file);
        ReportEngineFailure(2, messages.readCount, path);
        return false;
    }
    plat::ByteReader(bytes.data(), bytes.size()).ReadU32(count);

    // A count the file cannot hold is a short read, found before anything is allocated.
    if (!ReadFileRangeReported(file, 4, uint64_t(count) * kPageTableEntrySize, bytes,
                               messages.alloc, messages.readTable, path)) {
        fclose(file);
        return false;
    }
    std::vector<PageTableEntry> entries(count);
    plat::ByteReader r(bytes.data(), bytes.size());
    for (uint32_t i = 0; i < count; ++i) {
        // The name follows four 4-byte words, hence 16: entry i = 2 has its name at byte 72. The
        // test must use the raw bytes, since ReadPageTableEntry terminates what it copies.
        if (!IsNameTerminated(bytes.data() + uint64_t(i) * kPageTableEntrySize + 16,
                              kPageNameSize)) {
            fclose(file);
            ReportEngineFailure(2, messages.nameUnterminated, static_cast<unsigned long>(i + 1),
                                path);
            return false;
        }
        ReadPageTableEntry(r, entries[i]);
    }
    uint64_t fileLength = 0;
    if (!GetOpenFileSize(file, &fileLength)) {
        fclose(file);
        ReportEngineFailure(2, messages.readTable, path);
        return false;
    }
    // Only the first such page is reported, although the list may hold more.
    if (const std::vector<uint32_t> cut = PagesBeyondFileEnd(entries, fileLength); !cut.empty()) {
        fclose(file);
        ReportEngineFailure(2, messages.blockBeyondEnd, static_cast<unsigned long>(cut.front()),
                            path);
        return false;
    }
    // Nothing can fail from here on, so the file and its entries are taken over together.
    file_ = file;
    entries_ = std::move(entries);
    return true;
}

// Page 0 is refused first, because page - 1 would wrap around. The pointer is into entries_ and
// holds only until the table is freed or read again.
const PageTableEntry* TCPageTable::Entry(uint32_t page) const
{
    if (page == 0 || page > entries_.size()) return nullptr;
    return &entries_[page - 1];
}

bool TCPageTable::GetLocation(uint32_t page, uint32_t* offset, uint32_t* length) const
{
    const PageTableEntry* entry = Entry(page);
    if (entry == nullptr) return false;
    *offset = entry->offset;
    *length = entry->length;
    return true;
}

uint32_t TCPageTable::FindByName(const char* name) const
{
    if (name == nullptr) return 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (plat::EqualsNoCase(entries_[i].szName, name)) return static_cast<uint32_t>(i + 1);
    }
    return 0;
}

const char* TCPageTable::GetName(uint32_t page) const
{
    const PageTableEntry* entry = Entry(page);
    return entry == nullptr ? nullptr : entry->szName;
}

uint32_t GetPageLocation(uint32_t page, uint32_t* offset, uint32_t* length)
{
    return g_PageTable.GetLocation(page, offset, length) ? 1 : 0;
}

uint32_t FindPageByName(const char* name)
{
    return g_PageTable.FindByName(name);
}

const char* GetPageTableName(uint32_t page)
{
    return g_PageTable.GetName(page);
}
