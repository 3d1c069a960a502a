/*
 * Builds the window, pages and files that the sprite-animation tests run on, and steps their
 * playback. SetUp goes from page file to page table to window to the jump to page 1, and TearDown
 * frees the animations before the popups and the window that own them. Notifications gather in the
 * static s_events. Step moves the manual clock and then runs one update pass, so time passes only
 * when a test asks for it.
 */
#include "tests/engine/media/sprite_fixture.h"

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/pages/page_records.h"
#include "engine/pages/page_table.h"
#include "platform/base/tick.h"

std::vector<AnimEvent> SpriteFixture::s_events;

// A static function has no fixture to write to, so the events go into a static list, which SetUp
// clears for each test.
void SpriteFixture::Callback(uint32_t cookie, uint32_t event, uint32_t /*extra*/)
{
    s_events.push_back(AnimEvent{cookie, event});
}

void SpriteFixture::SetUp()
{
    MainWndFixture::SetUp();
    s_events.clear();
    std::vector<pubwriter::Page> pages = {ColumnPage("home", 640, 368),
                                          ColumnPage("reef", 640, 368),
                                          ColumnPage("shell", 200, 40, kPagePopup)};
    // Verb 11 finds the animation as the pages' file 0.
    pages[0].fileNames = pages[2].fileNames = {"four.tan"};
    ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
    ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
    ASSERT_TRUE(CreateWindow(640, 368, kTop));
    InstallActionLinks();
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    path4 = WriteTan("four.tan", MakeTan(4, 8, 6, false));
    // Drops whatever the setup logged, so a test's search finds its own lines.
    ClearLog();
}

void SpriteFixture::TearDown()
{
    DestroyAllSpriteAnimations();
    g_aSpriteAnimations.FreeSetAside();
    CloseAllPopups();
    g_nForegroundSpriteAnimation = -1;
    g_SpriteAnimationLinks = TCSpriteAnimationLinks{};
    g_ActionServices = TCActionServices{};
    wnd.reset();
    g_PageTable.Free();
    MainWndFixture::TearDown();
}

pubwriter::Tan SpriteFixture::MakeTan(uint32_t n, uint32_t w, uint32_t h, bool transparent)
{
    pubwriter::Tan tan;
    tan.width = w;
    tan.height = h;
    tan.transparent = transparent;
    tan.keyRed = 200;
    tan.keyGreen = 55;
    tan.keyBlue = 100;
    for (uint32_t f = 1; f <= n; ++f) {
        std::vector<uint8_t> frame(size_t{w} * h, FrameColour(f));
        if (transparent) {
            for (uint32_t y = 0; y < h; ++y) {
                for (uint32_t x = 0; x < w; ++x) {
                    // x / 4 numbers the four-column bands from 0. In frame 2 columns 4 to 7 give 1
                    // and keep their colour, while the rest become the key.
                    if (x / 4 != f - 1) frame[size_t{y} * w + x] = kKeyIndex;
                }
            }
        }
        tan.frames.push_back(std::move(frame));
    }
    return tan;
}

std::string SpriteFixture::WriteTan(const std::string& name, const pubwriter::Tan& tan)
{
    temp.mkdir("C/ANIMS");
    EXPECT_TRUE(pubwriter::WriteTan(HostPath("C", "ANIMS/" + name), tan));
    return "C:\\ANIMS\\" + name;
}

SpriteAnimationRequest SpriteFixture::Request(const std::string& path, int32_t window, int32_t x,
                                              int32_t y)
{
    SpriteAnimationRequest request;
    // The request borrows the string's characters, so the path must outlive the request's use.
    request.path = path.c_str();
    request.ownerWindow = window;
    request.x = x;
    request.y = y;
    request.frameDelay = 100;
    request.callback = Callback;
    return request;
}

uint32_t SpriteFixture::Step(uint32_t ms)
{
    plat::AdvanceManualTick(ms);
    return UpdateAllSpriteAnimations(0, 1, 1);
}
