#include "game/events/rain_overlay.h"

#include <cstddef>
#include <cstdint>

#include "game/events/event_handlers.h"
#include "platform/base/random.h"

RainState g_Rain;

namespace {

constexpr int64_t kRowBytes = 640;
// The engine's frame: where drops fall when the buffer's end makes no sense.
constexpr int64_t kFrameBytes = kRowBytes * 480;
constexpr int kFineLength = 5;
constexpr int kHeavyLength = 16;

// Where a frame may be drawn: the buffer's size, and the rectangles rain may show in (all of
// it when none are given).
struct Canvas {
    uint8_t* pixels;
    int64_t size;
    bool drawable;
    const WireRect* rects;
    uint32_t count;

    bool Shows(int32_t x, int32_t y) const
    {
        if (!rects) return true;
        for (uint32_t i = 0; i < count; ++i) {
            const WireRect& r = rects[i];
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        }
        return false;
    }
    // Offsets before the buffer count as beyond it: nothing is written there either.
    bool Inside(int64_t offset) const { return offset >= 0 && offset < size; }
    bool Inside(int32_t x, int32_t row) const { return Inside(row * kRowBytes + x); }
    void Put(int32_t x, int32_t row, int32_t testX, uint8_t colour) const
    {
        if (drawable && Shows(testX, row)) pixels[row * kRowBytes + x] = colour;
    }
};

int16_t RandomBelow(int n)
{
    return static_cast<int16_t>(plat::Rand() % n);
}

void Fill()
{
    for (RainDrop& drop : g_Rain.fine) {
        drop.startRow = RandomBelow(100);
        drop.fall = static_cast<int16_t>(RandomBelow(16) + 10);
    }
    for (RainDrop& drop : g_Rain.heavy) {
        drop.startColumn = RandomBelow(630);
        drop.startRow = RandomBelow(100);
        drop.fall = static_cast<int16_t>(RandomBelow(31) + 30);
    }
    g_Rain.bFilled = 1;
}

// The drop waits for its restart when its position is off the buffer; nonzero when it may be
// drawn.
bool OnBuffer(RainDrop& drop, const Canvas& canvas, bool heavy)
{
    if (canvas.Inside(drop.column, drop.row)) return true;
    drop.column = drop.row = -1;
    if (heavy) drop.startColumn = RandomBelow(630);
    drop.startRow = RandomBelow(100);
    return false;
}

// A waiting drop takes its start as its position.
void Restart(RainDrop& drop)
{
    if (drop.column != -1) return;
    drop.column = drop.startColumn;
    drop.row = drop.startRow;
}

void Advance(RainDrop& drop)
{
    int32_t next = drop.row + drop.fall;
    // A buffer taller than a row count can hold ends the fall there.
    drop.row = next > INT16_MAX ? INT16_MAX : static_cast<int16_t>(next);
}

}  // namespace

RainState::RainState()
{
    for (int i = 0; i < kFineDrops; ++i)
        fine[i].startColumn = static_cast<int16_t>(10 + 627 * i / (kFineDrops - 1));
}

uint32_t OnDrawParticleOverlay(uint8_t* pixels, uint8_t* limit, WireRect* rects, uint32_t count,
                               uint8_t colour1, uint8_t colour2, uint8_t colour3)
{
    const bool sane = pixels && limit > pixels && (rects || count == 0);
    Canvas canvas{pixels, sane ? static_cast<int64_t>(limit - pixels) : kFrameBytes, sane, rects,
                  count};
    if (!g_Rain.bFilled) Fill();
    for (RainDrop& drop : g_Rain.fine) Restart(drop);
    for (RainDrop& drop : g_Rain.heavy) Restart(drop);

    for (RainDrop& drop : g_Rain.fine) {
        if (!OnBuffer(drop, canvas, false)) continue;
        for (int k = 0; k < kFineLength && canvas.Inside(drop.column, drop.row + k); ++k)
            canvas.Put(drop.column, drop.row + k, drop.column, colour1);
        Advance(drop);
    }
    for (RainDrop& drop : g_Rain.heavy) {
        if (!OnBuffer(drop, canvas, true)) continue;
        const int32_t x = drop.column;
        for (int k = 0; k < kHeavyLength; ++k) {
            const int32_t y = drop.row + k;
            if (k < 4 || k == kHeavyLength - 1) {
                if (!canvas.Inside(x + 1, y)) break;
                canvas.Put(x + 1, y, x + 1, colour3);
            } else {
                if (!canvas.Inside(x + 2, y)) break;
                canvas.Put(x, y, x + 1, colour2);
                canvas.Put(x + 1, y, x + 1, colour3);
                canvas.Put(x + 2, y, x + 1, colour2);
            }
        }
        Advance(drop);
    }
    return 1;
}
