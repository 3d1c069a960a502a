#include "tools/make_game/reach_check.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "game/features/fuse_box.h"
#include "game/features/lift.h"
#include "game/features/pod.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_start.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

constexpr uint32_t kVerbJump = 2;
constexpr uint32_t kVerbUse = 14;
constexpr uint32_t kVerbJumpAndPan = 16;

std::string Text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

template <size_t N>
std::string Text(const char (&field)[N])
{
    return Text(field, N);
}

bool Same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// --- The world's ways ------------------------------------------------------------------------

// The machine standing at the path's site that keeps the way shut now (a locked gate, a closed
// hatch, seal or box, a rock not lifted), set into `way` with the controls it declares that
// work it. False when none does.
bool ShutBy(const CSite& site, const CPath& path, ReachWay& way)
{
    std::vector<const CFeature*> here(site.m_features.begin(), site.m_features.end());
    here.insert(here.begin(), site.m_pFeature);
    for (const CFeature* feature : here) {
        if (!feature || !feature->ShutsWay(path)) continue;
        way.kind = ReachWay::Kind::kOpens;
        way.opener = Text(feature->m_szName);
        way.byMachine = true;
        PageControls declared;
        feature->DeclareControls(declared);
        for (const PageControl& c : declared) {
            // A control that shows its own page again works the machine where it stands; the
            // other links lead away.
            const bool works = c.kind == ControlKind::kUseTarget || c.kind == ControlKind::kButton ||
                               (c.kind == ControlKind::kPageLink && Same(c.target, c.page));
            if (works) way.openers.push_back({c.page, c.hotspot, c.kind == ControlKind::kUseTarget});
        }
        return true;
    }
    return false;
}

// The site where the fuse box of a circuit of `mask` stands; empty when none does.
std::string FuseBoxSite(uint32_t mask)
{
    for (const CFeature* feature : g_World.m_features) {
        const auto* box = dynamic_cast<const CFuseBox*>(feature);
        if (box && (box->CircuitBits() & mask) && box->m_pSite) return Text(box->m_pSite->m_szName);
    }
    return {};
}

const CPodDoor* PodDoorAt(const CSite& site)
{
    for (const CFeature* feature : site.m_features)
        if (const auto* door = dynamic_cast<const CPodDoor*>(feature)) return door;
    return dynamic_cast<const CPodDoor*>(site.m_pFeature);
}

// A closed way that opens of itself as the world goes on, not by a player's act or a machine.
bool OpenedByTheWorld(const ReachWay& way)
{
    return way.kind == ReachWay::Kind::kOpens && way.byTheWorld;
}

// A path whose closed bit is set: what opens it.
ReachWay ClosedWay(const CPath& path, ReachWay way)
{
    if (path.m_dwDisplayFlags & kPathFloods) {
        way.kind = ReachWay::Kind::kOpens;
        way.opener = "the flood draining";
        way.byTheWorld = true;
    } else if (path.m_dwDisplayFlags & kPathVine) {
        way.kind = ReachWay::Kind::kOpens;
        way.opener = "the vines growing";
        way.byTheWorld = true;
    } else if ((path.m_dwDisplayFlags & kPathOpenedByClick) &&
               (path.m_dwDisplayFlags & kPathTreeFalls)) {
        way.kind = ReachWay::Kind::kOpens;
        way.opener = "a click felling the tree";
    } else {
        way.kind = ReachWay::Kind::kBlocked;
    }
    return way;
}

ReachWay WayOf(const CSite& site, const CPath& path)
{
    ReachWay way;
    way.from = Text(site.m_szName);
    way.to = Text(path.m_pDestination->m_szName);
    way.link = Text(path.m_szImage);
    const CFeature* there = path.m_pDestination->m_pFeature;
    const CFeature* here = site.m_pFeature;
    // Into a lift's car: by its call panel at this stop.
    if (const auto* lift = dynamic_cast<const CLift*>(there)) {
        for (uint32_t stop = 1; stop <= kLiftStops; ++stop) {
            if (lift->m_pStopSite[stop - 1] != &site) continue;
            way.kind = ReachWay::Kind::kLift;
            way.page = lift->CallPanelPage(stop);
            way.word = lift->m_dwAccessGroup != 0;
            way.unpowered = !g_World.IsPowered(lift->m_dwPowerMask);
            if (way.unpowered) way.powerSite = FuseBoxSite(lift->m_dwPowerMask);
            return way;
        }
    }
    if (dynamic_cast<const CLift*>(here)) {
        way.kind = ReachWay::Kind::kRide;
        return way;
    }
    if (dynamic_cast<const CPod*>(there) && PodDoorAt(site)) {
        way.kind = ReachWay::Kind::kPodIn;
        return way;
    }
    if (dynamic_cast<const CPod*>(here)) {
        way.kind = ReachWay::Kind::kPodOut;
        way.page = Text(site.m_szName);
        const CPodDoor* door = PodDoorAt(*path.m_pDestination);
        way.word = door && PodStopAccessBit(door->m_dwStop) != 0;
        way.unpowered = door && !PodStopPowered(door->m_dwStop);
        if (way.unpowered) way.powerSite = FuseBoxSite(PodStopCircuit(door->m_dwStop));
        return way;
    }
    // Any other hidden way is the story's, not the player's.
    if (path.m_dwDisplayFlags & kPathHidden) {
        way.kind = ReachWay::Kind::kOpens;
        way.opener.clear();
        return way;
    }
    if (ShutBy(site, path, way)) return way;
    if (path.m_dwDisplayFlags & kPathClosed) return ClosedWay(path, way);
    return way;
}

