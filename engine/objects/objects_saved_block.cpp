// The carried objects in a saved game. Writing is one block of records; reading checks the
// whole block against the objects while the file is read, so that a damaged or foreign block
// is refused before the engine clears its screen; applying it later can only fail when a
// picture cannot be made.
#include "engine/objects/objects_saved_block.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "interface/control_results.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr char kReadFailed[] = "Failed to read game objects data from saved-game file %s.";
constexpr char kInvalid[] = "Invalid game objects data in the saved-game file %s.";
constexpr char kEarlierVersion[] =
    "Saved-game file %s comes from an earlier version of the game: its game objects do not "
    "match this one's, so it cannot be loaded.";

// A name into a field of `size` bytes: a name as long as the field fills it without its NUL
// (as drop-zone names do); the reader bounds it again.
void WriteName(plat::ByteWriter& out, const char* text, size_t size)
{
    // strnlen does not read past the field even when the text has no NUL. 'KEY' in 12 bytes is
    // written as 3 letters and 9 zeros; a 12-letter name gets no zeros.
    const size_t length = strnlen(text, size);
    out.WriteBytes(text, length);
    out.WriteZeros(size - length);
}

// `size` bytes from the file's position on, checked against the bytes there.
bool ReadNext(FILE* file, uint64_t size, std::vector<uint8_t>& out, bool* noMemory)
{
    // A position that cannot be told counts as a failed read. The block is read in pieces, count,
    // further counts and records, so each call must begin where the one before it ended.
    const off_t here = ftello(file);
    return here >= 0 && ReadFileRange(file, static_cast<uint64_t>(here), size, out, noMemory);
}

// The drop-zone a pair of names stands for: -1 for two empty names (none), -2 for names
// that are no drop-zone.
int32_t DropZoneByNames(const char* page, const char* hotspot)
{
    // Only two empty names mean no place; a pair with one empty name goes to the lookup and gives
    // -2 if nothing is found.
    if (page[0] == '\0' && hotspot[0] == '\0') return -1;
    DropZoneRecord key;
    std::snprintf(key.szPageName, sizeof key.szPageName, "%s", page);
    std::snprintf(key.szHotspotName, sizeof key.szHotspotName, "%s", hotspot);
    uint32_t index = 0;
    if (!g_PublicationData.FindDropZone(key, 0, &index)) return -2;
    return static_cast<int32_t>(index);
}

// The records and bar icons behind the block's head. Both counts are at most the objects'
// count, so this cannot overflow 64 bits.
uint64_t SavedRecordsSize(uint32_t count, uint32_t icons)
{
    return uint64_t{count} * kSavedObjectRecordSize + uint64_t{icons} * kSavedIconNameSize;
}

// While alive, the engine's failure reports are dropped.
class SilentReports {
public:
    // The filter in force is kept and put back at the end of the scope, on every way out of it.
    // Copying is deleted because a copy's destructor would put it back a second time.
    SilentReports() : previous_(g_EngineFailureFilter)
    {
        g_EngineFailureFilter = [](uint32_t, const char*) { return false; };
    }
    ~SilentReports() { g_EngineFailureFilter = previous_; }
    SilentReports(const SilentReports&) = delete;
    SilentReports& operator=(const SilentReports&) = delete;

private:
    EngineFailureFilter previous_;
};

// Reports with error class 18 and returns false, so a check can report and leave in one statement.
// Formats with fewer than three %s ignore the remaining arguments, and the order of a, b and c
// must follow the format's.
bool Refuse(const char* format, const char* a, const char* b = "", const char* c = "")
{
    ReportEngineFailure(18, format, a, b, c);
    return false;
}

}  // namespace

