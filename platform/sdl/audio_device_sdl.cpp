// The sound card through SDL: SDL's audio thread pulls the mix from the device's mixer.

#include "platform/audio/audio_device.h"

#include <SDL.h>

namespace plat {

namespace {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override
    {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        }
        if (initialised_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // Opens the device paused; the callback cannot run before the mixer exists. A driver named
    // is used over the one the environment names.
    int32_t Open(const char* driver, std::string* why)
    {
        if (driver != nullptr) {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
        }
        const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (driver != nullptr) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (started != 0) {
            return Fail(why);
        }
        initialised_ = true;
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        wanted.callback = &SdlAudioDevice::Callback;
        wanted.userdata = this;
        SDL_AudioSpec got{};
        // Only the rate may differ: SDL converts any other format the card wants.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device_ == 0 || got.freq <= 0) {
            return Fail(why);
        }
        mixer_ = std::make_unique<SoundMixer>(static_cast<uint32_t>(got.freq));
        SDL_PauseAudioDevice(device_, 0);
        return kSoundOk;
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len)
    {
        auto* self = static_cast<SdlAudioDevice*>(userdata);
        self->mixer_->Mix(reinterpret_cast<int16_t*>(stream),
                          static_cast<uint32_t>(len) / (2 * sizeof(int16_t)));
    }

    static int32_t Fail(std::string* why)
    {
        if (why != nullptr) {
            *why = SDL_GetError();
        }
        return kSoundErrNoDriver;
    }

    SDL_AudioDeviceID device_ = 0;
    bool initialised_ = false;
};

}  // namespace

namespace {

int32_t OpenWithDriver(const char* driver, std::unique_ptr<AudioDevice>& out, std::string* why)
{
    out.reset();
    auto device = std::make_unique<SdlAudioDevice>();
    const int32_t result = device->Open(driver, why);
    if (result != kSoundOk) {
        return result;
    }
    out = std::move(device);
    return kSoundOk;
}

}  // namespace

int32_t OpenSdlAudioDevice(std::unique_ptr<AudioDevice>& out, std::string* why)
{
    return OpenWithDriver(nullptr, out, why);
}

int32_t OpenSdlSilentAudioDevice(std::unique_ptr<AudioDevice>& out, std::string* why)
{
    return OpenWithDriver("dummy", out, why);
}

}  // namespace plat
