// What the players ask of a buffer: play and stop, positions, duplicates, the ring buffer's locks,
// refused values and lost buffers.

#include "audio_test_util.h"

namespace {

using audiotest::Fill;
using audiotest::IsPlaying;
using audiotest::MakeBuffer;
using audiotest::MakeConstant;
using audiotest::Pcm16;
using audiotest::PlayPosition;
using plat::SoundFormat;
using plat::SoundLock;

struct BufferTest : audiotest::SilentDeviceTest {};

// Follows one pass in bytes and frames. A frame has 2 bytes, so position 9 is rounded down to 8;
// three frames later it is 14, and three more reach the end, where playing stops and the position
// returns to 0.
TEST_F(BufferTest, PlayedOnceStopsAtItsEndWithPositionZero)
{
    auto buffer = MakeConstant(mixer, 100, 10);                // 20 bytes
    ASSERT_EQ(buffer->SetCurrentPosition(9), plat::kSoundOk);  // inside frame 4: its start
    EXPECT_EQ(PlayPosition(*buffer), 8u);
    buffer->Play(false);
    device.Advance(3);
    EXPECT_EQ(PlayPosition(*buffer), 14u);
    uint32_t status = 0;
    buffer->GetStatus(status);
    EXPECT_EQ(status, plat::kSoundStatusPlaying);
    device.Advance(3);  // frames 7 to 9: the last one ends it
    EXPECT_FALSE(IsPlaying(*buffer));
    EXPECT_EQ(PlayPosition(*buffer), 0u);
    device.Advance(1);
    const auto out = device.TakeOutput();
    // The output is stereo, two values per frame. Playing from frame 4 gives six audible frames, 0
    // to 5, and the seventh is silent.
    EXPECT_EQ(out[2 * 5], 100);
    EXPECT_EQ(out[2 * 6], 0);
}

// Six frames through a loop of four end at frame 2, which is byte 4. Stop leaves the position
// there, so the later Play goes on with samples 3 and 4 instead of starting over.
TEST_F(BufferTest, StopKeepsThePositionAndLoopingWraps)
{
    auto buffer = MakeBuffer(mixer, SoundFormat{1, 16, 44100}, Pcm16({1, 2, 3, 4}));
    buffer->Play(true);
    uint32_t status = 0;
    buffer->GetStatus(status);
    EXPECT_EQ(status, plat::kSoundStatusPlaying | plat::kSoundStatusLooping);
    device.Advance(6);
    EXPECT_EQ(PlayPosition(*buffer), 4u);  // frame 2 of the second pass
    buffer->Stop();
    // These two frames are the zeros in the middle of the expected output.
    device.Advance(2);
    EXPECT_EQ(PlayPosition(*buffer), 4u);
    buffer->Play(false);
    device.Advance(2);
    const auto out = device.TakeOutput();
    const int16_t expected[] = {1, 2, 3, 4, 1, 2, 0, 0, 3, 4};
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(out[2 * i], expected[i]) << i;
    }
    EXPECT_FALSE(IsPlaying(*buffer));
}

// A duplicate has its own position, volume and pan but shares the sample data. The source is 10
// frames ahead when the copy starts, so after one more frame the positions are 22 and 2 bytes.
TEST_F(BufferTest, DuplicatePlaysAlongsideItsSourceWithItsOwnSettings)
{
    auto source = MakeConstant(mixer, 10000, 100);
    std::unique_ptr<plat::SoundBuffer> copy;
    ASSERT_EQ(mixer.DuplicateBuffer(*source, copy), plat::kSoundOk);
    ASSERT_EQ(copy->SetVolume(-600), plat::kSoundOk);
    ASSERT_EQ(copy->SetPan(10000), plat::kSoundOk);
    // Starts at 1 so that the 0 read back must have been written by GetVolume.
    int32_t value = 1;
    source->GetVolume(value);
    EXPECT_EQ(value, 0);

    source->Play(false);
    device.Advance(10);
    copy->Play(false);
    device.Advance(1);
    EXPECT_EQ(PlayPosition(*source), 22u);
    EXPECT_EQ(PlayPosition(*copy), 2u);
    const auto out = device.TakeOutput();
    // Index 20 is the left side of frame 10, the first in which both play. The copy is panned
    // fully right, so it adds nothing there.
    EXPECT_EQ(out[20], 10000);                                          // left: the source
    // A volume of -600 is -6 dB, a factor of 10^(-6/20) = 0.5012, which makes about 10000 + 5012 =
    // 15012.
    EXPECT_NEAR(out[21], 10000 + static_cast<int>(10000 * 0.5012), 2);  // right: both

    // The samples are shared: what is written through one is heard through the other.
    Fill(*source, 0, Pcm16(std::vector<int16_t>(100, -500)));
    // With the source silent and the copy back at full volume and centre, the -500 can have come
    // only through the copy.
    source->Stop();
    copy->SetPan(0);
    copy->SetVolume(0);
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], -500);
}

