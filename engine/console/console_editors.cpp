// TCConsolePage: the panels' drag editors. One knob sets a running time, two knobs a daily time
// window or a pair of thresholds; a drag keeps the cursor inside the panel and is sent to the
// game library when the button is released somewhere else than it was pressed.
#include <algorithm>
#include <cstdio>

#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console_page.h"
#include "engine/console/console_parameters.h"
#include "engine/link/control_program.h"
#include "interface/feature_parameters.h"
#include "platform/gfx/host_input.h"

namespace {

// The first colour is for the running time, the window's start and the first threshold, and goes
// to WriteValue with the context's green index. The second is for the window's end and the second
// threshold, and goes with the red index.
constexpr plat::ColorRef kFirstColour = plat::PaletteRgb(0, 58, 8);
constexpr plat::ColorRef kSecondColour = plat::PaletteRgb(99, 0, 0);
// A time limit no library gives: the next refresh repaints whatever the library says.
constexpr uint32_t kUnseenTime = 30;

// All four edges count as inside. Callers test the knob's left for -1 first, because that value
// marks a knob that is not on screen.
bool Inside(const plat::Rect& r, int32_t x, int32_t y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The limits apply to the knob's left edge, not to the cursor, so callers subtract the grab offset
// before they call this.
int32_t LimitKnob(int32_t left)
{
    return std::clamp(left, kKnobLeftMin, kKnobLeftMax);
}

// Undoes SplitSeconds for whole minutes: 1 and 30 give 5400.
uint32_t SecondsOf(uint32_t hours, uint32_t minutes)
{
    return hours * 3600 + minutes * 60;
}

// Seconds beyond the last full minute are dropped, so 5430 gives 1 and 30. A full day of 86400
// gives 24 and 0, not 0 and 0.
void SplitSeconds(uint32_t seconds, uint32_t* hours, uint32_t* minutes)
{
    *hours = seconds / 3600;
    *minutes = seconds % 3600 / 60;
}

}  // namespace

// --- Shared ------------------------------------------------------------------------------------

void TCConsolePage::StartDrag(int32_t x, int32_t knobLeft)
{
    // Without a context there is no panel rectangle, and the null passed then leaves the cursor
    // free, as in EndDrag.
    plat::ClipCursor(m_pContext != nullptr ? m_pContext->panelRect : nullptr);
    m_Drag.pressX = x;
    // The grab offset keeps the knob from jumping under the cursor. A press at 105 on a knob at
    // 100 stores 5, so a move to 130 puts the knob at 125.
    m_Drag.grab = x - knobLeft;
    m_MouseEvent.carryOn = 0;
}

// Clears the flags of all three editors, so a caller need not know which knob was held. The press
// position in m_Drag and the knob rectangles stay as they are, and the button-up code reads both
// after this call.
void TCConsolePage::EndDrag()
{
    m_TimeLimit.dragging = 0;
    m_TimeWindow.draggingStart = 0;
    m_TimeWindow.draggingEnd = 0;
    m_ValueEditor.draggingFirst = 0;
    m_ValueEditor.draggingSecond = 0;
    m_MouseEvent.carryOn = 1;
    plat::ClipCursor(nullptr);
}

bool TCConsolePage::PaintKnob(int32_t image, int32_t left, int32_t top, plat::Rect* knob)
{
    const uint8_t grey = m_pContext != nullptr ? m_pContext->greyIndex : 0;
    // The old place is wiped before the new picture is drawn. A left of -1 means there is nothing
    // to wipe.
    if (knob->left != -1) FillRect(*knob, grey);
    plat::Rect painted = kNoRect;
    if (image < 0 || PaintImage(static_cast<uint32_t>(image), left, top, m_pTarget, 0, 0, &painted,
                                0xFFFFFFFF) == 0) {
        return false;
    }
    *knob = painted;
    // The rectangle is replaced only after a successful paint, so it comes from PaintImage and not
    // from the requested position.
    return true;
}

bool TCConsolePage::SetParameter(uint32_t id, int32_t intValue, double realValue)
{
    // Integer values travel with 0.0, real ones with 0.
    const bool integer = FeatureParameterValueKind(id) == kFeatureParameterInteger;
    // A result other than 0 means the library took the value. The parameter's kind decides which
    // of the two arguments is sent; the other is replaced by zero.
    if (g_ControlProgram.SetFeatureParameter(m_szFeature, id, integer ? intValue : 0,
                                             integer ? 0.0 : realValue) != 0) {
        return true;
    }
    // The times are named; a threshold goes by its number.
    if (integer && FeatureParameterName(id) != nullptr) {
        ReportEngineFailure(
            7, "VN4: Failed to set the value of parameter %s for SylvaNox feature '%s'.",
            FeatureParameterName(id), m_szFeature);
    } else {
        ReportEngineFailure(
            7, "VN4: Failed to set the value of parameter number %lu for SylvaNox feature '%s'.",
            static_cast<unsigned long>(id), m_szFeature);
    }
    // The failure is already reported here, so callers just stop and leave their stored values
    // alone.
    return false;
}

void TCConsolePage::CheckOnStateChanged()
{
    // A failed read counts as no change.
    int32_t on = 0;
    if (!ReadConsoleParameter(m_szFeature, FEATURE_ON, &on, nullptr)) return;
    // The library's number is reduced to 0 or 1 before the comparison, so 1 turning into 5 does
    // not cause a rebuild.
    if ((on != 0 ? 1u : 0u) == m_dwOn) return;
    // The drag ends before the rebuild is requested, so the cursor is not left clipped and no flag
    // still names a held knob.
    EndDrag();
    m_dwRebuild = 1;
}

// Runs one mouse event for an editor with two knobs and tells the caller what came of it. It moves
// and paints the knobs but never touches the times or thresholds; the caller works those out from
// left. Both outputs matter only for kMoved and kDropped, since first is also false when no knob
// is held.
TCConsolePage::KnobPairStep TCConsolePage::DriveKnobPair(const KnobPair& k, bool* first,
                                                         int32_t* left)
{
    const bool dragging = *k.draggingFirst != 0 || *k.draggingSecond != 0;
    m_MouseEvent.carryOn = dragging ? 0 : 1;
    // Both knobs must be on screen, because moving one repaints the other.
    if (k.first->left == -1 || k.second->left == -1) return KnobPairStep::kNone;
    const uint8_t grey = m_pContext != nullptr ? m_pContext->greyIndex : 0;
    const int32_t x = m_MouseEvent.x, y = m_MouseEvent.y;
    *first = *k.draggingFirst != 0;
    plat::Rect& knob = *first ? *k.first : *k.second;
    switch (m_MouseEvent.kind) {
        case kPanelMouseDown:
            // Where the knobs overlap, the first one gets the press.
            if (Inside(*k.first, x, y)) {
                *k.draggingFirst = 1;
                StartDrag(x, k.first->left);
            } else if (Inside(*k.second, x, y)) {
                *k.draggingSecond = 1;
                StartDrag(x, k.second->left);
            }
            return KnobPairStep::kNone;
        case kPanelMouseMove: {
            if (!dragging) return KnobPairStep::kNone;
            // With keepApart the neighbour sets a further limit. If the first knob spans 100 to
            // 110 and the second starts at 200, left can be at most 189, which puts the right edge
            // at 199.
            plat::Rect& other = *first ? *k.second : *k.first;
            *left = LimitKnob(x - m_Drag.grab);
            // Thresholds never meet: one pixel stays between their knobs.
            if (k.keepApart && *first) {
                *left = std::min(*left, other.left - 1 - (knob.right - knob.left));
            } else if (k.keepApart) {
                *left = std::max(*left, other.right + 1);
            }
            // The cursor can move while the knob stays, for instance beyond the end of its range;
            // nothing is repainted then.
            if (*left == knob.left) return KnobPairStep::kNone;
            // The order matters when knobs overlap. The held knob's old place is wiped first,
            // which may cut into the other knob, so that one is painted again, and the held knob
            // goes on top.
            FillRect(knob, grey);
            // Marks the old place as already wiped. Otherwise PaintKnob would wipe it again and
            // damage the other knob, which has just been repainted.
            knob.left = -1;
            PaintKnob(*first ? k.secondImage : k.firstImage, other.left, k.rowY, &other);
            PaintKnob(*first ? k.firstImage : k.secondImage, *left, k.rowY, &knob);
            return KnobPairStep::kMoved;
        }
        case kPanelMouseUp:
            if (!dragging) return KnobPairStep::kNone;
            // The drag ends whether or not the value is sent. m_Drag.pressX survives this call and
            // is compared below.
            EndDrag();
            *left = knob.left;
            // Only the horizontal position counts. A press and release at x 120 sends nothing,
            // even if the knob travelled in between or the cursor moved up or down.
            if (x != m_Drag.pressX) return KnobPairStep::kDropped;
            PostMouseMoveMessage();
            return KnobPairStep::kNone;
        // The drag is given up without sending anything. Both knobs are wiped, and the caller
        // paints them again from its stored values, which a drag does not change.
        case kPanelHighlightCleared:
            if (!dragging) return KnobPairStep::kNone;
            EndDrag();
            FillRect(*k.first, grey);
            FillRect(*k.second, grey);
            *k.first = kNoRect;
            *k.second = kNoRect;
            return KnobPairStep::kCleared;
        default:
            return KnobPairStep::kNone;
    }
}

// --- Running time ------------------------------------------------------------------------------

void TCConsolePage::DrawTimeLimitText(uint32_t hours, uint32_t minutes)
{
    // Without a context the colour index falls back to 0.
    const uint8_t green = m_pContext != nullptr ? m_pContext->greenIndex : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(hours));
    // If the hours cannot be written, the minutes are not tried.
    if (!WriteValue(text, m_TimeLimit.hoursText, kFirstColour, green)) return;
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(minutes));
    WriteValue(text, m_TimeLimit.minutesText, kFirstColour, green);
}

