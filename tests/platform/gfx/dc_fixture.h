#pragma once
// A small surface with a device context on it and a palette of a few known colours, and
// ways to look at what a drawing call changed.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"

namespace plat::dctest {

inline constexpr uint8_t kBlack = 0;
inline constexpr uint8_t kWhite = 1;
inline constexpr uint8_t kRed = 2;
inline constexpr uint8_t kGreen = 3;
inline constexpr uint8_t kBlue = 4;
// What the surface is filled with before each test: a colour nothing draws by chance.
inline constexpr uint8_t kPaper = 9;

struct PixelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int64_t count = 0;
};

class DcFixture : public ::testing::Test {
protected:
    // Width 61: rows are padded, so writes past a row's end would show in the padding.
    static constexpr int32_t kWidth = 61;
    static constexpr int32_t kHeight = 40;

    void SetUp() override
    {
        saved_ = PaletteInForce();
        Palette palette{};
        palette[kWhite] = {255, 255, 255, 0};
        palette[kRed] = {255, 0, 0, 0};
        palette[kGreen] = {0, 255, 0, 0};
        palette[kBlue] = {0, 0, 255, 0};
        palette[kPaper] = {120, 100, 80, 0};
        SetPaletteInForce(palette);
        surface_ = Surface::Create(kWidth, kHeight);
        ASSERT_NE(surface_, nullptr);
        ASSERT_EQ(surface_->ColorFill(nullptr, kPaper), kGfxOk);
        before_ = Memory();
        dc_ = CreateSurfaceDC(surface_.get());
        ASSERT_NE(dc_, 0u);
    }

    void TearDown() override
    {
        DeleteDC(dc_);
        SetPaletteInForce(saved_);
    }

    // Every byte of the surface, row padding included.
    std::vector<uint8_t> Memory()
    {
        SurfaceLock lock;
        EXPECT_EQ(surface_->Lock(&lock), kGfxOk);
        std::vector<uint8_t> bytes(lock.pixels,
                                   lock.pixels + static_cast<size_t>(lock.pitch) * lock.height);
        surface_->Unlock();
        return bytes;
    }

    // The values written since SetUp; fails the test if a padding byte changed.
    std::set<uint8_t> ChangedValues()
    {
        std::set<uint8_t> values;
        const std::vector<uint8_t> now = Memory();
        const int32_t pitch = surface_->Pitch();
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == before_[i]) continue;
            EXPECT_LT(static_cast<int32_t>(i % pitch), kWidth)
                << "row padding written at byte " << i;
            values.insert(now[i]);
        }
        return values;
    }

    // The box around every pixel of one value.
    PixelBox BoxOf(uint8_t value) const
    {
        PixelBox box{kWidth, kHeight, 0, 0, 0};
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x)
                if (surface_->PixelAt(x, y) == value) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                    ++box.count;
                }
        return box;
    }

    uint8_t At(int32_t x, int32_t y) const { return surface_->PixelAt(x, y); }

    std::unique_ptr<Surface> surface_;
    DcHandle dc_ = 0;

private:
    Palette saved_{};
    std::vector<uint8_t> before_;
};

}  // namespace plat::dctest
