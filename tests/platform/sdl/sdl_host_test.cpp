/*
 * Drives the SDL host from both ends: events pushed into SDL must come out as window messages, and
 * frames drawn through Display must read back from the window in the right colours. The fixture
 * opens one foreground window whose handler records what it receives, and Deliver pumps the queue
 * and returns that record. Windows, queue, input state, palette and clock are shared by the whole
 * process, so each test resets what it depends on. Pointer confinement is tested against a
 * replaced set of SDL calls, and the text wrapping at the end needs no host.
 */
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/frame_clock.h"
#include "platform/base/tick.h"
#include "platform/gfx/display.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_pointer_calls.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace plat {
namespace {

// The real host under SDL's offscreen driver, with one window in front that records the
// messages it gets.
class SdlHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Leftovers of an earlier test are cleared before the host exists, so it starts with no
        // windows, messages or held keys.
        ResetWindowsAndQueue();
        ResetHostInput();
        SetPaletteInForce(Palette{});
        std::string error;
        host_ = SdlHost::Create(SdlHostOptions{"test", false, 640, 480}, &error);
        ASSERT_NE(host_, nullptr) << error;
        window_ = CreateWindow(WindowDesc{"main", "main", Rect{0, 0, 640, 480}, false},
                               [this](WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
                                   // Recorded before it is handled, so paint messages are in the
                                   // list too until Deliver filters them.
                                   received_.push_back(Msg{w, m, wp, lp, 0});
                                   // Painting validates, as every window's must.
                                   return m == WM_PAINT ? DefaultWindowProc(w, m, wp, lp) : 0;
                               });
        ASSERT_NE(window_, 0u);
        // Key, mouse and window events are expected at the window in front, so without this the
        // tests would have no receiver.
        SetForegroundWindow(window_);
    }
    // Puts the real clock back in case a test switched to the manual one. The window's handler
    // captures `this`, so the windows must be gone before the fixture is destroyed.
    void TearDown() override
    {
        UseRealClock();
        host_.reset();
        ResetWindowsAndQueue();
        ResetHostInput();
    }

    // Lets the host turn SDL's events into messages and delivers them.
    std::vector<Msg> Deliver()
    {
        // Each call returns only what arrived since it began; tests call it once first to drop the
        // events of the opening.
        received_.clear();
        Msg m;
        // The limit turns an endless stream, such as a paint message that is never validated, into
        // a failure instead of a hang.
        for (int n = 0; PeekMessage(&m, MsgFilter{}, PeekMode::Remove); ++n) {
            if (n == 1000) {
                ADD_FAILURE() << "messages never stop coming";
                break;
            }
            DispatchMessage(m);
        }
        std::vector<Msg> got;
        for (const Msg& r : received_) {
            // Paint messages are left out, so the tests can count the others exactly.
            if (r.message != WM_PAINT) got.push_back(r);
        }
        return got;
    }

    // Queues one key event with only type, state, repeat flag and key code set; the scan code
    // stays 0. The ASSERT leaves just this helper, not the test that called it.
    static void PushKey(uint32_t type, SDL_Keycode key, bool repeat)
    {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    std::unique_ptr<SdlHost> host_;
    // 0 means no window, which is what SetUp checks for after creating it.
    WindowHandle window_ = 0;
    std::vector<Msg> received_;
};

