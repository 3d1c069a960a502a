// Control functions 20 to 25 and 39, sent by the probe game library from inside its idle event
// to the main window, with the silent device as the sound output.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/control/control_dispatch.h"
#include "engine/control/wave_sound_functions.h"
#include "engine/link/control_program.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_records.h"
#include "platform/ui/window.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tests/support/wave_kit.h"

namespace {

// Send compares the slot number that the probe passes to its hook with this value, so that a
// message goes out from the idle event alone.
constexpr uint32_t kSlotIdle = 17;

// Each test talks to the engine through Send, which raises an idle event and posts one control
// function from inside it. Load, SetProperty and Playing build the blocks for particular codes on
// top of it. Results are checked twice: by the code that comes back, and by the engine's own
// state, read through GetWaveSound, g_aWaveSounds and the notes that kit collects.
class WaveSoundFunctionsTest : public MainWndFixture {
protected:
    void SetUp() override
    {
        MainWndFixture::SetUp();
        UseLog("C:\\engine.log");
        ASSERT_FALSE(WaveSoundKit::Write("D:\\VIVTIME\\sounds\\tone.wav", kit.Tone(1000)).empty());
        // Send addresses its messages to g_hMainWindow, so the window has to exist before a test
        // sends anything.
        ASSERT_TRUE(CreateWindow(640, 368, 56));
        ASSERT_NE(StartProbe(), nullptr);
        InstallWaveSoundFunctions();
    }

    // The library's way: inside one of its events, a WM_APP message to the engine's window.
    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock& block)
    {
        // The hook below captures nothing, so the code, the block and the result travel through
        // statics. They are shared by all calls, which means Send must not be entered again from
        // within itself.
        static ControlFunctionResult result;
        static uint32_t s_code;
        static ControlFunctionBlock* s_block;
        // Preset on each call: if the idle event never reached the hook, the caller would see an
        // unknown code here and not the result left by the previous call.
        result = kCfResultUnknownCode;
        s_code = code;
        s_block = &block;
        probe->inside = [](uint32_t slot, EventFunctionTable*) {
            if (slot != kSlotIdle) return;
            result = static_cast<ControlFunctionResult>(
                plat::SendMessage(g_hMainWindow, WM_APP_CONTROL_FUNCTION, s_code,
                                  reinterpret_cast<intptr_t>(s_block)));
        };
        // SendMessage comes back only when the message has been handled, so the answer and any
        // fields written into the caller's block are in place when this returns.
        g_ControlProgram.OnIdleTick(0);
        // Without this a later event could run the hook again with s_block pointing at a block
        // that has gone out of scope.
        probe->inside = nullptr;
        return result;
    }
    // For codes that need a handle and at most one flag. The block is local, so whatever the
    // engine writes into it is lost; use the other overload to read an answer.
    ControlFunctionResult Send(uint32_t code, uint32_t handle, uint32_t flag1 = 0)
    {
        ControlFunctionBlock block{};
        block.handle = handle;
        block.flag1 = flag1;
        return Send(code, block);
    }
    // Code 20 for "sounds\tone.wav"; the handle, or -1 with the result in *result.
    int32_t Load(int32_t pan = 0, int32_t volume = 0, ControlFunctionResult* result = nullptr)
    {
        ControlFunctionBlock block{};
        block.text = "sounds\\tone.wav";
        block.callback = WaveSoundKit::Notify;
        block.pan = pan;
        block.volume = volume;
        // A filler no test expects: if a load reported success without storing a handle, Load
        // would return 57005 and not a believable 0.
        block.handle = 0xDEAD;
        const ControlFunctionResult r = Send(kCfLoadWaveSound, block);
        if (result != nullptr) *result = r;
        return r == kCfResultSuccess ? static_cast<int32_t>(block.handle) : -1;
    }
    ControlFunctionResult SetProperty(uint32_t handle, const char* name, uint32_t value)
    {
        ControlFunctionBlock block{};
        block.handle = handle;
        // Copies at most the size of the field and adds no terminator. Shorter names end in the
        // zeros of the cleared block, while a name as long as the field leaves no zero at all,
        // which one of the tests relies on.
        std::memcpy(block.property, name, strnlen(name, kCfPropertySize));
        block.value = value;
        return Send(kCfSetWaveSoundProperty, block);
    }
    uint32_t Playing(uint32_t handle)
    {
        ControlFunctionBlock block{};
        block.handle = handle;
        // Neither of the expected answers, so a 0 or 1 read back must have been written by the
        // call.
        block.flag1 = 99;
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(Send(kCfIsWaveSoundPlaying, block), kCfResultSuccess);
        return block.flag1;
    }

