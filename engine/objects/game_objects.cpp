/*
 * Loads the adventure's game objects from a data file, keeps a live state for each one, and
 * answers queries about names, positions, images and transitions. Load reads the file into one
 * byte buffer plus a parsed layout, derives the states and drop-zone flags from the records, then
 * gives randomly starting objects a free zone. Most queries go back to that buffer through
 * RecordU32 and RecordName, so a value changed by SetProperty is seen by later reads. Pixels come
 * either from the buffer or from a separate cache that LoadObjectImage must fill first. Unload
 * empties all of it, which ends the life of pointers handed out earlier.
 */
#include "engine/objects/game_objects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/file_range.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"

TCGameObjects g_GameObjects;
TCObjectsWindowHooks g_ObjectsWindowHooks;
uint32_t g_bGameObjectsOff = 0;
uint32_t g_bKeepWornObjects = 0;

namespace {

// Closes the objects file on every way out of the load.
struct FileCloser {
    FILE* file;
    ~FileCloser()
    {
        // The open calls can yield null, and fclose must not be given a null pointer, hence the
        // test.
        if (file != nullptr) std::fclose(file);
    }
};

}  // namespace

TCGameObjects::~TCGameObjects()
{
    Unload();
}

// Gives Load a single failure exit: whatever was partly filled is dropped and m_bLoaded ends up
// false, so a later Load starts again from nothing.
bool TCGameObjects::Fail()
{
    Unload();
    return false;
}

// Returns true at once when a model is already loaded, so Unload has to come first for a fresh
// read. The steps depend on their order: fixed starts mark their zones before random placement
// looks for free ones, and normal images are chosen last because placement can change an object's
// picture choice.
bool TCGameObjects::Load()
{
    if (m_bLoaded) return true;
    // 1.
    m_dwCount = m_dwMoveableCount = 0;
    // Zeroed first because the result of the call below is not checked; if it stores nothing, the
    // count stays 0.
    m_dwDropZoneCount = 0;
    g_PublicationData.GetDropZoneCount(&m_dwDropZoneCount);

    // 2. No file: no objects.
    FileCloser file{OpenDataFile(kObjectsFileName, "rb")};
    if (file.file == nullptr) {
        // A missing file counts as a successful load with zero objects. The flag table stays empty
        // in this case even if the publication has drop zones, so code that indexes it must check
        // the object count or the table size first.
        m_bLoaded = true;
        return true;
    }
    // The path is kept because LoadObjectImage reopens the same file later to fetch single images.
    std::snprintf(m_szPath, sizeof m_szPath, "%s", g_szPathBuffer);

    // 3 to 6.
    if (!ReadObjectsFile(file.file, m_szPath, m_dwDropZoneCount, m_aData, m_Layout,
                         &m_dwMoveableCount) ||
        !EachMoveableObjectStartsSomewhere(m_aData, m_Layout))
        return Fail();
    m_dwCount = m_Layout.count;
    m_dwInMemorySize = m_Layout.inMemorySize;
    m_dwPixelArea = m_Layout.pixelArea;

    // 7, 8.
    m_aDropZoneFlags.assign(m_dwDropZoneCount, 0);
    m_aStates.clear();
    m_aStates.resize(m_dwCount);
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        GameObjectState& s = m_aStates[n];
        s.moveable = RecordU32(n, objrec::kMoveable) == 1 ? 1 : 0;
        s.wearable = static_cast<uint8_t>(RecordU32(n, objrec::kWearable));
        if (RecordU32(n, objrec::kVariationCount) != 0)
            RecordName(n, objrec::kInitialVariation, s.variation);
        s.state = kObjectInDropZone;
        // Objects that can't be moved get -1 and skip the rest: they occupy no zone, and holding
        // entries and normal images are not worked out for them.
        if (s.moveable == 0) {
            s.dropZone = -1;
            continue;
        }
        s.normalImage = 0;
        const uint32_t start = RecordU32(n, objrec::kStartDropZone);
        s.dropZone = start == kNoDropZone ? -1 : static_cast<int32_t>(start);
        s.choice = ObjectsU8(m_aData, m_Layout.objects[n].record + objrec::kStartChoice);
        // Counting takes two passes. The first finds holdingCount, which SmallestHoldingGroup
        // needs; the second, once the group is known, makes groupImages count the entries of that
        // group. With entries in groups 4, 2, 2 the result is holdingCount 3, group 2, groupImages
        // 2.
        CountHoldingEntries(n);
        s.group = SmallestHoldingGroup(n);
        CountHoldingEntries(n);
        if (s.dropZone >= 0) {
            // The index is not checked here, so a start zone in the file has to be below
            // m_dwDropZoneCount.
            uint8_t& flags = m_aDropZoneFlags[static_cast<uint32_t>(s.dropZone)];
            flags |= kDropZoneOccupied;
            if (RecordU32(n, objrec::kConsumable) != 0) flags |= kDropZoneFruit;
        }
    }

    // 9.
    if (!PlaceRandomObjects()) return Fail();

    // 10.
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        GameObjectState& s = m_aStates[n];
        if (s.moveable == 0) continue;
        // Home is recorded only now, after random placement, so that it names the zone the object
        // really started in.
        s.homeDropZone = s.dropZone;
        // Consumable objects take the fruit state and need no normal image; for other moveable
        // objects, finding none makes the whole load fail.
        if (RecordU32(n, objrec::kConsumable) != 0) {
            s.normalImage = 0;
            s.state = kObjectInFruitDropZone;
            continue;
        }
        if (!ChooseNormalImage(n)) return Fail();
    }

    // 11.
    m_nHeldObject = -1;
    for (WornSlot& slot : m_aWorn) slot = WornSlot{};
    for (PendingVariationChange& p : m_aPending) p = PendingVariationChange{};

    // 13, then the listing of step 12 (which reads the names of a loaded model).
    m_bLoaded = true;
    // Unload leaves m_bEnumerated set, so the listing is written once per instance and not again
    // after a reload.
    if (g_bEnumGameObjects != 0 && !m_bEnumerated) {
        EnumerateObjects();
        m_bEnumerated = true;
    }
    return true;
}