// --- The publication -------------------------------------------------------------------------

using PageIndex = std::map<std::string, const pubwriter::PageRecordNames*, NoCaseLess>;

const pubwriter::HotspotAction* ActionOf(const PageIndex& pages, const std::string& page,
                                         const std::string& hotspot)
{
    const auto found = pages.find(page);
    if (found == pages.end()) return nullptr;
    const pubwriter::PageRecordNames& record = *found->second;
    for (size_t h = 0; h < record.hotspots.size() && h < record.hotspotActions.size(); ++h)
        if (Same(record.hotspots[h], hotspot)) return &record.hotspotActions[h];
    return nullptr;
}

// The engine takes typed words only on a page that does not scroll.
bool TakesTypedWords(const PageIndex& pages, const std::string& page)
{
    const auto found = pages.find(page);
    return found != pages.end() && found->second->width <= uint32_t{sample::kBookWidth} &&
           found->second->height <= uint32_t{sample::kBookHeight};
}

std::string BlockedForm(const std::string& link)
{
    std::string blocked = link;
    if (!blocked.empty()) blocked[0] = 'Y';
    return blocked;
}

// One of the machine's controls is on its page as declared: a held object used there, or a
// hotspot to click.
bool OpenerWorks(const ReachWay& way, const PageIndex& pages)
{
    for (const ReachWay::Control& control : way.openers) {
        const pubwriter::HotspotAction* action = ActionOf(pages, control.page, control.hotspot);
        if (action && (!control.use || action->verb == kVerbUse)) return true;
    }
    return false;
}

// Empty when a player at `way.from` can take the way with the sites in `reached`; else why not.
std::string WhyNot(const ReachWay& way, const PageIndex& pages, const std::set<std::string, NoCaseLess>& reached)
{
    switch (way.kind) {
        case ReachWay::Kind::kWalk: {
            const pubwriter::HotspotAction* action = ActionOf(pages, way.from, way.link);
            if (!action) return "its way " + way.link + " is not on page " + way.from;
            if (action->verb != kVerbJump && action->verb != kVerbJumpAndPan)
                return "its way " + way.link + " on page " + way.from + " leads nowhere";
            return {};
        }
        case ReachWay::Kind::kBlocked: {
            const pubwriter::HotspotAction* action =
                ActionOf(pages, way.from, BlockedForm(way.link));
            if (!action || action->verb != kVerbUse)
                return "its way " + way.link + " is closed, and nothing opens it: " +
                       BlockedForm(way.link) + " on page " + way.from + " takes no held object";
            return {};
        }
        case ReachWay::Kind::kOpens:
            if (way.opener.empty()) return "the hidden way " + way.link + " is the story's";
            if (way.byMachine && !OpenerWorks(way, pages))
                return "its way " + way.link + " is shut by " + way.opener +
                       ", and no control of it that opens the way is on its page";
            return {};
        case ReachWay::Kind::kLift:
            if (!pages.count(way.page)) return "the call panel " + way.page + " is missing";
            if (way.unpowered && way.powerSite.empty())
                return "the lift at " + way.page + " has no power, and no fuse box serves it";
            if (way.unpowered && !reached.count(way.powerSite))
                return "the lift at " + way.page + " has no power, and its fuse box at " +
                       way.powerSite + " is out of reach";
            if (way.word && !TakesTypedWords(pages, way.page))
                return "the lift at " + way.page + " is locked, and its panel takes no typed word";
            return {};
        case ReachWay::Kind::kPodOut:
            if (way.unpowered && way.powerSite.empty())
                return "the pod's stop has no power, and no fuse box serves it";
            if (way.unpowered && !reached.count(way.powerSite))
                return "the pod's stop has no power, and its fuse box at " + way.powerSite +
                       " is out of reach";
            if (way.word && !TakesTypedWords(pages, way.page))
                return "the pod's stop is locked, and the pod's page " + way.page +
                       " takes no typed word";
            return {};
        case ReachWay::Kind::kRide:
        case ReachWay::Kind::kPodIn:
            return {};
    }
    return {};
}

}  // namespace

