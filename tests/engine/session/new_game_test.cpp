// The new-game reset through control function 83: from the menu, with the library showing its
// own first page, refused by the restriction flags, every engine-wide value it resets, and the
// game objects back in their start drop-zones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/base/input_helpers.h"
#include "engine/control/control_dispatch.h"
#include "engine/display/cursors.h"
#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/publication_data.h"
#include "engine/session/menu_mode.h"
#include "engine/session/new_game.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/input_routing.h"
#include "engine/window/return_zoom.h"
#include "engine/window/view_scroll.h"
#include "interface/context_flags.h"
#include "interface/control_codes.h"
#include "platform/ui/queue.h"
#include "tests/engine/session/menu_fixture.h"
#include "tools/pubwriter/info_writer.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/publication_writer.h"

namespace {

using namespace menutest;

// Starts each test with no objects loaded and with the object hooks in place, and undoes both
// afterwards, since the objects, the publication data and the hooks are global and would reach the
// next test.
class NewGameTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_GameObjects.Unload();
        // No OBJECTS.DAT: the engine runs with no objects, as at start-up.
        ASSERT_TRUE(g_GameObjects.Load());
        InstallGameObjectsHooks();
    }
    void TearDown() override
    {
        RemoveGameObjectsHooks();
        g_GameObjects.Unload();
        g_PublicationData.Free();
        // Assigning a fresh value clears whatever hooks are still set.
        g_ObjectsWindowHooks = TCObjectsWindowHooks{};
        MenuFixture::TearDown();
    }
    // Builds a new block for each call, so it can also be used from inside a probe callback.
    ControlFunctionResult Restart()
    {
        ControlFunctionBlock b = Block();
        return Send(kCfRestartGame, &b);
    }
    size_t CountEvents(uint32_t slot) const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == slot;
        return n;
    }
    // Two drop-zones on page 1 and the object "shell" starting in the first.
    void WriteObjectsAndZones()
    {
        pubwriter::InfoFile info;
        info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds({});
        info.pubData =
            pubwriter::BuildPublicationData({pubwriter::DropZone{1, 0, "GAME", "DROP0", 1},
                                             pubwriter::DropZone{1, 1, "GAME", "DROP1", 1}},
                                            {});
        const std::vector<uint8_t> bytes = pubwriter::BuildInfoFile(info);
        WriteDataFile("KESTAINF.DAT", std::string(bytes.begin(), bytes.end()));
        std::FILE* file = std::fopen(HostPath("D", "VIVDATA/KESTAINF.DAT").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // The section's offset is stored in four bytes from byte 40, lowest first: 16, 2, 0, 0
        // would give 16 + 2 * 256 = 528. The top byte is widened before the shift, so that it
        // can't run into the sign bit of an int.
        const uint32_t section =
            bytes[40] | bytes[41] << 8 | bytes[42] << 16 | uint32_t(bytes[43]) << 24;
        ASSERT_TRUE(g_PublicationData.Initialise(file, section, "D:\\VIVDATA\\KESTAINF.DAT"));
        std::fclose(file);

        pubwriter::ObjectsFile objects;
        pubwriter::GameObjectRecipe shell;
        shell.name = "shell";
        pubwriter::ObjectImage image;
        image.width = 8;
        image.height = 8;
        // One value for each of the 8 * 8 = 64 pixels.
        image.pixels.assign(64, 9);
        shell.images.push_back(image);
        // Image 1 is the single image added above, while the drop-zone below is counted from 0.
        shell.pictures.normal[0].image = 1;
        shell.startDropZone = 0;
        objects.objects.push_back(shell);
        const std::vector<uint8_t> data = pubwriter::BuildObjectsFile(objects);
        WriteDataFile("OBJECTS.DAT", std::string(data.begin(), data.end()));
    }
    std::string Occupant(uint32_t zone)
    {
        // Zeroed first, so a zone without an object gives an empty string whatever the call
        // returns.
        char name[kPageNameSize] = {};
        g_GameObjects.GetDropZoneOccupant(zone, name);
        return name;
    }
};

