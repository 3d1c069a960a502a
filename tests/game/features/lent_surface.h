// A 640 x 480 surface for the feature panels' tests: its drawing context is what the fake
// engine lends for code 58, under a palette whose entries are all a far blue but for black at 0
// and the panel's ink; the palette in force comes back at the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"

class LentSurface {
public:
    LentSurface(uint8_t inkIndex, plat::PaletteEntry ink)
        : saved_(plat::PaletteInForce()), surface_(plat::Surface::Create(640, 480))
    {
        plat::Palette palette{};
        palette.fill(plat::PaletteEntry{90, 160, 250, 0});
        palette[0] = {0, 0, 0, 0};
        palette[inkIndex] = ink;
        plat::SetPaletteInForce(palette);
        dc_ = plat::CreateSurfaceDC(surface_.get());
    }
    ~LentSurface()
    {
        plat::DeleteDC(dc_);
        plat::SetPaletteInForce(saved_);
    }
    LentSurface(const LentSurface&) = delete;
    LentSurface& operator=(const LentSurface&) = delete;

    plat::DcHandle dc() const { return dc_; }
    std::vector<uint8_t> Pixels() const { return PixelsOf(*surface_); }
    void Clear()
    {
        plat::SurfaceLock lock;
        surface_->Lock(&lock);
        for (int32_t y = 0; y < 480; ++y) std::memset(lock.pixels + y * lock.pitch, 0, 640);
        surface_->Unlock();
    }
    // The topmost pixel of the index in column x from row `from` to the base, -1 for none.
    int32_t TopOfColumn(uint8_t index, int32_t x, int32_t from, int32_t base) const
    {
        const std::vector<uint8_t> p = Pixels();
        for (int32_t y = from; y <= base; ++y)
            if (p[y * 640 + x] == index) return y;
        return -1;
    }
    // The pixels of a text alone, drawn transparent in the colour at (x, y) on a surface of its
    // own under the palette in force: what a panel's text should leave.
    static std::vector<uint8_t> TextAlone(plat::ColorRef colour, int32_t x, int32_t y,
                                          const char* text)
    {
        auto reference = plat::Surface::Create(640, 480);
        const plat::DcHandle dc = plat::CreateSurfaceDC(reference.get());
        plat::SetTextColor(dc, colour);
        plat::SetBkMode(dc, plat::kTransparent);
        plat::TextOut(dc, x, y, text);
        plat::DeleteDC(dc);
        return PixelsOf(*reference);
    }
    // A surface's 640 x 480 pixels row after row.
    static std::vector<uint8_t> PixelsOf(plat::Surface& from)
    {
        plat::SurfaceLock lock;
        from.Lock(&lock);
        std::vector<uint8_t> out;
        for (int32_t y = 0; y < 480; ++y)
            out.insert(out.end(), lock.pixels + y * lock.pitch, lock.pixels + y * lock.pitch + 640);
        from.Unlock();
        return out;
    }

private:
    plat::Palette saved_{};
    std::unique_ptr<plat::Surface> surface_;
    plat::DcHandle dc_ = 0;
};
