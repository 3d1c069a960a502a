// Handlers of the control functions for the display, the view, palettes, text and engine
// services. Each checks its arguments in its own order, then calls the engine part that does
// the work; nothing here is logged.
#include "engine/control/display_control.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/control/block_fields.h"
#include "engine/control/control_dispatch.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "platform/files/paths.h"
#include "platform/gfx/font.h"
#include "platform/ui/window.h"

namespace {

// All ones, a value no byte-sized palette index can take, passed where code 29 passes the block's
// index.
constexpr uint32_t kNoKeepIndex = 0xFFFFFFFFu;

// The engine's copy of the overlay's exclusion areas: the library may reuse its array.
std::vector<WireRect> g_aOverlayAreas;

// Draws the whole frame again and shows it at once. Without a main window only the presenting is
// done.
void ComposeAndPresent()
{
    if (g_pMainWnd != nullptr) g_pMainWnd->ComposeFrame(nullptr);
    PresentFrame(true);
}

// Keeps bits 0 to 7, so callers shift the byte they want down first: 0x123456 gives 0x56, and
// shifted by 8 it gives 0x34.
uint8_t LowByte(uint32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

// 2: lParam is no block.
ControlFunctionResult QuitEngine(intptr_t)
{
    // The fade comes before the close is posted, while the main window is still there to show it.
    FadeToColour(0, 0, 0, false, 0, kNoKeepIndex, 100);
    PostMainWindowClose();
    return kCfResultSuccess;
}

// 26: a change over 0 seconds is made at once (and says so with the fade-done event).
ControlFunctionResult ChangePalette(intptr_t lParam)
{
    // The block is read without a null test because the dispatcher has already refused a zero
    // lParam for codes that need a block. The other block handlers here rely on the same check.
    const ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    // A nonzero handle needs a nonzero value; with handle 0 the value may be anything, 0 included.
    if (b->handle != 0 && b->value == 0) return kCfResultInvalidArgument;
    const auto* target = static_cast<const plat::PaletteEntry*>(b->pointer);
    if (target == nullptr) return kCfResultFailed;
    return StartPaletteFade(b->value, b->handle, target) ? kCfResultSuccess : kCfResultFailed;
}

// 28
ControlFunctionResult GetPalette(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    auto* out = static_cast<plat::PaletteEntry*>(b->pointer);
    // The pointer is tested first, so GetCurrentPalette never gets a null buffer. A null buffer
    // and a failed read give the same answer.
    return out != nullptr && GetCurrentPalette(out) ? kCfResultSuccess : kCfResultFailed;
}

// 29: the colour is red in bits 0-7, green 8-15, blue 16-23.
ControlFunctionResult FadePaletteToColour(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    // The handle is a packed colour here, not a handle: 0x000080FF fades to red 255, green 128,
    // blue 0.
    return FadeToColour(LowByte(b->handle), LowByte(b->handle >> 8), LowByte(b->handle >> 16),
                        b->flag1 != 0, b->signedValue, b->index, b->window)
               ? kCfResultSuccess
               : kCfResultFailed;
}

// 36
ControlFunctionResult FadePaletteToTarget(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    if (!EngineActive()) return kCfResultNotActive;
    const auto* target = static_cast<const plat::PaletteEntry*>(b->pointer);
    if (target == nullptr) return kCfResultFailed;
    // Here the handle is a plain signed number, not a colour as in code 29; 0xFFFFFFFF arrives as
    // -1.
    return FadeToPalette(target, b->flag1 != 0, b->signedValue, static_cast<int32_t>(b->handle))
               ? kCfResultSuccess
               : kCfResultFailed;
}

// 40: the dispatcher's gate has refused it under the page restrictions; lParam is no block.
ControlFunctionResult RedrawMainWindow(intptr_t)
{
    if (!EngineActive()) return kCfResultNotActive;
    return RedrawMainPage(true) ? kCfResultSuccess : kCfResultRedrawFailed;
}

// 50: nothing is drawn now; the next composed frame shows the overlay.
ControlFunctionResult StartParticleOverlay(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // A start drops the exclusion areas of an earlier overlay, so code 91 has to be sent again
    // after each start. The engine's copy in g_aOverlayAreas stays allocated, but the overlay no
    // longer points to it.
    g_ParticleOverlay.on = 1;
    g_ParticleOverlay.colours[0] = LowByte(b->handle);
    g_ParticleOverlay.colours[1] = LowByte(b->value);
    g_ParticleOverlay.colours[2] = LowByte(b->index);
    g_ParticleOverlay.areas = nullptr;
    g_ParticleOverlay.areaCount = 0;
    return kCfResultSuccess;
}

// 51: lParam is no block.
ControlFunctionResult StopParticleOverlay(intptr_t)
{
    // Stopping an overlay that is not running succeeds without a redraw.
    if (g_ParticleOverlay.on == 0) return kCfResultSuccess;
    // The flag is cleared before the frame is composed, or the new frame would be made with the
    // overlay still on. While the engine is inactive only the flag changes.
    g_ParticleOverlay.on = 0;
    if (EngineActive()) ComposeAndPresent();
    return kCfResultSuccess;
}

// 56: the path is read up to the longest path the engine takes.
ControlFunctionResult AddRemoveFontResource(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    if (b->text == nullptr) return kCfResultFailed;
    // The length is bounded, so a text without a NUL is cut at kMaxPath - 1 characters instead of
    // being read on past it.
    const std::string path(b->text, strnlen(b->text, kMaxPath - 1));
    std::string hostPath;
    if (!plat::ResolvePath(path, hostPath)) return kCfResultFailed;
    // Only 1 adds the font; any other value, 2 as well as 0, removes it.
    if (b->flag1 == 1) {
        return plat::AddFontResource(hostPath) != 0 ? kCfResultSuccess : kCfResultFailed;
    }
    return plat::RemoveFontResource(hostPath) ? kCfResultSuccess : kCfResultFailed;
}

// 57: the request is copied with its face name cut to its field.
ControlFunctionResult CreateDeleteLogicalFont(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (b->flag1 == 1) {
        if (b->pointer == nullptr) return kCfResultFailed;
        plat::LogFont request;
        // Working on a copy lets the face name be terminated without touching the sender's own
        // request.
        std::memcpy(&request, b->pointer, sizeof request);
        request.faceName[plat::kLfFaceSize - 1] = '\0';
        const plat::GdiObject font = plat::CreateFontIndirect(request);
        if (font == 0) return kCfResultFailed;
        // The new font now belongs to the sender, which gives the handle back through this code
        // with flag1 other than 1 to delete it.
        b->handle = font;
        return kCfResultSuccess;
    }
    return plat::DeleteObject(b->handle) ? kCfResultSuccess : kCfResultFailed;
}

// 64
ControlFunctionResult ShowPageCursor(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // Only 1 shows the cursor; any other value hides it. The flag is set before the frame is
    // composed so that the change is in the frame presented below.
    g_bSoftwareCursorShown = b->flag1 == 1 ? 1 : 0;
    if (g_pMainWnd != nullptr) g_pMainWnd->ComposeFrame(nullptr);
    // The status bar is drawn after the main window and before the presenting, so both reach the
    // screen in one frame.
    if (g_ObjectsStatusBar.IsCreated()) g_ObjectsStatusBar.Blit();
    PresentFrame(true);
    return kCfResultSuccess;
}

// 80: the text colour is a word of red, green and blue bytes.
ControlFunctionResult BeginTextEntryHandler(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    const auto* wire = static_cast<const WireRect*>(b->pointer);
    if (wire == nullptr) return kCfResultFailed;
    const plat::Rect rect{wire->left, wire->top, wire->right, wire->bottom};
    TextEntryColour colour;
    // The colour is optional. Without a word a null pointer goes on to BeginTextEntry, not the
    // unset colour above. A word of 0x0000FF40 means red 64, green 255, blue 0.
    const auto* word = static_cast<const uint32_t*>(b->auxPointer);
    if (word != nullptr) {
        colour = TextEntryColour{LowByte(*word), LowByte(*word >> 8), LowByte(*word >> 16)};
    }
    return BeginTextEntry(rect, b->value, LowByte(b->handle), word != nullptr ? &colour : nullptr)
               ? kCfResultSuccess
               : kCfResultFailed;
}

// 81
ControlFunctionResult FinishTextEntry(intptr_t lParam)
{
    // Only 1 is passed on as true; other nonzero values count as false.
    EndTextEntry(BlockOf(lParam)->flag1 == 1);
    return kCfResultSuccess;
}

// 90
ControlFunctionResult LimitPageScroll(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // The two limits may be equal but not crossed: value 100 with handle 50 is refused, 50 with 50
    // goes on.
    if (b->value > b->handle) return kCfResultInvalidArgument;
    return SetPageScrollLimits(b->value, b->handle, b->flag1) != 0 ? kCfResultSuccess
                                                                   : kCfResultFailed;
}

// 91: the areas are copied; the library's array is not read again.
ControlFunctionResult SetParticleOverlayExclusions(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // Exclusions belong to a running overlay, so code 50 has to come first.
    if (g_ParticleOverlay.on == 0) return kCfResultFailed;
    // A count of 0 removes the exclusions. It is handled before the pointer is looked at, so that
    // may be null here.
    if (b->handle == 0) {
        g_aOverlayAreas.clear();
        g_ParticleOverlay.areas = nullptr;
        g_ParticleOverlay.areaCount = 0;
        return kCfResultSuccess;
    }
    const auto* areas = static_cast<const WireRect*>(b->pointer);
    // The count is checked before anything is copied, so a refused request leaves the present
    // areas in force.
    if (areas == nullptr || b->handle > kMaxOverlayAreas) return kCfResultInvalidArgument;
    // The assignment can move the vector's storage and leave the overlay's old pointer stale, so
    // the pointer is taken again right after it. Any other change to g_aOverlayAreas needs the
    // same.
    g_aOverlayAreas.assign(areas, areas + b->handle);
    g_ParticleOverlay.areas = g_aOverlayAreas.data();
    g_ParticleOverlay.areaCount = b->handle;
    return kCfResultSuccess;
}

// 92
ControlFunctionResult SetPanReporting(intptr_t lParam)
{
    g_bPanReporting = BlockOf(lParam)->flag1 == 1 ? 1 : 0;
    return kCfResultSuccess;
}

// 93
ControlFunctionResult MoveVisibleArea(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    return MoveMainWindowVisibleArea(b->x, b->y) != 0 ? kCfResultSuccess : kCfResultFailed;
}

// 95: switching off only clears the mode.
ControlFunctionResult SetPanningMode(intptr_t lParam)
{
    if (BlockOf(lParam)->flag1 != 0) {
        // Without a main window there is nothing to start, and the request still succeeds.
        if (g_pMainWnd != nullptr) g_pMainWnd->StartPanning();
    } else {
        g_bPanningMode = 0;
    }
    return kCfResultSuccess;
}

// 102: the next mouse move sets the cursor kind under the new option.
ControlFunctionResult SetCursorOption(intptr_t lParam)
{
    g_bCursorsForcedOff = BlockOf(lParam)->flag1 != 0 ? 1 : 0;
    PostMouseMoveMessage();
    return kCfResultSuccess;
}

// 103
ControlFunctionResult FillScreen(intptr_t lParam)
{
    FillBackbuffer(LowByte(BlockOf(lParam)->index));
    return kCfResultSuccess;
}

// 104
ControlFunctionResult ClipCursorToRect(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    if (b->flag1 == 1) {
        // The flag and the rectangle are both stored before the clip is applied. A null rectangle
        // is no error: it stores a default CursorClipRect.
        g_bOwnCursorClip = 1;
        const auto* rect = static_cast<const WireRect*>(b->pointer);
        g_rcCursorClip = rect != nullptr
                             ? CursorClipRect{rect->left, rect->top, rect->right, rect->bottom}
                             : CursorClipRect{};
        ApplyCursorClip();
    } else {
        // The engine's own clip is marked off before the clip is worked out again, so the update
        // sees the new state.
        g_bOwnCursorClip = 0;
        UpdateCursorClip();
    }
    return kCfResultSuccess;
}

// Panning counts as free only while the mode is on, the Ctrl state is clear and the simulation
// status window is not shown. Codes 108 and 109 share this test.
bool PanningFree()
{
    return g_bPanningMode != 0 && g_bCtrlState == 0 && !IsSimStatusShown();
}

// Without a main window the position is 0, which the callers treat like a view at or past the top.
int32_t UnclampedScrollY()
{
    return g_pMainWnd != nullptr ? g_pMainWnd->GetUnclampedScrollY() : 0;
}

// 108: the fields not named keep what the sender gave them.
ControlFunctionResult GetPanningState(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!PanningFree()) {
        b->flag1 = 0;
        return kCfResultSuccess;
    }
    b->flag1 = 1;
    b->flag2 = g_bPanReporting;
    b->flag3 = g_bHorizontalOnlyPanning;
    // Written only under horizontal-only panning, so the sender should look at flag3 before value.
    // A position of 0 or -5 gives 1, a position of 12 gives 0.
    if (g_bHorizontalOnlyPanning != 0) b->value = UnclampedScrollY() <= 0 ? 1 : 0;
    return kCfResultSuccess;
}

// 109
ControlFunctionResult SetPanningStopFlags(intptr_t lParam)
{
    const ControlFunctionBlock* b = BlockOf(lParam);
    // Both flags are stored even when panning is not free, and before the test below, which must
    // use the new values.
    g_bHCentreCursorPastTop = b->flag1;
    g_bHCentreCursorPastBottom = b->flag2;
    if (PanningFree() && g_bHorizontalOnlyPanning != 0) {
        const int32_t y = UnclampedScrollY();
        // Each side has its own flag. With y at 12 a zero flag2 ends horizontal-only panning,
        // whatever flag1 says; with y at 0 or less only flag1 counts.
        if ((y > 0 && g_bHCentreCursorPastBottom == 0) ||
            (y <= 0 && g_bHCentreCursorPastTop == 0)) {
            g_bHorizontalOnlyPanning = 0;
            // The cursor goes to the middle of the visible area first; the posted mouse move is
            // then handled with the cursor at its new place.
            const plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
            plat::SetCursorPos(centre.x, centre.y);
            PostMouseMoveMessage();
        }
    }
    return kCfResultSuccess;
}

}  // namespace

