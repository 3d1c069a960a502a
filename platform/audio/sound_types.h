#pragma once
// Values shared by the mixer, its buffers and the output devices.

#include <cstdint>

namespace plat {

// Results of every sound call: 0 is success. The failure numbers equal the low 16 bits of the
// classic Windows sound API's codes for the same conditions, because the engine's log lines print
// exactly that number ("DS error = %s").
enum SoundResult : int32_t {
    kSoundOk = 0,
    kSoundErrOutOfMemory = 14,         // a buffer's memory could not be had
    kSoundErrControlUnavailable = 30,  // not used by our buffers (they have every control)
    kSoundErrInvalidCall = 50,         // wrong state: a second lock, an unlock without a lock
    kSoundErrInvalidParam = 87,        // a value out of range, a bad offset or size
    kSoundErrBadFormat = 100,          // a sample format the mixer does not play
    kSoundErrNoDriver = 120,           // no output device could be opened
    kSoundErrBufferLost = 150,         // the buffer's memory was lost; Restore it, then refill it
};

// Ranges the setters accept; anything else is refused with kSoundErrInvalidParam and the old
// value stays.
constexpr int32_t kSoundVolumeMin = -10000;      // hundredths of a decibel: silent
constexpr int32_t kSoundVolumeMax = 0;           // full
constexpr int32_t kSoundPanLeft = -10000;        // right channel silent
constexpr int32_t kSoundPanRight = 10000;        // left channel silent
constexpr uint32_t kSoundFrequencyOriginal = 0;  // play at the data's own rate
constexpr uint32_t kSoundFrequencyMin = 100;
constexpr uint32_t kSoundFrequencyMax = 100000;
constexpr uint32_t kSoundBufferMaxBytes = 0x0FFFFFFF;

// Bits of SoundBuffer::GetStatus.
constexpr uint32_t kSoundStatusPlaying = 0x1;
constexpr uint32_t kSoundStatusLost = 0x2;
constexpr uint32_t kSoundStatusLooping = 0x4;

// PCM layout of a buffer's data: 8-bit unsigned or 16-bit signed little-endian samples, one or
// two interleaved channels (left first), any rate the frequency range allows. A format left
// unset is not playable.
struct SoundFormat {
    uint16_t channels = 0;
    uint16_t bitsPerSample = 0;
    uint32_t samplesPerSec = 0;
    // The bytes per sample frame a file states, 0 when it states none. A stated value that
    // disagrees with the layout above describes data nobody can play.
    uint16_t statedBlockAlign = 0;

    uint32_t BlockAlign() const { return uint32_t{channels} * (bitsPerSample / 8u); }
    uint32_t AvgBytesPerSec() const { return samplesPerSec * BlockAlign(); }
    bool IsPlayable() const
    {
        return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
               samplesPerSec >= kSoundFrequencyMin && samplesPerSec <= kSoundFrequencyMax &&
               (statedBlockAlign == 0 || statedBlockAlign == BlockAlign());
    }
};

// What SoundBuffer::Lock hands out: one part, or two when the locked range runs past the end of
// the buffer and wraps to its start. Write into both, then give the same value to Unlock.
struct SoundLock {
    uint8_t* part1 = nullptr;
    uint32_t bytes1 = 0;
    uint8_t* part2 = nullptr;
    uint32_t bytes2 = 0;
};

}  // namespace plat
