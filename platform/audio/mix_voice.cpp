// The mixing kernel: one voice into the stereo accumulator, with gain, pan and rate conversion.

#include "platform/audio/mixer_core.h"

#include <algorithm>
#include <cmath>

namespace plat::audio_detail {

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;  // one frame in 32.32

// Q16 gain of an attenuation in hundredths of a decibel; the bottom of the range is true silence.
int32_t GainQ16(int32_t attenuation)
{
    if (attenuation <= kSoundVolumeMin) {
        return 0;
    }
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, attenuation / 2000.0)));
}

template <int Bits>
inline int32_t ReadSample(const uint8_t* p)
{
    if constexpr (Bits == 8) {
        return (int32_t{p[0]} - 128) * 256;
    } else {
        return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    }
}

template <int Channels, int Bits>
inline void ReadFrame(const uint8_t* data, uint32_t frame, int32_t& left, int32_t& right)
{
    const uint8_t* p = data + size_t{frame} * (Channels * Bits / 8);
    left = ReadSample<Bits>(p);
    right = Channels == 2 ? ReadSample<Bits>(p + Bits / 8) : left;
}

// Mixes n output frames; the caller guarantees the cursor stays inside the data for all of them.
template <int Channels, int Bits, bool Interpolate>
void Kernel(Voice& v, int32_t* acc, uint32_t n)
{
    const uint8_t* data = v.data->data();
    const uint32_t last = v.frames - 1;
    const int32_t gl = v.gainLeft;
    const int32_t gr = v.gainRight;
    uint64_t pos = v.pos;
    const uint64_t step = v.step;
    for (uint32_t i = 0; i < n; ++i, pos += step) {
        const uint32_t f = static_cast<uint32_t>(pos >> 32);
        int32_t l;
        int32_t r;
        ReadFrame<Channels, Bits>(data, f, l, r);
        if constexpr (Interpolate) {
            // The neighbour past the last frame is the first one when looping, else the last again.
            const uint32_t f1 = f < last ? f + 1 : (v.looping ? 0 : last);
            int32_t l1;
            int32_t r1;
            ReadFrame<Channels, Bits>(data, f1, l1, r1);
            const int32_t frac =
                static_cast<int32_t>((pos >> 17) & 0x7FFF);  // 15 bits: no overflow
            l += ((l1 - l) * frac) >> 15;
            r += ((r1 - r) * frac) >> 15;
        }
        acc[2 * i] += (l * gl) >> 16;
        acc[2 * i + 1] += (r * gr) >> 16;
    }
    v.pos = pos;
}

template <int Channels, int Bits>
void KernelFor(Voice& v, int32_t* acc, uint32_t n)
{
    // Whole-frame steps from a whole-frame cursor never land between samples.
    if (((v.pos | v.step) & (kOne - 1)) == 0) {
        Kernel<Channels, Bits, false>(v, acc, n);
    } else {
        Kernel<Channels, Bits, true>(v, acc, n);
    }
}

void Dispatch(Voice& v, int32_t* acc, uint32_t n)
{
    const bool stereo = v.format.channels == 2;
    if (v.format.bitsPerSample == 8) {
        stereo ? KernelFor<2, 8>(v, acc, n) : KernelFor<1, 8>(v, acc, n);
    } else {
        stereo ? KernelFor<2, 16>(v, acc, n) : KernelFor<1, 16>(v, acc, n);
    }
}

// Applies the end of the data: wrap when looping, else stop at position 0. False when stopped.
bool HandleEnd(Voice& v, uint64_t end)
{
    if (v.pos < end) {
        return true;
    }
    if (v.looping) {
        v.pos %= end;
        return true;
    }
    v.playing = false;
    v.pos = 0;
    return false;
}

}  // namespace

void UpdateGains(Voice& voice)
{
    voice.gainLeft = GainQ16(voice.volume - std::max(voice.pan, 0));
    voice.gainRight = GainQ16(voice.volume + std::min(voice.pan, 0));
}

void UpdateStep(Voice& voice, uint32_t deviceRate)
{
    const uint32_t rate =
        voice.frequency != kSoundFrequencyOriginal ? voice.frequency : voice.format.samplesPerSec;
    voice.step = (uint64_t{rate} << 32) / deviceRate;
}

void MixVoice(Voice& v, int32_t* accumulator, uint32_t frames)
{
    if (!v.playing) {
        return;
    }
    if (v.frames == 0) {
        v.playing = false;
        v.pos = 0;
        return;
    }
    const uint64_t end = uint64_t{v.frames} << 32;
    const bool audible = v.gainLeft != 0 || v.gainRight != 0;
    uint32_t done = 0;
    while (done < frames && HandleEnd(v, end)) {
        const uint64_t untilEnd = (end - v.pos + v.step - 1) / v.step;
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(untilEnd, frames - done));
        if (audible) {
            Dispatch(v, accumulator + 2 * size_t{done}, n);
        } else {
            v.pos += n * v.step;
        }
        done += n;
    }
    // A sound whose last frame went out in this call reads as stopped at once.
    HandleEnd(v, end);
}

}  // namespace plat::audio_detail
