#include "tools/make_game/way_actions.h"

#include <strings.h>

#include <algorithm>
#include <map>

#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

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
            hotspot.action.verb = kVerbPageJump;
            hotspot.action.p = {link->second, 0};
        }
    }
}

namespace {

// The centre column of the hotspot on `view` that jumps to page `from`; -1 when none does.
int32_t ColumnLeadingTo(const pubwriter::Page& view, uint32_t from)
{
    for (const pubwriter::Hotspot& hotspot : view.hotspots) {
        const uint32_t verb = hotspot.action.verb;
        if ((verb == kVerbPageJump || verb == kVerbPageJumpAndPan) && hotspot.action.p[0] == from)
            return (hotspot.left + hotspot.right) / 2;
    }
    return -1;
}

}  // namespace

void GiveViewJumpsTheirStart(std::vector<pubwriter::Page>& pages, const GameNames& names)
{
    for (uint32_t p = 0; p < pages.size(); ++p) {
        for (pubwriter::Hotspot& hotspot : pages[p].hotspots) {
            pubwriter::PageAction& action = hotspot.action;
            // Only a plain jump without a start of its own; a zoom keeps the view it zooms from.
            if (action.verb != kVerbPageJump || action.p[1] != 0 || action.p[2] != 0 ||
                action.p[3] != 0 || action.p[0] == 0 || action.p[0] > pages.size())
                continue;
            const pubwriter::Page& target = pages[action.p[0] - 1];
            const auto view = names.pages.find(target.name);
            if (view == names.pages.end() || !view->second.panorama) continue;
            const int32_t facing = ColumnLeadingTo(target, p + 1);
            const int32_t x =
                facing >= 0 ? ScrollXFacing(facing) : std::max(view->second.arrivalScrollX, 0);
            action.p[2] = static_cast<uint32_t>(x);
            action.p[3] = static_cast<uint32_t>(ArrivalScrollY(view->second));
        }
    }
}

namespace {

// The world's path behind a site's way opens as the plants of its cel grow back.
bool VinesOpen(const std::string& site, const std::string& link)
{
    const CSite* place = g_World.FindSite(site.c_str());
    const CPath* path = place ? place->FindPath(link.c_str()) : nullptr;
    return path && (path->m_dwDisplayFlags & kPathVine);
}

}  // namespace

void AddBlockedWayTargets(GameNames& names)
{
    for (const SiteWays& site : names.sites) {
        PageNames& view = names.Page(site.name);
        for (const PathWay& way : site.paths) {
            std::string blocked = way.link;
            blocked[0] = 'Y';
            if (!view.hotspots.count(blocked)) continue;
            // No object opens a way the vines close: its frame says what does.
            const PageControl control =
                VinesOpen(site.name, way.link)
                    ? PageControl{site.name, blocked, ControlKind::kButton, "", "",
                                  "Blocked until the vines grow"}
                    : PageControl{site.name, blocked, ControlKind::kUseTarget, "*", "",
                                  "Blocked way"};
            view.controls.emplace(blocked, control);
        }
    }
}

}  // namespace gamepub
