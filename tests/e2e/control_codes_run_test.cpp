// The control functions as the engine's own start-up installs them, on the sample publication
// with the probe game library: every code has its handler, device contexts come back only
// through the window they were lent for, and the codes the library sends least carry each
// block field to its place.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/control/control_dispatch.h"
#include "engine/display/palettes.h"
#include "engine/effects/sim_status_window.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/page_table.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/make_sample/sample_simstat.h"

namespace {

// Each case gets its own started engine, so the handlers under test are the ones start-up
// installed, reached through the main window as the game library reaches them. The inherited
// TearDown shuts the engine down again.
class ControlCodesRunTest : public ProbeSampleRunTest {
protected:
    void SetUp() override
    {
        // The base comes first: it sets the lock directory and names the probe library in the info
        // file, and InitInstance relies on both. The base itself does not start the engine.
        ProbeSampleRunTest::SetUp();
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
    }

    // The block travels by address, so whatever a handler writes, such as a lent handle, is in the
    // caller's own block when the call returns.
    static uint32_t Send(uint32_t code, ControlFunctionBlock& b)
    {
        return static_cast<uint32_t>(plat::SendMessage(g_hMainWindow, kControlFunctionMessage, code,
                                                       reinterpret_cast<intptr_t>(&b)));
    }
    // Zeroed throughout, so a field that a test leaves alone reads as 0 and a name as the empty
    // string, never as leftover stack bytes.
    static ControlFunctionBlock Block()
    {
        ControlFunctionBlock b;
        std::memset(&b, 0, sizeof b);
        return b;
    }
    // An unknown name is noted as a failure but does not stop the case, because googletest's fatal
    // assertions cannot be used in a function that returns a value.
    static GameObjectInfo Info(const char* name)
    {
        GameObjectInfo info;
        EXPECT_TRUE(g_GameObjects.FindByName(name, &info)) << name;
        return info;
    }
    static plat::Palette Shown()
    {
        plat::Palette p{};
        EXPECT_TRUE(ReadDisplayPalette(p));
        return p;
    }
};

TEST_F(ControlCodesRunTest, EveryCodeHasAHandlerAfterStartUp)
{
    for (uint32_t code = kFirstControlFunctionCode; code <= kLastControlFunctionCode; ++code)
        EXPECT_NE(GetControlFunctionHandler(code), nullptr) << code;
}

TEST_F(ControlCodesRunTest, DeviceContextsComeBackOnlyThroughTheWindowTheyWereLentFor)
{
    // The status window has to be open before its device context is asked for below.
    ControlFunctionBlock open = Block();
    std::strcpy(open.page, sample::kSimStatusPageName);
    ASSERT_EQ(Send(kCfOpenSimStatusWindow, open), kCfResultSuccess) << ReadLog();

    ControlFunctionBlock main = Block();
    main.window = kMainWindowId;
    ASSERT_EQ(Send(kCfGetEngineWindowDC, main), kCfResultSuccess);
    ControlFunctionBlock sim = Block();
    // One code both lends and takes back: flag1 = 1 asks for the context, while the releases below
    // leave flag1 at 0 and pass the handle.
    sim.flag1 = 1;
    ASSERT_EQ(Send(kCfGetReleaseSimStatusDC, sim), kCfResultSuccess);
    // If both codes lent the same handle, swapping them below would prove nothing.
    ASSERT_NE(main.handle, sim.handle);

    // Each through the other's code: refused, and the context stays lent.
    ControlFunctionBlock wrong = Block();
    wrong.window = kMainWindowId;
    wrong.handle = sim.handle;
    wrong.flag1 = wrong.flag2 = 1;
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, wrong), kCfResultFailed);
    // Starting from a fresh block puts flag1 back to 0. With the 1 left from above, this would ask
    // for a context instead of releasing one.
    wrong = Block();
    wrong.handle = main.handle;
    EXPECT_EQ(Send(kCfGetReleaseSimStatusDC, wrong), kCfResultFailed);

    // Each through its own: released once.
    ControlFunctionBlock release = Block();
    release.window = kMainWindowId;
    release.handle = main.handle;
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, release), kCfResultSuccess);
    EXPECT_EQ(Send(kCfReleaseEngineWindowDC, release), kCfResultFailed);
    release = Block();
    release.handle = sim.handle;
    EXPECT_EQ(Send(kCfGetReleaseSimStatusDC, release), kCfResultSuccess);
    EXPECT_EQ(Send(kCfGetReleaseSimStatusDC, release), kCfResultFailed);
}

