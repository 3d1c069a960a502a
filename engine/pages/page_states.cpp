// TCPage: enabling and disabling hotspots and timed actions, the item states handed to the
// game library and back, and the hotspot look-ups.
#include <cstring>

#include "engine/base/engine_memory.h"
#include "engine/base/input_helpers.h"
#include "engine/pages/tc_page.h"
#include "platform/base/ascii.h"

namespace {

constexpr uint32_t kEnabledState = 1;

std::string_view NameOf(const char (&field)[kPageNameSize])
{
    return plat::FieldText(field, kPageNameSize);
}

// Searches in record order without regard to case, so of several records with the same name the
// first one is found. Returns -1 when there is none.
template <typename Record>
int32_t FindRecord(const std::vector<Record>& records, std::string_view name)
{
    for (size_t i = 0; i < records.size(); ++i) {
        if (plat::EqualsNoCase(NameOf(records[i].szName), name)) return static_cast<int32_t>(i);
    }
    return -1;
}

// A list of (flags, name) entries in an engine block; null for none.
template <typename Record>
PageItemState* CopyItemStates(const std::vector<Record>& records)
{
    // Null also stands for a failed allocation below, so the caller must compare it with whether
    // the records were empty, as GetItemStates does.
    if (records.empty()) return nullptr;
    auto* list = static_cast<PageItemState*>(
        EngineAlloc(static_cast<uint32_t>(records.size() * sizeof(PageItemState))));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < records.size(); ++i) {
        list[i].flags = records[i].flags;
        std::memcpy(list[i].name, records[i].szName, kPageNameSize);
    }
    return list;
}

// Matches entries by name, not by position, and replaces the whole flags word, not just the
// disabled bit. It stops at the first unknown name; entries before that one have been applied by
// then.
template <typename Record>
bool ApplyItemStates(std::vector<Record>& records, uint32_t count, const PageItemState* list)
{
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t n = FindRecord(records, plat::FieldText(list[i].name, sizeof list[i].name));
        if (n < 0) return false;
        records[n].flags = list[i].flags;
    }
    return true;
}

}  // namespace