// Phase 1 paints from the stored time, phase 2 compares that time with the library's, and phase 3
// handles a mouse event. Dragging never changes the stored time; after a drop, phase 2 picks up
// the new limit from the library.
void TCConsolePage::EditTimeLimit(uint32_t phase)
{
    TimeLimitEditor& e = m_TimeLimit;
    if (phase == 1) {
        DrawTimeLimitText(e.hours, e.minutes);
        if (m_Specials.markon >= 0 && e.dragging == 0)
            PaintKnob(m_Specials.markon, KnobLeftForTime(e.hours, e.minutes), m_nKnobRowY, &e.knob);
        return;
    }
    if (phase == 2) {
        // A unit switched on or off by the game is built again.
        int32_t active = 0;
        // If this read fails, the state is taken as unchanged and the limit is still checked.
        if (ReadConsoleParameter(m_szFeature, FEATURE_ACTIVE, &active, nullptr) &&
            (active != 0 ? 1u : 0u) != m_dwActive) {
            EndDrag();
            m_dwRebuild = 1;
            return;
        }
        int32_t limit = 0;
        if (!ReadConsoleParameter(m_szFeature, FEATURE_TIME_LIMIT, &limit, nullptr)) return;
        // The cast turns a negative limit into a very large number, which is then cut to a whole
        // day.
        const uint32_t seconds = std::min(static_cast<uint32_t>(limit), kSecondsPerDay);
        uint32_t hours = 0, minutes = 0;
        SplitSeconds(seconds, &hours, &minutes);
        // Times are compared in whole minutes, so a change from 3600 to 3630 seconds repaints
        // nothing.
        if (hours == e.hours && minutes == e.minutes) return;
        e.hours = hours;
        e.minutes = minutes;
        // The state groups: 2 running, 31 idle without a limit it would show (under a minute
        // counts as none), 1 idle with one.
        const bool hasLimit = hours != 0 || minutes != 0;
        // Running takes precedence over the limit. When idle, a limit of 45 seconds splits into 0
        // and 0 and so selects group 31.
        const uint32_t wanted = m_dwActive != 0 ? 2 : hasLimit ? 1 : 31;
        uint32_t mask = 0, changed = 0;
        GetGroupMask(&mask);
        // Groups are switched only if the wanted one is hidden. The loop then shows it and hides
        // the other two.
        if (((mask >> wanted) & 1) == 0) {
            for (const uint32_t group : {1u, 2u, 31u}) ShowGroup(group, group == wanted, &changed);
        }
        if (changed != 0) {
            KeepPanelMask();
            PaintOrnaments();
        } else {
            EditTimeLimit(1);
        }
        RequestRecompose();
        return;
    }
    if (phase != 3) return;
    m_MouseEvent.carryOn = e.dragging != 0 ? 0 : 1;
    if (e.knob.left == -1) return;
    const int32_t x = m_MouseEvent.x;
    switch (m_MouseEvent.kind) {
        case kPanelMouseDown:
            // The limit can be dragged only while the unit is idle.
            if (m_dwActive == 0 && Inside(e.knob, x, m_MouseEvent.y)) {
                e.dragging = 1;
                StartDrag(x, e.knob.left);
            }
            break;
        case kPanelMouseMove: {
            if (e.dragging == 0) break;
            const int32_t left = LimitKnob(x - m_Drag.grab);
            if (left == e.knob.left) break;
            PaintKnob(m_Specials.markon, left, m_nKnobRowY, &e.knob);
            // The dragged time goes into local variables. The stored one keeps matching the
            // library, so a refresh during the drag finds no difference to repaint.
            uint32_t hours = 0, minutes = 0;
            SplitSeconds(SecondsForKnobLeft(left), &hours, &minutes);
            DrawTimeLimitText(hours, minutes);
            RequestRecompose();
            break;
        }
        case kPanelMouseUp:
            if (e.dragging == 0) break;
            // The value sent comes from the knob's painted place, not from the cursor, which may
            // be beyond the range.
            EndDrag();
            if (x != m_Drag.pressX &&
                !SetParameter(FEATURE_TIME_LIMIT,
                              static_cast<int32_t>(SecondsForKnobLeft(e.knob.left)), 0.0)) {
                return;
            }
            PostMouseMoveMessage();
            break;
        case kPanelHighlightCleared:
            if (e.dragging == 0) break;
            EndDrag();
            // The stored time still equals the library's, so phase 2 would return early and leave
            // the knob where the drag left it. Hours are capped at 24 there, so 30 can never
            // match.
            e.hours = kUnseenTime;
            e.minutes = kUnseenTime;
            break;
        default:
            break;
    }
}

