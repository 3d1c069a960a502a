// Common ground of the game objects' tests: the main window on the headless host, drop-zones
// in the publication data, and OBJECTS.DAT written by the publication writer.
#pragma once

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "tests/support/main_wnd_fixture.h"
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
