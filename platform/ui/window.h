#pragma once
// Windows of the process: a handle, a procedure that receives its messages, a rectangle and
// a few states. Everything runs on the one user-interface thread; nothing here is locked.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/messages.h"

namespace plat {

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// The procedure of a window. An engine class usually binds one of its members:
//   [this](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) { return OnMessage(w, m, wp, lp);
//   }
using WindowProc = std::function<intptr_t(WindowHandle, uint32_t, uintptr_t, intptr_t)>;

struct WindowDesc {
    std::string className;
    std::string title;
    Rect rect;
    bool topmost = false;
};

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// What SendMessage returns when the window does not exist. Never 0, so a caller that treats
// 0 as success (control functions) sees a failure.
inline constexpr intptr_t kSendFailed = -1;

// Creates a hidden window and sends it WM_CREATE (lParam points at `desc`). Returns its
// handle, or 0 when the procedure is empty or WM_CREATE answered -1; in that case the window
// has also received WM_DESTROY and no longer exists.
WindowHandle CreateWindow(const WindowDesc& desc, WindowProc proc);

// Sends WM_DESTROY, then forgets the window and its timers. Messages still queued for it are
// dropped when they come up. False for an unknown window or one already being destroyed.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);

// Calls the window's procedure at once, on this thread; may nest to any depth.
// kSendFailed for an unknown window (0 included).
intptr_t SendMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// What a procedure calls for messages it does not handle itself: WM_CLOSE destroys the
// window, WM_PAINT validates it, WM_ERASEBKGND answers 1, everything else 0.
intptr_t DefaultWindowProc(WindowHandle window, uint32_t message, uintptr_t wParam,
                           intptr_t lParam);

// State. Getters on an unknown window return false / an empty rectangle / an empty title.
bool GetWindowRect(WindowHandle window, Rect* out);
bool SetWindowRect(WindowHandle window, const Rect& rect);
std::string GetWindowTitle(WindowHandle window);
// Finds a window by its exact title; 0 when none (or the title is empty).
WindowHandle FindWindowByTitle(const std::string& title);

// SW_HIDE, SW_SHOW, SW_SHOWNORMAL, SW_RESTORE (shown, not minimised), SW_MINIMIZE,
// SW_SHOWMINIMIZED. Returns whether the window was visible before.
bool ShowWindow(WindowHandle window, int command);
bool IsWindowVisible(WindowHandle window);
bool IsMinimized(WindowHandle window);
bool EnableWindow(WindowHandle window, bool enable);  // returns whether it was disabled
bool IsWindowEnabled(WindowHandle window);
bool IsTopmost(WindowHandle window);

// The window in front that receives keyboard input. Setting it does not send activation
// messages: those come from the host, which knows when the real window gains the focus.
bool SetForegroundWindow(WindowHandle window);
WindowHandle GetForegroundWindow();

// Painting: an invalid visible window gets WM_PAINT when its queue is otherwise empty;
// UpdateWindow sends it at once when the window is invalid and visible.
bool InvalidateWindow(WindowHandle window);
bool ValidateWindow(WindowHandle window);
bool UpdateWindow(WindowHandle window);
bool IsWindowInvalid(WindowHandle window);

// The host hears of every change it must mirror on the real window.
enum class WindowChange {
    Created,
    Destroyed,
    Shown,
    Hidden,
    Minimized,
    Restored,
    Moved,
    Foreground
};
using WindowChangeHook = std::function<void(WindowHandle, WindowChange)>;
void SetWindowChangeHook(WindowChangeHook hook);

}  // namespace plat
