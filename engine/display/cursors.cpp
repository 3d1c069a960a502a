/*
 * Draws the mouse cursor in software on the back buffer, from images of one size, and works out
 * the cursor's clip area and the window under a point. LoadCursorImages must come before
 * CreateCursorSurfaces, which moves the images into surfaces and makes the save area. UpdateCursor
 * puts back the pixels under the old cursor, saves those at the new place and draws over them;
 * g_bCursorDrawn and g_ptCursorLast tell it what to put back. Facts about pages and windows come
 * through hooks in g_ScreenWindows, and ReleaseCursors drops the images and the drawing state.
 */
#include "engine/display/cursors.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/base/data_location.h"
#include "engine/base/dib.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/display_manager.h"
#include "engine/display/palette_query.h"
#include "engine/display/transparent_blit.h"

const char* const g_apszCursorFiles[kCursorImageCount] = {
    "CURSORS\\LONG.BMP",   "CURSORS\\SHORT.BMP",  "CURSORS\\PLANT.BMP",   "CURSORS\\FRUIT.BMP",
    "CURSORS\\CURSOR.BMP", "CURSORS\\CURSHI.BMP", "CURSORS\\FEAT.BMP",    "CURSORS\\FEAT2.BMP",
    "CURSORS\\OBJECT.BMP", "CURSORS\\STATUS.BMP", "CURSORS\\BLOCKED.BMP", "CURSORS\\EXTRA1.BMP",
    "CURSORS\\EXTRA2.BMP", "CURSORS\\EXTRA3.BMP", "CURSORS\\EXTRA4.BMP",  "CURSORS\\CURSE.BMP"};

uint32_t g_dwCursorKind = 0;
uint32_t g_bCursorsForcedOff = 0;
bool (*g_pfnSimStatusHidesCursor)() = nullptr;
// At 0 no image is drawn, but the background is still saved and put back.
uint32_t g_bSoftwareCursorShown = 1;
// Non-zero makes UpdateCursorClip apply g_rcCursorClip as it stands instead of computing it.
uint32_t g_bOwnCursorClip = 0;

namespace {

// The dib holds the loaded file until CreateCursorSurfaces copies its pixels to the surface and
// frees it.
struct CursorImage {
    void* dib = nullptr;
    uint32_t size = 0;
    std::unique_ptr<plat::Surface> surface;
};

CursorImage g_aCursorImages[kCursorImageCount];
// Holds the background under the cursor, starting at its top left corner; its content counts only
// while g_bCursorDrawn is set.
std::unique_ptr<plat::Surface> g_pCursorSaveArea;
int32_t g_nCursorWidth = 0;
int32_t g_nCursorHeight = 0;

bool g_bCursorDrawn = false;
plat::Point g_ptCursorLast;
bool g_bCursorKeyLooked = false;
std::optional<uint8_t> g_CursorKey;

// The cursor's rectangle around a point: halves in integers (an odd size loses one column or
// row), clamped to the screen.
plat::Rect CursorRectAround(plat::Point p)
{
    plat::Rect r{p.x - g_nCursorWidth / 2, p.y - g_nCursorHeight / 2, p.x + g_nCursorWidth / 2,
                 p.y + g_nCursorHeight / 2};
    return ClampRectToScreen(r);
}

void RestoreUnderCursor(plat::Surface& back)
{
    // The saved rectangle is not stored but computed again from the last point, so the cursor's
    // size must not change while it is drawn.
    const plat::Rect old = CursorRectAround(g_ptCursorLast);
    if (plat::IsRectEmpty(old)) return;
    const plat::Rect saved{0, 0, old.right - old.left, old.bottom - old.top};
    back.BltFast(old.left, old.top, *g_pCursorSaveArea, &saved);
}

void LookUpCursorKey()
{
    // Set even when the search fails, so the palette is searched only once until ReleaseCursors
    // clears the flag.
    g_bCursorKeyLooked = true;
    uint8_t index = 0;
    if (FindPaletteColour(0, 255, 255, &index)) g_CursorKey = index;
}

bool MainPageIsCursed()
{
    const char* name =
        g_ScreenWindows.mainPageName != nullptr ? g_ScreenWindows.mainPageName() : nullptr;
    // Only the first letter of the name decides, U in either case; without a hook or a name the
    // answer is false.
    return name != nullptr && (name[0] == 'U' || name[0] == 'u');
}

}  // namespace

void SetEngineCursor(uint32_t kind)
{
    // While cursors are forced off the requested kind is not kept for later. Kind 0 takes its
    // place, which maps to the arrow image.
    g_dwCursorKind = g_bCursorsForcedOff != 0 ? 0 : kind;
}

