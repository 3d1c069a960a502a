// The wave sound player on the silent device: creation and its notifications, shared samples,
// the full table, freeing from inside the stopped notification, lost buffers, menu-mode pauses,
// page-owned sounds, pans on a wrap-around page, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/time_based_files.h"
#include "engine/media/wave_sounds.h"
#include "platform/base/writer.h"
#include "platform/files/paths.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/wave_kit.h"

namespace {

// Exercises the player through its free functions and the handles they give, which are slot
// numbers counted from 0. Sounds are made with the kit's notification function, so each test can
// compare the exact order of events with what it expects; taking the notes also empties the
// record. Time passes for the mixer only when a test listens for a number of frames, and the level
// heard tells which sounds were running. A sound that ends stays in its slot until a clean-up
// call, so tests make that call themselves where the engine would do it when idle.
constexpr uint32_t kCreated = kMediaEventCreated;
constexpr uint32_t kStarted = kMediaEventStarted;
constexpr uint32_t kStopped = kMediaEventStopped;
constexpr uint32_t kDeleted = kMediaEventDeleted;

class WaveSoundsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\engine.log");
        // 1000 frames long; the frame counts in the tests are chosen against this length.
        tone = WaveSoundKit::Write("D:\\VIVTIME\\sounds\\tone.wav", kit.Tone(1000));
        ASSERT_FALSE(tone.empty());
    }

    // A sound of `path` through the free function with the test's notification function.
    static int32_t Create(const std::string& path, uint32_t playNow = 0, uint32_t looped = 0,
                          uint32_t secondCopy = 0, uint32_t pageOwned = 0, int32_t volume = 0)
    {
        return CreateWaveSound(path.c_str(), playNow, looped, secondCopy, pageOwned,
                               WaveSoundKit::Notify, 0, 0, volume);
    }
    // Dereferences without a check, so it is for handles whose slot is known to be occupied.
    static WaveSound& Sound(int32_t handle) { return *GetWaveSound(static_cast<uint32_t>(handle)); }
    size_t CountInLog(const std::string& text) const
    {
        const std::string log = ReadLog();
        size_t n = 0;
        // Moves on by one character after a match, so overlapping matches would count as well.
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    WaveSoundKit kit;
    std::string tone;
};

}  // namespace

TEST_F(WaveSoundsTest, SoundPlaysToItsEndAndGoesAtTheNextCleanUp)
{
    const int32_t h = Create(tone, /*playNow=*/1);
    ASSERT_EQ(h, 0);
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kCreated}, {0, kStarted}}));
    EXPECT_GT(kit.Listen(600), 7000);
    EXPECT_EQ(DestroyFinishedWaveSounds(), 0u);
    EXPECT_NE(GetWaveSound(0), nullptr) << "still playing";

    // 400 of the 1000 frames are left. The 200 silent ones after them do not lower the result, so
    // it is the loudest level and not an average.
    EXPECT_EQ(kit.Listen(600), 8000) << "the last 400 frames, then silence";
    EXPECT_EQ(kit.Listen(100), 0);
    // The sound has run out but still holds its slot; this call is what frees it.
    DestroyFinishedWaveSounds();
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kStopped}, {0, kDeleted}}));
    EXPECT_EQ(GetWaveSound(0), nullptr);
}

