/*
 * Shows one page over the main window's view, with a palette of its own or keyed over the game's,
 * and passes clicks on its hotspots to the control program by name. CreateSimStatus has to succeed
 * before Show can work. Show then saves the screen's palette, raises the shown flag and has a
 * frame composed, and the composition reaches Blit through a link to copy the page surface to the
 * back buffer. Hide lowers the flag and puts the saved palette back if the window had its own.
 */
#include "engine/effects/sim_status_window.h"

#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palette_query.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/messages.h"

namespace {

constexpr uint32_t kHotspotCursorKind = 2;

std::unique_ptr<TCSimStatusWindow> g_pSimStatus;
bool g_bSimStatusShown = false;
// Filled by each Show that gets as far as the palette step, also without a palette of the window's
// own, because FindCyan then searches it.
plat::Palette g_SavedGamePalette{};

void ComposeAndPresent()
{
    if (g_pMainWnd != nullptr) g_pMainWnd->ComposeFrame(nullptr);
    PresentFrame(true);
}

// The main window's visible area filled with black, when the palette in force has it.
void BlackOutView()
{
    uint8_t black = 0;
    if (g_pMainWnd == nullptr || !FindPaletteColour(0, 0, 0, &black)) return;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    ColourFillSurface(GetBackBuffer(), &area, black);
    PresentFrame(true);
}

bool FindCyan(const plat::PaletteEntry* palette, uint8_t* index)
{
    for (uint32_t i = 0; i < 256; ++i) {
        if (palette[i].r == 0 && palette[i].g == 255 && palette[i].b == 255) {
            *index = static_cast<uint8_t>(i);
            return true;
        }
    }
    return false;
}

void SetScreenPalette(const plat::PaletteEntry* entries)
{
    plat::Palette palette{};
    std::memcpy(palette.data(), entries, sizeof palette);
    WriteDisplayPalette(palette);
}

void RouteMouse(uint32_t message, uint32_t flags, plat::Point point)
{
    TCSimStatusWindow* window = g_pSimStatus.get();
    if (window == nullptr) return;
    if (message == plat::WM_MOUSEMOVE) {
        window->OnMouseMove(flags, point.x, point.y);
    } else if (message == plat::WM_LBUTTONDOWN) {
        window->OnButtonDown(flags, point.x, point.y);
    } else if (message == plat::WM_LBUTTONUP) {
        window->OnButtonUp(flags, point.x, point.y);
    }
}

bool ComposeOverView(const plat::Rect& destination)
{
    return g_pSimStatus != nullptr && g_pSimStatus->Blit(destination);
}

// No engine cursor image while the window is shown without taking input.
bool HidesEngineCursor()
{
    return g_bSimStatusShown && g_pSimStatus != nullptr && !g_pSimStatus->IsShown();
}

}  // namespace

TCSimStatusWindow::TCSimStatusWindow() = default;

TCSimStatusWindow::~TCSimStatusWindow()
{
    // Done here while the surface still exists: members are destroyed in reverse order, so
    // m_pSurface goes before m_Page, and PageSurface still reaches this class's override.
    m_Page.Unload();
}

bool TCSimStatusWindow::Init(const char* pageName)
{
    if (m_bInitialised) return true;
    // 1.
    m_Page.SetOwner(this, kSimStatusWindowId);
    // 2.
    const uint32_t page = FindPageByName(pageName);
    if (page == 0) {
        ReportEngineFailure(
            7, "Sylvanox 'sim status' page '%s' is unknown (i.e. not a publication page).",
            pageName);
        return false;
    }
    // 3.
    m_pSurface = CreateSystemMemorySurface(kSimStatusWidth, kSimStatusHeight);
    if (!m_pSurface) return false;
    // 4, 5. Both images take the hand's size: a larger arrow is cut at the surface's edges.
    if (!m_Cursor.Load("CURSORS\\SIMARROW.BMP", "CURSORS\\SIMHAND.BMP")) return false;
    // 6.
    uint32_t offset = 0, length = 0;
    if (!GetPageLocation(page, &offset, &length)) {
        ReportEngineFailure(7, "Failed to get offset and length of the data for page %lu.",
                            static_cast<unsigned long>(page));
        return false;
    }
    // 7. The page display refuses a page of another size than the window's.
    plat::Surface* surface = m_pSurface.get();
    plat::Point start{0, 0};
    if (!m_Page.Display(g_PageTable.File(), offset, length, surface, page, start)) return false;
    // Set only after every step has succeeded. Until then GetSurface and GetPage return null,
    // while PageSurface already gives the surface, since it does not test the flag.
    m_bInitialised = true;
    return true;
}

