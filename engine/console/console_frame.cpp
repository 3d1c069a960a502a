// The console's frame: the three pages composed into the back buffer, the visible-area redraw
// after a scroll, the console's own cursor and the game clock.
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/base/engine_log.h"
#include "engine/base/result_text.h"
#include "engine/console/console.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "interface/event_table.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"

namespace {

// Where the clock's time and date are drawn, and what the library is asked for each.
constexpr plat::Rect kClockRects[] = {{20, 14, 69, 28}, {83, 14, 207, 28}};
constexpr uint32_t kClockQueries[] = {kConsoleQueryClock, kConsoleQueryDate};
// The clock's text colour.
constexpr uint8_t kClockGrey = 206;
// Texts longer than this are cut.
constexpr size_t kClockTextMax = 99;
constexpr plat::Rect kScreen{0, 0, kScreenWidth, kScreenHeight};

// A one-pixel line through the points with the context's default pen, drawn only inside `clip`.
void DrawPolyline(plat::Surface* surface, const plat::Point* points, size_t count,
                  const plat::Rect& clip)
{
    plat::DcHandle dc = plat::CreateSurfaceDC(surface);
    if (dc == 0) return;
    plat::IntersectClipRect(dc, clip);
    plat::MoveToEx(dc, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i) plat::LineTo(dc, points[i].x, points[i].y);
    plat::DeleteDC(dc);
}

// The closed one-pixel line along the edges of the pixels left..right, top..bottom (all
// inclusive), drawn inside `clip` when it reaches there.
void DrawFrameLine(plat::Surface* surface, const plat::Rect& corners, const plat::Rect& clip)
{
    const plat::Rect covered{corners.left, corners.top, corners.right + 1, corners.bottom + 1};
    if (plat::IsRectEmpty(plat::IntersectRect(covered, clip))) return;
    const plat::Point line[] = {{corners.left, corners.top},
                                {corners.right, corners.top},
                                {corners.right, corners.bottom},
                                {corners.left, corners.bottom},
                                {corners.left, corners.top}};
    DrawPolyline(surface, line, std::size(line), clip);
}

// The embedded page's frame: one pixel around its visible area.
plat::Rect FrameCorners(const plat::Rect& v)
{
    return plat::Rect{v.left - 1, v.top - 1, v.right, v.bottom};
}
plat::Rect FrameArea(const plat::Rect& v)
{
    return plat::Rect{v.left - 1, v.top - 1, v.right + 1, v.bottom + 1};
}
// What an outline (a page's rectangle, edges inclusive) covers; nothing for none.
plat::Rect OutlineArea(const plat::Rect& o)
{
    return o.left == -1 ? plat::Rect{} : plat::Rect{o.left, o.top, o.right + 1, o.bottom + 1};
}

bool Inside(const plat::Rect& r, const plat::Rect& bounds)
{
    return r.left >= bounds.left && r.top >= bounds.top && r.right <= bounds.right &&
           r.bottom <= bounds.bottom && r.left <= r.right && r.top <= r.bottom;
}

// The part inside `area` of a blit of `from` in `src` to `to` in the back buffer. A blit that
// would stretch or reach outside a surface is made whole, to fail or draw as it always did.
plat::GfxResult BlitPart(plat::Surface& back, const plat::Rect& to, const plat::Surface& src,
                         const plat::Rect& from, const plat::Rect& area,
                         std::optional<uint8_t> key = std::nullopt)
{
    if (to.width() != from.width() || to.height() != from.height() || !Inside(to, back.Bounds()) ||
        !Inside(from, src.Bounds()))
        return back.Blt(&to, src, &from, key);
    const plat::Rect part = plat::IntersectRect(to, area);
    if (plat::IsRectEmpty(part)) return plat::kGfxOk;
    const plat::Rect source = plat::OffsetRect(part, from.left - to.left, from.top - to.top);
    return back.Blt(&part, src, &source, key);
}

// Where a page's pixels changed on the screen since `since`: `area` whole when the page came
// or went, else its changes moved by `offset` and kept inside `area`.
plat::Rect PageChange(const plat::Surface* surface, bool had, uint64_t since, plat::Point offset,
                      const plat::Rect& area)
{
    if (surface == nullptr || !had) return surface != nullptr || had ? area : plat::Rect{};
    return plat::IntersectRect(plat::OffsetRect(surface->ChangedSince(since), offset.x, offset.y),
                               area);
}

bool BlitFailed(plat::GfxResult result, const char* format)
{
    if (!plat::GfxFailed(result)) return false;
    ReportEngineFailure(20, format, DirectDrawErrorText(result));
    return true;
}

constexpr const char* kEmbeddedBlitFailed =
    "VN4: Failed to blit Vivarn 4 embedded page to backbuffer.  DD error = %s";
constexpr const char* kMainBlitFailed =
    "VN4: Failed to blit Vivarn 4 main page to backbuffer.  DD error = %s";
constexpr const char* kPanelBlitFailed =
    "VN4: Failed to blit Vivarn 4 panel page to backbuffer.  DD error = %s";

}  // namespace