// Gives each moveable object marked for a random start a zone that is not yet occupied, marking it
// at once so the next object can't get it too. Returns false when no zone is free, which makes
// Load fail.
bool TCGameObjects::PlaceRandomObjects()
{
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        if (m_aStates[n].moveable == 0 || RecordU32(n, objrec::kRandomStart) == 0) continue;
        // 64 bits wide so that -1 can mean "none yet" beside every possible 32-bit zone number.
        int64_t chosen = -1;
        // Up to three random draws are tried. The test for a zero count comes before the body,
        // which keeps the modulo from dividing by zero.
        for (int draw = 0; draw < 3 && chosen < 0 && m_dwDropZoneCount != 0; ++draw) {
            const uint32_t dz = static_cast<uint32_t>(plat::Rand()) % m_dwDropZoneCount;
            if ((m_aDropZoneFlags[dz] & kDropZoneOccupied) == 0) chosen = dz;
        }
        // After three misses the lowest free zone is taken, so placement fails only if all are
        // occupied. With five zones, 0 and 1 occupied, and draws 1, 0, 1, the scan picks zone 2.
        for (uint32_t dz = 0; dz < m_dwDropZoneCount && chosen < 0; ++dz)
            if ((m_aDropZoneFlags[dz] & kDropZoneOccupied) == 0) chosen = dz;
        if (chosen < 0) {
            ReportEngineFailure(7,
                                "CODING ERROR: failed to find an unallocated object drop-zone for "
                                "a randomly positioned object.");
            return false;
        }
        const uint32_t dz = static_cast<uint32_t>(chosen);
        m_aDropZoneFlags[dz] |= kDropZoneOccupied;
        if (RecordU32(n, objrec::kConsumable) != 0) m_aDropZoneFlags[dz] |= kDropZoneFruit;
        m_aStates[n].dropZone = static_cast<int32_t>(dz);
        DropZoneRecord record;
        // The zone's own picture choice replaces the one from the object's record;
        // ChooseNormalImage later clamps it to 1 to 3.
        if (g_PublicationData.GetDropZone(dz, &record)) m_aStates[n].choice = record.pictureChoice;
    }
    return true;
}

