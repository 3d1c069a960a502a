// The check that a new game's player reaches every site: each way taken only where the
// publication gives the player what it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/make_game/reach_check.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::ReachWay;
using gamepub::ReachWorld;
using pubwriter::HotspotAction;
using pubwriter::PageRecordNames;

constexpr uint32_t kJump = 2;
constexpr uint32_t kUse = 14;
constexpr uint32_t kPopup = 9;

struct Spot {
    const char* name;
    uint32_t verb;
};

PageRecordNames PageOf(const std::string& name, const std::vector<Spot>& spots,
                       uint32_t width = 0)
{
    PageRecordNames page;
    page.name = name;
    page.width = width;
    auto hotspots = std::make_shared<std::vector<std::string>>();
    auto actions = std::make_shared<std::vector<HotspotAction>>();
    for (const Spot& s : spots) {
        hotspots->push_back(s.name);
        HotspotAction action;
        action.verb = s.verb;
        action.p[0] = 1;
        actions->push_back(action);
    }
    page.hotspots = pubwriter::SharedList<std::string>(std::move(hotspots));
    page.hotspotActions = pubwriter::SharedList<HotspotAction>(std::move(actions));
    return page;
}

ReachWay Way(const char* from, const char* to, ReachWay::Kind kind, const char* link = "",
             const char* page = "")
{
    ReachWay way;
    way.from = from;
    way.to = to;
    way.kind = kind;
    way.link = link;
    way.page = page;
    return way;
}

// A way C to B that the machine keeps shut, opened by its control on its own page.
ReachWay ByMachine(const char* machine, const char* control, bool use)
{
    ReachWay way = Way("C", "B", ReachWay::Kind::kOpens, "L_CB");
    way.opener = machine;
    way.byMachine = true;
    way.openers = {{machine, control, use}};
    return way;
}

ReachWay Locked(ReachWay way)
{
    way.word = true;
    return way;
}

ReachWay Unpowered(ReachWay way, const char* powerSite)
{
    way.unpowered = true;
    way.powerSite = powerSite;
    return way;
}

// The world of one case: A is the start, B the site the case is about; C stands where a fuse box
// does, reached from A by an open way.
ReachWorld WorldWith(const ReachWay& way)
{
    ReachWorld world;
    world.start = "A";
    world.sites = {"A", "B", "C"};
    world.ways = {Way("A", "C", ReachWay::Kind::kWalk, "L_AC"), way};
    return world;
}

const int32_t kScrolls = sample::kBookWidth * 4;

