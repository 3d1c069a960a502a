#pragma once
// The machine's cursor and keyboard as the program sees them, whatever host runs it: the
// system cursor's show counter, its position and clip rectangle (screen coordinates, the
// 640 x 480 screen), and the state of every key. The host (the SDL window, or nothing when
// headless) reports what the user does through the Note* functions and carries out cursor
// changes through its backend.

#include <cstdint>

#include "platform/gfx/rect.h"

namespace plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// What a host does to the real cursor. Every call comes after the state above changed.
class CursorBackend {
public:
    virtual ~CursorBackend() = default;
    virtual void ShowSystemCursor(bool visible) = 0;
    virtual void WarpCursor(Point screen) = 0;
    // Null: the cursor roams free.
    virtual void ConfineCursor(const Rect* screen) = 0;
};
// Installs the backend (null removes it); the caller keeps ownership.
void SetCursorBackend(CursorBackend* backend);

// Adds one to the show counter (show) or takes one away, and returns the new count; the
// cursor is visible while the count is at least 0. The count starts at 0.
int32_t ShowCursor(bool show);
bool IsSystemCursorVisible();

// Moves the cursor; the position is kept inside the clip rectangle and the screen.
void SetCursorPos(int32_t x, int32_t y);
Point GetCursorPos();

// Keeps the cursor inside the rectangle (right and bottom exclusive); null releases it.
// The rectangle is limited to the screen; an empty result releases the clip.
void ClipCursor(const Rect* rect);
// The clip in force: the whole screen when released.
Rect GetClipCursor();

// Bit 15 set while the key (a virtual-key code, mouse buttons included) is down; bit 0
// set when it went down since the previous question about that key.
int16_t GetAsyncKeyState(uint32_t virtualKey);
bool IsKeyDown(uint32_t virtualKey);

// Reports from the host. A move inside the clip rectangle, kept inside it.
void NoteKeyState(uint32_t virtualKey, bool down);
void NoteCursorMoved(int32_t x, int32_t y);

// Back to the start state: counter 0, cursor at (0, 0), no clip, no key down; the
// backend stays. For tests.
void ResetHostInput();

}  // namespace plat