// A buffer can be duplicated only by the mixer it belongs to; the refusal leaves the result null.
TEST_F(BufferTest, DuplicateOfAForeignBufferIsRefused)
{
    plat::SilentAudioDevice other;
    auto foreign = MakeConstant(other.Mixer(), 1, 4);
    std::unique_ptr<plat::SoundBuffer> copy;
    EXPECT_EQ(mixer.DuplicateBuffer(*foreign, copy), plat::kSoundErrInvalidParam);
    EXPECT_EQ(copy, nullptr);
}

// The lock asks for 16 bytes from offset 24 of 32, so 8 bytes lie at the end and 8 at the start. A
// writer has to fill both parts in that order for the sound to run on across the seam.
TEST_F(BufferTest, RingLockWrapsIntoTwoParts)
{
    // A ring of 8 stereo 16-bit frames (32 bytes), as a movie streams its sound.
    std::unique_ptr<plat::SoundBuffer> ring;
    ASSERT_EQ(mixer.CreateBuffer(SoundFormat{2, 16, 44100}, 32, ring), plat::kSoundOk);
    SoundLock lock;
    ASSERT_EQ(ring->Lock(24, 16, lock), plat::kSoundOk);
    EXPECT_EQ(lock.bytes1, 8u);
    EXPECT_EQ(lock.bytes2, 8u);
    ASSERT_NE(lock.part2, nullptr);
    const auto tail = Pcm16({1, -1, 2, -2});
    const auto head = Pcm16({3, -3, 4, -4});
    std::copy(tail.begin(), tail.end(), lock.part1);
    std::copy(head.begin(), head.end(), lock.part2);
    ASSERT_EQ(ring->Unlock(lock), plat::kSoundOk);

    SoundLock whole;
    // The last argument asks for the whole buffer, so offset 5 and size 1 are disregarded.
    ASSERT_EQ(ring->Lock(5, 1, whole, true), plat::kSoundOk);
    EXPECT_EQ(whole.bytes1, 32u);
    EXPECT_EQ(whole.part2, nullptr);
    EXPECT_EQ(whole.bytes2, 0u);
    EXPECT_EQ(whole.part1[24], 1);  // the lock shows what is there
    ASSERT_EQ(ring->Unlock(whole), plat::kSoundOk);

    ASSERT_EQ(ring->SetCurrentPosition(24), plat::kSoundOk);
    ring->Play(true);
    device.Advance(4);
    const std::vector<int16_t> expected = {1, -1, 2, -2, 3, -3, 4, -4};
    EXPECT_EQ(device.TakeOutput(), expected);
    // Playback started at 24 and moved 4 frames of 4 bytes: 40, less the 32 of the ring, is 8.
    EXPECT_EQ(PlayPosition(*ring), 8u);
    EXPECT_TRUE(IsPlaying(*ring));
}

