// A game saved and loaded end to end: the sample publication with the probe library as its
// Control Program, one object moved and one carried through their drop hotspots' actions, saved by
// control function 52, changed, and loaded back by control function 53.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {

class SavedGameRunTest : public ProbeSampleRunTest {
protected:
    // A click at the middle of a hotspot of a sample page, as the host delivers it.
    void ClickOn(uint32_t page, const char* name)
    {
        static const std::vector<pubwriter::Page> pages = sample::SamplePages();
        for (const pubwriter::Hotspot& h : pages.at(page - 1).hotspots) {
            if (h.name != name) continue;
            ClickAtScreen((h.left + h.right) / 2, sample::kLinesFromTop + (h.top + h.bottom) / 2);
            return;
        }
        FAIL() << name;
    }

    // The drop hotspot's action as the Dispatcher hands it to the objects: picks up what lies
    // there.
    void ObjectAction(uint32_t page, const char* name)
    {
        static const std::vector<pubwriter::Page> pages = sample::SamplePages();
        const std::vector<pubwriter::Hotspot>& hotspots = pages.at(page - 1).hotspots;
        for (uint32_t n = 0; n < hotspots.size(); ++n) {
            if (hotspots[n].name != name) continue;
            ActionRecord record;
            record.sourceWindow = kMainWindowId;
            record.item = n;
            plat::Rect rect{};
            g_pMainWnd->GetPage().GetHotspotInfo(n, &rect, nullptr, &record.action, nullptr);
            record.left = rect.left;
            record.top = rect.top;
            record.right = rect.right;
            record.bottom = rect.bottom;
            ASSERT_TRUE(g_GameObjects.OnPickupObjectAction(record));
            plat::RunUntilIdle();
            return;
        }
        FAIL() << name;
    }

    // Control function 72: the held object into the drop-zone of the named hotspot.
    ControlFunctionResult DropInto(const char* hotspot)
    {
        ControlFunctionBlock b;
        std::memset(&b, 0, sizeof b);
        b.flag1 = 1;
        std::strncpy(b.hotspot, hotspot, sizeof b.hotspot - 1);
        return static_cast<ControlFunctionResult>(
            plat::SendMessage(g_hMainWindow, kControlFunctionMessage, kCfDropHeldGameObject,
                              reinterpret_cast<intptr_t>(&b)));
    }

    ControlFunctionResult SendFile(uint32_t code, const char* name)
    {
        ControlFunctionBlock b;
        std::memset(&b, 0, sizeof b);
        b.window = 9;  // code 53: no fade
        b.text = name;
        return static_cast<ControlFunctionResult>(plat::SendMessage(
            g_hMainWindow, kControlFunctionMessage, code, reinterpret_cast<intptr_t>(&b)));
    }

    static uint32_t StateOf(const char* name)
    {
        return g_GameObjects.StateOf(static_cast<uint32_t>(g_GameObjects.FindObject(name)))->state;
    }
    static int32_t DropZoneOf(const char* name)
    {
        return g_GameObjects.StateOf(static_cast<uint32_t>(g_GameObjects.FindObject(name)))
            ->dropZone;
    }
};

TEST_F(SavedGameRunTest, ObjectsComeBackWhereTheyWereSaved)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    plat::RunUntilIdle();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    // The library lets the engine run every hotspot's action, and answers saving and loading.
    probe->answers[5] = probe->answers[23] = probe->answers[24] = 1;
    probe->saveBytes = "library";

    // The key from the first garden drop-zone into the second; the shell carried.
    ClickOn(sample::kHomePage, "togarden");
    ObjectAction(sample::kGardenPage, "gdrop1");
    ASSERT_EQ(StateOf("key"), kObjectHeld);
    ASSERT_EQ(DropInto("gdrop2"), kCfResultSuccess);
    ASSERT_EQ(DropZoneOf("key"), 1);
    ClickOn(sample::kGardenPage, "toocean");
    ObjectAction(sample::kOceanPage, "oshell");
    ASSERT_EQ(StateOf("shell"), kObjectHeld);

    ASSERT_EQ(SendFile(kCfSaveGame, "game.sav"), kCfResultSuccess);
    ASSERT_TRUE(std::filesystem::exists(temp.file("C/game.sav")));

    // A drop-zone the page lacks takes nothing and is named in the log.
    EXPECT_EQ(DropInto("onowhere"), kCfResultFailed);
    EXPECT_EQ(StateOf("shell"), kObjectHeld);
    EXPECT_NE(ReadLog().find("page 'ocean' has no hotspot 'onowhere'."), std::string::npos)
        << ReadLog();

    // Changed after saving: the shell put down again.
    ASSERT_EQ(DropInto("oshell"), kCfResultSuccess);
    ASSERT_EQ(StateOf("shell"), kObjectInDropZone);

    ASSERT_EQ(SendFile(kCfLoadGame, "game.sav"), kCfResultSuccess);
    EXPECT_EQ(StateOf("shell"), kObjectHeld);
    EXPECT_EQ(g_GameObjects.HeldObject(), g_GameObjects.FindObject("shell"));
    EXPECT_EQ(StateOf("key"), kObjectInDropZone);
    EXPECT_EQ(DropZoneOf("key"), 1);
    // The library was told where its block begins: after the engine's part.
    uint32_t offset = 0;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == 24) offset = e.number;
    EXPECT_EQ(offset, std::filesystem::file_size(temp.file("C/game.sav")) - 7);
}

TEST_F(SavedGameRunTest, ASaveTheLibraryRefusesLeavesTheOldSlotFileAsItWas)
{
    ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
    plat::RunUntilIdle();
    ProbeState* probe = Probe();
    ASSERT_NE(probe, nullptr);
    probe->answers[5] = probe->answers[23] = 1;
    probe->saveBytes = "library";
    ASSERT_EQ(SendFile(kCfSaveGame, "saved game 3.sav"), kCfResultSuccess);
    const std::string before = temp.read("C/saved game 3.sav");
    ASSERT_FALSE(before.empty());

    // The game moves on; the library writes part of its block, then refuses.
    ClickOn(sample::kHomePage, "togarden");
    probe->saveBytes = "half of a block";
    probe->answers[23] = 0;
    probe->events.clear();
    EXPECT_NE(SendFile(kCfSaveGame, "saved game 3.sav"), kCfResultSuccess);

    std::string handed;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == 23) handed = e.text;
    EXPECT_TRUE(handed.ends_with(".tmp")) << "the library was handed \"" << handed << "\"";
    // Compared whole but reported briefly: the file is mostly palette and object records.
    EXPECT_TRUE(temp.read("C/saved game 3.sav") == before) << "the old slot file changed";
    EXPECT_FALSE(std::filesystem::exists(temp.file("C/saved game 3.sav.tmp")));
}

}  // namespace
