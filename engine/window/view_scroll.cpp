/*
 * Scrolls, composes and presents the main view. UpdateView applies the pan speed through
 * StepScroll, within the bounds CurrentViewBounds gathers, then lets ComposeFrame build the
 * picture in the back buffer before PresentFrame shows it. SetPageScrollLimits writes the scroll
 * globals those bounds are read from, and ResetViewSettings puts them back for a new page. The
 * particle overlay has its own frame clock, which turns an otherwise idle UpdateView into a forced
 * frame when one is due.
 */
#include "engine/window/view_scroll.h"

#include <algorithm>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_particles.h"
#include "platform/base/frame_clock.h"

TCScrollLimits g_ScrollLimits;
uint32_t g_bCentreVertically = 0;
TCParticleOverlayState g_ParticleOverlay;
WarpParameters g_WarpParameters;
// Null until the panoramic view installs its drawing, so ComposeFrame tests it before the call.
WarpPanoramaViewFn g_pfnWarpPanoramaView = nullptr;

namespace {

plat::FrameClock s_OverlayFrames;

// True, the frame taken, when the overlay's next frame is due.
bool TakeOverlayFrame()
{
    // One reading serves both calls, so the frame taken is the one that was judged due.
    const uint32_t now = plat::GetTickCount();
    if (!s_OverlayFrames.Due(now)) return false;
    s_OverlayFrames.Take(now);
    return true;
}

void ReportLockFailure(plat::GfxResult result)
{
    ReportEngineFailure(20, "Failed to lock DirectDraw surface.  DD error = %s",
                        DirectDrawErrorText(result));
}

}  // namespace

void ResetViewSettings()
{
    // g_WarpParameters needs no reset, since ComposeFrame fills it anew before each warp.
    g_ScrollLimits = TCScrollLimits{};
    g_bCentreVertically = 0;
    g_ParticleOverlay = TCParticleOverlayState{};
    s_OverlayFrames.Reset();
}

uint32_t MillisecondsToOverlayFrame()
{
    return s_OverlayFrames.MsUntilDue(plat::GetTickCount());
}

uint32_t SetPageScrollLimits(uint32_t min, uint32_t max, uint32_t centreVertically)
{
    if (g_pMainWnd == nullptr) return 0;
    TCMainWnd& wnd = *g_pMainWnd;
    TCPage& page = wnd.GetPage();
    uint32_t width = 0;
    uint32_t height = 0;
    page.GetSize(&width, &height);
    // Both -1 arrive as 0xFFFFFFFF and pass as equal. A lone -1 as min is refused here, a lone -1
    // as max by the width test below.
    if (min > max) return 0;
    if (min == 0xFFFFFFFF && max == 0xFFFFFFFF) {
        // The old min and max stay stored; CurrentViewBounds passes them on with limitsOn false.
        g_ScrollLimits.on = 0;
    } else {
        if (!page.IsScrollable() || min >= width || max >= width) return 0;
        g_ScrollLimits = TCScrollLimits{1, static_cast<int32_t>(min), static_cast<int32_t>(max)};
        int32_t x = 0;
        int32_t y = 0;
        wnd.GetScrollPosition(&x, &y);
        // std::clamp needs min <= max, which the refusal above ensures. With limits 200..600 a
        // view at x 900 jumps to 600, and one at 300 stays.
        wnd.SetScrollPosition(std::clamp(x, g_ScrollLimits.min, g_ScrollLimits.max), y);
    }
    if (centreVertically != 0) {
        if (!page.IsScrollable()) return 0;
        int32_t x = 0;
        // x is read again because the clamp above may have moved it.
        wnd.GetScrollPosition(&x, nullptr);
        wnd.SetScrollPosition(
            x, MaxScroll(static_cast<int32_t>(height), static_cast<int32_t>(g_dwBookHeight)) / 2);
        g_bCentreVertically = 1;
    } else {
        g_bCentreVertically = 0;
    }
    // Switching both settings off moves nothing, so that case needs no new frame.
    if (page.IsDisplayed() && (g_ScrollLimits.on != 0 || g_bCentreVertically != 0))
        wnd.UpdateView(0, true);
    return 1;
}

void TCMainWnd::SetFieldOfView(double degrees)
{
    m_Projection = ComputePanoramaProjection(degrees);
}

void TCMainWnd::SetFieldOfView(double degrees, int32_t horizontal)
{
    m_Projection = ComputePanoramaProjection(degrees);
    // Must follow the assignment, which overwrites the whole projection, horizontal included.
    m_Projection.horizontal = horizontal;
}

// Chooses between warped and flat drawing by the exact page size. Wrapping is a separate matter
// that comes from TCPage::IsPanoramic, so a page may wrap and still be drawn flat.
bool TCMainWnd::IsPanoramaPage() const
{
    return m_pPageSurface && m_dwPageSurfaceWidth == kPanoramaWidth &&
           m_dwPageSurfaceHeight == kPanoramaHeight;
}

