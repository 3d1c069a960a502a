// Changing objects' pictures at run time: one named image of an object copied into another
// object's image, and a variation change that swaps an object's whole picture set.
#include <algorithm>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/display/display_manager.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/object_surfaces.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/tc_page.h"
#include "platform/base/ascii.h"

namespace {

// Byte offset of the group number inside a holding entry; the image number stands at the entry's
// start.
constexpr uint32_t kHoldingGroupField = 20;

TCPage* MainPage()
{
    return g_ObjectsWindowHooks.mainPage != nullptr ? g_ObjectsWindowHooks.mainPage() : nullptr;
}

plat::Surface* PageSurface()
{
    return g_ObjectsWindowHooks.pageSurface != nullptr ? g_ObjectsWindowHooks.pageSurface()
                                                       : nullptr;
}

bool PageDisplayed()
{
    TCPage* page = MainPage();
    return page != nullptr && page->IsDisplayed();
}

void Compose()
{
    if (g_ObjectsWindowHooks.compose != nullptr) g_ObjectsWindowHooks.compose();
}

// With no hook installed the window counts as not shown, and ReplaceImage then updates pixels and
// surfaces without composing.
bool WindowShown()
{
    return g_ObjectsWindowHooks.windowShown != nullptr && g_ObjectsWindowHooks.windowShown();
}

// A missing hook counts the other way here: without capture or panning hooks the view is taken to
// be still.
bool Still()
{
    return (g_ObjectsWindowHooks.captureMode == nullptr || !g_ObjectsWindowHooks.captureMode()) &&
           (g_ObjectsWindowHooks.panningWithVelocity == nullptr ||
            !g_ObjectsWindowHooks.panningWithVelocity());
}

// The image kinds that control function 49 can replace.
enum class ImageKind { kNormal1, kNormal2, kNormal3, kIcon, kWornIcon, kHolding, kWearing };

// Leaves *kind unset when no name matches, so it may be read only after a true result. Case is
// ignored.
bool ParseKind(const char* text, ImageKind* kind)
{
    static constexpr struct {
        const char* name;
        ImageKind kind;
    } kKinds[] = {{"normal1", ImageKind::kNormal1}, {"normal2", ImageKind::kNormal2},
                  {"normal3", ImageKind::kNormal3}, {"icon", ImageKind::kIcon},
                  {"icon1", ImageKind::kWornIcon},  {"holding", ImageKind::kHolding},
                  {"wearing", ImageKind::kWearing}};
    for (const auto& k : kKinds) {
        if (plat::EqualsNoCase(text, k.name)) {
            *kind = k.kind;
            return true;
        }
    }
    return false;
}

// Lets each exit of ReplaceImage store its code and return in one statement; kReplaceOk alone
// gives true.
bool Finish(uint32_t code, uint32_t* result)
{
    *result = code;
    return code == kReplaceOk;
}

}  // namespace

