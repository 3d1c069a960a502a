// The check that a new game's player can reach every site: from the first site, along the ways
// the world builds (paths walked, closed ways opened by what opens them, lifts ridden, the pod
// driven), each way taken only where the publication gives the player what it needs there (a
// link to click, a blocked way that takes a held object, a page that takes a typed word).
#pragma once

#include <string>
#include <vector>

#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

struct GameNames;

// One way from one site to another, as the world builds it, and what it takes.
struct ReachWay {
    enum class Kind {
        kWalk,     // an open path: its link clicked on the site's page
        kBlocked,  // a closed path a held object opens: its blocked way ('Y') used on
        kOpens,    // a closed path that opens of itself or by a machine: `opener` says how
        kLift,     // a lift's call panel at a stop, `page`, calls the car
        kRide,     // the car ridden to a stop
        kPodIn,    // the pod called to its stop and boarded
        kPodOut,   // the pod driven to a stop from its page, `page`
    };
    std::string from;
    std::string to;
    Kind kind = Kind::kWalk;
    // kWalk, kBlocked, kOpens: the path's link on the site's page.
    std::string link;
    // kLift: the call panel; kPodOut: the pod's page.
    std::string page;
    // kOpens: what opens it ("the flood draining", a machine's name).
    std::string opener;
    // kOpens by a machine that keeps it shut: the controls the machine declares that work it
    // (a held object used on it, a button), each on its page; one the publication carries as
    // declared opens the way.
    struct Control {
        std::string page;
        std::string hotspot;
        bool use = false;  // a held object used on it, else a click
    };
    bool byMachine = false;
    // kOpens as the world goes on (a flood draining, vines growing), whatever the player does.
    bool byTheWorld = false;
    std::vector<Control> openers;
    // kLift, kPodOut: the stop is locked until its word is typed on `page`.
    bool word = false;
    // kLift, kPodOut: the lift or the stop has no power in a new game; its fuse box stands at
    // `powerSite` (empty: nowhere, the power never comes).
    bool unpowered = false;
    std::string powerSite;
};

struct ReachWorld {
    std::string start;                 // the site a new game begins on
    std::vector<std::string> sites;    // every site a player should stand on, in the world's order
    std::vector<ReachWay> ways;
};

// The ways of the world g_World holds now, from the new game's first site.
ReachWorld CollectReachWorld();

// One line "site S is out of reach: <why>" for each site of `world` no way leads to from the
// start with `pages` the publication's pages. Two kinds come first and are not counted in
// `problems`, being the world's own: the sites no way of the world leads to at all ("site S: no
// way of the world leads there"), and those shut only by a power a new game lacks whose fuse
// box lies among them ("site S is out of reach while the power a new game lacks is off: ...").
struct ReachReport {
    std::vector<std::string> lines;
    size_t problems = 0;
};
ReachReport SitesOutOfReach(const std::vector<pubwriter::PageRecordNames>& pages,
                            const ReachWorld& world);
// The same for the publication under `root`; a publication without its page file says so once.
ReachReport CheckReach(const std::string& root, const ReachWorld& world);

}  // namespace gamepub