// Fills the left half with index 1 and the right with index 2, then checks the pixels at opposite
// corners. {10, 20, 30} must read back as 0x0A141E and {200, 100, 50} as 0xC86432; the mask drops
// the top byte, which carries no colour here.
TEST_F(SdlHostTest, PresentedFrameReadsBackThroughThePalette)
{
    Deliver();  // window events of the opening
    auto display = Display::Create();
    ASSERT_NE(display, nullptr);
    const PaletteEntry colours[2] = {{10, 20, 30, 0}, {200, 100, 50, 0}};
    ASSERT_EQ(display->SetPaletteEntries(1, 2, colours), kGfxOk);
    // Left, top, right, bottom: the right half of the picture.
    const Rect right{320, 0, 640, 480};
    display->BackBuffer().ColorFill(nullptr, 1);
    display->BackBuffer().ColorFill(&right, 2);
    const uint64_t before = host_->PresentCount();
    ASSERT_EQ(display->Flip(), kGfxOk);
    EXPECT_EQ(host_->PresentCount(), before + 1);

    std::vector<uint32_t> shown;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(host_->ReadWindowPixels(&shown, &w, &h));
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    EXPECT_EQ(shown[0] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(shown[479 * 640 + 639] & 0xFFFFFF, 0xC86432u);

    // A palette change shows at once, without a flip.
    const PaletteEntry green{0, 255, 0, 0};
    // Only entry 1 changes, so the left half turns green while the right keeps its colour. The
    // count is 2 above `before`: one for the flip, one for this call.
    ASSERT_EQ(display->SetPaletteEntries(1, 1, &green), kGfxOk);
    EXPECT_EQ(host_->PresentCount(), before + 2);
    ASSERT_TRUE(host_->ReadWindowPixels(&shown, &w, &h));
    EXPECT_EQ(shown[240 * 640 + 10] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shown[240 * 640 + 600] & 0xFFFFFF, 0xC86432u);
}

// Follows the manual clock: a frame shows at 5000, two more are given at 5005 and held back, and
// by 5017 exactly one of them has shown.
TEST_F(SdlHostTest, FramesShowAtMostOncePerRefreshAndTheLastOneGivenWins)
{
    Deliver();
    // Set before the first flip, so the refresh times are counted in the ticks the test controls.
    UseManualClock(5000);
    auto display = Display::Create();
    ASSERT_NE(display, nullptr);
    const PaletteEntry colours[3] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    ASSERT_EQ(display->SetPaletteEntries(1, 3, colours), kGfxOk);
    // The refreshes start with this frame.
    display->BackBuffer().ColorFill(nullptr, 1);
    ASSERT_EQ(display->Flip(), kGfxOk);
    const uint64_t shown = host_->ShownCount();
    ASSERT_EQ(host_->RefreshRate(), kPresentRateHz) << "no vsync under the offscreen driver";

    // Two frames within one refresh: neither shows yet, the second takes the first's place.
    AdvanceManualTick(5);
    display->BackBuffer().ColorFill(nullptr, 2);
    ASSERT_EQ(display->Flip(), kGfxOk);
    display->BackBuffer().ColorFill(nullptr, 3);
    ASSERT_EQ(display->Flip(), kGfxOk);
    Deliver();
    EXPECT_EQ(host_->ShownCount(), shown);

    // The loop's wait, unbounded otherwise, ends at the refresh, and the frame waiting then
    // shows.
    AdvanceManualTick(10);
    // The check is that this returns at all: with no limit given, only the waiting frame's refresh
    // can end it.
    WaitForWork(UINT32_MAX);
    AdvanceManualTick(2);
    Deliver();
    // One more, not two: the frame of index 2 was replaced before it could show, and the pixel
    // below is the blue of index 3.
    EXPECT_EQ(host_->ShownCount(), shown + 1);
    std::vector<uint32_t> pixels;
    int32_t w = 0;
    int32_t h = 0;
    ASSERT_TRUE(host_->ReadWindowPixels(&pixels, &w, &h));
    EXPECT_EQ(pixels[240 * w + 320] & 0xFFFFFF, 0x0000FFu);
}

// Five SDL events must give five messages in the same order, with letters as their upper-case code
// and left Ctrl as the general VK_CONTROL.
TEST_F(SdlHostTest, KeysBecomeKeyMessagesWithTheirBits)
{
    Deliver();
    PushKey(SDL_KEYDOWN, SDLK_a, false);
    PushKey(SDL_KEYDOWN, SDLK_a, true);  // held: auto-repeat
    PushKey(SDL_KEYUP, SDLK_a, false);
    PushKey(SDL_KEYDOWN, SDLK_F7, false);
    PushKey(SDL_KEYDOWN, SDLK_LCTRL, false);
    const std::vector<Msg> got = Deliver();
    // Must stop the test on a mismatch, since the loop below indexes `expected` by the size of
    // `got`.
    ASSERT_EQ(got.size(), 5u);

    struct Expect {
        uint32_t message;
        uintptr_t vk;
        uint32_t keyData;
    };
    const Expect expected[] = {
        {WM_KEYDOWN, 'A', 0x00000001u},  // repeat count 1, was up, pressing
        {WM_KEYDOWN, 'A', 0x40000001u},  // bit 30: it was already down
        {WM_KEYUP, 'A', 0xC0000001u},    // bits 30 and 31: releasing a key that was down
        {WM_KEYDOWN, VK_F7, 0x00000001u}, {WM_KEYDOWN, VK_CONTROL, 0x00000001u},
    };
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].window, window_);
        EXPECT_EQ(got[i].message, expected[i].message);
        EXPECT_EQ(got[i].wParam, expected[i].vk);
        EXPECT_EQ(static_cast<uint32_t>(got[i].lParam), expected[i].keyData);
    }
    // Bit 15 means the key is down now: A was released, while Ctrl never got a key-up.
    EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
}