// Runs in two halves. Steps 1 to 6 only look things up and check them, so a refusal there leaves
// the pictures as they were. Steps 7 and 8 then overwrite the target's pixels in place, under the
// image number it already has, and step 9 refreshes the surfaces that hold a copy of the old
// pixels. The source object is only read. `group` and `index` matter for the holding kind alone,
// and `result` must not be null.
bool TCGameObjects::ReplaceImage(const char* source, const char* imageName, const char* target,
                                 const char* kindName, uint32_t index, uint32_t group, int32_t x,
                                 int32_t y, uint32_t* result)
{
    // 1.
    if (!m_bLoaded || m_dwCount == 0) return Finish(kReplaceNoObject, result);
    const int32_t from = FindObject(source);
    const int32_t to = FindObject(target);
    if (from < 0 || to < 0) return Finish(kReplaceNoObject, result);
    const uint32_t src = static_cast<uint32_t>(from);
    const uint32_t dst = static_cast<uint32_t>(to);
    if (m_aStates[src].moveable == 0 || m_aStates[dst].moveable == 0 ||
        RecordU32(src, objrec::kVariationCount) != 0 ||
        RecordU32(dst, objrec::kVariationCount) != 0)
        return Finish(kReplaceRefused, result);

    // 2.
    ImageKind kind;
    if (!ParseKind(kindName, &kind)) return Finish(kReplaceRefused, result);
    if ((kind == ImageKind::kWornIcon || kind == ImageKind::kWearing) &&
        m_aStates[dst].wearable == 0)
        return Finish(kReplaceRefused, result);

    // 3.
    uint32_t named = 0;
    // An entry is an image number followed by a name. Number 0 marks an entry without an image,
    // which is passed over even if its name matches; the first usable match ends the loop.
    for (uint32_t i = 0; i < kNamedImageCount && named == 0; ++i) {
        const uint32_t at = objrec::kNamedImages + i * objrec::kNamedEntrySize;
        char name[kObjectNameSize];
        RecordName(src, at + 4, name);
        const uint32_t number = RecordU32(src, at);
        if (number != 0 && plat::EqualsNoCase(name, imageName)) named = number;
    }
    if (named == 0) return Finish(kReplaceNoNamedImage, result);

    // 4, 5.
    uint32_t number = 0;
    // One past the last valid entry, standing for "none chosen" until the holding case finds one.
    uint32_t holdingEntry = kHoldingEntryCount;
    switch (kind) {
        case ImageKind::kNormal1:
        case ImageKind::kNormal2:
        case ImageKind::kNormal3: {
            // Gives 0, 1 or 2, which relies on the three normal kinds being consecutive in
            // ImageKind. Step 9 also needs them to come first, since it tests for them with <=.
            const uint32_t k =
                static_cast<uint32_t>(kind) - static_cast<uint32_t>(ImageKind::kNormal1);
            number = RecordU32(dst, objrec::kNormalImages + k * objrec::kNormalEntrySize);
            break;
        }
        case ImageKind::kIcon:
            number = RecordU32(dst, objrec::kIcon);
            break;
        case ImageKind::kWornIcon:
            number = RecordU32(dst, objrec::kWornIcon);
            break;
        case ImageKind::kWearing:
            number = RecordU32(dst, objrec::kWearingImage);
            break;
        case ImageKind::kHolding: {
            uint32_t seen = 0;
            for (uint32_t i = 0; i < m_aStates[dst].holdingCount; ++i) {
                const uint32_t at = objrec::kHoldingImages + i * objrec::kHoldingEntrySize;
                if (RecordU32(dst, at + kHoldingGroupField) != group) continue;
                // `index` counts only entries of the asked group. With groups 1, 2, 1, 2, group 2
                // and index 1 choose entry 3.
                if (seen++ == index) holdingEntry = i;
            }
            if (seen <= index) return Finish(kReplaceRefused, result);
            if (holdingEntry >= kHoldingEntryCount) return Finish(kReplaceFailed, result);
            number =
                RecordU32(dst, objrec::kHoldingImages + holdingEntry * objrec::kHoldingEntrySize);
            break;
        }
    }
    // The target has no image of this kind, so there are no pixels to overwrite.
    if (number == 0) return Finish(kReplaceRefused, result);
    const ObjectImageRef* from_image = GetObjectImage(src, named);
    const ObjectImageRef* to_image = GetObjectImage(dst, number);
    if (from_image == nullptr || to_image == nullptr) return Finish(kReplaceFailed, result);

    // 6. The source must lie wholly inside the target; a negative place would write before it.
    if (x < 0 || y < 0 || int64_t{from_image->width} + x > to_image->width ||
        int64_t{from_image->height} + y > to_image->height)
        return Finish(kReplaceRefused, result);

    // 7.
    const bool onDemand = kind == ImageKind::kHolding || kind == ImageKind::kWearing;
    uint8_t* to_pixels = MutableImagePixels(dst, number, onDemand);
    if (to_pixels == nullptr) return Finish(kReplaceNotInMemory, result);
    const uint8_t* from_pixels = ImagePixels(src, named, false);
    if (from_pixels == nullptr) return Finish(kReplaceFailed, result);

    // 8. Rows are stored bottom-up; y counts from the top.
    const uint64_t firstRow = uint64_t{to_image->height} - from_image->height - uint64_t(y);
    for (uint64_t r = 0; r < from_image->height; ++r)
        std::memcpy(to_pixels + (firstRow + r) * to_image->bytesPerRow + uint64_t(x),
                    from_pixels + r * from_image->bytesPerRow, from_image->width);

    // 9. What shows the target.
    GameObjectState& s = m_aStates[dst];
    // Only a target whose current normal image is the one just overwritten needs redrawing. Its
    // surface is refilled between the two DrawOnPage calls, so the second one draws the new
    // pixels.
    if (kind <= ImageKind::kNormal3 && s.normalImage == number && s.normal != nullptr &&
        s.normalSave != nullptr && !s.normal->IsLost() && !s.normalSave->IsLost()) {
        plat::Surface* page = PageSurface();
        DrawOnPage(page, 0, dst);
        CopyImageInto(dst, number, false, s.normal.get());
        DrawOnPage(page, 1, dst);
        if (WindowShown()) {
            Compose();
            PresentFrame(true);
        }
    }
    // The icon matters to the bar only while the object is stashed, and the worn icon only while
    // it is worn.
    if ((kind == ImageKind::kIcon && s.state == kObjectStashed) ||
        (kind == ImageKind::kWornIcon && s.state == kObjectWorn))
        g_ObjectsStatusBar.OnObjectImageUpdate(static_cast<uint32_t>(to));
    plat::Surface* shown = nullptr;
    // The held surface is refreshed only if it was made from the same holding entry; another entry
    // of the same object has its own image number.
    if (kind == ImageKind::kHolding && m_nHeldObject == to && m_dwHoldingIndex == holdingEntry)
        shown = m_pHeld.get();
    if (kind == ImageKind::kWearing && s.state == kObjectWorn)
        for (WornSlot& slot : m_aWorn)
            if (slot.object == to) shown = slot.surface.get();
    if (shown != nullptr && !shown->IsLost()) {
        CopyImageInto(dst, number, true, shown);
        // While capturing or panning with velocity, composing is left out here; the surface
        // already has the new pixels for a later compose.
        if (WindowShown() && Still()) {
            Compose();
            PresentFrame(true);
        }
    }
    return Finish(kReplaceOk, result);
}

