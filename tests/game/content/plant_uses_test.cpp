// What each plant of the built world declares on its page for a player's uses: the machete's
// place and the water of a water vine, the helping of a plant that gives one under the word its
// name holds, the prick of a cactus, the hogweed's touch, the way into the baobab; nothing on a
// plant that gives no helping, though its name holds a helping's word. And the close-up's health
// and site letters its page shows in every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/simulation/plant.h"
#include "game/world/page_controls.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

using PlantUsesTest = BuiltWorldTest;

const CPlant* PlantNamed(const std::string& name)
{
    for (const CPlant* plant : g_World.m_plants)
        if (plant && plant->IsNamed(name.c_str())) return plant;
    return nullptr;
}

// "hotspot kind fits", one a control, in the order declared.
std::vector<std::string> Declared(const CPlant& plant)
{
    PageControls controls;
    plant.DeclareControls(controls);
    std::vector<std::string> out;
    for (const PageControl& c : controls) {
        EXPECT_EQ(c.page, std::string(plant.m_szName));
        out.push_back(c.hotspot + (c.kind == ControlKind::kUseTarget  ? " use " + c.fits
                                   : c.kind == ControlKind::kPageLink ? " to " + c.target
                                                                      : " button"));
    }
    return out;
}

}  // namespace

TEST_F(PlantUsesTest, EachPlantsPageCarriesThePlacesItsUsesAnswer)
{
    const std::map<std::string, std::vector<std::string>> expected = {
        {"AR4LI", {"y_Kukri use kukri", "yWater use *"}},
        {"AR6LI", {"y_Kukri use kukri", "yWater use *"}},
        {"AR3BR", {"yWater use *"}},
        {"AR4BR", {"yWater use *"}},
        {"AR9LO", {"yLomb use *"}},
        {"AR1LO", {"yLomb use *"}},
        {"AS7BL1", {"yCactus use *"}},
        {"AS9BL2", {"yCactus use *"}},
        {"AS8HE1", {"yCactus use *"}},
        // A cactus that gives no water still pricks.
        {"AS8SG", {"yCactus button"}},
        {"AR6HG", {"yHogweed button"}},
        {"AS4BB", {"y_S4BAO to S4BAOBAB"}},
        // A melon is eaten as fruit: its name's water is no helping of the plant's own.
        {"AS5WM", {}},
        {"AR3AV", {}},
    };
    for (const auto& [name, controls] : expected) {
        SCOPED_TRACE(name);
        const CPlant* plant = PlantNamed(name);
        ASSERT_NE(plant, nullptr);
        EXPECT_EQ(Declared(*plant), controls);
    }
}

TEST_F(PlantUsesTest, TheCloseUpsLettersAreDeclaredForEveryStateTheyComeTo)
{
    struct Case {
        const char* plant;
        std::vector<std::string> shows;  // among others
        std::vector<std::string> never;
    };
    const Case cases[] = {
        // No health letter: 'X' before each of its site's states.
        {"AR4LI", {"XH", "XU", "XD", "XX"}, {"HH", "UH"}},
        {"AR3AV", {"HH", "UU", "DD", "HX", "XH"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant);
        const CPlant* plant = PlantNamed(c.plant);
        ASSERT_NE(plant, nullptr);
        PageImages images;
        plant->DeclareImages(images);
        auto declared = [&](const std::string& image) {
            return std::any_of(images.begin(), images.end(), [&](const PageImage& i) {
                return i.page == c.plant && i.image == image;
            });
        };
        for (const std::string& image : c.shows) EXPECT_TRUE(declared(image)) << image;
        for (const std::string& image : c.never) EXPECT_FALSE(declared(image)) << image;
    }
}
