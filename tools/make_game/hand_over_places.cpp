#include "tools/make_game/hand_over_places.h"

#include <string>

#include "game/features/bees.h"
#include "game/features/insects.h"
#include "game/objects/fruit.h"
#include "game/objects/fruit_picker.h"
#include "game/objects/prey.h"
#include "game/simulation/plant.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/object_pages.h"

namespace gamepub {

namespace {

// The object starts in the place named `zone`, or named as the object itself when none; false
// when there is no such object or page.
bool HandOverAt(GameNames& names, const std::string& object, const std::string& page,
                const std::string& zone = "")
{
    const auto found = names.objects.find(object);
    if (found == names.objects.end() || page.empty()) return false;
    const std::string place = zone.empty() ? found->first : zone;
    StartObjectAt(names, found->second, page, place);
    names.Page(page).handOverZones.insert(place);
    return true;
}

// What the fishing rod takes and gives goes to the bar, the rod staying in the hand: a bait is
// used from the bar while the rod is held, a fish reeled in lands there.
void HandedOverToTheBar(GameNames& names, const std::string& object)
{
    const auto found = names.objects.find(object);
    if (found != names.objects.end()) found->second.consumable = true;
}

bool IsBait(const CGameObj& object)
{
    const auto* fruit = dynamic_cast<const CFruit*>(&object);
    return fruit && (fruit->m_dwFlags & kFruitBait);
}

// The views whose own machine is `feature`.
template <typename Each>
void ForViewsOf(const CFeature* feature, Each each)
{
    for (const CSite* site : g_World.m_sites) {
        if (site && site->m_pFeature == feature) each(Field(site->m_szName));
    }
}

// The picker's name: the object that fits a fruit out of reach; empty when the world has none.
std::string PickerName()
{
    for (const CGameObj* object : g_World.m_objects)
        if (dynamic_cast<const CFruitPicker*>(object)) return Field(object->m_szName);
    return "";
}

// The last fruit of each plant that bears more than one hangs out of reach: it lies unseen in
// the place the picker's use runs, and its hotspot on the plant's page takes the picker.
void AddFruitOutOfReach(GameNames& names)
{
    const std::string picker = PickerName();
    if (picker.empty()) return;
    for (const CPlant* plant : g_World.m_plants) {
        if (!plant || (plant->m_dwFlags & kPlantNotSimulated)) continue;
        const CFruit* last = nullptr;
        size_t count = 0;
        for (const CGameObj* object : g_World.m_objects) {
            const auto* fruit = dynamic_cast<const CFruit*>(object);
            if (!fruit || fruit->m_pPlant != plant) continue;
            last = fruit;
            ++count;
        }
        if (count < 2) continue;
        const std::string page = Field(plant->m_szName);
        const std::string fruit = Field(last->m_szName);
        HandOverAt(names, fruit, page, PickerReachPlace(fruit));
        const std::string high = OutOfReachHotspot(fruit);
        PageNames& there = names.Page(page);
        there.hotspots.insert(high);
        there.cursorKinds[high] = kCursorFruit;
        there.controls.emplace(
            high, PageControl{page, high, ControlKind::kUseTarget, picker, "", "Out of reach"});
    }
}

}  // namespace

void AddHandOverPlaces(GameNames& names)
{
    AddFruitOutOfReach(names);
    // A fish bites on the view of its site, a prey animal is shot on the page whose effect
    // shows it, an insect is taken as it shows at its log or mound: each shows nowhere until the
    // rod, the blowpipe or the insect's button hands it over.
    const auto animal = [&names](const std::string& object, const std::string& page) {
        if (HandOverAt(names, object, page)) names.Page(page).animalPlaces.insert(object);
    };
    for (const CSite* site : g_World.m_sites) {
        if (!site || !site->m_szName[0]) continue;
        for (int n = 1; const CFruit* fish = SiteFish(*site, n); ++n) {
            animal(Field(fish->m_szName), Field(site->m_szName));
            HandedOverToTheBar(names, Field(fish->m_szName));
        }
    }
    for (const PreyEffect& shown : PreyEffects())
        animal(Field(shown.prey->m_szName), Field(shown.page->m_szName));
    for (const CFeature* feature : g_World.m_features) {
        // An insect is handed over on the page of its log or mound, where the player takes it.
        if (const auto* insects = dynamic_cast<const CInsects*>(feature)) {
            for (const CGameObj* object : g_World.m_objects) {
                if (!object || !insects->HoldsInsect(object->m_szName)) continue;
                const std::string name = Field(object->m_szName);
                animal(name, Field(feature->m_szName));
                if (IsBait(*object)) HandedOverToTheBar(names, name);
            }
        }
        if (dynamic_cast<const CBees*>(feature)) {
            ForViewsOf(feature, [&](const std::string& view) {
                HandOverAt(names, "honey", view, kHoneyDropZone);
            });
        }
    }
}

}  // namespace gamepub
