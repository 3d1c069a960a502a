#pragma once
// The screen: a 640 x 480 primary surface with one back buffer, in 8 bits per pixel, and
// the screen's 256-entry palette (which is the palette in force, platform/gfx/palette.h).
// Frames are composed into the back buffer and shown by Flip; the primary stays readable
// as the frame on the screen. One display exists at a time.

#include <cstdint>
#include <memory>

#include "platform/gfx/gfx_result.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/present.h"
#include "platform/gfx/surface.h"

namespace plat {

class Display {
public:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 480;

    // Opens the screen: both buffers index 0. Null with kGfxErrInvalidParams in *result
    // while another display exists.
    static std::unique_ptr<Display> Create(GfxResult* result = nullptr);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The frame on the screen, and the buffer the next frame is composed in.
    Surface& Primary() { return *front_; }
    Surface& BackBuffer() { return *back_; }

    // Shows the back buffer: the two buffers exchange their pixel storage (nothing is copied),
    // so the back buffer then holds the frame shown before, and a pointer from a Lock taken
    // before the flip points into the other buffer after it. Fails while either buffer is lost.
    GfxResult Flip();
    // Shows the back buffer and leaves the front equal to it, as a flip followed by a copy of
    // the new front into the back buffer would: only what changed in either buffer since they
    // were last made equal is copied to the front and handed to the presenter. Counts as a
    // flip. Fails while either buffer is lost.
    GfxResult FlipWithCopyBack();
    // Number of successful flips since the display was created.
    uint64_t FlipCount() const { return flipCount_; }

    // Palette entries first .. first + count - 1. A change shows at once. Refused with
    // kGfxErrInvalidParams when the range passes entry 255 or entries is null.
    GfxResult SetPaletteEntries(uint32_t first, uint32_t count, const PaletteEntry* entries);
    GfxResult GetPaletteEntries(uint32_t first, uint32_t count, PaletteEntry* out) const;

    // Another program took the screen: both buffers are lost until restored.
    void LoseSurfaces();
    GfxResult RestoreSurfaces();

    // Hands the front buffer and palette to the presenter, if any.
    void PresentFront();

private:
    Display(std::unique_ptr<Surface> front, std::unique_ptr<Surface> back);

    std::unique_ptr<Surface> front_;
    std::unique_ptr<Surface> back_;
    uint64_t flipCount_ = 0;
    // The last change to either buffer when FlipWithCopyBack last made them equal, and the
    // presenter that was then given the front.
    uint64_t equalAfter_ = 0;
    const Presenter* equalPresenter_ = nullptr;
};

// The open display, or null.
Display* CurrentDisplay();

}  // namespace plat
