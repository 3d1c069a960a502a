/*
 * Counts full and partial presents alike and passes the pixels on to one stored frame, which holds
 * the latest picture.
 */
#include "platform/gfx/headless_host.h"

namespace plat {

HeadlessHost::HeadlessHost()
{
    SetPresenter(this);
}

HeadlessHost::~HeadlessHost()
{
    // Another presenter may have been installed since; that one stays in place.
    if (CurrentPresenter() == this) SetPresenter(nullptr);
}

void HeadlessHost::Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                           const Palette& palette)
{
    ++presentCount_;
    frame_.Update(pixels, width, height, pitch, palette);
}

void HeadlessHost::PresentPart(const uint8_t* pixels, int32_t width, int32_t height,
                               int32_t pitch, const Palette& palette, const Rect& changed)
{
    ++presentCount_;
    frame_.UpdatePart(pixels, width, height, pitch, palette, changed);
}

}  // namespace plat
