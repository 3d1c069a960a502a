#pragma once
// 8-bit system-memory surfaces: one byte per pixel (a palette index), rows `Pitch` bytes
// apart. Blits copy between rectangles of surfaces; a rectangle that does not lie wholly
// inside its surface is refused with kGfxErrInvalidRect and nothing is touched. A lost
// surface refuses every access with kGfxErrSurfaceLost until it is restored.
//
// A surface has no palette of its own: its indices mean what the palette in force
// (platform/gfx/palette.h) says, because there is one screen.
//
// Every change to a surface's pixels gets a number from one count shared by all surfaces, so
// that code that composes from a surface (the display's present, a mode's frame) can ask what
// changed since it last looked instead of taking the whole surface again. A surface made,
// restored or given other pixels by a flip counts as changed whole.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gfx/gfx_result.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/rect.h"

namespace plat {

// What Lock hands out: the first pixel, the distance between rows, and the size.
struct SurfaceLock {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Largest width or height a surface may have; keeps every offset far inside 64 bits.
inline constexpr int32_t kMaxSurfaceSide = 16384;

class Surface {
public:
    // A surface of width x height pixels, all index 0. Sizes from 1 to kMaxSurfaceSide;
    // otherwise null with kGfxErrInvalidParams (or kGfxErrOutOfMemory) in *result.
    static std::unique_ptr<Surface> Create(int32_t width, int32_t height,
                                           GfxResult* result = nullptr);

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Pitch() const { return pitch_; }
    Rect Bounds() const { return Rect{0, 0, width_, height_}; }

    // Gives the pixels for direct reading and writing. Locks nest; every successful Lock
    // wants one Unlock. Fails on a lost surface or a null out pointer. `writes` is where the
    // caller may write, counted as changed at the Lock and again at the last Unlock: the whole
    // surface when null; an empty rectangle for a caller that only reads, or that names what
    // it wrote with NoteChanged.
    GfxResult Lock(SurfaceLock* out, const Rect* writes = nullptr);
    GfxResult Unlock();
    bool IsLocked() const { return lockCount_ > 0; }

    // Lost and restored. A lost surface keeps its pixels but refuses locks, blits and fills;
    // Restore makes it usable again (the owner redraws it). `MarkLost` stands for another
    // program taking the screen, for tests and the host.
    bool IsLost() const { return lost_; }
    GfxResult Restore();
    void MarkLost() { lost_ = true; }

    // Copies src's rectangle (whole surface when null) into this surface's rectangle (whole
    // surface when null). Equal sizes copy; different sizes stretch by nearest neighbour.
    // With a key, source pixels of that index are left out. src may be this surface.
    GfxResult Blt(const Rect* dst, const Surface& src, const Rect* srcRect,
                  std::optional<uint8_t> key = std::nullopt);
    // Copies src's rectangle (whole surface when null) to (x, y) without stretching.
    GfxResult BltFast(int32_t x, int32_t y, const Surface& src, const Rect* srcRect,
                      std::optional<uint8_t> key = std::nullopt);
    // Fills the rectangle (whole surface when null) with one index.
    GfxResult ColorFill(const Rect* dst, uint8_t index);

    // The number of the surface's latest change (its making, at the least).
    uint64_t LastChange() const;
    // What bounds every change numbered after `since`: empty when nothing changed; the whole
    // surface when `since` is older than the changes the surface keeps apart.
    Rect ChangedSince(uint64_t since) const;
    // Counts an area written through a lock as changed (clipped to the surface).
    void NoteChanged(const Rect& area);

    // Read access for code that only looks (the host's present, tests): row y's first
    // pixel. y must lie in 0..Height()-1.
    const uint8_t* Row(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * pitch_; }
    uint8_t PixelAt(int32_t x, int32_t y) const { return Row(y)[x]; }

private:
    Surface(int32_t width, int32_t height, std::vector<uint8_t> pixels);
    uint8_t* MutableRow(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * pitch_; }

    // The display flips by exchanging the pixels of its front and back surfaces.
    friend class Display;
    void SwapPixels(Surface& other);
    // Everything before now counts as one change of the whole surface.
    void ChangedWhole();

    // One change: its number and where it lay. Changes that meet the newest are merged into
    // it; when no room is left the oldest is dropped, and asking from before it gets the whole
    // surface.
    struct Change {
        uint64_t number = 0;
        Rect area;
    };
    static constexpr size_t kKeptChanges = 16;

    int32_t width_;
    int32_t height_;
    int32_t pitch_;
    std::vector<uint8_t> pixels_;
    int32_t lockCount_ = 0;
    // Where the open locks may write, counted again when the last one ends.
    Rect lockWrites_;
    bool lost_ = false;
    std::array<Change, kKeptChanges> changes_{};
    size_t changeCount_ = 0;
    // Changes up to this number are known only as the whole surface.
    uint64_t wholeUpTo_ = 0;
};

}  // namespace plat
