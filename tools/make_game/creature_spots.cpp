#include "tools/make_game/creature_spots.h"

#include <string>

#include "game/objects/blowpipe.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

namespace {

// The page's first animation of the creature; null when it has none.
const CSynthAnim* CreatureOf(const CPage& page)
{
    for (const auto* list : {&page.m_FX, &page.m_occFX, &page.m_occLoopedFX}) {
        for (const CSpotFX* fx : *list) {
            if (const auto* creature = dynamic_cast<const CSynthAnim*>(fx)) return creature;
        }
    }
    return nullptr;
}

// The blowpipe's name: the weapon a player fires at the creature; empty when the world has none.
std::string BlowpipeName()
{
    for (const CGameObj* object : g_World.m_objects)
        if (dynamic_cast<const CBlowpipe*>(object)) return Field(object->m_szName);
    return "";
}

}  // namespace

void AddCreatureSpots(GameNames& names)
{
    const std::string weapon = BlowpipeName();
    for (auto& [name, page] : names.pages) {
        const CPage* world = g_World.FindPage(name.c_str());
        const CSynthAnim* creature = world ? CreatureOf(*world) : nullptr;
        // A creature high in the sky, where the view's centre never comes, is not clicked.
        const bool clicked =
            creature && page.panorama &&
            CentreReaches(page, AnimationBox(Field(creature->m_szFile), creature->m_nX,
                                             creature->m_nY));
        for (const char* spot : kCreatureSpots) {
            if (!page.hotspots.count(spot)) continue;
            if (!clicked) {
                page.unseenSpots.insert(spot);
                continue;
            }
            // Where the creature shows, a click on it provokes it and the blowpipe is fired at
            // it: the later of the two, "SYNTH_GRR", is the one the engine finds there. A click
            // reaches the creature before the hotspot's action, which then runs only for the
            // use key with the blowpipe in the hand.
            PageControl control = weapon.empty()
                                      ? PageControl{name, spot, ControlKind::kButton, "", "", ""}
                                      : PageControl{name, spot, ControlKind::kUseTarget, weapon,
                                                    "", ""};
            control.over = Field(creature->m_szFile);
            control.overX = creature->m_nX;
            control.overY = creature->m_nY;
            page.controls.emplace(spot, control);
        }
    }
}

}  // namespace gamepub
