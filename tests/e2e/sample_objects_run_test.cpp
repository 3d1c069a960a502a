// The sample's carried objects and sprite animations end to end: TCEngineApp with the real
// game library, driven by posted input as the host would post it. The key is picked up,
// stashed, taken back from the bar and dropped, the lamp worn, the fig shown on the bar; the
// bird, the garden's butterfly and the note's star play.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/media/sprite_animations.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/window/main_wnd.h"
#include "platform/base/tick.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"

namespace {

class SampleObjectsRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        app.SetLockDirectory(LockDirectory());
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
        StartNewGame();
    }
    void TearDown() override
    {
        app.ExitInstance();
        SampleRunTest::TearDown();
    }

    // The centre of a hotspot of a sample page, on the screen.
    static plat::Point HotspotCentre(uint32_t page, const char* name, int32_t top)
    {
        static const std::vector<pubwriter::Page> pages = sample::SamplePages();
        for (const pubwriter::Hotspot& h : pages.at(page - 1).hotspots)
            if (h.name == name) return {(h.left + h.right) / 2, top + (h.top + h.bottom) / 2};
        ADD_FAILURE() << "no hotspot " << name;
        return {0, 0};
    }

    static void MoveTo(plat::Point p)
    {
        MoveMouseTo(p.x, p.y);
        plat::RunUntilIdle();
    }
    static void ClickAt(plat::Point p)
    {
        MoveTo(p);
        plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MakePointParam(p.x, p.y));
        plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(p.x, p.y));
        plat::RunUntilIdle();
    }
    static void Click(uint32_t page, const char* hotspot, int32_t top = sample::kLinesFromTop)
    {
        ClickAt(HotspotCentre(page, hotspot, top));
    }
    static void Press(uint32_t virtualKey)
    {
        plat::PostMessage(g_hMainWindow, plat::WM_KEYDOWN, virtualKey,
                          plat::MakeKeyData(1, 0, false, false, false));
        plat::RunUntilIdle();
    }
    static void Release(uint32_t virtualKey)
    {
        plat::PostMessage(g_hMainWindow, plat::WM_KEYUP, virtualKey,
                          plat::MakeKeyData(1, 0, false, true, true));
        plat::RunUntilIdle();
    }
    static void Key(uint32_t virtualKey)
    {
        Press(virtualKey);
        Release(virtualKey);
    }
    static void Wait(uint32_t ms)
    {
        // While animations play the idle tick always has more to do: a few steps a tick.
        for (uint32_t t = 0; t < ms; t += 50) {
            plat::AdvanceManualTick(50);
            plat::RunUntilIdle(50);
        }
    }

    static uint32_t Object(const char* name)
    {
        const int32_t n = g_GameObjects.FindObject(name);
        EXPECT_GE(n, 0) << name;
        return static_cast<uint32_t>(n);
    }
    static uint32_t State(uint32_t object) { return g_GameObjects.StateOf(object)->state; }
    static bool ClosePosted()
    {
        plat::Msg close;
        return plat::PeekMessage(&close, {0, plat::WM_CLOSE, plat::WM_CLOSE}, plat::PeekMode::Keep);
    }
    static uint32_t PlayingAnimations()
    {
        uint32_t open = 0;
        uint32_t playing = 0;
        CountSpriteAnimations(&open, &playing);
        return playing;
    }

    static plat::Point BarCentre()
    {
        return {sample::kBookWidth / 2, sample::kObjectsBarTop + sample::kObjectsBarHeight / 2};
    }
    static plat::Point ViewCentre()
    {
        return {sample::kBookWidth / 2, sample::kLinesFromTop + sample::kBookHeight / 2};
    }

    TCEngineApp app;
};

