/*
 * Runs the menu as a mode laid over the game, from saving the game's palette to restoring its
 * screen. StartMenuMode pauses the media and calls Enter, which loads the menu's palette, surface
 * and cursor and shows the first page. Each page is drawn on the menu's own surface, gets its slot
 * labels, and is then copied to the back buffer, given the cursor and presented. Input and
 * repaints arrive through the hooks set by InstallMenuMode. Calls to the control program or the
 * page can end the menu from inside its own code, so Alive is tested after them and MenuCallScope
 * delays the freeing.
 */
#include "engine/session/menu_mode.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/fades.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/session/saved_game_file.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/ui/messages.h"

namespace {

// The running menu, null when menu mode is off. Alive and the hooks go by this pointer alone.
std::unique_ptr<TCMenuMode> g_pMenuMode;
// A menu ended while one of its handlers runs (the library may load or restart from inside a
// menu command) is freed when the outermost handler returns, never under its own feet.
std::vector<std::unique_ptr<TCMenuMode>> g_RetiredMenus;
// How many MenuCallScope objects exist; above 0, EndMenuMode may not destroy the menu.
uint32_t g_nMenuCallDepth = 0;
// The display palette as it was when the menu started. EndMenuMode writes it back, and
// GetMenuSavedPalette hands it out while the menu is up.
plat::Palette g_SavedGamePalette{};
// Points at the owner's font handle and is read for each label, so the handle may be set or
// replaced after installation, but the variable holding it must stay in existence.
const plat::GdiObject* g_pLabelFont = nullptr;

constexpr const char* kArrowFile = "CURSORS\\MNUARROW.BMP";
constexpr const char* kHandFile = "CURSORS\\MENUHAND.BMP";

}  // namespace

// Held around everything that runs inside the menu's code.
struct MenuCallScope {
    MenuCallScope() { ++g_nMenuCallDepth; }
    ~MenuCallScope()
    {
        if (--g_nMenuCallDepth == 0) g_RetiredMenus.clear();
    }
};

// --- Helpers ---------------------------------------------------------------------------------

bool ReadMenuPalette(plat::Palette& out)
{
    return ReadPaletteDataFile("MENU.PAL", "menu", "Menu", out);
}

// A name shorter than 10 characters gets the digit appended, a longer one has its last character
// replaced, which keeps the result within the name size. Highlighted, "jumpload" (8) becomes
// "jumpload1" and "jumpcredit" (10) becomes "jumpcredi1".
void MenuPictureName(const char* hotspot, bool highlighted, char out[kPageNameSize])
{
    const size_t length = hotspot != nullptr ? strnlen(hotspot, kPageNameSize - 1) : 0;
    std::memcpy(out, hotspot, length);
    const char digit = highlighted ? '1' : '0';
    if (length < 10) {
        out[length] = digit;
        out[length + 1] = '\0';
    } else {
        out[length - 1] = digit;
        out[length] = '\0';
    }
}

// The slot number after `prefix`, or 0 when the name is no such command. One or two digits without
// a leading zero are accepted: "savegame12" parses as 12, while "savegame", "savegame05" and
// "savegame123" give 0. A number above kMenuSlotCount gives 0 too, so a caller can use any other
// result as a slot.
uint32_t MenuSlotOfCommand(const char* name, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    if (name == nullptr ||
        !plat::StartsWithNoCase(std::string_view(name, strnlen(name, n + 3)), prefix))
        return 0;
    const char* digits = name + n;
    // Looking at three characters is enough to tell a valid two-digit number from one that is too
    // long.
    const size_t count = strnlen(digits, 3);
    if (count == 0 || count > 2 || digits[0] == '0') return 0;
    uint32_t slot = 0;
    for (size_t i = 0; i < count; ++i) {
        if (digits[i] < '0' || digits[i] > '9') return 0;
        slot = slot * 10 + static_cast<uint32_t>(digits[i] - '0');
    }
    return slot >= 1 && slot <= kMenuSlotCount ? slot : 0;
}

// --- TCMenuMode: entering and the screen -----------------------------------------------------

TCMenuMode::TCMenuMode() = default;

