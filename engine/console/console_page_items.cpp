// TCConsolePage: its items. The hotspot under the mouse and the actions a press or release
// yields, the panel callback's first look at the mouse, numbered groups ("%lu_" name prefixes)
// and the by-name operations on hotspots and image ornaments.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/console/console_page.h"
#include "platform/base/ascii.h"

namespace {

// The field is taken by reference to an array, so its size is part of the type and a buffer of
// another length does not compile. The result is a view that owns nothing and is good only while
// the record stays in place.
std::string_view NameOf(const char (&field)[kPageNameSize])
{
    return plat::FieldText(field, kPageNameSize);
}

// The group prefix is compared exactly: "1_" is not the start of "14_".
bool InGroup(const char (&field)[kPageNameSize], const char* prefix)
{
    return NameOf(field).starts_with(prefix);
}

void GroupPrefix(uint32_t group, char (&out)[16])
{
    // The underscore closes the number, so group 1 gives "1_" and group 14 gives "14_". The
    // longest result, "4294967295_" with its terminator, takes 12 of the 16 bytes.
    std::snprintf(out, sizeof out, "%lu_", static_cast<unsigned long>(group));
}

bool Contains(const HotspotRecord& h, int32_t x, int32_t y)
{
    // All four edges belong to the hotspot: left 10 and right 20 cover 11 columns.
    return x >= h.left && x <= h.right && y >= h.top && y <= h.bottom;
}

}  // namespace

// Stores the event in m_MouseEvent and calls the panel callback with phase 3. False tells the
// mouse handlers to stop before they look at the hotspots; without a callback they carry on. The
// answer is whatever carryOn holds after the call, since it is not set here.
bool TCConsolePage::CallPanel(uint32_t kind, uint32_t buttons, int32_t x, int32_t y)
{
    if (!m_PanelCallback) return true;
    m_MouseEvent.buttons = buttons;
    m_MouseEvent.x = x;
    m_MouseEvent.y = y;
    m_MouseEvent.kind = kind;
    // The event has to be complete by now, because callbacks read it: TurnListPage looks at kind
    // to tell a release from a move.
    m_PanelCallback(3);
    return m_MouseEvent.carryOn != 0;
}

