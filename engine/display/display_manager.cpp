/*
 * Owns the one display and routes each repaint, fill and bitmap through its back buffer before a
 * flip shows it. The windows are reached only through the function pointers in g_ScreenWindows,
 * which are tested for null before each call, so the screen works while some windows are absent. A
 * repaint composes the main window first and the overlays over it, then ends in PresentFrame,
 * which flips at once or merely sets a flag while a frame is being composed. Code that draws under
 * the software cursor must lift or forget it first, because its save area would otherwise bring
 * back stale pixels.
 */
#include "engine/display/display_manager.h"

#include <algorithm>
#include <memory>

#include "engine/base/dib.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_ui.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/lent_dcs.h"
#include "engine/display/palettes.h"
#include "engine/display/transparent_blit.h"
#include "engine/link/control_program.h"

uint32_t g_bComposingFrame = 0;
uint32_t g_bPresentPending = 0;
uint32_t g_bTitleShown = 0;
TCScreenWindows g_ScreenWindows;

bool IsConsoleOpen()
{
    return g_ScreenWindows.consoleOpen != nullptr && g_ScreenWindows.consoleOpen();
}

namespace {

// Null until SetUpDisplay succeeds in creating it and again after ReleaseDisplay. GetDisplay and
// GetBackBuffer hand out non-owning pointers, so callers must not keep them past the release.
std::unique_ptr<plat::Display> g_pDisplay;

bool MainWindowClosing()
{
    return g_ScreenWindows.mainWindowClosing != nullptr && g_ScreenWindows.mainWindowClosing();
}

// The main window's frame with the status bar and popups over it: what every repaint of the
// main mode puts into the back buffer.
void ComposeMainMode()
{
    if (g_ScreenWindows.composeMainWindow != nullptr) g_ScreenWindows.composeMainWindow();
    if (g_ScreenWindows.blitOverlayWindows != nullptr) g_ScreenWindows.blitOverlayWindows();
}

// The status bar's id -3 is deliberately outside this set, since it has no page; FillWindowArea
// admits it separately.
bool IsPageWindowId(int32_t id)
{
    return id == -1 || (id >= 0 && id < 20);
}

}  // namespace

// False has two meanings: no display was created, or the display exists but its palette did not
// load. In the second case g_bScreenOwned is already set and ReleaseDisplay still has a display to
// free.
bool SetUpDisplay()
{
    plat::GfxResult result = plat::kGfxOk;
    g_pDisplay = plat::Display::Create(&result);
    if (!g_pDisplay) {
        ReportEngineFailure(19, "Failed to connect to DirectDraw.  DD error = %s",
                            DirectDrawErrorText(result));
        return false;
    }
    // From here the screen is ours: user messages wait until exit.
    g_bScreenOwned = 1;
    // The exclusive 640 x 480 x 8 mode, the flipping primary with its back buffer and the
    // palette attached to it are what the platform's display is from its creation.
    return LoadPublicationPalette(/*setExisting=*/false);
}

void ReleaseDisplay()
{
    g_pDisplay.reset();
    // Both flags go with the display, so a present noted for the old screen cannot carry over to a
    // later one.
    g_bComposingFrame = 0;
    g_bPresentPending = 0;
}

plat::Display* GetDisplay()
{
    return g_pDisplay.get();
}

plat::Surface* GetBackBuffer()
{
    return g_pDisplay ? &g_pDisplay->BackBuffer() : nullptr;
}

void PresentFrame(bool copyBack)
{
    // Only the wish to present is kept; the copyBack argument of a deferred call is lost. Several
    // calls during one composition collapse into a single pending present.
    if (g_bComposingFrame != 0) {
        g_bPresentPending = 1;
        return;
    }
    if (!g_pDisplay) return;
    // The flip with the copy back moves only what changed since the buffers were last equal.
    if (copyBack) {
        g_pDisplay->FlipWithCopyBack();
    } else {
        g_pDisplay->Flip();
    }
}

