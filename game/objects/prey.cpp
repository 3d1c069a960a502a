#include "game/objects/prey.h"

#include <cstdio>
#include <cstring>

#include "game/core/names.h"
#include "game/features/insects.h"
#include "game/objects/fruit.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"

namespace {

// Free food (an animal among it) is no plant's fruit: the world's fruit list does not hold it.
// Looked for quietly: a name that is no object's is an answer here, not a fault.
CFruit* FruitNamed(const char* name)
{
    for (CGameObj* object : g_World.m_objects) {
        if (object && object->IsNamed(name)) return dynamic_cast<CFruit*>(object);
    }
    return nullptr;
}

}  // namespace

CFruit* PreyOf(const CSpotFX& fx)
{
    char name[kNameFieldSize];
    if (!(fx.m_dwFlags & kFxObject) || !FileBaseName(fx.m_szFile, name)) return nullptr;
    return FruitNamed(name);
}

std::vector<PreyEffect> PreyEffects()
{
    std::vector<PreyEffect> found;
    for (const CPage* page : g_World.m_pages) {
        if (!page) continue;
        for (const auto* list : {&page->m_FX, &page->m_occFX, &page->m_occLoopedFX}) {
            for (const CSpotFX* fx : *list) {
                if (CFruit* prey = fx ? PreyOf(*fx) : nullptr) found.push_back({page, fx, prey});
            }
        }
    }
    return found;
}

CFruit* SiteFish(const CSite& site, int n)
{
    char name[64];
    const int length = std::snprintf(name, sizeof name, "%sfish_%d", site.m_szName, n);
    // A name that does not fit an object's name field names no fish.
    if (length < 0 || static_cast<size_t>(length) > kNameMax) return nullptr;
    return FruitNamed(name);
}

bool IsHandOverOnlyPlace(const char* hotspot)
{
    if (!hotspot || !hotspot[0]) return false;
    for (const PreyEffect& shown : PreyEffects()) {
        if (shown.prey->IsNamed(hotspot)) return true;
    }
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (int n = 1;; ++n) {
            const CFruit* fish = SiteFish(*site, n);
            if (!fish) break;
            if (fish->IsNamed(hotspot)) return true;
        }
    }
    return IsInsectPlace(hotspot);
}
