// Every site entered: along the open paths where they lead somewhere new, by the hidden test
// mode's GOTO where none does. The sites and their paths are the world's own, written beside the
// publication by make_game.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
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

// While it rains the view is composed afresh at every idle call, and a running game always
// wants another: a player's machine composes a frame in some milliseconds, so the walk lets a
// few idle calls pass after an input and per step of the clock, not thousands.
constexpr int kIdleAfterInput = 40;
constexpr int kIdlePerStep = 5;

class WalkPacing {
public:
    WalkPacing() : m_saved(plat::IdleStepLimit()) { plat::SetIdleStepLimit(kIdleAfterInput); }
    ~WalkPacing() { plat::SetIdleStepLimit(m_saved); }
    WalkPacing(const WalkPacing&) = delete;
    WalkPacing& operator=(const WalkPacing&) = delete;

private:
    int m_saved;
};

// Game time passing at the walk's pace.
void Pass(uint32_t ms)
{
    GameSession::Wait(ms, kIdlePerStep);
}

// A journey's link page, its walk and its fade into the destination take a few seconds of the
// manual clock; far more means it never arrives.
constexpr uint32_t kJourneyStep = 250;
constexpr uint32_t kJourneyMost = 30000;
// The arrival's fade in and its first update, before its sounds are counted.
constexpr uint32_t kSettle = 1000;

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

// A hotspot of the main page that takes the cursor now.
bool Enabled(const std::string& hotspot)
{
    const int32_t index = GameSession::FindHotspot(hotspot);
    if (index < 0 || g_pMainWnd == nullptr) return false;
    const HotspotRecord& h = g_pMainWnd->GetPage().Hotspots()[static_cast<size_t>(index)];
    return (h.flags & kHotspotDisabled) == 0;
}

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

bool HitSteadily(const std::string& hotspot)
{
    constexpr int kTries = 4;
    ScrollBeside(hotspot);
    for (int i = 0; i < kTries; ++i)
        if (GameSession::HitTest(hotspot)) return true;
    return false;
}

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
    NameSet open = Arrived(*here, here->name);
    while (entered.size() < sites.size()) {
        // The first open path, in the world's order, to a site not yet entered.
        const PathWay* way = nullptr;
        for (const PathWay& path : here->paths) {
            if (open.count(path.link) && !entered.count(path.destination) &&
                FindSite(sites, path.destination)) {
                way = &path;
                break;
            }
        }
        std::string page;
        if (way != nullptr) {
            here = FindSite(sites, way->destination);
            page = way->arrivalPage;
            if (!Walk(*way)) {
                ADD_FAILURE() << "the journey " << way->link << " did not arrive on "
                              << way->arrivalPage << " but on '" << GameSession::PageName() << "'";
                game.OpenTestMode();
                GameSession::Type("GOTO" + here->name + "\r");
                page = here->name;
            }
        } else {
            // No way on foot from here: the first site not yet entered, in the world's order.
            for (const SiteWays& site : sites) {
                if (!entered.count(site.name)) {
                    here = &site;
                    break;
                }
            }
            game.OpenTestMode();
            // The command typed as GoTo types it, at the walk's pace.
            GameSession::Type("GOTO" + here->name + "\r");
            page = here->name;
        }
        entered.insert(here->name);
        open = Arrived(*here, page);
    }
}