TEST(ReachCheck, EachWayIsTakenOnlyWhereThePublicationGivesThePlayerWhatItTakes)
{
    using K = ReachWay::Kind;
    const PageRecordNames panel = PageOf("lift_001", {{"b_Call", kPopup}, {"b_Unlock", 7}});
    const PageRecordNames scrollingPanel =
        PageOf("lift_001", {{"b_Call", kPopup}, {"b_Unlock", 7}}, kScrolls);
    struct Case {
        const char* what;
        ReachWay way;
        std::vector<PageRecordNames> pages;  // besides A's, which leads on to C
        const char* why;                     // empty: B is reached
    } cases[] = {
        {"an open way clicked", Way("A", "B", K::kWalk, "L_AB"), {}, ""},
        {"an open way whose link the page lacks", Way("C", "B", K::kWalk, "L_CB"),
         {PageOf("C", {})}, "from C, its way L_CB is not on page C"},
        {"an open way whose link does nothing", Way("C", "B", K::kWalk, "L_CB"),
         {PageOf("C", {{"L_CB", kUse}})}, "from C, its way L_CB on page C leads nowhere"},
        {"a closed way whose blocked way takes a held object", Way("C", "B", K::kBlocked, "L_CB"),
         {PageOf("C", {{"Y_CB", kUse}})}, ""},
        {"a closed way whose blocked way takes nothing", Way("C", "B", K::kBlocked, "L_CB"),
         {PageOf("C", {{"Y_CB", 0}})},
         "from C, its way L_CB is closed, and nothing opens it: Y_CB on page C takes no held "
         "object"},
        {"a way a seal shuts, the seal taking a held object", ByMachine("fseal", "yDoor", true),
         {PageOf("fseal", {{"b_open", 0}, {"yDoor", kUse}})}, ""},
        {"a way a seal shuts, the seal taking nothing", ByMachine("fseal", "yDoor", true),
         {PageOf("fseal", {{"yDoor", 0}}), PageOf("C", {{"L_CB", kJump}})},
         "from C, its way L_CB is shut by fseal, and no control of it that opens the way is on "
         "its page"},
        {"a way a hatch shuts, its open button on its page", ByMachine("fhatch", "b_open", false),
         {PageOf("fhatch", {{"b_open", 0}})}, ""},
        {"a way a hatch shuts, with no open button", ByMachine("fhatch", "b_open", false),
         {PageOf("fhatch", {{"b_close", 0}})},
         "from C, its way L_CB is shut by fhatch, and no control of it that opens the way is on "
         "its page"},
        {"a lift with power and no lock", Way("C", "B", K::kLift, "L_CB", "lift_001"), {panel},
         ""},
        {"a lift without its panel", Way("C", "B", K::kLift, "L_CB", "lift_001"), {},
         "from C, the call panel lift_001 is missing"},
        {"a lift whose power a reached fuse box restores",
         Unpowered(Way("A", "B", K::kLift, "L_AB", "lift_001"), "C"), {panel}, ""},
        {"a lift whose fuse box is out of reach",
         Unpowered(Way("A", "B", K::kLift, "L_AB", "lift_001"), "Z"), {panel},
         "from A, the lift at lift_001 has no power, and its fuse box at Z is out of reach"},
        {"a lift no fuse box serves", Unpowered(Way("A", "B", K::kLift, "L_AB", "lift_001"), ""),
         {panel}, "from A, the lift at lift_001 has no power, and no fuse box serves it"},
        {"a locked lift whose panel takes the word",
         Locked(Way("A", "B", K::kLift, "L_AB", "lift_001")), {panel}, ""},
        {"a locked lift whose panel scrolls", Locked(Way("A", "B", K::kLift, "L_AB", "lift_001")),
         {scrollingPanel}, "from A, the lift at lift_001 is locked, and its panel takes no typed word"},
        {"a locked stop of the pod on a page that takes the word",
         Locked(Way("A", "B", K::kPodOut, "L_PODB", "POD")), {PageOf("POD", {})}, ""},
        {"a locked stop of the pod on a scrolling page",
         Locked(Way("A", "B", K::kPodOut, "L_PODB", "POD")), {PageOf("POD", {}, kScrolls)},
         "from A, the pod's stop is locked, and the pod's page POD takes no typed word"},
        {"a stop of the pod without power, its fuse box reached",
         Unpowered(Way("A", "B", K::kPodOut, "L_PODB", "POD"), "C"), {PageOf("POD", {})}, ""},
        {"a stop of the pod without power, its fuse box out of reach",
         Unpowered(Way("A", "B", K::kPodOut, "L_PODB", "POD"), "Z"), {PageOf("POD", {})},
         "from A, the pod's stop has no power, and its fuse box at Z is out of reach"},
        {"a free stop of the pod on a scrolling page", Way("A", "B", K::kPodOut, "L_PODB", "POD"),
         {PageOf("POD", {}, kScrolls)}, ""},
    };
    for (const Case& c : cases) {
        std::vector<PageRecordNames> pages{PageOf("A", {{"L_AC", kJump}, {"L_AB", kJump}})};
        pages.insert(pages.end(), c.pages.begin(), c.pages.end());
        const gamepub::ReachReport report = gamepub::SitesOutOfReach(pages, WorldWith(c.way));
        if (*c.why == 0) {
            EXPECT_EQ(report.problems, 0u) << c.what;
            EXPECT_EQ(report.lines, std::vector<std::string>{}) << c.what;
        } else {
            EXPECT_EQ(report.problems, 1u) << c.what;
            EXPECT_EQ(report.lines, std::vector<std::string>{std::string("site B is out of reach: ") +
                                                             c.why})
                << c.what;
        }
    }
}