// The page holds pointers to this object and to its surface, so it is unloaded while both still
// exist.
TCMenuMode::~TCMenuMode()
{
    m_Page.Unload();
}

// False as soon as EndMenuMode has let go of this menu, even though a running handler keeps the
// object allocated. After any call that can run the control program's code, test this and return
// without drawing if it fails.
bool TCMenuMode::Alive() const
{
    return g_pMenuMode.get() == this;
}

// Each failure simply returns false; StartMenuMode then ends the menu, which restores the game's
// screen. Asking for the save page while saving is disabled is refused before anything is changed
// on the screen.
bool TCMenuMode::Enter(uint32_t startPage, const uint8_t* colour, bool savingDisabled)
{
    // 1.
    m_Page.SetOwner(this, kMenuWindowId);
    m_bSavingDisabled = savingDisabled;
    if (savingDisabled && startPage == kMenuStartSave) return false;
    // 2.
    m_dwTopPage = FindPageByName("menutop");
    m_dwSavePage = FindPageByName("menusave");
    m_dwLoadPage = FindPageByName("menuload");
    m_dwCreditsPage = FindPageByName("menucred1");
    m_dwHelpPage = FindPageByName("menuhelp1");
    // Only these three pages are required. A missing credits or help page leaves its number 0, and
    // RunCommand then ignores the command for it.
    if (m_dwTopPage == 0 || m_dwSavePage == 0 || m_dwLoadPage == 0) {
        ReportEngineFailure(18, "Menu mode needs pages 'menutop', 'menusave' and 'menuload'.");
        return false;
    }
    // 3.
    if (colour != nullptr) std::memcpy(m_LabelColour, colour, sizeof m_LabelColour);
    // 4.
    FadeToColour(0, 0, 0, false, 0, plat::kPaletteSize, 100);
    FillBackbuffer(0);
    // 5. A palette that cannot be set is reported and the menu goes on.
    if (!ReadMenuPalette(m_Palette)) return false;
    // Written after the fade to black, so the game's picture is not seen in the menu's colours.
    WriteDisplayPalette(m_Palette);
    // 6.
    bool found = false;
    // The first entry of exactly (0, 255, 255) becomes the index that is left out when the cursor
    // is drawn.
    for (size_t i = 0; i < m_Palette.size() && !found; ++i) {
        const plat::PaletteEntry& e = m_Palette[i];
        if (e.r == 0 && e.g == 255 && e.b == 255) {
            m_TransparentIndex = static_cast<uint8_t>(i);
            found = true;
        }
    }
    if (!found) {
        ReportEngineFailure(18,
                            "There is no transparent colour (0, 255, 255) in the menu palette.  "
                            "The Engine needs one.");
        return false;
    }
    // 7.
    m_pSurface = CreateSystemMemorySurface(kScreenWidth, kScreenHeight);
    if (!m_pSurface) return false;
    // 8.
    if (!m_Cursor.Load(kArrowFile, kHandFile)) return false;
    // 9.
    const uint32_t page = startPage == kMenuStartLoad   ? m_dwLoadPage
                          : startPage == kMenuStartSave ? m_dwSavePage
                                                        : m_dwTopPage;
    return ShowPage(page);
}

void TCMenuMode::Present()
{
    PresentFrame(true);
}

// Covers the cursor in the back buffer without telling it. A caller must follow up with DrawAgain
// or ForgetDrawn, or do the latter beforehand as Repaint does.
bool TCMenuMode::CopyPageToBackBuffer()
{
    plat::Surface* back = GetBackBuffer();
    const plat::GfxResult result = back != nullptr && m_pSurface
                                       ? back->BltFast(0, 0, *m_pSurface, nullptr)
                                       : plat::kGfxErrNoDisplay;
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(20, "Failed to blit menu page to backbuffer.  DD error = %s",
                            DirectDrawErrorText(result));
        return false;
    }
    return true;
}

