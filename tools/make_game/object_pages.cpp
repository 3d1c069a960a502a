#include "tools/make_game/object_pages.h"

#include <cstring>
#include <string>
#include <vector>

#include "game/features/fuse_box.h"
#include "game/objects/fuse.h"
#include "game/objects/paper.h"
#include "game/world/world.h"

namespace gamepub {

void AddLookupPages(GameNames& names)
{
    for (const CGameObj* object : g_World.m_objects) {
        const auto* paper = dynamic_cast<const CPaper*>(object);
        if (!paper) continue;
        std::vector<LookupPage> pages;
        paper->LookupPages(pages);
        for (const LookupPage& lookup : pages) {
            if (lookup.page.empty()) continue;
            PageNames& page = names.Page(lookup.page);
            page.images.insert(lookup.images.begin(), lookup.images.end());
        }
    }
}

void PlaceFusesInTheirBoxes(GameNames& names)
{
    for (const CFuse* fuse : g_World.m_fuseObjects) {
        std::string boxPage, zone;
        if (!fuse || !FuseHolderPlace(fuse->m_dwPosition, &boxPage, &zone)) continue;
        ObjectNames& entry =
            names.objects[std::string(fuse->m_szName, strnlen(fuse->m_szName, sizeof fuse->m_szName))];
        // The place a view dealt it goes back to that view.
        if (!entry.startPage.empty()) {
            PageNames& dealt = names.Page(entry.startPage);
            dealt.hotspots.erase(entry.startDropZone);
            dealt.dropZones.erase(entry.startDropZone);
            dealt.cursorKinds.erase(entry.startDropZone);
        }
        entry.startPage = boxPage;
        entry.startDropZone = zone;
        PageNames& box = names.Page(boxPage);
        box.hotspots.insert(zone);
        box.dropZones.insert(zone);
        box.cursorKinds[zone] = kCursorObject;
    }
}

}  // namespace gamepub