TEST_F(WaveSoundsTest, SameFileGivesTheLoadedSoundRestartedAndUnchanged)
{
    const int32_t h = Create(tone, 1);
    kit.Listen(800);
    WaveSoundKit::Take();
    // Looped and page-owned are asked for, but the loaded sound keeps its own settings.
    EXPECT_EQ(CreateWaveSound(tone.c_str(), 1, 1, 0, 1, nullptr, 0, 0, 0), h);
    // A single started event: reusing the loaded sound sends neither a created nor a stopped one.
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kStarted}}));
    EXPECT_EQ(Sound(h).IsLooped(), 0u);
    EXPECT_EQ(g_aWaveSounds.At(0)->pageOwned, 0u);
    // From the start again: 800 more frames still sound.
    EXPECT_EQ(kit.Listen(800), 8000);
    // 800 frames before the restart and 800 after it exceed the tone's 1000, so a sound that had
    // carried on would be finished by now.
    uint32_t finished = 1;
    Sound(h).PollStatus(&finished);
    EXPECT_EQ(finished, 0u);
    // The path is compared without regard to case.
    EXPECT_EQ(Create("d:\\vivtime\\SOUNDS\\Tone.wav"), h);
}

TEST_F(WaveSoundsTest, SecondCopySharesTheSamplesAndMixesAtItsOwnVolume)
{
    const int32_t first = Create(tone);
    // The file changes on disc: a copy made by duplicating keeps the first one's samples.
    WaveSoundKit::Write(tone, kit.Tone(1000, 2000));
    const int32_t second = Create(tone, 0, 0, /*secondCopy=*/1, 0, /*volume=*/-600);
    ASSERT_EQ(second, 1);
    EXPECT_NE(first, second);
    Sound(second).Play(1);
    // Volumes are in hundredths of a decibel: -600 is a factor of 10^(-6/20) = 0.501, so about
    // 4008 is expected, give or take 10.
    EXPECT_NEAR(kit.Listen(200), 8000 * 0.501, 10);  // -6 dB of the first copy's level
    // Stopped first, so that the next level is that of the first copy alone and not of the two
    // mixed.
    Sound(second).Stop();
    Sound(first).Play(1);
    EXPECT_EQ(kit.Listen(200), 8000);
    EXPECT_EQ(Sound(first).Volume(), 0);
    EXPECT_EQ(Sound(second).Volume(), -600);
}

TEST_F(WaveSoundsTest, FullTableReportsEverySoundThenEvictsAnUnlockedStoppedOne)
{
    // Fills all 40 slots so that none can be given up: 0 to 19 are stopped but locked, 20 to 39
    // unlocked but playing. Second copies are asked for because the same path would otherwise
    // return slot 0 each time.
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        const bool locked = i < 20;
        const int32_t h = Create(tone, /*playNow=*/locked ? 0 : 1, /*looped=*/1, 1);
        ASSERT_EQ(h, static_cast<int32_t>(i));
        if (locked) {
            ASSERT_NE(LockWaveSound(i), nullptr);
        }
    }
    // A different path, so that the request needs a slot of its own instead of matching a loaded
    // sound.
    const std::string other = WaveSoundKit::Write("D:\\VIVTIME\\other.wav", kit.Tone(10));
    WaveSoundKit::Take();
    EXPECT_EQ(Create(other), kNoMediaHandle);
    EXPECT_EQ(CountInLog("Too many sounds playing and/or locked at the same time; can't play a "
                         "new one.  The maximum number of sounds is 40; see Talbrin if you need "
                         "to raise this limit."),
              1u);
    EXPECT_EQ(CountInLog("Wave sound: 'D:\\VIVTIME\\sounds\\tone.wav'  playing="), 40u);
    // The half that was started; the 20 locked sounds were never played.
    EXPECT_EQ(CountInLog("playing=1  played count=0  frequency=0  pan=0  volume=0  looped=1"), 20u);

    // Slot 25 is from the playing half and was never locked, so once stopped it is the one sound
    // that may be evicted.
    Sound(25).Stop();
    WaveSoundKit::Take();
    EXPECT_EQ(Create(other), 25);
    // The old sound's deleted event comes before the new one's created event. Both carry handle
    // 25, so a listener could not tell them apart in the other order.
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{25, kDeleted}, {25, kCreated}}));
    EXPECT_STREQ(Sound(25).Path(), "D:\\VIVTIME\\other.wav");
}

