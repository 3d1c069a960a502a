// The console's sounds: numbers refused, loops started once, the welcome sound, creation at
// every opening, retries of a missing file, locks against eviction and the frees at closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/console/console_sounds.h"
#include "engine/media/wave_sound.h"
#include "engine/media/wave_sounds.h"
#include "platform/audio/sound_buffer.h"
#include "platform/files/paths.h"
#include "tests/engine/console/console_fixture.h"

using namespace contest;

namespace {

// Opening the console fills two global handle arrays, 14 sounds and 7 loops, in which -1 marks a
// sound that could not be created. The helpers look through those handles into the engine's table
// of wave sounds.
class ConsoleSoundsTest : public ConsoleFixture {
protected:
    // Handles whose slot still holds the console's own sound (an evicted slot holds another).
    static size_t ValidHandles()
    {
        // A handle of -1 has to be caught before the cast, which would turn it into a huge slot
        // number. The path is compared because a slot can be reused: a sound in it need not be the
        // console's.
        auto own = [](int32_t h) {
            const WaveSound* sound = h >= 0 ? GetWaveSound(static_cast<uint32_t>(h)) : nullptr;
            return sound != nullptr &&
                   std::string(sound->Path()).find("vn4sound") != std::string::npos;
        };
        size_t n = 0;
        for (int32_t h : g_aConsoleSoundHandles) n += own(h);
        for (int32_t h : g_aConsoleLoopHandles) n += own(h);
        return n;
    }
    // The handle must belong to a live sound, since neither the slot nor its buffer is checked
    // here.
    static uint32_t PlayPosition(int32_t handle)
    {
        uint32_t play = 0, write = 0;
        GetWaveSound(static_cast<uint32_t>(handle))->Buffer()->GetCurrentPosition(&play, &write);
        return play;
    }
};

// Sounds are numbered 1 to 14 and loops 1 to 7, so 0, 15 and 8 lie just outside. Sound 14, the
// last valid one, sits at index 13.
TEST_F(ConsoleSoundsTest, OutOfRangeNumbersAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    EXPECT_FALSE(PlayConsoleSound(0));
    EXPECT_FALSE(PlayConsoleSound(15));
    EXPECT_FALSE(StartConsoleLoop(0));
    EXPECT_FALSE(StartConsoleLoop(8));
    EXPECT_FALSE(StopConsoleLoop(8));
    for (int32_t h : g_aConsoleSoundHandles) EXPECT_FALSE(GetWaveSound(h)->IsPlaying());
    EXPECT_TRUE(PlayConsoleSound(14));
    EXPECT_TRUE(GetWaveSound(g_aConsoleSoundHandles[13])->IsPlaying());
}

TEST_F(ConsoleSoundsTest, LoopsPlayOnWhenStartedTwiceAndRewindAfterAStop)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ASSERT_TRUE(StartConsoleLoop(2));
    const int32_t handle = g_aConsoleLoopHandles[1];
    EXPECT_TRUE(GetWaveSound(handle)->IsLooped());
    kit->Listen(500);
    const uint32_t moved = PlayPosition(handle);
    // Playback must have moved on; at position 0 the comparison below could not tell a loop left
    // playing from one started again.
    ASSERT_GT(moved, 0u);
    ASSERT_TRUE(StartConsoleLoop(2));
    EXPECT_EQ(PlayPosition(handle), moved);
    EXPECT_TRUE(StopConsoleLoop(2));
    EXPECT_FALSE(GetWaveSound(handle)->IsPlaying());
    EXPECT_TRUE(StopConsoleLoop(2));  // nothing to stop
    ASSERT_TRUE(StartConsoleLoop(2));
    EXPECT_TRUE(GetWaveSound(handle)->IsPlaying());
    EXPECT_EQ(PlayPosition(handle), 0u);
}

TEST_F(ConsoleSoundsTest, TwoLogInsPlayOneWelcome)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_FALSE(
        WaveSoundKit::Write("D:\\VIVTIME\\vn4sound\\welcome.wav", WaveSoundKit::Tone(20000))
            .empty());
    PlayConsoleWelcome();
    const int32_t first = g_nConsoleWelcomeSound;
    ASSERT_GE(first, 0);
    EXPECT_TRUE(GetWaveSound(first)->IsPlaying());
    // The first welcome is still playing, so this call must neither replace the handle nor take a
    // second slot.
    PlayConsoleWelcome();
    EXPECT_EQ(g_nConsoleWelcomeSound, first);
    size_t sounds = 0;
    // The console was never opened in this test, so the table holds no other sounds and the count
    // is exactly 1.
    for (uint32_t h = 0; h < kWaveSoundSlots; ++h) sounds += GetWaveSound(h) != nullptr;
    EXPECT_EQ(sounds, 1u);
    // Freed by the engine once played: the handle is forgotten.
    DestroyWaveSound(static_cast<uint32_t>(first));
    EXPECT_EQ(g_nConsoleWelcomeSound, -1);
}

TEST_F(ConsoleSoundsTest, EveryOpeningCreatesAllAndClosingFreesThem)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    EXPECT_EQ(ValidHandles(), 21u);
    // The old numbers are kept in a copy, because after closing the test has to look into the
    // slots those handles named, whatever the global arrays then hold.
    int32_t handles[21];
    std::copy(std::begin(g_aConsoleSoundHandles), std::end(g_aConsoleSoundHandles), handles);
    std::copy(std::begin(g_aConsoleLoopHandles), std::end(g_aConsoleLoopHandles), handles + 14);
    CloseConsole(-1);
    for (int32_t h : handles) EXPECT_EQ(GetWaveSound(h), nullptr);
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    EXPECT_EQ(ValidHandles(), 21u);
}

TEST_F(ConsoleSoundsTest, AMissingFileIsTriedAgainAtUse)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    std::string host;
    ASSERT_TRUE(plat::ResolvePath(SoundFile(4), host));
    // The file must go before OpenConsole, which creates the sounds. Index 4 of the files and
    // handles is sound number 5 to PlayConsoleSound.
    std::remove(host.c_str());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    EXPECT_EQ(g_aConsoleSoundHandles[4], -1);
    EXPECT_NE(ReadLog().find("does not exist"), std::string::npos);
    // The file is still missing, so the retry fails too. Once it is written, the same call creates
    // the sound, stores its handle and plays it.
    EXPECT_FALSE(PlayConsoleSound(5));
    ASSERT_FALSE(WaveSoundKit::Write(SoundFile(4), WaveSoundKit::Tone(2000)).empty());
    EXPECT_TRUE(PlayConsoleSound(5));
    ASSERT_GE(g_aConsoleSoundHandles[4], 0);
    EXPECT_TRUE(GetWaveSound(g_aConsoleSoundHandles[4])->IsPlaying());
}

TEST_F(ConsoleSoundsTest, AFullTableEvictsNoneOfThem)
{
    ASSERT_NO_FATAL_FAILURE(StartConsole());
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    char path[64];
    // The console already holds 21 slots, so kWaveSoundSlots further sounds cannot all fit. The
    // result of each creation is ignored, as what counts is that the console's own sounds keep
    // their slots.
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        std::snprintf(path, sizeof path, "D:\\VIVTIME\\extra%u.wav", i);
        WaveSoundKit::Write(path, WaveSoundKit::Tone(100));
        std::string host;
        CreateWaveSound(path, 0, 0, 1, 0, nullptr, 0, 0, 0);
    }
    EXPECT_EQ(ValidHandles(), 21u);
}

}  // namespace
