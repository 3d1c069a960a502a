// The objects' pictures: drop-zone pictures painted into the main page (with save-unders so
// that erasing is one blit), the held and worn pictures drawn over the view, the fruit's page
// area, the holding animation, and the surfaces' release, restore and the held page.
#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/base/engine_log.h"
#include "engine/base/result_text.h"
#include "engine/display/display_manager.h"
#include "engine/display/palette_query.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/object_surfaces.h"
#include "engine/pages/tc_page.h"
#include "platform/base/tick.h"

namespace {

// Byte offsets inside a holding entry and the wearing record, which share a layout: image number
// at 0, x at 4, y at 8, transparency flag at 12, colour at 16. The word at 20 is the animation
// group in a holding entry and the drawing-order key in the wearing record.
constexpr uint32_t kHoldingGroupField = 20;
constexpr uint32_t kWearingOrderField = 20;

TCPage* MainPage()
{
    return g_ObjectsWindowHooks.mainPage != nullptr ? g_ObjectsWindowHooks.mainPage() : nullptr;
}

bool WindowShown()
{
    return g_ObjectsWindowHooks.windowShown != nullptr && g_ObjectsWindowHooks.windowShown();
}

bool PanningWithVelocity()
{
    return g_ObjectsWindowHooks.panningWithVelocity != nullptr &&
           g_ObjectsWindowHooks.panningWithVelocity();
}

bool CaptureMode()
{
    return g_ObjectsWindowHooks.captureMode != nullptr && g_ObjectsWindowHooks.captureMode();
}

// Reports a surface that could not be made, with what it was for.
SurfacePtr MakeSurface(uint32_t width, uint32_t height, const char* format)
{
    plat::GfxResult result = 0;
    SurfacePtr surface = CreateObjectSurface(width, height, &result);
    // `format` has to take two %lu and one %s in this order; the casts make the sizes match %lu.
    // The failure is reported here, so callers just pass the null on as false.
    if (surface == nullptr)
        ReportEngineFailure(6, format, static_cast<unsigned long>(width),
                            static_cast<unsigned long>(height), DirectDrawErrorText(result));
    return surface;
}

constexpr char kSaveUnderFailure[] =
    "Failed to allocate DirectDraw surface of size %lu x %lu.  DD error = %s";

// The drop-zone's object-name pattern: p5 to p8 of its action, NUL-terminated.
void DropZonePattern(const PageAction& action, char (&out)[17])
{
    // Unpacks four 32-bit words, low byte first: character 5 is bits 8 to 15 of p[5], and a word
    // 0x00434241 gives "ABC" and a NUL. A pattern that fills all 16 bytes has no NUL of its own,
    // hence the 17th.
    for (uint32_t i = 0; i < 16; ++i)
        out[i] = static_cast<char>(action.p[4 + i / 4] >> (8 * (i % 4)));
    out[16] = '\0';
}

}  // namespace

// The record stores blue in the low byte, then green, then red, while the palette query takes red
// first: 0x00FF8000 is looked up as red 255, green 128, blue 0.
int32_t TCGameObjects::TransparentKey(uint32_t object, uint32_t colourOffset) const
{
    const uint32_t bgr = RecordU32(object, colourOffset);
    uint8_t index = 0;
    if (!FindPictureColour(static_cast<uint8_t>(bgr >> 16), static_cast<uint8_t>(bgr >> 8),
                           static_cast<uint8_t>(bgr), &index))
        return -1;
    return index;
}

// Returns false with the surface untouched when the object has no such image or its pixels are not
// in memory. Holding and wearing images pass `onDemand` true and have to be loaded beforehand,
// since nothing is loaded here.
bool TCGameObjects::CopyImageInto(uint32_t object, uint32_t number, bool onDemand,
                                  plat::Surface* surface)
{
    const ObjectImageRef* image = GetObjectImage(object, number);
    const uint8_t* pixels = ImagePixels(object, number, onDemand);
    return image != nullptr && pixels != nullptr && CopyImageRows(pixels, *image, surface);
}

// The surfaces in heldPage are left alone, so a page can be set up or cleared while those of the
// held page wait. An object number without a state is ignored.
void TCGameObjects::ReleasePageSurfaces(uint32_t object)
{
    GameObjectState* s = StateOf(object);
    if (s == nullptr) return;
    s->normal.reset();
    s->normalSave.reset();
    s->home.reset();
    s->homeSave.reset();
    s->fruitSave.reset();
}

