/*
 * Locks a context's surface for one drawing call and writes palette indices into its pixels. The
 * constructor intersects the surface's bounds with up to two clip rectangles, and the writes test
 * or trim against the result. What they cover gathers in one rectangle, which the destructor
 * reports before it unlocks.
 */
#include "platform/gfx/draw_canvas.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/gfx/palette.h"

namespace plat {

DrawCanvas::DrawCanvas(const DcState& dc, const Rect* clip)
{
    if (dc.surface == nullptr) return;
    const Rect named{};
    if (GfxFailed(dc.surface->Lock(&lock_, &named)) || lock_.pixels == nullptr) {
        failed_ = true;
        return;
    }
    // Set only once the pixels are in hand; the destructor takes a null here as nothing to unlock.
    surface_ = dc.surface;
    right_ = lock_.width;
    bottom_ = lock_.height;
    // Each rectangle can only shrink the area: a 640-wide surface with a clip of 600..700 leaves
    // columns 600..639. Rectangles that do not overlap leave left at or past right, so no write
    // lands.
    for (const Rect* narrower : {clip, dc.clipped ? &dc.clip : nullptr}) {
        if (narrower == nullptr) continue;
        left_ = std::max<int64_t>(left_, narrower->left);
        top_ = std::max<int64_t>(top_, narrower->top);
        right_ = std::min<int64_t>(right_, narrower->right);
        bottom_ = std::min<int64_t>(bottom_, narrower->bottom);
    }
}

DrawCanvas::~DrawCanvas()
{
    if (surface_ == nullptr) return;
    surface_->NoteChanged(written_);
    surface_->Unlock();
}

uint8_t DrawCanvas::Index(ColorRef colour)
{
    // A high byte of 1 carries the index itself: 0x01000005 gives 5 without a palette search.
    if ((colour >> 24) == 0x01) return static_cast<uint8_t>(colour & 0xFF);
    return NearestPaletteIndex(PaletteInForce(), static_cast<uint8_t>(colour & 0xFF),
                               static_cast<uint8_t>((colour >> 8) & 0xFF),
                               static_cast<uint8_t>((colour >> 16) & 0xFF));
}

void DrawCanvas::Pixel(int64_t x, int64_t y, uint8_t index)
{
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return;
    lock_.pixels[y * lock_.pitch + x] = index;
    // Inside the surface: the coordinates fit 32 bits.
    const auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    written_ = UnionRect(written_, Rect{px, py, px + 1, py + 1});
}

void DrawCanvas::Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, uint8_t index)
{
    left = std::max(left, left_);
    top = std::max(top, top_);
    right = std::min(right, right_);
    bottom = std::min(bottom, bottom_);
    if (left >= right || top >= bottom) return;
    written_ = UnionRect(written_, Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                                        static_cast<int32_t>(right), static_cast<int32_t>(bottom)});
    for (int64_t y = top; y < bottom; ++y)
        std::memset(lock_.pixels + y * lock_.pitch + left, index,
                    static_cast<size_t>(right - left));
}

}  // namespace plat
