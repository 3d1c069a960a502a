#include "tools/make_game/way_out_check.h"

#include <strings.h>

#include <filesystem>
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
    std::vector<std::string> problems;
    for (size_t p = 0; p < pages.size(); ++p) {
        const pubwriter::PageRecordNames& page = pages[p];
        if (!jumpedTo.count(p) || !names.pages.count(page.name) ||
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