int32_t CursorImageOfKind(uint32_t kind)
{
    switch (kind) {
        case 17:
            return 0;
        case 18:
            return 1;
        case 19:
            return 2;
        case 20:
            return 3;
        case 0:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 21:
            return static_cast<int32_t>(kArrowCursorImage);
        case 2:
        case 22:
            return 5;
        case 23:
            return 6;
        case 24:
            return 7;
        case 25:
            return 8;
        case 26:
            return 9;
        case 27:
            return 10;
        case 34:
        case 35:
        case 36:
        case 37:
            // Kinds 34 to 37 map in order onto images 11 to 14, so 36 gives 36 - 34 + 11 = 13.
            return static_cast<int32_t>(kind - 34 + 11);
        default:
            return -1;
    }
}

bool LoadCursorImages()
{
    for (uint32_t i = 0; i < kCursorImageCount; ++i) {
        char path[kMaxPath];
        if (!JoinPath(g_szDataDirectory, g_apszCursorFiles[i], path)) path[0] = '\0';
        uint32_t width = 0;
        uint32_t height = 0;
        CursorImage& image = g_aCursorImages[i];
        EngineFree(image.dib);
        image.dib = path[0] != '\0' ? Load8BitDib(path, &width, &height, &image.size) : nullptr;
        if (image.dib == nullptr) {
            ReportEngineFailure(1, "Failed to open the cursor image file %s.", path);
            return false;
        }
        // The first image sets the size for the rest, since one save area and one rectangle
        // calculation serve them all.
        if (i == 0) {
            g_nCursorWidth = static_cast<int32_t>(width);
            g_nCursorHeight = static_cast<int32_t>(height);
        } else if (width != static_cast<uint32_t>(g_nCursorWidth) ||
                   height != static_cast<uint32_t>(g_nCursorHeight)) {
            ReportEngineFailure(
                7,
                "Cursor image file %s has different width/height to other cursor image(s) that are "
                "already loaded.  All cursor images must have the same dimensions.",
                path);
            return false;
        }
    }
    return true;
}

bool CreateCursorSurfaces()
{
    const unsigned long w = static_cast<unsigned long>(g_nCursorWidth);
    const unsigned long h = static_cast<unsigned long>(g_nCursorHeight);
    for (CursorImage& image : g_aCursorImages) {
        plat::GfxResult result = plat::kGfxOk;
        image.surface = plat::Surface::Create(g_nCursorWidth, g_nCursorHeight, &result);
        if (!image.surface) {
            ReportEngineFailure(6,
                                "Failed to allocate DirectDraw surface of size %lu x %lu (needed "
                                "to store a non-Windows "
                                "cursor image).  DD error = %s",
                                w, h, DirectDrawErrorText(result));
            return false;
        }
        const uint8_t* bits = GetDibBits(image.dib, image.size);
        if (bits != nullptr) {
            // Copied without a key, so that transparent pixels keep their index in the surface;
            // the key is applied when UpdateCursor blits to the back buffer.
            TransparentBlit(bits, GetDibBitsBytes(image.dib, image.size), 0, 0, w, h, w,
                            image.surface.get(), false, false, 0, 0, 0);
        }
        EngineFree(image.dib);
        image.dib = nullptr;
    }
    plat::GfxResult result = plat::kGfxOk;
    g_pCursorSaveArea = plat::Surface::Create(g_nCursorWidth, g_nCursorHeight, &result);
    if (!g_pCursorSaveArea) {
        ReportEngineFailure(
            6,
            "Failed to allocate DirectDraw surface of size %lu x %lu (needed to act as a "
            "cursor-save-area surface).  DD error = %s",
            w, h, DirectDrawErrorText(result));
        return false;
    }
    return true;
}

void ReleaseCursors()
{
    for (CursorImage& image : g_aCursorImages) {
        image.surface.reset();
        EngineFree(image.dib);
        image = CursorImage{};
    }
    g_pCursorSaveArea.reset();
    g_nCursorWidth = 0;
    g_nCursorHeight = 0;
    g_bCursorDrawn = false;
    g_bCursorKeyLooked = false;
    g_CursorKey.reset();
}

int32_t CursorWidth()
{
    return g_nCursorWidth;
}
int32_t CursorHeight()
{
    return g_nCursorHeight;
}

