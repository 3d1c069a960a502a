#include "tools/make_game/game_publication.h"

#include <strings.h>

#include <map>

#include "game/story/special_page_hotspots.h"
#include "tools/make_game/death_page.h"
#include "tools/make_game/ending_pages.h"
#include "tools/make_game/game_menu.h"
#include "tools/make_game/intro_page.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/status_page.h"
#include "tools/make_game/way_actions.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/make_sample/sample_simstat.h"

namespace gamepub {

namespace {

// A popup the library opens over the page: above it.
constexpr uint32_t kPopupAbove = 4;

// A feature's hotspot zooms into the feature's page, which the right button leaves again, as a
// plant's into its close-up and a close view's into its page; a declared link jumps to its page.
void SetJumps(std::vector<pubwriter::Page>& pages, const GameNames& names)
{
    std::map<std::string, uint32_t, NoCaseLess> numbers;
    for (uint32_t p = 0; p < pages.size(); ++p) numbers.emplace(pages[p].name, p + 1);
    for (pubwriter::Page& page : pages) {
        const auto drawn = names.pages.find(page.name);
        if (drawn == names.pages.end()) continue;
        for (pubwriter::Hotspot& hotspot : page.hotspots) {
            const auto control = drawn->second.controls.find(hotspot.name);
            if (control != drawn->second.controls.end() &&
                control->second.kind == ControlKind::kPageLink) {
                const auto target = numbers.find(control->second.target);
                if (target == numbers.end()) continue;
                if (control->second.popup) {
                    // The library runs it; a player never clicks it.
                    hotspot.action.verb = kVerbOpenPopupPage;
                    hotspot.action.p = {target->second, 0, kPopupAbove};
                    hotspot.flags |= pubwriter::kHotspotDisabled;
                    continue;
                }
                hotspot.action.verb = kVerbPageJump;
                // From a site's view a link leads into a machine's page as the machine's own
                // hotspot does: by a zoom, which the right button undoes; a way's page is left
                // by its journey, as the way's own hotspot leaves the view, and another site's
                // view is gone into, not looked at.
                hotspot.action.p = {target->second};
                const auto into = names.pages.find(control->second.target);
                const bool site = into != names.pages.end() && into->second.panorama;
                if (drawn->second.panorama && !site &&
                    !IsLinkHotspot(names, control->second.target))
                    hotspot.action.p[1] = kZoomToHotspot;
                continue;
            }
            const auto other = drawn->second.zoomTargets.find(hotspot.name);
            const auto target = numbers.find(
                other != drawn->second.zoomTargets.end() ? other->second : hotspot.name);
            if ((!drawn->second.features.count(hotspot.name) &&
                 !drawn->second.zooms.count(hotspot.name)) ||
                target == numbers.end())
                continue;
            hotspot.action.verb = kVerbPageJump;
            hotspot.action.p = {target->second, kZoomToHotspot};
        }
    }
}

}  // namespace

std::vector<pubwriter::Page> GamePages(const GameNames& names, const std::string& fontFile)
{
    std::vector<pubwriter::Page> pages = sample::SamplePages();
    UseGameMenuTexts(pages);
    NameSet taken;
    for (pubwriter::Page& page : pages) {
        taken.insert(page.name);
        // The game's status window holds the buttons and panel pictures the library asks for.
        const auto status = names.pages.find(page.name);
        if (status != names.pages.end() &&
            strcasecmp(page.name.c_str(), sample::kGameStatusPageName) == 0) {
            page = StatusPage(page.name, status->second, fontFile);
        }
    }
    for (const auto& [name, page] : names.pages) {
        // Names longer than a page field cannot be asked for.
        if (name.size() > 11 || taken.count(name)) continue;
        if (page.popup)
            pages.push_back(PopupPage(name, page));
        else if (strcasecmp(name.c_str(), kFirstPage) == 0)
            pages.push_back(IntroPage(name, page, fontFile));
        else if (page.deathPage)
            pages.push_back(DeathPage(name, page, fontFile));
        else
            pages.push_back(DrawnPage(name, page, fontFile, names));
        AddEndingLines(pages.back(), fontFile);
        if (strcasecmp(name.c_str(), kPageAfterEndMovie) == 0)
            AddTheWayOnFromTheEnd(pages.back(), fontFile);
    }
    SetJumps(pages, names);
    GiveLinksTheirJourneys(pages, names);
    GiveViewJumpsTheirStart(pages, names);
    return pages;
}

}  // namespace gamepub