// Reads the page, draws it on the menu's surface and puts it on the screen. False when the page
// cannot be shown, but also when the menu ended along the way, so a caller tests Alive before
// reacting to a failure.
bool TCMenuMode::ShowPage(uint32_t page)
{
    uint32_t offset = 0, length = 0;
    if (!GetPageLocation(page, &offset, &length)) {
        ReportEngineFailure(7, "Failed to get offset and length of the data for page %lu.",
                            static_cast<unsigned long>(page));
        return false;
    }
    // Display takes the pointer by reference and may change it, so it gets a local copy;
    // m_pSurface keeps the ownership.
    plat::Surface* surface = m_pSurface.get();
    plat::Point start{0, 0};
    if (!m_Page.Display(g_PageTable.File(), offset, length, surface, page, start)) return false;
    if (!Alive()) return false;
    // Set before DrawSlotLabels, which chooses what to draw by the current page. A question
    // pending on the page before is dropped with its slot, as its picture is gone.
    m_dwCurrentPage = page;
    m_bOverwritePending = false;
    m_nOverwriteSlot = -1;
    m_bQuitPending = false;
    m_nQuitSlot = -1;
    DrawSlotLabels();
    if (!Alive()) return false;
    BlitPage();
    Present();
    // With no hot hotspot remembered and old mouse messages thrown away, the posted move
    // highlights whatever lies under the mouse on the new page.
    m_nHotHotspot = -1;
    FlushMouseMessages();
    PostMouseMoveMessage();
    return true;
}

bool TCMenuMode::BlitPage()
{
    if (!CopyPageToBackBuffer()) return false;
    // The copy covered the cursor: what lies under it now is the page.
    m_Cursor.DrawAgain(g_dwCursorKind == 2, m_TransparentIndex);
    return true;
}

void TCMenuMode::ShowPageChange()
{
    BlitPage();
    Present();
}

void TCMenuMode::Repaint()
{
    // The cursor is forgotten, not removed, because the copy replaces all that was under it.
    // Nothing draws it here; OnMouseMove does.
    m_Cursor.ForgetDrawn();
    CopyPageToBackBuffer();
    Present();
}

void TCMenuMode::DrawCursor(bool show, const plat::Point* point)
{
    if (show) {
        m_Cursor.Draw(g_dwCursorKind == 2, point, m_TransparentIndex);
    } else {
        m_Cursor.Remove();
    }
}

// Writes on the page surface only; showing it is left to the caller. `hotspot` must be a valid
// index. One more is added on the right and bottom because the drawing rectangle excludes them: a
// hotspot from 10 to 109 gives 10 to 110, 100 pixels wide.
void TCMenuMode::DrawSlotLabel(int32_t hotspot, const char* text)
{
    const HotspotRecord& h = m_Page.Hotspots()[static_cast<size_t>(hotspot)];
    // Stored right and bottom are inclusive.
    plat::Rect rect{h.left, h.top, h.right + 1, h.bottom + 1};
    plat::DcHandle dc = plat::CreateSurfaceDC(m_pSurface.get());
    if (dc == 0) return;
    plat::GdiObject old = 0;
    if (g_pLabelFont != nullptr && *g_pLabelFont != 0) old = plat::SelectObject(dc, *g_pLabelFont);
    plat::SetBkMode(dc, plat::kTransparent);
    // The label colour's bytes are stored blue first, so they are passed in reverse.
    plat::SetTextColor(dc, plat::PaletteRgb(m_LabelColour[2], m_LabelColour[1], m_LabelColour[0]));
    // The length is capped at kMenuLabelMax, and the no-prefix flag keeps an '&' in a saved game's
    // name as it is instead of underlining the next letter.
    plat::DrawText(dc, std::string_view(text, strnlen(text, kMenuLabelMax)), &rect,
                   plat::kDtLeft | plat::kDtSingleLine | plat::kDtVCenter | plat::kDtNoPrefix);
    // The earlier font must be selected again before the context is deleted.
    if (old != 0) plat::SelectObject(dc, old);
    plat::DeleteDC(dc);
}