    WaveSoundKit kit;
};

}  // namespace

TEST_F(WaveSoundFunctionsTest, LoadPlayStopAskAndReleaseInOrder)
{
    const int32_t h = Load(-500, -300);
    ASSERT_EQ(h, 0);
    EXPECT_EQ(g_aWaveSounds.At(0)->lockCount, 1u) << "locked once for the library";
    EXPECT_EQ(GetWaveSound(0)->Pan(), -500);
    EXPECT_EQ(GetWaveSound(0)->Volume(), -300);
    EXPECT_EQ(Playing(0), 0u);
    EXPECT_EQ(Send(kCfPlayWaveSound, 0, /*rewind=*/1), kCfResultSuccess);
    EXPECT_EQ(Playing(0), 1u);
    EXPECT_EQ(Send(kCfStopWaveSound, 0), kCfResultSuccess);
    EXPECT_EQ(Playing(0), 0u);
    // A second load of the same file is a second copy with a slot and a lock of its own.
    EXPECT_EQ(Load(), 1);
    EXPECT_EQ(Send(kCfReleaseWaveSound, 0), kCfResultSuccess);
    EXPECT_EQ(GetWaveSound(0), nullptr);
    // The notes of both sounds come in one list in the order of the calls. Slot 1 is created
    // before slot 0 is deleted, which is why the second load could not reuse slot 0.
    EXPECT_EQ(WaveSoundKit::Take(), (std::vector<MediaNote>{{0, kMediaEventCreated},
                                                            {0, kMediaEventStarted},
                                                            {0, kMediaEventStopped},
                                                            {1, kMediaEventCreated},
                                                            {0, kMediaEventDeleted}}));
    EXPECT_EQ(Send(kCfPlayWaveSound, 0, 1), kCfResultNoWaveSound);

    // Locked twice, one release leaves it locked: 17, and the lock count falls by one.
    ASSERT_NE(LockWaveSound(1), nullptr);
    EXPECT_EQ(Send(kCfReleaseWaveSound, 1), kCfResultFailed);
    EXPECT_EQ(g_aWaveSounds.At(1)->lockCount, 1u);
    EXPECT_EQ(Send(kCfReleaseWaveSound, 1), kCfResultSuccess);
}

TEST_F(WaveSoundFunctionsTest, BadHandlesPathsAndPropertiesAreAnswered)
{
    for (uint32_t handle : {40u, 0xFFFFFFFFu, 3u}) {
        for (uint32_t code :
             {kCfPlayWaveSound, kCfStopWaveSound, kCfIsWaveSoundPlaying, kCfSetWaveSoundProperty,
              kCfReleaseWaveSound, kCfPositionSoundAtHotspot}) {
            // No sound is loaded and no page has been shown yet, and the property and hotspot
            // names are empty. The answer is still the missing sound, so the handle is checked
            // ahead of the other arguments.
            EXPECT_EQ(Send(code, handle, 1), kCfResultNoWaveSound) << code << " " << handle;
        }
    }
    ControlFunctionBlock noPath{};
    // The cleared block has a null path, which is an invalid argument; a path that names no file,
    // as in the next case, is a failure instead.
    EXPECT_EQ(Send(kCfLoadWaveSound, noPath), kCfResultInvalidArgument);
    ControlFunctionBlock missing{};
    missing.text = "sounds\\missing.wav";
    EXPECT_EQ(Send(kCfLoadWaveSound, missing), kCfResultFailed);

    const int32_t h = Load();
    ASSERT_EQ(h, 0);
    // Values travel as unsigned 32-bit numbers, so a negative pan is sent as its two's complement
    // and read back as -2000. The capitals show that case in the name doesn't matter.
    EXPECT_EQ(SetProperty(0, "PAN", static_cast<uint32_t>(-2000)), kCfResultSuccess);
    EXPECT_EQ(GetWaveSound(0)->Pan(), -2000);
    EXPECT_EQ(SetProperty(0, "pan", 20000), kCfResultFailed);
    EXPECT_EQ(GetWaveSound(0)->Pan(), -2000) << "a refused value keeps the old one";
    EXPECT_EQ(SetProperty(0, "Volume", 1), kCfResultFailed);
    EXPECT_EQ(SetProperty(0, "volume", static_cast<uint32_t>(-700)), kCfResultSuccess);
    EXPECT_EQ(GetWaveSound(0)->Volume(), -700);
    EXPECT_EQ(SetProperty(0, "frequency", 50), kCfResultFailed);
    EXPECT_EQ(SetProperty(0, "frequency", 11025), kCfResultSuccess);
    EXPECT_EQ(SetProperty(0, "loop", 5), kCfResultSuccess);
    // Any nonzero value would do as a flag, but the 5 is read back as exactly 1.
    EXPECT_EQ(GetWaveSound(0)->IsLooped(), 1u);
    EXPECT_EQ(SetProperty(0, "speed", 1), kCfResultUnknownProperty);
    // A name that fills its field without a terminator is read within the field only.
    EXPECT_EQ(SetProperty(0, "volumevolumev", 0), kCfResultUnknownProperty);
}