TEST_F(WaveSoundsTest, ReleaseInsideTheStoppedNotificationWaitsForTheNextCleanUp)
{
    const int32_t h = Create(tone, 1);
    LockWaveSound(0);
    WaveSoundKit::reaction = [](uint32_t cookie, uint32_t event) {
        // The hook runs for other events as well, the deleted one below among them, when there is
        // nothing left to unlock.
        if (event != kStopped) return;
        // The lock has to go first, since a locked slot refuses to be destroyed.
        EXPECT_EQ(UnlockWaveSound(GetWaveSound(cookie), nullptr), 1u);
        EXPECT_EQ(DestroyWaveSound(cookie), 1u);
        EXPECT_NE(GetWaveSound(cookie), nullptr) << "not freed under the notification";
    };
    WaveSoundKit::Take();
    EXPECT_EQ(Sound(h).Stop(), 1u);
    // The destroy call reported success, but the deleted event is held back until the sound is
    // really freed.
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kStopped}}));
    EXPECT_TRUE(Sound(h).Notifier().DeletionPending());
    EXPECT_EQ(Sound(h).Play(1), 0u) << "a sound on its way out does not play again";
    // By now no notification is running on the sound, so the pending deletion can be carried out.
    DestroyFinishedWaveSounds();
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kDeleted}}));
    EXPECT_EQ(GetWaveSound(0), nullptr);
}

TEST_F(WaveSoundsTest, WholesaleFreeInsideTheStoppedNotificationEmptiesTheSlotAtOnce)
{
    const int32_t h = Create(tone, 1);
    LockWaveSound(0);
    // Taken beforehand, because the slot is already empty when the notification returns.
    WaveSound* sound = &Sound(h);
    WaveSoundKit::reaction = [](uint32_t cookie, uint32_t event) {
        if (event != kStopped) return;
        DestroyAllWaveSounds();  // a game loaded from inside the notification
        EXPECT_EQ(GetWaveSound(cookie), nullptr);
    };
    WaveSoundKit::Take();
    sound->Stop();  // the sound is still alive under this call when the notification returns
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kStopped}, {0, kDeleted}}));
    // Unlike a single destroy call, the wholesale one empties the slot at once, locked or not. The
    // object itself is kept in a list aside, because its `Stop` is still running.
    EXPECT_EQ(g_aWaveSounds.SetAsideCount(), 1u);
    DestroyFinishedWaveSounds();
    EXPECT_EQ(g_aWaveSounds.SetAsideCount(), 0u);
    // Freeing the object set aside sends nothing more; its deleted event went out when the slot
    // was emptied.
    EXPECT_TRUE(WaveSoundKit::Take().empty());
}

TEST_F(WaveSoundsTest, LostBuffersPlayAgainAfterRestoring)
{
    const int32_t first = Create(tone, 1, /*looped=*/1);
    // A duplicate that has not been started, to see what restoring does to a sound that is not
    // playing.
    const int32_t copy = Create(tone, 0, 0, /*secondCopy=*/1);
    kit.Listen(300);
    kit.device.Mixer().LoseAllBuffers();
    EXPECT_EQ(kit.Listen(100), 0);
    // A lost buffer makes no sound, and this call must not take that for the end of the sound.
    DestroyFinishedWaveSounds();
    EXPECT_NE(GetWaveSound(first), nullptr) << "a lost buffer has not run to its end";
    WaveSoundKit::Take();

    RestoreAllWaveSounds();
    // Only the playing sound is stopped and started again; the idle copy in slot 1 is restored
    // without a notification.
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kStopped}, {0, kStarted}}));
    EXPECT_EQ(kit.Listen(100), 8000);
    // Silenced, so that the level heard next can come only from the copy.
    Sound(first).Stop();
    Sound(copy).Play(1);
    EXPECT_EQ(kit.Listen(100), 8000) << "the duplicate's shared samples are back too";

    // While the engine is not active nothing is restored.
    g_TimeBasedLinks.appActive = [] { return false; };
    kit.device.Mixer().LoseAllBuffers();
    WaveSoundKit::Take();
    RestoreAllWaveSounds();
    // Puts the default links back before the last check, so that the inactive answer does not stay
    // behind.
    g_TimeBasedLinks = TCTimeBasedLinks{};
    EXPECT_TRUE(WaveSoundKit::Take().empty());
}