// A lock needs an offset inside the buffer and a size from 1 to the buffer's size, and one lock at
// a time may be held.
TEST_F(BufferTest, BadLocksAreRefused)
{
    std::unique_ptr<plat::SoundBuffer> ring;
    ASSERT_EQ(mixer.CreateBuffer(SoundFormat{1, 8, 8000}, 100, ring), plat::kSoundOk);
    SoundLock lock;
    EXPECT_EQ(ring->Lock(100, 1, lock), plat::kSoundErrInvalidParam);
    EXPECT_EQ(ring->Lock(0, 101, lock), plat::kSoundErrInvalidParam);
    EXPECT_EQ(ring->Lock(0, 0, lock), plat::kSoundErrInvalidParam);
    // Added in 32 bits, 0xFFFFFFF0 + 50 wraps round to 34, which would look like a place inside
    // the 100 bytes.
    EXPECT_EQ(ring->Lock(0xFFFFFFF0u, 50, lock), plat::kSoundErrInvalidParam);
    // None of the refused locks above has left the buffer locked.
    EXPECT_EQ(ring->Unlock(lock), plat::kSoundErrInvalidCall);

    ASSERT_EQ(ring->Lock(90, 20, lock), plat::kSoundOk);
    SoundLock second;
    EXPECT_EQ(ring->Lock(0, 10, second), plat::kSoundErrInvalidCall);
    SoundLock forged = lock;
    forged.bytes2 += 1;
    // Unlock compares what it is given with the lock it handed out. A mismatch keeps the lock in
    // place, so the genuine one still works on the next line.
    EXPECT_EQ(ring->Unlock(forged), plat::kSoundErrInvalidParam);
    EXPECT_EQ(ring->Unlock(lock), plat::kSoundOk);
    EXPECT_EQ(ring->Unlock(lock), plat::kSoundErrInvalidCall);
}

// The values tried lie just outside the limits, and a refusal must leave the earlier setting
// untouched instead of clamping it.
TEST_F(BufferTest, OutOfRangeValuesAreRefusedAndTheOldOnesKept)
{
    auto buffer = MakeConstant(mixer, 10000, 64, 22050);
    ASSERT_EQ(buffer->SetVolume(-600), plat::kSoundOk);
    ASSERT_EQ(buffer->SetPan(-300), plat::kSoundOk);
    ASSERT_EQ(buffer->SetFrequency(11025), plat::kSoundOk);
    for (int32_t volume : {1, -10001}) {
        EXPECT_EQ(buffer->SetVolume(volume), plat::kSoundErrInvalidParam);
    }
    for (int32_t pan : {10001, -10001}) {
        EXPECT_EQ(buffer->SetPan(pan), plat::kSoundErrInvalidParam);
    }
    for (uint32_t frequency : {1u, 99u, 100001u}) {
        EXPECT_EQ(buffer->SetFrequency(frequency), plat::kSoundErrInvalidParam);
    }
    // 64 frames of 2 bytes end at 128, so 127 is the last position inside the buffer.
    EXPECT_EQ(buffer->SetCurrentPosition(128), plat::kSoundErrInvalidParam);
    int32_t volume = 0;
    int32_t pan = 0;
    uint32_t frequency = 0;
    buffer->GetVolume(volume);
    buffer->GetPan(pan);
    buffer->GetFrequency(frequency);
    EXPECT_EQ(volume, -600);
    EXPECT_EQ(pan, -300);
    EXPECT_EQ(frequency, 11025u);
    // This special value is accepted although it is no rate itself; it brings back the 22050 given
    // at creation.
    ASSERT_EQ(buffer->SetFrequency(plat::kSoundFrequencyOriginal), plat::kSoundOk);
    buffer->GetFrequency(frequency);
    EXPECT_EQ(frequency, 22050u);
}

// A format is refused for its channels, bits, rate or a contradictory frame size, and a byte count
// for being zero or above the maximum. The result pointer stays null each time.
TEST_F(BufferTest, CreationRefusesFormatsAndSizesItCannotPlay)
{
    struct Case {
        SoundFormat format;
        uint32_t bytes;
        int32_t result;
    };
    const Case cases[] = {
        {{3, 16, 22050}, 12, plat::kSoundErrBadFormat},
        {{1, 24, 22050}, 12, plat::kSoundErrBadFormat},
        {{1, 16, 99}, 12, plat::kSoundErrBadFormat},
        {{1, 16, 100001}, 12, plat::kSoundErrBadFormat},
        {{1, 16, 22050}, 0, plat::kSoundErrInvalidParam},
        {{1, 16, 22050}, plat::kSoundBufferMaxBytes + 1, plat::kSoundErrInvalidParam},
        // A stated frame size that disagrees with channels and bits.
        {{2, 16, 22050, 2}, 12, plat::kSoundErrBadFormat},
        {{1, 8, 22050, 2}, 12, plat::kSoundErrBadFormat},
    };
    for (const Case& c : cases) {
        std::unique_ptr<plat::SoundBuffer> buffer;
        EXPECT_EQ(mixer.CreateBuffer(c.format, c.bytes, buffer), c.result);
        EXPECT_EQ(buffer, nullptr);
    }
}

