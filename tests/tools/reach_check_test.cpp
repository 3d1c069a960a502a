// The check that a new game's player comes to every site, page and object: each step taken only
// where the publication gives the player what it takes, from the pages the player has come to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::ReachControl;
using gamepub::ReachObject;
using gamepub::ReachWay;
using gamepub::ReachWorld;
using pubwriter::HotspotAction;
using pubwriter::PageRecordNames;
using Needs = ReachControl::Needs;

constexpr uint32_t kJump = 2;
constexpr uint32_t kPopup = 9;
constexpr uint32_t kDrop = 13;
constexpr uint32_t kUse = 14;
const uint32_t kScrolls = sample::kBookWidth * 4;

struct Spot {
    const char* name;
    uint32_t verb = 0;
    const char* target = "";  // a jump's page
    uint32_t flags = 0;       // pubwriter::kHotspotDisabled: written switched off
};

struct PageShape {
    std::string name;
    std::vector<Spot> spots;
    uint32_t width = 0;
};

// The pages as a page file holds them, each jump numbering its page from 1.
std::vector<PageRecordNames> Publication(const std::vector<PageShape>& shapes)
{
    std::vector<PageRecordNames> pages;
    for (const PageShape& shape : shapes) {
        PageRecordNames page;
        page.name = shape.name;
        page.width = shape.width;
        auto hotspots = std::make_shared<std::vector<std::string>>();
        auto actions = std::make_shared<std::vector<HotspotAction>>();
        for (const Spot& s : shape.spots) {
            hotspots->push_back(s.name);
            HotspotAction action;
            action.verb = s.verb;
            action.flags = s.flags;
            for (size_t n = 0; n < shapes.size(); ++n)
                if (shapes[n].name == s.target) action.p[0] = static_cast<uint32_t>(n + 1);
            actions->push_back(action);
        }
        page.hotspots = pubwriter::SharedList<std::string>(std::move(hotspots));
        page.hotspotActions = pubwriter::SharedList<HotspotAction>(std::move(actions));
        pages.push_back(page);
    }
    return pages;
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

// A way C to B that a machine keeps shut, opened by `control`.
ReachWay ShutBy(const char* machine, const ReachControl& control)
{
    ReachWay way = Way("C", "B", ReachWay::Kind::kOpens, "L_CB");
    way.opener = machine;
    way.byMachine = true;
    way.openers = {control};
    return way;
}

ReachWay Unpowered(ReachWay way, std::vector<ReachControl> power)
{
    way.unpowered = true;
    way.power = std::move(power);
    return way;
}

ReachWay Locked(ReachWay way)
{
    way.word = true;
    return way;
}

ReachWay CalledAt(ReachWay way, const char* door)
{
    way.openers = {{door, "b_Call"}};
    return way;
}

const ReachControl kSwitch{"fbox", "b_connect"};
const ReachControl kHolder{"fbox", "FUSE_1", false, Needs::kFuse};

TEST(ReachCheck, EachWayIsTakenOnlyWhereThePagesThePlayerComesToGiveWhatItTakes)
{
    using K = ReachWay::Kind;
    // A leads on to C; C's view zooms into each machine standing there.
    const PageShape a{"A", {{"L_AC", kJump, "L_AC"}, {"L_AB", kJump, "L_AB"}}};
    const PageShape c{"C",
                      {{"L_CB", kJump, "L_CB"},
                       {"fhatch", kJump, "fhatch"},
                       {"fseal", kJump, "fseal"},
                       {"frock", kJump, "frock"},
                       {"fpod", kJump, "fpod"},
                       {"fbox", kJump, "fbox"},
                       {"lift_001", kJump, "lift_001"},
                       {"Y_CB", kUse},
                       {"Dz1", kDrop}}};
    const PageShape cBare{"C", {{"L_CB", kJump, "L_CB"}, {"Dz1", kDrop}}};
    const PageShape hatch{"fhatch", {{"b_open", kJump, "fhatch"}}};
    const PageShape seal{"fseal", {{"yDoor", kUse}}};
    const PageShape rock{"frock", {{"b_Rock"}}};
    const PageShape pod{"fpod", {{"b_Call"}, {"b_Enter", kJump, "B"}}};
    const PageShape box{"fbox", {{"b_connect"}, {"FUSE_1", kDrop}}};
    const PageShape panel{"lift_001", {{"b_Call", kPopup}}};
    const PageShape b{"B", {}};
    const ReachObject stone{"stone", "C", "Dz1"};
    ReachObject dose{"adren1", "C", "Dz1"};
    dose.dose = true;
    ReachObject fuse{"fuse1", "C", "Dz1"};
    fuse.fuse = true;
    const std::vector<PageShape> all{a, c, hatch, seal, rock, pod, box, panel, b};
    struct Case {
        const char* what;
        ReachWay way;
        std::vector<PageShape> pages;
        std::vector<ReachObject> objects;
        const char* why;  // empty: B is reached
    } cases[] = {
        {"an open way clicked", Way("C", "B", K::kWalk, "L_CB"), all, {}, ""},
        {"an open way whose link the page lacks",
         Way("C", "B", K::kWalk, "L_CB"),
         {a, {"C", {}}, b},
         {},
         "from C, its way L_CB is not on page C"},
        {"a closed way opened by an object lying where the player comes",
         Way("C", "B", K::kBlocked, "L_CB"),
         all,
         {stone},
         ""},
        {"a closed way and no object within reach",
         Way("C", "B", K::kBlocked, "L_CB"),
         all,
         {},
         "from C, its way L_CB is closed, and no object that Y_CB on page C takes lies within "
         "reach"},
        {"a closed way whose blocked way takes nothing held",
         Way("C", "B", K::kBlocked, "L_CB"),
         {a, {"C", {{"L_CB", kJump, "L_CB"}, {"Y_CB"}, {"Dz1", kDrop}}}, b},
         {stone},
         "from C, its way L_CB is closed, and Y_CB on page C takes no held object"},
        {"a hatch opened, its way's link gone from its site's page",
         ShutBy("fhatch", {"fhatch", "b_open"}),
         {a, {"C", {{"fhatch", kJump, "fhatch"}}}, hatch, b},
         {},
         "from C, its way L_CB is not on page C"},
        {"a hatch opened on the page its site zooms into",
         ShutBy("fhatch", {"fhatch", "b_open"}),
         all,
         {},
         ""},
        {"a hatch whose page no hotspot leads to",
         ShutBy("fhatch", {"fhatch", "b_open"}),
         {a, cBare, hatch, b},
         {},
         "from C, its way L_CB is shut by fhatch, and page fhatch is out of reach"},
        {"a hatch whose page lacks its button",
         ShutBy("fhatch", {"fhatch", "b_open"}),
         {a, c, {"fhatch", {}}, b},
         {},
         "from C, its way L_CB is shut by fhatch, and b_open is not on page fhatch"},
        {"a seal opened by an object lying where the player comes",
         ShutBy("fseal", {"fseal", "yDoor", true, Needs::kFits, "*"}),
         all,
         {stone},
         ""},
        {"a seal and no object within reach",
         ShutBy("fseal", {"fseal", "yDoor", true, Needs::kFits, "*"}),
         all,
         {},
         "from C, its way L_CB is shut by fseal, and no object that yDoor on page fseal takes "
         "lies within reach"},
        {"a seal whose door takes nothing held",
         ShutBy("fseal", {"fseal", "yDoor", true, Needs::kFits, "*"}),
         {a, c, {"fseal", {{"yDoor"}}}, b},
         {stone},
         "from C, its way L_CB is shut by fseal, and yDoor on page fseal takes no held object"},
        {"a rock lifted with a dose of adrenaline",
         ShutBy("frock", {"frock", "b_Rock", false, Needs::kDose}),
         all,
         {dose},
         ""},
        {"a rock and no dose within reach",
         ShutBy("frock", {"frock", "b_Rock", false, Needs::kDose}),
         all,
         {stone},
         "from C, its way L_CB is shut by frock, and b_Rock on page frock takes the strength of "
         "a dose of adrenaline, and none lies within reach"},
        {"the pod called at its door and boarded",
         CalledAt(Way("C", "B", K::kPodIn, "L_CB", "fpod"), "fpod"),
         all,
         {},
         ""},
        {"the pod's door no hotspot leads to",
         CalledAt(Way("C", "B", K::kPodIn, "L_CB", "fpod"), "fpod"),
         {a, cBare, pod, b},
         {},
         "from C, the pod's door fpod is out of reach"},
        {"the pod's door without its call button",
         CalledAt(Way("C", "B", K::kPodIn, "L_CB", "fpod"), "fpod"),
         {a, c, {"fpod", {{"b_Enter", kJump, "B"}}}, b},
         {},
         "from C, the pod cannot be called: b_Call is not on page fpod"},
        {"the pod's door that leads into no page",
         CalledAt(Way("C", "B", K::kPodIn, "L_CB", "fpod"), "fpod"),
         {a, c, {"fpod", {{"b_Call"}}}, b},
         {},
         "from C, the pod's door fpod leads into no page B"},
        {"a lift whose power the switch and a fuse restore",
         Unpowered(Way("C", "B", K::kLift, "L_CB", "lift_001"), {kSwitch, kHolder}),
         all,
         {fuse},
         ""},
        {"a lift whose fuse lies nowhere within reach",
         Unpowered(Way("C", "B", K::kLift, "L_CB", "lift_001"), {kSwitch, kHolder}),
         all,
         {stone},
         "from C, the lift at lift_001 has no power, and no fuse for FUSE_1 on page fbox lies "
         "within reach"},
        {"a lift whose switch's page no hotspot leads to",
         Unpowered(Way("C", "B", K::kLift, "L_CB", "lift_001"), {kSwitch, kHolder}),
         {a, {"C", {{"lift_001", kJump, "lift_001"}, {"Dz1", kDrop}}}, box, panel, b},
         {fuse},
         "from C, the lift at lift_001 has no power, and page fbox is out of reach"},
        {"a lift nothing restores",
         Unpowered(Way("C", "B", K::kLift, "L_CB", "lift_001"), {}),
         all,
         {},
         "from C, the lift at lift_001 has no power, and nothing restores it"},
        {"a lift whose call panel no hotspot leads to",
         Way("C", "B", K::kLift, "L_CB", "lift_001"),
         {a, cBare, panel, b},
         {},
         "from C, the lift's call panel lift_001 is out of reach"},
        {"a locked lift whose panel scrolls",
         Locked(Way("C", "B", K::kLift, "L_CB", "lift_001")),
         {a, c, {"lift_001", {}, kScrolls}, b},
         {},
         "from C, the lift at lift_001 is locked, and its panel takes no typed word"},
        {"a locked stop of the pod on a page that takes the word",
         Locked(Way("A", "B", K::kPodOut, "L_AB", "A")),
         all,
         {},
         ""},
        {"a locked stop of the pod on a scrolling page",
         Locked(Way("A", "B", K::kPodOut, "L_AB", "A")),
         {{"A", {{"L_AC", kJump, "L_AC"}}, kScrolls}, c, b},
         {},
         "from A, the pod's stop is locked, and the pod's page A takes no typed word"},
    };
    for (const Case& k : cases) {
        ReachWorld world;
        world.start = "A";
        world.sites = {"A", "B", "C"};
        world.ways = {Way("A", "C", K::kWalk, "L_AC"), k.way};
        world.objects = k.objects;
        const gamepub::ReachReport report = gamepub::SitesOutOfReach(Publication(k.pages), world);
        if (*k.why == 0) {
            EXPECT_EQ(report.lines, std::vector<std::string>{}) << k.what;
            EXPECT_EQ(report.problems, 0u) << k.what;
        } else {
            EXPECT_EQ(report.lines,
                      std::vector<std::string>{std::string("site B is out of reach: ") + k.why})
                << k.what;
            EXPECT_EQ(report.problems, 1u) << k.what;
        }
    }
}

// The passage under a rock is a site no path leads into: its page's way through and the view's
// hotspot beside the rock put the player there once the rock is lifted, which takes a dose.
TEST(ReachCheck, ASiteEnteredOnlyByAMachinesWayIsReachedOnceTheMachineWorks)
{
    const ReachControl lift{"frock", "b_Rock", false, Needs::kDose};
    ReachObject dose{"adren1", "A", "Dz1"};
    dose.dose = true;
    const ReachObject stone{"stone", "A", "Dz1"};
    struct Case {
        const char* what;
        const char* from;  // the page and hotspot that lead into the passage
        const char* hotspot;
        ReachObject lying;
        bool reached;
    } cases[] = {
        {"the rock's page, with a dose", "frock", "b_open", dose, true},
        {"the view beside the rock, with a dose", "A", "frock_o", dose, true},
        {"the rock's page, no dose", "frock", "b_open", stone, false},
        {"the view beside the rock, no dose", "A", "frock_o", stone, false},
    };
    for (const Case& k : cases) {
        std::vector<Spot> view{{"frock_c", kJump, "frock"}, {"Dz1", kDrop}};
        std::vector<Spot> rock{{"b_Rock"}};
        (std::string(k.from) == "A" ? view : rock).push_back({k.hotspot, kJump, "P"});
        ReachWorld world;
        world.start = "A";
        world.sites = {"A", "P", "Q"};
        world.ways = {Way("P", "Q", ReachWay::Kind::kWalk, "L_PQ")};
        world.objects = {k.lying};
        world.locks = {{"frock", "b_open", lift}, {"A", "frock_o", lift}};
        const gamepub::ReachReport report =
            gamepub::SitesOutOfReach(Publication({{"A", view},
                                                  {"frock", rock},
                                                  {"P", {{"L_PQ", kJump, "L_PQ"}}},
                                                  {"L_PQ", {}},
                                                  {"Q", {}}}),
                                     world);
        const bool named =
            std::any_of(report.lines.begin(), report.lines.end(),
                        [](const std::string& line) { return line.rfind("site P", 0) == 0; });
        EXPECT_EQ(named, !k.reached) << k.what << ": " << ::testing::PrintToString(report.lines);
        EXPECT_EQ(report.problems == 0, k.reached) << k.what;
    }
}

// The way under the rock as the publication writes it, its hotspot on the view beside the rock
// renamed: the walk follows where the hotspot leads and whether the library can ever switch it
// on, not what it is called.
TEST(ReachCheck, AHotspotIntoASitesViewIsFollowedByWhereItLeadsNotByItsName)
{
    const ReachControl lift{"frock", "b_Rock", false, Needs::kDose};
    ReachObject dose{"adren1", "A", "Dz1"};
    dose.dose = true;
    const ReachObject stone{"stone", "A", "Dz1"};
    constexpr uint32_t kOff = pubwriter::kHotspotDisabled;
    struct Case {
        const char* what;
        Spot onTheView;  // beside the rock's own page's way down, locked by the rock
        ReachObject lying;
        bool reached;
    } cases[] = {
        {"renamed, switched off, a dose at hand: the rock's page",
         {"frock_x", kJump, "P", kOff},
         dose,
         true},
        {"renamed, switched on, a dose at hand", {"frock_x", kJump, "P"}, dose, true},
        {"renamed, switched off, no dose: the library never switches it on",
         {"frock_x", kJump, "P", kOff},
         stone,
         false},
        {"its own name, switched off, no dose: the rock holds it",
         {"frock_o", kJump, "P", kOff},
         stone,
         false},
        {"its action cleared, a dose at hand", {"frock_x", 0, "", kOff}, dose, true},
    };
    for (const Case& k : cases) {
        ReachWorld world;
        world.start = "A";
        world.sites = {"A", "P", "Q"};
        world.ways = {Way("P", "Q", ReachWay::Kind::kWalk, "L_PQ")};
        world.objects = {k.lying};
        world.locks = {{"frock", "b_open", lift}, {"A", "frock_o", lift}};
        world.libraryHotspots = {{"A", "frock_o"}, {"A", "frock_c"}, {"A", "Dz1"}};
        const gamepub::ReachReport report = gamepub::SitesOutOfReach(
            Publication({{"A", {{"frock_c", kJump, "frock"}, {"Dz1", kDrop}, k.onTheView}},
                         {"frock", {{"b_Rock"}, {"b_open", kJump, "P", kOff}}},
                         {"P", {{"L_PQ", kJump, "L_PQ"}}},
                         {"L_PQ", {}},
                         {"Q", {}}}),
            world);
        if (k.reached) {
            EXPECT_EQ(report.lines, std::vector<std::string>{}) << k.what;
            continue;
        }
        ASSERT_EQ(report.lines.size(), 3u) << k.what;
        EXPECT_EQ(report.lines[0], "site P: no way of the world leads there") << k.what;
        EXPECT_EQ(report.lines[1], "site Q is out of reach: every way in starts out of reach (P)")
            << k.what;
        EXPECT_NE(report.lines[2].find("stays shut: b_Rock on page frock takes the strength of a "
                                       "dose of adrenaline, and none lies within reach"),
                  std::string::npos)
            << k.what << ": " << report.lines[2];
    }
}

// An object the world has that lies nowhere at all is named and counted, as one lying where
// no player comes is.
TEST(ReachCheck, AnObjectWithNoStartPlaceIsNamed)
{
    ReachWorld world;
    world.start = "A";
    world.sites = {"A"};
    world.objects = {{"oxy_cyl", "", ""}, {"fuse1", "A", "Dz1"}};
    const gamepub::ReachReport report =
        gamepub::SitesOutOfReach(Publication({{"A", {{"Dz1", kDrop}}}}), world);
    EXPECT_EQ(report.lines,
              std::vector<std::string>{"object oxy_cyl lies nowhere: it has no start place"});
    EXPECT_EQ(report.problems, 1u);
}

// R4 leads to R10, whose hatch shuts the way on to T1 until it is opened on the hatch's page,
// which R10's view zooms into; T2 lies beyond T1 with a fan and a fuse.
struct HatchWorld {
    ReachWorld world;
    std::vector<PageShape> pages;

    HatchWorld()
    {
        using K = ReachWay::Kind;
        world.start = "R4";
        world.sites = {"R4", "R10", "T1", "T2"};
        world.pages = {"fr10htch", "ft2fan"};
        ReachWay hatch = Way("R10", "T1", K::kOpens, "L_R10T1");
        hatch.opener = "fr10htch";
        hatch.byMachine = true;
        hatch.openers = {{"fr10htch", "b_open"}};
        world.ways = {Way("R4", "R10", K::kWalk, "L_R4R10"), hatch,
                      Way("T1", "T2", K::kWalk, "L_T1T2")};
        world.objects = {{"fuse1", "T2", "Dz1"}};
        pages = {{"R4", {{"L_R4R10", kJump, "L_R4R10"}}},
                 {"R10", {{"fr10htch", kJump, "fr10htch"}, {"L_R10T1", kJump, "L_R10T1"}}},
                 {"fr10htch", {{"b_open", kJump, "fr10htch"}, {"js_t1", kJump, "L_R10T1"}}},
                 {"T1", {{"L_T1T2", kJump, "L_T1T2"}}},
                 {"T2", {{"ft2fan", kJump, "ft2fan"}, {"Dz1", kDrop}}},
                 {"ft2fan", {{"bStart"}}},
                 {"L_R4R10", {}},
                 {"L_R10T1", {}},
                 {"L_T1T2", {}}};
    }
};

TEST(ReachCheck, AWayInCutOffNamesEverySitePageAndObjectBeyondIt)
{
    HatchWorld whole;
    const gamepub::ReachReport report =
        gamepub::SitesOutOfReach(Publication(whole.pages), whole.world);
    EXPECT_EQ(report.lines, std::vector<std::string>{});
    EXPECT_EQ(report.problems, 0u);

    // The hatch's button stays on its page, but R10's view no longer zooms into it.
    HatchWorld damaged;
    damaged.pages[1].spots[0].verb = 0;
    const gamepub::ReachReport cut =
        gamepub::SitesOutOfReach(Publication(damaged.pages), damaged.world);
    EXPECT_EQ(
        cut.lines,
        (std::vector<std::string>{
            "site T1 is out of reach: from R10, its way L_R10T1 is shut by fr10htch, and page "
            "fr10htch is out of reach",
            "site T2 is out of reach: every way in starts out of reach (T1)",
            "page fr10htch is out of reach: no hotspot of any page leads there",
            "page ft2fan is out of reach: every way in starts out of reach (T2)",
            "object fuse1 in Dz1 on page T2 is out of reach: page T2 is out of reach"}));
    EXPECT_EQ(cut.problems, 5u);
}

// What a machine holds back (a cabinet's door, a dispenser's doses) comes only once a held
// object unlocks it.
TEST(ReachCheck, WhatAMachineHoldsBackComesOnlyOnceItIsUnlocked)
{
    const ReachControl cabinetLock{"fcab", "yLock", true, Needs::kFits, "key*"};
    const ReachControl reader{"fmed", "yPass", true, Needs::kFits, "*"};
    for (const bool keys : {false, true}) {
        ReachWorld world;
        world.start = "A";
        world.sites = {"A"};
        world.locks = {{"fcab", "b_Open", cabinetLock}};
        ReachObject adren{"adren1", "fmed", "dAdren1"};
        adren.locked = true;
        adren.lock = reader;
        world.objects = {adren};
        if (keys) world.objects.push_back({"key1", "A", "Dz1"});
        const auto pages =
            Publication({{"A", {{"fcab", kJump, "fcab"}, {"fmed", kJump, "fmed"}, {"Dz1", kDrop}}},
                         {"fcab", {{"b_Open", kJump, "ucab"}, {"yLock", kUse}}},
                         {"ucab", {}},
                         {"fmed", {{"yPass", kUse}, {"dAdren1", kDrop}}}});
        const gamepub::ReachReport report = gamepub::SitesOutOfReach(pages, world);
        if (keys) {
            EXPECT_EQ(report.lines, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(
            report.lines,
            (std::vector<std::string>{
                "page ucab is out of reach: b_Open on page fcab stays shut: no object that "
                "yLock on page fcab takes lies within reach",
                "object adren1 in dAdren1 on page fmed is out of reach: it is held back until "
                "yPass works: no object that yPass on page fmed takes lies within reach"}));
        EXPECT_EQ(report.problems, 2u);
    }
}

// A site no way leads to, a site only the world opens (vines growing over the player's waiting)
// and what is marked as expected out of reach are named without counting; a mark on what a
// player comes to counts, lest it hide the next fault there, and so does an object lying on a
// site so marked: a player who needs it cannot have it.
TEST(ReachCheck, WhatTheWorldKeepsOrAMarkExpectsIsNamedApartAndAStaleMarkCounts)
{
    using K = ReachWay::Kind;
    ReachWorld world;
    world.start = "A";
    world.sites = {"A", "CAVE", "TREE", "ISLE", "D"};
    ReachWay vines = Way("A", "CAVE", K::kOpens, "L_ACAVE");
    vines.opener = "the vines growing";
    vines.byTheWorld = true;
    ReachWay tree = Way("A", "TREE", K::kOpens, "L_ATREE");
    tree.opener = "a click felling the tree";
    world.ways = {vines, tree, Way("A", "D", K::kBlocked, "L_AD")};
    world.objects = {{"fuse9", "D", "Dz1"}};
    world.expected = {"D", "TREE"};
    const gamepub::ReachReport report =
        gamepub::SitesOutOfReach(Publication({{"A",
                                               {{"L_ACAVE", kJump, "L_ACAVE"},
                                                {"L_ATREE", kJump, "L_ATREE"},
                                                {"L_AD", kJump, "L_AD"}}},
                                              {"CAVE", {}},
                                              {"TREE", {}},
                                              {"D", {{"Dz1", kDrop}}}}),
                                 world);
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{
                  "site ISLE: no way of the world leads there",
                  "expected: site D is out of reach: from A, its way L_AD is closed, and Y_AD is "
                  "not on page A",
                  "site CAVE is reached only once the world opens its way: L_ACAVE from A opens "
                  "with the vines growing",
                  "object fuse9 in Dz1 on page D is out of reach: page D is out of reach",
                  "TREE is expected out of reach, yet a player comes to it"}));
    EXPECT_EQ(report.problems, 2u);
}

}  // namespace

