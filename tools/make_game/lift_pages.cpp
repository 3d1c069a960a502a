#include "tools/make_game/lift_pages.h"

#include "game/features/lift.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace gamepub {

void AddLiftPanels(GameNames& names)
{
    for (const CFeature* feature : g_World.m_features) {
        const auto* lift = dynamic_cast<const CLift*>(feature);
        if (!lift) continue;
        const std::string hotspot(lift->m_szName);
        for (uint32_t stop = 1; stop <= kLiftStops; ++stop) {
            const CSite* site = lift->m_pStopSite[stop - 1];
            if (!site) {
                // The car switches the way out at every stop it has a place for; at one with no
                // site nothing leads out, and nothing of it is drawn.
                names.Page(lift->CarPage()).unseenSpots.insert(lift->m_szStopPath[stop - 1]);
                continue;
            }
            const std::string panel = lift->CallPanelPage(stop);
            names.Page(panel).featurePage = true;
            PageNames& view = names.Page(site->m_szName);
            view.hotspots.insert(hotspot);
            view.features.insert(hotspot);
            view.cursorKinds[hotspot] = kCursorMachine;
            view.zoomTargets[hotspot] = panel;
        }
    }
}

}  // namespace gamepub
