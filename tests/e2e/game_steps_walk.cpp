// Every site entered: along the open paths (and through the lifts) where they lead somewhere
// new, by the hidden test mode's GOTO where none does. The sites and their paths are the world's own, written beside the
// publication by make_game.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/pages/page_records.h"
#include "engine/window/main_wnd.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/site_ways.h"

namespace {

using gamepub::PathWay;
using gamepub::SiteWays;

void Pass(uint32_t ms)
{
    PassAtWalkingPace(ms);
}

constexpr int kIdlePerStep = 5;

// A journey's link page, its walk and its fade into the destination take a few seconds of the
// manual clock; far more means it never arrives.
constexpr uint32_t kJourneyStep = 250;
constexpr uint32_t kJourneyMost = 30000;
// The arrival's fade in and its first update, before its sounds are counted.
constexpr uint32_t kSettle = 1000;
// Long walks cost up to about 5 energy each, and the first site's player has about 60.
constexpr int kWalksBetweenRests = 4;

// The sites no way on foot leads to from a new game's open ways, and why: the walk reaches them
// by the test mode's GOTO.
struct NoWay {
    const char* site;
    const char* reason;
};
const NoWay kNoWayOnFoot[] = {
    {"R11", "R1's way there (L_R1R11) is closed, and R2, the other way in, lies beyond R4's "
            "closed way (L_R4R2)"},
    {"R6", "every way in (L_R3R6, L_R5R6, L_R8R6) is closed"},
    {"R7", "R1's way there (L_R1R7) is closed, and R8 and R9, the other ways in, lie beyond "
           "closed ways (L_R3R8, L_R6R8)"},
    {"S1", "the savannah's tunnel passes the closed seal of the second tunnels, and its lift "
           "starts at the basement BS, which only the pod reaches"},
    {"O1", "the ocean's tunnel passes the same closed seal, and its lift starts at the basement "
           "BO, which only the pod reaches"},
    {"DB1", "the dead biome's tunnel passes the closed seal of the first tunnels, and its lift "
            "starts at the basement BD, which only the pod reaches"},
    {"DB6Cave", "its way in (L_DB6CAVE) is closed until the vines there grow"},
    {"DB8", "no way of the world leads there"},
    {"PH1", "the house's basement BP only the pod reaches, and the house lift has no power in a "
            "new game (its fuse is blown)"},
    {"PH13", "its way in (L_PH15PH13) is closed until a key is used on it"},
    {"T1", "R10's hatch (fr10htch) into the tunnels is closed in a new game until its page's "
           "b_open opens it"},
    {"T7", "S6's hatch (fs6htch) into the second tunnels is closed in a new game, and T8, the "
           "other way in, lies beyond the closed seal"},
    {"T12", "O1's hatch (fo1htch) is closed in a new game, and T11, the other way in, lies "
            "beyond the closed seal"},
    {"BS", "the savannah's basement is reached by the pod, which goes there only once its word "
           "(PRAXLET) is typed, or by the savannah's lift, locked until the same word is typed"},
    {"BSLIFT", "the savannah's lift is locked until its word is typed at a call panel"},
    {"BD", "the dead biome's basement is reached by the pod or the dead biome's lift, each only "
           "once its word (TAWSEL) is typed and the dead biome's circuit has power, which in a "
           "new game feeds the club"},
    {"BDLIFT", "the dead biome's lift is locked until its word is typed at a call panel, and "
               "unpowered while the dead biome's circuit feeds the club"},
    {"BPLIFT", "the house lift has no power in a new game (its fuse is blown)"},
    {"W1", "the undersea is reached by the ocean's lift, locked until its word (GOMBRA) is "
           "typed"},
    {"DB5", "the dead biome's far side is reached by its lift, locked and unpowered, or from the "
            "club, whose way in at DB9 passes the locked gate"},
    {"CE7A", "the club's box at CE7 is closed until something (the torch) is used on it"},
    {"CE30", "the rock at CE10 is down until a strong player lifts it"},
};

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};
using NameSet = std::set<std::string, NoCaseLess>;