// Concealment ends with the picture it applied to, so the next held picture starts visible.
// m_nHeldObject is not changed: the object can be in the hand without a picture.
void TCGameObjects::ReleaseHeldPicture()
{
    m_pHeld.reset();
    m_bHeldConcealed = false;
}

// Works in two passes: first the moveable objects lose the pictures of the previous page, then
// those lying on this page get new ones. The first pass also drops fruit save-unders, so
// SetupFruitObjectImage has to run after this method, not before it.
bool TCGameObjects::SetupForPage(TCPage& page)
{
    if (!m_bLoaded) return false;
    if (m_dwCount == 0) return true;
    uint32_t pageNumber = 0;
    page.GetPageNumber(&pageNumber);
    for (uint32_t n = 0; n < m_dwCount; ++n)
        if (m_aStates[n].moveable != 0) ReleasePageSurfaces(n);
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        const GameObjectState& s = m_aStates[n];
        if (s.moveable == 0 || s.dropZone < 0 ||
            (s.state != kObjectInDropZone && s.state != kObjectInFruitDropZone))
            continue;
        DropZoneRecord dropZone;
        if (!g_PublicationData.GetDropZone(static_cast<uint32_t>(s.dropZone), &dropZone) ||
            dropZone.page != pageNumber || dropZone.hotspot >= page.GetHotspotCount())
            continue;
        // Only an ordinary drop-zone gets its picture here; an object in a fruit drop-zone just
        // has its hotspot switched. A picture that cannot be made ends the whole setup, before the
        // hotspot of that object is switched and before later objects are looked at.
        if (s.state == kObjectInDropZone && !SetupHomeImages(n, page, dropZone)) return false;
        page.SetHotspotStateByIndex(dropZone.hotspot, 1);
    }
    return true;
}

// Leaves the object with one pair of picture and save-under, either home or normal. Both pairs are
// cleared first because DrawOneOnPage looks at the normal pair first, and a leftover one would
// hide the home picture.
bool TCGameObjects::SetupHomeImages(uint32_t object, TCPage& page, const DropZoneRecord& dropZone)
{
    GameObjectState* s = StateOf(object);
    if (s == nullptr) return false;
    s->normal.reset();
    s->normalSave.reset();
    s->home.reset();
    s->homeSave.reset();

    // 1. At home: the record names a page image and the drop-zone's action names the object.
    char home[kObjectNameSize];
    char name[kObjectNameSize];
    RecordName(object, objrec::kHomeImageName, home);
    GetName(object, name);
    bool atHome = false;
    PageAction action;
    // GetHotspotInfo fills `action`, so it has to stand before the verb test. Verb 13 is the
    // pick-up action, whose parameters hold the name pattern of the object the zone belongs to; an
    // empty pattern does not count as a home.
    if (home[0] != '\0' &&
        page.GetHotspotInfo(dropZone.hotspot, nullptr, nullptr, &action, nullptr) &&
        action.verb == 13) {
        char pattern[17];
        DropZonePattern(action, pattern);
        atHome = pattern[0] != '\0' && ObjectNameMatches(pattern, name);
    }

    // 2.
    uint32_t width = 0;
    uint32_t height = 0;
    bool transparent = false;
    uint32_t colour = 0;
    // A page image whose size cannot be had is reported, but the object then falls back to its
    // normal picture. Once the size is known, a failure to make or paint the home surface fails
    // the method instead.
    if (atHome && !page.GetImageOrnamentSize(home, &width, &height, &transparent, &colour)) {
        ReportEngineFailure(18,
                            "Failed to get size of page image '%s', which is specified as the "
                            "'home' drop-zone image for object '%s'.",
                            home, name);
        atHome = false;
    }
    if (atHome) {
        s->home = MakeSurface(width, height,
                              "Failed to allocate DirectDraw surface of size %lu x %lu (needed to "
                              "store a 'home' image of a moveable game object).  DD error = %s");
        if (s->home == nullptr) return false;
        uint32_t painted = 0;
        if (!page.PaintNamedImage(home, plat::Point{0, 0}, s->home.get(), false, &colour, &painted,
                                  &painted, 0xFFFFFFFF)) {
            ReportEngineFailure(7,
                                "Failed to get draw page image '%s', which is specified as the "
                                "'home' drop-zone image for object '%s'.",
                                home, name);
            s->home.reset();
            return false;
        }
        uint8_t key = 0;
        // Reset first, so that a key from an earlier page cannot survive a failed lookup.
        // homeTransparent then follows the key: a transparent image whose colour is not found in
        // the palette is drawn opaque.
        s->homeKey = -1;
        if (transparent &&
            FindPictureColour(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                              static_cast<uint8_t>(colour), &key))
            s->homeKey = key;
        s->homeTransparent = s->homeKey >= 0 ? 1 : 0;
        s->homeWidth = width;
        s->homeHeight = height;
        // The save-under has the picture's own size, so one source rectangle addresses the same
        // pixels in both, also when the picture is clipped.
        s->homeSave = MakeSurface(width, height, kSaveUnderFailure);
        return s->homeSave != nullptr;
    }

    // 3. The normal picture.
    s->normal = MakeSurface(s->normalWidth, s->normalHeight,
                            "Failed to allocate DirectDraw surface of size %lu x %lu (needed to "
                            "store a 'normal' image of a moveable game object).  DD error = %s");
    if (s->normal == nullptr) return false;
    CopyImageInto(object, s->normalImage, false, s->normal.get());
    // The key is looked up once and kept for later pages. If the palette lacks the colour, the
    // transparency flag itself is cleared and the picture is drawn opaque from then on.
    // normalColour is stored blue, green, red, hence the indices 2, 1, 0.
    if (s->normalTransparent != 0 && s->normalKey < 0) {
        uint8_t key = 0;
        if (FindPictureColour(s->normalColour[2], s->normalColour[1], s->normalColour[0], &key))
            s->normalKey = key;
        else
            s->normalTransparent = 0;
    }
    s->normalSave = MakeSurface(s->normalWidth, s->normalHeight, kSaveUnderFailure);
    return s->normalSave != nullptr;
}