TEST_F(WaveSoundsTest, RestoreThatFailsFreesEvenALockedSound)
{
    const int32_t h = Create(tone, 1, 1);
    // A lock holds off a single destroy call and the freeing of page-owned sounds, but not the
    // freeing that follows a failed restore.
    LockWaveSound(h);
    std::string host;
    // The standard library needs the host's path, not the engine's drive path.
    ASSERT_TRUE(plat::ResolvePath(tone, host));
    // Restoring reads the samples from the file again, so without it the lost buffer cannot be
    // refilled.
    std::filesystem::remove(host);
    kit.device.Mixer().LoseAllBuffers();
    WaveSoundKit::Take();
    RestoreAllWaveSounds();
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kStopped}, {0, kDeleted}}));
    EXPECT_EQ(GetWaveSound(h), nullptr);
    EXPECT_EQ(CountInLog("Failed to open file 'D:\\VIVTIME\\sounds\\tone.wav'."), 1u);
}

TEST_F(WaveSoundsTest, SettersKeepTheOldValueWhenTheBufferRefuses)
{
    const int32_t h = Create(tone, 1);
    WaveSound& s = Sound(h);
    EXPECT_EQ(s.SetPan(-2000), 1u);
    // Pans go from -10000 to 10000. A value just outside is refused, and the last accepted one is
    // still reported.
    EXPECT_EQ(s.SetPan(10001), 0u);
    EXPECT_EQ(s.Pan(), -2000);
    // Volumes only attenuate: 0 is the loudest and -10000 is silence, so a positive value is
    // refused.
    EXPECT_EQ(s.SetVolume(1), 0u);
    EXPECT_EQ(s.SetVolume(-10000), 1u);
    EXPECT_EQ(s.Volume(), -10000);
    EXPECT_EQ(kit.Listen(10), 0);
    // 100 is the lowest rate a DirectSound buffer takes.
    EXPECT_EQ(s.SetFrequency(99), 0u);
    EXPECT_EQ(s.SetFrequency(44100), 1u);
    EXPECT_EQ(s.Frequency(), 44100u);

    // Looping switched on while it plays: no notification, and it carries on past its end.
    s.SetVolume(0);
    // 0 is DirectSound's value for the sound's original rate; it undoes the 44100 set above.
    s.SetFrequency(0);
    WaveSoundKit::Take();
    // Any value but 0 switches looping on, and it reads back as 1.
    EXPECT_EQ(s.SetLooped(7), 1u);
    EXPECT_EQ(s.IsLooped(), 1u);
    EXPECT_TRUE(WaveSoundKit::Take().empty());
    // Three times the tone's length, so anything still heard afterwards comes from looping.
    kit.Listen(3000);
    EXPECT_EQ(kit.Listen(100), 8000);
}

TEST_F(WaveSoundsTest, PausedSoundsHoldTheirPlaceWithoutNotifications)
{
    const int32_t h = Create(tone, 1);
    kit.Listen(600);
    WaveSoundKit::Take();
    PauseAllWaveSounds();
    // Longer than the 400 frames that were left: a sound that kept running unheard would reach its
    // end here.
    EXPECT_EQ(kit.Listen(1000), 0);
    DestroyFinishedWaveSounds();
    // A paused sound still counts as playing, and that keeps the clean-up from freeing it.
    EXPECT_EQ(Sound(h).IsPlaying(), 1u);
    EXPECT_EQ(Sound(h).PlayedCount(), 0u);
    ResumeAllWaveSounds();
    // 300 of the remaining 400 frames, which shows that it went on from where it was paused.
    EXPECT_EQ(kit.Listen(300), 8000) << "the rest of the sound";
    EXPECT_TRUE(WaveSoundKit::Take().empty());
}

