// The sim-status window: one 640 x 368 page shown over the main window's visible area, into
// which the game library draws its status displays and whose hotspot clicks go to the library
// by name instead of running their actions. Shown with its own palette it covers the main
// page; without one it is blitted over the composed view with a transparent colour. While it
// is shown it has a cursor of its own and takes the main window's mouse input.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/display/mode_cursor.h"
#include "engine/pages/tc_page.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

inline constexpr int32_t kSimStatusWidth = 640;
inline constexpr int32_t kSimStatusHeight = 368;
// A key index at or above this blits the window opaque.
inline constexpr uint32_t kSimStatusOpaque = 256;

class TCSimStatusWindow final : public TCPageOwner {
public:
    TCSimStatusWindow();
    ~TCSimStatusWindow() override;
    TCSimStatusWindow(const TCSimStatusWindow&) = delete;
    TCSimStatusWindow& operator=(const TCSimStatusWindow&) = delete;

    // Loads the cursor images and displays the page onto the window's surface; true at once
    // when done before. False after reporting.
    bool Init(const char* pageName);
    // palette null: blitted over the view with keyIndex as transparent colour (opaque from
    // 256 on). False when not initialised or the palette in force lacks (0, 255, 255).
    bool Show(const plat::PaletteEntry* palette, bool input, uint32_t keyIndex);
    bool Hide(bool redraw);
    // The window into the destination rectangle of the back buffer, over the composed view
    // when it has a key; false after reporting a failed blit.
    bool Blit(const plat::Rect& destination);
    // Screen coordinates; only while the window takes input and its page is displayed.
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    void OnButtonDown(uint32_t flags, int32_t x, int32_t y);
    void OnButtonUp(uint32_t flags, int32_t x, int32_t y);

    plat::Surface* GetSurface() const { return m_bInitialised ? m_pSurface.get() : nullptr; }
    TCPage* GetPage() { return m_bInitialised ? &m_Page : nullptr; }
    // The input flag while shown, else false: whether the window's cursor rules apply.
    bool IsShown() const;
    bool IsInitialised() const { return m_bInitialised; }
    bool HasOwnPalette() const { return m_bOwnPalette; }
    uint32_t KeyIndex() const { return m_dwKeyIndex; }
    // With draw, the window's cursor at the point (null: the mouse); otherwise removed.
    void UpdateCursor(bool draw, const plat::Point* point);
    bool IsCursorDrawn() const { return m_Cursor.IsDrawn(); }

    // TCPageOwner
    plat::Surface* PageSurface() override { return m_pSurface.get(); }

private:
    plat::Point ToWindow(int32_t x, int32_t y) const;
    bool TakesMouse() const;

    bool m_bInitialised = false;
    TCPage m_Page;
    std::unique_ptr<plat::Surface> m_pSurface;
    uint32_t m_dwKeyIndex = 0xFFFFFFFFu;
    bool m_bInput = false;
    bool m_bOwnPalette = false;
    // The arrow and the hand, of the hand's size (as the menu's).
    TCModeCursor m_Cursor;
    uint8_t m_byCursorKey = 0;
};

// Control function 74: creates and initialises the window when none exists; true when one
// exists afterwards.
bool CreateSimStatus(const char* pageName);
// Control function 75: false without a window or while the main page is not displayed.
bool ShowSimStatus(const plat::PaletteEntry* palette, bool input, uint32_t keyIndex);
// Control function 75 and every take-down (page display, deactivation, menu, game load):
// false without a window.
bool HideSimStatus(bool redraw);
// Control function 76: a device context of the page surface.
bool GetSimStatusDC(plat::DcHandle* dc);
bool ReleaseSimStatusDC(plat::DcHandle dc);
// Control function 77: the page's image ornament, at its own place when position is null.
bool DisplayImageInSimStatus(std::string_view image, const plat::Point* position);
// Control function 78, the main window's destruction, the new-game reset: hidden and freed.
void DestroySimStatus(bool redraw);

TCSimStatusWindow* GetSimStatusWindow();
// The engine-wide shown flag.
bool IsSimStatusWindowShown();
// The saved game palette: the screen's palette when the window was last shown.
const plat::Palette& SimStatusSavedPalette();

// Hands the main window, the input routing, the cursor and the link their view of the window.
void InstallSimStatusLinks();
