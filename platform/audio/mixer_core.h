#pragma once
// Inside of the mixer, shared by SoundMixer and SoundBuffer; not for other code.

#include "platform/audio/sound_types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::audio_detail {

// One buffer's playing state. Everything here is read by the device's thread while it mixes, so
// it is touched only with MixerCore::mutex held.
struct Voice {
    std::shared_ptr<std::vector<uint8_t>> data;  // shared with duplicates
    SoundFormat format;
    uint32_t bytes = 0;   // size asked for at creation
    uint32_t frames = 0;  // whole sample frames in it
    uint64_t pos = 0;     // play cursor in frames, 32.32 fixed point
    uint64_t step = 0;    // cursor advance per output frame, 32.32 fixed point
    bool playing = false;
    bool looping = false;
    bool lost = false;
    int32_t volume = 0;
    int32_t pan = 0;
    uint32_t frequency = kSoundFrequencyOriginal;
    int32_t gainLeft = 65536;  // Q16
    int32_t gainRight = 65536;
};

struct MixerCore {
    explicit MixerCore(uint32_t rate) : deviceRate(rate) {}
    std::mutex mutex;
    const uint32_t deviceRate;
    std::vector<Voice*> voices;  // every live buffer, playing or not
};

// Recomputes the channel gains from volume and pan.
void UpdateGains(Voice& voice);
// Recomputes the cursor step from the frequency and the device rate.
void UpdateStep(Voice& voice, uint32_t deviceRate);
// Adds `frames` output frames of the voice into the interleaved stereo accumulator and moves its
// cursor; a voice that is not looping stops at its end with its cursor back at 0.
void MixVoice(Voice& voice, int32_t* accumulator, uint32_t frames);

}  // namespace plat::audio_detail