TEST_F(SdlHostTest, MouseAndQuit)
{
    Deliver();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared before each new type to keep fields of the last event
    // from showing through.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 101;
    e.button.y = 52;
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    const std::vector<Msg> got = Deliver();

    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(PointParamX(got[0].lParam), 100);
    EXPECT_EQ(PointParamY(got[0].lParam), 50);
    EXPECT_EQ(got[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(got[1].wParam, MK_LBUTTON);
    EXPECT_EQ(PointParamX(got[1].lParam), 101);
    EXPECT_EQ(PointParamY(got[1].lParam), 52);
    // The click's own position counts, not that of the motion before it.
    EXPECT_EQ(GetCursorPos(), (Point{101, 52}));
    EXPECT_EQ(got[2].message, WM_CLOSE);
}

// Losing the focus and being minimised give a single WM_ACTIVATEAPP with 0; the minimising shows
// only through IsMinimized. On the way back, restoring is silent as well, and regaining the focus
// sends the message with 1.
TEST_F(SdlHostTest, WindowEventsReachTheWindowInFront)
{
    Deliver();
    for (uint8_t event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    std::vector<Msg> got = Deliver();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[0].wParam, 0u);
    EXPECT_TRUE(IsMinimized(window_));

    for (uint8_t event :
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_CLOSE}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    got = Deliver();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_ACTIVATEAPP);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].message, WM_CLOSE);
    EXPECT_FALSE(IsMinimized(window_));
}

// A display server as X11 is: the pointer does not follow a warp while the window's mouse
// rectangle is set.
struct ConfiningServer {
    static inline bool confined = false;
    static inline SDL_Rect rect{};
    // Starts outside the window, so a warp that was ignored cannot pass for one to the centre.
    static inline SDL_Point pointer{-1, -1};
    static int SetMouseRect(SDL_Window*, const SDL_Rect* r)
    {
        // A null rectangle lifts the confinement; `rect` then keeps its last value.
        confined = r != nullptr;
        if (r != nullptr) rect = *r;
        return 0;
    }
    static void Warp(SDL_Window*, int x, int y)
    {
        if (!confined) pointer = SDL_Point{x, y};
    }
};

// The warp lands only if the confinement is lifted first, and `confined` is true at the end only
// if it is set again afterwards. Both checks together fix the order: release, warp, confine.
TEST_F(SdlHostTest, TheCursorIsPutBackAtTheCentreWhileConfined)
{
    const SdlPointerCalls server{ConfiningServer::SetMouseRect, ConfiningServer::Warp};
    SetSdlPointerCalls(&server);
    const Rect view{0, 56, 640, 424};
    ClipCursor(&view);
    SetCursorPos(320, 240);
    // `server` is a local, so it is taken out before the checks, where a failing ASSERT would
    // return early.
    SetSdlPointerCalls(nullptr);
    EXPECT_EQ(ConfiningServer::pointer.x, 320);
    EXPECT_EQ(ConfiningServer::pointer.y, 240);
    ASSERT_TRUE(ConfiningServer::confined) << "the confinement holds again after the warp";
    EXPECT_EQ(ConfiningServer::rect.y, 56);
    // SDL takes a height where Rect has a bottom edge: 424 - 56 = 368.
    EXPECT_EQ(ConfiningServer::rect.h, 368);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A break takes the place of the space between two words, while the double space inside a line is
// kept.
TEST(WrapForBoxTest, LongTextsBreakBetweenWordsAndKeepTheirOwnBreaks)
{
    const std::string prompt =
        "Please insert the program CD-ROM.  Also, please ensure that the correct drive letter "
        "for the CD-ROM device is selected below.";
    const std::string wrapped = WrapForBox(prompt);
    EXPECT_EQ(wrapped,
              "Please insert the program CD-ROM.  Also, please ensure that\n"
              "the correct drive letter for the CD-ROM device is selected\n"
              "below.");
    // Measures each line between breaks. The last one has no '\n', so its end is the size of the
    // text, and npos then stops the loop.
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = wrapped.find('\n', start);
        EXPECT_LE((end == std::string::npos ? wrapped.size() : end) - start, kBoxColumns);
    }
    EXPECT_EQ(WrapForBox("short\ntext"), "short\ntext");
    // A word longer than the limit is not cut: the 70 letters stay whole on a line meant for 60,
    // and the break comes at the next space.
    EXPECT_EQ(WrapForBox(std::string(70, 'x') + " y", 60), std::string(70, 'x') + "\ny");
    EXPECT_EQ(WrapForBox(""), "");
}

}  // namespace
}  // namespace plat
