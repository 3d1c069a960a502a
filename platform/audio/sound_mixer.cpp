/*
 * Creates the voices that SoundBuffer wraps and sums them into the device's output. The core is
 * shared with each buffer, so it lives until the last of them is gone. A new voice is prepared
 * outside the mutex and becomes visible to Mix when the SoundBuffer constructor lists it.
 */
#include "platform/audio/sound_mixer.h"

#include "platform/audio/mixer_core.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plat {

using audio_detail::MixerCore;
using audio_detail::Voice;

namespace {
// The byte value of silence: 8-bit samples are unsigned around 128.
uint8_t SilenceByte(const SoundFormat& format)
{
    return format.bitsPerSample == 8 ? 0x80 : 0;
}
}  // namespace

// A rate of 0 would leave no way to step through the data; take the usual rate instead.
SoundMixer::SoundMixer(uint32_t deviceRate)
    : core_(std::make_shared<MixerCore>(deviceRate != 0 ? deviceRate : 44100))
{
}

SoundMixer::~SoundMixer() = default;

uint32_t SoundMixer::DeviceRate() const
{
    return core_->deviceRate;
}

int32_t SoundMixer::CreateBuffer(const SoundFormat& format, uint32_t bytes,
                                 std::unique_ptr<SoundBuffer>& out)
{
    out.reset();
    if (!format.IsPlayable()) {
        return kSoundErrBadFormat;
    }
    if (bytes == 0 || bytes > kSoundBufferMaxBytes) {
        return kSoundErrInvalidParam;
    }
    try {
        auto voice = std::make_unique<Voice>();
        voice->data = std::make_shared<std::vector<uint8_t>>(bytes, SilenceByte(format));
        voice->format = format;
        voice->bytes = bytes;
        // Trailing bytes short of a whole frame are never played; with no whole frame at all, the
        // voice stops at its first mix.
        voice->frames = bytes / format.BlockAlign();
        audio_detail::UpdateGains(*voice);
        audio_detail::UpdateStep(*voice, core_->deviceRate);
        out.reset(new SoundBuffer(core_, std::move(voice)));
    } catch (const std::bad_alloc&) {
        return kSoundErrOutOfMemory;
    }
    return kSoundOk;
}

int32_t SoundMixer::DuplicateBuffer(const SoundBuffer& source, std::unique_ptr<SoundBuffer>& out)
{
    out.reset();
    // Another mixer's voice is guarded by a different mutex, and its step may be computed for a
    // different device rate.
    if (source.core_ != core_) {
        return kSoundErrInvalidParam;
    }
    try {
        auto voice = std::make_unique<Voice>();
        {
            // This guard must end before the SoundBuffer constructor below, which locks the same
            // mutex.
            std::lock_guard<std::mutex> guard(core_->mutex);
            if (source.voice_->lost) {
                return kSoundErrBufferLost;
            }
            *voice = *source.voice_;
        }
        voice->pos = 0;
        voice->playing = false;
        voice->looping = false;
        out.reset(new SoundBuffer(core_, std::move(voice)));
    } catch (const std::bad_alloc&) {
        return kSoundErrOutOfMemory;
    }
    return kSoundOk;
}

void SoundMixer::Mix(int16_t* out, uint32_t frames)
{
    // Mixed in slices so the accumulator lives on the stack: the device's callback allocates
    // nothing.
    constexpr uint32_t kSlice = 512;
    int32_t acc[2 * kSlice];
    // Held across all slices, so changes from other threads fall between Mix calls.
    std::lock_guard<std::mutex> guard(core_->mutex);
    while (frames > 0) {
        const uint32_t n = std::min(frames, kSlice);
        std::memset(acc, 0, sizeof(int32_t) * 2 * n);
        for (Voice* voice : core_->voices) {
            audio_detail::MixVoice(*voice, acc, n);
        }
        for (uint32_t i = 0; i < 2 * n; ++i) {
            // Clamped only after every voice is added: 30000 + 10000 - 15000 gives 25000, while a
            // final sum of 40000 becomes 32767.
            out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
        }
        out += 2 * n;
        frames -= n;
    }
}

void SoundMixer::LoseAllBuffers()
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    for (Voice* voice : core_->voices) {
        voice->lost = true;
        voice->playing = false;
        // Filled in place, so the size stays and a restored buffer can be locked over its old
        // range.
        std::fill(voice->data->begin(), voice->data->end(), SilenceByte(voice->format));
    }
}

}  // namespace plat
