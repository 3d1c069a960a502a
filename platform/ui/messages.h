#pragma once
// Message numbers, key codes and flags with the numeric values both deliverables and the
// publication's data were built around, plus the packing of message parameters.

#include <cstdint>

namespace plat {

// Window handle: 0 is "no window". Handles are never reused within a run.
using WindowHandle = uint32_t;

// One message as it travels through the queue.
struct Msg {
    WindowHandle window = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;  // tick when it was posted (or generated, for paint and timer)
};

// Window and application messages.
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_CREATE = 0x0001;  // lParam: const WindowDesc*; return -1 to fail
inline constexpr uint32_t WM_DESTROY = 0x0002;
inline constexpr uint32_t WM_MOVE = 0x0003;
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;  // wParam: WA_ACTIVE or WA_INACTIVE
inline constexpr uint32_t WM_SETFOCUS = 0x0007;
inline constexpr uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;  // wParam: the exit code
inline constexpr uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr uint32_t WM_ACTIVATEAPP = 0x001C;  // wParam: 1 active, 0 inactive
inline constexpr uint32_t WM_FONTCHANGE = 0x001D;

// Keyboard: wParam the virtual key, lParam the key data (MakeKeyData).
inline constexpr uint32_t WM_KEYFIRST = 0x0100;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;  // wParam: the character code
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_KEYLAST = 0x0108;

inline constexpr uint32_t WM_TIMER = 0x0113;  // wParam: the timer id

// Mouse: wParam the MK_ flags, lParam the client point (MakePointParam).
inline constexpr uint32_t WM_MOUSEFIRST = 0x0200;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr uint32_t WM_MOUSELAST = 0x0209;

inline constexpr uint32_t WM_PALETTECHANGED = 0x0311;  // wParam: the window that changed it
inline constexpr uint32_t WM_APP = 0x8000;

// WM_ACTIVATE states.
inline constexpr uintptr_t WA_INACTIVE = 0;
inline constexpr uintptr_t WA_ACTIVE = 1;

// Mouse key-state flags (wParam of mouse messages).
inline constexpr uint32_t MK_LBUTTON = 0x0001;
inline constexpr uint32_t MK_RBUTTON = 0x0002;
inline constexpr uint32_t MK_SHIFT = 0x0004;
inline constexpr uint32_t MK_CONTROL = 0x0008;
inline constexpr uint32_t MK_MBUTTON = 0x0010;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A', '0').
inline constexpr uint32_t VK_LBUTTON = 0x01;
inline constexpr uint32_t VK_RBUTTON = 0x02;
inline constexpr uint32_t VK_MBUTTON = 0x04;
inline constexpr uint32_t VK_BACK = 0x08;
inline constexpr uint32_t VK_TAB = 0x09;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_SHIFT = 0x10;
inline constexpr uint32_t VK_CONTROL = 0x11;
inline constexpr uint32_t VK_MENU = 0x12;
inline constexpr uint32_t VK_PAUSE = 0x13;
inline constexpr uint32_t VK_CAPITAL = 0x14;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr uint32_t VK_SPACE = 0x20;
inline constexpr uint32_t VK_PRIOR = 0x21;
inline constexpr uint32_t VK_NEXT = 0x22;
inline constexpr uint32_t VK_END = 0x23;
inline constexpr uint32_t VK_HOME = 0x24;
inline constexpr uint32_t VK_LEFT = 0x25;
inline constexpr uint32_t VK_UP = 0x26;
inline constexpr uint32_t VK_RIGHT = 0x27;
inline constexpr uint32_t VK_DOWN = 0x28;
inline constexpr uint32_t VK_INSERT = 0x2D;
inline constexpr uint32_t VK_DELETE = 0x2E;
inline constexpr uint32_t VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
inline constexpr uint32_t VK_MULTIPLY = 0x6A;
inline constexpr uint32_t VK_ADD = 0x6B;
inline constexpr uint32_t VK_SUBTRACT = 0x6D;
inline constexpr uint32_t VK_DECIMAL = 0x6E;
inline constexpr uint32_t VK_DIVIDE = 0x6F;
inline constexpr uint32_t VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn, up to F12
inline constexpr uint32_t VK_F7 = 0x76;
inline constexpr uint32_t VK_F12 = 0x7B;
inline constexpr uint32_t VK_NUMLOCK = 0x90;
inline constexpr uint32_t VK_SCROLL = 0x91;

// Key-data bits, counted in the upper 16 bits ("key flags" as key handlers receive them).
inline constexpr uint32_t KF_EXTENDED = 0x0100;
inline constexpr uint32_t KF_REPEAT = 0x4000;  // the key was already down before this message
inline constexpr uint32_t KF_UP = 0x8000;      // the key is being released

// Key data of WM_KEYDOWN/WM_KEYUP: repeat count in bits 0-15, scan code in 16-23, extended
// in 24, previous state in 30, transition in 31.
constexpr intptr_t MakeKeyData(uint32_t repeatCount, uint32_t scanCode, bool extended, bool wasDown,
                               bool releasing)
{
    uint32_t v = (repeatCount & 0xFFFFu) | ((scanCode & 0xFFu) << 16);
    if (extended) v |= KF_EXTENDED << 16;
    if (wasDown) v |= KF_REPEAT << 16;
    if (releasing) v |= KF_UP << 16;
    return static_cast<intptr_t>(v);
}
constexpr uint32_t KeyRepeatCount(intptr_t keyData)
{
    return static_cast<uint32_t>(keyData) & 0xFFFFu;
}
constexpr uint32_t KeyFlags(intptr_t keyData)
{
    return (static_cast<uint32_t>(keyData) >> 16) & 0xFFFFu;
}

// Point parameter of mouse messages: x in the low 16 bits, y in the next 16, both signed.
constexpr intptr_t MakePointParam(int32_t x, int32_t y)
{
    return static_cast<intptr_t>((static_cast<uint32_t>(x) & 0xFFFFu) |
                                 ((static_cast<uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr int32_t PointParamX(intptr_t lParam)
{
    return static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
}
constexpr int32_t PointParamY(intptr_t lParam)
{
    return static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu);
}

}  // namespace plat
