// The wave sound player's places in the engine: the PLAYWAVE verb, page changes, the view's
// scrolling, activation, the idle tick and the main window's destruction.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/dispatcher.h"
#include "engine/link/control_program.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_records.h"
#include "engine/window/idle_tick.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/window.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tests/support/wave_kit.h"

namespace {

// Reaches the wave player through the engine's own entry points, such as a dispatched action, a
// shown page or a window message, and then looks at the sound slots, at what the mixer puts out
// and at the notifications sent. The fixture writes two sounds and opens a window; a test then
// shows a page, because an action names its sound by an index into that page's file list. Recorded
// notifications pile up until they are taken, so tests empty the record just before the step they
// judge.
constexpr uint32_t kSlotShutdown = 1;

class WaveSeamsTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        UseLog("C:\\engine.log");
        ASSERT_FALSE(WaveSoundKit::Write("D:\\VIVTIME\\chime.wav", kit.Tone(1000)).empty());
        ASSERT_FALSE(WaveSoundKit::Write("D:\\VIVTIME\\loop.wav", kit.Tone(500, 3000)).empty());
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        InstallActionLinks();
    }

    // A book-sized page whose file list names the two sounds.
    static pubwriter::Page SoundPage(const char* name)
    {
        // The order matters: file 0 is the chime and file 1 the loop wherever a test calls
        // `PlayWave`.
        pubwriter::Page page = ColumnPage(name, 640, 368);
        page.fileNames = {"chime.wav", "loop.wav"};
        return page;
    }
    // Verb 4 from the main page: file `file`, flags `flags`.
    static bool PlayWave(uint32_t file, uint32_t flags)
    {
        ActionRecord record;
        record.sourceWindow = -1;
        record.action.verb = kVerbPlayWave;
        record.action.p[0] = file;
        record.action.p[1] = flags;
        return Dispatcher(record);
    }
    static int32_t Occupied()
    {
        // Counts the loaded sounds, playing or not; the playing count is not asked for.
        uint32_t loaded = 0;
        CountWaveSounds(&loaded, nullptr);
        return static_cast<int32_t>(loaded);
    }

    WaveSoundKit kit;
};

}  // namespace

TEST_F(WaveSeamsTest, PlayWaveFlagsChooseASecondCopyOrTheLoadedSound)
{
    // The chime is 1000 frames long. Had the last call not restarted it, the two stretches of 800
    // frames would have taken it past its end.
    ASSERT_TRUE(ShowPage(SoundPage("hall")));
    EXPECT_TRUE(PlayWave(0, 0));
    kit.Listen(800);
    // Bit 2 and bit 1: a second copy beside the one playing, looped.
    EXPECT_TRUE(PlayWave(0, 6));
    ASSERT_NE(GetWaveSound(1), nullptr);
    EXPECT_EQ(GetWaveSound(1)->IsLooped(), 1u);
    EXPECT_EQ(GetWaveSound(1)->IsPlaying(), 1u);
    // Bit 1 alone: the loaded sound is restarted (the first one found), not made again.
    EXPECT_TRUE(PlayWave(0, 2));
    EXPECT_EQ(Occupied(), 2);
    EXPECT_EQ(GetWaveSound(0)->IsLooped(), 0u);
    kit.Listen(800);
    // Starts at 1, so a poll that wrote nothing would fail the check below.
    uint32_t finished = 1;
    GetWaveSound(0)->PollStatus(&finished);
    EXPECT_EQ(finished, 0u) << "restarted 800 frames ago, so 200 more to go";
}

TEST_F(WaveSeamsTest, ANewPageFreesItsPageOwnedSoundWhileAnotherPlaysOn)
{
    ASSERT_TRUE(ShowPage(SoundPage("garden")));
    // Flags 3 are bit 0, which ties the sound to the page, and bit 1, which loops it. Being first,
    // it takes slot 0 and the chime slot 1.
    EXPECT_TRUE(PlayWave(1, 3));  // the page's own loop
    EXPECT_TRUE(PlayWave(0, 0));  // a chime that carries on
    ASSERT_EQ(Occupied(), 2);
    ASSERT_TRUE(ShowPage(SoundPage("home")));
    EXPECT_EQ(GetWaveSound(0), nullptr);
    ASSERT_NE(GetWaveSound(1), nullptr);
    EXPECT_EQ(GetWaveSound(1)->IsPlaying(), 1u);
    EXPECT_EQ(kit.Listen(100), 8000);
}

