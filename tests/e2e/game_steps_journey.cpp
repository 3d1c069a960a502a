// Every site entered as a player enters it: along the open paths, through the lifts and the pod,
// and through what a player opens on the way (a closed way or a seal given a held object, a
// hatch or a gate worked, a lift's or the pod's word typed). The sites and their paths are the
// world's own, written beside the publication by make_game.
#include <gtest/gtest.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/pages/page_records.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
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

// Long walks cost up to about 5 energy each, and the first site's player has about 60.
constexpr int kWalksBetweenRests = 4;
// The key that puts the held object down in the site's nearest free place.
constexpr uint32_t kKeyDrop = 'D';
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;
// The pod's charge from nothing to full takes four game hours, which the player waits out.
constexpr const char* kWaitForTheCharge = "SKIP04";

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

bool IsLiftCar(const std::string& page)
{
    return page.size() > 2 && strcasecmp(page.c_str() + page.size() - 2, "_i") == 0 &&
           GameSession::FindHotspot("b_1") >= 0;
}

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

bool WaitForPage(const std::string& page, uint32_t most)
{
    for (uint32_t waited = 0; waited < most && !Same(GameSession::PageName(), page);
         waited += kJourneyStep)
        Pass(kJourneyStep);
    return Same(GameSession::PageName(), page);
}

bool PodTravelling()
{
    return MoviesPlayingFrom("pod.avi") != 0;
}

namespace {

// The platform's door opened, the pod called to it when it stands elsewhere; false when the
// door did not open. The platform's page shows its door shut while the pod is away; with the pod
// there the door opens at once, and the player waits on the open door a little while (the
// story's days are counted with that wait).
bool OpenThePodsDoor(const std::string& door)
{
    if (!HitSteadily(door) || !GameSession::Click(door)) return false;
    if (!WaitForPage(door) && Same(GameSession::PageName(), door + "_O")) return true;
    if (!Enabled("b_Call") || !GameSession::Click("b_Call") || !WaitForPage(door + "_O")) {
        ZoomOut();
        return false;
    }
    return true;
}

}  // namespace

bool BoardThePod(const std::string& door)
{
    return OpenThePodsDoor(door) && GameSession::Click("b_Enter") && WaitForPage("BPOD");
}

bool ChargeAndBoardThePod(GameSession& game, const std::string& door)
{
    if (!OpenThePodsDoor(door) || !GameSession::Click("b_charge")) return false;
    game.OpenTestMode();
    GameSession::Command(kWaitForTheCharge);
    Pass(kSettle);
    return GameSession::Click("b_Enter") && WaitForPage("BPOD");
}

namespace {

// --- The walk of every site --------------------------------------------------------------------

// A way a machine keeps shut until it is worked: the machine's hotspot on the view, and the
// control on its page that opens it (clicked, or the held object used on it).
struct Guard {
    const char* link;
    const char* machine;
    const char* control;
    bool use;
};
const Guard kGuards[] = {
    {"L_R10T1", "fr10htch", "b_open", false}, {"L_S6T7", "fs6htch", "b_open", false},
    {"L_O1T12", "fo1htch", "b_open", false},  {"L_DB9CE3", "fdb9gate", "yLock", true},
    {"L_CE7CE7A", "fce7box", "yDoor", true},
};

const Guard* GuardOf(const std::string& link)
{
    for (const Guard& guard : kGuards)
        if (Same(guard.link, link)) return &guard;
    return nullptr;
}

// The words a locked lift's panel and the pod's console ask for, by the stop's basement (the
// words are told the player in the game).
struct Word {
    const char* basement;
    const char* word;
};
const Word kWords[] = {{"BS", "PRAXLET"}, {"BO", "GOMBRA"}, {"BD", "TAWSEL"}, {"BP", "VORNE"}};

std::string WordFor(const std::string& basement)
{
    for (const Word& w : kWords)
        if (Same(w.basement, basement)) return w.word;
    return {};
}

// The sites a player cannot reach in a new game, and why.
struct OutOfReach {
    const char* site;
    const char* reason;
};
const OutOfReach kOutOfReach[] = {
    {"DB8", "no way of the world leads there"},
};
// The sites a player reaches only after days of waiting that the walk does not play: the
// whole-game story (GameStory) plays those days and walks in. Within the walk's game their
// ways stay shut.
const OutOfReach kReachedByTheStory[] = {
    {"DB6Cave",
     "the vines keep its way in (L_DB6CAVE) shut until the dead biome's plants there "
     "recover, days after its power comes back and its machines run"},
};

template <size_t N>
bool Listed(const OutOfReach (&table)[N], const std::string& site)
{
    return std::any_of(std::begin(table), std::end(table),
                       [&site](const OutOfReach& o) { return Same(o.site, site); });
}

// Out of the walk's reach, for either reason.
bool OutOfReachSite(const std::string& site)
{
    return Listed(kOutOfReach, site) || Listed(kReachedByTheStory, site);
}

constexpr const char* kPod = "BPOD";
// The passage under the rock at CE10, the dead biome's basement's way in without power.
constexpr const char* kRockPassage = "BROCK";
// A ride in the pod counts as this many walks in the choice of a route: the walk goes by the
// pod only where it saves a long way round, and rarely needs to charge it.
constexpr int kPodRideCost = 6;
constexpr uint32_t kPodTravelMost = 60000;

bool IntoThePod(const PathWay& way)
{
    return Same(way.destination, kPod);
}

bool IntoACar(const PathWay& way)
{
    return way.arrivalPage.size() > 2 &&
           Same(way.arrivalPage.substr(way.arrivalPage.size() - 2), "_i");
}

// A basement's platform door: "f", the biome's letter, "pod".
std::string PodDoor(const std::string& basement)
{
    return std::string("f") + static_cast<char>(std::tolower(basement[1])) + "pod";
}

class EveryWay {
public:
    EveryWay(GameSession& game, const std::vector<SiteWays>& sites) : m_game(game), m_sites(sites)
    {
    }