// Sets the hotspots to suit the current page as well as drawing: the answers are off until a
// question is asked, the top page loses its save command when saving is disabled, and load or save
// pages get a label per slot. It has to run again after anything that enables all hotspots.
void TCMenuMode::DrawSlotLabels()
{
    m_Page.SetHotspotState("yes", 0, false);
    m_Page.SetHotspotState("no", 0, false);
    if (m_dwCurrentPage == m_dwTopPage) {
        if (m_bSavingDisabled) {
            m_Page.SetHotspotState("jumpsave", 0, false);
            m_Page.DisplayNamedImage("greyedsave", nullptr, false, kAllColumns, nullptr, false);
        }
        return;
    }
    const bool save = m_dwCurrentPage == m_dwSavePage;
    if ((!save && m_dwCurrentPage != m_dwLoadPage) || m_dwCreditsIndex != 0 || m_dwHelpIndex != 0)
        return;
    for (uint32_t slot = 1; slot <= kMenuSlotCount; ++slot) {
        char name[kPageNameSize];
        std::snprintf(name, sizeof name, "%s%lu", save ? "savegame" : "loadgame",
                      static_cast<unsigned long>(slot));
        const int32_t hotspot = m_Page.FindHotspot(name);
        uint32_t used = 0;
        const char* text = nullptr;
        g_ControlProgram.OnGetSavedGameInfo(slot, &used, &text, save ? 1 : 0);
        // The control program can end the menu from inside this call, so it is tested in every
        // round.
        if (!Alive()) return;
        // An unused slot cannot be loaded, so its hotspot is disabled. On the save page it stays
        // enabled, as an empty slot is a valid place to save.
        if (!save && used == 0 && hotspot >= 0)
            m_Page.SetHotspotStateByIndex(static_cast<uint32_t>(hotspot), 0);
        if (text != nullptr && hotspot >= 0) DrawSlotLabel(hotspot, text);
    }
}

// --- Menu mode -------------------------------------------------------------------------------

TCMenuMode* GetMenuMode()
{
    return g_pMenuMode.get();
}

// Returns true at once if a menu is already up, leaving its page and settings alone. Otherwise
// true means that this menu is still running on return.
bool StartMenuMode(uint32_t startPage, const uint8_t* colour, uint32_t savingDisabled)
{
    // 1.
    if (g_pMenuMode) return true;
    MenuCallScope scope;
    g_pMenuMode = std::make_unique<TCMenuMode>();
    // Kept for comparing with g_pMenuMode below. The scope keeps an ended menu allocated until
    // this function returns, so a menu started in the meantime cannot have the same address.
    TCMenuMode* menu = g_pMenuMode.get();
    const bool console = IsConsoleOpen();
    // 2. Its own palette goes back before step 4 saves the game's.
    if (!console) HideSimStatus(false);
    // 3.
    PauseAllAviMovies();
    PauseAllSpriteAnimations();
    PauseAllWaveSounds();
    // 4.
    if (!ReadDisplayPalette(g_SavedGamePalette)) g_SavedGamePalette = plat::Palette{};
    // 5.
    if (!console) {
        g_bStatusBarRedrawArmed = 0;
        g_dwStatusBarRedrawDeadline = kNoTick;
        if (g_pMainWnd != nullptr) g_pMainWnd->SetStatusBarCursorMode(false);
        EndTextEntry(true);
    }
    // 6.
    plat::ClipCursor(nullptr);
    // 7.
    if (!menu->Enter(startPage, colour, savingDisabled != 0)) {
        // Enter also fails when the menu was ended from inside it. The game's screen has then been
        // dealt with already, and a second end could hit a newer menu.
        if (g_pMenuMode.get() == menu) EndMenuMode(0);
        return false;
    }
    // The library may have ended the menu from inside an event while it was being entered.
    return g_pMenuMode.get() == menu;
}

