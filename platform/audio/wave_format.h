#pragma once
// The wave format structure as files store it: the "fmt " chunk of a wave file and the format of
// an AVI audio stream. Read field by field into a structure of its own, never written back
// into the file's bytes.

#include "platform/audio/sound_types.h"
#include "platform/base/reader.h"

#include <cstdint>

namespace plat {

inline constexpr uint16_t kWaveFormatPcm = 1;
// The fields up to the block align; the bits per sample follow in a format of 16 bytes or more.
inline constexpr uint64_t kWaveFormatShortest = 14;
inline constexpr uint64_t kWaveFormatWithBits = 16;

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;  // 0 when the format stops before it

    // The mixer's description of the samples, with the frame size the format states.
    SoundFormat ToSoundFormat() const
    {
        SoundFormat format;
        format.channels = channels;
        format.bitsPerSample = bitsPerSample;
        format.samplesPerSec = samplesPerSec;
        format.statedBlockAlign = blockAlign;
        return format;
    }
};

// Reads a format of `size` bytes from the reader (at least kWaveFormatShortest of them);
// false, reading nothing, when they are not all there.
inline bool ReadWaveFormat(ByteReader& reader, uint64_t size, WaveFormat& out)
{
    if (size < kWaveFormatShortest || size > reader.Remaining()) return false;
    WaveFormat f;
    reader.ReadU16(f.formatTag);
    reader.ReadU16(f.channels);
    reader.ReadU32(f.samplesPerSec);
    reader.ReadU32(f.avgBytesPerSec);
    reader.ReadU16(f.blockAlign);
    if (size >= kWaveFormatWithBits) reader.ReadU16(f.bitsPerSample);
    if (!reader.Ok()) return false;
    out = f;
    return true;
}

}  // namespace plat