    void Walk();
    // To `site` as a player goes there, knowing nothing of what is open: along the world's ways,
    // each shut way on the route opened where a player opens it (its machine worked, a held
    // object used on its blocked way or its seal's door), the lifts and the pod taken with
    // their words. False when no way leads on, with where the player stopped and why.
    bool Journey(const std::string& site, std::string* stopped, bool byPod);

private:
    const SiteWays* Here() const;
    void Arrive(const SiteWays& site, const std::string& page);
    void OpenWhatAHeldObjectOpens(const SiteWays& site);
    void WaitUntilOpen(const std::string& link);
    void WorkTheGuards(const SiteWays& site);
    bool HoldSomething();
    std::vector<const PathWay*> Route(const std::string& from, const std::string& to) const;
    bool Open(const SiteWays& site, const PathWay& way);
    bool WorkTheGuard(const SiteWays& site, const PathWay& path, const Guard& guard);
    bool GoTo(const std::string& site);
    bool HandIs(const std::string& object);
    void MendTheFuses(const SiteWays& site);
    bool LiftTheRock();
    // What the hand holds, unless the journey carries it, put down here.
    void PutDownWhatIsNotCarried();
    // Known to a walk by having entered it; a journey counts every site known.
    bool Known(const std::string& site) const;
    bool Take(const SiteWays& from, const PathWay& way);
    bool EnterTheCar(const PathWay& way);
    bool RideThePodTo(const PathWay& way);
    bool ChargeThePod();
    void Rest();

