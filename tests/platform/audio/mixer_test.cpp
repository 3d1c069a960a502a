// What the mix sounds like: gains, pan, rates, sample formats and the sum of several buffers.

#include "audio_test_util.h"

#include <cmath>

namespace {

using audiotest::MakeBuffer;
using audiotest::MakeConstant;
using audiotest::Pcm16;
using plat::SoundFormat;

// The base supplies `mixer` and `device`. Nothing is heard until device.Advance(n) mixes n frames,
// and the output interleaves left and right, so frame i sits at out[2 * i] and out[2 * i + 1].
struct MixerTest : audiotest::SilentDeviceTest {};

// Attenuation counts in hundredths of a decibel: -600 is 10^-0.3, so 10000 becomes 5011. The cast
// drops the fraction, which is why callers compare within 1.
int Expected(int value, int attenuation)
{
    return static_cast<int>(value * std::pow(10.0, attenuation / 2000.0));
}

TEST_F(MixerTest, VolumeFollowsTheDecibelLawDownToSilence)
{
    struct Case {
        int32_t volume;
        int expected;
    };
    // At -10000 the law would still give 0.1 for a sample of 10000, so the expected value is plain
    // silence.
    for (const Case& c : {Case{0, 10000}, Case{-600, Expected(10000, -600)}, Case{-10000, 0}}) {
        SCOPED_TRACE(c.volume);
        auto buffer = MakeConstant(mixer, 10000, 64);
        ASSERT_EQ(buffer->SetVolume(c.volume), plat::kSoundOk);
        ASSERT_EQ(buffer->Play(false), plat::kSoundOk);
        device.Advance(4);
        const auto out = device.TakeOutput();
        for (int16_t s : out) {
            EXPECT_NEAR(s, c.expected, 1);
        }
        if (c.volume == 0) {
            EXPECT_EQ(out[0], 10000);  // full volume is exact
        }
    }
}

TEST_F(MixerTest, PanAttenuatesOnlyTheOppositeChannel)
{
    struct Case {
        int32_t pan;
        int left;
        int right;
    };
    const int half = Expected(10000, -600);
    // A positive pan quiets the left channel and leaves the right at full level; a negative one
    // does the reverse. Either extreme silences one side completely.
    for (const Case& c : {Case{600, half, 10000}, Case{-600, 10000, half}, Case{10000, 0, 10000},
                          Case{-10000, 10000, 0}, Case{0, 10000, 10000}}) {
        SCOPED_TRACE(c.pan);
        auto buffer = MakeConstant(mixer, 10000, 64);
        ASSERT_EQ(buffer->SetPan(c.pan), plat::kSoundOk);
        buffer->Play(false);
        device.Advance(1);
        const auto out = device.TakeOutput();
        EXPECT_NEAR(out[0], c.left, 1);
        EXPECT_NEAR(out[1], c.right, 1);
    }
}

TEST_F(MixerTest, VolumeAndPanAddUp)
{
    // Attenuations add where gains multiply: left takes 600 from the volume and 600 from the pan,
    // giving 2511, while right takes only the volume's 600, giving 5011.
    auto buffer = MakeConstant(mixer, 10000, 64);
    buffer->SetVolume(-600);
    buffer->SetPan(600);
    buffer->Play(false);
    device.Advance(1);
    EXPECT_NEAR(device.Output()[0], Expected(10000, -1200), 1);
    EXPECT_NEAR(device.Output()[1], Expected(10000, -600), 1);
}

TEST_F(MixerTest, DoublingTheFrequencyHalvesThePlayingTime)
{
    // 4410 frames recorded at 22050 Hz last 8820 device frames; at 44100 Hz, 4410.
    for (uint32_t frequency : {0u, 44100u}) {
        SCOPED_TRACE(frequency);
        auto buffer = MakeConstant(mixer, 1000, 4410, 22050);
        // Frequency 0 means the rate the buffer was made with, so that pass expects 4410 * 44100 /
        // 22050 = 8820 frames.
        ASSERT_EQ(buffer->SetFrequency(frequency), plat::kSoundOk);
        const uint32_t length = frequency == 0 ? 8820 : 4410;
        buffer->Play(false);
        // Stopping one frame short pins the end exactly: the buffer must still play here and be
        // finished after one more frame.
        device.Advance(length - 1);
        EXPECT_TRUE(audiotest::IsPlaying(*buffer));
        device.Advance(1);
        EXPECT_FALSE(audiotest::IsPlaying(*buffer));
        // One frame beyond the end is mixed so that out[2 * length] exists and can be checked for
        // silence.
        device.Advance(1);
        const auto out = device.TakeOutput();
        EXPECT_EQ(out[2 * (length - 1)], 1000);
        EXPECT_EQ(out[2 * length], 0);
    }
}

TEST_F(MixerTest, SlowerRatesInterpolateBetweenSamples)
{
    // Each output frame moves half a source sample on. Frame 1 is (0 + 10000) / 2 = 5000 and frame
    // 5 is (20000 - 20000) / 2 = 0. Frame 7 has no following sample to blend with, so the last one
    // is held.
    auto buffer = MakeBuffer(mixer, SoundFormat{1, 16, 22050}, Pcm16({0, 10000, 20000, -20000}));
    buffer->Play(false);
    device.Advance(8);
    const auto out = device.TakeOutput();
    const int16_t expected[] = {0, 5000, 10000, 15000, 20000, 0, -20000, -20000};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
    }
    EXPECT_FALSE(audiotest::IsPlaying(*buffer));
}

