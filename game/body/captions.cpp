// Captions and hints of the hotspot under the cursor, and the message line's expiry: what the
// body's idle step shows when a message has had its time or the cursor has rested on a
// hotspot.
#include <cctype>
#include <cstddef>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/fuse_box.h"
#include "game/objects/extinguisher.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/use_targets.h"
#include "game/world/world.h"
#include "interface/control_block.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"

namespace {

// Path display flags that pick a caption.
constexpr uint32_t kPathBlocked = 0x80000000;
constexpr uint32_t kPathFlood = 0x1000;
constexpr uint32_t kPathUndergrowth = 0x2000;
constexpr uint32_t kPathRiver = 0x8000;
constexpr uint32_t kPathTreeToPush = 0x100;
constexpr uint32_t kPathPadlock = 0x10000;
constexpr uint32_t kPathCliff = 0x20000;

constexpr uint32_t kCaptionFlames = 399;

// The fuse number is written from this character of the hotspot name on.
constexpr size_t kFuseNumberAt = 6;

// Where the pointer points: the cursor on the screen and, on a view that pans, the view's
// centre on its page (while the view pans under it the cursor is held still).
struct PointerPlace {
    plat::Point cursor;
    uint32_t view = 0;
    friend bool operator==(const PointerPlace&, const PointerPlace&) = default;
};

PointerPlace PointerPlaceNow()
{
    PointerPlace place{plat::GetCursorPos(), 0};
    uint32_t width = 0, origin = 0;
    if (!GetViewDirection(&width, &origin, &place.view)) place.view = 0;
    return place;
}

// Strictly after the tick, across a wrap of the tick count.
bool Passed(uint32_t now, uint32_t due)
{
    return static_cast<int32_t>(now - due) > 0;
}

uint32_t PathCaption(const CSelf& self, const CPath& path)
{
    // A machine keeping the way shut says so, as a click on the way does.
    if (const uint32_t shut = path.ShutWayWords()) return shut;
    const uint32_t flags = path.m_dwDisplayFlags;
    if (!(flags & kPathBlocked)) {
        return (self.m_pLastSite && path.m_pDestination == self.m_pLastSite) ? 41 : 0;
    }
    if (flags & kPathFlood) {
        const bool raining = self.m_pCel && (self.m_pCel->m_dwFlags & kCelRaining);
        return raining ? 39 : 1;
    }
    if (flags & kPathUndergrowth) return 40;
    if (flags & kPathRiver) return (flags & kPathTreeToPush) ? 356 : 122;
    if (flags & kPathPadlock) {
        g_EngineFX.PlayWav("sounds\\house\\padlock.wav", 0, 0);
        return 121;
    }
    if (flags & kPathCliff) return 173;
    return 0;
}

// N of "?FUSE?N...", read within the name; 0 when there is none.
uint32_t FuseNumber(const char* name)
{
    const size_t length = strnlen(name, sizeof CSelf::m_szHotspot);
    if (length <= kFuseNumberAt || strncmp(name + 1, "FUSE", 4) != 0) return 0;
    return FuseHolderNumber(name, kFuseNumberAt);
}

uint32_t CaptionOf(const CSelf& self, const char* hotspot)
{
    if (hotspot[0] == 'L' || hotspot[0] == 'Y') {
        // A water hotspot names its path with a 'Y' in place of the 'L'.
        char pathName[sizeof CSelf::m_szHotspot] = {};
        std::memcpy(pathName, hotspot, strnlen(hotspot, sizeof pathName - 1));
        pathName[0] = 'L';
        const CSite* site = CurrentSite();
        const CPath* path = site ? site->FindPath(pathName) : nullptr;
        if (path) return PathCaption(self, *path);
    }
    if (self.m_pFeature && (self.m_pFeature->m_dwFlags & kFeatureMessagesWithoutPower)) {
        if (const uint32_t fuse = FuseHolderCaptionId(FuseNumber(hotspot))) return fuse;
    }
    // Flames show no frame: what puts them out is said here.
    PageControl target;
    if (FindUseTargetHere(hotspot, &target) && target.fits == kExtinguishers) return kCaptionFlames;
    return 0;
}

}  // namespace

uint32_t CSelf::ShutWayCaptionID(const CPath& path) const
{
    return (path.m_dwDisplayFlags & kPathBlocked) ? PathCaption(*this, path) : 0;
}