// A null surface or an empty object list counts as success; only an unloaded model gives false. An
// object number at or above the count falls through to the loop over all objects.
bool TCGameObjects::DrawOnPage(plat::Surface* surface, uint32_t mode, uint32_t object)
{
    if (!m_bLoaded) return false;
    if (m_dwCount == 0 || surface == nullptr) return true;
    if (object < m_dwCount) return DrawOneOnPage(object, surface, mode);
    for (uint32_t n = 0; n < m_dwCount; ++n) DrawOneOnPage(n, surface, mode);
    return true;
}

// The place is worked out anew from s.dropZone on each call. An object that moves therefore has to
// be erased while dropZone still names the old zone, or its save-under lands in the wrong spot.
bool TCGameObjects::DrawOneOnPage(uint32_t object, plat::Surface* surface, uint32_t mode)
{
    GameObjectState& s = m_aStates[object];
    plat::Surface* picture = nullptr;
    plat::Surface* save = nullptr;
    std::optional<uint8_t> key;
    if (s.normal != nullptr && s.normalSave != nullptr) {
        picture = s.normal.get();
        save = s.normalSave.get();
        if (s.normalTransparent != 0 && s.normalKey >= 0) key = static_cast<uint8_t>(s.normalKey);
    } else if (s.home != nullptr && s.homeSave != nullptr) {
        picture = s.home.get();
        save = s.homeSave.get();
        if (s.homeTransparent != 0 && s.homeKey >= 0) key = static_cast<uint8_t>(s.homeKey);
    } else {
        return true;
    }
    TCPage* page = MainPage();
    DropZoneRecord dropZone;
    plat::Rect spot{};
    uint32_t pageNumber = 0;
    // An object that does not lie on the main window's page has nothing to draw or erase here,
    // which is no failure.
    if (page == nullptr || s.dropZone < 0 || !page->GetPageNumber(&pageNumber) ||
        !g_PublicationData.GetDropZone(static_cast<uint32_t>(s.dropZone), &dropZone) ||
        dropZone.page != pageNumber ||
        !page->GetHotspotInfo(dropZone.hotspot, &spot, nullptr, nullptr, nullptr))
        return true;
    // The hotspot's right and bottom edges are inclusive: left 10 and right 19 become 10 and 20,
    // so that right minus left is the true width of 10. SetDropZoneRect below gets the inclusive
    // edges back.
    ++spot.right;  // exclusive from here
    ++spot.bottom;

    const DropZonePlacement place = PlaceInDropZone(spot, picture->Width(), picture->Height());
    plat::Rect source = place.source;
    plat::Point at = place.at;
    // Clipping moves `at` and `source` together, so both the drawing and the erasing branch touch
    // only pixels on the surface. With nothing left to show, the hotspot's rectangle stays as it
    // is too.
    if (!ClipToSurface(*surface, at, source)) return true;
    // Erasing relies on an earlier drawing having filled the save-under at this same place.
    if (mode == 0) {
        // A failed drawing blit leaves the frame without that picture.
        surface->BltFast(at.x, at.y, *save, &source);
        return true;
    }
    const plat::Rect area{at.x, at.y, at.x + (source.right - source.left),
                          at.y + (source.bottom - source.top)};
    // The background has to be saved before the picture covers it. Drawing twice without erasing
    // in between would save the picture itself as background, and a later erase would leave it
    // standing.
    save->BltFast(source.left, source.top, *surface, &area);
    surface->BltFast(at.x, at.y, *picture, &source, key);
    // What lies there is taken by a click anywhere in its drop-zone, the place the page shows
    // for it, not only on its picture, which may be far smaller and stands on the bottom.
    page->SetDropZoneRect(dropZone.hotspot,
                          plat::Rect{spot.left, spot.top, spot.right - 1, spot.bottom - 1});
    return true;
}