bool TCConsole::ComposeFrame()
{
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    // 6. The cursor comes off first; where it was is composed again with the rest.
    const bool cursor = m_Cursor.IsDrawn();
    if (cursor) m_Cursor.Remove();
    // 7. Read first: a text the library no longer answers takes its box off the screen.
    ClockReading clock[kClockTexts];
    for (size_t c = 0; c < kClockTexts; ++c) clock[c] = ReadClock(c);
    const plat::Rect changed = ChangedSinceComposed(*back);
    m_Composed.known = false;
    if (!ComposeArea(*back, changed)) return false;
    bool force[kClockTexts];
    for (size_t c = 0; c < kClockTexts; ++c) {
        force[c] =
            !plat::IsRectEmpty(plat::IntersectRect(changed, kClockRects[c])) || !m_abClockShown[c];
        if (!clock[c].answered && !force[c] && !ComposeArea(*back, kClockRects[c])) return false;
        if (!clock[c].answered) m_abClockShown[c] = false;
    }
    if (cursor) DrawCursor(true, nullptr);
    for (size_t c = 0; c < kClockTexts; ++c)
        if (!DrawClockReading(c, clock[c], force[c], false)) break;
    // 8.
    m_Context.recompose = 0;
    NoteComposed(*back);
    return true;
}

bool TCConsole::ComposeArea(plat::Surface& back, const plat::Rect& area)
{
    if (plat::IsRectEmpty(area)) return true;
    const uint8_t transparent = m_Context.transparentIndex;
    // 1.
    back.ColorFill(&area, static_cast<uint8_t>(m_aColours[kConsoleWhite]));
    // 2.
    if (m_pEmbeddedSurface) {
        const plat::Rect source{m_ptScroll.x, m_ptScroll.y,
                                m_ptScroll.x + (m_rcVisible.right - m_rcVisible.left),
                                m_ptScroll.y + (m_rcVisible.bottom - m_rcVisible.top)};
        if (BlitFailed(BlitPart(back, m_rcVisible, *m_pEmbeddedSurface, source, area),
                       kEmbeddedBlitFailed))
            return false;
        DrawFrameLine(&back, FrameCorners(m_rcVisible), area);
    }
    // 3.
    if (m_pMainSurface && BlitFailed(BlitPart(back, m_pMainSurface->Bounds(), *m_pMainSurface,
                                              m_pMainSurface->Bounds(), area, transparent),
                                     kMainBlitFailed))
        return false;
    // 4.
    if (m_rcOutline.left != -1) DrawFrameLine(&back, m_rcOutline, area);
    // 5.
    if (m_pPanelSurface && BlitFailed(BlitPart(back, m_rcPanel, *m_pPanelSurface,
                                               m_pPanelSurface->Bounds(), area, transparent),
                                      kPanelBlitFailed))
        return false;
    return true;
}

plat::Rect TCConsole::ChangedSinceComposed(const plat::Surface& back) const
{
    const ComposedFrom& was = m_Composed;
    // A panel drawn stretched is drawn whole, over whatever lies under its rectangle.
    const bool stretched = m_pPanelSurface && (m_rcPanel.width() != m_pPanelSurface->Width() ||
                                               m_rcPanel.height() != m_pPanelSurface->Height());
    if (!was.known || stretched || was.transparent != m_Context.transparentIndex ||
        was.background != m_aColours[kConsoleWhite] || was.font != m_hFont ||
        was.palette != plat::PaletteInForceVersion())
        return kScreen;
    plat::Rect changed = back.ChangedSince(was.back);
    changed = plat::UnionRect(
        changed, PageChange(m_pMainSurface.get(), was.hasMain, was.main, {0, 0}, kScreen));
    if (m_rcVisible != was.visible || m_ptScroll != was.scroll) {
        if (was.hasEmbedded) changed = plat::UnionRect(changed, FrameArea(was.visible));
        if (m_pEmbeddedSurface) changed = plat::UnionRect(changed, FrameArea(m_rcVisible));
    } else {
        const plat::Point offset{m_rcVisible.left - m_ptScroll.x, m_rcVisible.top - m_ptScroll.y};
        const bool moved = was.hasEmbedded != (m_pEmbeddedSurface != nullptr);
        changed = plat::UnionRect(
            changed, PageChange(m_pEmbeddedSurface.get(), was.hasEmbedded, was.embedded, offset,
                                moved ? FrameArea(m_rcVisible) : m_rcVisible));
    }
    if (m_rcPanel != was.panelRect) {
        if (was.hasPanel) changed = plat::UnionRect(changed, was.panelRect);
        if (m_pPanelSurface) changed = plat::UnionRect(changed, m_rcPanel);
    } else {
        changed =
            plat::UnionRect(changed, PageChange(m_pPanelSurface.get(), was.hasPanel, was.panel,
                                                {m_rcPanel.left, m_rcPanel.top}, m_rcPanel));
    }
    if (m_rcOutline != was.outline)
        changed = plat::UnionRect(
            changed, plat::UnionRect(OutlineArea(was.outline), OutlineArea(m_rcOutline)));
    return plat::IntersectRect(changed, kScreen);
}