namespace {

const ReachWay* FindWay(const ReachWorld& world, const char* from, const char* to)
{
    for (const ReachWay& way : world.ways)
        if (way.from == from && way.to == to) return &way;
    return nullptr;
}

bool HasControl(const std::vector<ReachControl>& controls, const char* page, const char* hotspot,
                Needs needs = Needs::kNothing)
{
    for (const ReachControl& c : controls)
        if (c.page == page && c.hotspot == hotspot && c.needs == needs) return true;
    return false;
}

// The whole world's ways as a new game has them, though driving its pages for their names opens
// a tunnel's hatch: each machine that keeps a way shut with the controls that open it, each
// stop's call and power with what restores it, and what holds objects and pages back.
TEST(ReachWorld, TheNewGamesWaysSayWhatOpensThem)
{
    using K = ReachWay::Kind;
    const gamepub::GameNames names = gamepub::CollectGameNames();
    const ReachWorld& world = names.reach;

    const ReachWay* hatch = FindWay(world, "R10", "T1");
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->kind, K::kOpens);
    EXPECT_EQ(hatch->opener, "fr10htch");
    EXPECT_TRUE(HasControl(hatch->openers, "fr10htch", "b_open"));

    // Both sides of a seal, opened by a held object on any seal's door.
    for (const auto& [from, to] :
         {std::pair{"T3", "T5"}, std::pair{"T4", "T2"}, std::pair{"T10", "T8"}}) {
        const ReachWay* seal = FindWay(world, from, to);
        ASSERT_NE(seal, nullptr) << from;
        EXPECT_EQ(seal->kind, K::kOpens) << from;
        EXPECT_TRUE(HasControl(seal->openers, "T3", "yDoor", Needs::kFits)) << from;
        EXPECT_TRUE(HasControl(seal->openers, "T9", "yDoor", Needs::kFits)) << from;
    }