// Data need not be a multiple of the frame size. Of the bytes 10 00 7F the first two form the
// sample 16, and the third is ignored.
TEST_F(BufferTest, OddSizedDataPlaysItsWholeFramesAndIgnoresTheRest)
{
    // Three bytes of 16-bit mono: one whole frame.
    std::unique_ptr<plat::SoundBuffer> buffer;
    ASSERT_EQ(mixer.CreateBuffer(SoundFormat{1, 16, 44100}, 3, buffer), plat::kSoundOk);
    Fill(*buffer, 0, {0x10, 0x00, 0x7F});
    buffer->Play(false);
    device.Advance(2);
    const auto out = device.TakeOutput();
    EXPECT_EQ(out[0], 16);
    EXPECT_EQ(out[2], 0);
    EXPECT_FALSE(IsPlaying(*buffer));
    // One byte of 16-bit data holds no frame: it ends at once.
    ASSERT_EQ(mixer.CreateBuffer(SoundFormat{1, 16, 44100}, 1, buffer), plat::kSoundOk);
    // Looping is asked for on purpose: with no whole frame to return to, the buffer has to stop
    // anyway.
    buffer->Play(true);
    device.Advance(1);
    EXPECT_FALSE(IsPlaying(*buffer));
}

// After a loss the status is Lost alone, without the playing bits, and Play, Lock and duplication
// are refused. Restore makes the buffer usable but leaves it stopped and its samples silent, so
// the owner must write the data again.
TEST_F(BufferTest, LostBuffersStopRefuseAndComeBackEmptyAfterRestore)
{
    auto buffer = MakeConstant(mixer, 700, 16);
    std::unique_ptr<plat::SoundBuffer> copy;
    ASSERT_EQ(mixer.DuplicateBuffer(*buffer, copy), plat::kSoundOk);
    buffer->Play(true);
    mixer.LoseAllBuffers();

    uint32_t status = 0;
    buffer->GetStatus(status);
    EXPECT_EQ(status, plat::kSoundStatusLost);
    SoundLock lock;
    EXPECT_EQ(buffer->Play(false), plat::kSoundErrBufferLost);
    EXPECT_EQ(buffer->Lock(0, 4, lock), plat::kSoundErrBufferLost);
    std::unique_ptr<plat::SoundBuffer> third;
    EXPECT_EQ(mixer.DuplicateBuffer(*buffer, third), plat::kSoundErrBufferLost);
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], 0);

    ASSERT_EQ(buffer->Restore(), plat::kSoundOk);
    buffer->GetStatus(status);
    EXPECT_EQ(status, 0u);
    copy->GetStatus(status);
    EXPECT_EQ(status, plat::kSoundStatusLost);  // each buffer is restored by itself
    ASSERT_EQ(buffer->Play(false), plat::kSoundOk);
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], 0);  // the data went with the loss
    // The buffer is still playing silence here, so the new samples are heard from the very next
    // frame.
    Fill(*buffer, 0, Pcm16(std::vector<int16_t>(16, 700)));
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], 700);
}

// Unsigned 8-bit samples are silent at 128, not at 0. Filling restored memory with zeros would
// give a strong negative value instead of the 0 expected here.
TEST_F(BufferTest, LostEightBitDataComesBackAsSilence)
{
    auto buffer = MakeBuffer(mixer, SoundFormat{1, 8, 44100}, {200, 200});
    mixer.LoseAllBuffers();
    buffer->Restore();
    buffer->Play(false);
    device.Advance(1);
    EXPECT_EQ(device.TakeOutput()[0], 0);
}

}  // namespace
