// Menu mode: the in-game options menu (new game, save and load in twenty slots, credits, help,
// quit) made of ordinary pages with fixed names, shown full-screen with their own palette and
// cursor while the game's media are paused. The menu does the navigation, highlighting and
// confirmations itself and hands the real work to the Control Program's menu-command event.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/mode_cursor.h"
#include "engine/pages/tc_page.h"
#include "interface/event_table.h"  // MenuCommand
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"

// Start pages of StartMenuMode (control function 84 maps its page names to these).
inline constexpr uint32_t kMenuStartTop = 1;
inline constexpr uint32_t kMenuStartLoad = 2;
inline constexpr uint32_t kMenuStartSave = 3;
inline constexpr uint32_t kMenuSlotCount = 20;
// The longest slot label drawn; the library's text is read no further.
inline constexpr size_t kMenuLabelMax = 255;

// Reads MENU.PAL through the data-file lookup: exactly 1048 bytes beginning "RIFF", the 256
// entries from offset 24. False after reporting; `out` changes only on success.
bool ReadMenuPalette(plat::Palette& out);

// The picture name of a menu hotspot: "0" (normal) or "1" (highlighted) appended to a name
// of fewer than 10 characters, else put in place of its last character.
void MenuPictureName(const char* hotspot, bool highlighted, char out[kPageNameSize]);

// Slot number 1..20 of an exact "savegameN" / "loadgameN" name (no leading zeros, any case),
// else 0.
uint32_t MenuSlotOfCommand(const char* name, const char* prefix);

class TCMenuMode final : public TCPageOwner {
public:
    TCMenuMode();
    ~TCMenuMode() override;
    TCMenuMode(const TCMenuMode&) = delete;
    TCMenuMode& operator=(const TCMenuMode&) = delete;

    // Enters the menu: its pages, palette, surface and cursor, then the start page. False
    // after reporting (the caller ends menu mode).
    bool Enter(uint32_t startPage, const uint8_t* colour, bool savingDisabled);

    // --- Input from the main window (menu_commands.cpp) ------------------------------------
    void OnKeyDown(uint32_t virtualKey, uint32_t keyFlags);
    void OnKeyUp() {}
    void OnMouseMove(int32_t x, int32_t y);
    void OnLButtonDown();
    void OnLButtonUp();
    uint32_t OnIdle() { return 0; }
    // Runs a hotspot's name as a menu command.
    void RunCommand(const char* name);

    // --- Screen --------------------------------------------------------------------------------
    // After the whole screen was cleared: the page again, presented; the cursor comes back
    // with the next mouse move.
    void Repaint();
    // Copies the page surface to the back buffer and draws the cursor again when it was drawn.
    bool BlitPage();
    plat::Surface* GetSurface() { return m_pSurface.get(); }
    bool ShowPage(uint32_t page);
    void DrawSlotLabels();
    // Draws (show) or only removes the cursor; at the mouse position when point is null.
    void DrawCursor(bool show, const plat::Point* point);

    // --- TCPageOwner ---------------------------------------------------------------------------
    plat::Surface* PageSurface() override { return m_pSurface.get(); }
    void ShowPageChange() override;

    // --- State (tests, the session) -------------------------------------------------------------
    TCPage& Page() { return m_Page; }
    uint32_t CurrentPage() const { return m_dwCurrentPage; }
    uint32_t TopPage() const { return m_dwTopPage; }
    uint32_t SavePage() const { return m_dwSavePage; }
    uint32_t LoadPage() const { return m_dwLoadPage; }
    const plat::Palette& Palette() const { return m_Palette; }
    uint8_t TransparentIndex() const { return m_TransparentIndex; }
    uint32_t CreditsIndex() const { return m_dwCreditsIndex; }
    uint32_t HelpIndex() const { return m_dwHelpIndex; }
    bool OverwritePending() const { return m_bOverwritePending; }
    bool QuitPending() const { return m_bQuitPending; }
    uint32_t OverwriteSlot() const { return m_dwOverwriteSlot; }
    int32_t HotHotspot() const { return m_nHotHotspot; }
    const TCModeCursor& Cursor() const { return m_Cursor; }

private:
    // False once this menu was ended (by the library inside an event): stop at once.
    bool Alive() const;
    bool CopyPageToBackBuffer();
    void Present();
    void DrawSlotLabel(int32_t hotspot, const char* text);
    bool DrawPicture(int32_t hotspot, bool highlighted);
    // A confirmation picture drawn with a save-under slot and presented; false when it failed.
    bool ShowConfirmation(const char* picture, int32_t* slot);
    void OnlyYesAndNo();
    void AnswerConfirmation(bool yes);
    void GoToTop();
    void Escape();
    void NextPage();
    void BackPage();
    bool ShowNumberedPage(const char* format, uint32_t index);

    plat::Palette m_Palette{};
    uint8_t m_TransparentIndex = 0;
    TCPage m_Page;
    std::unique_ptr<plat::Surface> m_pSurface;
    TCModeCursor m_Cursor;
    uint32_t m_dwTopPage = 0;
    uint32_t m_dwSavePage = 0;
    uint32_t m_dwLoadPage = 0;
    uint32_t m_dwCreditsPage = 0;
    uint32_t m_dwHelpPage = 0;
    uint32_t m_dwCurrentPage = 0;
    uint8_t m_LabelColour[3] = {};  // blue, green, red
    uint32_t m_dwCreditsIndex = 0;
    uint32_t m_dwHelpIndex = 0;
    bool m_bSavingDisabled = false;
    bool m_bOverwritePending = false;
    int32_t m_nOverwriteSlot = -1;
    uint32_t m_dwOverwriteSlot = 0;
    bool m_bQuitPending = false;
    int32_t m_nQuitSlot = -1;
    int32_t m_nHotHotspot = -1;
};

// Enters menu mode (already on: true). False after a failure, with menu mode left again.
bool StartMenuMode(uint32_t startPage, const uint8_t* colour, uint32_t savingDisabled);
// Leaves menu mode (nothing when off); skipRestore 1 when a new screen follows at once.
void EndMenuMode(uint32_t skipRestore);
// The game palette saved on entering; false when menu mode is off or out is null.
bool GetMenuSavedPalette(plat::PaletteEntry* out);
// The menu while menu mode is on, else null.
TCMenuMode* GetMenuMode();

// Fills the engine's hooks that ask for and hand over to menu mode; the font for the slot
// labels is read through the pointer each time (0: the device context's own).
void InstallMenuMode(const plat::GdiObject* labelFont);
