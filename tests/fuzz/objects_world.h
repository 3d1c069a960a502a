// The world the objects' fuzz targets play in: drop-zones 0..5 on page 1 ("hall", hotspots
// "spot0".."spot5", each an ALLOWOBJECTDROP), that page shown headless as the main window's,
// and the objects status bar; and a game played with whatever objects are loaded: placed and
// drawn in their drop-zones, picked up, held, worn, stashed, taken back, dropped, and every
// variation changed to and back, in every state that a move left.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/pages/publication_data.h"
#include "engine/pages/surface_page_owner.h"
#include "engine/pages/tc_page.h"
#include "platform/gfx/surface.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/saved_game_world.h"
#include "tools/pubwriter/info_writer.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/publication_writer.h"

namespace vivfuzz {

// Enough of a large file to reach every kind of object, few enough to stay fast.
inline constexpr uint32_t kPlayedObjects = 12;
inline constexpr uint32_t kPlayedVariations = 4;

struct ObjectsWorld {
    SurfacePageOwner owner;
    TCPage page;
    std::unique_ptr<plat::Surface> screen;  // what the held and worn pictures are drawn on
};

inline ObjectsWorld& World()
{
    static ObjectsWorld world;
    return world;
}

// Page "hall", 640 x 368, one drop hotspot per drop-zone 60 pixels apart.
inline pubwriter::Page WorldPage()
{
    pubwriter::Page page;
    page.name = "hall";
    page.width = 640;
    page.height = 368;
    pubwriter::PageImage image;
    image.width = 640;
    image.height = 368;
    image.pixels.assign(size_t{640} * 368, 7);
    page.images.push_back(image);
    pubwriter::Ornament ornament;
    ornament.name = "all";
    page.ornaments.push_back(ornament);
    auto half = [](int32_t v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)); };
    for (uint32_t i = 0; i < kWorldDropZones; ++i) {
        pubwriter::Hotspot h;
        h.left = 20 + 60 * static_cast<int32_t>(i);
        h.top = 100;
        h.right = h.left + 39;
        h.bottom = 139;
        h.action.verb = 13;
        h.action.p[2] = half(h.left) | half(h.top) << 16;
        h.action.p[3] = half(h.right) | half(h.bottom) << 16;
        h.name = "spot" + std::to_string(i);
        page.hotspots.push_back(h);
    }
    return page;
}

inline bool ScreenRect(int32_t /*id*/, plat::Rect* out, uint32_t* /*hotspotCount*/)
{
    *out = plat::Rect{0, 56, 640, 424};
    return true;
}

// The publication data with the drop-zones, the page shown and the status bar made. Once per
// process; false when any of it cannot be made (the target then does nothing).
inline bool SetUpObjectsWorld()
{
    Prepare();
    std::snprintf(g_szAppTitle, sizeof g_szAppTitle, "Vivarn");
    pubwriter::InfoFile info;
    info.info.firstPage = 1;
    info.info.bookWidth = 640;
    info.info.bookHeight = 368;
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds({});
    info.pubData = pubwriter::BuildPublicationData(SavedGameDropZones(), {});
    const std::vector<uint8_t> infoBytes = pubwriter::BuildInfoFile(info);
    WriteInput("KESTAINF.DAT", infoBytes.data(), infoBytes.size());
    if (!ReadInfoFile(ReadPublicationSections)) return false;

    const std::vector<uint8_t> pages = pubwriter::BuildPageFile({WorldPage()});
    WriteInput("PAGES.DAT", pages.data(), pages.size());
    static TCPageTable table;
    uint32_t offset = 0, length = 0;
    if (!table.Open("PAGES.DAT") || !table.GetLocation(1, &offset, &length)) return false;
    ObjectsWorld& world = World();
    world.page.SetOwner(&world.owner, kMainWindowId);
    plat::Surface* surface = nullptr;
    plat::Point start{0, 0};
    if (!world.page.Display(table.File(), offset, length, surface, 1, start)) return false;
    world.screen = plat::Surface::Create(640, 480);

    g_ObjectsWindowHooks.mainPage = [] { return &World().page; };
    g_ObjectsWindowHooks.pageSurface = [] { return World().owner.PageSurface(); };
    g_ScreenWindows.windowRect = ScreenRect;
    return g_ObjectsStatusBar.Create(640, 56, 1, kStatusBarWindowId);
}