bool Same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::vector<SiteWays> WorldSites()
{
    std::vector<SiteWays> sites;
    std::string error;
    EXPECT_TRUE(gamepub::ReadSiteWays(GamePublication() + ".sites", sites, &error))
        << error << " (the make_game_check test writes it with the publication)";
    return sites;
}

const SiteWays* FindSite(const std::vector<SiteWays>& sites, const std::string& name)
{
    for (const SiteWays& site : sites)
        if (Same(site.name, name)) return &site;
    return nullptr;
}

// A closed path shows its blocked way instead: the same hotspot with 'Y' for the link's 'L'.
std::string BlockedForm(const std::string& link)
{
    std::string blocked = link;
    if (!blocked.empty()) blocked[0] = 'Y';
    return blocked;
}

}  // namespace

bool Enabled(const std::string& hotspot)
{
    const int32_t index = GameSession::FindHotspot(hotspot);
    if (index < 0 || g_pMainWnd == nullptr) return false;
    const HotspotRecord& h = g_pMainWnd->GetPage().Hotspots()[static_cast<size_t>(index)];
    return (h.flags & kHotspotDisabled) == 0;
}

namespace {

// While a panorama pans, the engine finds hotspots at the view's centre after each pan step,
// and a move of the cursor glides the view about twice as far as the cursor went. The view is
// scrolled first so that the hotspot lies just beside the centre: the cursor's short move then
// glides it under the centre. A player moves again until the hotspot lights.
void ScrollBeside(const std::string& hotspot)
{
    constexpr int32_t kBeside = 12;
    const int32_t index = GameSession::FindHotspot(hotspot);
    if (index < 0 || g_pMainWnd == nullptr || !g_pMainWnd->GetPage().IsPanoramic()) return;
    const HotspotRecord& h = g_pMainWnd->GetPage().Hotspots()[static_cast<size_t>(index)];
    uint32_t width = 0, height = 0;
    if (!g_pMainWnd->GetPage().GetSize(&width, &height)) return;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    int32_t x = h.left - kBeside - (area.right - area.left) / 2;
    if (x < 0) x += static_cast<int32_t>(width);
    const int32_t y = std::max(0, (h.top + h.bottom) / 2 - (area.bottom - area.top) / 2);
    g_pMainWnd->SetScrollPosition(x, y);
    plat::RunUntilIdle();
}

}  // namespace

bool HitSteadily(const std::string& hotspot)
{
    constexpr int kTries = 4;
    ScrollBeside(hotspot);
    for (int i = 0; i < kTries; ++i)
        if (GameSession::HitTest(hotspot)) return true;
    return false;
}

void PassAtWalkingPace(uint32_t ms)
{
    GameSession::Wait(ms, kIdlePerStep);
}