TEST_F(WaveSoundFunctionsTest, PositionAtHotspotCentreOrGivenX)
{
    // Four window widths of 640 make up the 2560 columns, so positions left of the view can be
    // reached by going round the seam.
    pubwriter::Page page = ColumnPage("wrap", 2560, 368, kPageWrapAround);
    pubwriter::Hotspot door;
    door.left = 900;
    door.right = 1021;
    door.bottom = 100;
    door.name = "door";
    page.hotspots.push_back(door);
    ASSERT_TRUE(ShowPage(page));
    const int32_t h = Load();
    ASSERT_EQ(h, 0);

    ControlFunctionBlock block{};
    block.handle = 0;
    block.flag1 = 1;
    std::strcpy(block.hotspot, "DOOR");
    EXPECT_EQ(Send(kCfPositionSoundAtHotspot, block), kCfResultSuccess);
    EXPECT_EQ(block.signedValue, 960) << "900 + 121 / 2";
    EXPECT_EQ(GetWaveSound(0)->IsPlaced(), 1u);
    // The two pans in this test fit one straight line around x = 320, the middle of a 640 wide
    // view. 960 lies 640 to the right and gives 1400, or 2.1875 per pixel. 2559 wraps to -1, which
    // is 321 to the left, and 321 x 2.1875 = 702.19, cut to -702.
    EXPECT_EQ(GetWaveSound(0)->Pan(), 1400);

    std::strcpy(block.hotspot, "window");
    // signedValue still holds the 960 written by the call before, yet it is not used as a
    // fallback: a name that is given has to be found.
    EXPECT_EQ(Send(kCfPositionSoundAtHotspot, block), kCfResultNoHotspot);

    // An empty hotspot name makes the call take x from signedValue. The handle is left at 0, which
    // is the loaded sound.
    ControlFunctionBlock atX{};
    atX.flag1 = 1;
    atX.signedValue = 2559;
    EXPECT_EQ(Send(kCfPositionSoundAtHotspot, atX), kCfResultSuccess);
    EXPECT_EQ(GetWaveSound(0)->Pan(), -702);

    // flag1 of 0 ends the placement, and needs neither a hotspot nor an x.
    ControlFunctionBlock off{};
    EXPECT_EQ(Send(kCfPositionSoundAtHotspot, off), kCfResultSuccess);
    EXPECT_EQ(GetWaveSound(0)->IsPlaced(), 0u);
    EXPECT_EQ(GetWaveSound(0)->Pan(), -702) << "the pan stays where it was";

    ASSERT_TRUE(ShowPage(ColumnPage("flat", 640, 368)));
    // The same block succeeded on the wrapping page, so the refusal comes from the page and not
    // from the arguments.
    EXPECT_EQ(Send(kCfPositionSoundAtHotspot, atX), kCfResultNotPanoramic);
}