TEST_F(NewGameTest, RestartFromTheMenuLeavesItAndShowsTheFirstPageInThePublicationPalette)
{
    Start();
    ASSERT_EQ(OpenMenu("savegame"), kCfResultSuccess);
    // Forgets the events of starting and opening the menu, so the counts below belong to the
    // restart alone.
    probe->events.clear();
    EXPECT_EQ(Restart(), kCfResultSuccess);
    EXPECT_EQ(GetMenuMode(), nullptr);
    plat::Palette now{};
    ASSERT_TRUE(ReadDisplayPalette(now));
    // The restart shows the palette from the publication's file and does not put back the one that
    // was saved when the menu opened.
    EXPECT_EQ(now, TestPalette());  // PUB.PAL
    EXPECT_EQ(g_dwCurrentPage, 1u);
    EXPECT_EQ(ScreenAt(320, kTop + 10), kGameColour);
    EXPECT_EQ(CountEvents(30), 1u);
    EXPECT_EQ(CountEvents(2), 1u);  // the first page was entered
    EXPECT_TRUE(MenuCommands().empty());
}

TEST_F(NewGameTest, LibraryShowingItsOwnPageLeavesNoCurrentPage)
{
    Start();
    // Answering 1 to event 30 says that the library has shown a page itself. The engine then skips
    // its own first page, so the current page stays 0 and no page-entered event follows.
    probe->answers[30] = 1;
    EXPECT_EQ(Restart(), kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 0u);
    EXPECT_EQ(CountEvents(2), 0u);
}

TEST_F(NewGameTest, RestartRefusedByARestrictionFlagChangesNothing)
{
    Start();
    for (EventContextFlags flag :
         {CF_RESTRICT_PAGEITEMS, CF_RESTRICT_PAGECHANGE, CF_RESTRICT_JUMPLOAD})
        EXPECT_EQ(GateControlFunction(kCfRestartGame, flag, false, false), kCfResultRefused);
    // From inside the highlight event, which runs under the jump-and-load restriction.
    g_bActionsEnabled = 0;
    ControlFunctionResult result = kCfResultSuccess;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot == 33) result = Restart();
    };
    // The move to this point on the game page raises event 33. The result starts as a success, so
    // the refusal below also proves that the event came.
    Move(150, kTop + 150);
    probe->inside = nullptr;
    EXPECT_EQ(result, kCfResultRefused);
    EXPECT_EQ(g_bActionsEnabled, 0u);
    EXPECT_EQ(CountEvents(30), 0u);
    EXPECT_EQ(g_dwCurrentPage, 1u);
}

