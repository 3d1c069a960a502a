#include "tools/make_game/engine_reads.h"

#include <cstdio>
#include <filesystem>

#include "engine/base/engine_log.h"
#include "engine/base/info_file.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_file.h"
#include "engine/pages/page_file.h"
#include "engine/pages/page_table.h"
#include "engine/pages/publication_data.h"
#include "platform/files/paths.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

// A holding entry's group: after its picture, place, transparency and colour.
constexpr uint64_t kHoldingEntryGroup = 20;

// Catches the engine's failure reports while the files are read: no message box, no log.
class CaughtReports {
public:
    explicit CaughtReports(std::vector<std::string>& lines) : previous_(g_EngineFailureFilter)
    {
        lines_ = &lines;
        g_EngineFailureFilter = &Catch;
    }
    ~CaughtReports()
    {
        g_EngineFailureFilter = previous_;
        lines_ = nullptr;
    }
    CaughtReports(const CaughtReports&) = delete;
    CaughtReports& operator=(const CaughtReports&) = delete;

private:
    static bool Catch(uint32_t, const char* line)
    {
        if (lines_) lines_->push_back(line);
        return false;
    }
    static inline std::vector<std::string>* lines_ = nullptr;
    EngineFailureFilter previous_;
};

// The file under the data directory as the platform finds it, opened for reading; null when it
// is not there.
FILE* OpenData(const std::string& root, const char* name, std::string& host)
{
    const std::string data = (std::filesystem::path(root) / sample::kDataDirName).string();
    if (!plat::ResolvePathUnder(data, name, host)) return nullptr;
    return std::fopen(host.c_str(), "rb");
}

struct Closer {
    FILE* file;
    ~Closer()
    {
        if (file) std::fclose(file);
    }
};

// The info file's publication block and drop-zones; false when vivarn would refuse it (or it is
// not there).
bool ReadInfo(const std::string& root, PubInfoBlock& block, std::vector<DropZoneRecord>& zones)
{
    std::string path;
    Closer info{OpenData(root, kInfoFileName, path)};
    if (!info.file) {
        ReportEngineFailure(
            1, "Failed to open the Info file %s.  Perhaps the Compiler is still compiling ?",
            kInfoFileName);
        return false;
    }
    InfoFileHeader header;
    if (!ReadInfoFileHeader(info.file, header, block)) {
        ReportEngineFailure(2, "Failed to read from the Info file %s.", path.c_str());
        return false;
    }
    std::vector<TextStyleRecord> styles;
    return ReadPublicationTables(info.file, header.pubDataOffset, path.c_str(), zones, styles);
}

bool ReadPages(const std::string& root, TCPageTable& table)
{
    std::string path;
    FILE* file = OpenData(root, kPagesFileName, path);
    // A publication without one is named by the name check.
    if (!file) return false;
    // The table's read refuses a page whose data runs past the file's end, as at start.
    return table.ReadFrom(file, path.c_str());
}

// The first page's block taken in as vivarn takes it in to show the page at the end of its
// start, when the library leaves that to it: a block it refuses ends the start.
void ReadFirstPage(const TCPageTable& table, const PubInfoBlock& info, EngineReads& out)
{
    uint32_t offset = 0, length = 0;
    TCPageBlock block;
    if (!table.GetLocation(info.firstPage, &offset, &length)) {
        ReportEngineFailure(7, "Failed to get offset and length of the data for page %lu.",
                            static_cast<unsigned long>(info.firstPage));
    } else if (block.Load(table.File(), offset, length, info.firstPage, info.buildMode)) {
        return;
    }
    out.refusals.push_back(kFirstPageRefused);
}

void ReadObjects(const std::string& root, const std::vector<DropZoneRecord>& zones,
                 EngineReads& out)
{
    std::string path;
    Closer file{OpenData(root, kObjectsFileName, path)};
    // No objects file: vivarn runs with no objects, and the name check names each one.
    if (!file.file) return;
    std::vector<uint8_t> data;
    ObjectsFileCheck layout;
    uint32_t moveable = 0;
    if (!ReadObjectsFile(file.file, path.c_str(), static_cast<uint32_t>(zones.size()), data, layout,
                         &moveable))
        return;
    // Refused for an object lying nowhere, the file is still read whole: the later checks take
    // its objects as they are, that one where it lies.
    EachMoveableObjectStartsSomewhere(data, layout);
    out.objectsRead = true;
    for (uint32_t n = 0; n < layout.count; ++n) {
        char name[kObjectNameSize];
        ObjectsName(data, kObjectsHeaderSize + uint64_t{n} * kObjectIndexEntrySize + 8,
                    kObjectNameSize, name);
        const uint64_t record = layout.objects[n].record;
        EngineObject object;
        object.name = name;
        object.randomStart = ObjectsU32(data, record + objrec::kRandomStart) != 0;
        object.consumable = ObjectsU32(data, record + objrec::kConsumable) != 0;
        // The check above holds every moveable object's zone below the count.
        const uint32_t zone = ObjectsU32(data, record + objrec::kStartDropZone);
        if (ObjectsU32(data, record + objrec::kMoveable) == 1 && zone < zones.size()) {
            object.page = zones[zone].szPageName;
            object.dropZone = zones[zone].szHotspotName;
        }
        char home[objrec::kMoveable - objrec::kHomeImageName];
        ObjectsName(data, record + objrec::kHomeImageName, sizeof home, home);
        object.homeImage = home;
        if (ObjectsU32(data, record + objrec::kMoveable) == 1) {
            // The engine counts the leading entries with a picture.
            for (uint32_t h = 0; h < kHoldingEntryCount; ++h) {
                const uint64_t entry =
                    record + objrec::kHoldingImages + uint64_t{h} * objrec::kHoldingEntrySize;
                if (ObjectsU32(data, entry) == 0) break;
                object.holdingGroups.insert(ObjectsU32(data, entry + kHoldingEntryGroup));
            }
        }
        for (uint32_t n = 0; n < kNamedImageCount; ++n) {
            const uint64_t entry =
                record + objrec::kNamedImages + uint64_t{n} * objrec::kNamedEntrySize;
            if (ObjectsU32(data, entry) == 0) continue;
            char named[kObjectNameSize];
            ObjectsName(data, entry + 4, kObjectNameSize, named);
            object.namedImages.push_back(named);
        }
        out.objects.push_back(object);
    }
}

}  // namespace

EngineReads ReadAsTheEngine(const std::string& root)
{
    EngineReads out;
    CaughtReports caught(out.refusals);
    std::vector<DropZoneRecord> zones;
    PubInfoBlock block{};
    const bool info = ReadInfo(root, block, zones);
    TCPageTable table;
    const bool pages = ReadPages(root, table);
    if (info) ReadObjects(root, zones, out);
    if (info && pages) ReadFirstPage(table, block, out);
    return out;
}

}  // namespace gamepub