bool TCGameObjects::WriteSavedGameData(FILE* file, uint32_t* result, const char* path)
{
    // Without loaded objects the block is the single number 0, which ReadSavedHead accepts only
    // when the reading game has no objects either.
    const uint32_t count = m_bLoaded ? m_dwCount : 0;
    plat::ByteWriter out;
    out.WriteU32(count);
    if (count != 0) {
        uint32_t icons = 0;
        if (g_ObjectsStatusBar.IsCreated()) g_ObjectsStatusBar.GetIconCount(&icons);
        out.WriteU32(m_dwMoveableCount);
        out.WriteU32(m_dwDropZoneCount);
        out.WriteU32(icons);
        for (uint32_t n = 0; n < count; ++n) {
            const GameObjectState& s = m_aStates[n];
            char name[kObjectNameSize];
            GetName(n, name);
            WriteName(out, name, kObjectNameSize);
            out.WriteU32(s.state);
            // Taken from the record and not from the state: ApplySavedGameData puts the weight
            // back into that same field.
            out.WriteU32(RecordU32(n, objrec::kWeight));
            out.WriteU32(RecordU32(n, objrec::kUsageCount));
            DropZoneRecord here, home;
            const bool lies = s.moveable != 0 && s.dropZone >= 0 &&
                              (s.state == kObjectInDropZone || s.state == kObjectInFruitDropZone);
            if (lies) g_PublicationData.GetDropZone(static_cast<uint32_t>(s.dropZone), &here);
            if (s.moveable != 0 && s.homeDropZone >= 0)
                g_PublicationData.GetDropZone(static_cast<uint32_t>(s.homeDropZone), &home);
            WriteName(out, here.szPageName, kDropZoneNameSize);
            WriteName(out, here.szHotspotName, kDropZoneNameSize);
            WriteName(out, home.szPageName, kDropZoneNameSize);
            WriteName(out, home.szHotspotName, kDropZoneNameSize);
            out.WriteU32(s.moveable != 0 ? s.group : 0);
            out.WriteU32(s.moveable != 0 ? s.groupImages : 0);
            WriteName(out, s.variation, kObjectNameSize);
        }
        for (uint32_t i = 0; i < icons; ++i) {
            char name[kObjectNameSize] = {};
            const int32_t object = g_ObjectsStatusBar.GetObjectAt(static_cast<int32_t>(i));
            if (object >= 0) GetName(static_cast<uint32_t>(object), name);
            WriteName(out, name, kSavedIconNameSize);
        }
    }
    const std::vector<uint8_t>& bytes = out.Bytes();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        *result = kCfResultSaveWriteFailed;
        ReportEngineFailure(25, "Failed to write game objects data to saved-game file %s.", path);
        return false;
    }
    return true;
}

// Tells three cases apart: a head cut short, a head for other objects, and one that fits. On kFits
// the file stands at the first record, or behind the block when the count is 0.
TCGameObjects::SavedHead TCGameObjects::ReadSavedHead(FILE* file, uint32_t* count,
                                                      uint32_t* icons) const
{
    std::vector<uint8_t> bytes;
    if (!ReadNext(file, 4, bytes, nullptr)) return SavedHead::kShort;
    plat::ByteReader head(bytes.data(), bytes.size());
    head.ReadU32(*count);
    *icons = 0;
    if (*count != (m_bLoaded ? m_dwCount : 0)) return SavedHead::kOtherObjects;
    if (*count == 0) return SavedHead::kFits;
    if (!ReadNext(file, 12, bytes, nullptr)) return SavedHead::kShort;
    plat::ByteReader counts(bytes.data(), bytes.size());
    uint32_t moveable = 0, dropZones = 0;
    counts.ReadU32(moveable);
    counts.ReadU32(dropZones);
    counts.ReadU32(*icons);
    // A stand or a place for an object added to the publication changes these.
    if (moveable != m_dwMoveableCount || dropZones != m_dwDropZoneCount)
        return SavedHead::kOtherObjects;
    return SavedHead::kFits;
}

// True only for a head with other counts, or for a block read in full that does not fit this
// game's objects. A short block or too many icons give false and are left for the load to report.
bool TCGameObjects::SavedBlockIsOutOfDate(FILE* file) const
{
    uint32_t count = 0, icons = 0;
    switch (ReadSavedHead(file, &count, &icons)) {
        case SavedHead::kShort:
            return false;
        case SavedHead::kOtherObjects:
            return true;
        case SavedHead::kFits:
            break;
    }
    // More icons than objects, or records cut short, are damage, not another version's.
    if (count == 0 || icons > count) return false;
    std::vector<uint8_t> block;
    if (!ReadNext(file, SavedRecordsSize(count, icons), block, nullptr)) return false;
    // The same checks as the load's, so that no slot called current is then refused; the
    // load reports its refusal, this question none.
    SilentReports silent;
    SavedObjectsPlan plan;
    return !PlanSavedBlock(block, icons, &plan);
}