// Lets go of the menu first, so that everything called afterwards already finds menu mode off. A
// `skipRestore` of 1 leaves the screen as it is and the movies, animations and sounds paused, for
// a caller that goes on to replace them.
void EndMenuMode(uint32_t skipRestore)
{
    if (!g_pMenuMode) return;
    // A handler of this menu is still on the call stack, so the object is only set aside; the
    // outermost MenuCallScope frees it.
    if (g_nMenuCallDepth > 0) {
        g_RetiredMenus.push_back(std::move(g_pMenuMode));
    } else {
        g_pMenuMode.reset();
    }
    if (g_pMainWnd == nullptr || g_pMainWnd->IsClosing()) return;
    const bool console = IsConsoleOpen();
    if (!console) {
        // Ctrl may have been pressed or released while the keys went to the menu, so its state is
        // read from the keyboard.
        g_bCtrlState = (plat::GetAsyncKeyState(plat::VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
        ApplyCursorClip();
    }
    if (skipRestore == 1) return;
    FadeToColour(0, 0, 0, false, 0, plat::kPaletteSize, 100);
    FillBackbuffer(0);
    // As on entering, the palette changes only while the screen is black; the game's picture is
    // painted after it.
    WriteDisplayPalette(g_SavedGamePalette);
    g_dwCursorKind = 0;
    ClearAndRepaintScreen();
    ResumeAllAviMovies();
    ResumeAllSpriteAnimations();
    ResumeAllWaveSounds();
    // Clicks and moves meant for the menu are dropped before they can reach the game. The move
    // posted at the end makes the game look at the mouse in its new place.
    FlushMouseMessages();
    if (!console) {
        const plat::Point centre = g_pMainWnd->GetVisibleAreaCentre();
        plat::SetCursorPos(centre.x, centre.y);
    }
    PostMouseMoveMessage();
}

// `out` must have room for the whole palette. False without a running menu, when the saved colours
// may be out of date.
bool GetMenuSavedPalette(plat::PaletteEntry* out)
{
    if (!g_pMenuMode || out == nullptr) return false;
    std::memcpy(out, g_SavedGamePalette.data(), sizeof g_SavedGamePalette);
    return true;
}

// --- Hooks -----------------------------------------------------------------------------------

namespace {

bool MenuModeOn()
{
    return g_pMenuMode != nullptr;
}

void MenuMouse(uint32_t message, uint32_t /*flags*/, plat::Point point)
{
    if (!g_pMenuMode) return;
    // Keeps `menu` valid to the end of the call, even if a click loads a game and so ends the
    // menu.
    MenuCallScope scope;
    TCMenuMode* menu = g_pMenuMode.get();
    if (message == plat::WM_MOUSEMOVE) {
        menu->OnMouseMove(point.x, point.y);
    } else if (message == plat::WM_LBUTTONDOWN) {
        menu->OnLButtonDown();
    } else if (message == plat::WM_LBUTTONUP) {
        menu->OnLButtonUp();
    }
}

void MenuKey(uint32_t message, uint32_t key, uint32_t /*repeat*/, uint32_t flags)
{
    if (!g_pMenuMode) return;
    MenuCallScope scope;
    if (message == plat::WM_KEYDOWN) {
        g_pMenuMode->OnKeyDown(key, flags);
    } else {
        g_pMenuMode->OnKeyUp();
    }
}

void MenuRepaint(bool /*clear*/)
{
    if (!g_pMenuMode) return;
    MenuCallScope scope;
    g_pMenuMode->Repaint();
}

uint32_t MenuIdle()
{
    return g_pMenuMode ? g_pMenuMode->OnIdle() : 0;
}

void MenuEnd(uint32_t skipRestore)
{
    EndMenuMode(skipRestore);
}

}  // namespace

// Connects the menu to the input, screen, main-window and saved-game code through their hook
// tables. Most hooks test for a running menu themselves, so they can stay installed while there is
// none.
void InstallMenuMode(const plat::GdiObject* labelFont)
{
    g_pLabelFont = labelFont;
    g_EngineModes.menuMode = MenuModeOn;
    g_InputModes.menuMouse = MenuMouse;
    g_InputModes.menuKey = MenuKey;
    g_ScreenWindows.repaintMode = MenuRepaint;
    g_ScreenWindows.menuSurface = [] { return g_pMenuMode ? g_pMenuMode->GetSurface() : nullptr; };
    g_MainWndLinks.endMenuMode = MenuEnd;
    g_MainWndLinks.menuIdle = MenuIdle;
    // A save from the menu keeps the game's palette and leaves the menu restoring the game's
    // screen; a load leaves it first without restoring.
    g_SavedGameHooks.menuSavedPalette = GetMenuSavedPalette;
    g_SavedGameHooks.endMenuMode = EndMenuMode;
}
