#include "tools/make_game/way_out_check.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "tools/make_game/page_verbs.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

bool Enabled(const pubwriter::HotspotAction& action)
{
    return (action.flags & pubwriter::kHotspotDisabled) == 0;
}

// A jump that brings the player to its page other than by a zoom.
bool WalksTo(const pubwriter::HotspotAction& action, size_t pageCount)
{
    return IsPageJump(action) && action.p[1] != kZoomToHotspot && action.p[0] != 0 &&
           action.p[0] <= pageCount;
}

bool ZoomsTo(const pubwriter::HotspotAction& action, size_t pageCount)
{
    return IsPageJump(action) && action.p[1] == kZoomToHotspot && action.p[0] != 0 &&
           action.p[0] <= pageCount;
}

// The engine keeps a zoom's way back while the pages shown after it are a machine's own (their
// names begin F, A, N or U): the right button leaves them too.
bool KeepsTheZoomBack(const std::string& page)
{
    return !page.empty() && std::strchr("FANUfanu", page[0]) != nullptr;
}

// The table's entries by the block they share: what a block's hotspots do is worked out once
// however many entries point at it, so the check's work follows the bytes the file holds.
struct Blocks {
    std::vector<size_t> of;                     // each entry's block
    std::vector<std::vector<size_t>> entries;   // each block's entries
    std::vector<std::vector<size_t>> walkedTo;  // each block's walks, to entries, once each
    std::vector<const pubwriter::PageRecordNames*> first;  // an entry showing the block
};

Blocks BlocksOf(const std::vector<pubwriter::PageRecordNames>& pages)
{
    Blocks blocks;
    std::map<const void*, size_t> numbers;
    // The block that last walked to each page: a walk is kept once a block.
    std::vector<size_t> walkedBy(pages.size(), SIZE_MAX);
    for (size_t p = 0; p < pages.size(); ++p) {
        // A list read from no block is the entry's own.
        const void* key = pages[p].hotspotActions.Block();
        if (key == nullptr) key = &pages[p];
        const auto [at, fresh] = numbers.emplace(key, blocks.entries.size());
        if (fresh) {
            blocks.entries.emplace_back();
            blocks.first.push_back(&pages[p]);
            std::vector<size_t> targets;
            for (const pubwriter::HotspotAction& action : pages[p].hotspotActions) {
                if (!WalksTo(action, pages.size()) || walkedBy[action.p[0] - 1] == at->second)
                    continue;
                walkedBy[action.p[0] - 1] = at->second;
                targets.push_back(action.p[0] - 1);
            }
            blocks.walkedTo.push_back(std::move(targets));
        }
        blocks.of.push_back(at->second);
        blocks.entries[at->second].push_back(p);
    }
    return blocks;
}

// The pages the right button leaves: a machine's own pages jumped to only from pages zoomed
// into, or from pages themselves left so. A page is a good source once it keeps the zoom back
// and was zoomed into or is left so; a block's walk fails its target while an entry of the
// block other than the target is not a good source.
std::vector<bool> LeftByTheRightButton(const std::vector<pubwriter::PageRecordNames>& pages,
                                       const Blocks& blocks, const NameSet& arrivals)
{
    const size_t n = pages.size();
    std::vector<bool> zoomed(n, false), left(n, false), good(n, false);
    for (const pubwriter::PageRecordNames* page : blocks.first) {
        for (const pubwriter::HotspotAction& action : page->hotspotActions) {
            if (ZoomsTo(action, n)) zoomed[action.p[0] - 1] = true;
        }
    }
    std::vector<size_t> bad(blocks.entries.size(), 0);
    for (size_t p = 0; p < n; ++p) {
        good[p] = KeepsTheZoomBack(pages[p].name) && zoomed[p];
        if (!good[p]) ++bad[blocks.of[p]];
    }
    // For each walk, whether it still fails its target; for each target, how many walks do.
    std::vector<std::vector<bool>> failing(blocks.entries.size());
    std::vector<size_t> fails(n, 0);
    std::vector<bool> walkedFrom(n, false);
    auto passes = [&](size_t b, size_t t) {
        return bad[b] == 0 || (bad[b] == 1 && blocks.of[t] == b && !good[t]);
    };
    for (size_t b = 0; b < blocks.entries.size(); ++b) {
        for (size_t t : blocks.walkedTo[b]) {
            // Only a jump elsewhere: a page walked to by itself alone has no source.
            walkedFrom[t] = walkedFrom[t] || blocks.of[t] != b || blocks.entries[b].size() > 1;
            failing[b].push_back(!passes(b, t));
            if (failing[b].back()) ++fails[t];
        }
    }
    std::vector<size_t> due;
    auto consider = [&](size_t t) {
        if (!left[t] && fails[t] == 0 && walkedFrom[t] && KeepsTheZoomBack(pages[t].name) &&
            !arrivals.count(pages[t].name))
            due.push_back(t);
    };
    for (size_t t = 0; t < n; ++t) consider(t);
    while (!due.empty()) {
        const size_t t = due.back();
        due.pop_back();
        if (left[t]) continue;
        left[t] = true;
        if (good[t]) continue;
        good[t] = true;
        const size_t b = blocks.of[t];
        if (--bad[b] > 1) continue;
        for (size_t w = 0; w < blocks.walkedTo[b].size(); ++w) {
            const size_t target = blocks.walkedTo[b][w];
            if (!failing[b][w] || !passes(b, target)) continue;
            failing[b][w] = false;
            --fails[target];
            consider(target);
        }
    }
    return left;
}

