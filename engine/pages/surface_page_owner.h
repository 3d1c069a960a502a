// A page's owner that is nothing but the page surface: for drawing pages with no window
// around them (tools, headless runs).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/pages/tc_page.h"
#include "platform/gfx/surface.h"

class SurfacePageOwner : public TCPageOwner {
public:
    // Pages larger than `maxSide` in either direction get no surface (0: any size).
    explicit SurfacePageOwner(uint32_t maxSide = 0) : maxSide_(maxSide) {}

    plat::Surface* PageSurface() override { return surface.get(); }
    plat::Surface* MakePageSurface(uint32_t width, uint32_t height) override
    {
        if (maxSide_ != 0 && (width > maxSide_ || height > maxSide_)) return nullptr;
        surface = plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
        return surface.get();
    }

    std::unique_ptr<plat::Surface> surface;

private:
    uint32_t maxSide_;
};