TEST_F(WaveSoundsTest, PageOwnedSoundsGoWithThePageUnlessLocked)
{
    // All three are separate copies of one file and differ only in ownership and lock, so those
    // two alone decide which of them goes.
    const int32_t owned = Create(tone, 0, 0, 1, /*pageOwned=*/1);
    const int32_t lockedOwned = Create(tone, 0, 0, 1, 1);
    const int32_t kept = Create(tone, 0, 0, 1, 0);
    LockWaveSound(lockedOwned);
    WaveSoundKit::Take();
    DestroyPageWaveSounds();
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kDeleted}}));
    EXPECT_EQ(GetWaveSound(owned), nullptr);
    EXPECT_NE(GetWaveSound(lockedOwned), nullptr);
    EXPECT_NE(GetWaveSound(kept), nullptr);

    // A locked slot refuses DestroyWaveSound; handles outside 0..39 are no sound.
    EXPECT_EQ(DestroyWaveSound(lockedOwned), 0u);
    // 40 is one past the last slot, and 0xFFFFFFFF is -1 as an unsigned handle.
    EXPECT_EQ(DestroyWaveSound(40), 0u);
    EXPECT_EQ(DestroyWaveSound(0xFFFFFFFF), 0u);
    EXPECT_EQ(DestroyWaveSound(owned), 1u) << "an empty slot";
    EXPECT_EQ(LockWaveSound(40), nullptr);

    uint32_t loaded = 0, playing = 0;
    Sound(kept).Play(1);
    CountWaveSounds(&loaded, &playing);
    // The locked page sound and the kept one are left, and only the latter has been started.
    EXPECT_EQ(loaded, 2u);
    EXPECT_EQ(playing, 1u);
}

TEST_F(WaveSoundsTest, WithoutOutputEveryCreationFailsSilently)
{
    g_pSoundDevice = nullptr;
    EXPECT_EQ(Create(tone, 1), kNoMediaHandle);
    // Even a missing file goes unreported while there is no device.
    EXPECT_EQ(Create("D:\\VIVTIME\\missing.wav"), kNoMediaHandle);
    EXPECT_EQ(ReadLog(), "");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(WaveSoundKit::Take().empty());
    // With the device back, the same path is logged as missing, so the silence before was due to
    // the device alone.
    g_pSoundDevice = &kit.device;
    EXPECT_EQ(Create("D:\\VIVTIME\\missing.wav"), kNoMediaHandle);
    EXPECT_EQ(CountInLog("Wave sound file D:\\VIVTIME\\missing.wav does not exist."), 1u);
}

TEST(PlacedSoundPanTest, FollowsTheViewAroundTheCylinder)
{
    struct Case {
        uint32_t x, width, centre;
        int32_t view, pan;
    };
    // The pan grows to 1400 a quarter page to the right, falls back to 0 half a page round, and is
    // mirrored on the left. For x = 1280 the offset from the centre is 960, which is 320 past the
    // quarter of 640, so 1400 * 320 / 640 = 700. For x = 2559 it is 321 to the left across the
    // seam: 1400 * 321 / 640 = 702.2, cut to -702. On a page 3 wide the quarter is 0 in whole
    // numbers and cannot be divided by, so the pan is 0.
    const Case cases[] = {
        {320, 2560, 320, 0, 0},      // straight ahead
        {960, 2560, 320, 0, 1400},   // a quarter page to the right
        {2559, 2560, 320, 0, -702},  // to the left across the seam
        {1600, 2560, 320, 0, 0},     // straight behind
        {1280, 2560, 320, 0, 1400 * 320 / 640},
        {960, 2560, 320, 640, 0},  // the view turned to it
        {312, 2560, 312, 0, 0},    // a panorama's own centre offset
        {1601, 2562, 320, 0, 0},   // half a page of 2562 away: q = 640, e = 1281
        {2, 3, 0, 0, 0},           // no quarter page at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacedSoundPan(c.x, c.width, c.centre, c.view), c.pan)
            << c.x << " on " << c.width << " from " << c.view;
    }
}

