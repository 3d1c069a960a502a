// The pictures the game declares: make_game takes their words from the declaration, whatever
// the picture is called, and lays each by what it shows.
#include <gtest/gtest.h>

#include <string>

#include "game/features/hatch.h"
#include "game/features/water_purifier.h"
#include "game/world/page_controls.h"
#include "game/world/world.h"
#include "tests/support/game_fixture.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/picture_plates.h"

namespace {

using gamepub::GameNames;
using gamepub::PageNames;

// A machine that declares one picture of each kind over its button, and one of its own.
class PicturingFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    void DeclareImages(PageImages& out) const override
    {
        out.push_back({m_szName, "pDoor", "bOn", PictureOf::kWay, "Door shut"});
        out.push_back({m_szName, "pState", "bOn", PictureOf::kWorkedThing, "Spinning"});
        out.push_back({m_szName, "pOver", "bOn", PictureOf::kItself, "Ready"});
        out.push_back({m_szName, "pLoose"});
    }
};

class DeclaredPictures : public GameTest {
protected:
    GameNames Names(CFeature& feature)
    {
        g_World.m_features.push_back(&feature);
        GameNames names;
        gamepub::AddDeclaredControls(names);
        g_World.m_features.pop_back();
        return names;
    }
};

TEST_F(DeclaredPictures, EachLiesByWhatItShowsAndReadsItsDeclaredWords)
{
    PicturingFeature feature("fx1");
    const GameNames names = Names(feature);
    ASSERT_EQ(names.pages.count("fx1"), 1u);
    const PageNames& page = names.pages.at("fx1");
    EXPECT_EQ(page.images, (gamepub::NameSet{"pDoor", "pLoose", "pOver", "pState"}));
    for (const char* image : {"pDoor", "pState", "pOver"})
        EXPECT_EQ(page.picturesAt.at(image), "bOn");
    EXPECT_EQ(page.picturesAt.count("pLoose"), 0u);
    EXPECT_EQ(page.picturesInFoot, gamepub::NameSet{"pDoor"});
    EXPECT_EQ(page.controlPictures, gamepub::NameSet{"pState"});
    EXPECT_EQ(gamepub::PlateWords(page, "pDoor"), "Door shut");
    EXPECT_EQ(gamepub::PlateWords(page, "pState"), "Spinning");
    EXPECT_EQ(gamepub::PlateWords(page, "pOver"), "Ready");
    EXPECT_EQ(gamepub::PlateWords(page, "pLoose"), "pLoose") << "words no one declared";
}

// A purifier's and a hatch's pictures read what they show however the machines are named: no
// part of a name says what a picture is.
TEST_F(DeclaredPictures, APurifiersAndAHatchsWordsHangOnNoPartOfTheirNames)
{
    auto* site = new RecordingSite("BX");
    g_World.AddSite(site);
    CWaterPurifier purifier("fbx1clean", 0x0, 0x10000020, 3208, 1.0, "OCOND", "PHPURE");
    CHatch hatch("fbx1door", 0x0, 57, "js_bx1", 0);
    site->m_features = {&purifier, &hatch};
    g_World.m_features.push_back(&hatch);
    const GameNames names = Names(purifier);
    g_World.m_features.pop_back();
    site->m_features.clear();
    const PageNames& view = names.pages.at("BX");
    EXPECT_EQ(gamepub::PlateWords(view, "fbx1clea_r"), "Purifier running");
    EXPECT_EQ(view.controlPictures.count("fbx1clea_r"), 1u) << "not drawn as the purifier";
    EXPECT_EQ(gamepub::PlateWords(view, "fbx1door_o"), "Hatch open");
    EXPECT_EQ(gamepub::PlateWords(view, "fbx1door_c"), "Hatch closed");
    const PageNames& own = names.pages.at("fbx1clean");
    EXPECT_EQ(gamepub::PlateWords(own, "uvrunning"), "Running");
    EXPECT_EQ(gamepub::PlateWords(own, "uvnopower"), "On, no power");
    EXPECT_EQ(gamepub::PlateWords(own, "uvoff"), "Off at the console");
}

}  // namespace
