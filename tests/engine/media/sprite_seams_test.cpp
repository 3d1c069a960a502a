// The sprite-animation control functions from the dispatcher, verb 11 from the main page and
// a popup, and the windows that take their animations with them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/actions/dispatcher.h"
#include "engine/actions/popups.h"
#include "engine/base/engine_settings.h"
#include "engine/control/sprite_handlers.h"
#include "engine/link/control_program.h"
#include "engine/media/wave_sounds.h"
#include "interface/control_codes.h"
#include "platform/ui/window.h"
#include "tests/engine/media/sprite_fixture.h"
#include "tests/support/wave_kit.h"

namespace {

// Drives animations through control-function blocks. Send passes the address of a block, and
// handlers write their answers into the same block, so fields such as handle change across a call.
class SpriteSeamsTest : public SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        InstallSpriteAnimationControlFunctions();
        // Bare names such as four.tan are looked up in this directory, where WriteTan puts its
        // files. The setting is global, so TearDown empties it again.
        std::strcpy(g_szTimeDirectory, "C:\\ANIMS");
    }
    void TearDown() override
    {
        g_szTimeDirectory[0] = '\0';
        SpriteFixture::TearDown();
    }
    ControlFunctionResult Send(uint32_t code, ControlFunctionBlock& b)
    {
        return g_ControlProgram.DispatchControlFunction(static_cast<int32_t>(code),
                                                        reinterpret_cast<intptr_t>(&b));
    }
    ControlFunctionBlock OpenBlock()
    {
        ControlFunctionBlock b{};
        b.window = -1;
        b.x = 10;
        b.y = 20;
        b.text = "four.tan";
        b.handle = 1;   // play mode
        b.value = 100;  // frame delay
        // The largest value asks for the whole width, since widths beyond the frame are cut to it.
        b.width = 0xFFFFFFFF;
        b.callback = Callback;
        return b;
    }
    ControlFunctionBlock HandleBlock(uint32_t handle)
    {
        ControlFunctionBlock b{};
        b.handle = handle;
        return b;
    }
};

TEST_F(SpriteSeamsTest, OpeningNeedsTheActiveApplicationAndAPathAndLocksTheSlot)
{
    ControlFunctionBlock b = OpenBlock();
    g_bAppActive = 0;
    EXPECT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultNotActive);
    // The flag is put back before the argument checks, since an inactive application would be
    // refused first with its own result.
    g_bAppActive = 1;
    b.text = nullptr;
    EXPECT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultInvalidArgument);
    b = OpenBlock();
    b.text = "none.tan";
    EXPECT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultFailed);
    b = OpenBlock();
    b.pointer = const_cast<char*>("");  // an empty sound path: no sound
    ASSERT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultSuccess);
    // The field went in as play mode 1 and comes back as slot 0. Opening also leaves a lock on the
    // slot, which is why the plain destroy on the next line answers 0.
    EXPECT_EQ(b.handle, 0u);
    EXPECT_EQ(DestroySpriteAnimation(0), 0u) << "the library holds it";
    ControlFunctionBlock s = HandleBlock(0);
    s.handle = 0;
    EXPECT_EQ(Send(kCfGetSpriteAnimationSoundHandle, s), kCfResultSuccess);
    EXPECT_EQ(s.handle, 0xFFFFFFFFu);
    // Slots run from 0 to 9, so 10 is the first number outside the table. 0xFFFFFFFF is the other
    // extreme, and is also what the sound query answers when there is no sound.
    ControlFunctionBlock none = HandleBlock(10);
    EXPECT_EQ(Send(kCfStopSpriteAnimation, none), kCfResultNoSpriteAnimation);
    none = HandleBlock(0xFFFFFFFF);
    EXPECT_EQ(Send(kCfGetSpriteAnimationSoundHandle, none), kCfResultNoSpriteAnimation);
}

