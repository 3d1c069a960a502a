#pragma once
// Inside the platform only: the pixels a context draws into for the length of one call,
// with every write clipped to the surface and to the call's rectangle.

#include <cstdint>

#include "platform/gfx/dc_table.h"
#include "platform/gfx/surface.h"

namespace plat {

class DrawCanvas {
public:
    // Locks the context's surface; `clip`, when given, narrows the writable area further, as
    // the context's own clip rectangle does. The
    // surface counts as changed only where a write landed.
    explicit DrawCanvas(const DcState& dc, const Rect* clip = nullptr);
    ~DrawCanvas();
    DrawCanvas(const DrawCanvas&) = delete;
    DrawCanvas& operator=(const DrawCanvas&) = delete;

    // The surface could not be locked (lost): the call fails. A memory context does not fail;
    // it only has no pixels, and every write goes nowhere.
    bool Failed() const { return failed_; }

    // The palette index a colour draws in.
    static uint8_t Index(ColorRef colour);

    void Pixel(int64_t x, int64_t y, uint8_t index);
    // Fills left..right-1 x top..bottom-1, clipped.
    void Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, uint8_t index);

    // The writable area, right and bottom exclusive; empty without pixels.
    int64_t ClipLeft() const { return left_; }
    int64_t ClipTop() const { return top_; }
    int64_t ClipRight() const { return right_; }
    int64_t ClipBottom() const { return bottom_; }

private:
    Surface* surface_ = nullptr;
    SurfaceLock lock_;
    bool failed_ = false;
    // The writable area; empty without pixels.
    int64_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    // What the writes so far cover.
    Rect written_;
};

}  // namespace plat