    GameSession& m_game;
    const std::vector<SiteWays>& m_sites;
    NameSet m_entered;
    std::map<std::string, NameSet, NoCaseLess> m_openAt;
    int m_walks = 0;
    // On a journey every way not yet found shut counts as open, where no site lies out of reach.
    bool m_journey = false;
    // What the journey carries to its end; -1 for nothing.
    int32_t m_carried = -1;
    // The rock's passage tried on this journey.
    bool m_rockTried = false;
    NameSet m_shut;
};

const SiteWays* EveryWay::Here() const
{
    // A car's page names its site and "_i".
    std::string page = GameSession::PageName();
    if (IsLiftCar(page)) page.resize(page.size() - 2);
    return FindSite(m_sites, page);
}

// The arrival at a site on `page`: the page shows, an ambient sound plays, and each path that
// shows (open: its hotspot; closed: its blocked way's) is found by the engine's hit test. A
// hidden path (a lift's, the pod's) shows neither. What a player opens here is opened, and the
// paths open to walk noted: every way out of a lift's car or the pod (a stop's button or word
// takes it there), every way into one (its call panel or platform lets the player in), and each
// path whose hotspot takes the cursor.
void EveryWay::Arrive(const SiteWays& site, const std::string& page)
{
    Pass(kSettle);
    m_entered.insert(site.name);
    NameSet& open = m_openAt[site.name];
    EXPECT_TRUE(Same(GameSession::PageName(), page))
        << "arrived at " << site.name << " on '" << GameSession::PageName() << "', not " << page;
    if (!Same(GameSession::PageName(), page)) return;
    EXPECT_GT(GameSession::LoopedSoundsPlaying(), 0u) << "no ambient sound at " << page;
    if (IsLiftCar(page) || Same(site.name, kPod)) {
        for (const PathWay& path : site.paths) open.insert(path.link);
        return;
    }
    for (const PathWay& path : site.paths) {
        if (Enabled(path.link)) {
            EXPECT_TRUE(HitSteadily(path.link)) << path.link << " is not hit on " << page;
        } else if (Enabled(BlockedForm(path.link))) {
            EXPECT_TRUE(HitSteadily(BlockedForm(path.link)))
                << BlockedForm(path.link) << " is not hit on " << page;
        }
    }
    OpenWhatAHeldObjectOpens(site);
    WorkTheGuards(site);
    MendTheFuses(site);
    for (const PathWay& path : site.paths) {
        if (Enabled(path.link) || IntoACar(path) || IntoThePod(path)) open.insert(path.link);
    }
}

// Something in the hand to use: what is held, or an object lying here picked up (not the
// oxygen cylinder, too heavy to carry about). What a journey carries to its end is not given
// away on the way: it goes onto the bar first, or where it does not fit there, nothing is used.
bool EveryWay::HoldSomething()
{
    const int32_t held = g_GameObjects.HeldObject();
    if (held >= 0 && held != m_carried) return true;
    if (held >= 0 && !Stash(held)) return false;
    return PickUpAnObjectHere(ObjectNamed("oxy_cyl")) >= 0;
}

// A seal opens with its door's movie, used on its door or on its way's blocked form: the ways
// beyond it open at the movie's end; any other way opens at once.
void EveryWay::WaitUntilOpen(const std::string& link)
{
    for (uint32_t waited = 0; waited < kJourneyMost && !Enabled(link); waited += kJourneyStep)
        Pass(kJourneyStep);
}

// A closed way's blocked form, and a seal's or a box's door, each take any held object.
void EveryWay::OpenWhatAHeldObjectOpens(const SiteWays& site)
{
    for (const PathWay& path : site.paths) {
        if (Enabled(path.link) || GuardOf(path.link) || !Enabled(BlockedForm(path.link))) continue;
        if (!HoldSomething()) {
            ADD_FAILURE() << "nothing in the hand to open " << path.link << " with";
            return;
        }
        EXPECT_TRUE(UseHeldObjectOn(BlockedForm(path.link)));
        if (!OutOfReachSite(path.destination)) WaitUntilOpen(path.link);
        EXPECT_NE(Enabled(path.link), OutOfReachSite(path.destination))
            << "the held object used on " << BlockedForm(path.link) << " left the way "
            << (Enabled(path.link) ? "open" : "shut");
    }
    // A seal's door toggles it: used only while a way here is shut.
    const bool shut = std::any_of(site.paths.begin(), site.paths.end(), [](const PathWay& p) {
        return !Enabled(p.link) && !IntoACar(p) && !IntoThePod(p);
    });
    if (!shut || !Enabled("yDoor")) return;
    if (!HoldSomething()) {
        ADD_FAILURE() << "nothing in the hand to open the door at " << site.name;
        return;
    }
    const auto openWays = [&site] {
        return std::count_if(site.paths.begin(), site.paths.end(),
                             [](const PathWay& p) { return Enabled(p.link); });
    };
    const auto before = openWays();
    EXPECT_TRUE(UseHeldObjectOn("yDoor"));
    // The door opens with a movie: the ways beyond it open at its end.
    for (uint32_t waited = 0; waited < kJourneyMost && openWays() == before; waited += kJourneyStep)
        Pass(kJourneyStep);
    EXPECT_GT(openWays(), before) << "the door at " << site.name << " opened no way";
}

// A machine that keeps a way shut here: its page opened, its control worked, back to the view.
void EveryWay::WorkTheGuards(const SiteWays& site)
{
    for (const PathWay& path : site.paths) {
        const Guard* guard = GuardOf(path.link);
        // A hatch is passed through open from its tunnel's side: found open once that side was
        // entered, it has nothing to show.
        if (guard == nullptr || (Enabled(path.link) && m_entered.count(path.destination))) continue;
        SCOPED_TRACE(guard->machine);
        // Each guard keeps its way shut until it is worked.
        EXPECT_FALSE(Enabled(path.link))
            << path.link << " is open before " << guard->machine << " is worked";
        if (guard->use && !HoldSomething()) {
            ADD_FAILURE() << "nothing in the hand for " << guard->control;
            continue;
        }
        if (!WorkTheGuard(site, path, *guard)) return;
        EXPECT_TRUE(Enabled(path.link))
            << guard->machine << " worked left " << path.link << " shut";
    }
}

// The guard's page opened from the site's view, its control worked, back to the view; false
// when the player is not back there.
bool EveryWay::WorkTheGuard(const SiteWays& site, const PathWay& path, const Guard& guard)
{
    if (!HitSteadily(guard.machine) || !GameSession::Click(guard.machine) ||
        !WaitForPage(guard.machine)) {
        ADD_FAILURE() << guard.machine << " for " << path.link << " did not open; at '"
                      << GameSession::PageName() << "'";
        return false;
    }
    EXPECT_TRUE(guard.use ? UseHeldObjectOn(guard.control) : GameSession::Click(guard.control));
    Pass(kSettle);
    if (!Same(GameSession::PageName(), site.name)) ZoomOut();
    const bool back = WaitForPage(site.name);
    EXPECT_TRUE(back) << "out of " << guard.machine << " to '" << GameSession::PageName() << "'";
    return back;
}

// A shut way on a journey's route opened as a player opens it: its guard worked, or a held
// object used on its blocked way or on the site's seal door. True when it is open to walk (a
// way into a car or the pod is entered, not opened).
bool EveryWay::Open(const SiteWays& site, const PathWay& way)
{
    if (Enabled(way.link) || IntoACar(way) || IntoThePod(way) || Same(site.name, kPod) ||
        IsLiftCar(GameSession::PageName()))
        return true;
    const Guard* guard = GuardOf(way.link);
    if (guard != nullptr) {
        if ((!guard->use || HoldSomething()) && WorkTheGuard(site, way, *guard)) Pass(kSettle);
    } else if (Enabled(BlockedForm(way.link))) {
        if (HoldSomething() && UseHeldObjectOn(BlockedForm(way.link))) WaitUntilOpen(way.link);
    } else if (Enabled("yDoor") && HoldSomething() && UseHeldObjectOn("yDoor")) {
        WaitUntilOpen(way.link);
    }
    return Enabled(way.link);
}

// The shortest route from `from` along the ways seen open to `to`, or with `to` empty to a site
// not yet entered; empty when none leads there. A ride in the pod costs more than a walk.
std::vector<const PathWay*> EveryWay::Route(const std::string& from, const std::string& to) const
{
    struct Step {
        int cost;
        const PathWay* way;
        std::string previous;
    };
    std::map<std::string, Step, NoCaseLess> best{{from, {0, nullptr, {}}}};
    NameSet done;
    for (;;) {
        // The cheapest site reached and not yet gone on from.
        const std::string* next = nullptr;
        for (const auto& [site, step] : best)
            if (!done.count(site) && (next == nullptr || step.cost < best.at(*next).cost))
                next = &site;
        if (next == nullptr) return {};
        const std::string at = *next;
        done.insert(at);
        if (to.empty() ? !m_entered.count(at) : Same(at, to) && !Same(at, from)) {
            std::vector<const PathWay*> route;
            for (std::string s = at; !Same(s, from); s = best.at(s).previous)
                route.insert(route.begin(), best.at(s).way);
            return route;
        }
        const SiteWays* site = FindSite(m_sites, at);
        const auto open = m_openAt.find(at);
        if (site == nullptr || (!m_journey && open == m_openAt.end())) continue;
        for (const PathWay& way : site->paths) {
            const bool taken = m_journey
                                   ? !m_shut.count(way.link) && !OutOfReachSite(way.destination)
                                   : open->second.count(way.link) != 0;
            if (!taken || !FindSite(m_sites, way.destination)) continue;
            const int cost = best.at(at).cost + (IntoThePod(way) ? kPodRideCost : 1);
            const auto known = best.find(way.destination);
            if (known == best.end() || cost < known->second.cost)
                best[way.destination] = {cost, &way, at};
        }
    }
}

// Into a lift's car from the stop's view: the lift's hotspot opens its call panel, whose Call
// brings the car, or whose keypad takes the word of a locked lift. False where the panel lets
// no one in (a lift without power).
bool EveryWay::EnterTheCar(const PathWay& way)
{
    std::string lift;
    for (const std::string& name : GameSession::HotspotNames())
        if (name.size() > 4 && (name[0] == 'f' || name[0] == 'F') &&
            Same(name.substr(name.size() - 4), "lift"))
            lift = name;
    if (lift.empty() || !HitSteadily(lift) || !GameSession::Click(lift)) return false;
    Pass(kSettle);
    if (Enabled("b_Call")) {
        GameSession::Click("b_Call");
    } else if (Enabled("b_Unlock") && !WordFor(way.destination.substr(0, 2)).empty()) {
        // The car is named after the lift's basement, whose word it is.
        GameSession::Click("b_Unlock");
        GameSession::Type(WordFor(way.destination.substr(0, 2)) + "\r");
    } else {
        ZoomOut();
        return false;
    }
    return WaitForPage(way.arrivalPage);
}

// Out of the pod to its platform, the pod charged there while the player waits, and back in.
bool EveryWay::ChargeThePod()
{
    const SiteWays* pod = FindSite(m_sites, kPod);
    const auto out = std::find_if(pod->paths.begin(), pod->paths.end(),
                                  [](const PathWay& p) { return Enabled(p.link); });
    if (out == pod->paths.end() || !::Walk(*out)) return false;
    Pass(kSettle);
    return ::ChargeAndBoardThePod(m_game, PodDoor(out->destination));
}

// In the pod: the stop chosen, its word typed when the pod asks, Go, the travel waited out. A
// pod too low to go is charged at its platform first.
bool EveryWay::RideThePodTo(const PathWay& way)
{
    const std::string button = "b_" + plat::AsciiLower(way.destination);
    for (int tries = 0; tries < 2; ++tries) {
        if (!HitSteadily(button) || !GameSession::Click(button)) return false;
        Pass(kSettle);
        if (!Enabled("b_Go") && !WordFor(way.destination).empty()) {
            GameSession::Type(WordFor(way.destination) + "\r");
            Pass(kSettle);
        }
        // Not offered: the stop has no power.
        if (!Enabled("b_Go") || !GameSession::Click("b_Go")) return false;
        Pass(kJourneyStep);
        // A trip with no movie arrives at once.
        if (PodTravelling() || Enabled(way.link)) break;
        if (tries > 0 || !ChargeThePod()) return false;
    }
    for (uint32_t waited = 0; waited < kPodTravelMost && PodTravelling(); waited += kJourneyStep)
        Pass(kJourneyStep);
    Pass(kSettle);
    return Enabled(way.link);
}

// Every walk costs energy and time: a player walking the whole world in one go would drop. The
// test mode's TZING makes the body fit again, as a rest would.
void EveryWay::Rest()
{
    m_game.OpenTestMode();
    GameSession::TypeTestModeWord("TZING");
}

// One way taken from `from`; false when it did not arrive.
bool EveryWay::Take(const SiteWays& from, const PathWay& way)
{
    if (++m_walks % kWalksBetweenRests == 0) Rest();
    if (IntoThePod(way)) return ::BoardThePod(PodDoor(from.name));
    if (Same(from.name, kPod) && !RideThePodTo(way)) return false;
    if (IsLiftCar(GameSession::PageName()) && !RideUntilOpen(way.link)) return false;
    if (IntoACar(way) && !Enabled(way.link)) return EnterTheCar(way);
    return ::Walk(way);
}

// To a site already entered along the ways seen open, or on a journey by a journey of its own
// (what the journey carries stays its own); false when the player does not get there.
bool EveryWay::GoTo(const std::string& site)
{
    if (m_journey) {
        const int32_t carried = m_carried;
        std::string stopped;
        const bool there = Journey(site, &stopped, true);
        m_carried = carried;
        return there;
    }
    constexpr int kMostDetours = 4;
    for (int detour = 0; detour < kMostDetours; ++detour) {
        const SiteWays* here = Here();
        if (here == nullptr) return false;
        if (Same(here->name, site)) return true;
        const std::vector<const PathWay*> route = Route(here->name, site);
        if (route.empty()) return false;
        for (const PathWay* way : route) {
            if (!Take(*here, *way)) {
                m_openAt[here->name].erase(way->link);
                if (Here() == nullptr) ZoomOut();
                break;
            }
            here = FindSite(m_sites, way->destination);
            Pass(kSettle);
        }
    }
    const SiteWays* here = Here();
    return here != nullptr && Same(here->name, site);
}

bool EveryWay::Journey(const std::string& site, std::string* stopped, bool byPod)
{
    // Each leg a way taken or found shut: more means going round in circles.
    constexpr int kMostLegs = 60;
    m_journey = true;
    // Left standing where it is, the pod counts as a way never open.
    for (const SiteWays& from : m_sites) {
        for (const PathWay& way : from.paths)
            if (!byPod && IntoThePod(way)) m_shut.insert(way.link);
    }
    // What the journey picks up to open a way with is put down where it ends, and what it
    // carries comes back into the hand from the bar.
    m_carried = g_GameObjects.HeldObject();
    const auto arrive = [&] {
        PutDownWhatIsNotCarried();
        if (m_carried >= 0 && g_GameObjects.HeldObject() != m_carried &&
            g_GameObjects.StateOf(static_cast<uint32_t>(m_carried))->state == kObjectStashed)
            Unstash(m_carried);
    };
    for (int leg = 0; leg < kMostLegs; ++leg) {
        if (Here() == nullptr) BackToTheView();
        const SiteWays* here = Here();
        if (here == nullptr) {
            *stopped = "lost on '" + GameSession::PageName() + "'";
            return false;
        }
        if (Same(here->name, site)) {
            arrive();
            // Fit again after the walks, as after a rest.
            if (m_walks > 0) Rest();
            return true;
        }
        const std::vector<const PathWay*> route = Route(here->name, site);
        // Where no way not found shut leads on, the rock's passage, once, where it leads there.
        if (route.empty() && !m_rockTried &&
            (Same(site, kRockPassage) || !Route(kRockPassage, site).empty())) {
            m_rockTried = true;
            if (LiftTheRock()) {
                // What is left of the dose is put down in the passage.
                PutDownWhatIsNotCarried();
                continue;
            }
        }
        if (route.empty()) {
            *stopped = "at " + here->name + ": no way not found shut leads on";
            return false;
        }
        const PathWay& way = *route.front();
        if (!Open(*here, way) || !Take(*here, way)) {
            m_shut.insert(way.link);
            if (Here() == nullptr) BackToTheView();
            continue;
        }
        Pass(kSettle);
    }
    *stopped = "at '" + GameSession::PageName() + "' after " + std::to_string(kMostLegs) + " legs";
    return false;
}

// The object named in the hand, picked up where it lies on the page shown; whatever else was
// held put down first.
bool EveryWay::HandIs(const std::string& object)
{
    const int32_t wanted = ObjectNamed(object);
    if (wanted < 0) return false;
    if (g_GameObjects.HeldObject() == wanted) return true;
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(wanted))->dropZone);
    if (!Shows(zone.page) || !ClickHotspot(zone.hotspot)) return false;
    Pass(kSettle);
    return g_GameObjects.HeldObject() == wanted;
}

