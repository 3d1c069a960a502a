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

void StartObjectAt(GameNames& names, ObjectNames& object, const std::string& page,
                   const std::string& zone)
{
    // The place it was dealt before goes back to that page.
    if (!object.startPage.empty()) {
        PageNames& dealt = names.Page(object.startPage);
        dealt.hotspots.erase(object.startDropZone);
        dealt.dropZones.erase(object.startDropZone);
        dealt.cursorKinds.erase(object.startDropZone);
    }
    object.startPage = page;
    object.startDropZone = zone;
    PageNames& there = names.Page(page);
    there.hotspots.insert(zone);
    there.dropZones.insert(zone);
    there.cursorKinds[zone] = kCursorObject;
}

void PlaceFusesInTheirBoxes(GameNames& names)
{
    for (const CFuse* fuse : g_World.m_fuseObjects) {
        std::string boxPage, zone;
        if (!fuse || !FuseHolderPlace(fuse->m_dwPosition, &boxPage, &zone)) continue;
        StartObjectAt(names,
                      names.objects[std::string(fuse->m_szName,
                                                strnlen(fuse->m_szName, sizeof fuse->m_szName))],
                      boxPage, zone);
    }
}

}  // namespace gamepub
