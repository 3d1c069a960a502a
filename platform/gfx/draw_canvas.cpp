#include "platform/gfx/draw_canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/palette.h"

namespace plat {

DrawCanvas::DrawCanvas(const DcState& dc, const Rect* clip)
{
    if (dc.surface == nullptr) return;
    if (GfxFailed(dc.surface->Lock(&lock_)) || lock_.pixels == nullptr) {
        failed_ = true;
        return;
    }
    surface_ = dc.surface;
    right_ = lock_.width;
    bottom_ = lock_.height;
    if (clip != nullptr) {
        left_ = std::max<int64_t>(left_, clip->left);
        top_ = std::max<int64_t>(top_, clip->top);
        right_ = std::min<int64_t>(right_, clip->right);
        bottom_ = std::min<int64_t>(bottom_, clip->bottom);
    }
}

DrawCanvas::~DrawCanvas()
{
    if (surface_ != nullptr) surface_->Unlock();
}

uint8_t DrawCanvas::Index(ColorRef colour)
{
    if ((colour >> 24) == 0x01) return static_cast<uint8_t>(colour & 0xFF);
    return NearestPaletteIndex(PaletteInForce(), static_cast<uint8_t>(colour & 0xFF),
                               static_cast<uint8_t>((colour >> 8) & 0xFF),
                               static_cast<uint8_t>((colour >> 16) & 0xFF));
}

void DrawCanvas::Pixel(int64_t x, int64_t y, uint8_t index)
{
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return;
    lock_.pixels[y * lock_.pitch + x] = index;
}

void DrawCanvas::Fill(int64_t left, int64_t top, int64_t right, int64_t bottom, uint8_t index)
{
    left = std::max(left, left_);
    top = std::max(top, top_);
    right = std::min(right, right_);
    bottom = std::min(bottom, bottom_);
    if (left >= right) return;
    for (int64_t y = top; y < bottom; ++y)
        std::memset(lock_.pixels + y * lock_.pitch + left, index,
                    static_cast<size_t>(right - left));
}

}  // namespace plat