bool TCSimStatusWindow::Show(const plat::PaletteEntry* palette, bool input, uint32_t keyIndex)
{
    // 1.
    if (!m_bInitialised) return false;
    if (g_bSimStatusShown) return true;
    // 2.
    ::UpdateCursor(false, nullptr);
    PresentFrame(true);
    m_Cursor.ForgetDrawn();
    // 3.
    GetCurrentPalette(g_SavedGamePalette.data());
    // 4.
    if (g_pMainWnd != nullptr) {
        g_pMainWnd->SetStatusBarCursorMode(false);
        g_pMainWnd->SetScrollVelocity(0, 0);
    }
    EndObjectsBarDeadline();
    // 5.
    if (palette != nullptr) {
        // The screen's palette was saved above, and that has to come first: afterwards there would
        // be only the window's own colours left to save. The view is blacked out before the change
        // because its pixels are palette indexes and would appear in wrong colours.
        BlackOutView();
        SetScreenPalette(palette);
        // Above 255, so Blit takes its opaque path; the caller's keyIndex is ignored when a
        // palette is given.
        m_dwKeyIndex = 0xFFFFFFFFu;
        m_bOwnPalette = true;
    } else {
        m_bOwnPalette = false;
        m_dwKeyIndex = keyIndex;
    }
    // 6.
    if (!FindCyan(palette != nullptr ? palette : g_SavedGamePalette.data(), &m_byCursorKey)) {
        ReportEngineFailure(18,
                            "There is no transparent colour (0, 255, 255) in the sim-status "
                            "palette.  The Engine needs one.");
        // The window never counts as shown, so no hide would give the game its colours back.
        if (m_bOwnPalette) {
            SetScreenPalette(g_SavedGamePalette.data());
            m_bOwnPalette = false;
            ComposeAndPresent();
        }
        return false;
    }
    // 7.
    m_bInput = input;
    // 8.
    g_bSimStatusShown = true;
    if (g_pMainWnd != nullptr) g_pMainWnd->RecentreCursor(true);
    // The shown flag is already up here, so the composition can include the window. It went up
    // only after the last step that can fail.
    ComposeAndPresent();
    PostMouseMoveMessage();
    return true;
}

bool TCSimStatusWindow::Hide(bool redraw)
{
    // 1.
    if (!m_bInitialised) return false;
    if (!g_bSimStatusShown) return true;
    // 2.
    if (m_Cursor.IsDrawn()) UpdateCursor(false, nullptr);
    // Lowered before anything is composed, so the frame below shows the main page without the
    // window.
    g_bSimStatusShown = false;
    // 3.
    if (redraw && g_bAppActive != 0) {
        if (m_bOwnPalette) {
            BlackOutView();
            SetScreenPalette(g_SavedGamePalette.data());
        }
        if (g_pMainWnd != nullptr) g_pMainWnd->RecentreCursor(false);
        ComposeAndPresent();
        return true;
    }
    // 4.
    if (m_bOwnPalette) SetScreenPalette(g_SavedGamePalette.data());
    return true;
}