// The picture alone decides: no held object number is looked at. A missing, concealed or
// switched-off picture is success, and false means only that the objects are not loaded.
bool TCGameObjects::DrawHeldObject(plat::Surface* target, plat::Point origin) const
{
    if (!m_bLoaded) return false;
    if (m_pHeld == nullptr || target == nullptr || m_bHeldConcealed || g_bGameObjectsOff != 0 ||
        IsSimStatusShown())
        return true;
    BlitClipped(*target, plat::Point{origin.x + m_nHeldX, origin.y + m_nHeldY}, *m_pHeld,
                m_nHeldKey);
    return true;
}

bool TCGameObjects::DrawWornObjects(plat::Surface* target, plat::Point origin) const
{
    if (!m_bLoaded) return false;
    if (target == nullptr || (g_bGameObjectsOff != 0 && g_bKeepWornObjects == 0) ||
        IsSimStatusShown())
        return true;
    // Slots are painted in array order, so a later one covers an earlier one. After SortWornSlots,
    // order keys 30, 20, 10 leave the picture with key 10 on top.
    for (const WornSlot& slot : m_aWorn) {
        if (slot.object < 0 || slot.surface == nullptr) continue;
        BlitClipped(*target, plat::Point{origin.x + slot.x, origin.y + slot.y}, *slot.surface,
                    slot.key);
    }
    return true;
}

// Builds the held picture from the first holding entry of the object's current group. The old
// picture goes first, so a failure leaves none rather than that of another object. The caller sets
// the held object itself.
bool TCGameObjects::SetupHoldingImage(uint32_t object)
{
    ReleaseHeldPicture();
    GameObjectState* s = StateOf(object);
    if (s == nullptr) return false;
    uint32_t entry = 0;
    auto entryField = [&](uint32_t i, uint32_t field) {
        return RecordU32(object, objrec::kHoldingImages + i * objrec::kHoldingEntrySize + field);
    };
    while (entry < s->holdingCount && entryField(entry, kHoldingGroupField) != s->group) ++entry;
    const ObjectImageRef* image =
        entry < s->holdingCount ? GetObjectImage(object, entryField(entry, 0)) : nullptr;
    if (image == nullptr) {
        ReportEngineFailure(7,
                            "CODING ERROR: 'TCGameObjects::SetupHoldingImage': failed to find "
                            "first user-holding image in currently displayed group.");
        return false;
    }
    SurfacePtr held = MakeSurface(image->width, image->height,
                                  "Failed to allocate DirectDraw surface of size %lu x %lu "
                                  "(needed to store the 'user-holding' image of a moveable game "
                                  "object).  DD error = %s");
    if (held == nullptr) return false;
    // Loads the images of every group, not just the current one, because AnimateHoldingImage and
    // SetHoldingImagesGroup copy pixels without loading. A failed load returns before m_pHeld is
    // set.
    for (uint32_t i = 0; i < s->holdingCount; ++i) {
        const ObjectImageRef* other = GetObjectImage(object, entryField(i, 0));
        if (other != nullptr && !other->IsInline() && !LoadObjectImage(object, entryField(i, 0)))
            return false;
    }
    CopyImageInto(object, entryField(entry, 0), true, held.get());
    m_nHeldKey = entryField(entry, 12) != 0
                     ? TransparentKey(
                           object, objrec::kHoldingImages + entry * objrec::kHoldingEntrySize + 16)
                     : -1;
    m_pHeld = std::move(held);
    m_dwHeldWidth = image->width;
    m_dwHeldHeight = image->height;
    // The record words are unsigned but hold signed offsets: 0xFFFFFFF6 becomes -10.
    m_nHeldX = static_cast<int32_t>(entryField(entry, 4));
    m_nHeldY = static_cast<int32_t>(entryField(entry, 8));
    m_dwLastFrameTime = plat::GetTickCount();
    m_dwFrameDelay = RecordU32(object, objrec::kFrameDelay);
    m_dwHoldingIndex = entry;
    return true;
}

