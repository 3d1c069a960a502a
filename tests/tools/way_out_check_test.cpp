// The check that no page a player can be brought to leaves the player stuck.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/make_game/way_out_check.h"

namespace {

using gamepub::GameNames;
using pubwriter::HotspotAction;
using pubwriter::PageRecordNames;

struct Spot {
    const char* name;
    uint32_t verb;
    uint32_t target;  // page number, from 1
    uint32_t effect;
};

PageRecordNames PageOf(const std::string& name, const std::vector<Spot>& spots)
{
    PageRecordNames page;
    page.name = name;
    auto hotspots = std::make_shared<std::vector<std::string>>();
    auto rects = std::make_shared<std::vector<pubwriter::HotspotRect>>();
    auto actions = std::make_shared<std::vector<HotspotAction>>();
    for (const Spot& s : spots) {
        hotspots->push_back(s.name);
        rects->push_back({});
        HotspotAction action;
        action.verb = s.verb;
        action.p[0] = s.target;
        action.p[1] = s.effect;
        actions->push_back(action);
    }
    page.hotspots = pubwriter::SharedList<std::string>(std::move(hotspots));
    page.hotspotRects = pubwriter::SharedList<pubwriter::HotspotRect>(std::move(rects));
    page.hotspotActions = pubwriter::SharedList<HotspotAction>(std::move(actions));
    return page;
}

// Page numbers of the publication below.
enum : uint32_t { kR1 = 1, kLink, kR2, kProbe, kPanel, kCar, kLinkOut, kBR, kDeath, kInside };

TEST(WayOutCheck, APageReachedOtherThanByAZoomNeedsAJumpOnwards)
{
    GameNames names;
    for (const char* page : {"R1", "L_R1R2", "R2", "fr1probe", "frlift_001", "BRLIFT_i", "L_LIFTBR",
                             "BR", "eDeath", "fr1probe_O"})
        names.Page(page);
    names.sites = {
        {"R1", {{"L_R1R2", "R2", "R2"}}}, {"BRLIFT", {{"L_LIFTBR", "BR", "BR"}}}, {"BR", {}}};
    std::vector<PageRecordNames> pages = {
        PageOf("R1", {{"L_R1R2", 2, kLink, 0}, {"fr1probe", 2, kProbe, 9}}),
        PageOf("L_R1R2", {}),
        // Arrived at by a walk, left only by a zoom that comes back: stuck.
        PageOf("R2", {{"fr1probe", 2, kProbe, 9}}),
        // Zoomed into only: the right button leaves; so it does the machine's page it opens.
        PageOf("fr1probe", {{"b_open", 2, kInside, 0}}),
        PageOf("frlift_001", {{"b_Call", 2, kCar, 0}, {"b_Unlock", 0, 0, 0}}),
        PageOf("BRLIFT_i", {{"b_1", 0, 0, 0}, {"L_LIFTBR", 2, kLinkOut, 0}}),
        PageOf("L_LIFTBR", {}),
        // Arrived at; goes back.
        PageOf("BR", {{"back", 1, 0, 0}, {"frlift", 2, kPanel, 9}}),
        PageOf("eDeath", {}),
        PageOf("fr1probe_O", {}),
    };
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names),
              std::vector<std::string>{"page R2 leaves the player no way out"});

    // The car without its way out, and a jump to itself, trap the player too.
    pages[kCar - 1] = PageOf("BRLIFT_i", {{"b_1", 0, 0, 0}, {"again", 2, kCar, 0}});
    pages[kR2 - 1] = PageOf("R2", {{"L_R2R1", 2, kR1, 0}});
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names),
              std::vector<std::string>{"page BRLIFT_i leaves the player no way out"});

    // A machine's inner page jumped to from a site's view as well: no zoom to go back out of.
    pages[kR1 - 1] = PageOf("R1", {{"L_R1R2", 2, kLink, 0}, {"inside", 2, kInside, 0}});
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names),
              (std::vector<std::string>{"page BRLIFT_i leaves the player no way out",
                                        "page fr1probe_O leaves the player no way out"}));
}

// The page with its hotspot `h`'s flags word set.
PageRecordNames WithFlags(const PageRecordNames& page, size_t h, uint32_t flags)
{
    PageRecordNames changed = page;
    auto actions = std::make_shared<std::vector<HotspotAction>>(page.hotspotActions.begin(),
                                                                page.hotspotActions.end());
    (*actions)[h].flags = flags;
    changed.hotspotActions = pubwriter::SharedList<HotspotAction>(std::move(actions));
    return changed;
}

// What does not take a player on: a way closed when the game begins, unless its 'Y' hotspot
// takes a held object to open it or the way in is closed with it; a disabled jump; and a page that
// begins with the site letter E but is not one of the story's own pages. The story's pages stay the
// story's to leave.
TEST(WayOutCheck, AClosedOrDisabledWayIsNoWayOutNorIsASitesFirstLetter)
{
    enum : uint32_t { kR5 = 1, kR6, kLink, kE1, kDeath };
    GameNames names;
    for (const char* page : {"R5", "R6", "L_R6R5", "E1", "eDeath"}) names.Page(page);
    names.sites = {{"R5", {{"L_R5R6", "R6", "R6"}}}, {"R6", {{"L_R6R5", "R5", "R5"}}}};
    names.storyPages = {"eDeath"};
    const PageRecordNames r6 = PageOf("R6", {{"L_R6R5", 2, kLink, 0}, {"Y_R6R5", 0, 0, 0}});
    std::vector<PageRecordNames> pages = {
        PageOf("R5", {{"L_R5R6", 2, kR6, 0}, {"pool", 2, kE1, 0}, {"end", 2, kDeath, 0}}),
        r6,
        PageOf("L_R6R5", {}),
        PageOf("E1", {}),
        PageOf("eDeath", {}),
    };
    const std::string e1 = "page E1 leaves the player no way out";
    const std::string stuck = "page R6 leaves the player no way out";
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names), std::vector<std::string>{e1});

    names.Page("R6").closedWays = {"L_R6R5"};
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names), (std::vector<std::string>{stuck, e1}));
    // The way in closed too: a player comes in only by opening it, which opens both ways.
    names.Page("R5").closedWays = {"L_R5R6"};
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names), std::vector<std::string>{e1});
    names.Page("R5").closedWays.clear();
    // A held object used on the closed way opens it.
    pages[kR6 - 1] = PageOf("R6", {{"L_R6R5", 2, kLink, 0}, {"Y_R6R5", 14, 0x2A, 0}});
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names), std::vector<std::string>{e1});

    names.Page("R6").closedWays.clear();
    pages[kR6 - 1] = WithFlags(r6, 0, pubwriter::kHotspotDisabled);
    EXPECT_EQ(gamepub::PagesWithoutAWayOut(pages, names), (std::vector<std::string>{stuck, e1}));
}

}  // namespace