bool TCGameObjects::ReadSavedGameData(FILE* file, uint32_t* result, const char* path)
{
    // Dropped before anything is read, so a load that fails leaves no block of an earlier one for
    // ApplySavedGameData.
    DiscardSavedGameData();
    std::vector<uint8_t> bytes;
    auto readFailed = [&]() {
        *result = kCfResultLoadReadFailed;
        ReportEngineFailure(2, kReadFailed, path);
        return false;
    };
    auto refuse = [&](const char* line) {
        *result = kCfResultLoadInvalidFile;
        ReportEngineFailure(26, line, path);
        return false;
    };
    uint32_t count = 0, icons = 0;
    switch (ReadSavedHead(file, &count, &icons)) {
        case SavedHead::kShort:
            return readFailed();
        case SavedHead::kOtherObjects:
            return refuse(kEarlierVersion);
        case SavedHead::kFits:
            break;
    }
    if (count == 0) return true;
    // Tested before the size is worked out, so a damaged icon count cannot ask for a huge read.
    if (icons > count) return refuse(kInvalid);
    bool noMemory = false;
    if (!ReadNext(file, SavedRecordsSize(count, icons), bytes, &noMemory)) {
        if (!noMemory) return readFailed();
        *result = kCfResultLoadFailed;
        ReportEngineFailure(6,
                            "Failed to allocate memory when reading game objects data from "
                            "saved-game file %s.",
                            path);
        return false;
    }
    m_aSavedBlock = std::move(bytes);
    m_dwSavedIcons = icons;
    SavedObjectsPlan plan;
    // Checked now but not applied: the objects stay as they are until ApplySavedGameData plans the
    // kept block again. This plan is dropped, and its refusals are reported where they arise, so
    // only the result is set here.
    if (!PlanSavedBlock(m_aSavedBlock, m_dwSavedIcons, &plan)) {
        DiscardSavedGameData();
        *result = kCfResultLoadInvalidFile;
        return false;
    }
    return true;
}

void TCGameObjects::DiscardSavedGameData()
{
    m_aSavedBlock.clear();
    // clear alone would keep the memory; shrink_to_fit asks for it back. The empty block is what
    // ApplySavedGameData takes as nothing to apply.
    m_aSavedBlock.shrink_to_fit();
    m_dwSavedIcons = 0;
}

