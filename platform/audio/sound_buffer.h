#pragma once
// One sound buffer of the mixer: a block of PCM data with its own play cursor, volume, pan and
// frequency. A static sound is a buffer made at the exact size of its data and filled once; a
// movie's sound is a ring buffer (say two seconds) played looping and refilled behind its play
// cursor. Duplicates share the data of their source but play with their own settings.
//
// Positions and sizes are in bytes of the buffer's own format. Every call returns a SoundResult.
// Buffers may outlive the mixer and device that made them; they are then silent.

#include "platform/audio/sound_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

namespace audio_detail {
struct MixerCore;
struct Voice;
}  // namespace audio_detail

class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    const SoundFormat& Format() const { return format_; }
    uint32_t Size() const { return bytes_; }

    // Hands out `bytes` from `offset` for writing, in one part or, past the end, two. With
    // `entireBuffer` the offset and size are ignored and the whole buffer comes in one part.
    // The parts hold the current data; what is written reaches the buffer at Unlock.
    int32_t Lock(uint32_t offset, uint32_t bytes, SoundLock& out, bool entireBuffer = false);
    int32_t Unlock(const SoundLock& lock);

    // Starts from the current position; `looping` plays on from the start at the end. A buffer
    // that is not looping stops at its end with its position back at 0.
    int32_t Play(bool looping);
    // Stops and keeps the position.
    int32_t Stop();
    int32_t GetStatus(uint32_t& status) const;

    // Play and write position; the mixer has consumed everything before the play position, so
    // the two are the same and anything from there on may be rewritten for its next pass.
    int32_t GetCurrentPosition(uint32_t* play, uint32_t* write) const;
    // Offsets inside a frame are rounded down to the frame's start.
    int32_t SetCurrentPosition(uint32_t offset);

    // Hundredths of a decibel, kSoundVolumeMin (silent) to kSoundVolumeMax (full).
    int32_t SetVolume(int32_t volume);
    int32_t GetVolume(int32_t& volume) const;
    // kSoundPanLeft to kSoundPanRight: the opposite channel is attenuated by the same law.
    int32_t SetPan(int32_t pan);
    int32_t GetPan(int32_t& pan) const;
    // kSoundFrequencyOriginal, or kSoundFrequencyMin to kSoundFrequencyMax samples per second.
    int32_t SetFrequency(uint32_t frequency);
    // The rate the buffer plays at now (the format's own when none was set).
    int32_t GetFrequency(uint32_t& frequency) const;

    // A lost buffer (see SoundMixer::LoseAllBuffers) has stopped, lost its data and refuses to
    // play or lock until it is restored; after Restore it must be filled again.
    int32_t Restore();

private:
    friend class SoundMixer;
    SoundBuffer(std::shared_ptr<audio_detail::MixerCore> core,
                std::unique_ptr<audio_detail::Voice> voice);

    // Runs `change` on the voice under the mixer's lock when `valid`, else refuses the call.
    template <typename Change>
    int32_t Apply(bool valid, Change change);
    // Runs `read` on the voice under the mixer's lock.
    template <typename Read>
    int32_t Query(Read read) const;

    std::shared_ptr<audio_detail::MixerCore> core_;
    std::unique_ptr<audio_detail::Voice> voice_;
    SoundFormat format_;
    uint32_t bytes_ = 0;

    // The lock's copy of the locked range, owned by the caller's thread so the device's thread
    // never reads bytes while they are being written.
    std::vector<uint8_t> staging_;
    bool locked_ = false;
    uint32_t lockOffset_ = 0;
};

}  // namespace plat
