// Common ground of the movie tests: the main window (a book of 640 x 460 at the top of the
// screen) on the headless host with a page file of two main pages and a popup page, the silent
// sound device at the movies' own rate, the manual clock, and movies written by the AVI writer
// whose frames and samples say where they are.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/avi_movies.h"
#include "platform/audio/audio_device.h"
#include "tests/support/main_wnd_fixture.h"
#include "tools/pubwriter/avi_writer.h"

struct MovieRecipe {
    uint32_t frames = 12;
    int32_t width = 16;
    int32_t height = 8;
    uint32_t rate = 15;
    uint32_t scale = 1;
    bool rle = false;
    bool sound = true;
    uint32_t audioChunks = 12;
    uint32_t samplesPerChunk = 1470;  // one frame's worth at 22050 Hz and 15 frames a second
    uint32_t skew = 2;
    uint32_t samplesPerSec = 22050;
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    uint16_t formatTag = 1;
    uint32_t formatSize = 16;
};

struct MovieEvent {
    uint32_t cookie;
    uint32_t event;
    uint32_t extra;
    friend bool operator==(const MovieEvent&, const MovieEvent&) = default;
};

class AviMovieFixture : public MainWndFixture {
protected:
    static constexpr uint32_t kRate = 22050;
    static constexpr int32_t kX = 100;
    static constexpr int32_t kY = 50;

    void SetUp() override;
    void TearDown() override;

    // The colour index of every pixel of frame k, and sample n of the sound.
    static uint8_t FrameColour(uint32_t k) { return static_cast<uint8_t>(10 + k % 200); }
    static int16_t Sample(uint32_t n) { return static_cast<int16_t>(n % 2000 + 1); }

    static pubwriter::AviMovie BuildMovie(const MovieRecipe& recipe);
    // Writes the movie as C:\MOVIES\<name> and answers its Windows path.
    std::string WriteMovie(const std::string& name, const MovieRecipe& recipe);
    std::string WriteMovie(const std::string& name, const pubwriter::AviMovie& movie);
    int32_t Open(const std::string& path, int32_t window = -1, uint32_t looped = 0,
                 uint32_t noAudio = 0, int32_t x = kX, int32_t y = kY);

    // Mixes `frames` samples of sound, lets the clock run by `ms` and runs one update.
    uint32_t Step(uint32_t frames, uint32_t ms);
    // Frame numbers of the frame-shown notifications since the last call.
    std::vector<uint32_t> TakeShown();
    std::vector<uint32_t> TakeEvents();
    // Left channel of everything mixed so far.
    std::vector<int16_t> Mixed() const;
    uint8_t MainPixel(int32_t x = kX, int32_t y = kY) const;

    static std::vector<MovieEvent> s_events;
    static std::function<void(const MovieEvent&)> s_onEvent;
    static void Callback(uint32_t cookie, uint32_t event, uint32_t extra);

    plat::Palette palette{};
    std::unique_ptr<plat::SilentAudioDevice> device;
    std::vector<int16_t> mixed;  // left channel
};