void RepaintScreen()
{
    // The whole frame is about to be drawn anew, so restoring the saved pixels would only put old
    // content into it.
    ClearCursorDrawn();
    if (IsMenuModeOn() || IsConsoleOpen()) {
        if (g_ScreenWindows.repaintMode != nullptr) g_ScreenWindows.repaintMode(/*clear=*/false);
        return;
    }
    ComposeMainMode();
    PresentFrame(true);
}

void ClearAndRepaintScreen()
{
    if (MainWindowClosing()) return;
    ColourFillSurface(GetBackBuffer(), nullptr, 0);
    // Must be read before ClearCursorDrawn resets it. The menu and console branch does not use it.
    const bool wasDrawn = IsCursorDrawn();
    ClearCursorDrawn();
    if (IsMenuModeOn() || IsConsoleOpen()) {
        if (g_ScreenWindows.repaintMode != nullptr) g_ScreenWindows.repaintMode(/*clear=*/true);
        return;
    }
    ComposeMainMode();
    // Drawn after composing, so the save area takes its pixels from the new frame, and before the
    // present, so the flip shows it.
    if (wasDrawn) UpdateCursor(true, nullptr);
    PresentFrame(true);
}

void FillBackbuffer(uint8_t index)
{
    if (MainWindowClosing()) return;
    ColourFillSurface(GetBackBuffer(), nullptr, index);
    PresentFrame(true);
}

bool RedrawMainPage(bool present)
{
    if (g_ScreenWindows.redrawMainPage == nullptr || !g_ScreenWindows.redrawMainPage())
        return false;
    // The redraw renders the page; this step brings the result into the back buffer. Without
    // present it stays there until a later flip.
    if (g_ScreenWindows.composeMainWindow != nullptr) g_ScreenWindows.composeMainWindow();
    if (present) PresentFrame(true);
    return true;
}

bool ColourFillSurface(plat::Surface* surface, const plat::Rect* rect, uint8_t index)
{
    if (surface != nullptr) surface->ColorFill(rect, index);
    return true;
}

// Changes the caller's rectangle in place: (-10, -5, 700, 500) becomes (0, 0, 640, 480). One
// wholly off screen comes out inverted, for example left 700 and right 720 become 700 and 640, so
// test for emptiness afterwards.
plat::Rect& ClampRectToScreen(plat::Rect& rect)
{
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, kScreenWidth);
    rect.bottom = std::min(rect.bottom, kScreenHeight);
    return rect;
}

plat::Surface* GetWindowSurface(int32_t windowId)
{
    plat::Surface* (*modeSurface)() = windowId == kSimStatusWindowId
                                          ? g_ScreenWindows.simStatusSurface
                                      : windowId == kMenuWindowId ? g_ScreenWindows.menuSurface
                                                                  : nullptr;
    // When the sim-status or menu entry is not installed, its id falls through to the page check,
    // which rejects it and gives null.
    if (modeSurface != nullptr) return modeSurface();
    if (!IsPageWindowId(windowId) || g_ScreenWindows.windowPageSurface == nullptr) return nullptr;
    return g_ScreenWindows.windowPageSurface(windowId, nullptr, nullptr);
}

bool GetWindowSurfaceDC(int32_t windowId, plat::DcHandle* dc, int32_t* width, int32_t* height)
{
    if (dc == nullptr || !IsPageWindowId(windowId) || g_ScreenWindows.windowPageSurface == nullptr)
        return false;
    int32_t w = 0;
    int32_t h = 0;
    plat::Surface* surface = g_ScreenWindows.windowPageSurface(windowId, &w, &h);
    if (surface == nullptr) return false;
    const plat::DcHandle made = plat::CreateSurfaceDC(surface);
    if (made == 0) return false;
    // Records the pair that ReleaseWindowSurfaceDC checks. The outputs are written only from here
    // on, so a failed call leaves the caller's variables untouched.
    NoteLentDC(made, surface);
    *dc = made;
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    return true;
}

