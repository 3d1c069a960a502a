// How the steps get about: out of a machine's pages with the right button; to any site or page
// as a player goes there, by the journey (game_steps_journey.cpp) that opens what lies shut on
// the way and takes the lifts and the pod with their words. And an object fetched from where it
// lies into the hand.
#include <gtest/gtest.h>
#include <strings.h>

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "platform/base/ascii.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/site_ways.h"
#include "tools/pubwriter/page_names_reader.h"

namespace {

using gamepub::SiteWays;

constexpr uint32_t kStash = 'S';
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;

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
    BackToTheView();
    std::string stopped;
    if (!JourneyTo(game, site, &stopped, false)) return false;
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