// --- Daily time window -------------------------------------------------------------------------

void TCConsolePage::SetTimeWindowTimes(uint32_t start, uint32_t limit)
{
    // A whole day after the start stays 24:00 rather than the same time.
    uint64_t end = uint64_t{start} + limit;
    // 22:00 with a limit of 14400 gives 93600, which becomes 7200, or 2:00. The test is strict, so
    // a start of 0 with a whole day stays at 24:00. The sum is 64 bits wide so that it cannot wrap
    // before the test.
    if (end > kSecondsPerDay) end -= kSecondsPerDay;
    SplitSeconds(start, &m_TimeWindow.startHours, &m_TimeWindow.startMinutes);
    SplitSeconds(static_cast<uint32_t>(end), &m_TimeWindow.endHours, &m_TimeWindow.endMinutes);
}

void TCConsolePage::DrawTimeWindowText(uint32_t startHours, uint32_t startMinutes,
                                       uint32_t endHours, uint32_t endMinutes)
{
    const TimeWindowEditor& e = m_TimeWindow;
    char text[32];
    std::snprintf(text, sizeof text, "%lu:%02lu", static_cast<unsigned long>(startHours),
                  static_cast<unsigned long>(startMinutes));
    if (!WriteValue(text, e.startText, kFirstColour,
                    m_pContext != nullptr ? m_pContext->greenIndex : 0))
        return;
    std::snprintf(text, sizeof text, "%lu:%02lu", static_cast<unsigned long>(endHours),
                  static_cast<unsigned long>(endMinutes));
    WriteValue(text, e.endText, kSecondColour, m_pContext != nullptr ? m_pContext->redIndex : 0);
}