// Entries are counted up to the first one whose image number is 0, so anything after such a gap is
// ignored. The group number sits 20 bytes into each entry and is compared with s.group, so this
// must run again whenever the group changes.
void TCGameObjects::CountHoldingEntries(uint32_t object)
{
    GameObjectState& s = m_aStates[object];
    s.holdingCount = 0;
    while (s.holdingCount < kHoldingEntryCount &&
           RecordU32(object, objrec::kHoldingImages + s.holdingCount * objrec::kHoldingEntrySize) !=
               0)
        ++s.holdingCount;
    s.groupImages = 0;
    for (uint32_t i = 0; i < s.holdingCount; ++i)
        if (RecordU32(object, objrec::kHoldingImages + i * objrec::kHoldingEntrySize + 20) ==
            s.group)
            ++s.groupImages;
}

// Relies on holdingCount being up to date. With no entries the result is kNoGroup.
uint32_t TCGameObjects::SmallestHoldingGroup(uint32_t object) const
{
    uint32_t smallest = kNoGroup;
    for (uint32_t i = 0; i < m_aStates[object].holdingCount; ++i)
        smallest = std::min(smallest, RecordU32(object, objrec::kHoldingImages +
                                                            i * objrec::kHoldingEntrySize + 20));
    return smallest;
}

// Picks one of the three normal image entries, beginning with the preferred one and wrapping round
// until an entry names an existing image. The chosen image's number, transparency, colour and size
// are copied into the state.
bool TCGameObjects::ChooseNormalImage(uint32_t object)
{
    GameObjectState& s = m_aStates[object];
    // A choice of 0 becomes 1 and anything above 3 becomes 3. The clamped value is stored as the
    // preference, even if a different entry ends up being used.
    const uint32_t choice = std::clamp<uint32_t>(s.choice, 1, 3);
    s.choice = static_cast<uint8_t>(choice);
    for (uint32_t k = 0; k < 3; ++k) {
        // Choices count from 1 and entries from 0: choice 3 tries entries 2, 0, 1.
        const uint32_t entry = (choice - 1 + k) % 3;
        const uint32_t at = objrec::kNormalImages + entry * objrec::kNormalEntrySize;
        const uint32_t number = RecordU32(object, at);
        const ObjectImageRef* image = GetObjectImage(object, number);
        if (number == 0 || image == nullptr) continue;
        s.normalImage = number;
        s.normalTransparent = static_cast<uint8_t>(RecordU32(object, at + 4));
        const uint64_t colour = m_Layout.objects[object].record + at + 8;
        for (uint32_t i = 0; i < 4; ++i) s.normalColour[i] = ObjectsU8(m_aData, colour + i);
        s.normalKey = -1;
        s.normalWidth = image->width;
        s.normalHeight = image->height;
        return true;
    }
    char name[kObjectNameSize];
    RecordName(object, objrec::kLibraryName, name);
    ReportEngineFailure(7, "CODING ERROR: failed to find a normal image for game object '%s'.",
                        name);
    return false;
}

void TCGameObjects::EnumerateObjects() const
{
    EngineLog("\nEnumerating game objects...");
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        char name[kObjectNameSize];
        GetName(n, name);
        EngineLog("%lu\t->\t\"%s\"", static_cast<unsigned long>(n), name);
    }
    EngineLog("\n");
}

// Can be called in any state, including after a half-finished load. The on-demand pixels, file
// buffer, layout and states go together because image numbers and record offsets only make sense
// against the same file.
void TCGameObjects::Unload()
{
    DiscardSavedGameData();
    m_OnDemand.clear();
    m_aData.clear();
    // clear alone keeps the vector's capacity; this asks for the file's memory to be given back.
    m_aData.shrink_to_fit();
    m_Layout = ObjectsFileCheck{};
    m_aStates.clear();
    m_aDropZoneFlags.clear();
    m_pHeld.reset();
    m_nHeldObject = -1;
    for (WornSlot& slot : m_aWorn) slot = WornSlot{};
    for (PendingVariationChange& p : m_aPending) p = PendingVariationChange{};
    m_dwCount = m_dwMoveableCount = 0;
    m_dwInMemorySize = m_dwPixelArea = 0;
    m_bLoaded = false;
}

bool TCGameObjects::GetCount(uint32_t* count) const
{
    if (!m_bLoaded) return false;
    *count = m_dwCount;
    return true;
}