TEST(ReachCheck, ASiteNoWayLeadsToIsNamedApartAndASiteBeyondOneOutOfReachSaysWhere)
{
    using K = ReachWay::Kind;
    ReachWorld world;
    world.start = "A";
    world.sites = {"A", "B", "C", "D"};
    // D: no way at all. C: only from B, which a closed way nothing opens guards.
    world.ways = {Way("A", "B", K::kBlocked, "L_AB"), Way("B", "C", K::kWalk, "L_BC")};
    const std::vector<PageRecordNames> pages{PageOf("A", {}), PageOf("B", {{"L_BC", kJump}})};
    const gamepub::ReachReport report = gamepub::SitesOutOfReach(pages, world);
    EXPECT_EQ(report.problems, 2u);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{
                  "site D: no way of the world leads there",
                  "site B is out of reach: from A, its way L_AB is closed, and nothing opens it: "
                  "Y_AB on page A takes no held object",
                  "site C is out of reach: every way in starts out of reach (B)"}));
}

TEST(ReachCheck, SitesShutByAPowerRestoredOnlyAmongThemAreNamedApartFromTheFaults)
{
    using K = ReachWay::Kind;
    ReachWorld world;
    world.start = "A";
    world.sites = {"A", "BASE", "CAR", "D"};
    // BASE: the pod's stop without power, its fuse box at BASE itself; CAR: the lift up from A,
    // powered from BASE too. D: behind a closed way nothing opens.
    world.ways = {Unpowered(Way("A", "BASE", K::kPodOut, "L_PODB", "A"), "BASE"),
                  Unpowered(Way("A", "CAR", K::kLift, "L_ACAR", "lift_002"), "BASE"),
                  Way("CAR", "BASE", K::kRide, "L_LIFTB"), Way("BASE", "CAR", K::kLift, "L_BLIFT", "lift_001"),
                  Way("A", "D", K::kBlocked, "L_AD")};
    const std::vector<PageRecordNames> pages{PageOf("A", {}), PageOf("lift_002", {})};
    const gamepub::ReachReport report = gamepub::SitesOutOfReach(pages, world);
    EXPECT_EQ(report.problems, 1u);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{
                  "site BASE is out of reach while the power a new game lacks is off: from A, the "
                  "pod's stop has no power, and its fuse box at BASE is out of reach; every other "
                  "way in starts out of reach (CAR)",
                  "site CAR is out of reach while the power a new game lacks is off: from A, the "
                  "lift at lift_002 has no power, and its fuse box at BASE is out of reach; every "
                  "other way in starts out of reach (BASE)",
                  "site D is out of reach: from A, its way L_AD is closed, and nothing opens it: "
                  "Y_AD on page A takes no held object"}));
}

// A way only the world opens (vines growing over the player's waiting) is no player's act: the
// site beyond it is named, and the sites past it too, without counting as a fault.
TEST(ReachCheck, SitesReachedOnlyByAWayTheWorldOpensAreNamed)
{
    using K = ReachWay::Kind;
    ReachWorld world;
    world.start = "A";
    world.sites = {"A", "CAVE", "TREE"};
    ReachWay vines = Way("A", "CAVE", K::kOpens, "L_ACAVE");
    vines.opener = "the vines growing";
    vines.byTheWorld = true;
    // The tree is felled by the player's click: an act, however it opens.
    ReachWay tree = Way("A", "TREE", K::kOpens, "L_ATREE");
    tree.opener = "a click felling the tree";
    world.ways = {vines, tree};
    const gamepub::ReachReport report =
        gamepub::SitesOutOfReach({PageOf("A", {}), PageOf("CAVE", {})}, world);
    EXPECT_EQ(report.problems, 0u);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"site CAVE is reached only once the world opens its way: "
                                        "L_ACAVE from A opens with the vines growing"}));
}

}  // namespace