// The codes no other test sends, and those others send only through the library's calls: each
// with distinct values in the fields it reads, so a field read from the wrong place shows.
TEST_F(ControlCodesRunTest, SeldomSentCodesTakeEachFieldFromItsPlace)
{
    // Taken before any row runs, since the fades change the display: the first row compares the
    // whole palette with it, the second only the kept entry.
    const plat::Palette start = Shown();
    plat::Palette read{};
    const plat::Palette target = [] {
        plat::Palette p{};
        // Three different channel values, so that two swapped channels would show.
        p.fill(plat::PaletteEntry{9, 18, 27, 0});
        return p;
    }();

    // `fill` runs just before the send and may also bring the engine into the state the row needs.
    // `check` gets the same block after the handler has run, so it can look at what was written
    // there; a null `check` means the result code says enough.
    struct Row {
        const char* what;
        uint32_t code;
        std::function<void(ControlFunctionBlock&)> fill;
        uint32_t result;
        std::function<void(const ControlFunctionBlock&)> check;
    };
    // The rows share one engine and build on each other: panning is started and then ended, the
    // key removed and then sent home, the fig removed and then grown back. Moving or dropping a
    // row can break a later one.
    const std::vector<Row> rows = {
        {"28: the palette into +200", kCfGetPalette,
         [&](ControlFunctionBlock& b) { b.pointer = read.data(); }, kCfResultSuccess,
         [&](const ControlFunctionBlock&) { EXPECT_EQ(read, start); }},
        {"29: colour +24, fade back +4, speed +20, kept index +28, percent +0",
         kCfFadePaletteToColour,
         [](ControlFunctionBlock& b) {
             // Red is in the lowest byte: 0x00C88040 gives r = 0x40, g = 0x80, b = 0xC8, the
             // values checked below.
             b.handle = 0x00C88040;
             b.flag1 = 0;
             b.signedValue = 0;
             // Entry 7 must keep its starting colour, while its neighbours 6 and 8 must change; an
             // index off by one would fail on either side.
             b.index = 7;
             b.window = 100;
         },
         kCfResultSuccess,
         [&](const ControlFunctionBlock&) {
             const plat::Palette shown = Shown();
             EXPECT_EQ(shown[7], start[7]);
             // The steps round down: within a step of the colour.
             for (size_t i : {0u, 6u, 8u, 255u}) {
                 EXPECT_NEAR(shown[i].r, 0x40, 2) << i;
                 EXPECT_NEAR(shown[i].g, 0x80, 2) << i;
                 EXPECT_NEAR(shown[i].b, 0xC8, 2) << i;
             }
         }},
        {"36: target +200, fade back +4, speed +20, percent +24", kCfFadePaletteToTarget,
         [&](ControlFunctionBlock& b) {
             // The block's pointer field is not const, so the const palette needs the cast.
             b.pointer = const_cast<plat::PaletteEntry*>(target.data());
             b.flag1 = 0;
             b.signedValue = 0;
             // Here the percentage sits in `handle`, where the fade to a colour above has its
             // colour; that one takes the percentage from `window`.
             b.handle = 100;
         },
         kCfResultSuccess, [&](const ControlFunctionBlock&) { EXPECT_EQ(Shown(), target); }},
        {"40: the main page drawn again", kCfRedrawMainWindow,
         [](ControlFunctionBlock&) { g_pMainWnd->GetPageSurface()->ColorFill(nullptr, 251); },
         kCfResultSuccess,
         [](const ControlFunctionBlock&) {
             // The row first floods the page surface with index 251, so another value here means
             // the page was painted over it.
             EXPECT_NE(g_pMainWnd->GetPageSurface()->PixelAt(5, 5), 251);
         }},
        {"95: +4 not 0 starts panning on a page wider than the view", kCfSetPanningMode,
         [](ControlFunctionBlock& b) {
             ASSERT_TRUE(DoPageJump(FindPageByName(sample::kPanoramaPageName), false, nullptr,
                                    false, false));
             // 2 rather than 1, because the mode must still come out as 1: the flag counts as zero
             // or not zero and is not copied.
             b.flag1 = 2;
         },
         kCfResultSuccess, [](const ControlFunctionBlock&) { EXPECT_EQ(g_bPanningMode, 1u); }},
        {"95: +4 = 0 ends it", kCfSetPanningMode, [](ControlFunctionBlock& b) { b.flag1 = 0; },
         kCfResultSuccess, [](const ControlFunctionBlock&) { EXPECT_EQ(g_bPanningMode, 0u); }},
        {"38: the object named at +80 is removed", kCfRemoveGameObject,
         [](ControlFunctionBlock& b) { std::strcpy(b.object, "key"); }, kCfResultSuccess,
         [](const ControlFunctionBlock&) {
             EXPECT_EQ(Info("key").removed, 1u);
             // The lamp staying put shows that the name in the block picked the object.
             EXPECT_EQ(Info("lamp").removed, 0u);
         }},
        {"82: the object named at +80 goes home", kCfReturnGameObjectHome,
         [](ControlFunctionBlock& b) { std::strcpy(b.object, "key"); }, kCfResultSuccess,
         [](const ControlFunctionBlock&) {
             EXPECT_EQ(Info("key").removed, 0u);
             EXPECT_EQ(Info("key").inDropZone, 1u);
             // Zone 0 is a real place here, so inDropZone has to be checked along with it.
             EXPECT_EQ(Info("key").dropZone, 0u);
         }},
        {"38 on the fruit", kCfRemoveGameObject,
         [](ControlFunctionBlock& b) { std::strcpy(b.object, "fig"); }, kCfResultSuccess,
         [](const ControlFunctionBlock&) { EXPECT_EQ(Info("fig").removed, 1u); }},
        {"69: the fruit named at +80 grows back", kCfRestoreFruitGameObject,
         [](ControlFunctionBlock& b) { std::strcpy(b.object, "fig"); }, kCfResultSuccess,
         [](const ControlFunctionBlock&) {
             EXPECT_EQ(Info("fig").removed, 0u);
             // Fruit has a flag of its own, separate from the inDropZone checked for the key.
             EXPECT_EQ(Info("fig").inFruitDropZone, 1u);
             EXPECT_EQ(Info("fig").dropZone, 2u);
         }},
        {"48: the lamp has no holding images of group +24 = 1",
         kCfChangeGameObjectHoldingImagesGroup,
         [](ControlFunctionBlock& b) {
             std::strcpy(b.object, "lamp");
             b.handle = 1;
         },
         kCfResultNoHoldingImages, nullptr},
        {"48: group 0, the object's record into +120", kCfChangeGameObjectHoldingImagesGroup,
         [](ControlFunctionBlock& b) {
             std::strcpy(b.object, "lamp");
             b.handle = 0;
         },
         kCfResultSuccess,
         [](const ControlFunctionBlock& b) {
             GameObjectInfo out;
             std::memcpy(&out, b.objectInfo, sizeof out);
             const GameObjectInfo lamp = Info("lamp");
             // The whole record is compared byte for byte. The wearable flag after it shows that
             // these are not just two blank records that happen to match.
             EXPECT_EQ(std::memcmp(&out, &lamp, sizeof out), 0);
             EXPECT_EQ(out.wearable, 1u);
         }},
        {"87: variation +168 and group +24 parked for the object of the running event",
         kCfChangeGameObjectVariation1,
         [](ControlFunctionBlock& b) {
             // This code takes its object from the stack of running events and not from the block,
             // so the row pretends that one event of the shell is running.
             g_nGameObjectNesting = 1;
             std::strcpy(g_aszGameObjectNesting[0], "shell");
             b.text = "open";
             b.handle = 5;
         },
         kCfResultSuccess,
         [](const ControlFunctionBlock&) {
             // Undone first, so that no later step finds an event that is not really running.
             g_nGameObjectNesting = 0;
             const int32_t shell = g_GameObjects.FindObject("shell");
             // Without this flag a change that was never parked would pass unnoticed, as the
             // comparisons inside the loop would simply not be reached.
             bool parked = false;
             for (uint32_t slot = 0; slot < kPendingVariationSlots; ++slot) {
                 const PendingVariationChange& p = g_GameObjects.GetPending(slot);
                 if (p.object != shell) continue;
                 parked = true;
                 EXPECT_STREQ(p.name, "open");
                 EXPECT_EQ(p.group, 5);
             }
             EXPECT_TRUE(parked);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ControlFunctionBlock b = Block();
        row.fill(b);
        // A wrong result ends the test at once, since later rows depend on what this one did; the
        // trace names the row.
        ASSERT_EQ(Send(row.code, b), row.result) << ReadLog();
        if (row.check) row.check(b);
    }
}

}  // namespace