TEST_F(SpriteSeamsTest, ASoundThatCannotBeHadLeavesTheAnimationWithoutIt)
{
    WaveSoundKit kit;
    // Three hundred characters are too many for a path to be resolved. The log line is matched by
    // its first letters alone.
    const std::string tooLong(300, 's');
    const struct {
        const char* what;
        const char* sound;
        const char* line;
    } cases[] = {
        {"a name too long to resolve", tooLong.c_str(), "Wave sound file ssss"},
        {"a missing file", "none.wav", "Wave sound file C:\\ANIMS\\none.wav does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLog();
        ControlFunctionBlock b = OpenBlock();
        b.pointer = const_cast<char*>(c.sound);
        // A sound that fails is logged but does not fail the opening: the animation gets its slot,
        // and its sound handle reads 0xFFFFFFFF.
        ASSERT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultSuccess);
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << ReadLog();
        ControlFunctionBlock s = HandleBlock(b.handle);
        EXPECT_EQ(Send(kCfGetSpriteAnimationSoundHandle, s), kCfResultSuccess);
        EXPECT_EQ(s.handle, 0xFFFFFFFFu);
        DestroyAllSpriteAnimations();
    }
}

TEST_F(SpriteSeamsTest, ClosingWithASecondLockAnswers17ThenTheLastUnlockFreesIt)
{
    ControlFunctionBlock b = OpenBlock();
    ASSERT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultSuccess);
    // Opening took the first lock and this is the second. The first close gives one back and
    // answers failure because the other remains; the second close gives up the last and frees the
    // slot.
    LockSpriteAnimation(b.handle);
    ControlFunctionBlock c = HandleBlock(b.handle);
    EXPECT_EQ(Send(kCfCloseSpriteAnimation, c), kCfResultFailed);
    EXPECT_NE(GetSpriteAnimation(b.handle), nullptr);
    EXPECT_EQ(Send(kCfCloseSpriteAnimation, c), kCfResultSuccess);
    EXPECT_EQ(GetSpriteAnimation(b.handle), nullptr);
}

TEST_F(SpriteSeamsTest, PlayingInTheForegroundRedrawsAndShowsTheFirstFrameAtOnce)
{
    ControlFunctionBlock b = OpenBlock();
    ASSERT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultSuccess);
    ControlFunctionBlock p = HandleBlock(b.handle);
    p.flag1 = 1;
    p.flag2 = 1;
    // No Step follows, so the frame found on the screen must have been drawn and presented inside
    // this call. The foreground number is back at -1 by the time it returns.
    EXPECT_EQ(Send(kCfPlaySpriteAnimation, p), kCfResultSuccess);
    EXPECT_EQ(Screen().Primary().PixelAt(10, kTop + 20), FrameColour(1));
    EXPECT_EQ(g_nForegroundSpriteAnimation, -1) << "for that pass only";
    ControlFunctionBlock q = HandleBlock(b.handle);
    EXPECT_EQ(Send(kCfIsSpriteAnimationPlaying, q), kCfResultSuccess);
    EXPECT_EQ(q.flag1, 1u);
    EXPECT_EQ(Send(kCfStopSpriteAnimation, q), kCfResultSuccess);
    EXPECT_EQ(Send(kCfIsSpriteAnimationPlaying, q), kCfResultSuccess);
    EXPECT_EQ(q.flag1, 0u);
    ControlFunctionBlock w = HandleBlock(b.handle);
    w.width = 3;
    EXPECT_EQ(Send(kCfSetSpriteAnimationVisibleWidth, w), kCfResultSuccess);
    EXPECT_EQ(GetSpriteAnimation(b.handle)->VisibleWidth(), 3u);
}

