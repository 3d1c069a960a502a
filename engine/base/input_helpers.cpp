/*
 * Keeps track of the window under the mouse, makes synthetic mouse moves, empties the input queues
 * and applies the cursor clip. A change of mouse window goes through SetMouseWindow or
 * ClearMouseWindow, which tell the old window before the stored id changes. The clip is plain
 * shared state: setting g_rcCursorClip has no effect until ApplyCursorClip runs.
 */
#include "engine/base/input_helpers.h"

#include <optional>

#include "engine/base/engine_ui.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"

int32_t g_nMouseWindow = kNoWindowId;
uint32_t g_bForceMouseMove = 0;
CursorClipRect g_rcCursorClip;

namespace {

MouseLeaveHandler s_mouseLeave = nullptr;

void TellMouseLeft(int32_t id)
{
    if (id != kNoWindowId && s_mouseLeave != nullptr) s_mouseLeave(id);
}

}  // namespace

void SetMouseLeaveHandler(MouseLeaveHandler handler)
{
    s_mouseLeave = handler;
}

void SetMouseWindow(int32_t id)
{
    if (id == g_nMouseWindow) return;
    // The handler runs while g_nMouseWindow still holds the window being left; the new id is
    // stored afterwards.
    TellMouseLeft(g_nMouseWindow);
    g_nMouseWindow = id;
}

void ClearMouseWindow()
{
    if (g_nMouseWindow == kNoWindowId) return;
    TellMouseLeft(g_nMouseWindow);
    g_nMouseWindow = kNoWindowId;
}

void PostMouseMoveMessage(uint32_t)
{
    struct KeyFlag {
        uint32_t key;
        uint32_t flag;
    };
    static constexpr KeyFlag kKeys[] = {{plat::VK_LBUTTON, plat::MK_LBUTTON},
                                        {plat::VK_RBUTTON, plat::MK_RBUTTON},
                                        {plat::VK_MBUTTON, plat::MK_MBUTTON},
                                        {plat::VK_SHIFT, plat::MK_SHIFT},
                                        {plat::VK_CONTROL, plat::MK_CONTROL}};
    uint32_t flags = 0;
    for (const KeyFlag& k : kKeys) {
        // Bit 0x8000 means the key is down at this moment.
        if (plat::GetAsyncKeyState(k.key) & 0x8000) flags |= k.flag;
    }
    int32_t originX = 0;
    int32_t originY = 0;
    // Without a main window there is no engine window to tell.
    if (!GetMainWindowOrigin(&originX, &originY)) return;
    plat::Point at = plat::GetCursorPos();
    // WM_MOUSEMOVE carries client coordinates, so the window's origin is taken off: a cursor at x
    // 300 with the origin at 100 is sent as 200.
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, flags,
                      plat::MakePointParam(at.x - originX, at.y - originY));
    g_bForceMouseMove = 1;
}

void FlushMouseMessages()
{
    plat::Msg msg;
    while (plat::PeekMessage(&msg, {0, plat::WM_MOUSEFIRST, plat::WM_MOUSELAST},
                             plat::PeekMode::Remove)) {
    }
}

void FlushKeyboardMessages()
{
    std::optional<plat::Msg> ctrlUp;
    std::optional<plat::Msg> shiftUp;
    plat::Msg msg;
    while (
        plat::PeekMessage(&msg, {0, plat::WM_KEYFIRST, plat::WM_KEYLAST}, plat::PeekMode::Remove)) {
        if (msg.message != plat::WM_KEYUP) continue;
        if (msg.wParam == plat::VK_CONTROL && !ctrlUp) ctrlUp = msg;
        if (msg.wParam == plat::VK_SHIFT && !shiftUp) shiftUp = msg;
    }
    if (g_hMainWindow == 0) return;
    // The releases are posted after the queue is empty; posted inside the loop, they would be
    // fetched and removed again. Without them a window that saw Ctrl or Shift go down would go on
    // treating it as held.
    for (const std::optional<plat::Msg>& up : {ctrlUp, shiftUp}) {
        if (up) plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, up->wParam, up->lParam);
    }
}

void ApplyCursorClip()
{
    const CursorClipRect& c = g_rcCursorClip;
    if (c.left == -1 && c.top == -1 && c.right == -1 && c.bottom == -1) {
        plat::ClipCursor(nullptr);
        return;
    }
    plat::Rect rect{c.left, c.top, c.right, c.bottom};
    plat::ClipCursor(&rect);
}

void ShowSystemCursorForMessage(bool show)
{
    plat::ShowCursor(show);
}

void ResetInputHelpers()
{
    g_nMouseWindow = kNoWindowId;
    g_bForceMouseMove = 0;
    // The clip on the system cursor stays as it is until ApplyCursorClip is called, and the leave
    // handler stays installed.
    g_rcCursorClip = CursorClipRect{};
}
