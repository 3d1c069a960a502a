#pragma once
// The host of runs without a screen: every present is kept in memory and counted, so tests
// can look at what the screen would show. The frame is kept as indices and palette and
// coloured only where a pixel is asked for: most presents are never looked at.

#include <cstdint>

#include "platform/gfx/present.h"
#include "platform/gfx/present_convert.h"

namespace plat {

class HeadlessHost final : public Presenter {
public:
    // Installs itself as the presenter; the destructor removes it.
    HeadlessHost();
    ~HeadlessHost() override;
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const Palette& palette) override;
    void PresentPart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                     const Palette& palette, const Rect& changed) override;

    // Presents so far (flips and palette changes).
    uint64_t PresentCount() const { return presentCount_; }
    int32_t Width() const { return frame_.Width(); }
    int32_t Height() const { return frame_.Height(); }
    // 0xFFRRGGBB of the last present; 0 outside the image or before the first present.
    uint32_t PixelAt(int32_t x, int32_t y) const { return frame_.PixelAt(x, y); }

private:
    uint64_t presentCount_ = 0;
    IndexedFrame frame_;
};

}  // namespace plat
