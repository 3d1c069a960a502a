// The check that a new game's player can come to every site, page and object: from the first
// site, along what a player does (the pages its hotspots lead to, the ways of the world taken,
// the machines worked by their controls on the pages reached, objects picked up where they lie
// and used where they fit, words typed), each step taken only where the publication gives the
// player what it needs there.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/make_game/engine_reads.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

struct GameNames;
struct NoCaseLess;

// A control a player works on a page, with what it takes.
struct ReachControl {
    enum class Needs {
        kNothing,
        kFits,  // a held object whose name `fits` ("*" any, a trailing '*' a prefix)
        kFuse,  // a fuse in hand
        kDose,  // a dose of adrenaline taken: the strength and the energy to lift a rock
    };
    std::string page;
    std::string hotspot;
    // Initialised here so that a control may be written as its page and hotspot alone.
    bool use{};  // a held object used on it, else a click (or, for a drop-zone, a drop)
    Needs needs{Needs::kNothing};
    std::string fits{};
};

// One way from one site to another, as the world builds it, and what it takes.
struct ReachWay {
    enum class Kind {
        kWalk,     // an open path: its link clicked on the site's page
        kBlocked,  // a closed path a held object opens: its blocked way ('Y') used on
        kOpens,    // a closed path that opens of itself or by a machine: `opener` says how
        kLift,     // a lift's call panel at a stop, `page`, calls the car
        kRide,     // the car ridden to a stop
        kPodIn,    // the pod called to its stop, `page` its door's, and boarded
        kPodOut,   // the pod driven to a stop from its page, `page`
    };
    std::string from;
    std::string to;
    Kind kind = Kind::kWalk;
    // kWalk, kBlocked, kOpens: the path's link on the site's page.
    std::string link;
    // kLift: the call panel; kPodIn: the door's page; kPodOut: the pod's page.
    std::string page;
    // kOpens: what opens it ("the flood draining", a machine's name).
    std::string opener;
    // kOpens by a machine that keeps it shut: the controls that work it, any one of which opens
    // the way. kPodIn: the door's call button, none when the pod stands there from the start.
    bool byMachine = false;
    std::vector<ReachControl> openers;
    // kOpens as the world goes on (a flood draining, vines growing), whatever the player does.
    bool byTheWorld = false;
    // kLift, kPodOut: the stop is locked until its word is typed on `page`.
    bool word = false;
    // kLift, kPodIn, kPodOut: no power there in a new game; every one of `power` restores it
    // (a switch thrown, a fire put out, fuses plugged). None: nothing does.
    bool unpowered = false;
    std::vector<ReachControl> power;
};

// An object lying where a game begins, taken only once `lock` works (a machine that gives it
// out), when `locked`. No page: it lies nowhere at all.
struct ReachObject {
    std::string name;
    std::string page;
    std::string dropZone;
    bool fuse{};
    bool dose{};
    bool locked{};
    ReachControl lock{};
};

// A hotspot whose jump a machine holds back until `key` works (a cabinet's door, the way under
// a rock not yet lifted).
struct ReachLock {
    std::string page;
    std::string hotspot;
    ReachControl key;
};

struct ReachWorld {
    std::string start;               // the site a new game begins on
    std::vector<std::string> sites;  // every site a player should stand on, in the world's order
    // Every page a player should come to besides those a hotspot leads to.
    std::vector<std::string> pages;
    // The pages the story shows (the intro, the visions, death, the ending), not walked to.
    std::vector<std::string> storyPages;
    std::vector<ReachWay> ways;
    std::vector<ReachObject> objects;
    std::vector<ReachLock> locks;
    // The hotspots the library names, by page: of those written switched off, only these may
    // ever be switched on.
    std::vector<std::pair<std::string, std::string>> libraryHotspots;  // page, hotspot
    // Sites and pages known to lie out of reach until their ways are written, and objects so
    // named: named, not counted. An object lying on such a site counts all the same.
    std::vector<std::string> expected;
};

// The ways of the world g_World holds now, from the new game's first site: taken while the
// world is as a new game has it, before anything works its machines.
ReachWorld CollectReachWays();
// The sites, pages and objects of `names` a player should come to, and what holds them back.
void AddReachPlaces(ReachWorld& world, const GameNames& names);

// A name against an object's pattern, as the engine matches a held object to a use: "*" any, a
// trailing '*' a prefix, else the name itself, without regard to case.
bool Fits(const std::string& name, const std::string& pattern);

// The pages a player comes to from the start, ways the world opens in time taken too.
std::set<std::string, NoCaseLess> PagesInReach(
    const std::vector<pubwriter::PageRecordNames>& pages, const ReachWorld& world);

// One line for each site, page and object of `world` a player cannot come to from the start
// with `pages` the publication's pages, with why. Not counted in `problems`: the sites no way of
// the world leads to at all ("site S: no way of the world leads there"), the sites reached only
// once the world opens their way, and what `world.expected` names ("expected: ..."). An object
// with no start place lies nowhere ("object X lies nowhere: ...") and counts.
struct ReachReport {
    std::vector<std::string> lines;
    size_t problems = 0;
};
ReachReport SitesOutOfReach(const std::vector<pubwriter::PageRecordNames>& pages,
                            const ReachWorld& world);
// The same for the publication under `root`, each object where `engine` (the publication's
// files as vivarn reads them) starts it; a page file missing or refused is said so once
// (ReadCheckedPages).
ReachReport CheckReach(const std::string& root, ReachWorld world, const EngineReads& engine);

}  // namespace gamepub
