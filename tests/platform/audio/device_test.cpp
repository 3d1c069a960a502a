// The output devices: the silent one mixes only when advanced; the SDL one opens under SDL's
// dummy driver, or says cleanly that it cannot.

#include "audio_test_util.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(SilentAudioDevice, MixesOnlyTheFramesItIsAdvancedBy)
{
    plat::SilentAudioDevice device(22050);
    EXPECT_EQ(device.Mixer().DeviceRate(), 22050u);
    auto buffer = audiotest::MakeConstant(device.Mixer(), 5, 100, 22050);
    buffer->Play(false);
    EXPECT_EQ(audiotest::PlayPosition(*buffer), 0u);
    device.Advance(3);
    device.Advance(2);
    EXPECT_EQ(device.Output().size(), 10u);
    EXPECT_EQ(audiotest::PlayPosition(*buffer), 10u);
    EXPECT_EQ(device.TakeOutput(), std::vector<int16_t>(10, 5));
    EXPECT_TRUE(device.Output().empty());
}

TEST(SilentAudioDevice, BuffersMayOutliveTheirDevice)
{
    std::unique_ptr<plat::SoundBuffer> buffer;
    {
        plat::SilentAudioDevice device;
        buffer = audiotest::MakeConstant(device.Mixer(), 5, 100);
        buffer->Play(true);
        device.Advance(1);
    }
    EXPECT_EQ(buffer->SetVolume(-100), plat::kSoundOk);
    EXPECT_EQ(buffer->Stop(), plat::kSoundOk);
}

TEST(SdlAudioDevice, OpensAndPullsTheMixOrReportsFailureCleanly)
{
    // SDL's dummy driver plays into nothing, so this runs the same on machines without sound.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<plat::AudioDevice> device;
    std::string why;
    const int32_t result = plat::OpenSdlAudioDevice(device, &why);
    if (result != plat::kSoundOk) {
        EXPECT_EQ(result, plat::kSoundErrNoDriver);
        EXPECT_EQ(device, nullptr);
        EXPECT_FALSE(why.empty());
        GTEST_SKIP() << "no audio device: " << why;
    }
    ASSERT_NE(device, nullptr);
    plat::SoundMixer& mixer = device->Mixer();
    EXPECT_GT(mixer.DeviceRate(), 0u);
    auto buffer = audiotest::MakeConstant(mixer, 100, 44100);
    ASSERT_EQ(buffer->Play(true), plat::kSoundOk);
    // SDL's audio thread moves the cursor on by itself.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audiotest::PlayPosition(*buffer) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(audiotest::PlayPosition(*buffer), 0u);
    device.reset();  // closes while the buffer still plays
    EXPECT_EQ(buffer->Stop(), plat::kSoundOk);
}

// The environment names a driver whose device cannot be opened (SDL's file driver, told to
// write where no directory is): the output fails with SDL's reason, and SDL's silent output
// opens all the same and moves a playing sound on, as a card would.
TEST(SdlAudioDevice, ASilentOutputOpensWhereTheNamedDeviceCannot)
{
    struct SavedVariable {
        const char* name;
        std::string value;
        bool set;
        explicit SavedVariable(const char* n) : name(n), set(std::getenv(n) != nullptr)
        {
            if (set) value = std::getenv(n);
        }
        ~SavedVariable()
        {
            if (set)
                setenv(name, value.c_str(), 1);
            else
                unsetenv(name);
        }
    };
    const SavedVariable driver("SDL_AUDIODRIVER"), file("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/no-such-directory/vivarn/sound.raw", 1);

    std::unique_ptr<plat::AudioDevice> device;
    std::string why;
    EXPECT_EQ(plat::OpenSdlAudioDevice(device, &why), plat::kSoundErrNoDriver);
    EXPECT_EQ(device, nullptr);
    EXPECT_FALSE(why.empty());

    why.clear();
    ASSERT_EQ(plat::OpenSdlSilentAudioDevice(device, &why), plat::kSoundOk) << why;
    ASSERT_NE(device, nullptr);
    auto buffer = audiotest::MakeConstant(device->Mixer(), 100, 44100);
    ASSERT_EQ(buffer->Play(true), plat::kSoundOk);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audiotest::PlayPosition(*buffer) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(audiotest::PlayPosition(*buffer), 0u);
    device.reset();
    EXPECT_EQ(buffer->Stop(), plat::kSoundOk);
}

}  // namespace