// Reads the name from the index table after the file header, 8 bytes into the object's entry, not
// from its record. On false, out is not written.
bool TCGameObjects::GetName(uint32_t object, char* out) const
{
    if (!m_bLoaded || object >= m_dwCount) return false;
    ObjectsName(m_aData, kObjectsHeaderSize + uint64_t{object} * kObjectIndexEntrySize + 8,
                kObjectNameSize, out);
    return true;
}

// A linear search that ignores case. If two objects share a name, the lower number wins; -1 means
// not found or not loaded.
int32_t TCGameObjects::FindObject(const char* name) const
{
    if (!m_bLoaded || name == nullptr) return -1;
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        char candidate[kObjectNameSize];
        GetName(n, candidate);
        if (plat::EqualsNoCase(candidate, name)) return static_cast<int32_t>(n);
    }
    return -1;
}

// Leaves info untouched when the name is unknown. Weight, usage count and consumable are read from
// the record, so they include changes made by SetProperty.
bool TCGameObjects::FindByName(const char* name, GameObjectInfo* info) const
{
    const int32_t found = FindObject(name);
    if (found < 0) return false;
    const uint32_t n = static_cast<uint32_t>(found);
    const GameObjectState& s = m_aStates[n];
    *info = GameObjectInfo{};
    info->moveable = s.moveable;
    info->wearable = s.wearable;
    info->weight = RecordU32(n, objrec::kWeight);
    info->usageCount = RecordU32(n, objrec::kUsageCount);
    info->consumable = RecordU32(n, objrec::kConsumable);
    // A fixed object has no zone number, so it is reported as being in a drop zone with dropZone
    // left at its default.
    if (s.moveable == 0) {
        info->inDropZone = 1;
        return true;
    }
    const uint32_t dropZone = static_cast<uint32_t>(s.dropZone);
    switch (s.state) {
        case kObjectInDropZone:
            info->inDropZone = 1;
            info->dropZone = dropZone;
            break;
        case kObjectHeld:
            info->held = 1;
            break;
        case kObjectStashed:
            info->onStatusBar = 1;
            break;
        case kObjectRemoved:
            info->removed = 1;
            break;
        case kObjectWorn:
            // A worn object also counts as being on the status bar, whereas a stashed one sets
            // only onStatusBar.
            info->onStatusBar = info->worn = 1;
            break;
        case kObjectInFruitDropZone:
            info->inFruitDropZone = 1;
            info->dropZone = dropZone;
            break;
        default:
            break;
    }
    return true;
}

// A free zone gives true with an empty string; false means a bad zone number, nothing loaded, or a
// zone flagged as occupied that no moveable object claims.
bool TCGameObjects::GetDropZoneOccupant(uint32_t dropZone, char* out) const
{
    if (!m_bLoaded || dropZone >= m_dwDropZoneCount) return false;
    out[0] = '\0';
    // The object count is tested first because, without an objects file, the flag table is empty
    // while the zone count may not be, and indexing it would read out of bounds.
    if (m_dwCount == 0 || (m_aDropZoneFlags[dropZone] & kDropZoneOccupied) == 0) return true;
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        if (m_aStates[n].moveable != 0 && m_aStates[n].dropZone == static_cast<int32_t>(dropZone))
            return GetName(n, out);
    }
    ReportEngineFailure(7,
                        "CODING ERROR: failed to get the number of the object that is using an "
                        "object drop-zone that is known to be in use.");
    return false;
}

// Writes into the loaded copy of the record, so the change lasts until Unload and never reaches
// the file. Weight is capped at kMaxWeight, the usage count is stored as given, and other property
// names return false.
bool TCGameObjects::SetProperty(const char* object, const char* property, uint32_t value)
{
    const int32_t n = FindObject(object);
    if (n < 0) return false;
    const uint64_t record = m_Layout.objects[static_cast<uint32_t>(n)].record;
    if (plat::EqualsNoCase(property, "weight"))
        return StoreObjectsU32(m_aData, record + objrec::kWeight, std::min(value, kMaxWeight));
    if (plat::EqualsNoCase(property, "usagecount"))
        return StoreObjectsU32(m_aData, record + objrec::kUsageCount, value);
    return false;
}

