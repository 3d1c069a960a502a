#pragma once
// Output devices. Each owns the mixer its buffers are made by. The SDL device plays the mix on
// the sound card from SDL's audio thread; the silent device mixes only when told to, so tests
// hear exactly the frames they ask for and machines without sound can still run the players.

#include "platform/audio/sound_mixer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    SoundMixer& Mixer() { return *mixer_; }

protected:
    AudioDevice() = default;
    std::unique_ptr<SoundMixer> mixer_;  // set by the concrete device once its rate is known
};

class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(uint32_t rate = 44100);

    // Mixes the next `frames` stereo frames and appends them to the output.
    void Advance(uint32_t frames);
    // Interleaved left/right samples of every frame mixed since the last TakeOutput.
    const std::vector<int16_t>& Output() const { return output_; }
    std::vector<int16_t> TakeOutput();

private:
    std::vector<int16_t> output_;
};

// Opens the default sound output through SDL at (about) 44.1 kHz, 16-bit stereo, and starts
// pulling the mix. On failure `out` stays empty, kSoundErrNoDriver is returned and, when given,
// `why` receives SDL's reason; the caller can then run silent.
int32_t OpenSdlAudioDevice(std::unique_ptr<AudioDevice>& out, std::string* why = nullptr);

// Opens SDL's own silent output (its "dummy" driver), whatever driver the environment names:
// nothing is heard, but the mix is pulled at a card's pace, so sounds play, end and report
// their ends as they would aloud. For a machine whose sound output cannot be opened. Fails as
// OpenSdlAudioDevice does.
int32_t OpenSdlSilentAudioDevice(std::unique_ptr<AudioDevice>& out, std::string* why = nullptr);

}  // namespace plat