TEST_F(NewGameTest, EngineWideStateIsBackAtItsStartValues)
{
    Start();
    // Every value set from here on differs from the one expected after the restart, so a reset
    // that leaves one out shows up below.
    g_bActionsEnabled = 0;
    g_nMouseWindow = kMainWindowId;
    g_rcCursorClip = CursorClipRect{1, 2, 3, 4};
    g_bPageSuspended = 1;
    g_bGameObjectsOff = 1;
    g_bKeepWornObjects = 1;
    g_ParticleOverlay.on = 1;
    // Set to show the limit of the reset: the overlay is switched off, but its colours are kept.
    g_ParticleOverlay.colours[0] = 7;
    g_ScrollLimits.on = 1;
    g_bCentreVertically = 1;
    g_bSoftwareCursorShown = 0;
    g_bStatusBarRedrawArmed = 1;
    g_dwStatusBarRedrawDeadline = 1234;
    g_bHoldRequested = 1;
    g_bPanReporting = 1;
    g_bOwnCursorClip = 1;
    // One entry is enough to tell an emptied history from an untouched one.
    g_PageHistory.Push(1);
    g_ReturnZoom.recorded = 1;
    g_ConsoleAccess.loggedIn = 1;
    g_ConsoleAccess.emailPasswordAccepted = 1;
    g_ConsoleAccess.synthPasswordAccepted = 1;
    g_ConsoleAccess.emailState = 3;
    std::strcpy(g_ConsoleAccess.emailDate, "1 May");
    probe->answers[30] = 1;  // keeps the current page at 0 to be seen

    EXPECT_EQ(Restart(), kCfResultSuccess);
    EXPECT_EQ(g_dwCurrentPage, 0u);
    EXPECT_EQ(g_bActionsEnabled, 1u);
    EXPECT_EQ(g_nMouseWindow, kNoWindowId);
    EXPECT_EQ(g_bPageSuspended, 0u);
    EXPECT_EQ(g_bGameObjectsOff, 0u);
    EXPECT_EQ(g_bKeepWornObjects, 0u);
    EXPECT_EQ(g_ParticleOverlay.on, 0u);
    EXPECT_EQ(g_ParticleOverlay.colours[0], 7u);  // not reset
    EXPECT_EQ(g_ScrollLimits.on, 0u);
    EXPECT_EQ(g_bCentreVertically, 0u);
    EXPECT_EQ(g_bSoftwareCursorShown, 1u);
    EXPECT_EQ(g_bStatusBarRedrawArmed, 0u);
    EXPECT_EQ(g_dwStatusBarRedrawDeadline, kNoTick);
    EXPECT_EQ(g_bHoldRequested, 0u);
    EXPECT_EQ(g_bPanReporting, 0u);
    EXPECT_EQ(g_bOwnCursorClip, 0u);
    EXPECT_EQ(g_PageHistory.Count(), 0u);
    EXPECT_EQ(g_ReturnZoom.recorded, 0u);
    EXPECT_EQ(g_ConsoleAccess.loggedIn, 0u);
    EXPECT_EQ(g_ConsoleAccess.emailPasswordAccepted, 0u);
    EXPECT_EQ(g_ConsoleAccess.synthPasswordAccepted, 0u);
    EXPECT_EQ(g_ConsoleAccess.emailState, 0u);
    EXPECT_STREQ(g_ConsoleAccess.emailDate, "");
    // Recomputed at the end: the main window's visible area.
    EXPECT_EQ(g_rcCursorClip.top, kTop);
    EXPECT_EQ(g_rcCursorClip.bottom, kTop + 368);
}

TEST_F(NewGameTest, ObjectsGoBackToTheirStartDropZones)
{
    WriteObjectsAndZones();
    // The fixture loaded the objects before the file existed, so they are loaded again to pick up
    // "shell".
    g_GameObjects.Unload();
    ASSERT_TRUE(g_GameObjects.Load());
    Start();
    ASSERT_EQ(Occupant(0), "shell");
    ASSERT_TRUE(g_GameObjects.RemoveObject("shell"));
    // The zone must be seen empty first, or the check after the restart would pass without the
    // object having been moved.
    ASSERT_EQ(Occupant(0), "");
    EXPECT_EQ(Restart(), kCfResultSuccess);
    EXPECT_EQ(Occupant(0), "shell");
    // The second zone stays empty, so the object went to its own start zone and was not put in
    // both.
    EXPECT_EQ(Occupant(1), "");
}

TEST_F(NewGameTest, AMissingPublicationPaletteClosesTheEngine)
{
    Start();
    // Deleted after the start, so that the restart is what meets the missing file.
    ASSERT_EQ(std::remove(HostPath("D", "VIVDATA/PUB.PAL").c_str()), 0);
    EXPECT_EQ(Restart(), kCfResultFailed);
    // The closing may already be marked on the window or still be waiting as a message, so either
    // one is accepted.
    EXPECT_TRUE(wnd->IsClosing() || plat::PendingMessageCount() > 0);
    // The restart stops at the palette, before the library is asked for its first page.
    EXPECT_EQ(CountEvents(30), 0u);
}

}  // namespace
