// Start-up's read of the objects file: its in-memory part taken in and every count, offset and
// size checked, then each moveable object's start drop-zone against the publication's.
#include <cstdio>
#include <string>
#include <unordered_map>

#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "engine/objects/objects_file.h"
#include "platform/base/ascii.h"

namespace {

uint32_t RecordField(const std::vector<uint8_t>& data, const ObjectsFileCheck& layout,
                     uint32_t object, uint32_t offset)
{
    return ObjectsU32(data, layout.objects[object].record + offset);
}

void IndexName(const std::vector<uint8_t>& data, uint32_t object, char* name)
{
    ObjectsName(data, kObjectsHeaderSize + uint64_t{object} * kObjectIndexEntrySize + 8,
                kObjectNameSize, name);
}

// Every lookup takes the first object of a name, case aside: a second of that name could never
// be found, and a saved game, which names each object, would be refused on every load.
bool EachNameOnce(const std::vector<uint8_t>& data, const ObjectsFileCheck& layout)
{
    std::unordered_map<std::string, uint32_t> first;
    first.reserve(layout.count);
    for (uint32_t n = 0; n < layout.count; ++n) {
        char name[kObjectNameSize];
        IndexName(data, n, name);
        const auto [at, fresh] = first.emplace(plat::AsciiLower(name), n);
        if (fresh) continue;
        char earlier[kObjectNameSize];
        IndexName(data, at->second, earlier);
        ReportEngineFailure(2,
                            "The Objects data file is damaged: objects %lu ('%s') and %lu ('%s') "
                            "have one name (case aside).",
                            static_cast<unsigned long>(at->second), earlier,
                            static_cast<unsigned long>(n), name);
        return false;
    }
    return true;
}

}  // namespace

bool ReadObjectsFile(FILE* file, const char* path, uint32_t dropZoneCount,
                     std::vector<uint8_t>& data, ObjectsFileCheck& layout, uint32_t* moveable)
{
    *moveable = 0;
    // The in-memory part, read at once; the header's size 0 means the whole file.
    uint64_t fileLength = 0;
    std::vector<uint8_t> sizeField;
    if (!GetOpenFileSize(file, &fileLength) || !ReadFileRange(file, 8, 4, sizeField)) {
        ReportEngineFailure(2, "Failed to read from the Objects data file.");
        return false;
    }
    const uint32_t declared = ObjectsU32(sizeField, 0);
    const uint64_t inMemory = declared != 0 ? declared : fileLength;
    if (!ReadFileRangeReported(
            file, 0, inMemory, data,
            "Failed to allocate %lu bytes to hold the contents of the Objects data file.",
            "Failed to read from the Objects data file.", path))
        return false;

    // Every count, offset and size it holds.
    std::string what;
    if (!CheckObjectsFile(data, fileLength, layout, what)) {
        ReportEngineFailure(2, "The Objects data file is damaged: %s.", what.c_str());
        return false;
    }
    if (!EachNameOnce(data, layout)) return false;

    for (uint32_t n = 0; n < layout.count; ++n)
        if (RecordField(data, layout, n, objrec::kMoveable) == 1) ++*moveable;
    if (*moveable > dropZoneCount) {
        ReportEngineFailure(18,
                            "There are more moveable game objects (%lu) than there are object "
                            "drop-zones (%lu).  The number of drop-zones must be greater than or "
                            "equal to the number of moveable objects.",
                            static_cast<unsigned long>(*moveable),
                            static_cast<unsigned long>(dropZoneCount));
        return false;
    }
    for (uint32_t n = 0; n < layout.count; ++n) {
        const uint32_t start = RecordField(data, layout, n, objrec::kStartDropZone);
        if (RecordField(data, layout, n, objrec::kMoveable) == 1 && start != kNoDropZone &&
            start >= dropZoneCount) {
            char name[kObjectNameSize];
            IndexName(data, n, name);
            ReportEngineFailure(2,
                                "The Objects data file is damaged: object %lu ('%s'): its start "
                                "drop-zone %lu is not below the drop-zone count %lu.",
                                static_cast<unsigned long>(n), name,
                                static_cast<unsigned long>(start),
                                static_cast<unsigned long>(dropZoneCount));
            return false;
        }
    }

    // Two objects starting in one drop-zone would leave one of them out of every lookup.
    std::vector<int64_t> starter(dropZoneCount, -1);
    for (uint32_t n = 0; n < layout.count; ++n) {
        const uint32_t start = RecordField(data, layout, n, objrec::kStartDropZone);
        if (RecordField(data, layout, n, objrec::kMoveable) != 1 || start == kNoDropZone) continue;
        if (starter[start] >= 0) {
            ReportEngineFailure(2,
                                "The Objects data file is damaged: objects %lu and %lu both start "
                                "in drop-zone %lu.",
                                static_cast<unsigned long>(starter[start]),
                                static_cast<unsigned long>(n), static_cast<unsigned long>(start));
            return false;
        }
        starter[start] = n;
    }
    return true;
}

bool EachMoveableObjectStartsSomewhere(const std::vector<uint8_t>& data,
                                       const ObjectsFileCheck& layout)
{
    for (uint32_t n = 0; n < layout.count; ++n) {
        // Without a place to start in, nor one drawn by chance, it lies nowhere, and with no
        // home nothing ever lays it anywhere: every save of the game names no place for it, and
        // every load refuses it.
        if (RecordField(data, layout, n, objrec::kMoveable) != 1 ||
            RecordField(data, layout, n, objrec::kStartDropZone) != kNoDropZone ||
            RecordField(data, layout, n, objrec::kRandomStart) != 0)
            continue;
        char name[kObjectNameSize];
        IndexName(data, n, name);
        ReportEngineFailure(2,
                            "The Objects data file is damaged: object %lu ('%s') lies nowhere: it "
                            "has no start place.",
                            static_cast<unsigned long>(n), name);
        return false;
    }
    return true;
}
