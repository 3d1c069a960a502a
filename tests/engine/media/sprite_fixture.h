// Common ground of the sprite-animation tests: the main window (a book of 640 x 368, 56 lines
// down) on the headless host with two main pages and a popup page, the manual clock, and TAN
// files from the writer whose frames say which frame they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/sprite_animations.h"
#include "tests/support/main_wnd_fixture.h"
#include "tools/pubwriter/tan_writer.h"

struct AnimEvent {
    uint32_t cookie;
    uint32_t event;
    friend bool operator==(const AnimEvent&, const AnimEvent&) = default;
};

class SpriteFixture : public MainWndFixture {
protected:
    static constexpr int32_t kTop = 56;
    // The test palette's (200, 55, 100), used as the key colour.
    static constexpr uint8_t kKeyIndex = 200;

    void SetUp() override;
    void TearDown() override;

    // The colour of frame f (from 1).
    static uint8_t FrameColour(uint32_t f) { return static_cast<uint8_t>(10 + f); }
    // n frames of w x h. Opaque frames are all their colour; a transparent frame f is its
    // colour only in columns 4(f - 1) to 4f - 1 and the key elsewhere.
    static pubwriter::Tan MakeTan(uint32_t n, uint32_t w, uint32_t h, bool transparent);
    // Writes C:\ANIMS\<name> and answers its Windows path.
    std::string WriteTan(const std::string& name, const pubwriter::Tan& tan);
    SpriteAnimationRequest Request(const std::string& path, int32_t window = -1, int32_t x = 10,
                                   int32_t y = 20);
    // Runs the clock by ms and one pass over every animation.
    uint32_t Step(uint32_t ms = 100);
    uint8_t BackPixel(int32_t x, int32_t y) { return Back().PixelAt(x, y); }

    static std::vector<AnimEvent> s_events;
    static void Callback(uint32_t cookie, uint32_t event, uint32_t extra);

    std::string path4;  // four opaque 8 x 6 frames
};