TEST_F(WaveSoundsTest, PlacingNeedsAWrapPageAndReducesXOntoIt)
{
    const int32_t h = Create(tone);
    WaveSound& s = Sound(h);
    s.SetPan(300);
    EXPECT_EQ(s.SetPanFromX(1, 960), 0u) << "no wrap-around page";
    // Static so that the lambda, which captures nothing, can read it.
    static int32_t scroll = 0;
    g_WaveSoundLinks.mainWrapPage = [](uint32_t* width, uint32_t* centre, int32_t* x) {
        *width = 2560;
        *centre = 320;
        *x = scroll;
        return true;
    };
    // One page width brings the position into range: -1600 + 2560 = 960, which is 640, a quarter
    // page, right of the centre at 320.
    EXPECT_EQ(s.SetPanFromX(1, -1600), 1u);
    EXPECT_EQ(s.PagePosition(), 960u);
    EXPECT_EQ(s.Pan(), 1400);
    // The view's position comes in as the argument: 960 - 640 - 320 = 0, straight ahead.
    UpdateAllWaveSoundPans(640);
    EXPECT_EQ(s.Pan(), 0);
    // Starts off 0, so that a read that wrote nothing would show. Asking the buffer proves that
    // the pan reached the mixer and not only the sound's own field.
    int32_t bufferPan = 1;
    s.Buffer()->GetPan(bufferPan);
    EXPECT_EQ(bufferPan, 0);
    ResetWaveSoundPositions();
    // With the view back at 0, a sound still placed would return to 1400.
    UpdateAllWaveSoundPans(0);
    EXPECT_EQ(s.Pan(), 0) << "no longer placed: the pan stays";
    EXPECT_EQ(s.SetPanFromX(0, 0), 1u);
}