TEST_F(SpriteSeamsTest, TheStatisticsCountOnlyThroughAPointerAndLogEveryAnimation)
{
    ControlFunctionBlock b = OpenBlock();
    ASSERT_EQ(Send(kCfOpenSpriteAnimation, b), kCfResultSuccess);
    ControlFunctionBlock d{};
    d.flag1 = 1;
    EXPECT_EQ(Send(kCfDumpTimingStats, d), kCfResultSuccess);
    const std::string log = ReadLog();
    EXPECT_NE(log.find("**** Dumping time-based file stats, at "), std::string::npos);
    EXPECT_NE(log.find("Sprite anim: 'C:\\ANIMS\\four.tan'  playing=0  played count=0  looped=0  "
                       "frame start pos=10,20  frame delay=100ms"),
              std::string::npos);
    // The nines mark entries that have not been written, so the 1 and the 0 read below must come
    // from the call. The first dump passed no pointer and gave its result through the log alone.
    uint32_t counts[6] = {9, 9, 9, 9, 9, 9};
    d.flag1 = 0;
    d.pointer = counts;
    EXPECT_EQ(Send(kCfDumpTimingStats, d), kCfResultSuccess);
    EXPECT_EQ(counts[4], 1u);
    EXPECT_EQ(counts[5], 0u);
}

TEST_F(SpriteSeamsTest, VerbElevenPlaysInTheMainWindowAndInAPopupWhichTakesItWhenClosing)
{
    // Verb 11 from window `source`: file 0 at (x, y), mode 1, 100 ms, p6 as given.
    auto verb11 = [](int32_t source, int32_t x, int32_t y, uint32_t p6) {
        ActionRecord record;
        record.sourceWindow = source;
        record.action.verb = kVerbPlaySpriteAnim;
        // The coordinates travel as unsigned parameters, so a signed position is cast on the way
        // in.
        const uint32_t p[] = {0, static_cast<uint32_t>(x), static_cast<uint32_t>(y), 1, 100, p6};
        std::copy(std::begin(p), std::end(p), record.action.p);
        return Dispatcher(record);
    };
    EXPECT_TRUE(verb11(-1, 10, 20, 0));
    EXPECT_EQ(IsSpriteAnimationSlotPlaying(0), 1u);
    // x = 5000 lies far outside the 640 columns, so no animation is created and slot 1 stays empty
    // for the popup's animation below. The verb's answer therefore does not tell whether anything
    // plays.
    EXPECT_TRUE(verb11(-1, 5000, 20, 0)) << "the verb answers TRUE once its file resolved";
    EXPECT_EQ(GetSpriteAnimation(1), nullptr);

    ASSERT_TRUE(DisplayPopupPage(3, 4)) << ReadLog();
    EXPECT_TRUE(verb11(0, 2, 3, 0));
    ASSERT_NE(GetSpriteAnimation(1), nullptr);
    EXPECT_EQ(GetSpriteAnimation(1)->OwnerWindow(), 0);
    // p6 bit 0 plays it in the main window instead.
    EXPECT_TRUE(verb11(0, 2, 3, 1));
    ASSERT_NE(GetSpriteAnimation(2), nullptr);
    EXPECT_EQ(GetSpriteAnimation(2)->OwnerWindow(), -1);
    // Read just before the close, so that a present made to clear the popup's animation away would
    // show as a higher count.
    const uint64_t flips = Screen().FlipCount();
    ClosePopup(0);
    EXPECT_EQ(GetSpriteAnimation(1), nullptr);
    EXPECT_NE(GetSpriteAnimation(0), nullptr);
    EXPECT_NE(GetSpriteAnimation(2), nullptr);
    EXPECT_EQ(Screen().FlipCount(), flips) << "closing the popup does not tidy its animation";
}

TEST_F(SpriteSeamsTest, ClosingTheMainWindowLeavesNoSlot)
{
    ASSERT_GE(CreateSpriteAnimation(Request(path4), 1), 0);
    // The lock makes the case harder: closing the window has to empty the slot even though a
    // single destroy would be refused.
    LockSpriteAnimation(0);
    plat::SendMessage(wnd->Handle(), plat::WM_CLOSE, 0, 0);
    for (uint32_t i = 0; i < kSpriteAnimationSlots; ++i) EXPECT_EQ(GetSpriteAnimation(i), nullptr);
}

}  // namespace
