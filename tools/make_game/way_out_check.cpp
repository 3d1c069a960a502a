#include "tools/make_game/way_out_check.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

constexpr uint32_t kVerbGoBack = 1;
constexpr uint32_t kVerbJump = 2;
constexpr uint32_t kVerbJumpAndPan = 16;
// A jump's second parameter: zooming into the hotspot, which the right button undoes.
constexpr uint32_t kZoomToHotspot = 9;

bool Jumps(const pubwriter::HotspotAction& action)
{
    return action.verb == kVerbJump || action.verb == kVerbJumpAndPan;
}

// The pages whose leaving is not the player's to find: a journey's link page, left by the
// arrival, and the story's pages (intro, death, the end), which the story leads on from.
bool LeftForThePlayer(const std::string& page, const NameSet& links)
{
    return links.count(page) != 0 || page.empty() || page[0] == 'e' || page[0] == 'E';
}

// The engine keeps a zoom's way back while the pages shown after it are a machine's own (their
// names begin F, A, N or U): the right button leaves them too.
bool KeepsTheZoomBack(const std::string& page)
{
    return !page.empty() && std::strchr("FANUfanu", page[0]) != nullptr;
}

// The pages the right button leaves: a machine's own pages jumped to only from pages zoomed
// into, or from pages themselves left so.
std::set<size_t> LeftByTheRightButton(const std::vector<pubwriter::PageRecordNames>& pages,
                                      const NameSet& arrivals)
{
    std::set<size_t> zoomed;
    std::map<size_t, std::set<size_t>> jumpedFrom;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const pubwriter::HotspotAction& action : pages[p].hotspotActions) {
            if (!Jumps(action) || action.p[0] == 0 || action.p[0] > pages.size()) continue;
            if (action.p[1] == kZoomToHotspot)
                zoomed.insert(action.p[0] - 1);
            else if (action.p[0] != p + 1)
                jumpedFrom[action.p[0] - 1].insert(p);
        }
    }
    std::set<size_t> left;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [page, sources] : jumpedFrom) {
            if (left.count(page) || !KeepsTheZoomBack(pages[page].name) ||
                arrivals.count(pages[page].name))
                continue;
            bool fromZoom = true;
            for (size_t from : sources)
                fromZoom = fromZoom && KeepsTheZoomBack(pages[from].name) &&
                           (zoomed.count(from) || left.count(from));
            if (fromZoom) grew = left.insert(page).second || grew;
        }
    }
    return left;
}

}  // namespace

std::vector<std::string> PagesWithoutAWayOut(const std::vector<pubwriter::PageRecordNames>& pages,
                                             const GameNames& names)
{
    // The pages a player comes to other than by a zoom.
    std::set<size_t> jumpedTo;
    NameSet arrivals, links;
    for (const SiteWays& site : names.sites) {
        for (const PathWay& way : site.paths) {
            arrivals.insert(way.arrivalPage);
            links.insert(way.link);
        }
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        if (arrivals.count(pages[p].name)) jumpedTo.insert(p);
        for (const pubwriter::HotspotAction& action : pages[p].hotspotActions) {
            if (!Jumps(action) || action.p[1] == kZoomToHotspot || action.p[0] == 0 ||
                action.p[0] > pages.size())
                continue;
            jumpedTo.insert(action.p[0] - 1);
        }
    }
    const std::set<size_t> rightButton = LeftByTheRightButton(pages, arrivals);
    std::vector<std::string> problems;
    for (size_t p = 0; p < pages.size(); ++p) {
        const pubwriter::PageRecordNames& page = pages[p];
        if (!jumpedTo.count(p) || !names.pages.count(page.name) || rightButton.count(p) ||
            LeftForThePlayer(page.name, links))
            continue;
        bool wayOn = false;
        for (const pubwriter::HotspotAction& action : page.hotspotActions) {
            wayOn = wayOn || action.verb == kVerbGoBack ||
                    (Jumps(action) && action.p[0] != p + 1 && action.p[0] != 0 &&
                     action.p[1] != kZoomToHotspot);
        }
        if (!wayOn) problems.push_back("page " + page.name + " leaves the player no way out");
    }
    return problems;
}

std::vector<std::string> CheckWaysOut(const std::string& root, const GameNames& names)
{
    std::vector<pubwriter::PageRecordNames> pages;
    const std::string file =
        (std::filesystem::path(root) / sample::kDataDirName / "PAGES.DAT").string();
    if (!pubwriter::ReadPageNames(file, pages)) return {"file PAGES.DAT"};
    return PagesWithoutAWayOut(pages, names);
}

}  // namespace gamepub
