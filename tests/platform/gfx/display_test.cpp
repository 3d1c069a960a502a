/*
 * Runs a Display against a headless host and checks which pixels the host ends up showing. Tests
 * draw 8-bit palette indices into the back buffer, Flip or FlipWithCopyBack hands the frame to the
 * presenter in force, and the host's picture is then read back as 32-bit ARGB. Palette, presenter
 * and current display are global state, so the fixture sets a fresh palette and creates its own
 * display for each test. The last test puts a recorder between display and host to see which part
 * of the frame each present names.
 */
#include "platform/gfx/display.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/headless_host.h"
#include "platform/gfx/present.h"

namespace plat {
namespace {

class DisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An all-zero palette first, so colours left in force by an earlier test cannot show up in
        // this one's pixels.
        SetPaletteInForce(Palette{});
        display_ = Display::Create();
        ASSERT_NE(display_, nullptr);
    }

    // Declared before display_, so the host is built first and destroyed last: the display has it
    // to present to for its whole life.
    HeadlessHost host_;
    std::unique_ptr<Display> display_;
};

TEST_F(DisplayTest, FlipShowsBackBufferAndKeepsFrontReadable)
{
    EXPECT_EQ(display_->Primary().Width(), 640);
    EXPECT_EQ(display_->Primary().Height(), 480);
    const PaletteEntry red{200, 10, 20, 0};
    ASSERT_EQ(display_->SetPaletteEntries(5, 1, &red), kGfxOk);
    // Read after SetPaletteEntries, which presents by itself, so that the +1 below counts the flip
    // alone.
    const uint64_t presentsBefore = host_.PresentCount();

    display_->BackBuffer().ColorFill(nullptr, 5);
    ASSERT_EQ(display_->Flip(), kGfxOk);
    EXPECT_EQ(display_->FlipCount(), 1u);
    EXPECT_EQ(host_.PresentCount(), presentsBefore + 1);
    // The front holds the new frame, readable by Lock; the back holds the old one.
    SurfaceLock lock;
    ASSERT_EQ(display_->Primary().Lock(&lock), kGfxOk);
    // The last pixel of the last row. Rows are stepped by pitch, which may be larger than the
    // width.
    EXPECT_EQ(lock.pixels[479 * lock.pitch + 639], 5);
    display_->Primary().Unlock();
    EXPECT_EQ(display_->BackBuffer().PixelAt(0, 0), 0);
    // Entry 5 as opaque ARGB: 200, 10, 20 are C8, 0A, 14 in hex, under an alpha of FF.
    EXPECT_EQ(host_.PixelAt(639, 479), 0xFFC80A14u);

    // Copy back, as presents do: the back buffer equals the screen again.
    ASSERT_EQ(display_->BackBuffer().BltFast(0, 0, display_->Primary(), nullptr), kGfxOk);
    EXPECT_EQ(display_->BackBuffer().PixelAt(320, 240), 5);
}

TEST_F(DisplayTest, PaletteChangeShowsAtOnce)
{
    display_->BackBuffer().ColorFill(nullptr, 7);
    ASSERT_EQ(display_->Flip(), kGfxOk);
    // Taken after the flip, so the one extra present expected below can only come from the palette
    // change.
    const uint64_t presents = host_.PresentCount();
    const uint32_t version = PaletteInForceVersion();

    // The fourth member, 4, must not reach the picture: the host shows plain opaque green.
    const PaletteEntry green{0, 255, 0, 4};
    ASSERT_EQ(display_->SetPaletteEntries(7, 1, &green), kGfxOk);
    EXPECT_EQ(host_.PresentCount(), presents + 1);
    EXPECT_EQ(host_.PixelAt(10, 10), 0xFF00FF00u);
    EXPECT_NE(PaletteInForceVersion(), version);
    EXPECT_EQ(PaletteInForce()[7], green);

    PaletteEntry back[2];
    // Reads entries 6 and 7, so the green one lands in back[1].
    ASSERT_EQ(display_->GetPaletteEntries(6, 2, back), kGfxOk);
    EXPECT_EQ(back[1], green);
}

TEST_F(DisplayTest, HostShowsThePresentedFrameUntilTheNextPresent)
{
    // Zero differs from a presented black pixel, which would be 0xFF000000.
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
    // One pixel left of the corner is still index 3. The back buffer is all index 4 by now, so
    // this shows that RepresentScreen takes the front buffer.
    EXPECT_EQ(host_.PixelAt(599, 479), 0xFF0000FAu);
    // Reads outside the 640 x 480 picture give 0, as they do before the first present.
    EXPECT_EQ(host_.PixelAt(640, 0), 0u);
    EXPECT_EQ(host_.PixelAt(0, -1), 0u);
}

TEST_F(DisplayTest, PaletteRangesPastTheEndAreRefused)
{
    PaletteEntry entries[2] = {};
    EXPECT_EQ(display_->SetPaletteEntries(255, 2, entries), kGfxErrInvalidParams);
    // Start plus count would wrap to 1 in 32 bits, so a range check that merely adds the two would
    // let this through.
    EXPECT_EQ(display_->SetPaletteEntries(0xFFFFFFFFu, 2, entries), kGfxErrInvalidParams);
    EXPECT_EQ(display_->GetPaletteEntries(256, 1, entries), kGfxErrInvalidParams);
    EXPECT_EQ(display_->SetPaletteEntries(0, 1, nullptr), kGfxErrInvalidParams);
    // 254 + 2 is exactly 256, the largest range that still fits.
    EXPECT_EQ(display_->SetPaletteEntries(254, 2, entries), kGfxOk);
}