namespace {

bool IsLiftCar(const std::string& page);

// The arrival at a site on `page`: the page shows, an ambient sound plays, and each path that
// shows (open: its hotspot; closed: its blocked way's) is found by the engine's hit test. A
// hidden path (a lift's, the pod's) shows neither. The paths open to walk.
NameSet Arrived(const SiteWays& site, const std::string& page)
{
    Pass(kSettle);
    NameSet open;
    EXPECT_TRUE(Same(GameSession::PageName(), page))
        << "arrived at " << site.name << " on '" << GameSession::PageName() << "', not " << page;
    if (!Same(GameSession::PageName(), page)) return open;
    EXPECT_GT(GameSession::LoopedSoundsPlaying(), 0u) << "no ambient sound at " << page;
    // In a lift's car every stop's way leads out once the car is there.
    if (IsLiftCar(page)) {
        for (const PathWay& path : site.paths) open.insert(path.link);
        return open;
    }
    for (const PathWay& path : site.paths) {
        if (Enabled(path.link)) {
            EXPECT_TRUE(HitSteadily(path.link)) << path.link << " is not hit on " << page;
            open.insert(path.link);
        } else if (Enabled(BlockedForm(path.link))) {
            EXPECT_TRUE(HitSteadily(BlockedForm(path.link)))
                << BlockedForm(path.link) << " is not hit on " << page;
        }
    }
    return open;
}

// The path's hotspot clicked and the journey run until its arrival page shows.
bool Walk(const PathWay& path)
{
    // Lit first, so that the click lands on it while the view pans.
    if (!HitSteadily(path.link) || !GameSession::Click(path.link)) return false;
    for (uint32_t waited = 0; waited < kJourneyMost; waited += kJourneyStep) {
        Pass(kJourneyStep);
        if (Same(GameSession::PageName(), path.arrivalPage)) return true;
    }
    return false;
}

// A lift's car: its stop buttons ride it to the stop whose way leads out.
bool IsLiftCar(const std::string& page)
{
    return page.size() > 2 && strcasecmp(page.c_str() + page.size() - 2, "_i") == 0 &&
           GameSession::FindHotspot("b_1") >= 0;
}

// The car ridden stop by stop until `link` leads out; false when no stop opens it.
bool RideUntilOpen(const std::string& link)
{
    constexpr uint32_t kRideMost = 4000;
    for (int stop = 1; stop <= 3 && !Enabled(link); ++stop) {
        const std::string button = "b_" + std::to_string(stop);
        if (!Enabled(button) || !GameSession::Click(button)) continue;
        for (uint32_t waited = 0; waited < kRideMost && !Enabled(link); waited += kJourneyStep)
            Pass(kJourneyStep);
    }
    return Enabled(link);
}

// The shortest walk from `from` along the ways seen open to a site not yet entered; empty when
// none leads there.
std::vector<const PathWay*> RouteToANewSite(const std::vector<SiteWays>& sites,
                                            const std::string& from,
                                            const std::map<std::string, NameSet, NoCaseLess>& openAt,
                                            const NameSet& entered)
{
    std::map<std::string, const PathWay*, NoCaseLess> cameBy;
    std::vector<std::string> queue{from};
    NameSet seen{from};
    for (size_t next = 0; next < queue.size(); ++next) {
        const SiteWays* site = FindSite(sites, queue[next]);
        const auto open = openAt.find(queue[next]);
        if (site == nullptr || open == openAt.end()) continue;
        for (const PathWay& way : site->paths) {
            if (!open->second.count(way.link) || !FindSite(sites, way.destination) ||
                !seen.insert(way.destination).second)
                continue;
            cameBy[way.destination] = &way;
            if (!entered.count(way.destination)) {
                std::vector<const PathWay*> route;
                for (std::string at = way.destination; !Same(at, from);) {
                    const PathWay* step = cameBy[at];
                    route.insert(route.begin(), step);
                    const auto owner = std::find_if(sites.begin(), sites.end(), [step](const SiteWays& s) {
                        return std::any_of(s.paths.begin(), s.paths.end(),
                                           [step](const PathWay& w) { return &w == step; });
                    });
                    at = owner->name;
                }
                return route;
            }
            queue.push_back(way.destination);
        }
    }
    return {};
}

}  // namespace

bool WalkOnToTheNextSite(std::string* arrivalPage)
{
    const WalkPacing pacing;
    const std::vector<SiteWays> sites = WorldSites();
    const SiteWays* here = FindSite(sites, GameSession::PageName());
    if (here == nullptr) return false;
    for (const PathWay& path : here->paths) {
        if (!Enabled(path.link) || FindSite(sites, path.destination) == nullptr) continue;
        if (!Walk(path)) return false;
        Pass(kSettle);
        *arrivalPage = path.arrivalPage;
        return true;
    }
    return false;
}