TEST_F(MixerTest, LoopingInterpolatesAcrossTheSeam)
{
    // Frame 3 falls halfway between the last sample, 10000, and the first, 0. It must give 5000,
    // not hold 10000 as a sound played once does.
    auto buffer = MakeBuffer(mixer, SoundFormat{1, 16, 22050}, Pcm16({0, 10000}));
    buffer->Play(true);
    device.Advance(6);
    const auto out = device.TakeOutput();
    const int16_t expected[] = {0, 5000, 10000, 5000, 0, 5000};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
    }
}

TEST_F(MixerTest, SampleFormatsReachTheRightChannels)
{
    struct Case {
        SoundFormat format;
        std::vector<uint8_t> frame;
        int16_t left;
        int16_t right;
    };
    // 8-bit samples are unsigned around 128: 255 gives (255 - 128) * 256 = 32512, and 192 gives
    // 16384. Mono frames must reach both channels alike.
    const Case cases[] = {
        {{1, 8, 44100}, {255}, 32512, 32512},
        {{1, 8, 44100}, {0}, -32768, -32768},
        {{2, 8, 44100}, {128, 192}, 0, 16384},
        {{2, 16, 44100}, Pcm16({-1234, 4321}), -1234, 4321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.channels * 100 + c.format.bitsPerSample);
        auto buffer = MakeBuffer(mixer, c.format, c.frame);
        buffer->Play(false);
        device.Advance(1);
        const auto out = device.TakeOutput();
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], c.right);
    }
}

TEST_F(MixerTest, LoudSumsClipInsteadOfWrapping)
{
    auto a = MakeConstant(mixer, 30000, 8);
    auto b = MakeConstant(mixer, 30000, 8);
    auto c = MakeConstant(mixer, -30000, 8);
    a->Play(false);
    b->Play(false);
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], 32767);
    // The 8-frame buffers are still playing, so this frame sums all three. Clipping after each
    // addition would give 32767 - 30000 = 2767; the expected 30000 shows that only the finished
    // sum is clipped.
    c->Play(false);
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], 30000);
}

TEST_F(MixerTest, LongMixesCrossTheInternalSlices)
{
    // 2000 frames of a 3-frame loop: the pattern must run on unbroken past every slice boundary.
    auto buffer = MakeBuffer(mixer, SoundFormat{1, 16, 44100}, Pcm16({1, 2, 3}));
    buffer->Play(true);
    device.Advance(2000);
    const auto& out = device.Output();
    // Fatal, because the loop below indexes up to out[3998].
    ASSERT_EQ(out.size(), 4000u);
    for (size_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(out[2 * i], static_cast<int16_t>(1 + i % 3)) << i;
    }
}

}  // namespace
