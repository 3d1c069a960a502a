/*
 * Gives the caller a handle on one voice that the mixing thread also reads. The voice's raw
 * pointer sits in the shared core's list from construction to destruction, and everything in it is
 * touched under the core's mutex. Settings and queries pass a small callback through Apply or
 * Query, which hold that mutex while it runs. Sample data takes a longer path: Lock copies a range
 * into staging_, the caller writes there without the mutex, and Unlock copies it back. The lock
 * state itself has no mutex, so Lock and Unlock on one buffer must not run at the same time.
 */
#include "platform/audio/sound_buffer.h"

#include "platform/audio/mixer_core.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace plat {

using audio_detail::MixerCore;
using audio_detail::Voice;

// format_ and bytes_ are read from voice_, not from the parameter, which has been moved from by
// then; this relies on voice_ being declared before them.
SoundBuffer::SoundBuffer(std::shared_ptr<MixerCore> core, std::unique_ptr<Voice> voice)
    : core_(std::move(core)),
      voice_(std::move(voice)),
      format_(voice_->format),
      bytes_(voice_->bytes)
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    core_->voices.push_back(voice_.get());
}

SoundBuffer::~SoundBuffer()
{
    // Mix dereferences every listed pointer, so this one must leave the list before voice_ is
    // freed. The guard ends with the body, while core_ still keeps the mutex alive.
    std::lock_guard<std::mutex> guard(core_->mutex);
    auto& voices = core_->voices;
    voices.erase(std::remove(voices.begin(), voices.end(), voice_.get()), voices.end());
}

int32_t SoundBuffer::Lock(uint32_t offset, uint32_t bytes, SoundLock& out, bool entireBuffer)
{
    out = SoundLock{};
    if (entireBuffer) {
        offset = 0;
        bytes = bytes_;
    }
    // A range no longer than the buffer wraps at most once, so the two parts never cover the same
    // bytes.
    if (bytes == 0 || bytes > bytes_ || offset >= bytes_) {
        return kSoundErrInvalidParam;
    }
    if (locked_) {
        return kSoundErrInvalidCall;
    }
    // In 64 bits, so no offset and size can wrap around.
    const uint64_t firstEnd = std::min<uint64_t>(uint64_t{offset} + bytes, bytes_);
    // With a 1000-byte buffer, offset 900 and 300 bytes, firstEnd is 1000: part one gets 100 bytes
    // and part two the 200 from the start.
    const uint32_t bytes1 = static_cast<uint32_t>(firstEnd - offset);
    const uint32_t bytes2 = bytes - bytes1;
    try {
        // Sized before the mutex is taken, so an allocation never holds up the mixing thread.
        staging_.resize(bytes);
    } catch (const std::bad_alloc&) {
        return kSoundErrOutOfMemory;
    }
    {
        std::lock_guard<std::mutex> guard(core_->mutex);
        if (voice_->lost) {
            return kSoundErrBufferLost;
        }
        const uint8_t* data = voice_->data->data();
        std::memcpy(staging_.data(), data + offset, bytes1);
        std::memcpy(staging_.data() + bytes1, data, bytes2);
    }
    locked_ = true;
    lockOffset_ = offset;
    out.part1 = staging_.data();
    out.bytes1 = bytes1;
    if (bytes2 != 0) {
        out.part2 = staging_.data() + bytes1;
        out.bytes2 = bytes2;
    }
    return kSoundOk;
}

int32_t SoundBuffer::Unlock(const SoundLock& lock)
{
    if (!locked_) {
        return kSoundErrInvalidCall;
    }
    const uint64_t total = uint64_t{lock.bytes1} + lock.bytes2;
    const bool matches = lock.part1 == staging_.data() && total == staging_.size() &&
                         (lock.bytes2 == 0 || lock.part2 == staging_.data() + lock.bytes1);
    // A refused value leaves the lock held, so the caller can still unlock with the right one.
    if (!matches) {
        return kSoundErrInvalidParam;
    }
    // Released before the lost check: a buffer lost while locked drops the written bytes but can
    // be locked again after Restore.
    locked_ = false;
    std::lock_guard<std::mutex> guard(core_->mutex);
    if (voice_->lost) {
        return kSoundErrBufferLost;
    }
    uint8_t* data = voice_->data->data();
    std::memcpy(data + lockOffset_, staging_.data(), lock.bytes1);
    std::memcpy(data, staging_.data() + lock.bytes1, lock.bytes2);
    return kSoundOk;
}

