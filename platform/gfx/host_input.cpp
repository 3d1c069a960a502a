/*
 * Holds the cursor and keyboard state in one global record, which the queries read. Calls that
 * show, move or confine the cursor update the record first and then tell the backend, if one is
 * set. The Note functions record what they are told without calling the backend.
 */
#include "platform/gfx/host_input.h"

#include <algorithm>
#include <array>

#include "platform/gfx/display.h"

namespace plat {

namespace {

struct InputState {
    int32_t showCount = 0;
    Point cursor;
    bool clipped = false;
    Rect clip{0, 0, Display::kWidth, Display::kHeight};
    std::array<uint8_t, 256> keys{};  // bit 0 down, bit 1 pressed since last asked
};

InputState g_input;
CursorBackend* g_backend = nullptr;

constexpr uint8_t kDown = 1;
constexpr uint8_t kPressedSinceAsked = 2;

Rect ScreenRect()
{
    return Rect{0, 0, Display::kWidth, Display::kHeight};
}

Point KeepInside(Point p, const Rect& r)
{
    // Right and bottom are exclusive: in a rectangle 10..20 wide, x = 25 becomes 19. The rectangle
    // must not be empty, or the clamp's bounds would cross.
    return Point{std::clamp(p.x, r.left, r.right - 1), std::clamp(p.y, r.top, r.bottom - 1)};
}

}  // namespace

void SetCursorBackend(CursorBackend* backend)
{
    // The current state is not sent to the new backend; it hears only of later calls.
    g_backend = backend;
}

int32_t ShowCursor(bool show)
{
    const bool wasVisible = IsSystemCursorVisible();
    g_input.showCount += show ? 1 : -1;
    // Only a crossing between 0 and -1 reaches the backend. Two hides from 0 give -1 and -2, with
    // one notice; it then takes two shows to make the cursor visible again.
    if (g_backend != nullptr && wasVisible != IsSystemCursorVisible()) {
        g_backend->ShowSystemCursor(IsSystemCursorVisible());
    }
    return g_input.showCount;
}

bool IsSystemCursorVisible()
{
    return g_input.showCount >= 0;
}

void SetCursorPos(int32_t x, int32_t y)
{
    g_input.cursor = KeepInside(Point{x, y}, g_input.clip);
    if (g_backend != nullptr) g_backend->WarpCursor(g_input.cursor);
}

Point GetCursorPos()
{
    return g_input.cursor;
}

void ClipCursor(const Rect* rect)
{
    Rect clip = ScreenRect();
    if (rect != nullptr) {
        clip =
            Rect{std::max(rect->left, 0), std::max(rect->top, 0),
                 std::min(rect->right, Display::kWidth), std::min(rect->bottom, Display::kHeight)};
    }
    // A rectangle with nothing left on the screen counts as no clipping, which keeps the stored
    // clip from ever being empty.
    g_input.clipped = rect != nullptr && !IsRectEmpty(clip);
    g_input.clip = g_input.clipped ? clip : ScreenRect();
    const Point inside = KeepInside(g_input.cursor, g_input.clip);
    const bool moved = !(inside == g_input.cursor);
    g_input.cursor = inside;
    if (g_backend != nullptr) {
        g_backend->ConfineCursor(g_input.clipped ? &g_input.clip : nullptr);
        if (moved) g_backend->WarpCursor(g_input.cursor);
    }
}

Rect GetClipCursor()
{
    return g_input.clip;
}

int16_t GetAsyncKeyState(uint32_t virtualKey)
{
    if (virtualKey > 0xFF) return 0;
    uint8_t& k = g_input.keys[virtualKey];
    int16_t state = 0;
    if ((k & kDown) != 0) state = static_cast<int16_t>(0x8000);
    if ((k & kPressedSinceAsked) != 0) state = static_cast<int16_t>(state | 1);
    // Asking uses up the pressed bit: a key pressed and released between two calls gives 1, then
    // 0, while a held key gives 0x8001, then 0x8000.
    k = static_cast<uint8_t>(k & ~kPressedSinceAsked);
    return state;
}

bool IsKeyDown(uint32_t virtualKey)
{
    return virtualKey <= 0xFF && (g_input.keys[virtualKey] & kDown) != 0;
}

void NoteKeyState(uint32_t virtualKey, bool down)
{
    if (virtualKey > 0xFF) return;
    uint8_t& k = g_input.keys[virtualKey];
    // Only a change from up to down counts as a press, so repeated down reports of a held key do
    // not set the bit again.
    if (down && (k & kDown) == 0) k |= kPressedSinceAsked;
    k = static_cast<uint8_t>(down ? (k | kDown) : (k & ~kDown));
}

void NoteCursorMoved(int32_t x, int32_t y)
{
    g_input.cursor = KeepInside(Point{x, y}, g_input.clip);
}

void ResetHostInput()
{
    // Both are read before the reset overwrites them, so that the backend is told only of what
    // really changes.
    const bool wasVisible = IsSystemCursorVisible();
    const bool wasClipped = g_input.clipped;
    g_input = InputState{};
    if (g_backend != nullptr) {
        if (!wasVisible) g_backend->ShowSystemCursor(true);
        if (wasClipped) g_backend->ConfineCursor(nullptr);
    }
}

}  // namespace plat
