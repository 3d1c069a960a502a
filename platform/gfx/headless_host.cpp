#include "platform/gfx/headless_host.h"

namespace plat {

HeadlessHost::HeadlessHost() { SetPresenter(this); }

HeadlessHost::~HeadlessHost()
{
    if (CurrentPresenter() == this) SetPresenter(nullptr);
}

void HeadlessHost::Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                           const Palette& palette)
{
    ++presentCount_;
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width) return;
    width_ = width;
    height_ = height;
    image_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    BuildPaletteLookup(palette, &lookup_);
    ConvertFrame(pixels, pitch, width, height, lookup_, image_.data(), width * 4);
}

uint32_t HeadlessHost::PixelAt(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return image_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

}  // namespace plat