TEST_F(WaveSeamsTest, PlacedSoundFollowsTheViewAndLeavesItWithThePage)
{
    ASSERT_TRUE(ShowPage(ColumnPage("wrap", 2560, 368, kPageWrapAround)));
    const int32_t h =
        CreateWaveSound("D:\\VIVTIME\\chime.wav", 1, 1, 0, 0, WaveSoundKit::Notify, 0, 0, 0);
    // The sound is created without page ownership, so this reference outlives the second page
    // shown below.
    WaveSound& sound = *GetWaveSound(static_cast<uint32_t>(h));
    ASSERT_EQ(sound.SetPanFromX(1, 960), 1u);
    // Straight ahead is 320, half the 640-wide view. 960 lies 640 to the right of it, a quarter of
    // the 2560-wide page, where the pan is 1400.
    EXPECT_EQ(sound.Pan(), 1400);
    // One update at this velocity moves the view by 640, so straight ahead becomes 640 + 320 =
    // 960, where the sound was placed.
    wnd->SetScrollVelocity(640, 0);
    wnd->UpdateView(1, false);
    int32_t x = 0, y = 0;
    wnd->GetScrollPosition(&x, &y);
    ASSERT_EQ(x, 640);
    EXPECT_EQ(sound.Pan(), 0) << "now straight ahead";

    // A 360-degree panorama counts straight ahead where its projection puts it.
    ASSERT_TRUE(ShowPage(ColumnPage("pano", 2560, 1024, kPageWrapAround)));
    EXPECT_EQ(sound.IsPlaced(), 0u) << "a new page unplaces every sound";
    ASSERT_EQ(sound.SetPanFromX(1, 312), 1u);
    EXPECT_EQ(sound.CentreOffset(), 312u);
    EXPECT_EQ(sound.Pan(), 0);
}

TEST_F(WaveSeamsTest, ActivationRestoresLostBuffersAndTheIdleTickFreesFinishedSounds)
{
    ASSERT_TRUE(ShowPage(SoundPage("hall")));
    const int32_t looped =
        CreateWaveSound("D:\\VIVTIME\\loop.wav", 1, 1, 0, 0, WaveSoundKit::Notify, 0, 0, 0);
    const int32_t once =
        CreateWaveSound("D:\\VIVTIME\\chime.wav", 1, 0, 0, 0, WaveSoundKit::Notify, 0, 0, 0);
    kit.device.Mixer().LoseAllBuffers();
    plat::SendMessage(wnd->Handle(), plat::WM_ACTIVATEAPP, 0, 0);
    // Drops whatever the deactivation sent, so that the next take holds the reactivation's
    // notifications alone.
    WaveSoundKit::Take();
    plat::SendMessage(wnd->Handle(), plat::WM_ACTIVATEAPP, 1, 0);
    const std::vector<MediaNote> restored = WaveSoundKit::Take();
    // Sounds are restored in slot order, each one told that it stopped before it is told that it
    // started.
    EXPECT_EQ(restored,
              (std::vector<MediaNote>{{static_cast<uint32_t>(looped), kMediaEventStopped},
                                      {static_cast<uint32_t>(looped), kMediaEventStarted},
                                      {static_cast<uint32_t>(once), kMediaEventStopped},
                                      {static_cast<uint32_t>(once), kMediaEventStarted}}));
    // Twice the chime's 1000 frames: it has ended by now, while the looped sound goes on.
    kit.Listen(2000);
    EngineOnIdle(0);
    EngineOnIdle(1);
    EXPECT_EQ(GetWaveSound(static_cast<uint32_t>(once)), nullptr) << "ran to its end: freed";
    EXPECT_NE(GetWaveSound(static_cast<uint32_t>(looped)), nullptr);
}

TEST_F(WaveSeamsTest, ClosingTheWindowFreesEverySoundBeforeTheShutDownEvent)
{
    ASSERT_NE(StartProbe(), nullptr);
    ASSERT_TRUE(ShowPage(SoundPage("hall")));
    // Static because the lambda below captures nothing. Each entry is the number of events the
    // probe had received when a notification came, so 0 means that the shut-down event was still
    // to come.
    static std::vector<size_t> eventsSeen;
    static ProbeState* s_probe;
    eventsSeen.clear();
    s_probe = probe;
    WaveSoundKit::reaction = [](uint32_t, uint32_t) {
        eventsSeen.push_back(s_probe->events.size());
    };
    // Second copies, since the same path would otherwise give back the loaded sound. Each is
    // locked as well, to show that closing the window does not spare locked sounds.
    for (int i = 0; i < 3; ++i) {
        const int32_t h =
            CreateWaveSound("D:\\VIVTIME\\loop.wav", 1, 1, 1, 0, WaveSoundKit::Notify, 0, 0, 0);
        ASSERT_NE(LockWaveSound(static_cast<uint32_t>(h)), nullptr);
    }
    WaveSoundKit::Take();
    // Creating the sounds sent notifications too; the record starts again here so that it covers
    // the closing alone.
    eventsSeen.clear();
    probe->events.clear();
    plat::SendMessage(wnd->Handle(), plat::WM_CLOSE, 0, 0);
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(WaveSoundKit::Take().size(), 6u) << "stopped and deleted, each of the three";
    const std::vector<uint32_t> slots = probe->Slots();
    ASSERT_EQ(slots, std::vector<uint32_t>{kSlotShutdown});
    for (size_t seen : eventsSeen) EXPECT_EQ(seen, 0u) << "a notification after the shut-down";
    // The hook is static and would otherwise still be set after this test, with its pointer to
    // this test's probe.
    WaveSoundKit::reaction = nullptr;
}

TEST_F(WaveSeamsTest, WithoutOutputPlayWaveIsSilentAndReportsNothing)
{
    ASSERT_TRUE(ShowPage(SoundPage("hall")));
    // With no device the action itself fails, yet it leaves neither a log line nor a message box
    // behind.
    g_pSoundDevice = nullptr;
    EXPECT_FALSE(PlayWave(0, 0));
    EXPECT_EQ(Occupied(), 0);
    EXPECT_EQ(ReadLog(), "");
    EXPECT_TRUE(boxes.shown.empty());
}