// Each entry replaces whatever handler its code had, so running this again puts the same handlers
// back. A new code also needs a place in the gate's sets if it is to run in menu mode, on a
// suspended page or be held back by a restriction.
void InstallDisplayControlFunctions()
{
    SetControlFunctionHandler(kCfQuitEngine, QuitEngine);
    SetControlFunctionHandler(kCfChangePalette, ChangePalette);
    SetControlFunctionHandler(kCfGetPalette, GetPalette);
    SetControlFunctionHandler(kCfFadePaletteToColour, FadePaletteToColour);
    SetControlFunctionHandler(kCfFadePaletteToTarget, FadePaletteToTarget);
    SetControlFunctionHandler(kCfRedrawMainWindow, RedrawMainWindow);
    SetControlFunctionHandler(kCfStartParticleOverlay, StartParticleOverlay);
    SetControlFunctionHandler(kCfStopParticleOverlay, StopParticleOverlay);
    SetControlFunctionHandler(kCfAddRemoveFontResource, AddRemoveFontResource);
    SetControlFunctionHandler(kCfCreateDeleteLogicalFont, CreateDeleteLogicalFont);
    SetControlFunctionHandler(kCfShowPageCursor, ShowPageCursor);
    SetControlFunctionHandler(kCfBeginTextEntry, BeginTextEntryHandler);
    SetControlFunctionHandler(kCfFinishTextEntry, FinishTextEntry);
    SetControlFunctionHandler(kCfLimitPageScroll, LimitPageScroll);
    SetControlFunctionHandler(kCfSetParticleOverlayExclusions, SetParticleOverlayExclusions);
    SetControlFunctionHandler(kCfSetPanReporting, SetPanReporting);
    SetControlFunctionHandler(kCfMoveVisibleArea, MoveVisibleArea);
    SetControlFunctionHandler(kCfSetPanningMode, SetPanningMode);
    SetControlFunctionHandler(kCfSetCursorOption, SetCursorOption);
    SetControlFunctionHandler(kCfFillScreen, FillScreen);
    SetControlFunctionHandler(kCfClipCursorToRect, ClipCursorToRect);
    SetControlFunctionHandler(kCfGetPanningState, GetPanningState);
    SetControlFunctionHandler(kCfSetPanningStopFlags, SetPanningStopFlags);
}