TEST_F(DisplayTest, LostBuffersRefuseFlipUntilRestored)
{
    display_->LoseSurfaces();
    EXPECT_EQ(display_->Flip(), kGfxErrSurfaceLost);
    // A refused flip is not counted.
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
    // The display made here is a temporary, destroyed at the end of the statement, so none is left
    // behind.
    EXPECT_NE(Display::Create(), nullptr);
}

// Notes the part of the frame each present names as changed (all of it for a plain present)
// and hands the frame on.
class PartRecorder : public Presenter {
public:
    explicit PartRecorder(Presenter* next) : next_(next) {}
    void Present(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                 const Palette& palette) override
    {
        parts.push_back(Rect{0, 0, width, height});
        next_->Present(pixels, width, height, pitch, palette);
    }
    void PresentPart(const uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                     const Palette& palette, const Rect& changed) override
    {
        parts.push_back(changed);
        next_->PresentPart(pixels, width, height, pitch, palette, changed);
    }
    std::vector<Rect> parts;

private:
    // Borrowed: the next presenter must outlive the recorder.
    Presenter* next_;
};

// The first pixel where the host's picture is not the back buffer's, as "x,y"; empty when none.
std::string HostDiffersFromBack(const HeadlessHost& host, Display& display)
{
    for (int32_t y = 0; y < Display::kHeight; ++y)
        for (int32_t x = 0; x < Display::kWidth; ++x) {
            const uint32_t back = ToArgb(PaletteInForce()[display.BackBuffer().PixelAt(x, y)]);
            // The front buffer is compared with the back as well, since after a copy back both
            // must hold the same indices.
            if (host.PixelAt(x, y) != back ||
                display.Primary().PixelAt(x, y) != display.BackBuffer().PixelAt(x, y))
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

TEST_F(DisplayTest, AFlipWithCopyBackMovesOnlyWhatChangedAndShowsTheWholeBackBuffer)
{
    Palette palette{};
    // Red equals the index, so no two entries share a colour and a wrong index cannot hide behind
    // a matching one.
    for (uint32_t i = 0; i < kPaletteSize; ++i)
        palette[i] = PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
    SetPaletteInForce(palette);
    PartRecorder recorder(&host_);
    SetPresenter(&recorder);
    Surface& back = display_->BackBuffer();
    const Rect square{10, 10, 20, 20}, corner{600, 440, 640, 480}, beside{590, 430, 600, 440};
    const Rect dot{0, 0, 5, 5};
    // One change to make before a FlipWithCopyBack, and the part of the frame that the present
    // must then name.
    struct Step {
        const char* what;
        std::function<void()> act;
        Rect part;
    };
    // The steps build on each other: each one starts from the buffers and the presenter that the
    // step before left, so their order matters.
    const Step steps[] = {
        {"the first present, to a presenter never given a frame",
         [&] { back.ColorFill(nullptr, 3); }, Rect{0, 0, 640, 480}},
        {"a square drawn", [&] { back.ColorFill(&square, 9); }, square},
        {"nothing drawn", [] {}, Rect{}},
        {"the front drawn on, and the back elsewhere",
         [&] {
             // One box must cover both changes: left 590 and top 430 come from beside, right 640
             // and bottom 480 from corner.
             display_->Primary().ColorFill(&corner, 12);
             back.ColorFill(&beside, 13);
         },
         Rect{590, 430, 640, 480}},
        {"a flip without the copy back first",
         [&] {
             back.ColorFill(&dot, 14);
             // A plain flip leaves the older frame in the back buffer, so the next present has to
             // name the whole frame, not just the dot.
             ASSERT_EQ(display_->Flip(), kGfxOk);
             back.ColorFill(&dot, 15);
         },
         Rect{0, 0, 640, 480}},
        {"the presenter changed meanwhile",
         [&] {
             // This frame goes straight to the host, so the recorder misses it and must be given a
             // whole frame when it returns.
             SetPresenter(&host_);
             ASSERT_EQ(display_->FlipWithCopyBack(), kGfxOk);
             SetPresenter(&recorder);
             back.ColorFill(&square, 16);
         },
         Rect{0, 0, 640, 480}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // An ASSERT inside a lambda leaves only the lambda; this wrapper makes such a failure end
        // the test.
        ASSERT_NO_FATAL_FAILURE(step.act());
        // Cleared after the step has acted, because a step may present through the recorder
        // itself.
        recorder.parts.clear();
        const uint64_t flips = display_->FlipCount();
        ASSERT_EQ(display_->FlipWithCopyBack(), kGfxOk);
        EXPECT_EQ(display_->FlipCount(), flips + 1);
        ASSERT_EQ(recorder.parts.size(), 1u);
        EXPECT_EQ(recorder.parts.back(), step.part);
        EXPECT_EQ(HostDiffersFromBack(host_, *display_), "");
    }
    // The recorder is a local, so the host has to be the presenter again before it goes out of
    // scope.
    SetPresenter(&host_);
}

}  // namespace
}  // namespace plat
