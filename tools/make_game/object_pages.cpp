/*
 * Takes start places and pages from the built world and writes them into the names the publication
 * is made from. Papers add their lookup pages with the pictures on them. Fuses and stand objects
 * go through StartObjectAt, which changes the object's record and the page's sets together, so the
 * two agree and a later placement replaces an earlier one.
 */
#include "tools/make_game/object_pages.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/features/fuse_box.h"
#include "game/objects/fuse.h"
#include "game/objects/paper.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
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
        // The old zone is still read from the object here, so this must run before the two fields
        // are overwritten. Placing an object again in the same zone also works, as the erased
        // entries are inserted anew below.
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

namespace {

std::string NameOf(const CFuse& fuse)
{
    // The name may fill its array with no terminator, so the length stops at the array's size.
    return std::string(fuse.m_szName, strnlen(fuse.m_szName, sizeof fuse.m_szName));
}

}  // namespace

void PlaceFusesInTheirBoxes(GameNames& names)
{
    // Holders filled by the world's own fuses are gathered first, so that the second pass never
    // lays a loose fuse in one of them.
    std::set<uint32_t> taken;
    for (const CFuse* fuse : g_World.m_fuseObjects) {
        std::string boxPage, zone;
        if (!fuse || !FuseHolderPlace(fuse->m_dwStartPosition, &boxPage, &zone)) continue;
        taken.insert(fuse->m_dwStartPosition);
        StartObjectAt(names, names.objects[NameOf(*fuse)], boxPage, zone);
    }
    // The box's other holders whose fuse is an object get the loose fuses, the last first.
    auto loose = g_World.m_fuseObjects.rbegin();
    for (const CFeature* feature : g_World.m_apFuseBox) {
        const auto* box = dynamic_cast<const CFuseBox*>(feature);
        if (!box) continue;
        const uint32_t objects = box->ObjectHolders();
        for (uint32_t n = 1; n <= 24; ++n) {
            // Holder 3 has bit 1 << 2 = 4; joined with the box's circuit bits it makes the
            // position that fuses store and FuseHolderPlace looks up.
            const uint32_t bit = 1u << (n - 1);
            const uint32_t position = box->CircuitBits() | bit;
            if (!(objects & bit) || taken.count(position)) continue;
            // Only a fuse whose start position is 0 is loose; null entries are passed over too.
            while (loose != g_World.m_fuseObjects.rend() &&
                   (!*loose || (*loose)->m_dwStartPosition))
                ++loose;
            // With no loose fuse left, the remaining holders of this box and of later ones stay as
            // they are.
            if (loose == g_World.m_fuseObjects.rend()) return;
            std::string page, zone;
            if (FuseHolderPlace(position, &page, &zone))
                StartObjectAt(names, names.objects[NameOf(**loose)], page, zone);
            // The fuse is used up even when its holder has no place, so the next holder gets
            // another.
            ++loose;
        }
    }
}

void PlaceObjectsOnTheirStands(GameNames& names)
{
    const CSite* stand = nullptr;
    for (const CSite* site : g_World.m_sites)
        if (site && site->IsNamed(kObjStandSite)) stand = site;
    if (!stand) return;
    const std::string page(stand->m_szName, strnlen(stand->m_szName, sizeof stand->m_szName));
    for (const CGameObj* object : g_World.m_objects) {
        if (!object || !(object->m_dwFlags & kObjDropsIntoZone)) continue;
        const std::string name(object->m_szName, strnlen(object->m_szName, sizeof object->m_szName));
        StartObjectAt(names, names.objects[name], page, kObjStandZone);
    }
    // The torch burns on the oxygen of a cylinder standing beside it.
    PageNames& there = names.Page(page);
    there.hotspots.insert(kCylinderStand);
    there.dropZones.insert(kCylinderStand);
    there.cursorKinds[kCylinderStand] = kCursorObject;
    there.hotspots.insert(kCylinderReach);
}

}  // namespace gamepub