bool TCSimStatusWindow::Blit(const plat::Rect& destination)
{
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr || !m_pSurface) return false;
    // 1.
    const bool cursorWasDrawn = m_Cursor.IsDrawn();
    // The cursor comes off before the picture under it changes and is drawn again on the new one.
    // A failed blit returns with it still off.
    if (cursorWasDrawn) UpdateCursor(false, nullptr);
    // A key of 5 leaves pixels of colour 5 transparent and so needs the view under them; 256 and
    // up, like Show's 0xFFFFFFFF, cannot be a colour index and mean opaque.
    if (m_dwKeyIndex >= kSimStatusOpaque) {
        // 2.
        const plat::GfxResult r = back->Blt(&destination, *m_pSurface, nullptr);
        if (plat::GfxFailed(r)) {
            ReportEngineFailure(
                20, "Failed to blit 'sim status' window to the backbuffer.  DD error = %s",
                DirectDrawErrorText(r));
            return false;
        }
    } else {
        // 3. The view as the composition draws it, then the window over it.
        g_bSimStatusShown = false;
        // With the flag down, this nested composition does not take the window for shown, so it
        // draws the view itself and does not come back into Blit.
        if (g_pMainWnd != nullptr) g_pMainWnd->ComposeFrame(nullptr);
        g_bSimStatusShown = true;
        const plat::GfxResult r =
            back->Blt(&destination, *m_pSurface, nullptr, static_cast<uint8_t>(m_dwKeyIndex));
        if (plat::GfxFailed(r)) {
            ReportEngineFailure(20,
                                "Failed to blit 'sim status' window to the backbuffer, with "
                                "transparency.  DD error = %s",
                                DirectDrawErrorText(r));
            return false;
        }
    }
    // 4.
    if (cursorWasDrawn) UpdateCursor(true, nullptr);
    return true;
}

plat::Point TCSimStatusWindow::ToWindow(int32_t x, int32_t y) const
{
    const plat::Rect area = g_pMainWnd != nullptr ? g_pMainWnd->GetVisibleArea() : plat::Rect{};
    return plat::Point{x - area.left, y - area.top};
}

bool TCSimStatusWindow::TakesMouse() const
{
    return m_bInput && m_Page.IsDisplayed();
}

void TCSimStatusWindow::OnMouseMove(uint32_t /*flags*/, int32_t x, int32_t y)
{
    if (!TakesMouse()) return;
    g_bForceMouseMove = 0;
    const plat::Point p = ToWindow(x, y);
    // The right and bottom edges are outside: x runs from 0 to 639 and y from 0 to 367. A point
    // outside still reaches the page, with the flag false.
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < kSimStatusWidth && p.y < kSimStatusHeight;
    ActionRecord record;
    m_Page.OnMouseMove(p.x, p.y, inside, record);
    const plat::Point at{x, y};
    // Comes after the page has handled the move, so g_dwCursorKind is read as the page left it.
    // The point is in screen coordinates, not the window's.
    UpdateCursor(true, &at);
    PresentFrame(true);
}

void TCSimStatusWindow::OnButtonDown(uint32_t /*flags*/, int32_t /*x*/, int32_t /*y*/)
{
    if (!TakesMouse()) return;
    ActionRecord record;
    m_Page.OnButtonDown(record);  // the window runs no action
}

void TCSimStatusWindow::OnButtonUp(uint32_t /*flags*/, int32_t /*x*/, int32_t /*y*/)
{
    if (!TakesMouse()) return;
    ActionRecord record;
    // The action record serves only to find the hotspot it belongs to. The action itself is not
    // run; the hotspot's name goes to the control program.
    if (!m_Page.OnButtonUp(record)) return;
    uint32_t index = 0;
    char name[kPageNameSize + 1] = {};
    if (!m_Page.GetHotspotIndexOfAction(record.item, &index) ||
        !m_Page.GetHotspotInfo(index, nullptr, nullptr, nullptr, name)) {
        return;
    }
    g_ControlProgram.OnSimStatusClick(name);
}