// The slot is written only after the surface is made and the pixels are loaded, so a failure
// leaves its former picture in place. The slot's object number is left to the caller, and
// DrawWornObjects skips the slot while that is negative.
bool TCGameObjects::SetupWearingImage(uint32_t object, uint32_t slot)
{
    if (slot >= kMaxWornObjects) return false;
    const uint32_t number = RecordU32(object, objrec::kWearingImage);
    const ObjectImageRef* image = GetObjectImage(object, number);
    if (image == nullptr) return false;
    SurfacePtr surface = MakeSurface(image->width, image->height,
                                     "Failed to allocate DirectDraw surface of size %lu x %lu "
                                     "(needed to store the 'user-wearing' image of a moveable "
                                     "game object).  DD error = %s");
    if (surface == nullptr) return false;
    if (!image->IsInline() && !LoadObjectImage(object, number)) return false;
    CopyImageInto(object, number, true, surface.get());
    WornSlot& worn = m_aWorn[slot];
    worn.surface = std::move(surface);
    worn.width = image->width;
    worn.height = image->height;
    worn.key = RecordU32(object, objrec::kWearingImage + 12) != 0
                   ? TransparentKey(object, objrec::kWearingImage + 16)
                   : -1;
    worn.x = static_cast<int32_t>(RecordU32(object, objrec::kWearingImage + 4));
    worn.y = static_cast<int32_t>(RecordU32(object, objrec::kWearingImage + 8));
    worn.order = RecordU32(object, objrec::kWearingImage + kWearingOrderField);
    return true;
}

bool TCGameObjects::SetupFruitObjectImage(const char* pageImage, int32_t x, int32_t y,
                                          uint32_t width, uint32_t height,
                                          plat::Surface* pageSurface)
{
    if (!m_bLoaded) return false;
    // The library writes the name into a 12-byte buffer; only 11 characters count.
    char name[kObjectNameSize] = {};
    if (g_ControlProgram.OnGetNameOfFruitObjectFromPageImageName(pageImage, name) == 0)
        return false;
    name[kObjectNameSize - 1] = '\0';
    const int32_t found = FindObject(name);
    if (found < 0) {
        ReportEngineFailure(7,
                            "Unknown object '%s' returned by the Control Program in a call to the "
                            "'OnGetNameOfFruitObjectFromPageImageName' event function.",
                            name);
        return false;
    }
    GameObjectState& s = m_aStates[static_cast<uint32_t>(found)];
    // The old save-under goes before the state check, so an object that is no longer in a fruit
    // drop-zone does not keep one.
    s.fruitSave.reset();
    if (s.state != kObjectInFruitDropZone) {
        ReportEngineFailure(7,
                            "Object '%s' (returned by the Control Program in a call to the "
                            "'OnGetNameOfFruitObjectFromPageImageName' event function) is _not_ "
                            "located in a fruit drop-zone.  So why is its associated page image "
                            "('%s') being drawn ?",
                            name, pageImage);
        return false;
    }
    s.fruitSave = MakeSurface(width, height, kSaveUnderFailure);
    if (s.fruitSave == nullptr) return false;
    // Summed in 64 bits because x plus an unsigned width can pass the int32_t range: 2147483600 +
    // 100 is cut to 2147483647 instead of wrapping to a negative edge.
    const int64_t right = int64_t{x} + width;
    const int64_t bottom = int64_t{y} + height;
    s.fruitRect = plat::Rect{x, y, static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX)),
                             static_cast<int32_t>(std::min<int64_t>(bottom, INT32_MAX))};
    // The part of the area that lies on the page is kept at its place in the save-under.
    plat::Point at{x, y};
    plat::Rect kept = s.fruitSave->Bounds();
    if (pageSurface != nullptr && ClipToSurface(*pageSurface, at, kept)) {
        // For x = -10 and a width of 50, `at.x` becomes 0 and `kept` runs from 10 to 50, so page
        // columns 0 to 40 go into the save-under from column 10 on.
        const plat::Rect area{at.x, at.y, at.x + (kept.right - kept.left),
                              at.y + (kept.bottom - kept.top)};
        s.fruitSave->BltFast(kept.left, kept.top, *pageSurface, &area);
    }
    return true;
}