TEST_F(SampleObjectsRunTest, TheKeyIsPickedUpStashedTakenBackAndDropped)
{
    ASSERT_TRUE(g_ObjectsStatusBar.IsCreated());
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    EXPECT_EQ(bar.top, sample::kObjectsBarTop);
    EXPECT_EQ(bar.bottom, 480);
    Click(sample::kHomePage, "togarden");
    ASSERT_EQ(g_dwCurrentPage, sample::kGardenPage);
    const uint32_t key = Object("key");
    ASSERT_EQ(State(key), kObjectInDropZone);

    // Its pick-up sparkles play inside the click; the key is then in the hand.
    // A drop-zone takes clicks on its object's picture: the key's shaft.
    ClickAt({140, sample::kLinesFromTop + 302});
    ASSERT_EQ(g_GameObjects.HeldObject(), static_cast<int32_t>(key));
    EXPECT_EQ(g_bSynchronousAnimation, 0u);

    // Shift shows the bar; S stashes the key there.
    Press(plat::VK_SHIFT);
    Key('S');
    Release(plat::VK_SHIFT);
    EXPECT_EQ(State(key), kObjectStashed);
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    EXPECT_EQ(icons, 1u);

    // On the bar the key's icon rests under the centre; a click takes it back.
    MoveTo(BarCentre());
    EXPECT_EQ(g_nMouseWindow, kStatusBarWindowId);
    EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), static_cast<int32_t>(key));
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    ClickAt(centre);
    EXPECT_EQ(g_GameObjects.HeldObject(), static_cast<int32_t>(key));

    // D over the view drops it into the nearest free drop-zone of the garden.
    MoveTo(ViewCentre());
    Key('D');
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);
    EXPECT_EQ(State(key), kObjectInDropZone);
    EXPECT_GE(g_GameObjects.StateOf(key)->dropZone, 0);
    EXPECT_FALSE(ClosePosted());
    EXPECT_TRUE(plat::IsWindow(g_hMainWindow));
}

TEST_F(SampleObjectsRunTest, TheLampIsWornAndTheFigShowsOnTheBarForASecond)
{
    Click(sample::kHomePage, "togarden");
    ASSERT_EQ(g_dwCurrentPage, sample::kGardenPage);
    // The lamp starts in gdrop2 of the garden or odrop2 of the ocean.
    const uint32_t lamp = Object("lamp");
    ASSERT_EQ(State(lamp), kObjectInDropZone);
    if (g_GameObjects.StateOf(lamp)->dropZone == 1) {
        Click(sample::kGardenPage, "gdrop2");
    } else {
        Click(sample::kGardenPage, "toocean");
        ASSERT_EQ(g_dwCurrentPage, sample::kOceanPage);
        Click(sample::kOceanPage, "odrop2");
    }
    ASSERT_EQ(g_GameObjects.HeldObject(), static_cast<int32_t>(lamp));
    Key(' ');
    EXPECT_EQ(State(lamp), kObjectWorn);
    EXPECT_EQ(g_GameObjects.GetWornSlot(0).object, static_cast<int32_t>(lamp));
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);

    if (g_dwCurrentPage != sample::kGardenPage) {
        Click(sample::kOceanPage, "back");
        ASSERT_EQ(g_dwCurrentPage, sample::kGardenPage);
    }
    const uint32_t fig = Object("fig");
    Click(sample::kGardenPage, "gfruit");
    EXPECT_EQ(State(fig), kObjectStashed);
    EXPECT_EQ(g_bStatusBarRedrawArmed, 1u);
    Wait(1200);
    EXPECT_EQ(g_bStatusBarRedrawArmed, 0u);
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    EXPECT_EQ(icons, 2u);  // the worn lamp and the fig
    EXPECT_FALSE(ClosePosted());
}

TEST_F(SampleObjectsRunTest, TheBirdTheGardensButterflyAndTheNotesStarPlay)
{
    // The bird flaps its eight frames up and back once: 15 frames of 80 ms.
    Click(sample::kHomePage, "bird");
    EXPECT_EQ(PlayingAnimations(), 1u);
    Wait(1500);
    EXPECT_EQ(PlayingAnimations(), 0u);

    // Two seconds after the garden is shown a butterfly crosses it, and again every four.
    Click(sample::kHomePage, "togarden");
    Wait(1000);
    EXPECT_EQ(PlayingAnimations(), 0u);
    Wait(1500);
    EXPECT_EQ(PlayingAnimations(), 1u);

    // The note's star spins inside the note.
    Click(sample::kGardenPage, "tohome");
    ASSERT_EQ(g_dwCurrentPage, sample::kHomePage);
    Click(sample::kHomePage, "opennote");
    Click(sample::kNotePage, "spin", sample::kNoteTop);
    bool inNote = false;
    for (uint32_t slot = 0; slot < kSpriteAnimationSlots; ++slot) {
        const TCSpriteAnimation* animation = GetSpriteAnimation(slot);
        inNote = inNote || (animation != nullptr && animation->OwnerWindow() == 0 &&
                            animation->IsPlaying() != 0);
    }
    EXPECT_TRUE(inNote);
    EXPECT_FALSE(ClosePosted());
}

}  // namespace
