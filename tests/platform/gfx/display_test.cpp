#include "platform/gfx/display.h"

#include <gtest/gtest.h>

#include "platform/gfx/headless_host.h"
#include "platform/gfx/present.h"

namespace plat {
namespace {

class DisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetPaletteInForce(Palette{});
        display_ = Display::Create();
        ASSERT_NE(display_, nullptr);
    }

    HeadlessHost host_;
    std::unique_ptr<Display> display_;
};

TEST_F(DisplayTest, FlipShowsBackBufferAndKeepsFrontReadable)
{
    EXPECT_EQ(display_->Primary().Width(), 640);
    EXPECT_EQ(display_->Primary().Height(), 480);
    const PaletteEntry red{200, 10, 20, 0};
    ASSERT_EQ(display_->SetPaletteEntries(5, 1, &red), kGfxOk);
    const uint64_t presentsBefore = host_.PresentCount();

    display_->BackBuffer().ColorFill(nullptr, 5);
    ASSERT_EQ(display_->Flip(), kGfxOk);
    EXPECT_EQ(display_->FlipCount(), 1u);
    EXPECT_EQ(host_.PresentCount(), presentsBefore + 1);
    // The front holds the new frame, readable by Lock; the back holds the old one.
    SurfaceLock lock;
    ASSERT_EQ(display_->Primary().Lock(&lock), kGfxOk);
    EXPECT_EQ(lock.pixels[479 * lock.pitch + 639], 5);
    display_->Primary().Unlock();
    EXPECT_EQ(display_->BackBuffer().PixelAt(0, 0), 0);
    EXPECT_EQ(host_.PixelAt(639, 479), 0xFFC80A14u);

    // Copy back, as presents do: the back buffer equals the screen again.
    ASSERT_EQ(display_->BackBuffer().BltFast(0, 0, display_->Primary(), nullptr), kGfxOk);
    EXPECT_EQ(display_->BackBuffer().PixelAt(320, 240), 5);
}

TEST_F(DisplayTest, PaletteChangeShowsAtOnce)
{
    display_->BackBuffer().ColorFill(nullptr, 7);
    ASSERT_EQ(display_->Flip(), kGfxOk);
    const uint64_t presents = host_.PresentCount();
    const uint32_t version = PaletteInForceVersion();

    const PaletteEntry green{0, 255, 0, 4};
    ASSERT_EQ(display_->SetPaletteEntries(7, 1, &green), kGfxOk);
    EXPECT_EQ(host_.PresentCount(), presents + 1);
    EXPECT_EQ(host_.PixelAt(10, 10), 0xFF00FF00u);
    EXPECT_NE(PaletteInForceVersion(), version);
    EXPECT_EQ(PaletteInForce()[7], green);

    PaletteEntry back[2];
    ASSERT_EQ(display_->GetPaletteEntries(6, 2, back), kGfxOk);
    EXPECT_EQ(back[1], green);
}

TEST_F(DisplayTest, HostShowsThePresentedFrameUntilTheNextPresent)
{
    EXPECT_EQ(host_.PixelAt(0, 0), 0u);  // nothing presented yet
    const PaletteEntry blue{0, 0, 250, 0};
    const PaletteEntry white{255, 255, 255, 0};
    ASSERT_EQ(display_->SetPaletteEntries(3, 1, &blue), kGfxOk);
    ASSERT_EQ(display_->SetPaletteEntries(4, 1, &white), kGfxOk);
    display_->BackBuffer().ColorFill(nullptr, 3);
    ASSERT_EQ(display_->Flip(), kGfxOk);
    EXPECT_EQ(host_.Width(), 640);
    EXPECT_EQ(host_.Height(), 480);

    // Drawing on the front buffer, and the next frame in the back buffer, change nothing
    // shown until the screen is presented again.
    const Rect corner{600, 440, 640, 480};
    ASSERT_EQ(display_->Primary().ColorFill(&corner, 4), kGfxOk);
    display_->BackBuffer().ColorFill(nullptr, 4);
    EXPECT_EQ(host_.PixelAt(639, 479), 0xFF0000FAu);
    RepresentScreen();
    EXPECT_EQ(host_.PixelAt(639, 479), 0xFFFFFFFFu);
    EXPECT_EQ(host_.PixelAt(599, 479), 0xFF0000FAu);
    EXPECT_EQ(host_.PixelAt(640, 0), 0u);
    EXPECT_EQ(host_.PixelAt(0, -1), 0u);
}

TEST_F(DisplayTest, PaletteRangesPastTheEndAreRefused)
{
    PaletteEntry entries[2] = {};
    EXPECT_EQ(display_->SetPaletteEntries(255, 2, entries), kGfxErrInvalidParams);
    EXPECT_EQ(display_->SetPaletteEntries(0xFFFFFFFFu, 2, entries), kGfxErrInvalidParams);
    EXPECT_EQ(display_->GetPaletteEntries(256, 1, entries), kGfxErrInvalidParams);
    EXPECT_EQ(display_->SetPaletteEntries(0, 1, nullptr), kGfxErrInvalidParams);
    EXPECT_EQ(display_->SetPaletteEntries(254, 2, entries), kGfxOk);
}

TEST_F(DisplayTest, LostBuffersRefuseFlipUntilRestored)
{
    display_->LoseSurfaces();
    EXPECT_EQ(display_->Flip(), kGfxErrSurfaceLost);
    EXPECT_EQ(display_->FlipCount(), 0u);
    EXPECT_EQ(display_->BackBuffer().ColorFill(nullptr, 1), kGfxErrSurfaceLost);
    EXPECT_EQ(display_->RestoreSurfaces(), kGfxOk);
    EXPECT_EQ(display_->Flip(), kGfxOk);
}

TEST_F(DisplayTest, OnlyOneDisplayAtATime)
{
    GfxResult r = kGfxOk;
    EXPECT_EQ(Display::Create(&r), nullptr);
    EXPECT_EQ(r, kGfxErrInvalidParams);
    EXPECT_EQ(CurrentDisplay(), display_.get());
    display_.reset();
    EXPECT_EQ(CurrentDisplay(), nullptr);
    EXPECT_NE(Display::Create(), nullptr);
}

}  // namespace
}  // namespace plat