void TCConsolePage::PaintTimeWindowKnobs()
{
    TimeWindowEditor& e = m_TimeWindow;
    // A held knob is skipped, so a repaint during a drag does not pull it back to its stored time.
    if (m_Specials.markon >= 0 && e.draggingStart == 0)
        PaintKnob(m_Specials.markon, KnobLeftForTime(e.startHours, e.startMinutes), m_nKnobRowY,
                  &e.startKnob);
    if (m_Specials.markof >= 0 && e.draggingEnd == 0)
        PaintKnob(m_Specials.markof, KnobLeftForTime(e.endHours, e.endMinutes), m_nKnobRowY,
                  &e.endKnob);
}

void TCConsolePage::EditTimeWindow(uint32_t phase)
{
    TimeWindowEditor& e = m_TimeWindow;
    // This phase comes before the test of m_dwOn, because it must also notice an editor that is
    // off being switched on.
    if (phase == 2) {
        CheckOnStateChanged();
        return;
    }
    if (m_dwOn != 1) return;
    if (phase == 1) {
        DrawTimeWindowText(e.startHours, e.startMinutes, e.endHours, e.endMinutes);
        PaintTimeWindowKnobs();
        return;
    }
    if (phase != 3) return;
    // The last member leaves the knobs free to cross: an end to the left of the start means a
    // window that runs past midnight.
    const KnobPair pair{&e.startKnob,      &e.endKnob,        &e.draggingStart, &e.draggingEnd,
                        m_Specials.markon, m_Specials.markof, m_nKnobRowY,      false};
    bool start = false;
    int32_t left = 0;
    switch (DriveKnobPair(pair, &start, &left)) {
        case KnobPairStep::kMoved: {
            // The knob held shows its new time; the other keeps its own.
            uint32_t sh = e.startHours, sm = e.startMinutes, eh = e.endHours, em = e.endMinutes;
            SplitSeconds(SecondsForKnobLeft(left), start ? &sh : &eh, start ? &sm : &em);
            DrawTimeWindowText(sh, sm, eh, em);
            RequestRecompose();
            break;
        }
        case KnobPairStep::kDropped: {
            // Only the knob dropped takes its place's time: the other keeps its exact time
            // rather than the ten minutes its place stands for.
            const uint32_t begin =
                start ? SecondsForKnobLeft(left) : SecondsOf(e.startHours, e.startMinutes);
            const uint32_t end =
                start ? SecondsOf(e.endHours, e.endMinutes) : SecondsForKnobLeft(left);
            // The library takes a start and a length, not an end. The length is not sent if the
            // start is refused, and the stored times change only after both are accepted.
            if (!SetParameter(FEATURE_TIME_ACTIVATE, static_cast<int32_t>(begin), 0.0)) return;
            // From 22:00 to 2:00 this is 7200 + 86400 - 79200 = 14400, four hours. Equal times
            // give a length of 0.
            const uint32_t limit = end >= begin ? end - begin : end + kSecondsPerDay - begin;
            if (!SetParameter(FEATURE_DAILY_TIME_LIMIT, static_cast<int32_t>(limit), 0.0)) return;
            SplitSeconds(begin, &e.startHours, &e.startMinutes);
            SplitSeconds(end, &e.endHours, &e.endMinutes);
            // The drag flags are already cleared, so this paints both knobs, at the places that
            // belong to the stored times.
            EditTimeWindow(1);
            RequestRecompose();
            PostMouseMoveMessage();
            break;
        }
        // The stored times were not touched by the drag, so this puts both knobs and texts back to
        // where they were before it.
        case KnobPairStep::kCleared:
            EditTimeWindow(1);
            RequestRecompose();
            break;
        case KnobPairStep::kNone:
            break;
    }
}

