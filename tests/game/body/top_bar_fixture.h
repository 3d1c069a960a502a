// The top bar's tests: the palette its colours are read in and the 640 x 56 surface the fake
// engine lends for it, read pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/tick.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "tests/support/game_fixture.h"

namespace topbartest {

constexpr int32_t kTextWindow = LentTopBar::kTextWindow;
constexpr uint8_t kBlack = 0, kRed = 1, kGrey = 2, kCream = 3, kMarker = 4;

class TopBarTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        savedPalette = plat::PaletteInForce();
        plat::Palette palette{};
        // Each index gets one blue before the five named ones are overwritten, so red, grey,
        // cream, black and marker green each sit at a single index and a pixel's value tells which
        // colour was drawn.
        palette.fill(plat::PaletteEntry{90, 160, 250, 0});
        palette[kBlack] = {0, 0, 0, 0};
        palette[kRed] = {255, 25, 28, 0};
        palette[kGrey] = {127, 127, 127, 0};
        palette[kCream] = {225, 220, 210, 0};
        palette[kMarker] = {0, 255, 0, 0};
        plat::SetPaletteInForce(palette);
        bar = std::make_unique<LentTopBar>(*engine);
        t = plat::GetTickCount();
    }
    void TearDown() override
    {
        // The bar was built on the engine, so it is destroyed before the base class tears down.
        bar.reset();
        plat::SetPaletteInForce(savedPalette);
        GameTest::TearDown();
    }

    uint8_t& Pixel(int32_t x, int32_t y)
    {
        // The pointer is used after Unlock, so this relies on the surface's memory staying where
        // Lock found it. The result is a reference, which lets tests write a marker as well as
        // read a pixel.
        plat::SurfaceLock lock;
        bar->surface->Lock(&lock);
        bar->surface->Unlock();
        return lock.pixels[y * lock.pitch + x];
    }
    // The distinct non-black colours inside a rectangle.
    std::vector<uint8_t> Colours(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        // The right and bottom edges are exclusive and colours are listed in the order met, row by
        // row. An empty result means the rectangle is wholly black.
        std::vector<uint8_t> found;
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = left; x < right; ++x) {
                const uint8_t p = Pixel(x, y);
                if (p != kBlack && std::find(found.begin(), found.end(), p) == found.end()) {
                    found.push_back(p);
                }
            }
        }
        return found;
    }
    // Time is counted from the tick saved in SetUp, not from the previous call.
    void At(uint32_t ms) { plat::SetManualTick(t + ms); }

    std::unique_ptr<LentTopBar> bar;
    plat::Palette savedPalette{};
    uint32_t t = 0;
};

}  // namespace topbartest