    // The pod stands at the rainforest's stop; elsewhere it is called at the door.
    const ReachWay* here = FindWay(world, "BR", "BPOD");
    const ReachWay* called = FindWay(world, "BS", "BPOD");
    ASSERT_TRUE(here && called);
    EXPECT_EQ(here->kind, K::kPodIn);
    EXPECT_TRUE(here->openers.empty());
    EXPECT_EQ(called->page, "fspod");
    EXPECT_TRUE(HasControl(called->openers, "fspod", "b_Call"));

    // The dead biome's stop waits for the switch and its fuse.
    const ReachWay* deadStop = FindWay(world, "BPOD", "BD");
    ASSERT_NE(deadStop, nullptr);
    EXPECT_TRUE(deadStop->unpowered);
    EXPECT_TRUE(HasControl(deadStop->power, "fbdfuse", "b_connect"));
    const bool fuse = std::any_of(deadStop->power.begin(), deadStop->power.end(),
                                  [](const ReachControl& c) { return c.needs == Needs::kFuse; });
    EXPECT_TRUE(fuse);

    // The way under the rock waits for its lifting, which a dose of adrenaline makes strong
    // enough, from its page and from both views it stands on.
    for (const auto& place : {std::pair{"fce10ded", "b_open"}, std::pair{"CE10", "fce10ded_o"},
                              std::pair{"CE30", "fce10ded_o"}}) {
        // Copied out of the pair: clang 14 refuses a lambda that captures a structured binding.
        const std::string page = place.first, hotspot = place.second;
        const bool rock =
            std::any_of(world.locks.begin(), world.locks.end(), [&](const gamepub::ReachLock& l) {
                return l.page == page && l.hotspot == hotspot && l.key.hotspot == "b_Rock" &&
                       l.key.needs == Needs::kDose;
            });
        EXPECT_TRUE(rock) << page << " " << hotspot;
    }
    // The dispenser's doses wait for a held object on its reader.
    const auto adren = std::find_if(world.objects.begin(), world.objects.end(),
                                    [](const ReachObject& o) { return o.name == "adren1"; });
    ASSERT_NE(adren, world.objects.end());
    EXPECT_TRUE(adren->dose);
    EXPECT_TRUE(adren->locked);
    EXPECT_TRUE(adren->lock.use);
}

}  // namespace