bool ReleaseWindowSurfaceDC(int32_t windowId, plat::DcHandle dc, bool recompose, bool present)
{
    if (!IsPageWindowId(windowId) || g_ScreenWindows.windowPageSurface == nullptr) return false;
    const plat::Surface* surface = g_ScreenWindows.windowPageSurface(windowId, nullptr, nullptr);
    // The surface is looked up afresh, so the window must still show the page surface the context
    // was lent on. Checking the loan first keeps a foreign handle from reaching DeleteDC.
    if (surface == nullptr || !TakeBackLentDC(dc, surface)) return false;
    if (!plat::DeleteDC(dc)) return false;
    // Without recompose, the present argument has no effect.
    if (!recompose) return true;
    if (windowId == -1) {
        if (g_ScreenWindows.composeMainWindow != nullptr) g_ScreenWindows.composeMainWindow();
    } else if (g_ScreenWindows.blitPopup != nullptr) {
        g_ScreenWindows.blitPopup(windowId);
    }
    if (present) PresentFrame(true);
    return true;
}

bool FillWindowArea(int32_t windowId, uint8_t index)
{
    if (!(windowId == -3 || IsPageWindowId(windowId)) || g_ScreenWindows.windowRect == nullptr)
        return false;
    plat::Rect area{};
    if (!g_ScreenWindows.windowRect(windowId, &area, nullptr)) return false;
    const bool wasDrawn = IsCursorDrawn();
    // Lifting the cursor before the fill and drawing it again afterwards makes its save area hold
    // the fill colour instead of the old pixels.
    if (wasDrawn) UpdateCursor(false, nullptr);
    ColourFillSurface(GetBackBuffer(), &area, index);
    if (wasDrawn) UpdateCursor(true, nullptr);
    PresentFrame(true);
    return true;
}

bool ShowTitleScreen(const char* path)
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t size = 0;
    void* dib = Load8BitDib(path, &width, &height, &size);
    if (dib == nullptr) return false;
    if (width != static_cast<uint32_t>(kScreenWidth) ||
        height != static_cast<uint32_t>(kScreenHeight)) {
        EngineFree(dib);
        ReportEngineFailure(
            18,
            "Make sure that the title screen bitmap (%s) is the same size as the screen, otherwise "
            "it won't be displayed.",
            path);
        return false;
    }
    const uint8_t* bits = GetDibBits(dib, size);
    const bool blitted = bits != nullptr && GetBackBuffer() != nullptr &&
                         TransparentBlit(bits, GetDibBitsBytes(dib, size), 0, 0, width, height,
                                         width, GetBackBuffer(), false, false, 0, 0, 0);
    // The bits lie inside the DIB, so it is freed only after the blit, whether or not that
    // succeeded.
    EngineFree(dib);
    if (!blitted) return false;
    PresentFrame(true);
    return true;
}

bool RestoreLostSurfaces()
{
    if (!g_pDisplay || !g_pDisplay->Primary().IsLost()) return true;
    const plat::GfxResult result = g_pDisplay->RestoreSurfaces();
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(20,
                            "Failed to restore the primary and backbuffer surfaces.  DD error = %s",
                            DirectDrawErrorText(result));
        PostMainWindowClose();
        return false;
    }
    // Restoring a DirectDraw surface does not bring back its pixels, so the objects recover theirs
    // before the repaint composes the frame. A false result here does not stop the repaint.
    if (g_ScreenWindows.restoreObjectSurfaces != nullptr) g_ScreenWindows.restoreObjectSurfaces();
    RepaintScreen();
    return true;
}

std::unique_ptr<plat::Surface> CreateSystemMemorySurface(uint32_t width, uint32_t height)
{
    plat::GfxResult result = plat::kGfxOk;
    std::unique_ptr<plat::Surface> surface =
        plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height), &result);
    if (!surface) {
        ReportEngineFailure(6,
                            "Failed to allocate DirectDraw surface of size %lu x %lu in system "
                            "memory.  DD error = %s",
                            static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                            DirectDrawErrorText(result));
    }
    // Null after a failure has been reported, so callers must test it; otherwise the caller owns
    // the surface.
    return surface;
}
