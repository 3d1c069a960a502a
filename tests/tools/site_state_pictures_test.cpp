// The pictures the world's sites show in the later states of a game in play, on their views in
// the whole world's names: the club's sites grown back, the ocean's sites dead or alive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/world_names.h"

namespace {

TEST(SiteStatePictures, EveryViewNamesThePicturesOfItsLaterStates)
{
    const gamepub::GameNames& names = gamepub_test::WorldNames();
    const struct {
        std::vector<std::string> sites;
        std::vector<std::string> images;
    } cases[] = {
        // The club's rooms lit or dark until the regrowth, healthy after.
        {{"CE4", "CE5", "CE6", "CE7", "CE7A", "CE9", "CE10", "CE30"},
         {"healthy", "lightson", "lightsoff"}},
        // The club's ways in, dead until the regrowth.
        {{"CE3", "CE11"}, {"healthy", "dead"}},
        // Under the ocean as it lives or dies.
        {{"W1", "W2", "W3"}, {"healthy", "dead"}},
    };
    for (const auto& c : cases) {
        for (const std::string& site : c.sites) {
            const auto view = names.pages.find(site);
            ASSERT_NE(view, names.pages.end()) << site;
            for (const std::string& image : c.images)
                EXPECT_TRUE(view->second.images.count(image)) << site << " " << image;
        }
    }
}

}  // namespace