bool TCSimStatusWindow::IsShown() const
{
    return g_bSimStatusShown && m_bInput;
}

void TCSimStatusWindow::UpdateCursor(bool draw, const plat::Point* point)
{
    if (!draw) {
        m_Cursor.Remove();
        return;
    }
    // The first argument picks the hand for a hotspot, else the arrow. m_byCursorKey is the cyan
    // entry that Show found in the palette in force.
    m_Cursor.Draw(g_dwCursorKind == kHotspotCursorKind, point, m_byCursorKey);
}

bool CreateSimStatus(const char* pageName)
{
    if (g_pSimStatus) return true;
    g_pSimStatus = std::make_unique<TCSimStatusWindow>();
    g_bSimStatusShown = false;
    if (g_pSimStatus->Init(pageName)) return true;
    // The destructor frees the images, the surfaces and the page.
    g_pSimStatus.reset();
    g_bSimStatusShown = false;
    return false;
}

bool ShowSimStatus(const plat::PaletteEntry* palette, bool input, uint32_t keyIndex)
{
    if (!g_pSimStatus || g_pMainWnd == nullptr || !g_pMainWnd->GetPage().IsDisplayed())
        return false;
    return g_pSimStatus->Show(palette, input, keyIndex);
}

bool HideSimStatus(bool redraw)
{
    return g_pSimStatus ? g_pSimStatus->Hide(redraw) : false;
}

// dc is written only on success. The caller gives it back through ReleaseSimStatusDC, which also
// brings what was drawn to the screen if the window is shown.
bool GetSimStatusDC(plat::DcHandle* dc)
{
    if (!g_pSimStatus || g_pSimStatus->GetSurface() == nullptr || dc == nullptr) return false;
    const plat::DcHandle made = plat::CreateSurfaceDC(g_pSimStatus->GetSurface());
    if (made == 0) return false;
    *dc = made;
    return true;
}

bool ReleaseSimStatusDC(plat::DcHandle dc)
{
    if (!g_pSimStatus || !plat::DeleteDC(dc)) return false;
    if (g_bSimStatusShown) ComposeAndPresent();
    return true;
}

bool DisplayImageInSimStatus(std::string_view image, const plat::Point* position)
{
    TCPage* page = g_pSimStatus ? g_pSimStatus->GetPage() : nullptr;
    if (page == nullptr ||
        !page->DisplayNamedImage(image, position, false, kAllColumns, nullptr, false)) {
        return false;
    }
    // The image went into the page surface, so a shown window needs a new frame to make it
    // visible; a hidden one has it at the next Show.
    if (g_bSimStatusShown) ComposeAndPresent();
    return true;
}

void DestroySimStatus(bool redraw)
{
    if (!g_pSimStatus) return;
    g_pSimStatus->Hide(redraw);
    g_pSimStatus.reset();
    g_bSimStatusShown = false;
}

TCSimStatusWindow* GetSimStatusWindow()
{
    return g_pSimStatus.get();
}

bool IsSimStatusWindowShown()
{
    return g_bSimStatusShown;
}

const plat::Palette& SimStatusSavedPalette()
{
    return g_SavedGamePalette;
}

// The linked functions look the window up at each call and cope with none, so they can be
// installed before it exists and stay usable after it is destroyed.
void InstallSimStatusLinks()
{
    g_EngineModes.simStatusShown = IsSimStatusWindowShown;
    g_InputModes.simStatusMouse = RouteMouse;
    g_MainWndLinks.hideSimStatus = HideSimStatus;
    g_MainWndLinks.composeSimStatus = ComposeOverView;
    g_MainWndLinks.destroySimStatus = DestroySimStatus;
    g_pfnSimStatusHidesCursor = HidesEngineCursor;
    g_ScreenWindows.simStatusSurface = [] {
        return g_pSimStatus ? g_pSimStatus->GetSurface() : nullptr;
    };
}