ViewBounds TCMainWnd::CurrentViewBounds() const
{
    ViewBounds b;
    b.pageWidth = static_cast<int32_t>(m_dwPageSurfaceWidth);
    b.pageHeight = static_cast<int32_t>(m_dwPageSurfaceHeight);
    b.bookWidth = static_cast<int32_t>(g_dwBookWidth);
    b.bookHeight = static_cast<int32_t>(g_dwBookHeight);
    b.wraps = m_Page.IsPanoramic();
    b.limitsOn = g_ScrollLimits.on != 0;
    b.minX = g_ScrollLimits.min;
    b.maxX = g_ScrollLimits.max;
    b.centreVertically = g_bCentreVertically != 0;
    return b;
}

// Builds one frame in the back buffer from bottom to top: page, movies, particles, held object,
// sprite animations, worn objects, cursor. Later layers cover earlier ones, so the order of calls
// is the stacking order. A null position means the current scroll. Presenting the result is left
// to the caller.
bool TCMainWnd::ComposeFrame(const plat::Point* position)
{
    // A status screen that was drawn replaces the whole frame; if the link is missing or declines,
    // the page is composed as usual.
    if (IsSimStatusShown() && g_MainWndLinks.composeSimStatus != nullptr &&
        g_MainWndLinks.composeSimStatus(m_rcVisibleArea)) {
        return true;
    }
    if (!m_pPageSurface) return false;
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    const plat::Point at = position != nullptr ? *position : plat::Point{m_nScrollX, m_nScrollY};
    // Asked before the erase below, since the answer decides at the end whether the cursor is
    // drawn again.
    const bool cursorWasDrawn = IsCursorDrawn();
    // Also a cursor whose kind has no image (which a removal leaves standing) goes: the frame
    // covers only the view, and a part of the cursor beyond it would stay on the screen. The
    // new frame has no cursor in it, so the save area is never put back onto it.
    EraseCursorForRecompose();

    const int32_t bookWidth = static_cast<int32_t>(g_dwBookWidth);
    const int32_t bookHeight = static_cast<int32_t>(g_dwBookHeight);
    plat::Surface& page = *m_pPageSurface;
    // A page of exactly the book's size has nowhere to scroll, so it is copied whole and the
    // position is ignored.
    if (page.Width() == bookWidth && page.Height() == bookHeight) {
        const plat::GfxResult r =
            back->BltFast(m_rcVisibleArea.left, m_rcVisibleArea.top, page, nullptr);
        if (plat::GfxFailed(r)) {
            ReportEngineFailure(20, "Failed to blit primary page to backbuffer.  DD error = %s",
                                DirectDrawErrorText(r));
            return false;
        }
    } else if (IsPanoramaPage()) {
        plat::SurfaceLock pageLock;
        plat::GfxResult r = page.Lock(&pageLock);
        if (plat::GfxFailed(r)) {
            ReportLockFailure(r);
            return false;
        }
        plat::SurfaceLock backLock;
        r = back->Lock(&backLock);
        if (plat::GfxFailed(r)) {
            // The page's lock is already held and has to be released on this way out too.
            page.Unlock();
            ReportLockFailure(r);
            return false;
        }
        // One byte is one pixel: with a pitch of 640, top 10 and left 20, the target lies 6420
        // bytes past the first pixel. Both pointers hold only while the surfaces are locked, so
        // the drawing has to finish before the unlocks below.
        g_WarpParameters = WarpParameters{
            pageLock.pixels,
            backLock.pixels + static_cast<ptrdiff_t>(m_rcVisibleArea.top) * backLock.pitch +
                m_rcVisibleArea.left,
            at.x + m_Projection.horizontal,
            m_Projection.verticalOffset * (at.y - kPanoramaPitchRow),
            m_Projection.scaledFieldOfView,
            0,
            backLock.pitch};
        if (g_pfnWarpPanoramaView != nullptr) g_pfnWarpPanoramaView(g_WarpParameters);
        back->Unlock();
        page.Unlock();
    } else {
        // The plan fills this array, so it may return no more than two pieces.
        PageBlit blits[2];
        const uint32_t n = PlanFlatPageBlits(page.Width(), bookWidth, bookHeight, at.x, at.y,
                                             m_rcVisibleArea, blits);
        for (uint32_t i = 0; i < n; ++i) {
            const plat::GfxResult r =
                back->BltFast(blits[i].dstX, blits[i].dstY, page, &blits[i].source);
            if (plat::GfxFailed(r)) {
                ReportEngineFailure(20, "Failed to blit primary page to backbuffer.  DD error = %s",
                                    DirectDrawErrorText(r));
                return false;
            }
        }
    }
    DrawSynthAviMovies();

    // DrawParticleOverlay moves its particles as it paints, so a frame composed with it is also
    // one step of their fall.
    if (g_ParticleOverlay.on != 0) {
        plat::SurfaceLock lock;
        const plat::GfxResult r = back->Lock(&lock);
        if (plat::GfxFailed(r)) {
            ReportLockFailure(r);
            return false;
        }
        // The overlay counts 640 bytes a row from the visible area's first row.
        if (lock.pitch == kParticleRowBytes) {
            uint8_t* first = lock.pixels + m_dwFirstRowOffset;
            uint8_t* end = first + static_cast<size_t>(bookHeight) * kParticleRowBytes;
            WireRect* areas = const_cast<WireRect*>(g_ParticleOverlay.areas);
            const uint8_t* c = g_ParticleOverlay.colours;
            // The control program is asked first. Only an answer of 1 means it has done the
            // painting; otherwise the engine's own overlay runs.
            if (g_ControlProgram.OnDrawParticleOverlay(
                    first, end, areas, g_ParticleOverlay.areaCount, c[0], c[1], c[2]) != 1) {
                DrawParticleOverlay(first, end, areas, g_ParticleOverlay.areaCount, c[0], c[1],
                                    c[2]);
            }
        }
        back->Unlock();
    }
    // The held object, the main window's sprite animations, the worn objects. Objects not
    // loaded yet (before start-up reads them) have nothing to draw.
    const plat::Point origin{m_rcVisibleArea.left, m_rcVisibleArea.top};
    if (g_GameObjects.IsLoaded() && !g_GameObjects.DrawHeldObject(back, origin)) return false;
    DrawSpriteAnimationsOfWindow(kMainWindowId);
    if (g_GameObjects.IsLoaded() && !g_GameObjects.DrawWornObjects(back, origin)) return false;
    if (cursorWasDrawn) UpdateCursor(true, nullptr);
    return true;
}

