#pragma once
// Where shown frames go: the host (the SDL window, or memory when headless) registers a
// presenter, and the display hands it the front buffer at every flip and at every palette
// change. Without a presenter frames are shown nowhere, which is fine for tests.

#include <cstdint>

#include "platform/gfx/palette.h"
#include "platform/gfx/rect.h"

namespace plat {

class Presenter {
public:
    virtual ~Presenter() = default;
    // `pixels` holds `height` rows of `width` indices, `pitch` bytes apart.
    virtual void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                         const Palette& palette) = 0;
    // The same frame, which differs from the one given before only inside `changed` (perhaps
    // empty): a presenter that keeps the frame need take only that part. One that has no
    // frame of this size yet takes it whole, as Present does.
    virtual void PresentPart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                             const Palette& palette, const Rect& /*changed*/)
    {
        Present(pixels, width, height, pitch, palette);
    }
};

// Installs the presenter (null removes it). The caller keeps ownership and removes it
// before destroying it.
void SetPresenter(Presenter* presenter);
Presenter* CurrentPresenter();

// Shows the current front buffer again through the palette in force; nothing when no
// display or no presenter exists.
void RepresentScreen();

}  // namespace plat
