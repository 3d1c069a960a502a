// TCPage: which hotspot is under the mouse, the press and release that trigger it, and the
// timed actions that fall due.
#include <algorithm>
#include <iterator>

#include "engine/display/cursors.h"
#include "engine/link/control_program.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/tc_page.h"
#include "platform/base/tick.h"

namespace {

// Turns mouse positions, button events and elapsed time into action records for the caller. A
// mouse move picks the hot hotspot, a press remembers it, and a release counts only on that same
// hotspot; each may lead to an action through TriggerHotspot, which asks the control program
// first. Timed actions must be armed, which turns their delays into due ticks, before they are
// polled. Event handlers can replace the page, so m_dwDisplayCount is compared around the events
// that may lead to an action.
constexpr uint32_t kTimedActionUnitMs = 250;
constexpr uint32_t kHighlightCursorKind = 2;

// The due time `ms` from now, kept off the spent mark.
uint32_t DueIn(uint32_t now, uint64_t ms)
{
    const uint32_t due = static_cast<uint32_t>(now + ms);
    // A due time landing on the spent mark moves one millisecond earlier, or the action would
    // count as finished and not run again.
    return due == kTimedActionSpent ? due - 1 : due;
}

}  // namespace

bool TCPage::HotspotContains(const HotspotRecord& hotspot, const plat::Point& point) const
{
    int32_t left = hotspot.left, top = hotspot.top, right = hotspot.right, bottom = hotspot.bottom;
    // This verb lets GetDropZoneRect change the tested edges from the action; the hotspot's record
    // stays as it is.
    if (hotspot.action.verb == kVerbAllowObjectDrop) {
        GetDropZoneRect(hotspot.action, &left, &top, &right, &bottom);
    }
    // Both edges count as inside: left 10 and right 20 cover 11 columns.
    return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}

void TCPage::Highlight(int32_t hotspot, bool on)
{
    // -1 stands for no hotspot, so callers can pass the previous or the new index unchecked.
    if (hotspot < 0 || static_cast<size_t>(hotspot) >= m_aHotspots.size()) return;
    char name[kPageNameSize];
    std::copy(std::begin(m_aHotspots[hotspot].szName), std::end(m_aHotspots[hotspot].szName), name);
    g_ControlProgram.OnHotspotHighlight(name, m_nWindowId, on ? 1 : 0);
}

void TCPage::FillHotspotRecord(uint32_t n, ActionRecord& record) const
{
    const HotspotRecord& h = m_aHotspots[n];
    record.sourceWindow = m_nWindowId;
    record.item = n;
    record.left = h.left;
    record.top = h.top;
    record.right = h.right;
    record.bottom = h.bottom;
    record.action = h.action;
}

void TCPage::FillTimedRecord(uint32_t n, ActionRecord& record) const
{
    record.sourceWindow = m_nWindowId;
    // The bit keeps timed action 3 apart from hotspot 3, as both kinds share the item field.
    record.item = n | kTimedActionItemBit;
    record.left = record.top = record.right = record.bottom = -1;
    record.action = m_aTimedActions[n].action;
}

// The index is used unchecked, so it must be valid. The record is filled only when the button's
// trigger kind matches, the control program answers 1 and the same page is still shown.
bool TCPage::TriggerHotspot(int32_t hotspot, uint32_t triggerKind, ActionRecord& record)
{
    const HotspotRecord& h = m_aHotspots[hotspot];
    if (g_ButtonsBackgrounds.GetTriggerKind(h.button) != triggerKind) return false;
    char name[kPageNameSize], page[kPageNameSize];
    std::copy(std::begin(h.szName), std::end(h.szName), name);
    GetPageName(page);
    const uint32_t shown = m_dwDisplayCount;
    if (g_ControlProgram.OnHotspot(name, m_nWindowId, page) != 1) return false;
    // The event may have changed the page (states, images) or even replaced it: a new page's
    // hotspot of the same index is not the one that was hit.
    if (m_dwDisplayCount != shown || !m_bDisplayed) return false;
    FillHotspotRecord(static_cast<uint32_t>(hotspot), record);
    return true;
}

