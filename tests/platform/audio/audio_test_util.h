/*
 * Turns short lists of samples into filled sound buffers and reads their state back, so that tests
 * can predict the mixed output sample by sample. Samples become bytes, a buffer of just that size
 * is created, and the bytes are written through a lock. Calls that are refused fail the running
 * test.
 */
#pragma once
// Buffers filled from a few samples, mixed through the silent device.

#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace audiotest {

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        // Low byte first: -500 is 0xFE0C and is stored as 0C FE.
        const auto u = static_cast<uint16_t>(s);
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

// Writes `bytes` from `offset` through a lock, as a player fills a buffer.
inline void Fill(plat::SoundBuffer& buffer, uint32_t offset, const std::vector<uint8_t>& bytes)
{
    plat::SoundLock lock;
    ASSERT_EQ(buffer.Lock(offset, static_cast<uint32_t>(bytes.size()), lock), plat::kSoundOk);
    std::copy(bytes.begin(), bytes.begin() + lock.bytes1, lock.part1);
    // Copies nothing when the lock did not wrap, so a null part2 is not written to.
    std::copy(bytes.begin() + lock.bytes1, bytes.end(), lock.part2);
    ASSERT_EQ(buffer.Unlock(lock), plat::kSoundOk);
}

// Returns null if creation fails. ASSERT cannot be used here, since it needs a function returning
// void.
inline std::unique_ptr<plat::SoundBuffer> MakeBuffer(plat::SoundMixer& mixer,
                                                     const plat::SoundFormat& format,
                                                     const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<plat::SoundBuffer> buffer;
    EXPECT_EQ(mixer.CreateBuffer(format, static_cast<uint32_t>(bytes.size()), buffer),
              plat::kSoundOk);
    if (buffer) {
        Fill(*buffer, 0, bytes);
    }
    return buffer;
}

// A mono 16-bit buffer at the device's rate holding `frames` copies of `value`.
inline std::unique_ptr<plat::SoundBuffer> MakeConstant(plat::SoundMixer& mixer, int16_t value,
                                                       uint32_t frames, uint32_t rate = 44100)
{
    return MakeBuffer(mixer, plat::SoundFormat{1, 16, rate},
                      Pcm16(std::vector<int16_t>(frames, value)));
}

inline bool IsPlaying(const plat::SoundBuffer& buffer)
{
    uint32_t status = 0;
    EXPECT_EQ(buffer.GetStatus(status), plat::kSoundOk);
    return (status & plat::kSoundStatusPlaying) != 0;
}

inline uint32_t PlayPosition(const plat::SoundBuffer& buffer)
{
    uint32_t play = 0;
    uint32_t write = 0;
    EXPECT_EQ(buffer.GetCurrentPosition(&play, &write), plat::kSoundOk);
    // Both positions are in bytes, and the write position is expected not to run ahead.
    EXPECT_EQ(play, write);
    return play;
}

struct SilentDeviceTest : ::testing::Test {
    // Must stay above mixer, which is bound to it during construction.
    plat::SilentAudioDevice device{44100};
    plat::SoundMixer& mixer = device.Mixer();
};

}  // namespace audiotest