// When it returns early, the new pixels simply wait in m_pHeld until the view is next composed.
// Otherwise the view has to be composed before it is presented, or the old picture would be shown
// again.
void TCGameObjects::ShowHeldChange(bool checkCapture)
{
    if ((checkCapture && CaptureMode()) || PanningWithVelocity()) return;
    if (g_ObjectsWindowHooks.compose != nullptr) g_ObjectsWindowHooks.compose();
    PresentFrame(true);
}

// True means that the held object has a running animation, also when its next frame is not due
// yet; false means that there is nothing to animate. A group with a single image has no next
// frame.
bool TCGameObjects::AnimateHoldingImage()
{
    if (!m_bLoaded || m_dwCount == 0 || !WindowShown() || g_bGameObjectsOff != 0 ||
        IsSimStatusShown() || m_nHeldObject < 0 || m_pHeld == nullptr)
        return false;
    const uint32_t object = static_cast<uint32_t>(m_nHeldObject);
    const GameObjectState& s = m_aStates[object];
    if (s.groupImages < 2) return false;
    const uint32_t now = plat::GetTickCount();
    if (plat::TickDiff(now, m_dwLastFrameTime) < m_dwFrameDelay) return true;
    auto entryField = [&](uint32_t i, uint32_t field) {
        return RecordU32(object, objrec::kHoldingImages + i * objrec::kHoldingEntrySize + field);
    };
    // Searches from the entry after the current one and wraps round, ending at the current one.
    // With five entries, the group at 1 and 3, and index 3, it tries 4, 0 and then takes 1. With
    // no entries the loop body, and so the modulo, is not reached.
    for (uint32_t k = 1; k <= s.holdingCount; ++k) {
        const uint32_t i = (m_dwHoldingIndex + k) % s.holdingCount;
        if (entryField(i, kHoldingGroupField) != s.group) continue;
        m_dwHoldingIndex = i;
        break;
    }
    // Only the pixels change: size, position and transparent key stay as SetupHoldingImage took
    // them from its entry, so the images of a group have to agree in these.
    CopyImageInto(object, entryField(m_dwHoldingIndex, 0), true, m_pHeld.get());
    m_dwLastFrameTime = now;
    ShowHeldChange(false);
    return true;
}

// Switches which holding entries the object shows. The wanted group is checked before anything
// changes, so an unknown group gives false with the old one still in force; asking for the current
// group does not restart its animation.
bool TCGameObjects::SetHoldingImagesGroup(const char* name, uint32_t group)
{
    if (!m_bLoaded || m_dwCount == 0) return false;
    const int32_t found = FindObject(name);
    if (found < 0) return false;
    const uint32_t object = static_cast<uint32_t>(found);
    GameObjectState& s = m_aStates[object];
    if (s.moveable == 0) return false;
    if (group == s.group) return true;
    auto groupOf = [&](uint32_t i) {
        return RecordU32(
            object, objrec::kHoldingImages + i * objrec::kHoldingEntrySize + kHoldingGroupField);
    };
    // One pass finds both the number of images and the first entry: for entries in groups 1, 2, 2,
    // 1 and a wanted group 2, `images` is 2 and `first` is 1.
    uint32_t images = 0;
    uint32_t first = s.holdingCount;
    for (uint32_t i = 0; i < s.holdingCount; ++i) {
        if (groupOf(i) != group) continue;
        if (images++ == 0) first = i;
    }
    if (images == 0) return false;
    s.group = group;
    s.groupImages = images;
    // For an object that is not held the stored group is enough: SetupHoldingImage reads it when
    // the picture is made.
    if (m_nHeldObject != found) return true;
    m_dwHoldingIndex = first;
    if (WindowShown() && m_pHeld != nullptr) {
        CopyImageInto(object,
                      RecordU32(object, objrec::kHoldingImages + first * objrec::kHoldingEntrySize),
                      true, m_pHeld.get());
        // Restarting the clock gives the group's first image its full frame delay.
        m_dwLastFrameTime = plat::GetTickCount();
        ShowHeldChange(true);
    }
    return true;
}