// Skips faces because they carry the name of their hotspot: a look-up by that name would otherwise
// return the face instead of a named image.
int32_t TCPage::FindOrnamentByName(std::string_view name) const
{
    for (size_t i = 0; i < m_aOrnaments.size(); ++i) {
        if (m_aOrnaments[i].type == kOrnamentImage &&
            (m_aOrnaments[i].flags & kOrnamentFace) == 0 &&
            plat::EqualsNoCase(NameOf(m_aOrnaments[i].szName), name)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Changes one hotspot and tells whether its flags really changed. It does not call HotspotsChanged
// itself, so that a caller changing several hotspots can do that once after its loop.
bool TCPage::ApplyHotspotState(HotspotRecord& hotspot, uint32_t state)
{
    const uint32_t before = hotspot.flags;
    // A drop-zone whose p2 bit 0 is set stays closed whenever hotspots are enabled.
    const bool keptClosed =
        hotspot.action.verb == kVerbAllowObjectDrop && (hotspot.action.p[1] & 1);
    // Any state other than 1 disables. A kept-closed drop-zone takes the else branch even for
    // state 1, so with flags 0 and p[1] = 1 an enable request ends with flags 0x01.
    if (state == kEnabledState && !keptClosed) {
        hotspot.flags &= ~kHotspotDisabled;
    } else {
        hotspot.flags |= kHotspotDisabled;
    }
    // Setting the state a hotspot already has stops here, without a repaint or a notification.
    if (hotspot.flags == before) return false;
    // Once drawn (the ready event changes states too), the page shows the change at once.
    if (m_bDrawn) RepaintFaces(hotspot);
    return true;
}

// Closes a round of ApplyHotspotState calls; to be called after the last of them, when the flags
// and faces are final.
void TCPage::HotspotsChanged()
{
    // The mark is taken and cleared before the early return, so a repaint made while the page is
    // not displayed does not carry over to a later change.
    const bool repainted = m_bFacesRepainted;
    m_bFacesRepainted = false;
    if (!m_bDisplayed) return;
    // Highlight and cursor are evaluated again at the next move.
    PostMouseMoveMessage();
    if (repainted && m_pOwner != nullptr) m_pOwner->ShowPageChange();
}

// Decides from the current hotspot flags whether an ornament is to be seen. Ordinary ornaments
// pass, and a face without a hotspot of its name never shows. If a face has both face bits, 0x20
// decides and it shows while the hotspot is enabled.
bool TCPage::FaceShows(const OrnamentRecord& ornament) const
{
    if ((ornament.flags & kOrnamentFace) == 0) return true;
    const int32_t n = FindRecord(m_aHotspots, NameOf(ornament.szName));
    if (n < 0) return false;
    const bool enabled = (m_aHotspots[n].flags & kHotspotDisabled) == 0;
    return (ornament.flags & kOrnamentFaceEnabled) != 0 ? enabled : !enabled;
}

// The record holds only the position, so the size comes from the image. Right and bottom are
// exclusive here: x = 100 and width 40 give right = 140. Without the image, rect is left as it
// was.
bool TCPage::OrnamentRect(const OrnamentRecord& ornament, plat::Rect* rect) const
{
    ImageRecord image;
    if (!m_Block.GetImage(ornament.imageNumber, image)) return false;
    *rect = plat::Rect{ornament.x, ornament.y, ornament.x + static_cast<int32_t>(image.width),
                       ornament.y + static_cast<int32_t>(image.height)};
    return true;
}

// Paints the face that fits the hotspot's new state. The flags must already be changed, since
// FaceShows reads them from m_aHotspots. The face for the old state is not erased, only painted
// over where the new one covers it.
void TCPage::RepaintFaces(const HotspotRecord& hotspot)
{
    plat::Surface* surface = m_pSurface;
    if (surface == nullptr) return;
    const auto drawn = [](const OrnamentRecord& o) {
        return o.type == kOrnamentImage && (o.flags & (kOrnamentInvisible | kOrnamentFruit)) == 0;
    };
    for (size_t i = 0; i < m_aOrnaments.size(); ++i) {
        const OrnamentRecord face = m_aOrnaments[i];
        plat::Rect box;
        if ((face.flags & kOrnamentFace) == 0 || !drawn(face) || !FaceShows(face) ||
            !plat::EqualsNoCase(NameOf(face.szName), NameOf(hotspot.szName)) ||
            !OrnamentRect(face, &box))
            continue;
        PaintOrnament(face, surface);
        // What the page draws over the face is drawn over it again.
        for (size_t j = i + 1; j < m_aOrnaments.size(); ++j) {
            const OrnamentRecord o = m_aOrnaments[j];
            plat::Rect r;
            if (!drawn(o) || !FaceShows(o) || !OrnamentRect(o, &r) || r.left >= box.right ||
                box.left >= r.right || r.top >= box.bottom || box.top >= r.bottom)
                continue;
            PaintOrnament(o, surface);
        }
        // Read by HotspotsChanged, which then has the owner show the change.
        m_bFacesRepainted = true;
    }
}

// An exact name changes the first hotspot that has it, a prefix changes all that begin with it.
// The result tells that the request was valid, not that something changed: a prefix that fits no
// hotspot still returns true.
bool TCPage::SetHotspotState(std::string_view name, uint32_t state, bool prefix)
{
    if (!m_bLoaded) return false;
    if (!prefix) {
        const int32_t n = FindHotspot(name);
        if (n < 0) return false;
        return SetHotspotStateByIndex(static_cast<uint32_t>(n), state);
    }
    // The empty text begins every name and would reach the whole page; SetAllHotspotsState is
    // there for that.
    if (name.empty()) return false;
    bool changed = false;
    for (HotspotRecord& h : m_aHotspots) {
        if (plat::StartsWithNoCase(NameOf(h.szName), name)) changed |= ApplyHotspotState(h, state);
    }
    if (changed) HotspotsChanged();
    return true;
}

bool TCPage::SetHotspotStateByIndex(uint32_t n, uint32_t state)
{
    if (!m_bLoaded || n >= m_aHotspots.size()) return false;
    if (ApplyHotspotState(m_aHotspots[n], state)) HotspotsChanged();
    return true;
}

bool TCPage::SetAllHotspotsState(uint32_t state)
{
    if (!m_bLoaded) return false;
    bool changed = false;
    // The |= calls ApplyHotspotState for each hotspot; a short-circuiting || would stop changing
    // them after the first success.
    for (HotspotRecord& h : m_aHotspots) changed |= ApplyHotspotState(h, state);
    if (changed) HotspotsChanged();
    return true;
}

bool TCPage::GetHotspotState(std::string_view name, bool* enabled) const
{
    const int32_t n = FindHotspot(name);
    if (n < 0) return false;
    *enabled = (m_aHotspots[n].flags & kHotspotDisabled) == 0;
    return true;
}

int32_t TCPage::FindHotspot(std::string_view name) const
{
    return m_bLoaded ? FindRecord(m_aHotspots, name) : -1;
}

// Null pointers mark values the caller does not want; nameOut needs room for kPageNameSize bytes.
// Right and bottom are copied inclusive, as the record holds them, unlike those of OrnamentRect.
bool TCPage::GetHotspotInfo(uint32_t n, plat::Rect* rect, uint32_t* button, PageAction* action,
                            char* nameOut) const
{
    if (!m_bLoaded || n >= m_aHotspots.size()) return false;
    const HotspotRecord& h = m_aHotspots[n];
    if (rect != nullptr) *rect = plat::Rect{h.left, h.top, h.right, h.bottom};
    if (button != nullptr) *button = h.button;
    if (action != nullptr) *action = h.action;
    if (nameOut != nullptr) std::memcpy(nameOut, h.szName, kPageNameSize);
    return true;
}

bool TCPage::GetHotspotAction(std::string_view name, ActionRecord& record) const
{
    if (!m_bDisplayed) return false;
    const int32_t n = FindHotspot(name);
    if (n < 0) return false;
    FillHotspotRecord(static_cast<uint32_t>(n), record);
    return true;
}

// A source word with kTimedActionItemBit set belongs to a timed action; without that bit the word
// is itself the hotspot's index, still to be checked against the count.
bool TCPage::GetHotspotIndexOfAction(uint32_t sourceWord, uint32_t* index) const
{
    if (!m_bLoaded || (sourceWord & kTimedActionItemBit) != 0 || sourceWord >= m_aHotspots.size()) {
        return false;
    }
    *index = sourceWord;
    return true;
}

// Packs the rectangle the way GetDropZoneRect unpacks it, and refuses hotspots with another verb,
// whose p3 and p4 are not a rectangle.
bool TCPage::SetDropZoneRect(uint32_t n, const plat::Rect& rect)
{
    if (!m_bLoaded || n >= m_aHotspots.size()) return false;
    PageAction& action = m_aHotspots[n].action;
    if (action.verb != kVerbAllowObjectDrop) return false;
    // Going through uint16_t keeps the sign bits of a negative low half out of the high half: left
    // = -5 and top = 10 give 0x000AFFFB. Only 16 bits survive, so 40000 would read back as -25536.
    auto half = [](int32_t v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)); };
    action.p[2] = half(rect.left) | half(rect.top) << 16;
    action.p[3] = half(rect.right) | half(rect.bottom) << 16;
    return true;
}

uint32_t TCPage::GetHotspotCount() const
{
    return m_bLoaded ? static_cast<uint32_t>(m_aHotspots.size()) : 0;
}

bool TCPage::GetHotHotspot(int32_t* index) const
{
    if (!m_bDisplayed) return false;
    *index = m_nHotHotspot;
    return true;
}

// Only the flag changes here; unlike with hotspots, nothing is repainted or posted.
bool TCPage::SetTimedActionState(std::string_view name, uint32_t state)
{
    if (!m_bLoaded) return false;
    const int32_t n = FindRecord(m_aTimedActions, name);
    if (n < 0) return false;
    if (state == kEnabledState) {
        m_aTimedActions[n].flags &= ~kTimedActionDisabled;
    } else {
        m_aTimedActions[n].flags |= kTimedActionDisabled;
    }
    return true;
}

bool TCPage::GetTimedAction(std::string_view name, ActionRecord& record) const
{
    if (!m_bDisplayed) return false;
    const int32_t n = FindRecord(m_aTimedActions, name);
    if (n < 0) return false;
    FillTimedRecord(static_cast<uint32_t>(n), record);
    return true;
}

bool TCPage::GetItemStates(uint32_t* hotspotCount, PageItemState** hotspots,
                           uint32_t* ornamentCount, PageItemState** ornaments) const
{
    if (!m_bLoaded) return false;
    *hotspots = CopyItemStates(m_aHotspots);
    *ornaments = CopyItemStates(m_aOrnaments);
    // A null list is right for a page without such items and a failure otherwise. On failure both
    // lists are given back, so the caller gets either both or neither, and the counts are written
    // only on success.
    if ((*hotspots == nullptr && !m_aHotspots.empty()) ||
        (*ornaments == nullptr && !m_aOrnaments.empty())) {
        EngineFree(*hotspots);
        EngineFree(*ornaments);
        *hotspots = *ornaments = nullptr;
        return false;
    }
    *hotspotCount = static_cast<uint32_t>(m_aHotspots.size());
    *ornamentCount = static_cast<uint32_t>(m_aOrnaments.size());
    return true;
}

// A null list is accepted only with a count of 0. The flags are set directly, without
// ApplyHotspotState, so no face is repainted and the kept-closed rule of drop-zones is not
// applied.
bool TCPage::SetItemStates(uint32_t hotspotCount, const PageItemState* hotspots,
                           uint32_t ornamentCount, const PageItemState* ornaments)
{
    if (!m_bLoaded) return false;
    if ((hotspotCount != 0 && hotspots == nullptr) ||
        (ornamentCount != 0 && ornaments == nullptr)) {
        return false;
    }
    // The ornaments are left alone when a hotspot name is not found.
    return ApplyItemStates(m_aHotspots, hotspotCount, hotspots) &&
           ApplyItemStates(m_aOrnaments, ornamentCount, ornaments);
}