// Turns the block into a list of placements and an icon order without changing an object. Records
// come first and icons after them, both in the order WriteSavedGameData wrote. The caller must
// have matched the head with this game, since the loop reads m_dwCount records whatever the head
// said.
bool TCGameObjects::PlanSavedBlock(const std::vector<uint8_t>& block, uint32_t icons,
                                   SavedObjectsPlan* plan) const
{
    plat::ByteReader in(block.data(), block.size());
    // The loop reads as many records as there are objects and refuses a repeated one, so at its
    // end each object has been seen exactly once. With three objects, three records and no repeat
    // leave none out.
    std::vector<uint8_t> seen(m_dwCount, 0);
    std::vector<uint8_t> zoneTaken(m_dwDropZoneCount, 0);
    uint32_t held = 0, worn = 0;
    for (uint32_t r = 0; r < m_dwCount; ++r) {
        char name[kObjectNameSize + 1], variation[kObjectNameSize + 1];
        char dropPage[kDropZoneNameSize + 1], dropHotspot[kDropZoneNameSize + 1];
        char homePage[kDropZoneNameSize + 1], homeHotspot[kDropZoneNameSize + 1];
        SavedObjectPlacement p;
        // The order and sizes must mirror WriteSavedGameData field by field. The reads are not
        // tested one by one; Ok after the last one answers for the whole record.
        in.ReadFixedString(kObjectNameSize, name, sizeof name);
        in.ReadU32(p.state);
        in.ReadU32(p.weight);
        in.ReadU32(p.usageCount);
        in.ReadFixedString(kDropZoneNameSize, dropPage, sizeof dropPage);
        in.ReadFixedString(kDropZoneNameSize, dropHotspot, sizeof dropHotspot);
        in.ReadFixedString(kDropZoneNameSize, homePage, sizeof homePage);
        in.ReadFixedString(kDropZoneNameSize, homeHotspot, sizeof homeHotspot);
        in.ReadU32(p.group);
        uint32_t groupImages = 0;  // counted again from the pictures
        in.ReadU32(groupImages);
        in.ReadFixedString(kObjectNameSize, variation, sizeof variation);
        if (!in.Ok()) return false;

        const int32_t found = FindObject(name);
        if (found < 0) return Refuse("Unknown game object ('%s') in saved-game file.", name);
        p.object = static_cast<uint32_t>(found);
        // The count is read before it is raised: the first record of an object sees 0 and passes,
        // the second sees 1 and is refused.
        if (seen[p.object]++ != 0)
            return Refuse("Game object '%s' appears more than once in saved-game file.", name);
        const GameObjectState& s = m_aStates[p.object];
        const bool multiVariant = RecordU32(p.object, objrec::kVariationCount) != 0;
        if (variation[0] != '\0' && !multiVariant)
            return Refuse(
                "Game object '%s' is marked as being in varation '%s' in saved-game "
                "file, but this object is marked in the data as NOT being "
                "multi-variant.",
                name, variation);
        if (variation[0] != '\0' && FindVariationEntry(p.object, variation) == 0)
            return Refuse("Unknown variation '%s' for game object '%s' in saved-game file.",
                          variation, name);
        // A game saved from a publication whose objects had no variations: the object takes
        // the variation it starts a game in, so that such saves still load.
        if (variation[0] == '\0' && multiVariant) {
            char initial[kObjectNameSize];
            RecordName(p.object, objrec::kInitialVariation, initial);
            if (initial[0] == '\0' || FindVariationEntry(p.object, initial) == 0)
                return Refuse(
                    "Game object '%s' is marked as not being multi-variant in saved-game "
                    "file, but this object is marked in the data as being multi-variant.",
                    name);
            std::memcpy(variation, initial, kObjectNameSize);
        }
        std::memcpy(p.variation, variation, kObjectNameSize);
        // The range test rests on kObjectInDropZone being the lowest and kObjectInFruitDropZone
        // the highest of the states.
        if (p.state < kObjectInDropZone || p.state > kObjectInFruitDropZone) {
            char state[16];
            std::snprintf(state, sizeof state, "%lu", static_cast<unsigned long>(p.state));
            return Refuse("Unknown state %s for game object '%s' in saved-game file.", state, name);
        }
        if (s.moveable == 0) {
            // A fixed object is in its place, or was removed from play.
            if (p.state != kObjectInDropZone && p.state != kObjectRemoved)
                return Refuse(
                    "Game object '%s' cannot be moved, but saved-game file has it neither "
                    "in its place nor removed.",
                    name);
            // Place, home, group and pictures are worked out only for moveable objects; a fixed
            // one is done here.
            plan->objects.push_back(p);
            continue;
        }
        // The home of this publication's new game: a save of an earlier version may name one
        // since moved or gone. Only an object that chance places keeps the home its game drew.
        const uint32_t start = RecordU32(p.object, objrec::kStartDropZone);
        // -1 stands for no home and -2 for names that match no drop-zone. The start in the record
        // is not looked up by name, so the refusal below is for objects placed by chance.
        p.homeDropZone = RecordU32(p.object, objrec::kRandomStart) == 0
                             ? (start == kNoDropZone ? -1 : static_cast<int32_t>(start))
                             : DropZoneByNames(homePage, homeHotspot);
        if (p.homeDropZone == -2)
            return Refuse(
                "Unknown drop-zone (page = '%s', hotspot = '%s') for game object "
                "'%s' in saved-game file.",
                homePage, homeHotspot, name);
        if (p.state == kObjectInDropZone || p.state == kObjectInFruitDropZone) {
            // May send the object to its home and change its state, so the zone is read only
            // afterwards. If one object falls back to home 4 while another is saved in 4, the file
            // is refused when the second of them is reached.
            if (!PlanLyingPlace(p, dropPage, dropHotspot, name)) return false;
            const uint32_t zone = static_cast<uint32_t>(p.dropZone);
            if (zoneTaken[zone]++ != 0) {
                DropZoneRecord taken;
                g_PublicationData.GetDropZone(zone, &taken);
                return Refuse(
                    "Drop-zone (page = '%s', hotspot = '%s') holds more than one "
                    "game object in saved-game file.",
                    taken.szPageName, taken.szHotspotName);
            }
        }
        if (p.state == kObjectHeld && held++ != 0)
            return Refuse(
                "Game object '%s' is marked as being held in saved-game file, but "
                "another object is held already.",
                name);
        if (p.state == kObjectWorn) {
            if (s.wearable == 0)
                return Refuse(
                    "Game object '%s' is marked as being worn in saved-game file, but "
                    "this object is marked in the data as NOT being wearable.",
                    name);
            // Compared before counting: with a limit of 3, the first three see 0, 1 and 2, and the
            // fourth sees 3 and is refused. ApplySavedGameData relies on this when it looks for a
            // free slot.
            if (worn++ == kMaxWornObjects) {
                ReportEngineFailure(18,
                                    "This Engine allows up to %d game objects to be worn at the "
                                    "same time.  However, in the saved-game file just loaded, "
                                    "_more_ objects than this number are marked as being worn.",
                                    static_cast<int>(kMaxWornObjects));
                return false;
            }
        }
        // Asked last, when state and variation are final, so it tests the pictures that applying
        // the block will need.
        if (const char* missing = MissingSavedPicture(p)) {
            char state[16];
            std::snprintf(state, sizeof state, "%lu", static_cast<unsigned long>(p.state));
            return Refuse(
                "Game object '%s' is in state %s in saved-game file, but it has no %s for "
                "it.",
                name, state, missing);
        }
        plan->objects.push_back(p);
    }

    // The bar holds exactly the stashed and worn objects.
    if (icons != 0 && !g_ObjectsStatusBar.IsCreated()) {
        ReportEngineFailure(7,
                            "Saved-game file just read in indicates that some objects need to be "
                            "put onto the Game Objects Status Bar.  However, the status bar does "
                            "not exist!");
        return false;
    }
    std::vector<uint8_t> onBar(m_dwCount, 0);
    for (uint32_t i = 0; i < icons; ++i) {
        char name[kSavedIconNameSize + 1];
        in.ReadFixedString(kSavedIconNameSize, name, sizeof name);
        if (!in.Ok()) return false;
        const int32_t found = FindObject(name);
        if (found < 0)
            return Refuse("Unknown game object on status bar ('%s') in saved-game file.", name);
        const uint32_t object = static_cast<uint32_t>(found);
        // Always found, as the loop above put each object into the plan once, so `placed` can be
        // used without a test against end().
        const auto placed = std::find_if(plan->objects.begin(), plan->objects.end(),
                                         [object](const auto& p) { return p.object == object; });
        if (placed->state != kObjectStashed && placed->state != kObjectWorn)
            return Refuse(
                "Game object '%s' is marked in the saved-game file just read in as "
                "living on the Game Objects Status Bar.  However, its current status "
                "indicates that it should NOT be on the status bar.  Help!",
                name);
        if (onBar[object]++ != 0)
            return Refuse(
                "Game object '%s' is on the Game Objects Status Bar more than once in "
                "saved-game file.",
                name);
        // Kept in the file's order, which is the order ApplySavedGameData puts the icons back in.
        plan->icons.push_back(object);
    }
    // The loop above showed that each icon belongs on the bar; this one shows that no stashed or
    // worn object lacks its icon.
    for (const SavedObjectPlacement& p : plan->objects) {
        if ((p.state == kObjectStashed || p.state == kObjectWorn) && onBar[p.object] == 0) {
            char name[kObjectNameSize];
            GetName(p.object, name);
            return Refuse(
                "Game object '%s' is marked in saved-game file as being stashed or "
                "worn, but it is not on the Game Objects Status Bar.",
                name);
        }
    }
    return true;
}

