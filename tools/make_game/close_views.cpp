#include "tools/make_game/close_views.h"

#include <strings.h>

namespace gamepub {

std::string SiteOfCloseView(const GameNames& names, const std::string& page)
{
    if (page.size() < 2 || (page[0] != 'n' && page[0] != 'N')) return {};
    std::string found;
    for (const SiteWays& site : names.sites) {
        const std::string& name = site.name;
        if (name.size() > found.size() && name.size() < page.size() &&
            strncasecmp(page.c_str() + 1, name.c_str(), name.size()) == 0)
            found = name;
    }
    return found;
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
    }
}

}  // namespace gamepub