// Returns an index into m_Hotspots, or -1 when no enabled hotspot holds the point. A disabled
// hotspot lets the search go on to those beneath it.
int32_t TCConsolePage::FindHotspotAt(int32_t x, int32_t y) const
{
    // The last record lies on top.
    for (size_t i = m_Hotspots.size(); i-- > 0;) {
        const HotspotRecord& h = m_Hotspots[i];
        if ((h.flags & kHotspotDisabled) == 0 && Contains(h, x, y)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Turns a hotspot into the record the caller acts on. A null out is allowed, and the mouse
// handlers then still return 1. The record is reset before it is filled, so nothing of an earlier
// action survives in it.
void TCConsolePage::FillAction(const HotspotRecord& h, uint32_t sound,
                               ConsoleActionRecord* out) const
{
    if (out == nullptr) return;
    *out = ConsoleActionRecord{};
    out->left = h.left;
    out->top = h.top;
    out->right = h.right;
    out->bottom = h.bottom;
    out->sound = sound;
    out->verb = h.action.verb;
    std::memcpy(out->p, h.action.p, sizeof out->p);
    const std::string_view name = NameOf(h.szName);
    std::memcpy(out->szName, name.data(), name.size());
}

// Renews m_nHovered, on which OnLButtonDown and OnLButtonUp later act without testing x and y
// themselves. A return of 1 means a scroll is to be made; overHotspot reports separately whether
// an enabled hotspot lies under the mouse.
uint32_t TCConsolePage::OnMouseMove(uint32_t buttons, int32_t x, int32_t y,
                                    ConsoleActionRecord* out, uint32_t* overHotspot)
{
    if (overHotspot != nullptr) *overHotspot = 0;
    // The cursor falls back to the arrow before the early returns, so a hidden page, or a panel
    // that keeps the event, does not leave the hand behind.
    if (m_pContext != nullptr) m_pContext->cursorKind = kConsoleCursorArrow;
    if (!m_bShown) return 0;
    if (!CallPanel(kPanelMouseMove, buttons, x, y)) return 0;
    if (m_Hotspots.empty()) return 0;
    m_nHovered = FindHotspotAt(x, y);
    if (m_nHovered < 0) return 0;
    if (overHotspot != nullptr) *overHotspot = 1;
    if (m_pContext != nullptr) m_pContext->cursorKind = kConsoleCursorHand;
    const HotspotRecord& h = m_Hotspots[static_cast<size_t>(m_nHovered)];
    // Holding the button over a scroll hotspot scrolls on every move.
    if (h.action.verb == kConsoleScrollVerb && (buttons & 1) != 0 &&
        m_dwMode != kConsoleEmbeddedPage) {
        // Sound 0 goes with a scroll here and on a press; a release passes the hotspot's own
        // button value.
        FillAction(h, 0, out);
        return 1;
    }
    return 0;
}

// Acts on scroll hotspots alone; other verbs wait for OnLButtonUp. The hotspot is the one the last
// move found, and x and y serve only the panel.
uint32_t TCConsolePage::OnLButtonDown(uint32_t buttons, int32_t x, int32_t y,
                                      ConsoleActionRecord* out)
{
    if (!m_bShown) return 0;
    if (!CallPanel(kPanelMouseDown, buttons, x, y)) return 0;
    if (m_Hotspots.empty() || m_nHovered < 0) return 0;
    const HotspotRecord& h = m_Hotspots[static_cast<size_t>(m_nHovered)];
    if (h.action.verb != kConsoleScrollVerb || m_dwMode == kConsoleEmbeddedPage) return 0;
    FillAction(h, 0, out);
    return 1;
}

// Yields the verbs that OnLButtonDown leaves. No press is remembered, so the release counts for
// the hovered hotspot wherever the button went down. On an embedded page a scroll hotspot
// therefore yields nothing at all.
uint32_t TCConsolePage::OnLButtonUp(uint32_t buttons, int32_t x, int32_t y,
                                    ConsoleActionRecord* out)
{
    if (!m_bShown) return 0;
    if (!CallPanel(kPanelMouseUp, buttons, x, y)) return 0;
    if (m_Hotspots.empty() || m_nHovered < 0) return 0;
    const HotspotRecord& h = m_Hotspots[static_cast<size_t>(m_nHovered)];
    // A scroll hotspot acted while pressed.
    if (h.action.verb == kConsoleScrollVerb) return 0;
    FillAction(h, h.button, out);
    return 1;
}

// Forgets the hovered hotspot until a move finds one again. The panel hears of it through phase 3
// as well, but x, y and buttons still hold the previous event, so a callback must look at kind
// first.
void TCConsolePage::ClearHighlight()
{
    if (!m_bShown) return;
    m_nHovered = -1;
    if (m_PanelCallback) {
        m_MouseEvent.kind = kPanelHighlightCleared;
        m_PanelCallback(3);
    }
}

// --- Groups ------------------------------------------------------------------------------------

uint32_t TCConsolePage::ShowGroup(uint32_t group, uint32_t show, uint32_t* changed)
{
    // An unloaded page is the one case that returns 0; a group without members still returns 1.
    if (!m_bLoaded) return 0;
    char prefix[16];
    GroupPrefix(group, prefix);
    for (HotspotRecord& h : m_Hotspots) {
        if (!InGroup(h.szName, prefix)) continue;
        // Only the value 1 shows the group; 0 and other numbers hide it.
        if (show == 1) {
            h.flags &= ~kHotspotDisabled;
        } else {
            h.flags |= kHotspotDisabled;
        }
    }
    for (OrnamentRecord& o : m_Ornaments) {
        if (o.type != kOrnamentImage || !InGroup(o.szName, prefix)) continue;
        const uint32_t before = o.flags;
        if (show == 1) {
            o.flags &= ~kOrnamentInvisible;
        } else {
            o.flags |= kOrnamentInvisible;
        }
        // Image ornaments alone are reported, not hotspots. The flag is set but not cleared here,
        // so a caller that runs through several groups, as SetGroupMask does, gathers one answer
        // and has to clear it beforehand.
        if (o.flags != before && changed != nullptr) *changed = 1;
    }
    return 1;
}

// Builds one bit for each group from 0 to 31. The first matching hotspot settles the bit, and
// image ornaments are asked only when the group has no hotspot. If group 3 has a disabled hotspot
// and a visible image, bit 3 stays 0. A group without members also reads as 0.
uint32_t TCConsolePage::GetGroupMask(uint32_t* mask) const
{
    if (!m_bLoaded) return 0;
    uint32_t bits = 0;
    for (uint32_t n = 0; n < 32; ++n) {
        char prefix[16];
        GroupPrefix(n, prefix);
        bool decided = false;
        for (const HotspotRecord& h : m_Hotspots) {
            if (!InGroup(h.szName, prefix)) continue;
            if ((h.flags & kHotspotDisabled) == 0) bits |= 1u << n;
            decided = true;
            break;
        }
        for (size_t i = 0; !decided && i < m_Ornaments.size(); ++i) {
            const OrnamentRecord& o = m_Ornaments[i];
            if (o.type != kOrnamentImage || !InGroup(o.szName, prefix)) continue;
            if ((o.flags & kOrnamentInvisible) == 0) bits |= 1u << n;
            decided = true;
        }
    }
    if (mask != nullptr) *mask = bits;
    return 1;
}

// A 0 bit hides its group rather than leaving it alone: mask 5 shows groups 0 and 2 and hides the
// other thirty. Groups from 32 up are not touched.
uint32_t TCConsolePage::SetGroupMask(uint32_t mask, uint32_t* changed)
{
    if (!m_bLoaded) return 0;
    for (uint32_t n = 0; n < 32; ++n) ShowGroup(n, (mask >> n) & 1, changed);
    return 1;
}

// --- Items by name -----------------------------------------------------------------------------

int32_t TCConsolePage::FindImageOrnament(const char* name) const
{
    // No loaded page, a null name and no match all give -1, which the callers turn into a return
    // of 0.
    if (!m_bLoaded || name == nullptr) return -1;
    // The length is capped at kPageNameSize, so a name that fills a field without a terminator can
    // be passed in.
    const std::string_view wanted(name, strnlen(name, kPageNameSize));
    for (size_t i = 0; i < m_Ornaments.size(); ++i) {
        if (m_Ornaments[i].type == kOrnamentImage &&
            plat::EqualsNoCase(NameOf(m_Ornaments[i].szName), wanted)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Follows the rule of FindImageOrnament: case is ignored and the first of equal names wins.
// Disabled hotspots are found too, otherwise SetHotspotEnabled could not enable them again.
int32_t TCConsolePage::FindHotspot(const char* name) const
{
    if (!m_bLoaded || name == nullptr) return -1;
    const std::string_view wanted(name, strnlen(name, kPageNameSize));
    for (size_t i = 0; i < m_Hotspots.size(); ++i) {
        if (plat::EqualsNoCase(NameOf(m_Hotspots[i].szName), wanted)) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Changes the flag without painting; the caller repaints, as ShowList does with PaintOrnaments.
uint32_t TCConsolePage::SetImageVisible(const char* name, uint32_t show)
{
    const int32_t i = FindImageOrnament(name);
    if (i < 0) return 0;
    OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
    if (show == 1) {
        o.flags &= ~kOrnamentInvisible;
    } else {
        o.flags |= kOrnamentInvisible;
    }
    return 1;
}

uint32_t TCConsolePage::SetHotspotEnabled(const char* name, uint32_t enable)
{
    const int32_t i = FindHotspot(name);
    if (i < 0) return 0;
    HotspotRecord& h = m_Hotspots[static_cast<size_t>(i)];
    if (enable == 1) {
        h.flags &= ~kHotspotDisabled;
    } else {
        h.flags |= kHotspotDisabled;
    }
    return 1;
}

// Moves the rectangle by its top left corner and keeps its size: left 10, right 30 moved to x 100
// becomes 100 and 120. On success moved is written either way, while an unknown name leaves it
// untouched.
uint32_t TCConsolePage::MoveHotspot(const char* name, int32_t x, int32_t y, uint32_t* moved)
{
    const int32_t i = FindHotspot(name);
    if (i < 0) return 0;
    HotspotRecord& h = m_Hotspots[static_cast<size_t>(i)];
    const bool same = h.left == x && h.top == y;
    // The size is kept in 64 bits so that a far move cannot overflow the corners.
    const int64_t width = int64_t{h.right} - h.left;
    const int64_t height = int64_t{h.bottom} - h.top;
    h.left = x;
    h.top = y;
    h.right = static_cast<int32_t>(int64_t{x} + width);
    h.bottom = static_cast<int32_t>(int64_t{y} + height);
    if (moved != nullptr) *moved = same ? 0 : 1;
    return 1;
}

// An ornament stores only a position, so there is no far corner to carry along. The areas that
// IsOverImage tests are not changed here.
uint32_t TCConsolePage::MoveImage(const char* name, int32_t x, int32_t y, uint32_t* moved)
{
    const int32_t i = FindImageOrnament(name);
    if (i < 0) return 0;
    OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
    const bool same = o.x == x && o.y == y;
    o.x = x;
    o.y = y;
    if (moved != nullptr) *moved = same ? 0 : 1;
    return 1;
}

// Paints without asking the invisible flag, so a hidden image can be drawn on demand. A given
// point replaces the stored position for this call and does not move the ornament.
uint32_t TCConsolePage::DisplayImage(const char* name, const plat::Point* at,
                                     plat::Surface* surface, uint32_t maxWidth)
{
    const int32_t i = FindImageOrnament(name);
    if (i < 0) return 0;
    const OrnamentRecord& o = m_Ornaments[static_cast<size_t>(i)];
    const plat::Point where = at != nullptr ? *at : plat::Point{o.x, o.y};
    if (PaintImage(o.imageNumber, where.x, where.y, surface,
                   (o.flags & kOrnamentTransparent) != 0 ? 1 : 0, o.transparentColour, nullptr,
                   maxWidth)) {
        return 1;
    }
    EngineLog("Failed to display image %lu of page %s.", static_cast<unsigned long>(o.imageNumber),
              Name());
    return 0;
}

// Unlike FindHotspot, this respects case and wants the page shown, not just loaded. Both result
// pointers may be null.
uint32_t TCConsolePage::GetHotspotRect(const char* name, plat::Rect* out, uint32_t* enabled) const
{
    if (!m_bShown || m_Hotspots.empty() || name == nullptr) return 0;
    const std::string_view wanted(name, strnlen(name, kPageNameSize));
    for (const HotspotRecord& h : m_Hotspots) {
        if (NameOf(h.szName) != wanted) continue;
        if (out != nullptr) *out = plat::Rect{h.left, h.top, h.right, h.bottom};
        if (enabled != nullptr) *enabled = (h.flags & kHotspotDisabled) == 0 ? 1 : 0;
        return 1;
    }
    return 0;
}

// A return of 1 with an empty string means that no hotspot is hovered. The buffer needs
// kPageNameSize characters and one more for the terminator, since a name may fill its field.
uint32_t TCConsolePage::GetHotHotspotName(char* out) const
{
    if (!m_bShown || m_Hotspots.empty()) return 0;
    if (out == nullptr) return 1;
    out[0] = '\0';
    if (m_nHovered >= 0 && static_cast<size_t>(m_nHovered) < m_Hotspots.size()) {
        const std::string_view name = NameOf(m_Hotspots[static_cast<size_t>(m_nHovered)].szName);
        std::memcpy(out, name.data(), name.size());
        out[name.size()] = '\0';
    }
    return 1;
}

uint32_t TCConsolePage::IsOverImage(int32_t x, int32_t y) const
{
    if (!m_bShown) return 0;
    for (size_t i = 0; i < m_Ornaments.size(); ++i) {
        const OrnamentRecord& o = m_Ornaments[i];
        // Areas and ornaments run parallel by index, so both must keep the same length and order.
        const plat::Rect& a = m_Areas[i];
        if (o.type != kOrnamentImage || (o.flags & kOrnamentInvisible) != 0 || a.left == -1) {
            continue;
        }
        if (x >= a.left && x <= a.right && y >= a.top && y <= a.bottom) return 1;
    }
    return 0;
}