// Finds the place of a lying object, falling back to its home. p.homeDropZone must be set before
// the call, and the caller still has to check that no other object has the place.
bool TCGameObjects::PlanLyingPlace(SavedObjectPlacement& p, const char* page, const char* hotspot,
                                   const char* name) const
{
    p.dropZone = DropZoneByNames(page, hotspot);
    const bool consumable = RecordU32(p.object, objrec::kConsumable) != 0;
    const char* refusal = nullptr;
    if (p.dropZone < 0)
        refusal =
            "Unknown drop-zone (page = '%s', hotspot = '%s') for game object '%s' in "
            "saved-game file.";
    else if (p.state == kObjectInDropZone &&
             (DropZoneFlags(static_cast<uint32_t>(p.dropZone)) & kDropZoneFruit) != 0)
        refusal =
            "Game object '%s' is marked as lying in drop-zone (page = '%s', hotspot = '%s') "
            "in saved-game file, but that drop-zone is a fruit drop-zone.";
    else if (p.state == kObjectInFruitDropZone && !consumable)
        refusal =
            "Game object '%s' is marked as being in a fruit drop-zone in saved-game file, "
            "but this object is not consumable.";
    if (refusal == nullptr) return true;
    // A place an earlier version laid the object in that this one no longer has, or no longer
    // lets it lie in (a fruit's place, a fruit's state for what is no fruit now): it lies at
    // home, as in a new game. Without a home it cannot be kept.
    if (p.homeDropZone >= 0) {
        // The state is set anew from what the object is now. An object saved in a drop-zone that
        // is gone, with home 5 and not consumable, ends in drop-zone 5 as kObjectInDropZone.
        p.dropZone = p.homeDropZone;
        p.state = consumable ? kObjectInFruitDropZone : kObjectInDropZone;
        return true;
    }
    // The text for an unknown drop-zone names page, hotspot and object, while the others begin
    // with the object, so the arguments differ in order.
    if (p.dropZone < 0) return Refuse(refusal, page, hotspot, name);
    return Refuse(refusal, name, page, hotspot);
}

