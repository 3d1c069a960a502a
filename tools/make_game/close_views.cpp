#include "tools/make_game/close_views.h"

#include <strings.h>

#include "game/body/self.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace gamepub {

namespace {

// A page named as a machine's, or as one of its further pages ("<machine>_<page>"): its
// machine leads into it.
bool AMachinesPage(const GameNames& names, const std::string& page)
{
    const auto machine = names.pages.find(page.substr(0, page.find('_')));
    return machine != names.pages.end() && machine->second.featurePage;
}

}  // namespace

std::string SiteOfCloseView(const GameNames& names, const std::string& page)
{
    if (page.size() < 2) return {};
    const bool closeView = page[0] == 'n' || page[0] == 'N';
    const bool closeUp = (page[0] == 'f' || page[0] == 'F') && !AMachinesPage(names, page);
    if (!closeView && !closeUp) return {};
    std::string found;
    for (const SiteWays& site : names.sites) {
        const std::string& name = site.name;
        if (name.size() > found.size() && name.size() < page.size() &&
            strncasecmp(page.c_str() + 1, name.c_str(), name.size()) == 0)
            found = name;
    }
    return found;
}

void AddSleepingPlaces(GameNames& names)
{
    for (const char* bed : {"nPH5BED", "nPH17berth"}) names.Page(bed);
}

void AddCloseViewWays(GameNames& names)
{
    std::vector<std::pair<std::string, std::string>> ways;
    for (const auto& [name, page] : names.pages) {
        const std::string site = SiteOfCloseView(names, name);
        if (!site.empty()) ways.emplace_back(site, name);
    }
    for (const auto& [site, closeView] : ways) {
        PageNames& view = names.Page(site);
        view.hotspots.insert(closeView);
        view.zooms.insert(closeView);
        // A close view shows one of two pictures by its site's state, whichever the site is in
        // when the pages were driven.
        const CSite* inside = g_World.FindSite(site.c_str());
        const char* first = nullptr;
        const char* second = nullptr;
        if ((closeView[0] == 'n' || closeView[0] == 'N') && inside &&
            CloseViewImages(*inside, &first, &second)) {
            PageNames& page = names.Page(closeView);
            page.images.insert(first);
            page.images.insert(second);
        }
    }
}

}  // namespace gamepub