// Returns 1 while it wants to be called again: after a pan step, or for as long as the overlay is
// on.
uint32_t TCMainWnd::UpdateView(int32_t /*count*/, bool force)
{
    // The overlay forces a frame when one is due, not at every call; it wants time while it runs.
    const uint32_t overlay = g_ParticleOverlay.on != 0 ? 1 : 0;
    // The overlay is tested first, so one that is off takes no frame. The clock is asked even when
    // force is already set, so a due overlay frame is used up by the forced one.
    if (overlay != 0 && TakeOverlayFrame()) force = true;
    if (g_bPanningMode == 0) {
        if (!force) return overlay;
        ComposeFrame(nullptr);
        PresentFrame(true);
        return overlay;
    }
    if (m_nScrollDx == 0 && m_nScrollDy == 0 && !force) return overlay;

    const ScrollState s =
        StepScroll(CurrentViewBounds(), ScrollState{m_nScrollX, m_nScrollY, m_nUnclampedScrollY},
                   m_nScrollDx, m_nScrollDy);
    m_nScrollX = s.x;
    m_nScrollY = s.y;
    // Kept beside the clamped y because the edge test below has to see that the pan has pushed
    // beyond the page.
    m_nUnclampedScrollY = s.unclampedY;
    ComposeFrame(nullptr);
    PresentFrame(true);
    if (g_bCtrlState == 0 && !IsSimStatusShown()) RecheckHoverAtCentre(false);
    // Halving toward zero lets a pan glide to a stop.
    m_nScrollDx /= 2;
    // Integer division turns 7 into 3, 1, 0 and -7 into -3, -1, 0. A right shift would hold a
    // negative speed at -1, and the pan would not stop.
    m_nScrollDy /= 2;
    UpdateAllWaveSoundPans(m_nScrollX);
    m_Page.UpdateViewDirection(false);

    if (IsPanoramaPage() && g_bHorizontalOnlyPanning == 0) {
        const int32_t maxY = MaxScroll(static_cast<int32_t>(m_dwPageSurfaceHeight),
                                       static_cast<int32_t>(g_dwBookHeight));
        // Both comparisons are strict, so resting exactly on an edge keeps vertical panning. With
        // maxY 200, an unclamped 201 gives it up if the bottom flag is set.
        if ((m_nUnclampedScrollY < 0 && g_bHCentreCursorPastTop != 0) ||
            (m_nUnclampedScrollY > maxY && g_bHCentreCursorPastBottom != 0)) {
            g_bHorizontalOnlyPanning = 1;
        }
    }
    // Holds even when the speeds have just reached 0; the next unforced call finds them 0 and
    // gives the overlay's answer instead.
    return 1;
}

uint32_t TCMainWnd::MoveVisibleArea(int32_t left, int32_t top)
{
    // The 64-bit sums keep a huge left, such as 2147483647 plus a width of 600, from wrapping to a
    // negative right edge that would pass the test. Right and bottom are exclusive, so they may
    // equal the screen size.
    const int64_t right = int64_t{left} + m_rcVisibleArea.width();
    const int64_t bottom = int64_t{top} + m_rcVisibleArea.height();
    if (left < 0 || top < 0 || right > kScreenWidth || bottom > kScreenHeight) return 0;
    SetVisibleArea(
        plat::Rect{left, top, static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
    UpdateSynthAviMovieAreas();
    ClearAndRepaintScreen();
    UpdateCursorClip();
    plat::SetCursorPos(m_nCentreX, m_nCentreY);
    return 1;
}