// A click on drop hotspot `n` of the shown page.
inline void ClickDropZone(uint32_t n)
{
    ActionRecord record;
    record.sourceWindow = kMainWindowId;
    record.item = n;
    plat::Rect rect{};
    if (!World().page.GetHotspotInfo(n, &rect, nullptr, &record.action, nullptr)) return;
    record.left = rect.left;
    record.top = rect.top;
    record.right = rect.right;
    record.bottom = rect.bottom;
    g_GameObjects.OnPickupObjectAction(record);
}

// Draws what the objects show: the page with the objects in their drop-zones, the held and
// worn pictures over it, and the bar's strip.
inline void DrawObjects()
{
    ObjectsWorld& world = World();
    plat::Surface* page = world.owner.PageSurface();
    if (page == nullptr) return;
    g_GameObjects.SetupForPage(world.page);
    g_GameObjects.DrawOnPage(page, 1, g_GameObjects.Count());
    g_GameObjects.DrawHeldObject(world.screen.get(), plat::Point{0, 56});
    g_GameObjects.DrawWornObjects(world.screen.get(), plat::Point{0, 56});
    g_GameObjects.AnimateHoldingImage();
    g_ObjectsStatusBar.SetupOffScreenSurface();
    g_GameObjects.DrawOnPage(page, 0, g_GameObjects.Count());
}

// Every variation of the object in turn, drawn each time, and back to the one it had.
inline void VaryAndVaryBack(uint32_t object)
{
    char name[kObjectNameSize];
    const GameObjectState* s = g_GameObjects.StateOf(object);
    if (s == nullptr || !g_GameObjects.GetName(object, name)) return;
    std::string before = s->variation;
    const uint32_t count =
        std::min(g_GameObjects.RecordU32(object, objrec::kVariationCount), kPlayedVariations);
    const uint64_t list = g_GameObjects.RecordU32(object, objrec::kVariationList);
    for (uint32_t v = 0; v < count; ++v) {
        // The entry's name lies 276 bytes in; read it through the record's own offset.
        char variation[kObjectNameSize];
        g_GameObjects.RecordName(object,
                                 static_cast<uint32_t>(list + uint64_t{v} * kObjectVariationSize +
                                                       objrec::kVariationName),
                                 variation);
        g_GameObjects.ChangeVariation(name, variation, -2, false, false);
        DrawObjects();
    }
    if (!before.empty()) g_GameObjects.ChangeVariation(name, before.c_str(), -1, false, false);
    DrawObjects();
}

// The player's game with the loaded objects: every drop-zone clicked (picking its object up,
// the held one going to the bar first), the held object worn or used, taken off, stashed,
// taken back from the bar and dropped, with every object varied in whatever state it is.
inline void PlayWithObjects()
{
    const uint32_t count = std::min(g_GameObjects.Count(), kPlayedObjects);
    DrawObjects();
    for (uint32_t n = 0; n < count; ++n) VaryAndVaryBack(n);
    for (uint32_t zone = 0; zone < kWorldDropZones; ++zone) {
        ClickDropZone(zone);
        DrawObjects();
        const int32_t held = g_GameObjects.HeldObject();
        if (held >= 0) VaryAndVaryBack(static_cast<uint32_t>(held));
        g_GameObjects.OnKeyUp(' ', 1, 0);  // worn when wearable, else used
        DrawObjects();
        // Those the moves took out of their drop-zones: held, stashed or worn.
        for (uint32_t n = 0; n < count; ++n) {
            const uint32_t state = g_GameObjects.StateOf(n)->state;
            if (state == kObjectHeld || state == kObjectStashed || state == kObjectWorn)
                VaryAndVaryBack(n);
        }
        g_GameObjects.OnKeyUp('S', 1, 0);  // the worn one taken off, or the held one stashed
        DrawObjects();
    }
    for (uint32_t n = 0; n < count; ++n) {
        if (g_GameObjects.StateOf(n) == nullptr) break;
        if (g_GameObjects.StateOf(n)->state == kObjectStashed) g_GameObjects.OnStatusBarClick(n);
        g_GameObjects.OnKeyUp('D', 1, 0);
        DrawObjects();
    }
    for (uint32_t n = 0; n < count; ++n) {
        char name[kObjectNameSize];
        if (!g_GameObjects.GetName(n, name)) break;
        g_GameObjects.RemoveObject(name);
        uint32_t result = 0;
        g_GameObjects.ReturnObjectHome(name, &result);
        g_GameObjects.RestoreFruitObject(name, &result);
    }
    DrawObjects();
}

// Puts the world back as it was before the objects were loaded.
inline void EndPlay()
{
    g_GameObjects.ReleaseImages();
    g_ObjectsStatusBar.RemoveAll();
    g_GameObjects.Unload();
}

}  // namespace vivfuzz