void TCConsole::NoteComposed(const plat::Surface& back)
{
    ComposedFrom& now = m_Composed;
    now.known = true;
    now.back = back.LastChange();
    now.hasMain = m_pMainSurface != nullptr;
    now.main = now.hasMain ? m_pMainSurface->LastChange() : 0;
    now.hasEmbedded = m_pEmbeddedSurface != nullptr;
    now.embedded = now.hasEmbedded ? m_pEmbeddedSurface->LastChange() : 0;
    now.hasPanel = m_pPanelSurface != nullptr;
    now.panel = now.hasPanel ? m_pPanelSurface->LastChange() : 0;
    now.visible = m_rcVisible;
    now.scroll = m_ptScroll;
    now.panelRect = m_rcPanel;
    now.outline = m_rcOutline;
    now.transparent = m_Context.transparentIndex;
    now.background = m_aColours[kConsoleWhite];
    now.palette = plat::PaletteInForceVersion();
    now.font = m_hFont;
}

bool TCConsole::RedrawEmbeddedView()
{
    if (!m_pMainSurface || !m_pEmbeddedSurface) return true;
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    const bool drawn = m_Cursor.IsDrawn();
    if (drawn) m_Cursor.Remove();
    const plat::Rect source{m_ptScroll.x, m_ptScroll.y,
                            m_ptScroll.x + (m_rcVisible.right - m_rcVisible.left),
                            m_ptScroll.y + (m_rcVisible.bottom - m_rcVisible.top)};
    if (BlitFailed(back->Blt(&m_rcVisible, *m_pEmbeddedSurface, &source), kEmbeddedBlitFailed))
        return false;
    if (BlitFailed(
            back->Blt(&m_rcVisible, *m_pMainSurface, &m_rcVisible, m_Context.transparentIndex),
            kMainBlitFailed))
        return false;
    if (drawn) DrawCursor(true, nullptr);
    return true;
}

void TCConsole::Repaint()
{
    // The screen was drawn over: nothing of the old cursor is worth restoring, and nothing of
    // the last frame is known to be there.
    m_Cursor.ForgetDrawn();
    m_Composed.known = false;
    ComposeFrame();
    PresentFrame(true);
}

bool TCConsole::OnIdle(uint32_t /*count*/)
{
    if (m_Context.recompose == 1) {
        ComposeFrame();
        PresentFrame(true);
    }
    return false;
}

void TCConsole::DrawCursor(bool show, const plat::Point* point)
{
    if (!show) {
        m_Cursor.Remove();
        return;
    }
    const uint32_t kind = m_Context.cursorKind;
    if (kind != kConsoleCursorArrow && kind != kConsoleCursorHand) return;
    m_Cursor.Draw(kind == kConsoleCursorHand, point, m_Context.transparentIndex);
}

TCConsole::ClockReading TCConsole::ReadClock(size_t which)
{
    ClockReading reading;
    char buffer[kConsoleQueryBufferSize] = {};
    if (g_ControlProgram.OnConsoleQuery(kClockQueries[which], buffer) != 1) return reading;
    // The library's text is read within its part of the buffer and kept short.
    reading.answered = true;
    std::memcpy(reading.text, buffer, strnlen(buffer, kClockTextMax));
    return reading;
}

bool TCConsole::DrawClockReading(size_t which, const ClockReading& reading, bool force,
                                 bool present)
{
    if (!reading.answered) return true;
    char* last = m_aszLastClock[which];
    if (!force && std::strcmp(reading.text, last) == 0) return true;
    const bool drawn = m_Cursor.IsDrawn();
    if (drawn) m_Cursor.Remove();
    std::memcpy(last, reading.text, sizeof reading.text);
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    const plat::Rect& area = kClockRects[which];
    back->ColorFill(&area, static_cast<uint8_t>(m_aColours[kConsoleWhite]));
    m_abClockShown[which] = true;
    plat::DcHandle dc = plat::CreateSurfaceDC(back);
    if (dc == 0) {
        if (drawn) DrawCursor(true, nullptr);
        return false;
    }
    plat::GdiObject old = 0;
    if (m_hFont != 0) old = plat::SelectObject(dc, m_hFont);
    plat::SetBkMode(dc, plat::kTransparent);
    plat::SetTextColor(dc, plat::PaletteRgb(kClockGrey, kClockGrey, kClockGrey));
    plat::Rect rect = area;
    plat::DrawText(dc, reading.text, &rect,
                   plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
    if (old != 0) plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    if (drawn) DrawCursor(true, nullptr);
    if (present) PresentFrame(true);
    return true;
}

void TCConsole::DrawClock(bool force, bool present)
{
    for (size_t c = 0; c < kClockTexts; ++c)
        if (!DrawClockReading(c, ReadClock(c), force, present)) return;
}
