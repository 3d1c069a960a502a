// How the steps get about: out of a machine's pages with the right button, along the world's
// open ways with a click on each path where the view draws it, in a free lift by its call panel
// and its stop buttons; to any page as a player goes there, by the journey that opens what lies
// shut on the way and takes the lifts and the pod with their words. And an object fetched from
// where it lies into the hand.
#include <gtest/gtest.h>
#include <strings.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "platform/base/ascii.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/site_ways.h"
#include "tools/pubwriter/page_names_reader.h"

namespace {

using gamepub::PathWay;
using gamepub::SiteWays;

// A journey or a ride arrives within a few seconds of the manual clock; far more means never.
constexpr uint32_t kStep = 250;
constexpr uint32_t kMost = 30000;
// The arrival's fade in and first update.
constexpr uint32_t kSettle = 1000;
// Walks tried toward one place before the test mode takes over: more means a detour round
// ways that turned out closed.
constexpr int kMostWalks = 16;
constexpr int kWalksBetweenRests = 4;
constexpr uint32_t kStash = 'S';
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;

struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

bool Same(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

const std::vector<SiteWays>& Sites()
{
    static const std::vector<SiteWays> sites = [] {
        std::vector<SiteWays> read;
        std::string error;
        EXPECT_TRUE(gamepub::ReadSiteWays(GamePublication() + ".sites", read, &error)) << error;
        return read;
    }();
    return sites;
}

const SiteWays* FindSite(const std::string& name)
{
    for (const SiteWays& site : Sites())
        if (Same(site.name, name)) return &site;
    return nullptr;
}

// The site whose view holds a hotspot of that name, which opens the page of the same name;
// empty for none.
std::string SiteWithHotspot(const std::string& page)
{
    static const std::vector<pubwriter::PageRecordNames> pages = [] {
        std::vector<pubwriter::PageRecordNames> read;
        std::string error;
        const std::string file = GamePublication() + "/VIVDATA/PAGES.DAT";
        EXPECT_TRUE(pubwriter::ReadPageNames(file, read, &error)) << error;
        return read;
    }();
    for (const pubwriter::PageRecordNames& view : pages) {
        if (FindSite(view.name) == nullptr) continue;
        for (const std::string& hotspot : view.hotspots)
            if (Same(hotspot, page)) return view.name;
    }
    return {};
}

// A lift's car is a site whose page ends "_i"; the pod's inside, which needs calling, charge
// and words, is no way on foot.
bool IsCarPage(const std::string& page)
{
    return page.size() > 2 && Same(page.substr(page.size() - 2), "_i");
}
bool IntoACar(const PathWay& way)
{
    return IsCarPage(way.arrivalPage);
}
bool IntoThePod(const PathWay& way)
{
    return Same(way.destination, "BPOD");
}

// Ways seen closed where the player stood on the way; seen open again, they count again.
using WaySet = std::set<std::string, NoCaseLess>;

void LookRound(const SiteWays& here, bool inACar, WaySet& closed)
{
    for (const PathWay& way : here.paths) {
        if (inACar || IntoACar(way) || Enabled(way.link))
            closed.erase(way.link);
        else
            closed.insert(way.link);
    }
}

// The first way of the shortest route from `from` to `to` along ways not seen closed; null
// when none leads there.
const PathWay* FirstWay(const std::string& from, const std::string& to, const WaySet& closed)
{
    std::map<std::string, const PathWay*, NoCaseLess> firstWay;
    std::vector<std::string> queue{from};
    std::set<std::string, NoCaseLess> seen{from};
    for (size_t next = 0; next < queue.size(); ++next) {
        const SiteWays* site = FindSite(queue[next]);
        if (site == nullptr) continue;
        for (const PathWay& way : site->paths) {
            if (IntoThePod(way) || closed.count(way.link) || !FindSite(way.destination) ||
                !seen.insert(way.destination).second)
                continue;
            firstWay[way.destination] = next == 0 ? &way : firstWay[queue[next]];
            if (Same(way.destination, to)) return firstWay[way.destination];
            queue.push_back(way.destination);
        }
    }
    return nullptr;
}

bool InACar()
{
    return IsCarPage(GameSession::PageName());
}

bool PassUntilShowing(const std::string& page)
{
    for (uint32_t waited = 0; waited < kMost && !Shows(page); waited += kStep)
        PassAtWalkingPace(kStep);
    return Shows(page);
}

// Into the car from the stop's view: the lift's hotspot opens its call panel, whose Call brings
// the car and leads in; false at a locked lift, which asks for its word.
bool CallTheLift(const PathWay& into)
{
    std::string lift;
    for (const std::string& name : GameSession::HotspotNames()) {
        if (name.size() > 4 && plat::AsciiToUpper(name[0]) == 'F' &&
            Same(name.substr(name.size() - 4), "lift"))
            lift = name;
    }
    if (lift.empty() || !HitSteadily(lift) || !GameSession::Click(lift)) return false;
    PassAtWalkingPace(kSettle);
    if (!Enabled("b_Call") || !GameSession::Click("b_Call")) {
        ZoomOut();
        return false;
    }
    return PassUntilShowing(into.arrivalPage);
}

// The car ridden stop by stop until `link` leads out.
bool RideUntilOpen(const std::string& link)
{
    for (int stop = 1; stop <= 3 && !Enabled(link); ++stop) {
        const std::string button = "b_" + std::to_string(stop);
        if (!Enabled(button) || !GameSession::Click(button)) continue;
        for (uint32_t waited = 0; waited < kMost && !Enabled(link); waited += kStep)
            PassAtWalkingPace(kStep);
    }
    return Enabled(link);
}

// Fit again; its letters drop nothing the hand holds.
void Rest(GameSession& game)
{
    game.OpenTestMode();
    GameSession::Command("TZING");
}

// One way taken from the site shown; false when it did not arrive.
bool Take(const PathWay& way)
{
    if (IntoACar(way) && !Enabled(way.link)) return CallTheLift(way);
    if (InACar() && !RideUntilOpen(way.link)) return false;
    if (!WalkAlong(way.link)) return false;
    return PassUntilShowing(way.arrivalPage);
}

}  // namespace

bool WalkAlong(const std::string& link)
{
    // Lit first, so that the click lands on it while the view pans.
    return HitSteadily(link) && GameSession::Click(link);
}

void BackToTheView()
{
    for (int i = 0; i < 3; ++i) {
        const std::string page = GameSession::PageName();
        const char kind = page.empty() ? '\0' : plat::AsciiToUpper(page[0]);
        if (kind != 'F' && kind != 'U' && kind != 'X') break;
        ZoomOut();
    }
}

bool WalkTo(GameSession& game, const std::string& site)
{
    const WalkPacing pacing;
    BackToTheView();
    WaySet closed;
    int walks = 0;
    for (; walks < kMostWalks && !Shows(site); ++walks) {
        // A car's page names its site without the "_i".
        std::string page = GameSession::PageName();
        if (InACar()) page.resize(page.size() - 2);
        const SiteWays* here = FindSite(page);
        if (here == nullptr) return false;
        LookRound(*here, InACar(), closed);
        const PathWay* way = FirstWay(here->name, site, closed);
        if (way == nullptr) return false;
        if (!Take(*way)) {
            // Refused on the way (a locked lift): not taken again until seen open.
            closed.insert(way->link);
            if (!FindSite(GameSession::PageName())) BackToTheView();
        }
        // Every walk costs energy, and a tired player cannot lift what is heavy: the test
        // mode's TZING stands in for a rest now and then, as in the walk of every site.
        if (walks % kWalksBetweenRests == kWalksBetweenRests - 1) Rest(game);
    }
    if (!Shows(site)) return false;
    if (walks > 0) Rest(game);
    PassAtWalkingPace(kSettle);
    return true;
}

bool Reach(GameSession& game, const std::string& page)
{
    if (Shows(page)) return true;
    std::string stopped;
    if (FindSite(page) != nullptr) return JourneyTo(game, page, &stopped);
    // A machine's page: its site reached, and the page opened by its hotspot on the view.
    const std::string site = SiteWithHotspot(page);
    return !site.empty() && ZoomInto(game, site, page);
}

bool TakeUp(GameSession& game, int32_t object)
{
    if (object < 0) return false;
    if (g_GameObjects.HeldObject() == object) return true;
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(object))->dropZone);
    if (zone.page.empty()) return false;
    // Whatever else is in the hand goes onto the bar first.
    if (g_GameObjects.HeldObject() >= 0) {
        GameSession::Key(kStash);
        GameSession::Wait(kWordPause);
    }
    if (!Reach(game, zone.page)) return false;
    ClickHotspot(zone.hotspot);
    GameSession::Wait(200);
    return g_GameObjects.HeldObject() == object;
}

bool ZoomInto(GameSession& game, const std::string& site, const std::string& feature)
{
    if (Shows(feature)) return true;
    if (!Reach(game, site) || !ClickHotspot(feature)) return false;
    GameSession::Wait(200);
    return Shows(feature);
}