// Returns the entry's absolute offset in m_aData, or 0 for none. The list offset is relative to
// the object's record and is not 0 past the first check, so 0 cannot be mistaken for an entry.
uint64_t TCGameObjects::FindVariationEntry(uint32_t object, const char* variationName) const
{
    const uint32_t variations = RecordU32(object, objrec::kVariationCount);
    const uint32_t listOffset = RecordU32(object, objrec::kVariationList);
    if (variations == 0 || listOffset == 0) return 0;
    const uint64_t record = m_Layout.objects[object].record;
    for (uint32_t v = 0; v < variations; ++v) {
        const uint64_t at = record + listOffset + uint64_t{v} * kObjectVariationSize;
        char name[kObjectNameSize];
        ObjectsName(m_aData, at + objrec::kVariationName, kObjectNameSize, name);
        if (plat::EqualsNoCase(name, variationName)) return at;
    }
    return 0;
}

// Overwrites the object's record with the variation's fields, then rebuilds what its present state
// shows. A `group` of -1 keeps the current holding group, -2 takes the smallest, and other values
// ask for that group. `recordOnly` stops after the record, name and entry count, leaving surfaces
// and s.group alone; `present` decides whether the result is put on the screen at once. False from
// step 6 comes after the record has changed, and nothing is rolled back.
bool TCGameObjects::ChangeVariation(const char* objectName, const char* variationName,
                                    int32_t group, bool recordOnly, bool present)
{
    // 1.
    if (!m_bLoaded || m_dwCount == 0) return false;
    const int32_t found = FindObject(objectName);
    if (found < 0) return false;
    const uint32_t object = static_cast<uint32_t>(found);
    const uint64_t entry = FindVariationEntry(object, variationName);
    if (entry == 0) {
        EngineLog("'TCGameObjects::ChangeVariation': object '%s' has no variation '%s'.",
                  objectName, variationName);
        return false;
    }
    const uint64_t record = m_Layout.objects[object].record;
    GameObjectState& s = m_aStates[object];
    // Copied out before the record is overwritten, and in the file's own spelling rather than the
    // caller's.
    char chosen[kObjectNameSize];
    ObjectsName(m_aData, entry + objrec::kVariationName, kObjectNameSize, chosen);
    // Already in this variation: success with nothing redrawn, and a different `group` is not
    // applied.
    if (plat::EqualsNoCase(chosen, s.variation)) return true;

    // 2.
    bool wasOnPage = false;
    uint32_t wanted = s.group;
    if (!recordOnly) {
        plat::Surface* surface = PageDisplayed() ? PageSurface() : nullptr;
        // The old picture must be dealt with on the page while its surfaces still exist, because
        // the resets below free them. wasOnPage keeps the fact that there were some, which step 6
        // could no longer tell.
        if (s.normal != nullptr || s.home != nullptr) {
            if (surface != nullptr) DrawOnPage(surface, 0, object);
            wasOnPage = true;
        }
        s.normal.reset();
        s.normalSave.reset();
        s.home.reset();
        s.homeSave.reset();
        if (group != -1) wanted = static_cast<uint32_t>(group);
        FreeOnDemandPixels(found);
    }

    // 3. Both ranges were checked at load; they may not overlap in a well-made file.
    std::memmove(m_aData.data() + record + objrec::kVariedFields, m_aData.data() + entry,
                 objrec::kVariedSize);
    std::memmove(m_aData.data() + record + objrec::kHomeImageName,
                 m_aData.data() + entry + objrec::kVariationHomeName, kObjectNameSize);
    std::memcpy(s.variation, chosen, kObjectNameSize);
    // The group search in step 5 runs over s.holdingCount, which must describe the new entries by
    // then.
    CountHoldingEntries(object);

    // 4.
    if (recordOnly) return true;

    // 5. The group asked for when the new set has it, else its smallest.
    auto groupOf = [&](uint32_t i) {
        return RecordU32(
            object, objrec::kHoldingImages + i * objrec::kHoldingEntrySize + kHoldingGroupField);
    };
    bool has = false;
    for (uint32_t i = 0; i < s.holdingCount; ++i)
        has = has || (group != -2 && groupOf(i) == wanted);
    // If the new entries have groups 3 and 5, a wanted 5 is kept, while a wanted 4 falls back to
    // 3.
    s.group = has ? wanted : SmallestHoldingGroup(object);
    CountHoldingEntries(object);

    // 6.
    const bool displayed = PageDisplayed();
    switch (s.state) {
        case kObjectInDropZone: {
            if (!ChooseNormalImage(object)) return false;
            TCPage* page = MainPage();
            DropZoneRecord dropZone;
            // Home images are rebuilt only for an object that had page surfaces before and whose
            // page and drop-zone are still available. Otherwise just the normal image is chosen.
            if (wasOnPage && page != nullptr && page->IsLoaded() && s.dropZone >= 0 &&
                g_PublicationData.GetDropZone(static_cast<uint32_t>(s.dropZone), &dropZone)) {
                if (!SetupHomeImages(object, *page, dropZone)) return false;
                // On a page that is loaded but not displayed the surfaces are made ready without
                // being drawn.
                if (displayed) {
                    DrawOnPage(PageSurface(), 1, object);
                    Compose();
                    if (present) PresentFrame(true);
                }
            }
            break;
        }
        case kObjectHeld:
            // Has to follow step 5, so that the group is settled before the holding picture is set
            // up.
            if (!SetupHoldingImage(object)) return false;
            if (displayed) Compose();
            if (present) PresentFrame(true);
            break;
        case kObjectStashed:
            if (!ChangeBarIcon(object, objrec::kIcon)) return false;
            if (displayed && present) PresentFrame(true);
            break;
        case kObjectWorn: {
            uint32_t slot = 0;
            while (slot < kMaxWornObjects && m_aWorn[slot].object != found) ++slot;
            // A worn object without a slot has no surface to replace, and its bar icon is left as
            // it was.
            if (slot == kMaxWornObjects) return false;
            m_aWorn[slot].surface.reset();
            if (!SetupWearingImage(object, slot)) return false;
            // Sorting may move the object, so `slot` must not be used to reach it after this call.
            SortWornSlots();
            if (!ChangeBarIcon(object, objrec::kWornIcon)) return false;
            if (displayed) Compose();
            if (present) PresentFrame(true);
            break;
        }
        // In other states there is no picture to rebuild; the new record, name and group are the
        // whole change.
        default:
            break;
    }
    return true;
}
