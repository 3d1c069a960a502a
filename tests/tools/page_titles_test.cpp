// What the pages a player opens are titled: each in words, at one place on every page.
#include <gtest/gtest.h>

#include <strings.h>

#include <string>
#include <utility>
#include <vector>

#include "game/features/fan.h"
#include "game/world/feature.h"
#include "tests/tools/world_names.h"
#include "tools/make_game/dispenser_page.h"
#include "tools/make_game/fuse_box_page.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_sample/sample_simstat.h"

namespace {

using gamepub::GameNames;
using gamepub::PageNames;

const GameNames& World()
{
    return gamepub_test::WorldNames();
}

// The pages drawn with their name at their top: all but the sites' views, the popups above the
// view, the intro's and the death's screens and the body's panel; and but the name the library
// gives a movie that plays on no page, which no player opens.
bool TitledPage(const std::string& name, const PageNames& page)
{
    return !page.panorama && !page.popup && !page.deathPage && name.size() <= 11 &&
           strcasecmp(name.c_str(), "nowhere") != 0 &&
           strcasecmp(name.c_str(), gamepub::kFirstPage) != 0 &&
           strcasecmp(name.c_str(), sample::kGameStatusPageName) != 0;
}

TEST(PageTitles, EveryPageAPlayerOpensIsTitledInWords)
{
    std::vector<std::string> coded;
    for (const auto& [name, page] : World().pages) {
        if (TitledPage(name, page) && (page.title.empty() || page.title == name))
            coded.push_back(name);
    }
    std::string list;
    for (const std::string& name : coded) list += name + " ";
    EXPECT_TRUE(coded.empty()) << "titled by their code alone: " << list;
}

// The pages the README and the issue name, as a player reads their titles: a close view by what
// it shows, a plant's close-up by the plant, a walk's ends as their plates read, a purifier by
// its kind, an ending page by its heading.
TEST(PageTitles, PagesReadWhatTheyAre)
{
    const std::pair<const char*, const char*> titles[] = {
        {"nPH5BED", "PH5: bed (nPH5BED)"},
        {"nph1drink", "PH1: drink (nph1drink)"},
        {"AR1PA", "R1: papaya (AR1PA)"},
        {"L_DB6CAVE", "Walking from DB6 to DB6 cave (L_DB6CAVE)"},
        {"fbs4revos", "BS: reverse-osmosis purifier (fbs4revos)"},
        {"fbo4revos", "BO: reverse-osmosis purifier (fbo4revos)"},
        {"fbd3revos", "BD: reverse-osmosis purifier (fbd3revos)"},
        {"fbs4UV", "BS: UV purifier (fbs4UV)"},
        // The walk out, which the cave's "Way out" leads into, reads its heading as the rest do.
        {"eGameEnd_0", "The way out"},
        {"eGameEnd_1", "Outside"},
        {"eGameEnd_5", "The end"},
    };
    for (const auto& [page, title] : titles) {
        ASSERT_TRUE(World().pages.count(page)) << page;
        EXPECT_EQ(World().pages.at(page).title, title);
    }
}

// Every page writes its title at one place, along its foot, and lays nothing else there: no
// hotspot, picture, movie or words of the library. The fuse boxes and the dispenser, whose
// holders and trays fill the page, write theirs small at their top.
TEST(PageTitles, EachPageWritesItsTitleAtOnePlaceClearOfAllElse)
{
    for (const auto& [name, page] : World().pages) {
        if (!TitledPage(name, page) || gamepub::IsFuseBoxPage(page) ||
            gamepub::IsDispenserPage(page))
            continue;
        SCOPED_TRACE(name);
        const gamepub::PageLayout layout =
            gamepub::LayOutPage(page, page.title, gamepub::kViewHeight / 2, page.images.size());
        EXPECT_EQ(layout.title.x, gamepub::kTitleBand.left);
        EXPECT_EQ(layout.title.y, gamepub::kTitleBand.top);
        const gamepub::ViewBox title = gamepub::BoxOfTitle(page.title, layout.title);
        EXPECT_LE(title.right, gamepub::kTitleBand.right);
        EXPECT_LE(title.bottom, gamepub::kTitleBand.bottom);
        for (const gamepub::PlacedHotspot& spot : layout.hotspots)
            EXPECT_FALSE(gamepub::Overlap(spot.box, title)) << spot.name;
        for (const gamepub::ViewBox& picture : layout.pictures)
            EXPECT_FALSE(gamepub::Overlap(picture, title)) << "a picture";
        for (const gamepub::MovieFrame& movie : page.movies)
            EXPECT_FALSE(gamepub::Overlap(gamepub::MovieBox(movie), title))
                << movie.file << " at " << movie.x << ", " << movie.y;
        for (const gamepub::TextArea& text : page.textAreas)
            EXPECT_FALSE(gamepub::Overlap(gamepub::BoxOfText(text), title))
                << "the library's words at " << text.left << ", " << text.top << " .. "
                << text.right << ", " << text.bottom;
    }
}

// A machine's words are its class's own declaration: a class of a new name says what it is, and
// one derived from a machine without words of its own is that machine still.
class CNewlyNamedMachine : public CFeature {
public:
    CNewlyNamedMachine() : CFeature("fnew", 0, 0) {}
    const char* Words() const override { return "newly named machine"; }
};
class CRenamedFan : public CFan {
public:
    CRenamedFan() : CFan("fnewfan", 0, 0, 0) {}
};

TEST(PageTitles, AMachinesWordsAreWhatItsClassDeclares)
{
    EXPECT_EQ(gamepub::MachineWords(CNewlyNamedMachine{}), "newly named machine");
    EXPECT_EQ(gamepub::MachineWords(CRenamedFan{}), "fan");
    // A plain machine of no kind of its own is named for what its name says.
    const CFeature sprinkler("fbs5sprink", 0, 0);
    EXPECT_EQ(gamepub::MachineWords(sprinkler), "sprinkler");
}

}  // namespace
