#pragma once
// The mixer: every sound buffer of one output device, mixed into signed 16-bit interleaved
// stereo at the device's rate. The device's thread calls Mix; everything else is called from the
// user-interface thread. One mutex guards the shared state.

#include "platform/audio/sound_buffer.h"
#include "platform/audio/sound_types.h"

#include <cstdint>
#include <memory>

namespace plat {

namespace audio_detail {
struct MixerCore;
}

class SoundMixer {
public:
    explicit SoundMixer(uint32_t deviceRate);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    uint32_t DeviceRate() const;

    // A silent, stopped buffer of `bytes` in `format` (whole volume, centre pan, the format's own
    // rate), to be filled through Lock and Unlock.
    int32_t CreateBuffer(const SoundFormat& format, uint32_t bytes,
                         std::unique_ptr<SoundBuffer>& out);
    // A second buffer over the same data with its own cursor (at 0, stopped) and a copy of the
    // source's volume, pan and frequency. The source must belong to this mixer.
    int32_t DuplicateBuffer(const SoundBuffer& source, std::unique_ptr<SoundBuffer>& out);

    // Writes `frames` stereo frames (2 x frames samples) of the mix of every playing buffer.
    void Mix(int16_t* out, uint32_t frames);

    // Loses every buffer as when the device is taken away: each stops, its data is gone and it
    // refuses to play or lock until restored. Tests use it to exercise restoring.
    void LoseAllBuffers();

private:
    std::shared_ptr<audio_detail::MixerCore> core_;
};

}  // namespace plat
