// The pictures a purifier and a hatch show of how they stand: which one the library shows in
// each state, and what the game declares each picture says and where a player reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/features/hatch.h"
#include "game/features/water_purifier.h"
#include "game/world/page_controls.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/features/machine_test.h"

namespace {

class StatePicturesTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        site = new RecordingSite("BP");
        g_World.AddSite(site);
        purifier = new CWaterPurifier("fbp1UV", 0x0, 0x10000020, 3208, 1.0, "OCOND", "PHPURE");
        g_World.AddFeature(purifier);
        site->m_features.push_back(purifier);
    }
    // The pictures the library showed (true) or hid since the calls were cleared, last word kept.
    std::map<std::string, bool> Shown() const
    {
        std::map<std::string, bool> shown;
        for (const auto& c : engine->calls) {
            if (c.code != kCfSetImageVisibility) continue;
            shown[std::string(c.block.image, strnlen(c.block.image, sizeof c.block.image))] =
                c.block.flag1 != 0;
        }
        return shown;
    }
    static const PageImage* Declared(const PageImages& images, const std::string& page,
                                     const std::string& image)
    {
        for (const PageImage& i : images)
            if (i.page == page && i.image == image) return &i;
        return nullptr;
    }

    CSite* site = nullptr;
    CWaterPurifier* purifier = nullptr;
};

// Over its button the page says what the purifier does while a click would change nothing, one
// picture at a time; switched on with nothing to stop it, no picture hides the lit button.
TEST_F(StatePicturesTest, ThePurifiersPageShowsOneStateAtATimeOverItsButton)
{
    const struct {
        const char* what;
        int32_t on, active, running;
        const char* shown;  // null: none
    } states[] = {
        {"running", 1, 1, 1, "uvrunning"},
        {"on without power", 1, 1, 0, "uvnopower"},
        {"off at the console", 0, 0, 0, "uvoff"},
        {"on, waiting for its hour", 1, 0, 0, nullptr},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.what);
        purifier->m_bOn = s.on;
        purifier->m_bActive = s.active;
        purifier->m_bRunning = s.running;
        engine->calls.clear();
        purifier->DisplayPanel(0);
        const std::map<std::string, bool> shown = Shown();
        for (const char* picture : {"uvrunning", "uvnopower", "uvoff"}) {
            ASSERT_TRUE(shown.count(picture)) << picture << " left as it was";
            EXPECT_EQ(shown.at(picture), s.shown && std::strcmp(picture, s.shown) == 0) << picture;
        }
    }
}

// The site's view says when the purifier runs, with its own words over the purifier's hotspot,
// drawn as it: the player reads "Purifier running" there, not the machine's name.
TEST_F(StatePicturesTest, ThePurifiersViewPictureSaysItRuns)
{
    for (const int32_t running : {1, 0}) {
        purifier->m_bRunning = running;
        engine->calls.clear();
        purifier->DisplayInDistance("BP", 0);
        EXPECT_EQ(Shown(), (std::map<std::string, bool>{{"fbp1UV_r", running != 0}}));
    }
    PageImages images;
    purifier->DeclareImages(images);
    const PageImage* view = Declared(images, "BP", "fbp1UV_r");
    ASSERT_NE(view, nullptr) << "the view's picture is not declared";
    EXPECT_EQ(view->at, "fbp1UV");
    EXPECT_EQ(view->of, PictureOf::kWorkedThing);
    EXPECT_EQ(view->words, "Purifier running");
    const std::map<std::string, std::string> pageWords = {
        {"uvrunning", "Running"}, {"uvnopower", "On, no power"}, {"uvoff", "Off at the console"}};
    for (const auto& [picture, words] : pageWords) {
        const PageImage* shown = Declared(images, "fbp1UV", picture);
        ASSERT_NE(shown, nullptr) << picture;
        EXPECT_EQ(shown->at, "b_on") << picture;
        EXPECT_EQ(shown->words, words) << picture;
    }
}

// A hatch's pictures say open or closed on its page and on each view of its site, there over
// the hotspot of their state, as the hatch seen as it stands.
TEST_F(StatePicturesTest, AHatchsPicturesSayWhetherItIsOpen)
{
    auto* hatch = new CHatch("fbp1htr9", 0x0, 57, "js_bp1", 0);
    g_World.AddFeature(hatch);
    site->m_features.push_back(hatch);
    PageImages images;
    hatch->DeclareImages(images);
    for (const auto& [state, words] :
         std::map<std::string, std::string>{{"_o", "Hatch open"}, {"_c", "Hatch closed"}}) {
        const std::string picture = "fbp1htr9" + state;
        const PageImage* own = Declared(images, "fbp1htr9", picture);
        ASSERT_NE(own, nullptr) << picture;
        EXPECT_EQ(own->words, words);
        const PageImage* view = Declared(images, "BP", picture);
        ASSERT_NE(view, nullptr) << picture;
        EXPECT_EQ(view->at, picture);
        EXPECT_EQ(view->of, PictureOf::kWorkedThing);
        EXPECT_EQ(view->words, words);
    }
}

}  // namespace