// --- Thresholds --------------------------------------------------------------------------------

void TCConsolePage::DrawValueEditorText(double first, double second)
{
    const ValueEditor& e = m_ValueEditor;
    char text[64];
    FormatGaugeText(first, text, sizeof text);
    if (!WriteValue(text, e.firstText, kFirstColour,
                    m_pContext != nullptr ? m_pContext->greenIndex : 0))
        return;
    FormatGaugeText(second, text, sizeof text);
    WriteValue(text, e.secondText, kSecondColour, m_pContext != nullptr ? m_pContext->redIndex : 0);
}

void TCConsolePage::PaintValueKnobs()
{
    ValueEditor& e = m_ValueEditor;
    // The place follows from the value and the editor's scale; ValueForKnobLeft uses the same
    // scale for the way back.
    if (m_Specials.markon >= 0 && e.draggingFirst == 0)
        PaintKnob(m_Specials.markon, KnobLeftForValue(e.first, e.scale), e.rowY, &e.firstKnob);
    if (m_Specials.markof >= 0 && e.draggingSecond == 0)
        PaintKnob(m_Specials.markof, KnobLeftForValue(e.second, e.scale), e.rowY, &e.secondKnob);
}

void TCConsolePage::EditValue(uint32_t phase)
{
    ValueEditor& e = m_ValueEditor;
    if (phase == 2) {
        CheckOnStateChanged();
        return;
    }
    // An editor that is off neither paints nor reacts to the mouse; only the check above still
    // runs.
    if (m_dwOn != 1) return;
    if (phase == 1) {
        DrawValueEditorText(e.first, e.second);
        PaintValueKnobs();
        return;
    }
    if (phase != 3) return;
    // The last member keeps the knobs apart here, so a drag stops at its neighbour, unlike in the
    // time window.
    const KnobPair pair{&e.firstKnob,      &e.secondKnob,     &e.draggingFirst, &e.draggingSecond,
                        m_Specials.markon, m_Specials.markof, e.rowY,           true};
    bool first = false;
    int32_t left = 0;
    switch (DriveKnobPair(pair, &first, &left)) {
        case KnobPairStep::kMoved: {
            const double moved = ValueForKnobLeft(left, e.scale);
            // The held knob's text follows the drag, while the other shows its stored value.
            // Neither stored value changes before the drop.
            DrawValueEditorText(first ? moved : e.first, first ? e.second : moved);
            RequestRecompose();
            break;
        }
        case KnobPairStep::kDropped: {
            // Only the knob dropped takes its place's value: the other keeps its exact value
            // rather than the pixel its place stands for.
            const double a = first ? ValueForKnobLeft(left, e.scale) : e.first;
            const double b = first ? e.second : ValueForKnobLeft(left, e.scale);
            // The 0 only fills the integer argument; SetParameter picks the real one for an id of
            // that kind.
            if (!SetParameter(e.firstId, 0, a)) return;
            if (!SetParameter(e.secondId, 0, b)) return;
            // Reached only after both values are accepted, so a refusal leaves the previous pair
            // stored.
            e.first = a;
            e.second = b;
            EditValue(1);
            RequestRecompose();
            PostMouseMoveMessage();
            break;
        }
        case KnobPairStep::kCleared:
            EditValue(1);
            RequestRecompose();
            break;
        case KnobPairStep::kNone:
            break;
    }
}
