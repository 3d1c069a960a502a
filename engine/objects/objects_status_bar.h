// The objects status bar (window id -3): the band beside the view where stashed and worn
// objects show as icons. It draws itself into the back buffer like the popups; its icons show
// while the mouse is on it and for a second after a fruit was picked. It works as a carousel:
// the cursor stays at its centre, sideways motion scrolls the icons, and the icon resting
// under the centre is the one a click, Space or 'D' acts on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

inline constexpr uint32_t kStatusBarCellWidth = 70;
inline constexpr uint32_t kStatusBarCellPitch = 72;
inline constexpr uint32_t kStatusBarMaxStripHeight = 56;
inline constexpr uint32_t kStatusBarNoGroup = 0xFFFFFFFFu;
inline constexpr uint32_t kStatusBarCursorKind = 26;

// The deadline after a fruit was picked: the icons show until the main window's timer finds
// it passed. The time is kNoTick when none runs.
extern uint32_t g_dwStatusBarRedrawDeadline;
extern uint32_t g_bStatusBarRedrawArmed;

// What the bar needs of the main window, which fills this table: whether the view's particle
// overlay runs (its scrolling then leaves the present to the overlay).
struct TCObjectsBarHooks {
    bool (*particleOverlayOn)() = nullptr;
};
extern TCObjectsBarHooks g_ObjectsBarHooks;

struct StatusBarIcon {
    const uint8_t* pixels = nullptr;  // bottom-up rows padded to 4 bytes
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t object = 0;
    uint32_t group = kStatusBarNoGroup;
    uint32_t x = 0;  // its cell in the strip
};

class TCObjectsStatusBarWnd {
public:
    TCObjectsStatusBarWnd() = default;
    ~TCObjectsStatusBarWnd();
    TCObjectsStatusBarWnd(const TCObjectsStatusBarWnd&) = delete;
    TCObjectsStatusBarWnd& operator=(const TCObjectsStatusBarWnd&) = delete;

    bool Create(uint32_t width, uint32_t height, uint32_t placement, int32_t windowId);
    // Exit: the strip, the icons and the font go.
    void Destroy();
    bool IsCreated() const { return m_bCreated; }

    bool InsertObject(int32_t position, const uint8_t* pixels, uint32_t width, uint32_t height,
                      uint32_t object, uint32_t group, bool quiet);
    bool DeleteObject(uint32_t object);
    bool ChangeObjectImage(uint32_t object, const uint8_t* pixels, uint32_t width, uint32_t height,
                           bool quiet);
    bool OnObjectImageUpdate(uint32_t object);
    void RemoveAll();
    bool GetIconCount(uint32_t* count) const;
    int32_t GetObjectAt(int32_t position) const;
    int32_t GetObjectUnderCursor() const;

    // x and y relative to the bar's top-left corner.
    void OnMouseMove(uint32_t flags, int32_t x, int32_t y);
    void OnLButtonUp(uint32_t flags, int32_t x, int32_t y);
    void OnMouseLeave();
    void OnScrollTimer();
    bool Blit();
    void GetRect(plat::Rect* out) const { *out = m_rcBar; }
    void GetCursorPos(plat::Point* out) const { *out = m_ptCentre; }
    bool SetupOffScreenSurface();
    bool HitTest(int32_t x, int32_t y, int32_t* position) const;
    // The icon under the bar's cursor, which rests at its centre.
    bool HitTestCentre(int32_t* position) const;
    void ScrollTo(int32_t position, bool redraw);

    bool IsMouseOn() const { return m_bMouseOn; }
    uint32_t PlaceCount() const { return m_dwPlaces; }
    uint32_t StripHeight() const { return m_dwStripHeight; }
    uint32_t StripOffset() const { return m_dwStripOffset; }
    uint32_t StripWidth() const { return m_dwStripWidth; }
    int32_t ScrollPosition() const { return m_nScroll; }
    const plat::Surface* Strip() const { return m_pStrip.get(); }

private:
    void CountPlaces();
    bool DrawIcon(const StatusBarIcon& icon, uint32_t x);
    void PrintCount(uint32_t x, uint32_t count);
    void SetOffsets();
    void DrawAndPresent(bool present);
    void ReportUnderCursor(uint32_t quiet);
    int32_t FindIcon(uint32_t object) const;
    // The object whose icon rests under the bar's centre, wherever the mouse is; -1 for none.
    int32_t ObjectAtCentre() const;

    bool m_bCreated = false;
    plat::Rect m_rcBar{};
    plat::Point m_ptCentre{};
    int32_t m_nWindowId = -3;
    uint32_t m_dwPlaces = 0;
    std::vector<StatusBarIcon> m_aIcons;
    bool m_bMouseOn = false;
    std::unique_ptr<plat::Surface> m_pStrip;
    uint32_t m_dwStripHeight = 0;
    uint32_t m_dwStripOffset = 0;
    uint32_t m_dwStripWidth = 0;
    uint32_t m_dwSourceOffset = 0;
    uint32_t m_dwDestOffset = 0;
    int32_t m_nScroll = 0;
    int32_t m_nPendingDelta = 0;
    bool m_bTransparent = true;
    int32_t m_nTransparentIndex = -1;
    plat::GdiObject m_hFont = 0;
    uint32_t m_dwLastMoveTime = 0xFFFFFFFFu;
    // The object last put on the bar (-1 for none): kept from under the centre when the icon
    // there goes.
    int32_t m_nJustPutBack = -1;
};

extern TCObjectsStatusBarWnd g_ObjectsStatusBar;

// Ends the deadline early (a page jump, the Shift key's lock into the bar, deactivation, ...):
// both words are cleared and, when it was running, the bar is drawn again where it is shown.
void EndObjectsBarDeadline();
