/*
 * Keeps the table of windows and calls their procedures directly, without passing through the
 * queue. State changes are written to the window's record first and then reported through
 * NotifyChange. Painting hangs on the record's invalid flag: showing or invalidating a window sets
 * it, the queue makes WM_PAINT while it is set, and validating clears it. Procedures and the
 * change hook may call back into these functions and even destroy the window, so a record pointer
 * must not be used after such a call.
 */
#include "platform/ui/window.h"

#include <utility>

#include "platform/ui/ui_state.h"

namespace plat {

namespace ui_detail {

UiState& State()
{
    // Built on the first call, so other static initialisers can use it whatever their order.
    static UiState state;
    return state;
}

WindowRecord* FindWindow(WindowHandle window)
{
    if (window == 0) return nullptr;
    auto& windows = State().windows;
    auto it = windows.find(window);
    // Map nodes do not move, so the pointer survives other windows coming and going, but not the
    // erasure of this one.
    return it == windows.end() ? nullptr : &it->second;
}

void NotifyChange(WindowHandle window, WindowChange change)
{
    // Copied: the hook may replace itself while it runs.
    WindowChangeHook hook = State().changeHook;
    if (hook) hook(window, change);
}

}  // namespace ui_detail

using namespace ui_detail;

namespace {

// A yes/no question about a window; false for an unknown one.
template <typename Question>
bool Ask(WindowHandle window, Question question)
{
    const WindowRecord* record = FindWindow(window);
    return record && question(*record);
}

// Only sets the flag and posts nothing, so invalidating twice before a paint still leads to one
// WM_PAINT.
bool SetInvalid(WindowHandle window, bool invalid)
{
    WindowRecord* record = FindWindow(window);
    if (!record) return false;
    record->invalid = invalid;
    return true;
}

WindowHandle NextHandle()
{
    UiState& s = State();
    // After 0xFFFFFFFF the counter wraps to 0, which means "no window" and is skipped, as is any
    // handle still in the table.
    do {
        ++s.lastHandle;
    } while (s.lastHandle == 0 || s.windows.count(s.lastHandle) != 0);
    return s.lastHandle;
}

}  // namespace

WindowHandle CreateWindow(const WindowDesc& desc, WindowProc proc)
{
    if (!proc) return 0;
    WindowHandle handle = NextHandle();
    WindowRecord record;
    record.desc = desc;
    record.proc = std::make_shared<WindowProc>(std::move(proc));
    // The record must be in the table before WM_CREATE is sent: SendMessage finds the procedure
    // there, and the handler may already use its own handle.
    State().windows.emplace(handle, std::move(record));
    // The handler gets a pointer to the caller's description, good only during this call. On -1
    // the window still receives WM_DESTROY, and the hook hears Destroyed without a Created before
    // it.
    if (SendMessage(handle, WM_CREATE, 0, reinterpret_cast<intptr_t>(&desc)) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    if (!IsWindow(handle))  // destroyed by its own creation handler
        return 0;
    NotifyChange(handle, WindowChange::Created);
    return handle;
}

bool DestroyWindow(WindowHandle window)
{
    WindowRecord* record = FindWindow(window);
    if (!record || record->destroying) return false;
    // Set before the procedure runs, so that a nested DestroyWindow returns false instead of
    // sending WM_DESTROY again. The handle still counts as a window until the erase below.
    record->destroying = true;
    std::shared_ptr<WindowProc> proc = record->proc;
    (*proc)(window, WM_DESTROY, 0, 0);
    State().windows.erase(window);
    // Comes after the handler, which could still have set a timer. Messages queued for the window
    // stay behind and are discarded by PeekMessage.
    DropTimers(window);
    if (State().foreground == window) State().foreground = 0;
    NotifyChange(window, WindowChange::Destroyed);
    return true;
}

bool IsWindow(WindowHandle window)
{
    return FindWindow(window) != nullptr;
}

intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    WindowRecord* record = FindWindow(window);
    if (!record) return kSendFailed;
    std::shared_ptr<WindowProc> proc = record->proc;
    return (*proc)(window, message, wParam, lParam);
}

intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t, intptr_t)
{
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_PAINT:
            // If the flag stayed set, the queue would produce the same WM_PAINT at each look and
            // timers would never get their turn.
            ValidateWindow(window);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            return 0;
    }
}