// Looks for the first entry that has the wanted kind and names the object's current variation,
// ignoring case.
bool TCGameObjects::FindTransitionAnimation(uint32_t object, uint32_t kind,
                                            ObjectTransitionAnimation* out) const
{
    if (!m_bLoaded || object >= m_dwCount) return false;
    const uint32_t count = RecordU32(object, objrec::kTransitionCount);
    // The list offset in the record counts from the start of that record, not from the start of
    // the file.
    const uint64_t list =
        m_Layout.objects[object].record + RecordU32(object, objrec::kTransitionList);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entry = list + uint64_t{i} * kObjectTransitionSize;
        char variation[kObjectNameSize];
        ObjectsName(m_aData, entry + objtrans::kVariation, kObjectNameSize, variation);
        if (ObjectsU32(m_aData, entry + objtrans::kKind) != kind ||
            !plat::EqualsNoCase(variation, m_aStates[object].variation))
            continue;
        char name[kObjectPathSize];
        char path[kObjectPathSize];
        ObjectsName(m_aData, entry + objtrans::kAnimation, kObjectPathSize, name);
        // The first matching entry decides: if its animation file can't be found, the search ends
        // without trying later entries and out stays unchanged.
        if (!ResolveTimeFilePath(name, path, sizeof path) || FileExists(path) == 0) return false;
        out->animationPath = path;
        out->soundPath.clear();
        ObjectsName(m_aData, entry + objtrans::kSound, kObjectPathSize, name);
        // Sound is optional. An empty name or a missing file leaves soundPath empty, and the
        // transition still succeeds.
        if (name[0] != '\0' && ResolveTimeFilePath(name, path, sizeof path) &&
            FileExists(path) != 0)
            out->soundPath = path;
        // Stored as unsigned but meant as signed: 0xFFFFFFF6 becomes -10.
        out->x = static_cast<int32_t>(ObjectsU32(m_aData, entry + objtrans::kX));
        out->y = static_cast<int32_t>(ObjectsU32(m_aData, entry + objtrans::kY));
        out->playMode = ObjectsU32(m_aData, entry + objtrans::kPlayMode);
        out->frameDelay = ObjectsU32(m_aData, entry + objtrans::kFrameDelay);
        return true;
    }
    return false;
}

// Reads one image's pixels into the cache that ImagePixels uses when onDemand is set. Inline
// images are refused because their pixels are already in the buffer, and so is a file with an
// in-memory size of 0. An image already cached returns true without touching the file.
bool TCGameObjects::LoadObjectImage(uint32_t object, uint32_t number)
{
    const ObjectImageRef* image = GetObjectImage(object, number);
    if (image == nullptr || image->IsInline() || m_dwInMemorySize == 0) return false;
    const auto key = std::make_pair(object, number);
    if (m_OnDemand.count(key) != 0) return true;
    FileCloser file{EngineOpenFile(m_szPath, "rb")};
    if (file.file == nullptr) {
        ReportEngineFailure(1, "Failed to open Objects data file '%s' for reading.", m_szPath);
        return false;
    }
    std::vector<uint8_t> pixels;
    // On-demand pixels follow the in-memory part of the file: with an in-memory size of 1000 and a
    // pixel offset of 200, reading starts at byte 1200. The sum is made in 64 bits so it can't
    // wrap.
    if (!ReadFileRangeReported(file.file, uint64_t{m_dwInMemorySize} + image->pixelOffset,
                               image->Size(), pixels,
                               "Failed to failed to allocate the %lu bytes needed to hold a "
                               "dynamically loaded object holding or wearing image.",
                               "Failed to read from Objects data file '%s'.", m_szPath))
        return false;
    // Stored only after a complete read, so a failed one leaves no entry and can be tried again.
    m_OnDemand[key] = std::move(pixels);
    return true;
}

// A negative number drops the whole cache, otherwise just the images of that object. Pixel
// pointers obtained from the dropped entries are invalid afterwards.
void TCGameObjects::FreeOnDemandPixels(int32_t object)
{
    if (object < 0) {
        m_OnDemand.clear();
        return;
    }
    const uint32_t n = static_cast<uint32_t>(object);
    std::erase_if(m_OnDemand, [n](const auto& entry) { return entry.first.first == n; });
}

