/*
 * Mixes sound into memory: Advance appends mixed frames, TakeOutput hands them over.
 */
#include "platform/audio/audio_device.h"

namespace plat {

AudioDevice::~AudioDevice() = default;

SilentAudioDevice::SilentAudioDevice(uint32_t rate)
{
    mixer_ = std::make_unique<SoundMixer>(rate);
}

void SilentAudioDevice::Advance(uint32_t frames)
{
    const size_t start = output_.size();
    // Two samples a frame: 100 frames add 200.
    output_.resize(start + 2 * size_t{frames});
    mixer_->Mix(output_.data() + start, frames);
}

std::vector<int16_t> SilentAudioDevice::TakeOutput()
{
    std::vector<int16_t> taken;
    // Leaves output_ empty, so the next Advance starts at 0.
    taken.swap(output_);
    return taken;
}

}  // namespace plat