ReachWorld CollectReachWorld()
{
    ReachWorld world;
    world.start = game_start::kFirstSite;
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (const CPath* path : site->m_paths)
            if (path && path->m_pDestination && path->m_szImage[0])
                world.ways.push_back(WayOf(*site, *path));
    }
    return world;
}

ReachReport SitesOutOfReach(const std::vector<pubwriter::PageRecordNames>& pages,
                            const ReachWorld& world)
{
    PageIndex index;
    for (const pubwriter::PageRecordNames& page : pages) index.emplace(page.name, &page);
    // The sites a player reaches, with or without the ways only the world opens (a flood
    // draining, vines growing): those the player cannot open, however it plays.
    const auto reach = [&](bool worldOpens) {
        std::set<std::string, NoCaseLess> reached{world.start};
        for (bool grew = true; grew;) {
            grew = false;
            for (const ReachWay& way : world.ways) {
                if (!reached.count(way.from) || reached.count(way.to)) continue;
                if (!worldOpens && OpenedByTheWorld(way)) continue;
                if (WhyNot(way, index, reached).empty())
                    grew = reached.insert(way.to).second || grew;
            }
        }
        return reached;
    };
    const std::set<std::string, NoCaseLess> reached = reach(true);
    const std::set<std::string, NoCaseLess> byThePlayer = reach(false);
    // The sites that only a power a new game lacks would open, restored at a fuse box that
    // itself lies among them: the world's own numbers keep them shut, whatever the publication.
    // The largest such set: every way in is cut off by that power or starts inside the set.
    std::set<std::string, NoCaseLess> powerless;
    for (const ReachWay& way : world.ways)
        if (!reached.count(way.to)) powerless.insert(way.to);
    for (bool shrank = true; shrank;) {
        shrank = false;
        for (const ReachWay& way : world.ways) {
            if (!powerless.count(way.to)) continue;
            const bool held = reached.count(way.from)
                                  ? way.unpowered && powerless.count(way.powerSite) != 0
                                  : powerless.count(way.from) != 0;
            if (!held) shrank = powerless.erase(way.to) != 0 || shrank;
        }
    }
    ReachReport report;
    std::vector<std::string> problems, unpowered, waiting;
    for (const std::string& site : world.sites) {
        if (reached.count(site) && !byThePlayer.count(site)) {
            std::string line = "site " + site + " is reached only once the world opens its way:";
            for (const ReachWay& way : world.ways) {
                if (Same(way.to, site) && OpenedByTheWorld(way) && reached.count(way.from))
                    line += " " + way.link + " from " + way.from + " opens with " + way.opener + ";";
            }
            line.pop_back();
            waiting.push_back(line);
            continue;
        }
        if (reached.count(site)) continue;
        std::vector<std::string> why;
        std::set<std::string, NoCaseLess> beyond;
        for (const ReachWay& way : world.ways) {
            if (!Same(way.to, site)) continue;
            if (reached.count(way.from))
                why.push_back("from " + way.from + ", " + WhyNot(way, index, reached));
            else
                beyond.insert(way.from);
        }
        if (why.empty() && beyond.empty()) {
            report.lines.push_back("site " + site + ": no way of the world leads there");
            continue;
        }
        const bool byPower = powerless.count(site) != 0;
        std::string line = "site " + site +
                           (byPower ? " is out of reach while the power a new game lacks is off: "
                                    : " is out of reach: ");
        for (const std::string& w : why) line += w + "; ";
        if (!beyond.empty()) {
            line += why.empty() ? "every way in starts out of reach (" : "every other way in starts out of reach (";
            for (const std::string& from : beyond) line += from + (from == *beyond.rbegin() ? "" : ", ");
            line += "); ";
        }
        line.resize(line.size() - 2);
        (byPower ? unpowered : problems).push_back(line);
    }
    report.problems = problems.size();
    report.lines.insert(report.lines.end(), unpowered.begin(), unpowered.end());
    report.lines.insert(report.lines.end(), waiting.begin(), waiting.end());
    report.lines.insert(report.lines.end(), problems.begin(), problems.end());
    return report;
}

ReachReport CheckReach(const std::string& root, const ReachWorld& world)
{
    std::vector<pubwriter::PageRecordNames> pages;
    const std::string file =
        (std::filesystem::path(root) / sample::kDataDirName / "PAGES.DAT").string();
    if (!pubwriter::ReadPageNames(file, pages)) return {{"file PAGES.DAT"}, 1};
    return SitesOutOfReach(pages, world);
}

}  // namespace gamepub