void UpdateCursor(bool draw, const plat::Point* point)
{
    plat::Display* display = GetDisplay();
    if (display == nullptr || display->Primary().IsLost() || !g_pCursorSaveArea) return;
    plat::Surface& back = display->BackBuffer();
    plat::Point panPoint{};
    bool hideArrow = false;
    // The hooks override the caller's point: the panning cursor is asked first, and the status
    // bar, when the mouse is over it, wins over both. With no point at all the mouse position is
    // used below.
    if (g_ScreenWindows.panningCursor != nullptr &&
        g_ScreenWindows.panningCursor(&panPoint, &hideArrow))
        point = &panPoint;
    plat::Point barPoint{};
    if (g_nMouseWindow == kStatusBarWindowId && g_ScreenWindows.statusBarCursorPos != nullptr &&
        g_ScreenWindows.statusBarCursorPos(&barPoint))
        point = &barPoint;
    if (!g_bCursorKeyLooked) LookUpCursorKey();

    const int32_t kindImage = CursorImageOfKind(g_dwCursorKind);
    if (kindImage < 0) return;
    const plat::Surface* image = g_aCursorImages[kindImage].surface.get();
    // The curse image replaces that of the current kind, even an arrow that panning wants hidden.
    // The two tests after this can still drop it.
    if (MainPageIsCursed()) {
        image = g_aCursorImages[kCurseCursorImage].surface.get();
    } else if (hideArrow && kindImage == static_cast<int32_t>(kArrowCursorImage)) {
        image = nullptr;
    }
    if (g_bSoftwareCursorShown == 0) image = nullptr;
    if (g_pfnSimStatusHidesCursor != nullptr && g_pfnSimStatusHidesCursor()) image = nullptr;

    if (!draw) {
        if (g_bCursorDrawn) RestoreUnderCursor(back);
        g_bCursorDrawn = false;
        return;
    }
    const plat::Point at = point != nullptr ? *point : plat::GetCursorPos();
    const plat::Rect area = CursorRectAround(at);
    // The old background goes back before the new one is saved. The other way round, a cursor that
    // moved by less than its size would save part of its own old picture.
    if (g_bCursorDrawn) RestoreUnderCursor(back);
    if (!plat::IsRectEmpty(area)) {
        g_pCursorSaveArea->BltFast(0, 0, back, &area);
        if (image != nullptr) {
            // Cut off at the left or top screen edge: show the part of the image under the mouse.
            const int32_t cutX = area.left - (at.x - g_nCursorWidth / 2);
            const int32_t cutY = area.top - (at.y - g_nCursorHeight / 2);
            const plat::Rect source{cutX, cutY, cutX + (area.right - area.left),
                                    cutY + (area.bottom - area.top)};
            back.BltFast(area.left, area.top, *image, &source, g_CursorKey);
        }
    }
    // Set even without an image, since the next call restores from the save area either way.
    g_bCursorDrawn = true;
    g_ptCursorLast = at;
}

bool IsCursorDrawn()
{
    return g_bCursorDrawn;
}

bool CursorDrawnAt(plat::Point* at)
{
    // The point is written only while a cursor is drawn; otherwise the caller's value stays as it
    // was.
    if (g_bCursorDrawn && at != nullptr) *at = g_ptCursorLast;
    return g_bCursorDrawn;
}

void ClearCursorDrawn()
{
    // The saved pixels are not put back after this, so it fits only where the back buffer no
    // longer needs them.
    g_bCursorDrawn = false;
}

void EraseCursorForRecompose()
{
    if (!g_bCursorDrawn) return;
    // Cleared before the display is checked, so the cursor counts as gone even when a lost surface
    // stops the restore.
    g_bCursorDrawn = false;
    plat::Display* display = GetDisplay();
    if (display == nullptr || display->Primary().IsLost() || !g_pCursorSaveArea) return;
    RestoreUnderCursor(display->BackBuffer());
}

void UpdateCursorClip()
{
    if (g_bOwnCursorClip == 0) {
        plat::Rect clip{};
        if (g_ScreenWindows.windowRect == nullptr ||
            !g_ScreenWindows.windowRect(kMainWindowId, &clip, nullptr)) {
            g_rcCursorClip = CursorClipRect{};
        } else {
            for (int32_t slot = 0; slot < 20; ++slot) {
                plat::Rect popup{};
                uint32_t hotspots = 0;
                // Only popups with hotspots widen the area. With a main window ending at x = 640
                // and such a popup ending at 700, the right edge becomes 700. The result is a
                // bounding rectangle and can take in ground outside both windows.
                if (!g_ScreenWindows.windowRect(slot, &popup, &hotspots) || hotspots == 0) continue;
                clip.left = std::min(clip.left, popup.left);
                clip.top = std::min(clip.top, popup.top);
                clip.right = std::max(clip.right, popup.right);
                clip.bottom = std::max(clip.bottom, popup.bottom);
            }
            g_rcCursorClip = CursorClipRect{clip.left, clip.top, clip.right, clip.bottom};
        }
    }
    ApplyCursorClip();
}

int32_t HitTestWindows(int32_t x, int32_t y, plat::Point* relative)
{
    if (g_ScreenWindows.windowRect == nullptr) return kNoWindowId;
    auto inside = [&](int32_t id) {
        plat::Rect r{};
        if (!g_ScreenWindows.windowRect(id, &r, nullptr)) return false;
        // Right and bottom edges lie outside: a window from 0 to 640 takes x = 639 but not 640, so
        // windows that only touch do not both claim a point. A miss leaves relative unwritten.
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
        if (relative != nullptr) *relative = plat::Point{x - r.left, y - r.top};
        return true;
    };
    if (inside(kMainWindowId)) return kMainWindowId;
    if (inside(kStatusBarWindowId)) return kStatusBarWindowId;
    for (int32_t slot = 0; slot < 20; ++slot) {
        if (inside(slot)) return slot;
    }
    return kNoWindowId;
}
