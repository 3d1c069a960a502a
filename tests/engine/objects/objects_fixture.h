// Common ground of the game objects' tests: the main window on the headless host, drop-zones
// in the publication data, and OBJECTS.DAT written by the publication writer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "tests/support/main_wnd_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/publication_writer.h"

class ObjectsFixture : public MainWndFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads drop-zones into the publication data through an info file.
    void SetDropZones(const std::vector<pubwriter::DropZone>& zones);
    // `count` drop-zones on page 1, hotspots 0, 1, ...
    void SetDropZoneCount(uint32_t count);
    void WriteObjects(const pubwriter::ObjectsFile& file);
    void WriteObjectBytes(const std::vector<uint8_t>& bytes);
    bool LoadObjects(const pubwriter::ObjectsFile& file);

    // An image of one index, and one whose pixel (x, y) is base + y (rows told apart).
    static pubwriter::ObjectImage Solid(
        uint32_t width, uint32_t height, uint8_t index,
        pubwriter::ObjectPixelPlace place = pubwriter::ObjectPixelPlace::kInline);
    static pubwriter::ObjectImage Rows(uint32_t width, uint32_t height, uint8_t base);
    // A moveable object in drop-zone `dropZone` whose normal image 1 is `image`.
    static pubwriter::GameObjectRecipe Simple(const std::string& name, uint32_t dropZone,
                                              const pubwriter::ObjectImage& image);
    // The test palette's colour of an index as 0x00RRGGBB.
    static uint32_t Rgb(uint8_t index);
    // A verb-13 hotspot with the rectangle (inclusive) and an object-name pattern.
    static pubwriter::Hotspot DropHotspot(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                          const std::string& pattern = "");
    // The hit rectangle a verb-13 hotspot carries in its action (inclusive).
    static plat::Rect HitRect(const PageAction& action);

    // The objects status bar, 640 x 56 under the 640 x 368 view that starts 56 lines down.
    bool CreateStatusBar();
    // Puts an object's icon (objrec::kIcon or kWornIcon) on the bar, quietly.
    bool PutOnBar(uint32_t object, uint32_t imageField);

    // Creates the window (book 640 x 368, 56 lines down) and shows the page as page 1.
    void ShowObjectsPage(const pubwriter::Page& page);
    uint8_t PagePixel(int32_t x, int32_t y) { return wnd->GetPageSurface()->PixelAt(x, y); }
};

// The moves' tests: objects with pictures and icons on a page of drop-zones, the status bar
// and the probe library recording the game-object events.
class ObjectMovesFixture : public ObjectsFixture {
protected:
    // A moveable object lying in `dropZone`, with a normal picture, a holding picture, an
    // icon (70 x 56) and, when wearable, a worn icon and a wearing picture.
    static pubwriter::GameObjectRecipe Thing(const std::string& name, uint32_t dropZone,
                                             uint8_t index)
    {
        pubwriter::GameObjectRecipe o = Simple(name, dropZone, Solid(10, 10, index));
        o.images.push_back(Solid(8, 8, index));
        o.images.push_back(Solid(70, 56, index));
        o.pictures.holding = {{2, 0, 0, false, 0, 0}};
        o.pictures.icon = 3;
        o.pictures.wornIcon = 3;
        o.pictures.wearing = {2, 0, 0, false, 0, 0};
        return o;
    }

    // Shows a page of `zones` drop hotspots 60 pixels apart on one row, with the objects, the
    // status bar and the probe library.
    void Start(const std::vector<pubwriter::GameObjectRecipe>& objects, uint32_t zones = 6,
               const std::vector<pubwriter::Hotspot>* hotspots = nullptr)
    {
        pubwriter::Page page = ColumnPage("PAGE", 640, 368);
        std::vector<pubwriter::DropZone> records;
        for (uint32_t i = 0; i < zones; ++i) {
            const int32_t left = 20 + 60 * static_cast<int32_t>(i);
            page.hotspots.push_back(DropHotspot(left, 100, left + 39, 139));
            records.push_back({1, i, "PAGE", "DZ" + std::to_string(i), 1});
        }
        if (hotspots != nullptr) page.hotspots = *hotspots;
        SetDropZones(records);
        ASSERT_TRUE(LoadObjects({objects}));
        ShowObjectsPage(page);
        ASSERT_TRUE(CreateStatusBar());
        ASSERT_NE(StartProbe(), nullptr);
    }

    // A click on drop hotspot n of the main page (verb 13).
    bool Click(uint32_t n)
    {
        ActionRecord record;
        record.sourceWindow = kMainWindowId;
        record.item = n;
        wnd->GetPage().GetHotspotInfo(n, nullptr, nullptr, &record.action, nullptr);
        return g_GameObjects.OnPickupObjectAction(record);
    }

    // The codes of the game-object events recorded since the last call.
    std::vector<uint32_t> Events()
    {
        std::vector<uint32_t> codes;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == 11) codes.push_back(e.number);
        probe->events.clear();
        return codes;
    }

    uint32_t State(uint32_t object) { return g_GameObjects.StateOf(object)->state; }
    uint32_t Uses(uint32_t object) { return g_GameObjects.RecordU32(object, objrec::kUsageCount); }

    // The held object, the worn slots and the bar's icons agree with the states.
    void ExpectConsistent()
    {
        uint32_t icons = 0;
        g_ObjectsStatusBar.GetIconCount(&icons);
        uint32_t onBar = 0;
        for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
            const uint32_t s = State(n);
            EXPECT_EQ(s == kObjectHeld, g_GameObjects.HeldObject() == static_cast<int32_t>(n)) << n;
            bool worn = false;
            for (uint32_t slot = 0; slot < kMaxWornObjects; ++slot)
                worn = worn || g_GameObjects.GetWornSlot(slot).object == static_cast<int32_t>(n);
            EXPECT_EQ(s == kObjectWorn, worn) << n;
            if (s == kObjectStashed || s == kObjectWorn) ++onBar;
        }
        EXPECT_EQ(icons, onBar);
    }
};
