// The console's frame: the three pages composed into the back buffer, the visible-area redraw
// after a scroll, the console's own cursor and the game clock.
#include <cstring>
#include <iterator>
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

// Where the clock's time and date are drawn.
constexpr plat::Rect kClockTimeRect{20, 14, 69, 28};
constexpr plat::Rect kClockDateRect{83, 14, 207, 28};
// The clock's text colour.
constexpr uint8_t kClockGrey = 206;
// Texts longer than this are cut.
constexpr size_t kClockTextMax = 99;

// A one-pixel line through the points with the context's default pen.
void DrawPolyline(plat::Surface* surface, const plat::Point* points, size_t count)
{
    plat::DcHandle dc = plat::CreateSurfaceDC(surface);
    if (dc == 0) return;
    plat::MoveToEx(dc, points[0].x, points[0].y);
    for (size_t i = 1; i < count; ++i) plat::LineTo(dc, points[i].x, points[i].y);
    plat::DeleteDC(dc);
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
    const uint8_t transparent = m_Context.transparentIndex;
    // 1.
    back->ColorFill(nullptr, static_cast<uint8_t>(m_aColours[kConsoleWhite]));
    // 2.
    if (m_pEmbeddedSurface) {
        const plat::Rect source{m_ptScroll.x, m_ptScroll.y,
                                m_ptScroll.x + (m_rcVisible.right - m_rcVisible.left),
                                m_ptScroll.y + (m_rcVisible.bottom - m_rcVisible.top)};
        if (BlitFailed(back->Blt(&m_rcVisible, *m_pEmbeddedSurface, &source), kEmbeddedBlitFailed))
            return false;
        const plat::Rect& v = m_rcVisible;
        const plat::Point frame[] = {{v.left - 1, v.top - 1},
                                     {v.right, v.top - 1},
                                     {v.right, v.bottom},
                                     {v.left - 1, v.bottom},
                                     {v.left - 1, v.top - 1}};
        DrawPolyline(back, frame, std::size(frame));
    }
    // 3.
    if (m_pMainSurface &&
        BlitFailed(back->BltFast(0, 0, *m_pMainSurface, nullptr, transparent), kMainBlitFailed))
        return false;
    // 4.
    if (m_rcOutline.left != -1) {
        const plat::Rect& o = m_rcOutline;
        const plat::Point outline[] = {{o.left, o.top},
                                       {o.right, o.top},
                                       {o.right, o.bottom},
                                       {o.left, o.bottom},
                                       {o.left, o.top}};
        DrawPolyline(back, outline, std::size(outline));
    }
    // 5.
    if (m_pPanelSurface &&
        BlitFailed(back->Blt(&m_rcPanel, *m_pPanelSurface, nullptr, transparent), kPanelBlitFailed))
        return false;
    // 6. The pixels under the old cursor are gone.
    if (m_Cursor.IsDrawn()) {
        m_Cursor.ForgetDrawn();
        DrawCursor(true, nullptr);
    }
    // 7.
    DrawClock(true, false);
    // 8.
    m_Context.recompose = 0;
    return true;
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
    // The screen was drawn over: nothing of the old cursor is worth restoring.
    m_Cursor.ForgetDrawn();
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

bool TCConsole::DrawClockText(uint32_t query, const plat::Rect& area, char* last, bool force,
                              bool present)
{
    char buffer[kConsoleQueryBufferSize] = {};
    if (g_ControlProgram.OnConsoleQuery(query, buffer) != 1) return true;
    // The library's text is read within its part of the buffer and kept short.
    const size_t length = strnlen(buffer, kClockTextMax);
    const std::string_view text(buffer, length);
    if (!force && text == std::string_view(last)) return true;
    const bool drawn = m_Cursor.IsDrawn();
    if (drawn) m_Cursor.Remove();
    std::memcpy(last, text.data(), length);
    last[length] = '\0';
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    back->ColorFill(&area, static_cast<uint8_t>(m_aColours[kConsoleWhite]));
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
    plat::DrawText(dc, text, &rect,
                   plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
    if (old != 0) plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
    if (drawn) DrawCursor(true, nullptr);
    if (present) PresentFrame(true);
    return true;
}

void TCConsole::DrawClock(bool force, bool present)
{
    if (!DrawClockText(kConsoleQueryClock, kClockTimeRect, m_szLastTime, force, present)) return;
    DrawClockText(kConsoleQueryDate, kClockDateRect, m_szLastDate, force, present);
}