// Frees surfaces only. Object states, the held object and the worn slots' object numbers stay, so
// the pictures can be made again from them.
void TCGameObjects::ReleaseImages()
{
    for (uint32_t n = 0; n < m_aStates.size(); ++n) {
        ReleasePageSurfaces(n);
        for (SurfacePtr& held : m_aStates[n].heldPage) held.reset();
    }
    ReleaseHeldPicture();
    for (WornSlot& slot : m_aWorn) slot.surface.reset();
}

// Restoring a lost DirectDraw surface gives back its memory, not its contents, so the normal, held
// and worn pictures are copied again from the model. The first surface that cannot be restored
// ends the work with false.
bool TCGameObjects::RestoreSurfaces()
{
    if (!m_bLoaded || m_dwCount == 0) return true;
    auto restore = [](plat::Surface* surface) {
        return surface == nullptr || !surface->IsLost() || !plat::GfxFailed(surface->Restore());
    };
    for (uint32_t n = 0; n < m_dwCount; ++n) {
        GameObjectState& s = m_aStates[n];
        // Has to be read before the restore, after which the surface no longer counts as lost and
        // the need to copy its pixels could not be told.
        const bool lost = s.normal != nullptr && s.normal->IsLost();
        if (!restore(s.normal.get()) || !restore(s.normalSave.get())) return false;
        if (lost) CopyImageInto(n, s.normalImage, false, s.normal.get());
    }
    if (m_pHeld != nullptr && m_pHeld->IsLost()) {
        if (!restore(m_pHeld.get())) return false;
        const uint32_t object = static_cast<uint32_t>(m_nHeldObject);
        if (m_nHeldObject >= 0)
            CopyImageInto(object,
                          RecordU32(object, objrec::kHoldingImages +
                                                m_dwHoldingIndex * objrec::kHoldingEntrySize),
                          true, m_pHeld.get());
    }
    for (WornSlot& slot : m_aWorn) {
        if (slot.surface == nullptr || !slot.surface->IsLost()) continue;
        if (!restore(slot.surface.get())) return false;
        if (slot.object >= 0) {
            const uint32_t object = static_cast<uint32_t>(slot.object);
            CopyImageInto(object, RecordU32(object, objrec::kWearingImage), true,
                          slot.surface.get());
        }
    }
    return true;
}

// Moves the surfaces out, so DrawOneOnPage finds nothing to draw until another page is set up.
// Calling it twice in a row would replace the kept surfaces with the now empty ones and free them.
void TCGameObjects::HoldPageSurfaces()
{
    for (GameObjectState& s : m_aStates) {
        if (s.moveable == 0) continue;
        // The order of this array has to match the one in RestoreHeldPageSurfaces, since heldPage
        // is matched by index alone.
        SurfacePtr* page[5] = {&s.normal, &s.normalSave, &s.home, &s.homeSave, &s.fruitSave};
        for (uint32_t i = 0; i < 5; ++i) s.heldPage[i] = std::move(*page[i]);
    }
}

// Frees the surfaces kept aside without touching those of the page now set up.
void TCGameObjects::ReleaseHeldPageSurfaces()
{
    for (GameObjectState& s : m_aStates)
        for (SurfacePtr& held : s.heldPage) held.reset();
}

// Surfaces of the page set up in the meantime are released first, so that they cannot mix with the
// held page's: a kept normal pair next to a newer home pair, for instance. Moving the kept ones
// back leaves heldPage empty.
void TCGameObjects::RestoreHeldPageSurfaces()
{
    for (uint32_t n = 0; n < m_aStates.size(); ++n) {
        GameObjectState& s = m_aStates[n];
        ReleasePageSurfaces(n);
        SurfacePtr* page[5] = {&s.normal, &s.normalSave, &s.home, &s.homeSave, &s.fruitSave};
        for (uint32_t i = 0; i < 5; ++i)
            if (s.heldPage[i] != nullptr) *page[i] = std::move(s.heldPage[i]);
    }
}
