#include "tools/make_game/spot_words.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/string_table.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/world.h"
#include "tools/make_game/page_titles.h"

namespace gamepub {

namespace {

std::string Field(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

// `words` for every page's hotspot named `hotspot`; where the page shows a picture of its name
// over it with words of its own ("Hatch open"), those.
void NameEverywhere(GameNames& names, const std::string& hotspot, const std::string& words)
{
    if (hotspot.empty() || words.empty()) return;
    for (auto& [pageName, page] : names.pages) {
        if (!page.hotspots.count(hotspot)) continue;
        const auto own = page.pictureWords.find(hotspot);
        page.spotWords.emplace(hotspot, own != page.pictureWords.end() ? own->second : words);
    }
}

}  // namespace

void NameCodedSpots(GameNames& names)
{
    for (const CFeature* feature : g_World.m_features) {
        if (!feature || !feature->m_szName[0]) continue;
        const std::string name = Field(feature->m_szName, sizeof feature->m_szName);
        const std::string words = Capitalised(MachineWords(*feature));
        // The machine seen closed, open or broken on its site's view is the machine still.
        for (const char* state : {"", "_c", "_o", "_b"}) NameEverywhere(names, name + state, words);
    }
    for (const CPlant* plant : g_World.m_plants) {
        if (!plant || !plant->m_szName[0]) continue;
        // A plant of no name of its own (its species' two letters alone) is a plant.
        const char* text = plant->m_nNameStringID ? FindGameString(plant->m_nNameStringID) : "";
        const std::string name = Field(plant->m_szName, sizeof plant->m_szName);
        NameEverywhere(names, name, text && *text ? Capitalised(text) : "Plant");
        // Its fruits on its page: 'o', its name after the first letter, '_' and the place. A
        // place where none of its fruits hangs reads as the fruit of another place.
        const auto page = names.pages.find(name);
        if (page == names.pages.end() || name.size() < 2) continue;
        std::string stem = "o";
        stem.append(name, 1).append("_");
        std::string fruitWords = "Fruit";
        std::vector<std::string> places;
        for (const std::string& hotspot : page->second.hotspots) {
            if (strncasecmp(hotspot.c_str(), stem.c_str(), stem.size()) != 0) continue;
            places.push_back(hotspot);
            const auto fruit = names.objects.find(hotspot.substr(1));
            if (fruit != names.objects.end() && !fruit->second.displayName.empty())
                fruitWords = Capitalised(fruit->second.displayName);
        }
        for (const std::string& place : places) page->second.spotWords.emplace(place, fruitWords);
    }
}

}  // namespace gamepub
