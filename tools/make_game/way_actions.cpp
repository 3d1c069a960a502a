#include "tools/make_game/way_actions.h"

#include <strings.h>

#include <map>

namespace gamepub {

namespace {

constexpr uint32_t kVerbJump = 2;

}  // namespace

bool IsLinkHotspot(const GameNames& names, const std::string& hotspot)
{
    return hotspot.size() > 2 && strncasecmp(hotspot.c_str(), "L_", 2) == 0 &&
           names.pages.count(hotspot) != 0;
}

void GiveLinksTheirJourneys(std::vector<pubwriter::Page>& pages, const GameNames& names)
{
    std::map<std::string, uint32_t, NoCaseLess> numbers;
    for (uint32_t p = 0; p < pages.size(); ++p) numbers.emplace(pages[p].name, p + 1);
    for (pubwriter::Page& page : pages) {
        if (!names.pages.count(page.name)) continue;
        for (pubwriter::Hotspot& hotspot : page.hotspots) {
            const auto link = numbers.find(hotspot.name);
            if (!IsLinkHotspot(names, hotspot.name) || link == numbers.end()) continue;
            // A plain jump: the view is not held, the journey leaves it.
            hotspot.action.verb = kVerbJump;
            hotspot.action.p = {link->second, 0};
        }
    }
}

void AddBlockedWayTargets(GameNames& names)
{
    for (const SiteWays& site : names.sites) {
        PageNames& view = names.Page(site.name);
        for (const PathWay& way : site.paths) {
            std::string blocked = way.link;
            blocked[0] = 'Y';
            if (!view.hotspots.count(blocked)) continue;
            view.controls.emplace(blocked, PageControl{site.name, blocked, ControlKind::kUseTarget,
                                                       "*", "", "Blocked way"});
        }
    }
}

}  // namespace gamepub