// Image numbers start at 1 and 0 means none. With five images, number 5 gives index 4 and number 6
// gives null.
const ObjectImageRef* TCGameObjects::GetObjectImage(uint32_t object, uint32_t number) const
{
    if (object >= m_Layout.objects.size() || number == 0) return nullptr;
    const std::vector<ObjectImageRef>& images = m_Layout.objects[object].images;
    return number <= images.size() ? &images[number - 1] : nullptr;
}

// An unknown object reads as 0, which callers can't tell apart from a stored 0.
uint32_t TCGameObjects::RecordU32(uint32_t object, uint32_t offset) const
{
    if (object >= m_Layout.objects.size()) return 0;
    return ObjectsU32(m_aData, m_Layout.objects[object].record + offset);
}

void TCGameObjects::RecordName(uint32_t object, uint32_t offset, char* out) const
{
    out[0] = '\0';
    if (object < m_Layout.objects.size())
        ObjectsName(m_aData, m_Layout.objects[object].record + offset, kObjectNameSize, out);
}

// Finds pixels in one of three places: right after the image's own entry when inline, in the
// buffer's pixel area, or in the on-demand cache. The result is null if LoadObjectImage has not
// yet filled the cache for this image.
const uint8_t* TCGameObjects::ImagePixels(uint32_t object, uint32_t number, bool onDemand) const
{
    const ObjectImageRef* image = GetObjectImage(object, number);
    if (image == nullptr) return nullptr;
    if (image->IsInline()) return m_aData.data() + image->entry + kObjectImageEntrySize;
    if (!onDemand) {
        // The check vouched for the images the file's records name in the pixel area; a
        // number written later (a variation, a replaced picture) is measured again here.
        const uint64_t at = uint64_t{m_dwPixelArea} + image->pixelOffset;
        // The first test keeps the subtraction from wrapping. With a 1000-byte buffer and pixels
        // at 900, an image of 150 bytes is refused because only 100 remain.
        if (at > m_aData.size() || image->Size() > m_aData.size() - at) return nullptr;
        return m_aData.data() + at;
    }
    const auto found = m_OnDemand.find(std::make_pair(object, number));
    return found != m_OnDemand.end() ? found->second.data() : nullptr;
}

uint8_t* TCGameObjects::MutableImagePixels(uint32_t object, uint32_t number, bool onDemand)
{
    // Both places the pixels can be (the in-memory part, the on-demand buffers) are ours.
    return const_cast<uint8_t*>(std::as_const(*this).ImagePixels(object, number, onDemand));
}

// The pointer refers into m_aStates and must not be kept across Unload.
GameObjectState* TCGameObjects::StateOf(uint32_t object)
{
    return object < m_aStates.size() ? &m_aStates[object] : nullptr;
}

const GameObjectState* TCGameObjects::StateOf(uint32_t object) const
{
    return object < m_aStates.size() ? &m_aStates[object] : nullptr;
}

// An unknown zone gives 0, the same answer as a zone with no flags set.
uint8_t TCGameObjects::DropZoneFlags(uint32_t dropZone) const
{
    return dropZone < m_aDropZoneFlags.size() ? m_aDropZoneFlags[dropZone] : 0;
}

// Replaces the whole byte, so a caller that wants to change one flag must start from DropZoneFlags
// to keep the others. Unknown zones are ignored.
void TCGameObjects::SetDropZoneFlags(uint32_t dropZone, uint8_t flags)
{
    if (dropZone < m_aDropZoneFlags.size()) m_aDropZoneFlags[dropZone] = flags;
}

// Moves filled slots to the front, highest order first, and empty ones to the end. Slots holding
// nothing, object 4 with order 1 and object 7 with order 3 become 7, 4, empty.
void TCGameObjects::SortWornSlots()
{
    std::stable_sort(std::begin(m_aWorn), std::end(m_aWorn),
                     [](const WornSlot& a, const WornSlot& b) {
                         if ((a.object >= 0) != (b.object >= 0)) return a.object >= 0;
                         // Two empty slots compare as equal, as the sort requires of its ordering;
                         // slots with the same order keep their relative places.
                         return a.object >= 0 && a.order > b.order;
                     });
}