TEST_F(WaveSoundsTest, DamagedFilesAreRefusedWithTheirLineAndLeaveNoSound)
{
    // Each expected line starts at the quote that closes the path or stops at the one that opens
    // it, so no file name has to be built in.
    const std::string invalid = "' is not a valid Wave file.";
    const std::string compressed = "' is a compressed (i.e. non-PCM) Wave file.";
    const std::string noBuffer =
        "Failed to create DirectSound buffer to hold the data from Wave file '";
    auto format = [](uint16_t tag, uint16_t channels, uint16_t bits, uint32_t rate, uint16_t align,
                     uint32_t size) {
        plat::ByteWriter w;
        w.WriteU16(tag);
        w.WriteU16(channels);
        w.WriteU32(rate);
        w.WriteU32(rate * align);
        w.WriteU16(align);
        w.WriteU16(bits);
        std::vector<uint8_t> bytes = w.Take();
        // The fields above take 16 bytes. A smaller size cuts the chunk short in the middle of
        // them, and a larger one fills it up with zeros.
        bytes.resize(size);
        return bytes;
    };
    auto riff = [](const char* form, uint32_t riffSize, const std::vector<uint8_t>& fmt,
                   bool withData, uint32_t junkClaim = 0) {
        plat::ByteWriter w;
        w.WriteBytes("RIFF", 4);
        w.WriteU32(0);
        w.WriteBytes(form, 4);
        if (junkClaim != 0) {
            w.WriteBytes("junk", 4);
            w.WriteU32(junkClaim);
            // Only four bytes follow, whatever size was claimed, so a claim of 5000 points far
            // beyond the end of the file.
            w.WriteZeros(4);
        }
        w.WriteBytes("fmt ", 4);
        w.WriteU32(static_cast<uint32_t>(fmt.size()));
        w.WriteBytes(fmt.data(), fmt.size());
        // Chunks are padded to an even length without counting the pad byte, which matters for the
        // 13-byte format.
        if (fmt.size() & 1) w.WriteU8(0);
        if (withData) {
            w.WriteBytes("data", 4);
            w.WriteU32(8);
            w.WriteZeros(8);
        }
        // The size leaves out its own field and the four letters before it. A plain PCM file here
        // has 12 + 24 + 16 = 52 bytes and states 44.
        w.PatchU32(4, riffSize != 0xFFFFFFFF ? riffSize : static_cast<uint32_t>(w.Position() - 8));
        return w.Take();
    };
    // Mono, 16 bits, two bytes a frame: a sound format for the cases that damage something else.
    const auto pcm = format(1, 1, 16, 22050, 2, 16);
    constexpr uint32_t kOwnSize = 0xFFFFFFFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string line;
    };
    // The expected line tells how far a file got: its structure, then the PCM tag, then the
    // mixer's buffer. 14 bytes end just before the bits per sample, which a PCM format needs; with
    // the ADPCM tag the same length gets through and is refused as compressed. Among the buffer
    // cases, three channels come with a matching block size of 6, so the channel count alone is
    // wrong, while a block size of 4 contradicts mono 16-bit, where it must be 2.
    const Case cases[] = {
        {"no WAVE", riff("AVI ", kOwnSize, pcm, true), invalid},
        {"RIFF size 0", riff("WAVE", 0, pcm, true), invalid},
        {"RIFF size 3", riff("WAVE", 3, pcm, true), invalid},
        {"a chunk past the end", riff("WAVE", kOwnSize, pcm, true, 5000), invalid},
        {"fmt of 13", riff("WAVE", kOwnSize, format(1, 1, 16, 22050, 2, 13), true), invalid},
        {"PCM fmt of 14", riff("WAVE", kOwnSize, format(1, 1, 16, 22050, 2, 14), true), invalid},
        {"no data", riff("WAVE", kOwnSize, pcm, false), invalid},
        {"just RIFF", {'R', 'I', 'F', 'F', 4, 0}, invalid},
        {"empty", {}, invalid},
        {"ADPCM", riff("WAVE", kOwnSize, format(2, 1, 4, 22050, 256, 20), true), compressed},
        {"ADPCM fmt of 14", riff("WAVE", kOwnSize, format(2, 1, 4, 22050, 256, 14), true),
         compressed},
        {"3 channels", riff("WAVE", kOwnSize, format(1, 3, 16, 22050, 6, 16), true), noBuffer},
        {"12 bits", riff("WAVE", kOwnSize, format(1, 1, 12, 22050, 2, 16), true), noBuffer},
        {"rate 0", riff("WAVE", kOwnSize, format(1, 1, 16, 0, 2, 16), true), noBuffer},
        {"block align 4", riff("WAVE", kOwnSize, format(1, 1, 16, 22050, 4, 16), true), noBuffer},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case, so that no file is mistaken for an earlier one.
        const std::string path = "D:\\VIVTIME\\bad" + std::to_string(n++) + ".wav";
        WaveSoundKit::Write(path, c.bytes);
        ClearLog();
        EXPECT_EQ(Create(path), kNoMediaHandle) << c.what;
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << c.what << "\n" << ReadLog();
        EXPECT_EQ(GetWaveSound(0), nullptr) << c.what;
    }
    // The log is cleared before each case, so this looks at the last one alone, the wrong block
    // size.
    EXPECT_EQ(CountInLog("DS error = 100"), 1u) << "the mixer's bad-format code";
    // Nothing was taken during the loop, so this covers all the cases together.
    EXPECT_TRUE(WaveSoundKit::Take().empty()) << "sounds that never loaded send nothing";
}