void WalkEverySite(GameSession& game)
{
    const WalkPacing pacing;
    const std::vector<SiteWays> sites = WorldSites();
    const SiteWays* here = FindSite(sites, GameSession::PageName());
    ASSERT_NE(here, nullptr) << "the walk begins on a site, not on '" << GameSession::PageName()
                             << "'";
    NameSet entered{here->name};
    std::map<std::string, NameSet, NoCaseLess> openAt;
    openAt[here->name] = Arrived(*here, here->name);
    NameSet jumpedTo;
    int walks = 0;
    while (entered.size() < sites.size()) {
        const std::vector<const PathWay*> route = RouteToANewSite(sites, here->name, openAt, entered);
        if (route.empty()) {
            // No way on foot from here: the first site not yet entered, in the world's order.
            for (const SiteWays& site : sites) {
                if (!entered.count(site.name)) {
                    here = &site;
                    break;
                }
            }
            jumpedTo.insert(here->name);

            game.OpenTestMode();
            // The command typed as GoTo types it, at the walk's pace.
            GameSession::Type("GOTO" + here->name + "\r");
            entered.insert(here->name);
            openAt[here->name] = Arrived(*here, here->name);
            continue;
        }
        for (const PathWay* way : route) {
            // Every walk costs energy and time: a player walking the whole world in one go would
            // drop. The test mode's TZING makes the body fit again every few walks.
            if (++walks % kWalksBetweenRests == 0) {
                game.OpenTestMode();
                GameSession::Type("TZING");
            }
            const bool riding = IsLiftCar(GameSession::PageName());
            if (riding && !RideUntilOpen(way->link))
                ADD_FAILURE() << "no stop of the car opens " << way->link;
            here = FindSite(sites, way->destination);
            if (!Walk(*way)) {
                ADD_FAILURE() << "the journey " << way->link << " did not arrive on "
                              << way->arrivalPage << " but on '" << GameSession::PageName() << "'";
                game.OpenTestMode();
                GameSession::Type("GOTO" + here->name + "\r");
                entered.insert(here->name);
                openAt[here->name] = Arrived(*here, here->name);
                break;
            }
            if (entered.insert(here->name).second)
                openAt[here->name] = Arrived(*here, way->arrivalPage);
            else
                Pass(kSettle);
        }
    }
    // Where the new game's closed ways leave no way on foot, the table says why.
    for (const std::string& site : jumpedTo) {
        const auto known = std::find_if(std::begin(kNoWayOnFoot), std::end(kNoWayOnFoot),
                                        [&site](const NoWay& w) { return Same(w.site, site); });
        EXPECT_NE(known, std::end(kNoWayOnFoot))
            << "no way on foot led to " << site << ", and the table gives no reason";
    }
    for (const NoWay& w : kNoWayOnFoot)
        EXPECT_TRUE(jumpedTo.count(w.site)) << w.site << " was reached on foot: " << w.reason;
}

bool WalkRoute(const std::vector<std::string>& route)
{
    const WalkPacing pacing;
    const std::vector<SiteWays> sites = WorldSites();
    // A car's page is its site's name and "_i".
    std::string page = GameSession::PageName();
    if (IsLiftCar(page)) page.resize(page.size() - 2);
    const SiteWays* here = FindSite(sites, page);
    for (const std::string& next : route) {
        if (here == nullptr) {
            ADD_FAILURE() << "on the way to " << next << ", not at a site but on '"
                          << GameSession::PageName() << "'";
            return false;
        }
        const auto way = std::find_if(here->paths.begin(), here->paths.end(),
                                      [&next](const PathWay& p) { return Same(p.destination, next); });
        if (way == here->paths.end()) {
            ADD_FAILURE() << "no way leads from " << here->name << " to " << next;
            return false;
        }
        if (IsLiftCar(GameSession::PageName()) && !RideUntilOpen(way->link)) {
            ADD_FAILURE() << "no stop of the car opens " << way->link;
            return false;
        }
        if (!Walk(*way)) {
            ADD_FAILURE() << "the journey " << way->link << " from " << here->name
                          << " did not arrive on " << way->arrivalPage << " but on '"
                          << GameSession::PageName() << "'";
            return false;
        }
        Pass(kSettle);
        here = FindSite(sites, next);
    }
    return true;
}