uint64_t TCGameObjects::PictureFieldsAfter(uint32_t object, const char* variation) const
{
    // The record's fields stand when the variation is its current one already (a change to
    // it does nothing) and for an object without variations.
    if (variation[0] != '\0' && !plat::EqualsNoCase(variation, m_aStates[object].variation)) {
        const uint64_t entry = FindVariationEntry(object, variation);
        // An entry lacks the record's first 28 bytes, so stepping back by them lines the two up;
        // only the offsets a variation replaces, 28 to 291, may be read from the result.
        if (entry != 0) return entry - objrec::kVariedFields;
    }
    return m_Layout.objects[object].record;
}

bool TCGameObjects::PictureUsable(uint32_t object, uint32_t number, bool onDemand) const
{
    const ObjectImageRef* image = GetObjectImage(object, number);
    if (image == nullptr) return false;
    // Inline pixels follow their entry in the in-memory part, so even an on-demand picture needs
    // no file read.
    if (image->IsInline()) return true;
    // Read from the file behind the in-memory part, which a whole file in memory lacks.
    if (onDemand) return m_dwInMemorySize != 0;
    return ImagePixels(object, number, false) != nullptr;
}

// Returns the words for the refusal's text, or null when the state has the pictures it needs.
const char* TCGameObjects::MissingSavedPicture(const SavedObjectPlacement& p) const
{
    const uint64_t fields = PictureFieldsAfter(p.object, p.variation);
    auto field = [&](uint32_t offset) { return ObjectsU32(m_aData, fields + offset); };
    switch (p.state) {
        case kObjectInDropZone: {
            // At least one of the three must be set, and each one set must be usable, since the
            // choice among them is made only when the block is applied.
            bool any = false;
            for (uint32_t i = 0; i < kNormalImageCount; ++i) {
                const uint32_t number = field(objrec::kNormalImages + i * objrec::kNormalEntrySize);
                if (number == 0) continue;
                if (!PictureUsable(p.object, number, false)) return "normal image";
                any = true;
            }
            return any ? nullptr : "normal image";
        }
        case kObjectHeld: {
            uint32_t count = 0;
            for (; count < kHoldingEntryCount; ++count) {
                const uint32_t number =
                    field(objrec::kHoldingImages + count * objrec::kHoldingEntrySize);
                // The first 0 ends the list, as in the check of the objects file. A 0 in the first
                // entry leaves count at 0, which means no holding picture at all.
                if (number == 0) break;
                if (!PictureUsable(p.object, number, true)) return "holding image";
            }
            return count != 0 ? nullptr : "holding image";
        }
        case kObjectStashed:
            return PictureUsable(p.object, field(objrec::kIcon), false) ? nullptr : "icon image";
        case kObjectWorn:
            if (!PictureUsable(p.object, field(objrec::kWearingImage), true))
                return "wearing image";
            return PictureUsable(p.object, field(objrec::kWornIcon), false) ? nullptr
                                                                            : "worn-icon image";
        // Removed objects and those in a fruit drop-zone are let through without a picture.
        default:
            return nullptr;
    }
}