bool TCPage::OnMouseMove(int32_t x, int32_t y, bool inside, ActionRecord& record)
{
    if (!m_bDisplayed) {
        SetEngineCursor(0);
        return false;
    }
    if (!inside || m_aHotspots.empty()) {
        const int32_t old = m_nHotHotspot;
        m_nHotHotspot = -1;
        if (!inside) Highlight(old, false);
        SetEngineCursor(0);
        return false;
    }
    plat::Point point{x, y};
    ScreenToPage(point);
    int32_t found = -1;
    // Searched from the end, so where enabled hotspots overlap, the later one in the list wins.
    for (int32_t i = static_cast<int32_t>(m_aHotspots.size()) - 1; i >= 0; --i) {
        const HotspotRecord& h = m_aHotspots[i];
        if ((h.flags & kHotspotDisabled) == 0 && HotspotContains(h, point)) {
            found = i;
            break;
        }
    }
    const int32_t old = m_nHotHotspot;
    m_nHotHotspot = found;
    if (old != found) {
        const uint32_t shown = m_dwDisplayCount;
        Highlight(old, false);
        // If the first event replaced the page, `found` is an index into the old list and must not
        // be highlighted.
        if (m_dwDisplayCount == shown) Highlight(found, true);
        if (m_dwDisplayCount != shown) found = -1;  // the page went in the event: nothing to hit
    }
    if (!m_bDisplayed || found < 0 || static_cast<size_t>(found) >= m_aHotspots.size()) {
        SetEngineCursor(0);
        return false;
    }
    SetEngineCursor(IsMenuModeOn() || IsSimStatusShown()
                        ? kHighlightCursorKind
                        : g_ButtonsBackgrounds.GetCursorKind(m_aHotspots[found].button));
    if (!TriggerHotspot(found, kTriggerOnMoveOnto, record)) return false;
    m_aHotspots[found].flags |= kHotspotDisabled;  // fires once until enabled again
    return true;
}

bool TCPage::OnButtonDown(ActionRecord& record)
{
    if (!m_bDisplayed || m_aHotspots.empty() || m_nHotHotspot < 0) return false;
    // Remembered whatever the trigger kind, so that OnButtonUp can match a hotspot that triggers
    // on release.
    m_nPressedHotspot = m_nHotHotspot;
    return TriggerHotspot(m_nHotHotspot, kTriggerOnPress, record);
}

bool TCPage::OnButtonUp(ActionRecord& record)
{
    const int32_t pressed = m_nPressedHotspot;
    m_nPressedHotspot = -1;
    // A press on hotspot 3 released over hotspot 5 triggers nothing.
    if (!m_bDisplayed || m_nHotHotspot < 0 || m_nHotHotspot != pressed) return false;
    return TriggerHotspot(m_nHotHotspot, kTriggerOnRelease, record);
}

// Returns at most one action per call; later ones in the list that are due keep their due times
// for the next calls.
bool TCPage::PollTimedActions(ActionRecord& record)
{
    if (!m_bDisplayed) return false;
    const uint32_t now = plat::GetTickCount();
    for (size_t i = 0; i < m_aTimedActions.size(); ++i) {
        TimedActionRecord& t = m_aTimedActions[i];
        if (t.delay == kTimedActionSpent || !plat::TickReached(now, t.delay)) continue;
        if ((t.flags & kTimedActionRepeatForEver) != 0) {
            // Counted from now, not from the missed due time, so a late poll causes no burst of
            // catch-up runs.
            t.delay = DueIn(now, uint64_t(t.period) * kTimedActionUnitMs);
        } else if (t.repeatCount != 0) {
            // The count covers repeats after the first run: 2 gives three runs before the action
            // is spent.
            t.delay = DueIn(now, uint64_t(t.period) * kTimedActionUnitMs);
            --t.repeatCount;
        } else {
            t.delay = kTimedActionSpent;
        }
        // Tested after rescheduling, so a disabled action still keeps time and uses up its
        // repeats.
        if ((t.flags & kTimedActionDisabled) != 0) continue;
        char name[kPageNameSize], page[kPageNameSize];
        std::copy(std::begin(t.szName), std::end(t.szName), name);
        GetPageName(page);
        const uint32_t shown = m_dwDisplayCount;
        const uint32_t answer = g_ControlProgram.OnTimedAction(name, m_nWindowId, page);
        if (m_dwDisplayCount != shown || !m_bDisplayed) return false;
        // Any answer but 0 lets the action run, whereas a hotspot needs exactly 1.
        if (answer == 0) continue;
        FillTimedRecord(static_cast<uint32_t>(i), record);
        return true;
    }
    return false;
}

// Replaces each delay, held in 250 ms units, with a due tick: 8 becomes now + 2000. A second call
// on the same list would take due ticks for delays.
void TCPage::ArmTimedActions()
{
    const uint32_t now = plat::GetTickCount();
    for (TimedActionRecord& t : m_aTimedActions) {
        t.delay = DueIn(now, uint64_t(t.delay) * kTimedActionUnitMs);
    }
}

// Moves pending due times by `delta` with 32-bit wrap; spent actions stay spent.
void TCPage::ShiftTimedActions(uint32_t delta)
{
    for (TimedActionRecord& t : m_aTimedActions) {
        if (t.delay == kTimedActionSpent) continue;
        t.delay += delta;
        if (t.delay == kTimedActionSpent) --t.delay;
    }
}

void TCPage::ClearHotspotHighlight()
{
    if (!m_bDisplayed) return;
    const int32_t old = m_nHotHotspot;
    m_nHotHotspot = -1;
    Highlight(old, false);
}
