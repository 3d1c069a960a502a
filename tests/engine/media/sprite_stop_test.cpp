// What a sprite animation leaves behind when it stops and when it is freed: window and
// on-page animations, with and without their last frame left and tidying at the stop; an
// on-page animation asked of a popup; and one started as the main window goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/popups.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/window.h"
#include "tests/engine/media/sprite_fixture.h"

namespace {

using SpriteStopTest = SpriteFixture;

TEST_F(SpriteStopTest, StopAndFreeLeaveThePageAndTheBackBufferAsAsked)
{
    const uint8_t page = ColumnPixel(10, 20);
    const uint8_t frame = FrameColour(1);
    const struct Case {
        bool onPage;
        bool leaveLast;
        bool tidyOnStop;
        // The page surface and (window animations) the back buffer at (10, 20) of the view,
        // after the stop and after the free.
        uint8_t pageAtStop, backAtStop, pageAtFree, backAtFree;
    } cases[] = {
        {false, false, true, page, page, page, page},
        {false, false, false, page, frame, page, page},
        {false, true, true, frame, frame, frame, frame},
        {false, true, false, page, frame, frame, frame},
        {true, false, true, page, 0, page, 0},
        {true, false, false, frame, 0, page, 0},
        {true, true, true, frame, 0, frame, 0},
        {true, true, false, frame, 0, frame, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "on page " << c.onPage << ", leave last " << c.leaveLast
                                        << ", tidy on stop " << c.tidyOnStop);
        ASSERT_TRUE(wnd->GetPage().Redraw(wnd->GetPageSurface()));
        wnd->ComposeFrame(nullptr);
        SpriteAnimationRequest request = Request(path4);
        request.onPage = c.onPage ? 1 : 0;
        request.leaveLastFrame = c.leaveLast ? 1 : 0;
        request.tidyOnStop = c.tidyOnStop ? 1 : 0;
        const int32_t h = CreateSpriteAnimation(request, 1);
        ASSERT_GE(h, 0);
        Step();
        TCSpriteAnimation* animation = GetSpriteAnimation(static_cast<uint32_t>(h));
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animation->Stop(1), 1u);
        EXPECT_EQ(wnd->GetPageSurface()->PixelAt(10, 20), c.pageAtStop) << "at the stop";
        if (!c.onPage) {
            EXPECT_EQ(BackPixel(10, kTop + 20), c.backAtStop) << "at the stop";
        }
        ASSERT_EQ(DestroySpriteAnimation(static_cast<uint32_t>(h)), 1u);
        g_aSpriteAnimations.FreeSetAside();
        EXPECT_EQ(GetSpriteAnimation(static_cast<uint32_t>(h)), nullptr);
        EXPECT_EQ(wnd->GetPageSurface()->PixelAt(10, 20), c.pageAtFree) << "at the free";
        if (!c.onPage) {
            EXPECT_EQ(BackPixel(10, kTop + 20), c.backAtFree) << "at the free";
        }
    }
}

TEST_F(SpriteStopTest, AnOnPageAnimationOfAPopupIsRefused)
{
    ASSERT_TRUE(DisplayPopupPage(3, 4)) << ReadLog();
    ClearLog();
    SpriteAnimationRequest request = Request(path4, 0, 0, 0);
    request.onPage = 1;
    EXPECT_EQ(CreateSpriteAnimation(request, 1), -1);
    EXPECT_NE(ReadLog().find("Attempt to play sprite animation 'C:\\ANIMS\\four.tan' on page "
                             "belonging to popup window."),
              std::string::npos);
    EXPECT_TRUE(s_events.empty());
    for (uint32_t slot = 0; slot < kSpriteAnimationSlots; ++slot)
        EXPECT_EQ(GetSpriteAnimation(slot), nullptr);
    ClosePopup(0);
}

// A listener may start an animation while the main window goes (a sound's end, told as the
// window frees its media, restarting a page's effects; here the popups' closing, which comes
// after the window's animations were freed): the window's end frees it as well, its
// notifications delivered while the listener is still there to hear them.
TEST_F(SpriteStopTest, AnAnimationStartedAsTheMainWindowGoesGoesWithIt)
{
    static SpriteAnimationRequest request;
    static int32_t started;
    request = Request(path4);
    request.looped = 1;
    started = -1;
    g_MainWndLinks.closeAllPopups = [] { started = CreateSpriteAnimation(request, 1); };
    plat::SendMessage(wnd->Handle(), plat::WM_CLOSE, 0, 0);
    ASSERT_GE(started, 0) << "the listener started no animation";
    for (uint32_t slot = 0; slot < kSpriteAnimationSlots; ++slot)
        EXPECT_EQ(GetSpriteAnimation(slot), nullptr) << "slot " << slot;
    EXPECT_EQ(g_aSpriteAnimations.SetAsideCount(), 0u);
    EXPECT_NE(std::find(s_events.begin(), s_events.end(),
                        AnimEvent{static_cast<uint32_t>(started), kMediaEventDeleted}),
              s_events.end())
        << "the listener was not told that it went";
}

}  // namespace