bool TCGameObjects::ApplySavedGameData()
{
    if (!m_bLoaded || m_dwCount == 0 || m_aSavedBlock.empty()) return true;
    SavedObjectsPlan plan;
    // Planned again before anything is cleared, so a refusal leaves the objects as they were. The
    // block is dropped either way, and a second call finds it empty and does nothing.
    const bool planned = PlanSavedBlock(m_aSavedBlock, m_dwSavedIcons, &plan);
    DiscardSavedGameData();
    if (!planned) return false;

    // The old game's pictures, places and icons go first, so that the loop below starts from
    // objects that lie nowhere and drop-zones that are free.
    ReleaseImages();
    FreeOnDemandPixels(-1);
    FreePending();
    m_nHeldObject = -1;
    for (WornSlot& slot : m_aWorn) slot = WornSlot{};
    for (GameObjectState& s : m_aStates) s.dropZone = -1;
    // Only the occupied bit is cleared; the others, such as kDropZoneFruit, must stay.
    for (uint8_t& flags : m_aDropZoneFlags) flags &= static_cast<uint8_t>(~kDropZoneOccupied);
    if (g_ObjectsStatusBar.IsCreated()) g_ObjectsStatusBar.RemoveAll();

    for (const SavedObjectPlacement& p : plan.objects) {
        GameObjectState& s = m_aStates[p.object];
        if (p.variation[0] != '\0') {
            char name[kObjectNameSize];
            GetName(p.object, name);
            // The variation comes before the other steps because it rewrites the record's picture
            // fields, from which the choices below are made.
            ChangeVariation(name, p.variation, -1, /*recordOnly=*/true, false);
        }
        const uint64_t record = m_Layout.objects[p.object].record;
        StoreObjectsU32(m_aData, record + objrec::kWeight, p.weight);
        SetUsageCount(p.object, p.usageCount);
        s.state = p.state;
        // A fixed object has only its variation, weight, usage count and state to take back.
        if (s.moveable == 0) continue;
        if (p.dropZone >= 0) {
            const uint32_t dropZone = static_cast<uint32_t>(p.dropZone);
            s.dropZone = p.dropZone;
            SetDropZoneFlags(dropZone, DropZoneFlags(dropZone) | kDropZoneOccupied);
            DropZoneRecord zone;
            if (p.state == kObjectInDropZone && g_PublicationData.GetDropZone(dropZone, &zone)) {
                // The drop-zone's choice is set first, for ChooseNormalImage to work from. An
                // object in a fruit drop-zone skips both.
                s.choice = zone.pictureChoice;
                if (!ChooseNormalImage(p.object)) return false;
            }
        }
        s.homeDropZone = p.homeDropZone;
        // A group the pictures lack (another variation's) falls back to their smallest.
        s.group = p.group;
        // Sets groupImages for the group just restored. 0 means the group has no picture, so the
        // smallest group is taken and counted again; the count in the file is not used.
        CountHoldingEntries(p.object);
        if (s.groupImages == 0) {
            s.group = SmallestHoldingGroup(p.object);
            CountHoldingEntries(p.object);
        }
        if (p.state == kObjectHeld) {
            if (!SetupHoldingImage(p.object)) return false;
            // Set only after the picture is made, so a failure leaves no object marked as held.
            m_nHeldObject = static_cast<int32_t>(p.object);
        } else if (p.state == kObjectWorn) {
            uint32_t slot = 0;
            while (m_aWorn[slot].object >= 0) ++slot;  // checked: at most three are worn
            if (!SetupWearingImage(p.object, slot)) return false;
            m_aWorn[slot].object = static_cast<int32_t>(p.object);
            SortWornSlots();
        }
    }
    // Icons wait until every object is placed, because an object's state decides between its worn
    // icon and its plain one.
    for (uint32_t object : plan.icons) {
        const uint32_t field =
            m_aStates[object].state == kObjectWorn ? objrec::kWornIcon : objrec::kIcon;
        if (!InsertBarIcon(object, field, true)) return false;
    }
    return true;
}