bool GetWindowRect(WindowHandle window, Rect* out)
{
    const WindowRecord* record = FindWindow(window);
    if (!record || !out) return false;
    *out = record->desc.rect;
    return true;
}

bool SetWindowRect(WindowHandle window, const Rect& rect)
{
    WindowRecord* record = FindWindow(window);
    if (!record) return false;
    record->desc.rect = rect;
    NotifyChange(window, WindowChange::Moved);
    return true;
}

std::string GetWindowTitle(WindowHandle window)
{
    const WindowRecord* record = FindWindow(window);
    return record ? record->desc.title : std::string();
}

WindowHandle FindWindowByTitle(const std::string& title)
{
    // Otherwise an empty title would match the first untitled window.
    if (title.empty()) return 0;
    // The map runs in handle order, so among equal titles the lowest handle wins.
    for (const auto& [handle, record] : State().windows)
        if (!record.destroying && record.desc.title == title) return handle;
    return 0;
}

bool ShowWindow(WindowHandle window, int command)
{
    WindowRecord* record = FindWindow(window);
    if (!record) return false;
    // The old values decide which changes are reported. SW_RESTORE on a hidden, minimized window
    // reports Shown, then Restored, and returns false; on a visible, unminimized one it reports
    // nothing and returns true.
    const bool wasVisible = record->visible;
    const bool wasMinimized = record->minimized;
    switch (command) {
        case SW_HIDE:
            record->visible = false;
            break;
        case SW_SHOW:
            record->visible = true;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            record->visible = true;
            record->minimized = false;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            record->visible = true;
            record->minimized = true;
            break;
        default:
            return wasVisible;
    }
    if (record->visible && !wasVisible)
        record->invalid = true;  // newly shown: its content must be painted
    // Copied before the first notification, since the hook may destroy the window and leave the
    // record dangling.
    const bool nowVisible = record->visible;
    const bool nowMinimized = record->minimized;
    if (nowVisible != wasVisible)
        NotifyChange(window, nowVisible ? WindowChange::Shown : WindowChange::Hidden);
    if (nowMinimized != wasMinimized)
        NotifyChange(window, nowMinimized ? WindowChange::Minimized : WindowChange::Restored);
    return wasVisible;
}

bool IsWindowVisible(WindowHandle window)
{
    return Ask(window, [](const WindowRecord& r) { return r.visible; });
}

bool IsMinimized(WindowHandle window)
{
    return Ask(window, [](const WindowRecord& r) { return r.minimized; });
}

bool EnableWindow(WindowHandle window, bool enable)
{
    WindowRecord* record = FindWindow(window);
    if (!record) return false;
    // The result tells whether the window was disabled before, not whether the call worked:
    // disabling an enabled window gives false, as does an unknown handle.
    const bool wasDisabled = !record->enabled;
    record->enabled = enable;
    return wasDisabled;
}

bool IsWindowEnabled(WindowHandle window)
{
    return Ask(window, [](const WindowRecord& r) { return r.enabled; });
}

bool IsTopmost(WindowHandle window)
{
    return Ask(window, [](const WindowRecord& r) { return r.desc.topmost; });
}

bool SetForegroundWindow(WindowHandle window)
{
    if (!IsWindow(window)) return false;
    // The hook is told even when the window already was in the foreground; no activation or focus
    // message is sent from here.
    State().foreground = window;
    NotifyChange(window, WindowChange::Foreground);
    return true;
}

WindowHandle GetForegroundWindow()
{
    return State().foreground;
}

bool InvalidateWindow(WindowHandle window)
{
    return SetInvalid(window, true);
}

bool ValidateWindow(WindowHandle window)
{
    return SetInvalid(window, false);
}

bool UpdateWindow(WindowHandle window)
{
    const WindowRecord* record = FindWindow(window);
    if (!record) return false;
    // Paints at once, ahead of anything queued. The flag is left to the procedure to clear, and a
    // hidden window keeps its flag until it is shown.
    if (record->invalid && record->visible) SendMessage(window, WM_PAINT, 0, 0);
    return true;
}

bool IsWindowInvalid(WindowHandle window)
{
    return Ask(window, [](const WindowRecord& r) { return r.invalid; });
}

void SetWindowChangeHook(WindowChangeHook hook)
{
    State().changeHook = std::move(hook);
}

}  // namespace plat