void CSelf::GetHotspotHintID(const char* name, uint32_t* id, uint32_t*)
{
    if (!name || !id) return;
    switch (name[0]) {
        case 'A':
            *id = 363;
            break;
        case 'D':
            // An empty place has nothing to pick up.
            if (!DropZoneOccupant(name).empty()) *id = 365;
            break;
        case 'F':
            // A machine's own places (a fuse box's holders) are no machine to look into.
            if (g_World.FindFeature(name))
                *id = 362;
            else if (!DropZoneOccupant(name).empty())
                *id = 365;
            break;
        case 'L':
            *id = 364;
            break;
        case 'O':
            *id = 367;
            break;
        case 'R':
            // A plant that is not simulated (the egg nests) offers nothing to reach for.
            if (m_pPlant && !(m_pPlant->m_dwFlags & kPlantNotSimulated)) *id = 366;
            break;
        case 'Y':
            if (std::strstr(name, "WATER") || std::strstr(name, "WORMS")) *id = 368;
            break;
        default:
            break;
    }
}

void CSelf::EndMessage()
{
    if (m_nQueuedID) {
        const uint32_t queued = m_nQueuedID;
        DisplayTopBar(1, queued, kTopBarBlank, 0);
        g_bHintShown = true;
        m_nQueuedID = 0;
    } else {
        m_nMessageID = 0;
        DisplayTopBar(1, kTopBarBlank, 0, 0);
        // The blank is drawn as a message, which would expire and be drawn again.
        g_dwMessageExpiry = 0;
    }
}

void CSelf::WithdrawMessage(uint32_t id)
{
    if (id && m_nMessageID == id) EndMessage();
}

void CSelf::ShowHintAtPointer(uint32_t id)
{
    ShowHint(id);
    const PointerPlace place = PointerPlaceNow();
    m_nPointerHintID = id;
    m_nPointerHintX = place.cursor.x;
    m_nPointerHintY = place.cursor.y;
    m_dwPointerHintView = place.view;
    m_bHotspotLitSinceHint = 0;
}

void CSelf::NoteHotspotLit()
{
    m_bHotspotLitSinceHint = 1;
}

void CSelf::LeavePointerHintBehind()
{
    const uint32_t id = m_nPointerHintID;
    if (!id) return;
    const bool shown = g_bHintShown && m_nMessageID == id;
    const bool queued = m_nQueuedID == id;
    if (!shown && !queued) {
        m_nPointerHintID = 0;
        return;
    }
    const PointerPlace then{{m_nPointerHintX, m_nPointerHintY}, m_dwPointerHintView};
    if (!m_bHotspotLitSinceHint && PointerPlaceNow() == then) return;
    m_nPointerHintID = 0;
    if (queued) m_nQueuedID = 0;
    // What is under the pointer now speaks for itself: its caption, when it has one, follows.
    if (shown) EndMessage();
}

void CSelf::UpdateMessageLine()
{
    LeavePointerHintBehind();
    const uint32_t now = plat::GetTickCount();
    if (g_dwMessageExpiry && Passed(now, g_dwMessageExpiry)) {
        EndMessage();
        return;
    }
    if (!m_dwCaptionDue || !Passed(now, m_dwCaptionDue)) return;
    if (g_dwCaptionHold && !Passed(now, g_dwCaptionHold)) return;
    // A message (a refused walk, say) keeps its time on the line: the caption of the hotspot
    // under the pointer waits for it rather than replacing it unread. Another caption or a hint
    // does not hold it back.
    const bool messageShown = g_dwMessageExpiry && m_nMessageID && m_nMessageID != kTopBarBlank;
    if (messageShown && !m_bCaptionShown && !g_bHintShown) return;
    m_dwCaptionDue = 0;
    char hotspot[sizeof m_szHotspot] = {};
    std::memcpy(hotspot, m_szHotspot, strnlen(m_szHotspot, sizeof hotspot - 1));
    uint32_t id = CaptionOf(*this, hotspot);
    uint32_t second = kTopBarBlank;
    if (!id && IsHelpOn()) GetHotspotHintID(hotspot, &id, &second);
    if (!id) return;
    DisplayTopBar(1, id, second, 0);
    m_bCaptionShown = 1;
}