// What a page's hotspots offer a player on it: the go-back, and up to two pages its open,
// enabled walks lead to (enough to tell whether one leads elsewhere than the page itself). A
// closed way leads on where the page takes a held object on its 'Y' hotspot to open it, or where
// the way in from its destination is closed too: a way opens both ways, so a player who came in
// by that one opened this one with it.
struct WaysOn {
    bool goBack = false;
    std::vector<uint32_t> to;
};

WaysOn WaysOnOf(const pubwriter::PageRecordNames& page, const PageNames& names,
                const NameSet& openedByTheWayIn)
{
    const size_t n = std::min(page.hotspots.size(), page.hotspotActions.size());
    NameSet openers;
    for (size_t h = 0; h < n; ++h) {
        const std::string& name = page.hotspots[h];
        if (name.empty() || (name[0] != 'Y' && name[0] != 'y') ||
            !Enabled(page.hotspotActions[h]) ||
            page.hotspotActions[h].verb != kVerbNamedObjectAction)
            continue;
        // The link it stands for: 'L' for its 'Y'.
        std::string link = name;
        link[0] = 'L';
        openers.insert(std::move(link));
    }
    WaysOn ways;
    for (size_t h = 0; h < n; ++h) {
        const pubwriter::HotspotAction& action = page.hotspotActions[h];
        if (!Enabled(action)) continue;
        ways.goBack = ways.goBack || action.verb == kVerbGoBack;
        const std::string& way = page.hotspots[h];
        const bool shut =
            names.closedWays.count(way) && !openers.count(way) && !openedByTheWayIn.count(way);
        if (!IsPageJump(action) || action.p[0] == 0 || action.p[1] == kZoomToHotspot || shut)
            continue;
        if (ways.to.size() < 2 && (ways.to.empty() || ways.to[0] != action.p[0]))
            ways.to.push_back(action.p[0]);
    }
    return ways;
}

}  // namespace

std::vector<std::string> PagesWithoutAWayOut(const std::vector<pubwriter::PageRecordNames>& pages,
                                             const GameNames& names)
{
    // The pages a player comes to other than by a zoom.
    NameSet arrivals, links;
    for (const SiteWays& site : names.sites) {
        for (const PathWay& way : site.paths) {
            arrivals.insert(way.arrivalPage);
            links.insert(way.link);
        }
    }
    // The closed ways whose way back in is closed too.
    NameSet openedByTheWayIn;
    for (const SiteWays& site : names.sites) {
        for (const SiteWays& other : names.sites) {
            const auto there = names.pages.find(other.name);
            if (there == names.pages.end()) continue;
            for (const PathWay& back : other.paths) {
                if (strcasecmp(back.destination.c_str(), site.name.c_str()) != 0 ||
                    !there->second.closedWays.count(back.link))
                    continue;
                for (const PathWay& way : site.paths) {
                    if (strcasecmp(way.destination.c_str(), other.name.c_str()) == 0)
                        openedByTheWayIn.insert(way.link);
                }
            }
        }
    }
    const Blocks blocks = BlocksOf(pages);
    std::vector<bool> jumpedTo(pages.size(), false);
    for (size_t p = 0; p < pages.size(); ++p) {
        if (arrivals.count(pages[p].name)) jumpedTo[p] = true;
    }
    for (const std::vector<size_t>& targets : blocks.walkedTo) {
        for (size_t t : targets) jumpedTo[t] = true;
    }
    const std::vector<bool> rightButton = LeftByTheRightButton(pages, blocks, arrivals);
    // A journey's link page is left by the arrival, the story's pages by the story.
    ReportLines problems;
    NameSet named;
    std::map<std::pair<size_t, std::string>, WaysOn> waysOn;
    for (size_t p = 0; p < pages.size(); ++p) {
        const pubwriter::PageRecordNames& page = pages[p];
        const auto wanted = names.pages.find(page.name);
        if (!jumpedTo[p] || wanted == names.pages.end() || rightButton[p] || page.name.empty() ||
            links.count(page.name) || names.storyPages.count(page.name) || named.count(page.name))
            continue;
        auto ways = waysOn.find({blocks.of[p], wanted->first});
        if (ways == waysOn.end())
            ways = waysOn
                       .emplace(std::make_pair(blocks.of[p], wanted->first),
                                WaysOnOf(page, wanted->second, openedByTheWayIn))
                       .first;
        const WaysOn& on = ways->second;
        const bool wayOn = on.goBack || std::any_of(on.to.begin(), on.to.end(),
                                                    [p](uint32_t to) { return to != p + 1; });
        if (wayOn) continue;
        named.insert(page.name);
        problems.AddMade([&] { return "page " + page.name + " leaves the player no way out"; });
    }
    return problems.Take();
}

std::vector<std::string> CheckWaysOut(const std::string& root, const GameNames& names)
{
    std::vector<pubwriter::PageRecordNames> pages;
    std::string unread;
    if (!ReadCheckedPages(root, pages, unread)) return {unread};
    return PagesWithoutAWayOut(pages, names);
}

}  // namespace gamepub