// The mutex is not recursive, so a callback must not call anything that takes it again.
template <typename Change>
int32_t SoundBuffer::Apply(bool valid, Change change)
{
    if (!valid) {
        return kSoundErrInvalidParam;
    }
    std::lock_guard<std::mutex> guard(core_->mutex);
    return change(*voice_);
}

template <typename Read>
int32_t SoundBuffer::Query(Read read) const
{
    std::lock_guard<std::mutex> guard(core_->mutex);
    read(static_cast<const Voice&>(*voice_));
    return kSoundOk;
}

int32_t SoundBuffer::Play(bool looping)
{
    return Apply(true, [&](Voice& v) {
        if (v.lost) {
            return kSoundErrBufferLost;
        }
        // The cursor is not moved, so playing a buffer that already plays only changes its
        // looping.
        v.playing = true;
        v.looping = looping;
        return kSoundOk;
    });
}

int32_t SoundBuffer::Stop()
{
    return Apply(true, [](Voice& v) {
        v.playing = false;
        return kSoundOk;
    });
}

int32_t SoundBuffer::GetStatus(uint32_t& status) const
{
    return Query([&](const Voice& v) {
        // Stopping leaves the voice's looping flag set, so looping is reported only together with
        // playing.
        status = (v.playing ? kSoundStatusPlaying : 0) |
                 (v.playing && v.looping ? kSoundStatusLooping : 0) |
                 (v.lost ? kSoundStatusLost : 0);
    });
}

int32_t SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) const
{
    return Query([&](const Voice& v) {
        // The upper 32 bits are whole frames: frame 100.5 of 16-bit stereo reads as byte 400.
        const uint32_t offset = static_cast<uint32_t>(v.pos >> 32) * format_.BlockAlign();
        if (play != nullptr) {
            *play = offset;
        }
        if (write != nullptr) {
            *write = offset;
        }
    });
}

int32_t SoundBuffer::SetCurrentPosition(uint32_t offset)
{
    return Apply(offset < bytes_, [&](Voice& v) {
        // An offset in a trailing partial frame puts the cursor at the end of the data; the next
        // mix wraps or stops the voice there.
        v.pos = uint64_t{offset / format_.BlockAlign()} << 32;
        return kSoundOk;
    });
}

int32_t SoundBuffer::SetVolume(int32_t volume)
{
    return Apply(volume >= kSoundVolumeMin && volume <= kSoundVolumeMax, [&](Voice& v) {
        v.volume = volume;
        audio_detail::UpdateGains(v);
        return kSoundOk;
    });
}

int32_t SoundBuffer::GetVolume(int32_t& volume) const
{
    return Query([&](const Voice& v) { volume = v.volume; });
}

int32_t SoundBuffer::SetPan(int32_t pan)
{
    return Apply(pan >= kSoundPanLeft && pan <= kSoundPanRight, [&](Voice& v) {
        v.pan = pan;
        // The mixer reads only the computed gains, so they must follow each change. Volume -300
        // with pan 600 gives left -900 and right -300.
        audio_detail::UpdateGains(v);
        return kSoundOk;
    });
}

int32_t SoundBuffer::GetPan(int32_t& pan) const
{
    return Query([&](const Voice& v) { pan = v.pan; });
}

int32_t SoundBuffer::SetFrequency(uint32_t frequency)
{
    const bool valid = frequency == kSoundFrequencyOriginal ||
                       (frequency >= kSoundFrequencyMin && frequency <= kSoundFrequencyMax);
    return Apply(valid, [&](Voice& v) {
        v.frequency = frequency;
        // At a device rate of 44100, a frequency of 22050 makes the step half a frame.
        audio_detail::UpdateStep(v, core_->deviceRate);
        return kSoundOk;
    });
}

int32_t SoundBuffer::GetFrequency(uint32_t& frequency) const
{
    return Query([&](const Voice& v) {
        frequency = v.frequency != kSoundFrequencyOriginal ? v.frequency : format_.samplesPerSec;
    });
}

int32_t SoundBuffer::Restore()
{
    return Apply(true, [](Voice& v) {
        // Duplicates carry their own lost flag, so each needs its own Restore.
        v.lost = false;
        return kSoundOk;
    });
}

}  // namespace plat