// A basement's fuse box whose holder holds a blown fuse (a new game's house box, whose lift
// then has no power): the blown fuse pulled, and a good one lying at the basement plugged in.
struct BlownFuse {
    const char* site;
    const char* box;
    const char* holder;  // its button on the box's page
    const char* spare;   // a good fuse lying at the site
};
const BlownFuse kBlownFuses[] = {{"BP", "fbpfuse", "bFUSE_15", "fuse47"}};

void EveryWay::MendTheFuses(const SiteWays& site)
{
    // The dead biome's power: the switch of its box thrown. It blows the fuse of the lift's
    // holder, which a good one lying here replaces on the box's page (its hotspot on the view
    // goes out while the fire it starts burns on).
    if (Same(site.name, "BD")) {
        SCOPED_TRACE("the dead biome's switch");
        ASSERT_TRUE(HandIs("fuse48")) << "no fuse48 picked up";
        ASSERT_TRUE(Stash(g_GameObjects.HeldObject()));
        ASSERT_TRUE(HitSteadily("fbdfuse") && GameSession::Click("fbdfuse"));
        ASSERT_TRUE(WaitForPage("fbdfuse")) << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(ClickHotspot("b_connect"));
        Pass(kSettle);
        ASSERT_TRUE(ClickHotspot("bFUSE_15"));
        Pass(kSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the blown fuse did not crumble";
        ASSERT_TRUE(Unstash(ObjectNamed("fuse48")));
        ASSERT_TRUE(ClickHotspot("bFUSE_15"));
        Pass(kSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the good fuse was not plugged in";
        ZoomOut();
        ASSERT_TRUE(WaitForPage(site.name));
    }
    for (const BlownFuse& fuse : kBlownFuses) {
        if (!Same(fuse.site, site.name)) continue;
        SCOPED_TRACE(std::string("the blown fuse of ") + fuse.box);
        if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
        ASSERT_TRUE(HitSteadily(fuse.box) && GameSession::Click(fuse.box));
        ASSERT_TRUE(WaitForPage(fuse.box)) << "at '" << GameSession::PageName() << "'";
        // Pulled, a blown fuse is gone.
        ASSERT_TRUE(ClickHotspot(fuse.holder));
        Pass(kSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1);
        ZoomOut();
        ASSERT_TRUE(WaitForPage(site.name));
        ASSERT_TRUE(HandIs(fuse.spare)) << "no " << fuse.spare << " picked up";
        ASSERT_TRUE(HitSteadily(fuse.box) && GameSession::Click(fuse.box));
        ASSERT_TRUE(WaitForPage(fuse.box));
        ASSERT_TRUE(ClickHotspot(fuse.holder));
        Pass(kSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "the good fuse was not plugged in";
        ZoomOut();
        ASSERT_TRUE(WaitForPage(site.name));
    }
}

// The rock at CE10 is lifted only by a player with energy above 90 and a stimulant running:
// the medical pass fetched from where it lies, the house's dispenser unlocked with it, a dose of
// adrenaline taken from its tray and carried to the rock, and used there. Lifted, it lets the
// player climb down the passage beneath it to BROCK. False when the passage is known already or
// the rock not yet found.
void EveryWay::PutDownWhatIsNotCarried()
{
    if (g_GameObjects.HeldObject() < 0 || g_GameObjects.HeldObject() == m_carried) return;
    GameSession::Key(kKeyDrop);
    // The key starts a typed word: the test mode's next word waits until it is over.
    Pass(kWordPause);
}

bool EveryWay::Known(const std::string& site) const
{
    return m_journey || m_entered.count(site) != 0;
}

bool EveryWay::LiftTheRock()
{
    constexpr const char* kRockSite = "CE10";
    constexpr const char* kRock = "fce10ded";
    constexpr const char* kRockDown = "fce10ded_c";
    constexpr const char* kPassage = kRockPassage;
    constexpr const char* kPass = "medipass";
    constexpr const char* kDispenser = "fph12medbo";
    constexpr const char* kDispenserSite = "PH12";
    constexpr const char* kDose = "adren1";
    constexpr uint32_t kKeyUse = ' ';
    if (!Known(kRockSite) || m_entered.count(kPassage)) return false;
    const int32_t pass = ObjectNamed(kPass);
    if (pass < 0) return false;
    const Zone passAt = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(pass))->dropZone);
    if (!Known(passAt.page) || !Known(kDispenserSite)) return false;
    SCOPED_TRACE("the rock lifted");
    EXPECT_TRUE(GoTo(passAt.page)) << "at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(HandIs(kPass));
    EXPECT_TRUE(GoTo(kDispenserSite)) << "at '" << GameSession::PageName() << "'";
    if (!HitSteadily(kDispenser) || !GameSession::Click(kDispenser) || !WaitForPage(kDispenser)) {
        ADD_FAILURE() << "the dispenser did not open; at '" << GameSession::PageName() << "'";
        return false;
    }
    EXPECT_TRUE(ClickHotspot("yMediPass"));
    Pass(kSettle);
    EXPECT_TRUE(ClickHotspot("bDisAdren"));
    Pass(kSettle);
    EXPECT_TRUE(ClickHotspot("bAdren"));
    Pass(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed(kDose)) << "no dose in the hand";
    ZoomOut();
    EXPECT_TRUE(GoTo(kRockSite)) << "at '" << GameSession::PageName() << "'";
    // The rock's page opened from its hotspot on the view, its button pressed: down in the
    // passage, or back at the view.
    const auto tryTheRock = [&] {
        EXPECT_FALSE(Enabled("fce10ded_o")) << "the passage shows before the rock is lifted";
        if (!HitSteadily(kRockDown) || !GameSession::Click(kRockDown) || !WaitForPage(kRock)) {
            ADD_FAILURE() << "the rock's page did not open; at '" << GameSession::PageName() << "'";
            return false;
        }
        EXPECT_TRUE(ClickHotspot("b_Rock"));
        Pass(kSettle);
        if (WaitForPage(kPassage, 2 * kSettle)) return true;
        if (!Shows(kRockSite)) ZoomOut();
        EXPECT_TRUE(WaitForPage(kRockSite)) << "at '" << GameSession::PageName() << "'";
        return false;
    };
    // Rested, strong enough but with no stimulant running, the player cannot lift it.
    Rest();
    EXPECT_FALSE(tryTheRock()) << "the rock was lifted with no stimulant running";
    // The dose taken at the rock: energy and adrenaline enough.
    GameSession::Key(kKeyUse);
    Pass(kSettle);
    const bool lifted = tryTheRock();
    EXPECT_TRUE(lifted) << "the rock did not let the player down to " << kPassage << "; at '"
                        << GameSession::PageName() << "'";
    return lifted;
}

void EveryWay::Walk()
{
    const SiteWays* here = Here();
    ASSERT_NE(here, nullptr) << "the walk begins on a site, not on '" << GameSession::PageName()
                             << "'";
    Arrive(*here, here->name);
    for (;;) {
        std::vector<const PathWay*> route = Route(here->name, "");
        // Where no way leads on, what opens one with something fetched from elsewhere.
        if (route.empty() && LiftTheRock()) {
            here = Here();
            ASSERT_NE(here, nullptr) << "lost on '" << GameSession::PageName() << "'";
            Arrive(*here, here->name);
            route = Route(here->name, "");
        }
        if (route.empty()) break;
        for (const PathWay* way : route) {
            if (!Take(*here, *way)) {
                // Refused on the way (a lift without power, a stop the pod cannot go to): not
                // taken again, and the walk goes on from where the player stands.
                m_openAt[here->name].erase(way->link);
                if (Here() == nullptr) ZoomOut();
                here = Here();
                ASSERT_NE(here, nullptr) << "lost on '" << GameSession::PageName() << "'";
                break;
            }
            here = FindSite(m_sites, way->destination);
            if (!m_entered.count(here->name))
                Arrive(*here, way->arrivalPage);
            else
                Pass(kSettle);
        }
    }
    // Where no act of a player leads, the tables say why.
    for (const SiteWays& site : m_sites) {
        EXPECT_TRUE(m_entered.count(site.name) || OutOfReachSite(site.name))
            << "no way a player takes led to " << site.name << ", and no table gives a reason";
    }
    for (const OutOfReach& o : kOutOfReach)
        EXPECT_FALSE(m_entered.count(o.site)) << o.site << " was reached: " << o.reason;
    for (const OutOfReach& o : kReachedByTheStory)
        EXPECT_FALSE(m_entered.count(o.site))
            << o.site << " was reached within the walk's hours, though " << o.reason;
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

bool JourneyTo(GameSession& game, const std::string& site, std::string* stopped, bool byPod)
{
    const WalkPacing pacing;
    const std::vector<SiteWays> sites = WorldSites();
    if (FindSite(sites, site) == nullptr) {
        *stopped = site + " is no site of the world";
        return false;
    }
    EveryWay journey(game, sites);
    return journey.Journey(site, stopped, byPod);
}

void WalkEverySite(GameSession& game)
{
    const WalkPacing pacing;
    const std::vector<SiteWays> sites = WorldSites();
    EveryWay walk(game, sites);
    walk.Walk();
    // Nothing is carried on: what the hand holds is put down where the walk ends.
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kKeyDrop);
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
        const auto way =
            std::find_if(here->paths.begin(), here->paths.end(),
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
