#include "tools/make_game/object_places.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/string_table.h"
#include "game/features/pod.h"
#include "game/objects/alarm_clock.h"
#include "game/objects/blowpipe.h"
#include "game/objects/compass.h"
#include "game/objects/consumable.h"
#include "game/objects/container.h"
#include "game/objects/dat_tape.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/objects/fruit_picker.h"
#include "game/objects/fuse.h"
#include "game/objects/goggles.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/oxygen_mask.h"
#include "game/objects/paper.h"
#include "game/objects/poncho.h"
#include "game/objects/sleeping_bag.h"
#include "game/objects/torch.h"
#include "game/objects/tracker.h"
#include "game/objects/video_tape.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "tools/make_game/game_start.h"
#include "tools/make_game/site_names.h"

namespace gamepub {

namespace {

// Pages on which the library looks for an object when it draws a site: the object starts there.
struct KnownPlace {
    const char* object;
    const char* page;
};
constexpr KnownPlace kKnownPlaces[] = {
    {"wifelet", "nce3dead"},  {"mescal1", "nph1drink"}, {"video1", "nph1shelve"},
    {"video3", "nph1shelve"}, {"corvmemo", "ndb4dead"}, {"poncho", "ndb5dead"},
};

// Tools laid where they serve, after they have had their turn in the deal (so that the others
// lie where they did): the rod by the fishing water next to the first site, the blowpipe where
// the cactus spines grow and the birds fly.
constexpr KnownPlace kToolPlaces[] = {
    {"fishrod", "R2"},
    {"sb_blow", "S8"},
};

// What an object is, as its class (or, for a plain object, its name) tells.
ObjectKind KindOf(const CGameObj& object)
{
    const std::string name = plat::AsciiLower(Field(object.m_szName));
    if (dynamic_cast<const CFuse*>(&object)) return ObjectKind::kFuse;
    if (dynamic_cast<const CFruit*>(&object)) return ObjectKind::kFruit;
    if (dynamic_cast<const CDatTape*>(&object) || dynamic_cast<const CVideoTape*>(&object))
        return ObjectKind::kTape;
    if (const auto* extinguisher = dynamic_cast<const CExtinguisher*>(&object))
        return extinguisher->m_wKind == kExtinguisherCO2 ? ObjectKind::kCO2Extinguisher
                                                         : ObjectKind::kWaterExtinguisher;
    if (dynamic_cast<const CPaper*>(&object)) return ObjectKind::kPaper;
    if (dynamic_cast<const CContainer*>(&object)) return ObjectKind::kDose;
    if (dynamic_cast<const CConsumable*>(&object)) return ObjectKind::kBottle;
    if (dynamic_cast<const CPoncho*>(&object) || dynamic_cast<const CGoggles*>(&object) ||
        dynamic_cast<const COxygenMask*>(&object) || dynamic_cast<const CSleepingBag*>(&object))
        return ObjectKind::kWearable;
    if (dynamic_cast<const COxygenCylinder*>(&object)) return ObjectKind::kCylinder;
    if (dynamic_cast<const CTorch*>(&object) || dynamic_cast<const CTracker*>(&object) ||
        dynamic_cast<const CCompass*>(&object) || dynamic_cast<const CBlowpipe*>(&object) ||
        dynamic_cast<const CFruitPicker*>(&object) || dynamic_cast<const CFishingRod*>(&object))
        return ObjectKind::kTool;
    // The plain objects a player knows by what they are.
    constexpr struct {
        const char* name;
        ObjectKind kind;
    } kPlainKinds[] = {{"apple", ObjectKind::kApple},   {"apple2", ObjectKind::kApple},
                       {"statue", ObjectKind::kStatue}, {"wand", ObjectKind::kTool},
                       {"kukri", ObjectKind::kTool},    {"crowbar", ObjectKind::kTool}};
    for (const auto& plain : kPlainKinds) {
        if (name == plain.name) return plain.kind;
    }
    if (name.find("key") != std::string::npos) return ObjectKind::kKey;
    if (name == "medipass" || name.rfind("flop", 0) == 0) return ObjectKind::kCard;
    return ObjectKind::kThing;
}

// The name the top bar shows for it, or its own name when it has none.
std::string DisplayNameOf(const CGameObj& object)
{
    const char* shown = object.m_nNameStringID ? FindGameString(object.m_nNameStringID) : nullptr;
    return shown && shown[0] ? shown : Field(object.m_szName);
}

// The kind, and the name a player reads on it: the last word of its display name, or its own
// name when it has none; an extinguisher's what it holds, which its name does not say.
ObjectLook LookOf(const CGameObj& object)
{
    const ObjectKind kind = KindOf(object);
    if (kind == ObjectKind::kCO2Extinguisher) return ObjectLook{kind, "CO2"};
    if (kind == ObjectKind::kWaterExtinguisher) return ObjectLook{kind, "water"};
    return ObjectLook{kind, ShortNameOf(DisplayNameOf(object))};
}

// The alarm clock's tick follows the clock about: the site it is at home at is where the clock
// lies when a game begins. None for any other object.
const CSite* TickHome(const CGameObj& object)
{
    const auto* clock = dynamic_cast<const CAlarmClock*>(&object);
    return clock && clock->m_pTickSound ? clock->m_pTickSound->m_pSite : nullptr;
}

// A site some path of the world leads to, or the one a game begins on: a player can stand there.
bool SomeWayLeadsTo(const CSite& site)
{
    if (strcasecmp(site.m_szName, game_start::kFirstSite) == 0) return true;
    for (const CSite* from : g_World.m_sites) {
        if (!from) continue;
        for (const CPath* path : from->m_paths) {
            if (path && path->m_pDestination == &site) return true;
        }
    }
    return false;
}

// A container that counts its uses (a pack of doses, the canteen) begins full: each use takes
// one, and the last leaves it empty (a pack is then gone). One that shows how full it is and
// holds nothing (the extractor) starts empty. Any other object keeps the uses it has.
void CountUses(const CGameObj& object, uint32_t& uses)
{
    const auto* pack = dynamic_cast<const CContainer*>(&object);
    if (!pack) return;
    if (pack->m_dwFlags & (kContainerUsedUp | kContainerFillLevel)) uses = pack->m_wCapacity;
    if ((pack->m_dwFlags & kContainerFillLevel) && pack->m_wContents == kContainerNothing) uses = 0;
}

}  // namespace

void AddObjectPlaces(GameNames& names)
{
    std::vector<std::string> views;
    std::vector<bool> reached;  // by view: some way leads there
    for (const CSite* site : g_World.m_sites) {
        if (!site || !site->m_szName[0] || !IsSiteLetter(site->m_szName[0])) continue;
        if (site->m_pFeature && (site->m_pFeature->m_dwFlags & kFeatureHidesObjects)) continue;
        // Nor inside the pod, which a new player reaches only once it is charged and called.
        if (dynamic_cast<const CPod*>(site->m_pFeature)) continue;
        // The special places (visions, death, the game's end) are shown, never walked to: an
        // object left there could never be picked up.
        if (dynamic_cast<const CBoxSite*>(site)) continue;
        views.push_back(Field(site->m_szName));
        reached.push_back(SomeWayLeadsTo(*site));
    }
    const bool anyReached = std::find(reached.begin(), reached.end(), true) != reached.end();
    size_t dealt = 0;
    for (size_t n = 0; n < g_World.m_objects.size(); ++n) {
        const CGameObj* object = g_World.m_objects[n];
        if (!object || !object->m_szName[0]) continue;
        const std::string name = Field(object->m_szName);
        ObjectNames& entry = names.objects[name];
        if (object->m_szVariant[0]) entry.variations.insert(Field(object->m_szVariant));
        entry.look = LookOf(*object);
        entry.displayName = DisplayNameOf(*object);
        entry.wearable = dynamic_cast<const CPoncho*>(object) ||
                         dynamic_cast<const CGoggles*>(object) ||
                         dynamic_cast<const COxygenMask*>(object);
        CountUses(*object, entry.uses);
        const auto* fruit = dynamic_cast<const CFruit*>(object);
        if (fruit && fruit->m_pPlant && fruit->m_pPlant->m_szName[0]) {
            entry.startPage = Field(fruit->m_pPlant->m_szName);
        } else {
            for (const KnownPlace& place : kKnownPlaces) {
                if (strcasecmp(place.object, name.c_str()) == 0) entry.startPage = place.page;
            }
        }
        if (entry.startPage.empty() && anyReached) {
            // A view no way leads to passes its turn on to the next one.
            size_t turn = dealt++ % views.size();
            while (!reached[turn]) turn = (turn + 1) % views.size();
            entry.startPage = views[turn];
        }
        // Dealt its turn as any loose object, the clock lies where its tick is at home.
        if (const CSite* home = TickHome(*object)) entry.startPage = Field(home->m_szName);
        for (const KnownPlace& place : kToolPlaces) {
            if (strcasecmp(place.object, name.c_str()) == 0) entry.startPage = place.page;
        }
        if (entry.startPage.empty()) continue;
        entry.startDropZone = "Dz" + std::to_string(n + 1);
        PageNames& page = names.Page(entry.startPage);
        page.hotspots.insert(entry.startDropZone);
        page.dropZones.insert(entry.startDropZone);
        // A place, whatever starts there: once a fruit is eaten it is an empty place.
        page.cursorKinds[entry.startDropZone] = kCursorObject;
    }
    // Each view also keeps a drop-zone free, so that whatever is carried there can be put down.
    for (const std::string& view : views) {
        PageNames& page = names.Page(view);
        page.hotspots.insert(kFreeDropZone);
        page.dropZones.insert(kFreeDropZone);
        page.cursorKinds[kFreeDropZone] = kCursorObject;
    }
}

}  // namespace gamepub
